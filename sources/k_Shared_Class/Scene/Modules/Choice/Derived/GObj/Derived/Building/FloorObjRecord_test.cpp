// A floor's record in a document, as the host object reads and writes it:
// the current record back as the same bytes, and a record of 5.5103 whose
// parent name and old panel are read and dropped, the records after them
// read whole.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace FloorObjRecord_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::StreamBuilder;
using orbak_testing::ValueBytes;
using FloorHostObj = C4dObjOf<FloorObj>;

constexpr Int32 kFloorId = 1037415;

// A floor node of a document of its own.
struct FloorDoc {
    orbak_host::Document* doc = orbak_testing::Module().host.NewDocument("floor");
    orbak_host::Node* node = Insert(orbak_testing::H().NewPluginObject(kFloorId));

    // The floor goes with the test, as the wall does.
    ~FloorDoc() { orbak_testing::H().FreeNode(node); }
    orbak_host::Node* Insert(orbak_host::Node* n)
    {
        orbak_testing::H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    FloorHostObj& Obj() const { return *static_cast<FloorHostObj*>(static_cast<C4dObject*>(node->plugin)); }
    GeListNode* Gl() const { return orbak_host::Out<GeListNode>(node); }
    HyperFile* Hf(orbak_host::HyperFileStream& s) const { return reinterpret_cast<HyperFile*>(&s); }
    Bytes Write() const
    {
        orbak_host::RecordWriter w;
        orbak_host::HyperFileStream hf(w, -1);
        EXPECT_TRUE(Obj().Write(Gl(), Hf(hf)) && !hf.Failed());
        return Bytes(w.Data(), w.Data() + w.Size());
    }
    bool Read(const Bytes& bytes) const
    {
        orbak_host::RecordReader in(bytes.data(), bytes.size());
        orbak_host::HyperFileStream hf(in, -1);
        return Obj().Read(Gl(), Hf(hf), 0);
    }
};

// The host record of a floor stored by 5.5103: its parent name, its old
// panel (a group of one tag), then its gap tolerance and its options' count.
Bytes OldRecord()
{
    const char* v = "5.5103";
    const Bytes panel = StreamBuilder().Count(1).Record("Open", CellKey::IntCell, ValueBytes(std::int32_t{1}), v).Get();
    const Bytes floor = StreamBuilder().Count(1).Record("Count", CellKey::IntCell, ValueBytes(std::int32_t{4}), v).Get();
    const Bytes stream = StreamBuilder()
                             .Text(v)
                             .Count(4)
                             .Record("ParentName", CellKey::StringCell, StreamBuilder().Text("Box").Get(), v)
                             .Record("Pan", ObjPanel::CellSKeyStat(), panel, v)
                             .Record("FreezeErr", CellKey::DistCell, ValueBytes(0.125), v)
                             .Record("Floor", CellKey::FloorObjOpt, floor, v)
                             .Get();
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    HyperFile* f = reinterpret_cast<HyperFile*>(&hf);
    EXPECT_TRUE(f->WriteInt64(static_cast<Int64>(stream.size())));
    EXPECT_TRUE(f->WriteMemory(stream.data(), static_cast<Int64>(stream.size())));
    Matrix m;
    EXPECT_TRUE(f->WriteMatrix(m));
    return Bytes(w.Data(), w.Data() + w.Size());
}

} // namespace

TEST(FloorObjRecord, TheCurrentRecordReadsBackTheSame)
{
    FloorDoc a;
    a.Obj().ObjM().FloorM().CountM().m_value = 3;
    a.Obj().ObjM().ObjPortAxisM().PortAxisM().m_value = 2;
    const Bytes bytes = a.Write();
    FloorDoc b;
    ASSERT_TRUE(b.Read(bytes));
    EXPECT_EQ(b.Obj().ObjM().Floor().Count().m_value, 3);
    EXPECT_EQ(b.Obj().ObjM().ObjPortAxis().PortAxis().m_value, 2);
    EXPECT_EQ(b.Write(), bytes);
}

TEST(FloorObjRecord, AnOldPanelIsDroppedAndTheRecordsAfterItRead)
{
    FloorDoc d;
    ASSERT_TRUE(d.Read(OldRecord()));
    EXPECT_EQ(d.Obj().ObjM().FreezeErr().m_value, 0.125);
    EXPECT_EQ(d.Obj().ObjM().Floor().Count().m_value, 4);
}

// Seeds of the object record's fuzz target, behind the floor's class byte: a
// fresh floor and one of 5.5103 with its legacy records.
ORBAK_SEED_WRITER(FloorRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    FloorDoc fresh;
    orbak_testing::WriteSeeds(folder.c_str(),
                              {{"floor-fresh", ClassRecord(orbak_testing::kFloorObjRecord, fresh.Write())},
                               {"floor-5.5103-legacy", ClassRecord(orbak_testing::kFloorObjRecord, OldRecord())}});
}

} // namespace FloorObjRecord_test
