#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace ArcStairObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
constexpr double kPi = 3.141592653589793;

// An arc stair connected to option blocks at their defaults, its tool in a
// phase, the script's arc: radius 2 over a quarter turn, 64 sides per
// segment.
struct Fixture {
    Fixture()
    {
        Opt& opt = g_opt.ObjM();
        opt.StepsM().SetDefault();
        opt.StairsM().SetDefault();
        opt.ArcSizeM().SetDefault();
        stair.ConnectOpt();
        ArcTool& tool = stair.ArcTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        Arc(2, kPi / 2);
        stair.StepsM().SidesPerSegM().m_value = 64;
    }
    void Arc(double radius, double angle)
    {
        stair.ArcTM().SizeM().RadiusM().m_value = radius;
        stair.ArcTM().SizeM().AngleM().m_value = angle;
    }
    bool Build()
    {
        stair.FreeMesh();
        return stair.BuildStair();
    }
    void Refresh()
    {
        stair.SetDirt();
        stair.Refresh();
    }
    const Polys& Mesh() const { return stair.m_polys; }
    double Height() const { return stair.ArcT().Depth().m_value; }
    bool started = (Module(), true);
    ArcStairObj stair;
};

} // namespace

TEST(ArcStairObj, TagBlockNamesAndDefaults)
{
    Fixture f;
    ArcStairObj& s = f.stair;
    EXPECT_EQ(ArcStairObj::CellSKeyStat(), 0x1345dc7006da498fu);
    EXPECT_EQ(s.ParentSKey(), CellKey::StairObj);
    const char* names[] = {"SetSuggest", "UV", "Steps", "ArcT", "ForceHeight", "ShowDim", "ShowAng", "Pan"};
    ASSERT_EQ(s.Tags().Count(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(ArcStairObj::TagIndexByName(names[i]), i) << names[i];
    EXPECT_EQ(ArcStairObj::TagIndexByName("Height"), -1);
    EXPECT_STREQ(s.CursorCaption(), "Create Stairs");
    EXPECT_TRUE(s.IsTool());
    EXPECT_EQ(s.ObjCSysMode(), 0);
    EXPECT_EQ(&s.ToolM(), &s.ArcTM());

    ArcStairObj fresh;
    EXPECT_FALSE(fresh.ForceHeight().m_value);
    EXPECT_EQ(fresh.ShowDim().m_value, 0);
    EXPECT_EQ(fresh.ShowAng().m_value, 0);
    fresh.ForceHeightM().m_value = true;
    fresh.ShowAngM().m_value = 1;
    fresh.SetDefault();
    EXPECT_TRUE(fresh.ForceHeight().m_value);
    EXPECT_EQ(fresh.ShowAng().m_value, 0);

    // Unlike the line stair, the choice's own messages reach the base.
    s.Processing(Choice_SetSuggest());
    EXPECT_EQ(s.SetSuggest().Get(), 1);
}

// Connected, the switches and the tool's mode and depth type follow the
// stair options; the step options point at the arc tool.
TEST(ArcStairObj, ConnectingFollowsTheStairOptions)
{
    Module();
    StairsOpt& stairs = g_opt.ObjM().StairsM();
    stairs.SetDefault();
    stairs.ArcShowDimM().m_value = 1;
    stairs.ArcShowAngM().m_value = 1;
    stairs.ArcModeM() = 0;
    stairs.HeightTypeM() = 0;
    ArcStairObj s;
    s.ConnectOpt();
    EXPECT_EQ(s.ShowDim().m_value, 1);
    EXPECT_EQ(s.ShowAng().m_value, 1);
    EXPECT_EQ(s.ArcT().Mode().Get(), 0);
    EXPECT_EQ(s.ArcT().DepthType().Get(), 0);
    EXPECT_EQ(s.Steps().m_stairTool.ObjP(), static_cast<const Cell*>(&s.ArcT()));
    stairs.SetDefault();
}

// The sweep's limits: a radius or sweep at 1e-5 or less, a sweep of 0.001
// or less or within 0.001 of a whole turn builds nothing (noted); a
// clockwise arc builds on the other side of the start ray, facing out.
TEST(ArcStairObj, BuildsTheArcsFlightWithinItsLimits)
{
    const struct {
        const char* name;
        double radius, angle;
        bool built;
    } cases[] = {
        {"quarter turn", 2, kPi / 2, true},        {"clockwise", 2, -kPi / 2, true},
        {"radius 0.000005", 0.000005, 1, false},   {"angle 0.0005", 2, 0.0005, false},
        {"angle 6.2822", 2, 6.2822, false},        {"angle 6.2821", 2, 6.2821, true},
        {"angle -6.2822", 2, -6.2822, false},      {"negative radius", -2, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Arc(c.radius, c.angle);
        EXPECT_EQ(f.Build(), c.built);
        if (!c.built) {
            EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
            EXPECT_FALSE(f.stair.BuildNote().IsEmpty());
            continue;
        }
        const MeshTopologyInfo topo = MeshTopology(f.Mesh());
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2);
        EXPECT_GT(SignedVolume(f.Mesh()), 0);
        if (std::fabs(c.angle) == kPi / 2) {
            // 7 Box steps of 1/7 of the quarter disc, 0.15 high each.
            EXPECT_NEAR(SignedVolume(f.Mesh()), 1.346397, 1.346397 * 0.005);
            EXPECT_NEAR(f.Height(), 1.05, 1e-9);
            double y = 0;
            for (int i = 0; i < f.Mesh().m_pnts.Count(); i++)
                y += MeshPnt(f.Mesh(), i).y;
            EXPECT_EQ(y > 0, c.angle > 0);
        }
    }

    Fixture f;
    f.stair.ArcTM().PhaseM().m_value = 0;
    EXPECT_FALSE(f.Build());
    // Landings are the chain stair's: "Platform" changes nothing here.
    Fixture plain;
    ASSERT_TRUE(plain.Build());
    Fixture platf;
    platf.stair.StepsM().PlatfM() = 1;
    ASSERT_TRUE(platf.Build());
    EXPECT_EQ(platf.Mesh().m_pols.Count(), plain.Mesh().m_pols.Count());
    EXPECT_NEAR(SignedVolume(platf.Mesh()), SignedVolume(plain.Mesh()), 1e-12);
}

namespace {

// The stair as the host receives it, each polygon cut into the triangles of
// its triangulation: its directed edges without their reverse, and its
// signed volume.
struct TriangulatedInfo {
    int open = 0;
    double volume = 0;
};

TriangulatedInfo Triangulated(Polys& mesh)
{
    TriangulatedInfo info;
    std::map<std::pair<int, int>, int> directed;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        DynamicArray<Vec3<int>> tri;
        mesh.m_pols.GetM(p).Triangulate(&tri, nullptr);
        for (int t = 0; t < tri.Count(); t++) {
            const int c[3] = {tri.Get(t).x, tri.Get(t).y, tri.Get(t).z};
            for (int k = 0; k < 3; k++)
                directed[{c[k], c[(k + 1) % 3]}]++;
            info.volume += MeshPnt(mesh, c[0]).Dot(MeshPnt(mesh, c[1]).Cross(MeshPnt(mesh, c[2]))) / 6;
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        info.open += std::max(0, count - (back == directed.end() ? 0 : back->second));
    }
    return info;
}

} // namespace

// Every count of sides per segment the panel allows gives a closed stair
// once its treads are triangulated (the script's arc, radius 1): at 1000 and more the treads' arc corners
// turn too little to be clear ears, and their cover had holes.
TEST(ArcStairObj, TriangulatedStairIsClosedAtEverySideCount)
{
    for (const int sides : {2, 16, 512, 1000, 1024}) {
        SCOPED_TRACE(testing::Message() << sides << " sides");
        Fixture f;
        f.Arc(1, kPi / 2);
        f.stair.StepsM().SidesPerSegM().m_value = sides;
        ASSERT_TRUE(f.Build());
        const TriangulatedInfo t = Triangulated(f.stair.m_polys);
        EXPECT_EQ(t.open, 0);
        EXPECT_GT(t.volume, 0);
        EXPECT_NEAR(t.volume, SignedVolume(f.Mesh()), 1e-9 * SignedVolume(f.Mesh()));
    }
}

// A negative step height is kept and gives a negative height: the arc
// stair is built on it at once, climbing from the centre below the drawn
// level, and a rebuild or an unrelated change gives the same stair.
TEST(ArcStairObj, ANegativeStepHeightBuildsTheStairItKeeps)
{
    for (const double angle : {kPi / 2, -kPi}) {
        SCOPED_TRACE(angle);
        Fixture f;
        f.Arc(2, angle);
        f.Refresh();
        f.stair.StepsM().StepHeightDirt().m_value = -0.2;
        f.Refresh();
        const double height = f.stair.ArcT().Depth().m_value;
        EXPECT_LT(height, 0);
        double lo = 1, hi = -1;
        for (int i = 0; i < f.Mesh().m_pnts.Count(); i++) {
            lo = std::fmin(lo, MeshPnt(f.Mesh(), i).z);
            hi = std::fmax(hi, MeshPnt(f.Mesh(), i).z);
        }
        EXPECT_NEAR(lo, height, 1e-9);
        EXPECT_NEAR(hi, 0, 1e-9);
        EXPECT_TRUE(MeshTopology(f.Mesh()).closed);
        const double volume = SignedVolume(f.Mesh());
        EXPECT_GT(volume, 0);
        f.Refresh();
        f.stair.StepsM().ThicknessDirt().m_value = 0.05;
        f.Refresh();
        EXPECT_EQ(f.stair.ArcT().Depth().m_value, height);
        EXPECT_EQ(SignedVolume(f.Mesh()), volume);
    }
}

// A typed height stays for the next rebuild and sets the step height; in 2D
// only the step outlines as curves.
TEST(ArcStairObj, TypedHeightAndOutlines)
{
    Fixture f;
    f.Refresh();
    f.Refresh();
    EXPECT_FALSE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.Height(), 1.05, 1e-9);
    f.stair.ArcTM().DepthDirt().m_value = 1.4;
    f.Refresh();
    EXPECT_TRUE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.stair.Steps().StepHeight().m_value, 0.2, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());

    f.stair.ArcTM().DepthTypeM() = 0;
    f.Refresh();
    EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
    EXPECT_GT(f.stair.m_curs.m_curs.Count(), 0);
}

// Old stairs stored the height on the stair: read into the tool's depth up
// to 5.5103, not from newer data; an old panel is dropped.
TEST(ArcStairObj, AStoredHeightOf5_5103LandsInTheToolsDepth)
{
    const Bytes block = StreamBuilder()
                            .Count(2)
                            .Record("Height", CellKey::DistCell, ValueBytes(2.8))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    for (const double version : {5.5103, 2018.1}) {
        SCOPED_TRACE(version);
        Fixture f;
        const double before = f.Height();
        ASSERT_TRUE(ImportFrom(f.stair, block, version));
        EXPECT_EQ(f.Height(), version <= 5.5103 ? 2.8 : before);
    }
    Fixture f;
    const double max = std::numeric_limits<double>::max();
    EXPECT_EQ(f.stair.FindLegacyTagKey("Height", CellKey::DistCell, 5.5103, max), 2);
    EXPECT_EQ(f.stair.FindLegacyTagKey("Pan", CellKey::ObjPanel, 5.0, max), 1);
    EXPECT_EQ(f.stair.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    EXPECT_EQ(f.stair.FindLegacyTagKey("Height", CellKey::DblCell, 5.5103, max), -1);
    EXPECT_EQ(f.stair.FindLegacyTag("Height", 5.5104, max), -1);
    SObject<LegacyTag> none;
    f.stair.AllocLegacyTag(3, none);
    EXPECT_TRUE(none.IsEmpty());
}

// Whatever a user can type: no stop and no coordinate that is not finite; a
// mesh, or none with the reason noted.
TEST(ArcStairObj, TypedValuesBuildFiniteOrNothingWithANote)
{
    using Set = void (*)(ArcStairObj & s, double v);
    const Set radius = [](ArcStairObj& s, double v) { s.ArcTM().SizeM().RadiusM().m_value = v; };
    const Set angle = [](ArcStairObj& s, double v) { s.ArcTM().SizeM().AngleM().m_value = v; };
    const Set sides = [](ArcStairObj& s, double v) { s.StepsM().SidesPerSegM().m_value = int(v); };
    const Set height = [](ArcStairObj& s, double v) { s.ArcTM().DepthDirt().m_value = v; };
    const struct {
        const char* name;
        Set set;
        double values[3];
    } rows[] = {
        {"radius", radius, {0, -1, 1e308}},
        {"sweep", angle, {0, -1, 1e308}},
        {"sides", sides, {2, 2147483647, 4}},
        {"height", height, {-1, 0, 1e308}},
    };
    for (const auto& row : rows)
        for (const double v : row.values) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(v).substr(0, 12));
            Fixture f;
            row.set(f.stair, v);
            ClearBuildingNotes();
            f.Refresh();
            EXPECT_TRUE(MeshPntsFinite(f.Mesh()));
            if (f.Mesh().m_pols.Count() == 0) {
                EXPECT_TRUE(!BuildingNotes().empty() || !f.stair.BuildNote().IsEmpty());
            }
        }
}

// The stair record target's seeds: the script's arc, and the records of
// 5.5103 on the stair itself.
ORBAK_SEED_WRITER(ArcStairRecordSeeds)
{
    Fixture plain;
    const Bytes old = StreamBuilder()
                          .Count(2)
                          .Record("Height", CellKey::DistCell, ValueBytes(2.8))
                          .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                          .Get();
    const auto seed = [](double version, const Bytes& stream) {
        Bytes bytes(sizeof version);
        std::memcpy(bytes.data(), &version, sizeof version);
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        return bytes;
    };
    WriteSeeds(SeedFolder("StairRecord").c_str(),
               {{"arc", seed(kCellStreamVersion, Exported(plain.stair))}, {"arc-5.5103", seed(5.5103, old)}});
}

} // namespace ArcStairObj_test
