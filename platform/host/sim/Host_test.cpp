#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "platform/host/sdk/Modeling.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sdk/Registration.h"
#include "platform/host/sim/Host.h"
#include "testing/TempDir.h"

// This executable is its own module: the glue's dispatcher calls these.
Bool PluginStart() { return true; }
Bool PluginMessage(Int32, void*) { return true; }
Bool PluginEnd() { return true; }

namespace Host_test {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::In;
using orbak_host::Node;
using orbak_host::Out;

// A host whose table this executable's glue holds, as a module's would.
class HostFixture : public ::testing::Test {
protected:
    HostFixture() { c4d_main_init(); }
    ~HostFixture() override { host.ReleaseAll(); }
    void c4d_main_init();
    int Count(const std::string& name, const std::string& args = "") const
    {
        int n = 0;
        for (const auto& c : host.Calls())
            n += c.name == name && (args.empty() || c.args == args);
        return n;
    }

    Host host;
    Document* doc = host.NewDocument("A");
};

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

void HostFixture::c4d_main_init()
{
    ASSERT_EQ(c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr), 1);
}

// A module may ask for the unit before the first document exists: the
// host's default unit answers.
TEST_F(HostFixture, UnitScaleOfADocumentOrTheDefault)
{
    doc->unit_scale = 2;
    doc->unit_code = 10;
    for (const auto& [d, scale, unit] : {std::tuple{Out<BaseDocument>(doc), 2.0, 10}, std::tuple{static_cast<BaseDocument*>(nullptr), 1.0, 2}}) {
        UnitScaleData* data = GetDocumentUnitScaleData(d);
        Float s = 0;
        Int32 u = 0;
        data->GetUnitScale(s, u);
        FreeUnitScaleData(data);
        EXPECT_EQ(s, scale);
        EXPECT_EQ(u, unit);
    }
}

TEST_F(HostFixture, LinksResolveBySerialOnly)
{
    Document* other = host.NewDocument("B");
    BaseObject* a = BaseObject::Alloc(Onull);
    BaseObject* b = BaseObject::Alloc(Onull);
    Out<BaseDocument>(doc)->InsertObject(a, nullptr, nullptr);
    Out<BaseDocument>(doc)->InsertObject(b, nullptr, nullptr);
    BaseLink* la = BaseLink::Alloc();
    BaseLink* lb = BaseLink::Alloc();
    la->SetLink(a);
    lb->SetLink(b);
    EXPECT_EQ(la->GetLink(Out<BaseDocument>(doc), Obase), a);
    EXPECT_EQ(la->GetLink(Out<BaseDocument>(doc), Opolygon), nullptr);
    EXPECT_FALSE(la->HostCall104());

    const std::uint64_t freed = In(a)->serial;
    BaseObject::Free(a);
    EXPECT_EQ(la->GetLink(Out<BaseDocument>(doc)), nullptr);
    EXPECT_EQ(la->ForceGetLink(), nullptr);
    EXPECT_TRUE(la->HostCall104());

    // Moved to another document: null there where it was, found where it is.
    Out<BaseDocument>(other)->InsertObject(b, nullptr, nullptr);
    EXPECT_EQ(lb->GetLink(Out<BaseDocument>(doc)), nullptr);
    EXPECT_EQ(lb->GetLink(Out<BaseDocument>(other)), b);
    // Out of every tree: only the forced resolution finds it.
    b->Remove();
    EXPECT_EQ(lb->GetLink(Out<BaseDocument>(other)), nullptr);
    EXPECT_EQ(lb->ForceGetLink(), b);
    EXPECT_FALSE(lb->HostCall104());

    BaseObject* c = BaseObject::Alloc(Onull);
    EXPECT_GT(In(c)->serial, freed);
    la->SetLink(c);
    EXPECT_EQ(la->ForceGetLink(), c);
    BaseObject::Free(b);
    BaseObject::Free(c);
    BaseLink::Free(la);
    BaseLink::Free(lb);
}

// One undo group per case, each on the fixture A, Y (with its child Y1), Z:
// what the group records and does, and what undo must leave; redo leaves
// what the group left.
struct UndoCase {
    const char* name;
    // Runs in the document; answers what AddUndo answered.
    bool (*record)(BaseDocument* d, BaseObject* a, BaseObject* y);
    const char* after_record;
    const char* after_undo;
    bool undone;
};

BaseObject* MakeNull(BaseDocument* d, const char* name, BaseObject* parent, BaseObject* pred)
{
    BaseObject* op = BaseObject::Alloc(Onull);
    op->SetName(name);
    d->InsertObject(op, parent, pred);
    return op;
}

const UndoCase kUndoCases[] = {
    {"44 frees the new object",
     [](BaseDocument* d, BaseObject*, BaseObject*) {
         BaseObject* x = MakeNull(d, "X", nullptr, nullptr);
         d->StartUndo();
         const bool ok = d->AddUndo(UNDOTYPE_NEWOBJ, x);
         d->EndUndo();
         return ok;
     },
     "X A Y Y1<Y Z", "A Y Y1<Y Z", true},
    {"40 restores the name in place",
     [](BaseDocument* d, BaseObject* a, BaseObject*) {
         d->StartUndo();
         const bool ok = d->AddUndo(UNDOTYPE_CHANGE, a);
         a->SetName("Renamed");
         d->EndUndo();
         return ok;
     },
     "Renamed Y Y1<Y Z", "A Y Y1<Y Z", true},
    {"45 puts the freed object and its children back at their place",
     [](BaseDocument* d, BaseObject*, BaseObject* y) {
         d->StartUndo();
         const bool ok = d->AddUndo(UNDOTYPE_DELETEOBJ, y);
         BaseObject::Free(y);
         d->EndUndo();
         return ok;
     },
     "A Z", "A Y Y1<Y Z", true},
    {"outside a group nothing is recorded",
     [](BaseDocument* d, BaseObject* a, BaseObject*) {
         const bool ok = d->AddUndo(UNDOTYPE_CHANGE, a);
         a->SetName("Renamed");
         return ok;
     },
     "Renamed Y Y1<Y Z", "Renamed Y Y1<Y Z", false},
    {"an open group is ended, then undone",
     [](BaseDocument* d, BaseObject* a, BaseObject*) {
         d->StartUndo();
         const bool ok = d->AddUndo(UNDOTYPE_CHANGE, a);
         a->SetName("Open");
         return ok;
     },
     "Open Y Y1<Y Z", "A Y Y1<Y Z", true},
    {"40 puts a moved object back where it was",
     [](BaseDocument* d, BaseObject* a, BaseObject* y) {
         d->StartUndo();
         BaseObject* y1 = y->GetDown();
         const bool ok = d->AddUndo(UNDOTYPE_CHANGE, y1) && d->AddUndo(UNDOTYPE_CHANGE, a);
         d->InsertObject(y1, a, nullptr);
         a->SetName("Moved");
         d->InsertObject(a, nullptr, y);
         d->EndUndo();
         return ok;
     },
     "Y Moved Y1<Moved Z", "A Y Y1<Y Z", true},
    {"a new object with a moved child and a deleted source: the child goes back",
     [](BaseDocument* d, BaseObject*, BaseObject* y) {
         d->StartUndo();
         BaseObject* x = MakeNull(d, "X", nullptr, y);
         BaseObject* y1 = y->GetDown();
         bool ok = d->AddUndo(UNDOTYPE_NEWOBJ, x) && d->AddUndo(UNDOTYPE_CHANGE, y1);
         d->InsertObject(y1, x, nullptr);
         ok = d->AddUndo(UNDOTYPE_DELETEOBJ, y) && ok;
         BaseObject::Free(y);
         d->EndUndo();
         return ok;
     },
     "A X Y1<X Z", "A Y Y1<Y Z", true},
    {"an empty group is no step",
     [](BaseDocument* d, BaseObject*, BaseObject*) {
         d->StartUndo();
         d->EndUndo();
         return false;
     },
     "A Y Y1<Y Z", "A Y Y1<Y Z", false},
};

TEST_F(HostFixture, UndoRestoresEachEntryType)
{
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.name);
        Document* fresh = host.NewDocument(c.name);
        BaseDocument* d = Out<BaseDocument>(fresh);
        BaseObject* a = MakeNull(d, "A", nullptr, nullptr);
        BaseObject* y = MakeNull(d, "Y", nullptr, a);
        MakeNull(d, "Y1", y, nullptr);
        MakeNull(d, "Z", nullptr, y);
        const std::uint64_t serial_y = In(y)->serial;
        auto names = [&] {
            std::string s;
            for (Node* n : host.Objects(fresh))
                s += (s.empty() ? "" : " ") + n->name + (n->parent != fresh ? "<" + n->parent->name : "");
            return s;
        };
        const bool recorded = c.record(d, a, y);
        EXPECT_EQ(recorded, c.undone);
        EXPECT_EQ(names(), c.after_record);
        const std::vector<std::uint8_t> done = host.EncodeDocument(fresh);
        EXPECT_EQ(d->DoUndo(), c.undone);
        EXPECT_EQ(names(), c.after_undo);
        // Brought back or kept, A and Y are the nodes they were.
        EXPECT_EQ(host.Objects(fresh).front()->serial, In(a)->serial);
        EXPECT_EQ(host.Live(serial_y)->name, "Y");
        // Nothing is left to undo.
        EXPECT_FALSE(d->DoUndo());
        const std::vector<std::uint8_t> undone = host.EncodeDocument(fresh);
        // Redo and undo again, byte for byte each time.
        for (int round = 0; round < 2; round++) {
            EXPECT_EQ(host.DoRedo(fresh), c.undone);
            EXPECT_EQ(names(), c.after_record);
            EXPECT_EQ(host.EncodeDocument(fresh), done);
            EXPECT_FALSE(host.DoRedo(fresh));
            EXPECT_EQ(d->DoUndo(), c.undone);
            EXPECT_EQ(host.EncodeDocument(fresh), undone);
        }
    }
}

// A step made after an undo forgets what could be redone; one that records
// nothing does not.
TEST_F(HostFixture, ANewStepForgetsTheRedo)
{
    BaseDocument* d = Out<BaseDocument>(doc);
    BaseObject* a = MakeNull(d, "A", nullptr, nullptr);
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records);
        d->StartUndo();
        ASSERT_TRUE(d->AddUndo(UNDOTYPE_CHANGE, a));
        a->SetName("B");
        d->EndUndo();
        ASSERT_TRUE(d->DoUndo());
        d->StartUndo();
        if (records) {
            ASSERT_TRUE(d->AddUndo(UNDOTYPE_CHANGE, a));
        }
        d->EndUndo();
        EXPECT_EQ(host.DoRedo(doc), !records);
        EXPECT_EQ(In(a)->name, records ? "A" : "B");
        while (d->DoUndo()) {
        }
        a->SetName("A");
    }
}

TEST_F(HostFixture, RefusesAnObjectUnderItself)
{
    BaseDocument* d = Out<BaseDocument>(doc);
    BaseObject* a = MakeNull(d, "A", nullptr, nullptr);
    BaseObject* b = MakeNull(d, "B", a, nullptr);
    d->InsertObject(a, b, nullptr);
    a->InsertUnder(b);
    d->InsertObject(nullptr, nullptr, nullptr);
    EXPECT_EQ(Count("BaseDocument::InsertObject"), 4);
    EXPECT_EQ(host.Calls().back().result, "refused");
    EXPECT_EQ(b->GetUp(), a);
    EXPECT_EQ(a->GetUp(), nullptr);
}

TEST_F(HostFixture, CubeHasTwelveEdgesEachFirstOwnedOnce)
{
    Node* cube = host.MakeCubeMesh("Cube");
    PolygonObject* op = Out<PolygonObject>(cube);
    Neighbor nb;
    ASSERT_TRUE(nb.Init(op->GetPointCount(), op->GetPolygonR(), op->GetPolygonCount()));
    EXPECT_EQ(nb.GetEdgeCount(), 12);
    std::vector<int> first(12, 0), seen(12, 0);
    for (Int32 i = 0; i < 6; i++) {
        const PolyInfo* info = nb.GetPolyInfo(i);
        for (int k = 0; k < 4; k++) {
            ASSERT_GE(info->edge[k], 0);
            seen[static_cast<std::size_t>(info->edge[k])]++;
            first[static_cast<std::size_t>(info->edge[k])] += info->mark[k];
            EXPECT_NE(info->face[k], NOTOK);
        }
    }
    EXPECT_EQ(first, std::vector<int>(12, 1));
    EXPECT_EQ(seen, std::vector<int>(12, 2));
    // A point outside the list is refused, not read.
    const CPolygon bad{0, 1, 9, 2};
    EXPECT_FALSE(nb.Init(8, &bad, 1));
    host.FreeNode(cube);
}

// The neighbour table against a map of edges filled polygon by polygon, on
// meshes of triangles and quads that share points freely: a fan of many
// triangles round one point, sides met three times, a polygon meeting its own
// edge.
TEST(Neighbor, MatchesAnEdgeMapOnFansAndSharedEdges)
{
    struct Side {
        Int32 edge, face;
        bool mark;
    };
    const auto reference = [](const std::vector<CPolygon>& polys) {
        std::map<std::pair<Int32, Int32>, std::pair<Int32, Int32>> edges;  // -> id, first owner
        std::vector<Side> out(polys.size() * 4, Side{NOTOK, NOTOK, false});
        for (std::size_t i = 0; i < polys.size(); i++)
            for (int k = 0; k < 4; k++) {
                if (k == 2 && polys[i].IsTriangle())
                    continue;
                const Int32 a = polys[i][k], b = polys[i][(k + 1) & 3];
                const auto key = std::make_pair(std::min(a, b), std::max(a, b));
                const auto at = edges.find(key);
                Side& s = out[i * 4 + std::size_t(k)];
                if (at == edges.end()) {
                    const Int32 id = Int32(edges.size());
                    edges[key] = {id, Int32(i * 4 + std::size_t(k))};
                    s = Side{id, NOTOK, true};
                } else {
                    const Int32 o = at->second.second;
                    s = Side{at->second.first, o / 4, false};
                    if (out[std::size_t(o)].face == NOTOK)
                        out[std::size_t(o)].face = Int32(i);
                }
            }
        return std::make_pair(out, Int32(edges.size()));
    };
    std::mt19937 rng(7);
    for (const int fan : {0, 3, 5000}) {
        std::vector<CPolygon> polys;
        const Int32 points = 60 + fan;
        for (int t = 0; t < fan; t++)
            polys.push_back(CPolygon{0, 1 + t, 2 + t, 2 + t});
        std::uniform_int_distribution<Int32> pick(0, 59);
        for (int q = 0; q < 400; q++) {
            const Int32 a = pick(rng), b = pick(rng), c = pick(rng), d = q % 3 == 0 ? c : pick(rng);
            polys.push_back(CPolygon{a, b, c, d});
        }
        polys.push_back(CPolygon{4, 5, 4, 5});
        Neighbor nb;
        ASSERT_TRUE(nb.Init(points, polys.data(), Int32(polys.size())));
        const auto [want, edges] = reference(polys);
        EXPECT_EQ(nb.GetEdgeCount(), edges);
        for (std::size_t i = 0; i < polys.size(); i++)
            for (int k = 0; k < 4; k++) {
                const PolyInfo& info = *nb.GetPolyInfo(Int32(i));
                const Side& s = want[i * 4 + std::size_t(k)];
                ASSERT_EQ(info.edge[k], s.edge) << "fan " << fan << " polygon " << i << " side " << k;
                ASSERT_EQ(info.face[k], s.face) << "fan " << fan << " polygon " << i << " side " << k;
                ASSERT_EQ(bool(info.mark[k]), s.mark) << "fan " << fan << " polygon " << i << " side " << k;
            }
    }
}

// A generator whose build dirties its neighbour, so that two of them never
// settle.
class Restless : public ObjectData {
public:
    static NodeData* Alloc() { return new Restless; }
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp*) override
    {
        BaseObject* other = op->GetNext() ? op->GetNext() : op->GetPred();
        if (other && restless)
            other->SetDirty(4);
        return PolygonObject::Alloc(0, 0);
    }
    static inline bool restless = true;
};

TEST_F(HostFixture, EvaluationBuildsWhatChangedAndStopsAtFourPasses)
{
    ASSERT_TRUE(RegisterObjectPlugin(1000100, "Restless", OBJECT_GENERATOR, Restless::Alloc, "", nullptr, 0));
    BaseDocument* d = Out<BaseDocument>(doc);
    BaseObject* cube = BaseObject::Alloc(Ocube);
    d->InsertObject(cube, nullptr, nullptr);
    EXPECT_EQ(host.Evaluate(), 2);
    ASSERT_NE(cube->GetCache(), nullptr);
    EXPECT_EQ(host.Evaluate(), 1);

    Restless::restless = true;
    BaseObject* r1 = BaseObject::Alloc(1000100);
    d->InsertObject(r1, nullptr, cube);
    d->InsertObject(BaseObject::Alloc(1000100), nullptr, r1);
    EXPECT_EQ(host.Evaluate(), 4);
    EXPECT_EQ(Count("evaluate", "not settled"), 1);
    EXPECT_EQ(Count("ObjectData::GetVirtualObjects"), 8);

    Restless::restless = false;
    cube->SetDirty(4);
    EXPECT_EQ(host.Evaluate(), 2);
    EXPECT_EQ(Count("evaluate", "not settled"), 1);
}

// A generator that places its node as it builds, where it stands already
// unless moved is set.
class Placing : public ObjectData {
public:
    static NodeData* Alloc() { return new Placing; }
    BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp*) override
    {
        Matrix m = op->GetMg();
        if (moved)
            m.off.x += 1;
        op->SetMg(m);
        return PolygonObject::Alloc(0, 0);
    }
    static inline bool moved = false;
};

// Setting the matrix a node has changes nothing: an object that places
// itself where it stands as it builds is built once; a new matrix marks it.
TEST_F(HostFixture, TheMatrixANodeHasAlreadyLeavesItClean)
{
    ASSERT_TRUE(RegisterObjectPlugin(1000101, "Placing", OBJECT_GENERATOR, Placing::Alloc, "", nullptr, 0));
    BaseDocument* d = Out<BaseDocument>(doc);
    BaseObject* op = BaseObject::Alloc(1000101);
    d->InsertObject(op, nullptr, nullptr);
    EXPECT_EQ(host.Evaluate(), 2);
    EXPECT_EQ(host.Evaluate(), 1);
    EXPECT_EQ(Count("ObjectData::GetVirtualObjects"), 1);

    Matrix m = op->GetMg();
    op->SetMg(m);
    EXPECT_EQ(host.Evaluate(), 1);
    m.off.z += 2;
    op->SetMg(m);
    EXPECT_EQ(host.Evaluate(), 2);
    EXPECT_EQ(Count("ObjectData::GetVirtualObjects"), 2);

    Placing::moved = true;
    op->SetDirty(4);
    EXPECT_EQ(host.Evaluate(), 4);
    EXPECT_EQ(Count("evaluate", "not settled"), 1);
    Placing::moved = false;
}

TEST_F(HostFixture, FaultOnTheSecondPolygonAllocHitsOnlyThatOne)
{
    host.SetFault("PolygonObject::Alloc", 2, false);
    PolygonObject* a = PolygonObject::Alloc(3, 1);
    PolygonObject* b = PolygonObject::Alloc(3, 1);
    PolygonObject* c = PolygonObject::Alloc(3, 1);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_NE(c, nullptr);
    PolygonObject::Free(a);
    PolygonObject::Free(c);
}

class Files : public HostFixture {
protected:
    Files()
    {
        Node* m = host.NewMaterial(Mmaterial);
        m->name = "Brick";
        host.InsertMaterial(doc, m, nullptr);
        Node* cube = host.NewObject(Ocube, "Cube");
        host.InsertObject(doc, cube, nullptr, nullptr);
        Node* tag = host.NewTag(Ttexture, 0);
        tag->material = m->serial;
        host.InsertTag(cube, tag, nullptr);
        Node* group = host.NewObject(Onull, "Group");
        host.InsertObject(doc, group, nullptr, cube);
        host.InsertObject(doc, host.MakeCubeMesh("Mesh"), group, nullptr);
        host.Evaluate();
        path = dir.File("a.doc");
        EXPECT_TRUE(host.SaveDocument(doc, path));
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    orbak_testing::TempDir dir;
    std::string path;
    std::vector<std::uint8_t> bytes;
};

TEST_F(Files, LoadGivesTheSameSummary)
{
    const std::string before = host.Summary();
    Document* b = host.NewDocument("A");
    doc->name = "old";
    ASSERT_TRUE(host.LoadDocument(path, b));
    host.Evaluate();
    host.FreeNode(doc);
    EXPECT_EQ(host.Summary(), before);
}

TEST_F(Files, RefusesEveryCutAndAnInflatedCount)
{
    Document* target = host.NewDocument("T");
    host.InsertObject(target, host.NewObject(Onull, "Kept"), nullptr, nullptr);
    const std::string kept = host.Summary();
    for (std::size_t cut = 0; cut < bytes.size(); cut++)
        ASSERT_FALSE(host.DecodeDocument(bytes.data(), cut, target)) << cut;
    // The material count follows the magic, the modes and the unit; raised
    // past what the file holds, it is refused before anything is read.
    constexpr std::size_t material_count = 8 + 4 + 4 + 8 + 4;
    std::vector<std::uint8_t> raised = bytes;
    Int32 v = 0;
    std::memcpy(&v, raised.data() + material_count, 4);
    ASSERT_EQ(v, 1);
    v = 0x7ffffff0;
    std::memcpy(raised.data() + material_count, &v, 4);
    EXPECT_FALSE(host.DecodeDocument(raised.data(), raised.size(), target));
    v = 2;
    std::memcpy(raised.data() + material_count, &v, 4);
    EXPECT_FALSE(host.DecodeDocument(raised.data(), raised.size(), target));
    // A unit code the module does not know is refused too.
    std::vector<std::uint8_t> unit = bytes;
    v = 11;
    std::memcpy(unit.data() + material_count - 4, &v, 4);
    EXPECT_FALSE(host.DecodeDocument(unit.data(), unit.size(), target));
    EXPECT_EQ(host.Summary(), kept);
}

// A refused load leaves the document and says why: the file, or the first
// thing in it that does not hold.
TEST_F(Files, ARefusedLoadSaysWhy)
{
    constexpr std::size_t unit_code = 8 + 4 + 4 + 8;
    const auto changed = [&](std::size_t at, Int32 v) {
        std::vector<std::uint8_t> b = bytes;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<std::uint8_t> other = bytes;
    other[0] ^= 0xff;
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"magic.doc", other, "not a document of this host"},
        {"header.doc", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), "its header is cut short or counts too many materials"},
        {"materials.doc", changed(unit_code + 4, 2), "material 2 of 2 cannot be read"},
        {"cut.doc", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), "object 2 of 2 (or one below it) cannot be read"},
        {"longer.doc", longer, "bytes follow its last object"},
        {"unit.doc", changed(unit_code, 11), "its unit code 11 is none of 1 to 10"},
    };
    Document* target = host.NewDocument("T");
    host.InsertObject(target, host.NewObject(Onull, "Kept"), nullptr, nullptr);
    const std::string kept = host.Summary();
    for (const auto& c : cases) {
        std::ofstream(dir.File(c.name), std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                                static_cast<std::streamsize>(c.bytes.size()));
        std::string reason;
        EXPECT_FALSE(host.LoadDocument(dir.File(c.name), target, &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    std::string reason;
    EXPECT_FALSE(host.LoadDocument(dir.File("none.doc"), target, &reason));
    EXPECT_EQ(reason, "no such file");
    EXPECT_FALSE(host.LoadDocument(dir.Path(), target, &reason));
    EXPECT_EQ(reason, "not a regular file");
    EXPECT_EQ(host.Summary(), kept);
    // A load that holds says nothing.
    reason.clear();
    EXPECT_TRUE(host.LoadDocument(path, target, &reason));
    EXPECT_EQ(reason, "");
}

} // namespace Host_test
