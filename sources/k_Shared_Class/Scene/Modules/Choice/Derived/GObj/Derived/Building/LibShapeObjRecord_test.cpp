// The records of an element, a fence and a window-door in a document, as the host objects
// read and write them: the current record back as the same bytes, and the
// records of 5.5103 whose old panel, parent name and (a fence's or a
// window-door's) instancing choice are read and dropped, the records after
// them read whole.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace LibShapeObjRecord_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::StreamBuilder;
using orbak_testing::ValueBytes;

constexpr Int32 kElementId = 1037414;
constexpr Int32 kFenceId = 1037413;
constexpr Int32 kWinDoorId = 1037412;

// A node of class T (plug-in id) in a document of its own; the node and its
// object go with it, so that no object of it follows the options after the
// test.
template <class T>
struct ObjDoc {
    explicit ObjDoc(Int32 id) : node(Insert(orbak_testing::H().NewPluginObject(id))) {}
    ~ObjDoc()
    {
        orbak_testing::H().Unlink(node);
        orbak_testing::H().FreeNode(node);
    }
    ObjDoc(const ObjDoc&) = delete;
    ObjDoc& operator=(const ObjDoc&) = delete;

    orbak_host::Node* Insert(orbak_host::Node* n)
    {
        orbak_testing::H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    T& Obj() const { return static_cast<C4dObjOf<T>*>(static_cast<C4dObject*>(node->plugin))->ObjM(); }
    C4dObject& Host() const { return *static_cast<C4dObject*>(node->plugin); }
    GeListNode* Gl() const { return orbak_host::Out<GeListNode>(node); }

    orbak_host::Document* doc = orbak_testing::Module().host.NewDocument("record");
    orbak_host::Node* node;
};

HyperFile* Hf(orbak_host::HyperFileStream& s)
{
    return reinterpret_cast<HyperFile*>(&s);
}

template <class T>
Bytes Write(const ObjDoc<T>& d)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(d.Host().Write(d.Gl(), Hf(hf)) && !hf.Failed());
    return Bytes(w.Data(), w.Data() + w.Size());
}

template <class T>
bool Read(const ObjDoc<T>& d, const Bytes& bytes)
{
    orbak_host::RecordReader in(bytes.data(), bytes.size());
    orbak_host::HyperFileStream hf(in, -1);
    return d.Host().Read(d.Gl(), Hf(hf), 0);
}

// The host record of an object stored by version: its cell stream's old
// records, then what follows them (a current tag's record), framed as the
// host object frames its stream.
Bytes OldRecord(const char* version, bool fence)
{
    StreamBuilder stream;
    stream.Text(version).Count(fence ? 4 : 3);
    stream.Record("ParentName", CellKey::StringCell, StreamBuilder().Text("Box").Get(), version);
    stream.Record("Pan", 0xfbd489079604352eu,
                  StreamBuilder().Count(1).Record("Open", CellKey::IntCell, ValueBytes(std::int32_t{1}), version).Get(),
                  version);
    stream.Record("ShapeInstances", CellKey::ec_PolInst, ValueBytes(std::int32_t{1}), version);
    if (fence)
        stream.Record("LastSeg", CellKey::BoolCell, Bytes{1}, version);
    const Bytes bytes = stream.Get();
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(Hf(hf)->WriteInt64(static_cast<Int64>(bytes.size())));
    EXPECT_TRUE(Hf(hf)->WriteMemory(bytes.data(), static_cast<Int64>(bytes.size())));
    Matrix m;
    EXPECT_TRUE(Hf(hf)->WriteMatrix(m));
    return Bytes(w.Data(), w.Data() + w.Size());
}

} // namespace

TEST(LibShapeObjRecord, TheCurrentRecordsReadBackTheSame)
{
    ObjDoc<FenceObj> a(kFenceId);
    a.Obj().DataM().HeightColM().m_value = 0.9;
    a.Obj().LastSegM().m_value = true;
    const Bytes fence = Write(a);
    ObjDoc<FenceObj> b(kFenceId);
    ASSERT_TRUE(Read(b, fence));
    EXPECT_EQ(b.Obj().Data().HeightCol().m_value, 0.9);
    EXPECT_TRUE(b.Obj().LastSeg().m_value);
    EXPECT_EQ(Write(b), fence);

    ObjDoc<ElementObj> c(kElementId);
    c.Obj().ShapeInstancesM().m_value = 1;
    const Bytes element = Write(c);
    ObjDoc<ElementObj> d(kElementId);
    ASSERT_TRUE(Read(d, element));
    EXPECT_EQ(d.Obj().ShapeInstances().m_value, 1);
    EXPECT_EQ(Write(d), element);

    ObjDoc<WinDoorObj> w(kWinDoorId);
    w.Obj().DataM().Rot1M().m_value = 2;
    w.Obj().DataM().Offset0M().m_value = -0.05;
    const Bytes windoor = Write(w);
    ObjDoc<WinDoorObj> x(kWinDoorId);
    ASSERT_TRUE(Read(x, windoor));
    EXPECT_EQ(x.Obj().Data().Rot1().m_value, 2);
    EXPECT_EQ(x.Obj().Data().Offset0().m_value, -0.05);
    EXPECT_EQ(Write(x), windoor);
}

// 5.5103 and older: the old records are dropped, what follows them arrives
// (a fence's "ShapeInstances" is old, an element's is its own tag).
TEST(LibShapeObjRecord, OldRecordsAreDroppedAndTheRestArrives)
{
    for (const char* version : {"5.5103", "5.5"}) {
        SCOPED_TRACE(version);
        ObjDoc<FenceObj> f(kFenceId);
        ASSERT_TRUE(Read(f, OldRecord(version, true)));
        EXPECT_TRUE(f.Obj().LastSeg().m_value);
        ObjDoc<ElementObj> e(kElementId);
        ASSERT_TRUE(Read(e, OldRecord(version, false)));
        EXPECT_EQ(e.Obj().ShapeInstances().m_value, 1);
        // All three are old records of a window-door.
        ObjDoc<WinDoorObj> w(kWinDoorId);
        EXPECT_TRUE(Read(w, OldRecord(version, false)));
    }
}

// Seeds of the object record's fuzz target, behind their class bytes: a
// fresh element, fence and window-door and one of each of 5.5103 with its
// old records.
ORBAK_SEED_WRITER(LibShapeObjRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    ObjDoc<ElementObj> element(kElementId);
    ObjDoc<FenceObj> fence(kFenceId);
    ObjDoc<WinDoorObj> windoor(kWinDoorId);
    using orbak_testing::ClassRecord;
    orbak_testing::WriteSeeds(
        folder.c_str(),
        {{"element-fresh", ClassRecord(orbak_testing::kElementObjRecord, Write(element))},
         {"element-5.5103-legacy", ClassRecord(orbak_testing::kElementObjRecord, OldRecord("5.5103", false))},
         {"fence-fresh", ClassRecord(orbak_testing::kFenceObjRecord, Write(fence))},
         {"fence-5.5103-legacy", ClassRecord(orbak_testing::kFenceObjRecord, OldRecord("5.5103", true))},
         {"windoor-fresh", ClassRecord(orbak_testing::kWinDoorObjRecord, Write(windoor))},
         {"windoor-5.5103-legacy", ClassRecord(orbak_testing::kWinDoorObjRecord, OldRecord("5.5103", false))}});
}

} // namespace LibShapeObjRecord_test
