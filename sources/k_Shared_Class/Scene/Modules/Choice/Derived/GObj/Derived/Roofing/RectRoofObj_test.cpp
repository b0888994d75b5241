#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace RectRoofObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kQuarterPi = 0.7853981633974483;

// A rectangle roof connected to the option tree, its tool in a phase at the
// world's origin, sized sx by sy (signed).
struct Roof {
    Roof()
    {
        roof.ConnectOpt();
        RectTool& tool = roof.RecTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
    }
    void Size(double sx, double sy)
    {
        RectToolSize& size = roof.DataM().SizeM();
        size.XM().m_value = std::fabs(sx);
        size.YM().m_value = std::fabs(sy);
        size.SignXM().m_value = sx < 0 ? -1 : 1;
        size.SignYM().m_value = sy < 0 ? -1 : 1;
    }
    bool Build()
    {
        roof.FreeMesh();
        return roof.BuildFromTool();
    }
    V Pnt(int i) const { return MeshPnt(roof.m_polys, i); }
    std::vector<int> Loop(int p) const { return MeshLoop(roof.m_polys, p); }
    bool started = (Module(), true);
    RectRoofObj roof;
};

void ExpectNear(const V& a, const V& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

// Points, polygons and volume of each type: the ridge, the insets stopped at
// the centre, the side roof's high wall by the span's sign, the turn of the
// ridge, and a flat roof where the slopes are 0 (no 0 / 0).
TEST(RectRoofObj, BuildsTheRoofOfEachType)
{
    const struct {
        const char* name;
        int type;
        double slope;
        int mode, orient;
        double sx, sy;
        V p4, p5;
        double volume;
    } cases[] = {
        {"gabled", 0, kQuarterPi, 1, 0, 4, 2, V(-2, 0, 1), V(2, 0, 1), 4.0},
        {"hipped", 1, kQuarterPi, 1, 0, 4, 2, V(-1, 0, 1), V(1, 0, 1), 10.0 / 3},
        {"hipped pyramid", 1, kQuarterPi, 1, 0, 2, 2, V(0, 0, 1), V(0, 0, 1), 4.0 / 3},
        {"side", 2, kQuarterPi, 1, 0, 4, 2, V(-2, 1, 2), V(2, 1, 2), 8.0},
        {"side, negative span", 2, kQuarterPi, 1, 0, 4, -2, V(-2, -1, 2), V(2, -1, 2), 8.0},
        {"rotate", 0, kQuarterPi, 2, 0, 4, 2, V(0, -1, 2), V(0, 1, 2), 8.0},
        {"orientation", 0, kQuarterPi, 1, 1, 4, 2, V(0, -1, 2), V(0, 1, 2), 8.0},
        {"flat hipped", 1, 0, 1, 0, 4, 2, V(-2, 0, 0), V(2, 0, 0), 0.0},
        {"flat side", 2, 0, 0, 0, 4, 2, V(-2, 1, 0), V(2, 1, 0), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Roof r;
        r.roof.RoofM().TypeM() = c.type;
        r.roof.RoofM().SideSlopeM().m_value = c.slope;
        r.roof.DataM().ModeM() = c.mode;
        r.roof.DataM().OrientHVM() = c.orient;
        r.roof.RecTM().ModeM() = c.mode;
        r.roof.RecTM().OrientHVM() = c.orient;
        r.Size(c.sx, c.sy);
        ASSERT_TRUE(r.Build());
        const Polys& mesh = r.roof.m_polys;
        ASSERT_EQ(mesh.m_pnts.Count(), 6);
        ASSERT_EQ(mesh.m_pols.Count(), 5);
        ExpectNear(r.Pnt(4), c.p4);
        ExpectNear(r.Pnt(5), c.p5);
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-12);
        EXPECT_TRUE(MeshPntsFinite(mesh));
        for (int p = 0; p < 5; p++)
            EXPECT_EQ(mesh.m_pols.Get(p).Attr2, -1);
    }
}

// The polygons face out: each is the stated order turned round its first
// corner, and the base faces down.
TEST(RectRoofObj, ThePolygonsFaceOutwards)
{
    Roof r;
    r.Size(4, 2);
    ASSERT_TRUE(r.Build());
    const std::vector<std::vector<int>> want = {{0, 1, 5, 4}, {1, 2, 5}, {2, 3, 4, 5}, {3, 0, 4}, {0, 3, 2, 1}};
    for (int p = 0; p < 5; p++)
        EXPECT_EQ(r.Loop(p), want[static_cast<std::size_t>(p)]) << p;
    ExpectNear(r.Pnt(0), V(-2, -1, 0));
    ExpectNear(r.Pnt(2), V(2, 1, 0));
    EXPECT_GT(SignedVolume(r.roof.m_polys), 0);
}

// Without handles the threshold is 1e-10: a side of exactly that builds
// nothing, a larger one builds; no phase builds nothing either.
TEST(RectRoofObj, TooSmallARectangleOrNoPhaseBuildsNothing)
{
    Roof r;
    r.Size(1e-10, 1);
    EXPECT_FALSE(r.Build());
    EXPECT_EQ(r.roof.m_polys.m_pnts.Count(), 0);
    r.Size(2e-10, 1);
    EXPECT_TRUE(r.Build());
    r.Size(1, 1);
    r.roof.RecTM().PhaseM().m_value = 0;
    EXPECT_FALSE(r.Build());
    EXPECT_EQ(r.roof.m_polys.m_pols.Count(), 0);
}

// With custom ends off the front and back slopes take the side slope at the
// build and keep it; on, they keep their own.
TEST(RectRoofObj, TheEndSlopesFollowTheSideSlopeUnlessCustom)
{
    const double thirty = 0.5235987755982988;
    Roof r;
    r.Size(4, 2);
    RoofOpt& opt = r.roof.RoofM();
    opt.TypeM() = 1;
    opt.SideSlopeM().m_value = thirty;
    opt.FrontSlopeM().m_value = 1.0;
    opt.BackSlopeM().m_value = 0.2;
    ASSERT_TRUE(r.Build());
    EXPECT_EQ(opt.FrontSlope().m_value, thirty);
    EXPECT_EQ(opt.BackSlope().m_value, thirty);
    // A refresh follows the slopes before it clears the marks: the roof is
    // left unmarked, built.
    opt.FrontSlopeM().m_value = 1.0;
    r.roof.SetDirt();
    r.roof.Refresh();
    EXPECT_FALSE(r.roof.IsDirt());
    EXPECT_EQ(opt.FrontSlope().m_value, thirty);
    EXPECT_EQ(r.roof.m_polys.m_pnts.Count(), 6);
    opt.CustFrontBackM().m_value = 1;
    opt.FrontSlopeM().m_value = 1.0;
    opt.BackSlopeM().m_value = 0.0;
    ASSERT_TRUE(r.Build());
    EXPECT_EQ(opt.FrontSlope().m_value, 1.0);
    // A vertical back end: its ridge end stops at the centre.
    EXPECT_EQ(r.Pnt(5).x, 0);
    const double h = std::tan(thirty);
    EXPECT_NEAR(r.Pnt(4).x, h / std::tan(1.0) - 2, 1e-12);
}

// Gabled: only the two slopes are mapped, in plan; hipped: the ends too; the
// base never; UV off: no map.
TEST(RectRoofObj, TheSlopesGetPlanarUv)
{
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Roof r;
        r.Size(4, 2);
        r.roof.RoofM().TypeM() = type;
        r.roof.UVM().ActiveM().m_value = 1;
        ASSERT_TRUE(r.Build());
        const MeshUVMaps& maps = r.roof.m_polys.UvMaps();
        ASSERT_EQ(maps.Count(), 1);
        EXPECT_STREQ(maps.Get(0).Name().String(), "1");
        for (int p = 0; p < 5; p++) {
            const bool mapped = p == 0 || p == 2 || (type == 1 && (p == 1 || p == 3));
            EXPECT_EQ(maps.Get(0).m_pols.Get(p).Get(0) != -1, mapped) << p;
        }
        r.roof.UVM().ActiveM().m_value = 0;
        ASSERT_TRUE(r.Build());
        EXPECT_EQ(r.roof.m_polys.UvMaps().Count(), 0);
    }
}

// Slopes up to a right angle and sizes up to the largest double: a mesh
// with finite points, or none with the reason noted.
TEST(RectRoofObj, WhatAUserCanTypeNeverWritesAnInfinitePoint)
{
    const struct {
        double slope, size;
        bool built;
    } cases[] = {
        {0, 1, true}, {1.5707963267948966, 1, true}, {kQuarterPi, 1e308, true}, {1.5707963267948966, 1e300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        for (int type : {0, 1, 2}) {
            Roof r;
            r.Size(c.size, c.size);
            r.roof.RoofM().TypeM() = type;
            r.roof.RoofM().SideSlopeM().m_value = c.slope;
            ClearRoofNotes();
            EXPECT_TRUE(r.Build());
            EXPECT_EQ(r.roof.m_polys.m_pnts.Count() == 6, c.built) << type;
            EXPECT_EQ(RoofNotes().empty(), c.built) << type;
            EXPECT_TRUE(MeshPntsFinite(r.roof.m_polys)) << type;
        }
    }
}

// A stored roof read into a new one builds the same mesh.
TEST(RectRoofObj, AStoredRoofBuildsTheSameMesh)
{
    Roof r;
    r.Size(4, -2);
    r.roof.RoofM().TypeM() = 1;
    ASSERT_TRUE(r.Build());
    Roof back;
    ASSERT_TRUE(ImportFrom(back.roof, Exported(r.roof)));
    EXPECT_EQ(back.roof.RecT().Phase().m_value, r.roof.RecT().Phase().m_value);
    ASSERT_TRUE(back.Build());
    for (int i = 0; i < 6; i++)
        ExpectNear(back.Pnt(i), r.Pnt(i));
}

TEST(RectRoofObj, TagBlockAndNames)
{
    Roof r;
    EXPECT_EQ(RectRoofObj::CellSKeyStat(), 0x135fcf577089354bu);
    EXPECT_EQ(r.roof.ParentSKey(), CellKey::BoolObj);
    EXPECT_EQ(r.roof.Tags().Count(), 7);
    const char* names[] = {"SetSuggest", "UV", "BoolOpt", "RecT", "Data", "Roof", "Pan"};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(RectRoofObj::TagIndexByName(names[i]), i);
    EXPECT_EQ(RectRoofObj::TagIndexByName("Size"), -1);
    EXPECT_STREQ(r.roof.CursorCaption(), "Create Roof");
    EXPECT_TRUE(r.roof.IsTool());
    EXPECT_EQ(r.roof.ObjCSysMode(), 0);
}

// Records of 5.5103 and older on the roof itself land in Data and Roof; a
// record of another value class, or in a newer file, is not taken, and an
// old panel is dropped.
TEST(RectRoofObj, OlderRecordsLandInTheirGroups)
{
    const Bytes block = StreamBuilder()
                            .Count(5)
                            .Record("Type", CellKey::ec_RoofType, ValueBytes(std::int32_t{2}))
                            .Record("OrientHV", CellKey::ec_HV, ValueBytes(std::int32_t{1}))
                            .Record("SideSlope", CellKey::DblCell, ValueBytes(0.25))
                            .Record("CustFrontBack", CellKey::DblCell, ValueBytes(1.0))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    for (double version : {5.5103, 5.5, 5.6}) {
        SCOPED_TRACE(version);
        Roof r;
        const bool old = version <= 5.5103;
        ASSERT_TRUE(ImportFrom(r.roof, block, version));
        EXPECT_EQ(r.roof.Roof().Type().Get(), old ? 2 : 0);
        EXPECT_EQ(r.roof.Data().OrientHV().Get(), old ? 1 : 0);
        EXPECT_EQ(r.roof.Roof().SideSlope().m_value, old ? 0.25 : kQuarterPi);
        EXPECT_EQ(r.roof.Roof().CustFrontBack().m_value, 0);
    }

    Roof r;
    const double max = 1e308;
    EXPECT_EQ(r.roof.FindLegacyTagKey("Pan", CellKey::ObjPanel, 5.5103, max), 1);
    EXPECT_EQ(r.roof.FindLegacyTagKey("Pan", CellKey::NumPanel, 5.5103, max), -1);
    EXPECT_EQ(r.roof.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    EXPECT_EQ(r.roof.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.51, max), -1);
    EXPECT_EQ(r.roof.FindLegacyTag("FrontSlope", 5.5103, max), 6);
    EXPECT_EQ(r.roof.FindLegacyTag("FrontSlope", 5.5103, 0), -1);
    SObject<LegacyTag> holder;
    r.roof.AllocLegacyTag(1, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 0);
    SObject<LegacyTag> none;
    r.roof.AllocLegacyTag(8, none);
    EXPECT_TRUE(none.IsEmpty());
}

// The roof record target's seeds: a new roof, one with its values set, and
// records of 5.5103 on the roof itself.
ORBAK_SEED_WRITER(RectRoofObjRecordSeeds)
{
    Roof plain;
    Roof set;
    set.Size(4, -2);
    set.roof.RoofM().TypeM() = 2;
    set.roof.RoofM().CustFrontBackM().m_value = 1;
    set.roof.UVM().ActiveM().m_value = 1;
    const Bytes old = StreamBuilder()
                              .Count(3)
                              .Record("Type", CellKey::ec_RoofType, ValueBytes(std::int32_t{1}))
                              .Record("OrientHV", CellKey::ec_HV, ValueBytes(std::int32_t{1}))
                              .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                              .Get();
    WriteSeeds(SeedFolder("RoofRecord").c_str(),
               {{"rect", ToolStreamSeed(0, kCellStreamVersion, Exported(plain.roof))},
                {"rect-set", ToolStreamSeed(0, kCellStreamVersion, Exported(set.roof))},
                {"rect-5.5103", ToolStreamSeed(0, 5.5103, old)}});
}

} // namespace RectRoofObj_test
