// A wall's record in a document, as the host object reads and writes it:
// the current record back as the same bytes, and the records of 5.5103 that
// stored the side materials' switch, the two texts and the height on the wall
// itself, their values arriving under "Data".
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/HostModule.h"
#include "testing/ObjectRecordClasses.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace WallObjRecord_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::StreamBuilder;
using orbak_testing::ValueBytes;
using WallHostObj = C4dObjOf<WallObj>;

constexpr Int32 kWallId = 1037411;

// A wall node of a document of its own.
struct WallDoc {
    orbak_host::Document* doc = orbak_testing::Module().host.NewDocument("wall");
    orbak_host::Node* node = Insert(orbak_testing::H().NewPluginObject(kWallId));

    orbak_host::Node* Insert(orbak_host::Node* n)
    {
        orbak_testing::H().InsertObject(doc, n, nullptr, nullptr);
        return n;
    }
    WallHostObj& Obj() const { return *static_cast<WallHostObj*>(static_cast<C4dObject*>(node->plugin)); }
    GeListNode* Gl() const { return orbak_host::Out<GeListNode>(node); }
};

HyperFile* Hf(orbak_host::HyperFileStream& s)
{
    return reinterpret_cast<HyperFile*>(&s);
}

Bytes Write(const WallDoc& d)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(d.Obj().Write(d.Gl(), Hf(hf)) && !hf.Failed());
    return Bytes(w.Data(), w.Data() + w.Size());
}

bool Read(const WallDoc& d, const Bytes& bytes)
{
    orbak_host::RecordReader in(bytes.data(), bytes.size());
    orbak_host::HyperFileStream hf(in, -1);
    return d.Obj().Read(d.Gl(), Hf(hf), 0);
}

// An old panel's bytes: a group of one tag, which the wall drops.
Bytes OldPanel(const char* version)
{
    return StreamBuilder().Count(1).Record("Open", CellKey::IntCell, ValueBytes(std::int32_t{1}), version).Get();
}

// The host record of a wall stored by version, holding only the records that
// older walls kept on themselves.
Bytes OldRecord(const char* version)
{
    const Bytes stream = StreamBuilder()
                             .Text(version)
                             .Count(6)
                             .Record("ParentName", CellKey::StringCell, StreamBuilder().Text("Box").Get(), version)
                             .Record("Pan", ObjPanel::CellSKeyStat(), OldPanel(version), version)
                             .Record("CustSurf", CellKey::IntCell, ValueBytes(std::int32_t{1}), version)
                             .Record("RightSurf", CellKey::StringCell, StreamBuilder().Text("brick").Get(), version)
                             .Record("LeftSurf", CellKey::StringCell, StreamBuilder().Text("plaster").Get(), version)
                             .Record("Height", CellKey::DistCell, ValueBytes(3.25), version)
                             .Get();
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(Hf(hf)->WriteInt64(static_cast<Int64>(stream.size())));
    EXPECT_TRUE(Hf(hf)->WriteMemory(stream.data(), static_cast<Int64>(stream.size())));
    Matrix m;
    EXPECT_TRUE(Hf(hf)->WriteMatrix(m));
    return Bytes(w.Data(), w.Data() + w.Size());
}

} // namespace

// A fresh wall's record reads into a new wall and is written as the same
// bytes.
TEST(WallObjRecord, TheCurrentRecordReadsBackTheSame)
{
    WallDoc a;
    a.Obj().ObjM().DataM().HeightM().m_value = 3.0;
    const Bytes bytes = Write(a);
    WallDoc b;
    ASSERT_TRUE(Read(b, bytes));
    EXPECT_EQ(b.Obj().ObjM().Data().Height().m_value, 3.0);
    EXPECT_EQ(Write(b), bytes);
}

// 5.5103: each value arrives in the tag of its name under Data, the old
// panel and parent name are read and dropped (the records after the panel's
// read from where its size ends it, not from where the dropping cell stopped). The same records of 2018.1
// name no tag and are skipped.
TEST(WallObjRecord, OlderRecordsOnTheWallArriveInItsData)
{
    const struct {
        const char* version;
        bool moved;
    } cases[] = {{"5.5103", true}, {"5.5", true}, {"2018.1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        WallDoc d;
        ASSERT_TRUE(Read(d, OldRecord(c.version)));
        const WallObjOpt& data = d.Obj().ObjM().Data();
        EXPECT_EQ(data.CustSurf().m_value, c.moved ? 1 : 0);
        EXPECT_EQ(data.Height().m_value, c.moved ? 3.25 : 2.5);
        EXPECT_STREQ(data.RightSurf().m_value.String(), c.moved ? "brick" : "");
        EXPECT_STREQ(data.LeftSurf().m_value.String(), c.moved ? "plaster" : "");
    }
}

// The host asks a wall for its geometry: the built wall becomes the node's
// polygon cache, point for point and polygon for polygon. Binding the node,
// whose container holds none of the panel's entries yet, leaves the wall's
// cycles and the global snapping mode as they were: a 3D wall, centred, of
// 8 points and 6 quads for one straight segment.
TEST(WallObjRecord, TheBuiltWallIsTheNodesPolygonCache)
{
    WallDoc d;
    const std::int32_t snap_mode = g_opt->SnapData().Mode().m_value;
    // Bound and connected by its first build, which empties the chain.
    orbak_testing::H().BuildCache(d.node);
    WallObj& wall = d.Obj().ObjM();
    NetTool& tool = wall.NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    tool.AddPnt(Vec3<double>(0, 0, 0));
    tool.AddPnt(Vec3<double>(4, 0, 0));
    tool.Refresh();
    wall.SetDirt();
    orbak_testing::H().SetDirty(d.node);
    orbak_testing::H().BuildCache(d.node);
    ASSERT_NE(d.node->cache, nullptr);
    EXPECT_EQ(g_opt->SnapData().Mode().m_value, snap_mode);
    EXPECT_EQ(tool.DepthType().Get(), 1);
    EXPECT_EQ(wall.Data().Side().Get(), 2);
    EXPECT_EQ(wall.m_polys.m_pnts.Count(), 8);
    EXPECT_EQ(orbak_testing::H().PointCount(d.node->cache), wall.m_polys.m_pnts.Count());
    EXPECT_EQ(orbak_testing::H().PolygonCount(d.node->cache), wall.m_polys.m_pols.Count());
}

// Seeds of the object record's fuzz target, behind the wall's class byte: a
// fresh wall and one of 5.5103 with its legacy records.
ORBAK_SEED_WRITER(WallRecords)
{
    const std::string folder = orbak_testing::SeedFolder("ObjectRecord");
    WallDoc fresh;
    orbak_testing::WriteSeeds(folder.c_str(),
                              {{"wall-fresh", ClassRecord(orbak_testing::kWallObjRecord, Write(fresh))},
                               {"wall-5.5103-legacy", ClassRecord(orbak_testing::kWallObjRecord, OldRecord("5.5103"))}});
}

} // namespace WallObjRecord_test
