#include "C4D/_Objects/C4dObject/C4dObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PluginDesc/EntryHostClasses.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/PanelHost.h"
#include "platform/host/sim/HyperFileStream.h"
#include "platform/host/sim/PanelRecords.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/SeedWriters.h"

namespace C4dObject_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr Int32 kOrbakObj = 1037423;

// One own mesh object in a document of its own.
struct ObjDoc {
    Document* doc = Module().host.NewDocument("obj");
    Node* node = Insert(H().NewPluginObject(kOrbakObj));

    Node* Insert(Node* n)
    {
        H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    C4dObj_OrbakObj& Obj() const { return *static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(node->plugin)); }
    OrbakObj& Core() const { return Obj().ObjM(); }
    GeListNode* Gl() const { return Out<GeListNode>(node); }
    BaseObject* Op() const { return Out<BaseObject>(node); }
};

// The record's items as the host stream carries them.
struct Record {
    Int64 size = 0;
    std::vector<std::vector<std::uint8_t>> memory;
    Matrix matrix;

    std::vector<std::uint8_t> Stream() const
    {
        std::vector<std::uint8_t> all;
        for (const auto& m : memory)
            all.insert(all.end(), m.begin(), m.end());
        return all;
    }
    // The stream cut into records of at most 1024 bytes, with its length.
    void SetStream(const std::vector<std::uint8_t>& bytes)
    {
        size = static_cast<Int64>(bytes.size());
        memory.clear();
        for (std::size_t at = 0; at < bytes.size(); at += 1024)
            memory.emplace_back(bytes.begin() + static_cast<long>(at),
                                bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1024)));
    }
};

HyperFile* Hf(orbak_host::HyperFileStream& s)
{
    return reinterpret_cast<HyperFile*>(&s);
}

std::vector<std::uint8_t> Encode(const Record& r)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(Hf(hf)->WriteInt64(r.size));
    for (const auto& m : r.memory)
        EXPECT_TRUE(Hf(hf)->WriteMemory(m.data(), static_cast<Int64>(m.size())));
    EXPECT_TRUE(Hf(hf)->WriteMatrix(r.matrix));
    return std::vector<std::uint8_t>(w.Data(), w.Data() + w.Size());
}

// A record as Write makes it: the length, then memory records until the
// stream's bytes are complete, then the matrix.
Record Decode(const std::vector<std::uint8_t>& bytes)
{
    Record r;
    orbak_host::RecordReader in(bytes.data(), bytes.size());
    orbak_host::HyperFileStream hf(in, -1);
    EXPECT_TRUE(Hf(hf)->ReadInt64(&r.size));
    Int64 got = 0;
    while (got < r.size) {
        void* data = nullptr;
        Int64 n = 0;
        if (!Hf(hf)->ReadMemory(&data, &n)) {
            ADD_FAILURE() << "memory record missing";
            return r;
        }
        const auto* p = static_cast<const std::uint8_t*>(data);
        r.memory.emplace_back(p, p + n);
        DeleteMem(data);
        got += n;
    }
    EXPECT_TRUE(Hf(hf)->ReadMatrix(&r.matrix));
    return r;
}

std::vector<std::uint8_t> Write(const ObjDoc& d, std::int64_t fault = -1, bool* ok = nullptr)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, fault);
    const bool done = d.Obj().Write(d.Gl(), Hf(hf)) && !hf.Failed();
    if (ok != nullptr)
        *ok = done;
    else
        EXPECT_TRUE(done);
    return std::vector<std::uint8_t>(w.Data(), w.Data() + w.Size());
}

bool Read(const ObjDoc& d, const std::vector<std::uint8_t>& bytes, std::int64_t fault = -1)
{
    orbak_host::RecordReader in(bytes.data(), bytes.size());
    orbak_host::HyperFileStream hf(in, fault);
    return d.Obj().Read(d.Gl(), Hf(hf), 0);
}

// The cell stream's head for a version text.
std::vector<std::uint8_t> VersionHead(const std::string& text)
{
    std::vector<std::uint8_t> out(4);
    const auto n = static_cast<std::uint32_t>(text.size());
    std::memcpy(out.data(), &n, 4);
    for (char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c < 0 ? 0xff : 0));
    }
    return out;
}

std::vector<std::uint8_t> WithVersion(const std::vector<std::uint8_t>& stream, const std::string& text)
{
    std::vector<std::uint8_t> out = VersionHead(text);
    out.insert(out.end(), stream.begin() + 26, stream.end());
    return out;
}

void AddPoints(OrbakObj& o, int n)
{
    for (int i = 0; i < n; i++)
        o.PointsM().m_value.AddItemToArray(Vec3<double>(i, 2.0 * i, 3.0 * i), 4);
}

// Each an empty entry: one byte of the stream.
void AddEmptyPolys(OrbakObj& o, std::size_t n)
{
    const std::vector<const PolygonRawData*> none(n, nullptr);
    o.PolysM().m_value.AddCopies(none.data(), static_cast<int>(n));
}

// A triangle in the object's tags.
void SetTriangle(OrbakObj& o)
{
    AddPoints(o, 3);
    PolygonRawData& tri = o.PolysM().m_value.AddNew(1);
    for (int i : {0, 1, 2})
        tri.m_polpnt.AddItemToArray(i, 3);
}

std::size_t Count(std::size_t mark, const std::string& call)
{
    std::size_t n = 0;
    for (const std::string& c : CallsSince(mark))
        n += c == call ? 1 : 0;
    return n;
}

// Through the cells' virtual comparison.
bool SameCell(const Cell& a, const Cell& b)
{
    return a == b;
}

// The stand-in's descriptions are handles it never reads.
Description* AnyDescription()
{
    static orbak_host::DescriptionRec description;
    return description.Handle();
}

std::size_t PointCount(const OrbakObj& o)
{
    return static_cast<std::size_t>(o.Points().m_value.Count());
}

// d's document saved and loaded into a new one: the one object loaded, or
// null.
Node* SavedAndLoaded(const ObjDoc& d)
{
    const std::vector<std::uint8_t> file = H().EncodeDocument(d.doc);
    Document* loaded = H().NewDocument("loaded");
    if (!H().DecodeDocument(file.data(), file.size(), loaded))
        return nullptr;
    const std::vector<Node*> objects = H().Objects(loaded);
    return objects.size() == 1 ? objects[0] : nullptr;
}

} // namespace

TEST(C4dObject, RegistryHoldsTheOwnMeshObject)
{
    Module();
    const orbak_host::Registration* reg = H().FindRegistration(kOrbakObj, orbak_host::RegKind::Object);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->name, "ORBAK Obj");
    EXPECT_EQ(reg->info, 0x20000004);
    EXPECT_EQ(reg->description, "");
    EXPECT_EQ(reg->level, 0);
    EXPECT_EQ(reg->allocator, &C4dObj_OrbakObj::Alloc);
    // The module's start is logged once a process: a test run before this
    // one in the same process may have forgotten it.
    if (H().LogStart() != 0)
        GTEST_SKIP() << "the calls of the module's start were forgotten by an earlier test";
    // The test module's folder has no icons: the file asked for is the one.
    const std::vector<std::string> calls = CallsSince(0);
    const auto at = std::find(calls.begin(), calls.end(), "RegisterObjectPlugin(1037423, \"ORBAK Obj\", 0x20000004, \"\", \"\", 0)=true");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(at[-1], "AutoBitmap(\"orbak_logo.png\", 1)=null");
}

TEST(C4dObject, RefusedAllocationConstructsNothing)
{
    Module();
    H().SetFault("allocation", 1, false);
    const std::size_t mark = H().Calls().size();
    EXPECT_EQ(H().NewPluginObject(kOrbakObj), nullptr);
    H().SetFault("allocation", 0, false);
    const std::vector<std::string> calls = CallsSince(mark);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Alloc(1037423)=null"), calls.end());
    for (const std::string& c : calls)
        EXPECT_EQ(c.find("NodeData::Init"), std::string::npos) << c;
}

TEST(C4dObject, FreshObjectHasItsTagsAndOneCoreObject)
{
    const std::size_t mark = H().Calls().size();
    ObjDoc d;
    EXPECT_EQ(d.Core().Tags().Count(), 7);
    GObj* core = d.Obj().GObjP();
    EXPECT_EQ(core, static_cast<GObj*>(&d.Core()));
    EXPECT_EQ(&d.Obj().GObjM(), core);
    EXPECT_EQ(&d.Obj().GObjC(), core);
    EXPECT_EQ(&d.Obj().PanM(), &d.Core().PanM());
    d.Obj().Message(d.Gl(), 1001078, nullptr);
    EXPECT_EQ(d.Obj().GObjP(), core);
    const std::vector<std::string> calls = CallsSince(mark);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BaseObject::SetPhong(\"ORBAK Obj\", true, true, 0.000000)"), calls.end());
    EXPECT_TRUE(d.Obj().ThisSM().IsObj());
    EXPECT_EQ(d.Obj().ThisSMP()->ObjP(), &d.Obj());
}

TEST(C4dObject, MessagesAnswerTrueAndOneMarksTheObjectDirty)
{
    ObjDoc d;
    for (Int32 type : {0, 5, 14, 1001077, 1001079}) {
        d.Core().Refresh();
        EXPECT_TRUE(d.Obj().Message(d.Gl(), type, nullptr)) << type;
        EXPECT_FALSE(d.Core().IsDirt()) << type;
    }
    d.Core().Refresh();
    ASSERT_FALSE(d.Core().PointsTag().IsDirt());
    ASSERT_FALSE(d.Core().UV().IsDirt());
    EXPECT_TRUE(d.Obj().Message(d.Gl(), 1001078, nullptr));
    EXPECT_TRUE(d.Core().IsDirt());
    EXPECT_TRUE(d.Core().PointsTag().IsDirt());
    // Down into the option groups.
    EXPECT_TRUE(d.Core().UV().IsDirt());
}

TEST(C4dObject, DimensionIsTheSinkBoxMirroredInDepth)
{
    struct Case {
        bool active;
        Vec3<double> min, max;
        Vector centre, radius;
    };
    const Case cases[] = {
        {false, {}, {}, {0, 0, 0}, {0, 0, 0}},
        {true, {0, 0, 1}, {2, 4, 3}, {1, 2, -2}, {1, 2, 1}},
        {true, {-1, -1, -1}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        ObjDoc d;
        if (c.active) {
            d.Core().m_sink.out_box.SetEmpty();
            d.Core().m_sink.out_box.AddPnt(c.min);
            d.Core().m_sink.out_box.AddPnt(c.max);
        }
        Vector mp(9, 9, 9), rad(9, 9, 9);
        d.Obj().GetDimension(d.Op(), &mp, &rad);
        EXPECT_EQ(mp, c.centre);
        EXPECT_EQ(rad, c.radius);
    }
}

TEST(C4dObject, DrawsOnlyTheHandlePassOfTheChoiceTool)
{
    struct Case {
        Int32 pass, tool, result;
    };
    const Case cases[] = {{2, 1037972, 1}, {2, 200000083, 2}, {0, 1037972, 2}, {1, 1037972, 2}, {0, 0, 2}};
    ObjDoc d;
    for (const Case& c : cases) {
        H().SetAction(d.doc, c.tool);
        EXPECT_EQ(d.Obj().Draw(d.Op(), c.pass, nullptr, nullptr), c.result) << c.pass << " " << c.tool;
    }
    Node* loose = H().NewPluginObject(kOrbakObj);
    EXPECT_EQ(static_cast<C4dObject*>(loose->plugin)->Draw(Out<BaseObject>(loose), 2, nullptr, nullptr), 2);
    H().FreeNode(loose);
}

TEST(C4dObject, NoHandlesAndNoDescriptionWithoutDocument)
{
    ObjDoc d;
    for (Int32 x : {0, 10, -5})
        EXPECT_EQ(d.Obj().DetectHandle(d.Op(), nullptr, x, x, 0), -1);
    EXPECT_FALSE(d.Obj().MoveHandle(d.Op(), nullptr, Vector(1, 2, 3), 0, 0, nullptr));
    Node* loose = H().NewPluginObject(kOrbakObj);
    auto* obj = static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(loose->plugin));
    Int32 flags = 0;
    const std::size_t mark = H().Calls().size();
    EXPECT_FALSE(obj->GetDDescription(Out<GeListNode>(loose), nullptr, flags));
    EXPECT_TRUE(obj->ObjM().WrapSL().IsEmpty());
    EXPECT_TRUE(CallsSince(mark).empty());
    EXPECT_TRUE(obj->CopyTo(nullptr, nullptr, nullptr, 0, nullptr));
    H().FreeNode(loose);
}

TEST(C4dObject, StreamsTravelInRecordsOf1024Bytes)
{
    ObjDoc d;
    const std::size_t base = Decode(Write(d)).Stream().size();
    ASSERT_LT(base, 1024u);
    d.Core().PolysM().m_value.DeleteItems();
    AddEmptyPolys(d.Core(), 1024 - base);
    const Record exact = Decode(Write(d));
    EXPECT_EQ(exact.size, 1024);
    ASSERT_EQ(exact.memory.size(), 1u);
    EXPECT_EQ(exact.memory[0].size(), 1024u);

    AddEmptyPolys(d.Core(), 1);
    const Record over = Decode(Write(d));
    EXPECT_EQ(over.size, 1025);
    ASSERT_EQ(over.memory.size(), 2u);
    EXPECT_EQ(over.memory[0].size(), 1024u);
    EXPECT_EQ(over.memory[1].size(), 1u);

    ObjDoc back;
    EXPECT_TRUE(Read(back, Encode(over)));
    EXPECT_EQ(static_cast<std::size_t>(back.Core().Polys().m_value.Count()), 1025 - base);
}

// Read believes at most 16 MiB of an announced length before the items have
// come; a longer stream is taken whole first and comes back whole.
TEST(C4dObject, StreamLongerThanTheReservedPartComesBack)
{
    ObjDoc d;
    const int points = (17 << 20) / 24;
    d.Core().PointsM().m_value.ReAllocArrayMem(points);
    for (int i = 0; i < points; i++)
        d.Core().PointsM().m_value.AddFastToArray(Vec3<double>(i, -i, 0.5 * i));
    const std::vector<std::uint8_t> bytes = Write(d);
    ASSERT_GT(Decode(bytes).size, 16 << 20);
    ObjDoc back;
    ASSERT_TRUE(Read(back, bytes));
    const auto& got = back.Core().Points().m_value;
    ASSERT_EQ(got.Count(), points);
    for (int i : {0, 1, (16 << 20) / 24, points - 1})
        EXPECT_EQ(got.Get(i), Vec3<double>(i, -i, 0.5 * i)) << i;
}

TEST(C4dObject, StreamStartsWithTheVersionText)
{
    ObjDoc d;
    AddPoints(d.Core(), 3);
    const std::vector<std::uint8_t> head = {0x0b, 0, 0, 0, 0x32, 0, 0x30, 0, 0x31, 0, 0x38, 0, 0x2e, 0,
                                            0x33, 0, 0x31, 0, 0x30, 0, 0x30, 0, 0x30, 0, 0x30, 0};
    const std::vector<std::uint8_t> stream = Decode(Write(d)).Stream();
    ASSERT_GT(stream.size(), head.size());
    EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 26), head);
}

TEST(C4dObject, ReadTakesTheVersionRule)
{
    ObjDoc src;
    AddPoints(src.Core(), 2);
    Record r = Decode(Write(src));
    const std::vector<std::uint8_t> stream = r.Stream();
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"", true}, {"0", true}, {"0.75", true}, {"5.5", true}, {"2018.1", true},
                          {"abc", true}, {"2018.31", true}, {"2018.32", false}, {"3000", false}};
    for (const Case& c : cases) {
        r.SetStream(WithVersion(stream, c.text));
        ObjDoc d;
        EXPECT_EQ(Read(d, Encode(r)), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(PointCount(d.Core()), 2u) << c.text;
        }
    }
}

TEST(C4dObject, MalformedRecordsAreRefused)
{
    ObjDoc src;
    AddPoints(src.Core(), 2);
    const Record good = Decode(Write(src));
    std::vector<Record> bad;
    Record empty = good;
    empty.SetStream({});
    bad.push_back(empty);
    Record negative = good;
    negative.size = -1;
    bad.push_back(negative);
    // The length announces one byte more than the records give.
    Record longer = good;
    longer.size++;
    bad.push_back(longer);
    // A record of another size than the one expected.
    Record wrong = good;
    wrong.size--;
    bad.push_back(wrong);
    // A length far past anything the records hold.
    Record huge = good;
    huge.size = INT64_MAX;
    bad.push_back(huge);
    Record cut = good;
    const std::vector<std::uint8_t> stream = good.Stream();
    cut.SetStream(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 20));
    bad.push_back(cut);
    for (std::size_t i = 0; i < bad.size(); i++) {
        ObjDoc d;
        AddPoints(d.Core(), 5);
        EXPECT_FALSE(Read(d, Encode(bad[i]))) << i;
        EXPECT_EQ(PointCount(d.Core()), 5u) << i;
    }
}

TEST(C4dObject, StreamFaultsAtEveryByteAnswerFalse)
{
    ObjDoc src;
    AddPoints(src.Core(), 2);
    const std::vector<std::uint8_t> bytes = Write(src);
    for (std::size_t k = 0; k < bytes.size(); k++) {
        ObjDoc d;
        EXPECT_FALSE(Read(d, bytes, static_cast<std::int64_t>(k))) << k;
        bool ok = true;
        Write(src, static_cast<std::int64_t>(k), &ok);
        EXPECT_FALSE(ok) << k;
    }
    ObjDoc d;
    EXPECT_TRUE(Read(d, bytes));
    EXPECT_EQ(PointCount(d.Core()), 2u);
}

TEST(C4dObject, MatrixTurnsItsThirdAxis)
{
    Matrix m;
    m.off = Vector(1, 2, 3);
    m.v3 = Vector(0, 0, 1);
    const CSys<double> cs = C4dObject::ToCSys(m);
    EXPECT_EQ(cs.m_o, Vec3<double>(1, 2, 3));
    EXPECT_EQ(cs.m_k, Vec3<double>(0, 0, -1));
    EXPECT_EQ(cs.m_i, Vec3<double>(1, 0, 0));
    EXPECT_EQ(C4dObject::ToMatrix(cs), m);

    ObjDoc d;
    Matrix placed;
    placed.off = Vector(1, 2, 3);
    placed.v1 = Vector(0, 1, 0);
    placed.v2 = Vector(-1, 0, 0);
    H().SetMg(d.node, placed);
    // Never bound: the node's own matrix is written.
    ASSERT_TRUE(d.Core().WrapSL().IsEmpty());
    EXPECT_EQ(Decode(Write(d)).matrix, placed);
}

// The host's log says whether an answer was the cache or a new object.
// A press that changed the object (a tool's button) marks its node, so
// that the host rebuilds it; one that changed nothing does not.
TEST(C4dObject, PressThatChangedTheObjectMarksItsNode)
{
    ObjDoc d;
    DescriptionCommand press;
    press.id = DescID(DescLevel(1));
    for (const bool changed : {false, true}) {
        d.Core().Refresh();
        if (changed)
            d.Core().SetDirt();
        const UInt32 before = d.node->dirty;
        EXPECT_TRUE(d.Obj().Message(d.Gl(), MSG_DESCRIPTION_COMMAND, &press));
        EXPECT_EQ(d.node->dirty != before, changed);
    }
}

TEST(C4dObject, GeometryIsBuiltOnlyWhenSomethingChanged)
{
    ObjDoc d;
    const std::string gvo = "ObjectData::GetVirtualObjects(ORBAK Obj)";
    std::size_t mark = H().Calls().size();
    H().BuildCache(d.node);
    EXPECT_EQ(Count(mark, gvo + "=object"), 1u);
    ASSERT_NE(d.node->cache, nullptr);
    ASSERT_TRUE(d.Core().WrapSL().IsObj());
    EXPECT_EQ(d.Core().WrapSL().Obj().Type().e, e_Wrap::ownObjM);

    // Asked again with nothing changed: the host's cache, no build.
    mark = H().Calls().size();
    EXPECT_EQ(d.Obj().GetVirtualObjects(d.Op(), Out<HierarchyHelp>(d.node)), Out<BaseObject>(d.node->cache));
    for (const std::string& c : CallsSince(mark))
        EXPECT_EQ(c.rfind("PolygonObject::Alloc", 0), std::string::npos) << c;

    // A gained child changes nothing; a lost one rebuilds.
    Node* child = H().NewObject(Onull, "child");
    H().InsertObject(d.doc, child, d.node, nullptr);
    mark = H().Calls().size();
    H().BuildCache(d.node);
    EXPECT_EQ(Count(mark, gvo + "=cache"), 1u);
    H().FreeNode(child);
    mark = H().Calls().size();
    H().BuildCache(d.node);
    EXPECT_EQ(Count(mark, gvo + "=object"), 1u);
}

TEST(C4dObject, NoMeshOutputGivesAnEmptyNamedPolygonObject)
{
    ObjDoc d;
    H().BuildCache(d.node);
    d.Obj().Message(d.Gl(), 1001078, nullptr);
    const std::size_t mark = H().Calls().size();
    BaseObject* made = d.Obj().GetVirtualObjects(d.Op(), Out<HierarchyHelp>(d.node));
    ASSERT_NE(made, nullptr);
    Node* result = orbak_host::In(made);
    EXPECT_TRUE(made->IsInstanceOf(Opolygon));
    EXPECT_EQ(H().PointCount(result), 0);
    EXPECT_EQ(H().PolygonCount(result), 0);
    EXPECT_EQ(result->name, "ORBAK Obj");
    EXPECT_NE(H().GetTag(result, Tphong, 0), nullptr);
    const std::vector<std::string> calls = CallsSince(mark);
    bool message = false;
    for (const std::string& c : calls)
        message = message || (c.rfind("C4DAtom::Message(", 0) == 0 && c.find(", 5)") != std::string::npos);
    EXPECT_TRUE(message);
    H().FreeNode(result);
}

TEST(C4dObject, DescriptionBindsTheObjectAndShowsOneSelection)
{
    struct Case {
        Int32 tool;
        int selected;
        std::size_t loads;
    };
    // The panel's description loads the base description; the host's
    // default loads the node's own.
    const Case cases[] = {{0, 1, 2}, {0, 2, 1}, {0, 0, 1}, {1037972, 2, 2}};
    for (const Case& c : cases) {
        ObjDoc d;
        Node* other = d.Insert(H().NewPluginObject(kOrbakObj));
        H().SetActiveObject(d.doc, nullptr, 0);
        if (c.selected >= 1)
            H().SetActiveObject(d.doc, d.node, 1);
        if (c.selected >= 2)
            H().SetActiveObject(d.doc, other, 1);
        H().SetAction(d.doc, c.tool);
        Int32 flags = 0;
        const std::size_t mark = H().Calls().size();
        EXPECT_TRUE(d.Obj().GetDDescription(d.Gl(), AnyDescription(), flags));
        std::size_t loads = 0;
        for (const std::string& call : CallsSince(mark))
            loads += call.rfind("Description::LoadDescription", 0) == 0 ? 1 : 0;
        EXPECT_EQ(loads, c.loads) << c.tool << " " << c.selected;
        EXPECT_TRUE(d.Core().WrapSL().IsObj());
        EXPECT_TRUE(d.Core().IsConnected());
        EXPECT_EQ(d.Obj().PanM().m_host_data, d.Op()->GetDataInstance());
    }
}

TEST(C4dObject, BindingRunsOnceAndReachesPluginChildren)
{
    ObjDoc d;
    Node* child = H().NewPluginObject(kOrbakObj);
    H().InsertObject(d.doc, child, d.node, nullptr);
    auto* child_obj = static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(child->plugin));
    d.Obj().BindWrap(d.Op(), 256);
    d.Obj().BindScene(d.Op());
    EXPECT_TRUE(child_obj->ObjM().WrapSL().IsObj());
    EXPECT_TRUE(child_obj->ObjM().IsConnected());
    const Wrap* wrap = d.Core().WrapSL().ObjP();
    const std::size_t mark = H().Calls().size();
    d.Obj().BindWrap(d.Op(), 256);
    d.Obj().BindScene(d.Op());
    EXPECT_EQ(d.Core().WrapSL().ObjP(), wrap);
    EXPECT_TRUE(CallsSince(mark).empty());
}

// An undo reads the node's record into a copy whose contents then move into
// the live node and which the host frees: the next binding must leave the
// panel on the live node's container, not the freed copy's.
TEST(C4dObject, BindingAfterAReadIntoACopyTakesTheLiveNodesContainer)
{
    ObjDoc d;
    d.Obj().BindWrap(d.Op(), 256);
    d.Obj().BindScene(d.Op());
    BaseContainer copy;
    d.Obj().PanM().m_host_data = &copy;
    d.Obj().BindScene(d.Op());
    EXPECT_EQ(d.Obj().PanM().m_host_data, d.Op()->GetDataInstance());
}

TEST(C4dObject, SavedAndLoadedObjectKeepsItsTagsAndMesh)
{
    ObjDoc d;
    SetTriangle(d.Core());
    Node* copy = SavedAndLoaded(d);
    ASSERT_NE(copy, nullptr);
    auto* copy_obj = static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(copy->plugin));
    EXPECT_TRUE(copy_obj->ObjM().IsConnected());
    const OrbakObj& a = copy_obj->ObjM();
    const OrbakObj& b = d.Core();
    EXPECT_TRUE(SameCell(a.Points(), b.Points()));
    EXPECT_TRUE(SameCell(a.Polys(), b.Polys()));
    EXPECT_TRUE(SameCell(a.UVMaps(), b.UVMaps()));
    EXPECT_TRUE(SameCell(a.Materials(), b.Materials()));
    // Both build the same mesh from their tags.
    ASSERT_TRUE(copy_obj->ObjM().AllocGeom());
    ASSERT_TRUE(d.Core().AllocGeom());
    const Polys& pa = copy_obj->ObjM().m_polys;
    const Polys& pb = d.Core().m_polys;
    ASSERT_EQ(pa.m_pnts.Count(), 3);
    ASSERT_EQ(pa.m_pnts.Count(), pb.m_pnts.Count());
    for (int i = 0; i < pa.m_pnts.Count(); i++)
        EXPECT_EQ(pa.m_pnts.PntsArray().Get(i).m_pos, pb.m_pnts.PntsArray().Get(i).m_pos);
    ASSERT_EQ(pa.m_pols.Count(), 1);
    EXPECT_TRUE(SameIndices(pa.m_pols.Get(0).m_polpnt, pb.m_pols.Get(0).m_polpnt));
}

// A host copy takes the node's container alone: a copy of a loaded object,
// whose container never held the mesh, and a second copy after it, bind to
// the object's mesh.
TEST(C4dObject, HostCopiesOfALoadedObjectKeepItsMesh)
{
    ObjDoc d;
    SetTriangle(d.Core());
    Node* loaded = SavedAndLoaded(d);
    ASSERT_NE(loaded, nullptr);
    for (int copies = 0; copies < 2; copies++) {
        Node* copy = H().Clone(loaded);
        ASSERT_NE(copy, nullptr);
        H().InsertObject(loaded->doc, copy, nullptr, nullptr);
        auto* copy_obj = static_cast<C4dObj_OrbakObj*>(static_cast<C4dObject*>(copy->plugin));
        copy_obj->BindWrap(Out<BaseObject>(copy), 256);
        copy_obj->BindScene(Out<BaseObject>(copy));
        EXPECT_TRUE(SameCell(copy_obj->ObjM().Points(), d.Core().Points())) << copies;
        EXPECT_TRUE(SameCell(copy_obj->ObjM().Polys(), d.Core().Polys())) << copies;
    }
}

// Seeds of the host object's record reader, behind the own mesh object's
// class byte: a fresh object, and one with a triangle, two empty polygon
// entries and a UV map.
ORBAK_SEED_WRITER(ObjectRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    ObjDoc fresh;
    ObjDoc filled;
    SetTriangle(filled.Core());
    AddEmptyPolys(filled.Core(), 2);
    UVMapRawData& map = filled.Core().UVMapsM().m_value.AddNew(1);
    map.m_name.SetString("UVW");
    map.m_uv.AddItemToArray(Vec2<double>(0.5, 0.25), 1);
    map.m_pols.AddNew(1).AddItemToArray(0, 1);
    const std::vector<std::uint8_t> a = Write(fresh);
    const std::vector<std::uint8_t> b = Write(filled);
    orbak_testing::WriteSeeds(folder.c_str(), {{"record-fresh", ClassRecord(orbak_testing::kOrbakObjRecord, a)},
                                               {"record-triangle-uv", ClassRecord(orbak_testing::kOrbakObjRecord, b)}});
}

namespace {

// An edited choice's tags and the option defaults connected to them by
// name, a group among them.
class FocusSub : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c000000b0101, HCell::CellSKeyStat(), "C4dObject_test::FocusSub")
    static Cell* Create() { return new FocusSub(); }
    TAGS_BLOCK(HCell)
    TAG_VALUE(9301, Base, Depth, IntCell, 1, 1)
    TAGS_BLOCK_END(9301)
    FocusSub() { AllocTags(); }
};

class FocusObj : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c000000b0102, HCell::CellSKeyStat(), "C4dObject_test::FocusObj")
    TAGS_BLOCK(HCell)
    TAG_VALUE(9311, Base, Radius, DblCell, 1.0, 1.0)
    TAG_GROUP(9312, 9311, Sub, FocusSub)
    TAGS_BLOCK_END(9312)
    explicit FocusObj(bool options = false)
    {
        AllocTags();
        if (!options)
            return;
        for (int i = 0; i < Tags().Count(); i++)
            static_cast<Tag&>(TagsM().GetM(i)).SetOptRecur();
        Refresh();
    }
};

// The option tags follow the edited choice's tags, inside its groups too,
// until they are let go; letting go of another choice changes nothing.
TEST(C4dObject, OptionTagsFollowTheEditedChoiceUntilUnfocused)
{
    (void)Module();
    static const bool registered = (Register<FocusSub>(), true);
    (void)registered;
    FocusObj opt(true);
    FocusObj edited;
    FocusObj other;
    HCell::ConnectOpt(edited, opt);
    HCell::ConnectOpt(other, opt);
    FocusChoiceOptTags(edited);
    edited.RadiusDirt().Set(7.5);
    edited.SubM().DepthDirt().Set(6);
    other.RadiusDirt().Set(2.0);
    opt.Refresh();
    EXPECT_EQ(opt.Radius().m_value, 7.5);
    EXPECT_EQ(opt.Sub().Depth().m_value, 6);

    UnfocusChoiceOptTags(other);
    edited.RadiusDirt().Set(1.5);
    opt.Refresh();
    EXPECT_EQ(opt.Radius().m_value, 1.5);

    UnfocusChoiceOptTags(edited);
    edited.RadiusDirt().Set(3.0);
    edited.SubM().DepthDirt().Set(9);
    opt.RadiusTagM().SetDirt();
    opt.Refresh();
    EXPECT_EQ(opt.Radius().m_value, 1.5);
    EXPECT_EQ(opt.Sub().Depth().m_value, 6);
}

} // namespace

} // namespace C4dObject_test
