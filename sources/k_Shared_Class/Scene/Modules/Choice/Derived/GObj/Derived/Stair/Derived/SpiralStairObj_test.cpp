#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"

#include <cmath>
#include <limits>
#include <string>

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

namespace SpiralStairObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
constexpr double kPi = 3.141592653589793;

// A spiral stair connected to option blocks at their defaults, its tool in
// a phase: radius 1 over a quarter turn, scale as given.
struct Fixture {
    explicit Fixture(double scale = 0)
    {
        Opt& opt = g_opt.ObjM();
        opt.StepsM().SetDefault();
        opt.StairsM().SetDefault();
        stair.ConnectOpt();
        AngleTool& tool = stair.AngTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 3;
        tool.RadiusM().m_value = 1;
        tool.AngleM().m_value = kPi / 2;
        tool.ScaleM().m_value = scale;
    }
    bool Build()
    {
        stair.FreeMesh();
        return stair.AllocSpiralStair();
    }
    void Refresh()
    {
        stair.SetDirt();
        stair.Refresh();
    }
    const Polys& Mesh() const { return stair.m_polys; }
    double Height() const { return stair.AngT().Depth().m_value; }
    double MinZ() const
    {
        double z = std::numeric_limits<double>::infinity();
        for (int i = 0; i < Mesh().m_pnts.Count(); i++)
            z = std::fmin(z, MeshPnt(Mesh(), i).z);
        return z;
    }
    bool started = (Module(), true);
    SpiralStairObj stair;
};

} // namespace

TEST(SpiralStairObj, TagBlockNamesAndDefaults)
{
    Fixture f;
    SpiralStairObj& s = f.stair;
    EXPECT_EQ(SpiralStairObj::CellSKeyStat(), 0xb1c1c72269112a3fu);
    EXPECT_EQ(s.ParentSKey(), CellKey::StairObj);
    const char* names[] = {"SetSuggest", "UV", "Steps", "AngT", "ForceHeight", "ShowDim", "ShowAng", "Pan"};
    ASSERT_EQ(s.Tags().Count(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(SpiralStairObj::TagIndexByName(names[i]), i) << names[i];
    EXPECT_EQ(SpiralStairObj::TagIndexByName("Scale"), -1);
    EXPECT_STREQ(s.CursorCaption(), "Create Stairs");
    EXPECT_EQ(&s.ToolM(), &s.AngTM());
    EXPECT_EQ(s.AngT().Mode().Get(), SpiralStairObj::kToolMode);

    SpiralStairObj fresh;
    EXPECT_EQ(fresh.Tags().Count(), 8);
    EXPECT_FALSE(fresh.ForceHeight().m_value);
    EXPECT_EQ(fresh.ShowDim().m_value, 0);
    fresh.ForceHeightM().m_value = true;
    fresh.ShowDimM().m_value = 1;
    fresh.SetDefault();
    EXPECT_TRUE(fresh.ForceHeight().m_value);
    EXPECT_EQ(fresh.ShowDim().m_value, 0);

    Module();
    StairsOpt& stairs = g_opt.ObjM().StairsM();
    stairs.SpiralShowDimM().m_value = 1;
    stairs.SpiralShowAngM().m_value = 1;
    stairs.HeightTypeM() = 0;
    SpiralStairObj connected;
    connected.ConnectOpt();
    EXPECT_EQ(connected.ShowDim().m_value, 1);
    EXPECT_EQ(connected.ShowAng().m_value, 1);
    EXPECT_EQ(connected.AngT().DepthType().Get(), 0);
    EXPECT_EQ(connected.Steps().m_stairTool.ObjP(), static_cast<const Cell*>(&connected.AngT()));
    stairs.SetDefault();
}

// Radius and scale give the two arcs, the sweep their angle: three Box
// wedges over the quarter disc with an inner radius of 0 (the tolerance),
// four between the radii 0.5 and 1. Clockwise and lowered stairs face out
// too; a negative height puts the stair below the tool's plane.
TEST(SpiralStairObj, BuildsTheWedgesBetweenTheArcs)
{
    const struct {
        const char* name;
        double scale, angle, depth;
        double volume, height, min_z;
    } cases[] = {
        {"inner radius 0", 0, kPi / 2, 0, 0.235619, 0.45, 0},
        {"clockwise", 0, -kPi / 2, 0, 0.235619, 0.45, 0},
        {"half scale", 0.5, kPi / 2, 0, 0.220893, 0.6, 0},
        {"lowered", 0, kPi / 2, -0.45, 0.235619, 0.45, -0.45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.scale);
        f.stair.AngTM().AngleM().m_value = c.angle;
        f.stair.AngTM().DepthM().m_value = c.depth;
        // A height kept as typed: the step height follows it.
        f.stair.ForceHeightM().m_value = c.depth != 0;
        ASSERT_TRUE(f.Build());
        const MeshTopologyInfo topo = MeshTopology(f.Mesh());
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2);
        EXPECT_NEAR(SignedVolume(f.Mesh()), c.volume, c.volume * 0.005);
        EXPECT_NEAR(std::fabs(f.Height()), c.height, 1e-9);
        EXPECT_NEAR(f.MinZ(), c.min_z, 1e-9);
    }
}

// A stair is weighed by its counts before a side is sampled: a whole turn
// at 1024 sides per segment, or 30 turns of deep steps, would pass 2^20
// points and builds nothing, saying how many; the same stair at the
// default division builds, and the note goes with the next build.
TEST(SpiralStairObj, CountsBeyondThePointLimitBuildNothingAndSayWhy)
{
    const struct {
        const char* name;
        double angle, step_depth;
        int sides;
        bool refused;
    } cases[] = {
        {"a turn at the default division", 2 * kPi, 0.3, 4, false},
        {"a turn at 1024 sides", 2 * kPi, 0.3, 1024, true},
        {"30 turns at 1024 sides", 60 * kPi, 3.1, 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(0.5);
        f.stair.AngTM().AngleM().m_value = c.angle;
        f.stair.StepsM().StepDepthM().m_value = c.step_depth;
        f.stair.StepsM().SidesPerSegM().m_value = c.sides;
        EXPECT_TRUE(f.Build());
        const std::string note = f.stair.BuildNote().String();
        if (c.refused) {
            EXPECT_EQ(f.Mesh().m_pnts.Count(), 0);
            EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
            EXPECT_EQ(note.rfind("Refused: the mesh would have ", 0), 0u) << note;
            EXPECT_NE(note.find("points, more than 1048576."), std::string::npos) << note;
        } else {
            EXPECT_GT(f.Mesh().m_pols.Count(), 0);
            EXPECT_LE(f.Mesh().m_pnts.Count(), GObj::kMaxBuildPnts);
            EXPECT_TRUE(note.empty()) << note;
        }
    }
}

// A negative step height is kept and gives a negative height: the wedges
// are built on it at once, walking back below the drawn level, and a
// rebuild or an unrelated change gives the same stair.
TEST(SpiralStairObj, ANegativeStepHeightBuildsTheStairItKeeps)
{
    for (const double angle : {kPi / 2, -3 * kPi / 2}) {
        SCOPED_TRACE(angle);
        Fixture f(0.5);
        f.stair.AngTM().AngleM().m_value = angle;
        f.Refresh();
        f.stair.StepsM().StepHeightDirt().m_value = -0.2;
        f.Refresh();
        const double height = f.Height();
        EXPECT_LT(height, 0);
        EXPECT_NEAR(f.MinZ(), height, 1e-9);
        EXPECT_TRUE(MeshTopology(f.Mesh()).closed);
        const double volume = SignedVolume(f.Mesh());
        EXPECT_GT(volume, 0);
        f.Refresh();
        f.stair.StepsM().ThicknessDirt().m_value = 0.05;
        f.Refresh();
        EXPECT_EQ(f.Height(), height);
        EXPECT_EQ(SignedVolume(f.Mesh()), volume);
        EXPECT_NEAR(f.MinZ(), height, 1e-9);
    }
}

// No phase, a sweep of 0 or a scale of 1 (no radius difference): nothing,
// noted; a typed height sets the step height for that rebuild.
TEST(SpiralStairObj, NothingWithoutASweepTypedHeight)
{
    using Set = void (*)(AngleTool & tool);
    const struct {
        const char* name;
        Set set;
        bool noted, answer;
    } cases[] = {
        {"no phase", [](AngleTool& t) { t.PhaseM().m_value = 0; }, false, false},
        {"sweep 0", [](AngleTool& t) { t.AngleM().m_value = 0; }, true, false},
        // The builder finds no path; the build itself went through.
        {"scale 1", [](AngleTool& t) { t.ScaleM().m_value = 1; }, true, true},
        {"negative radius", [](AngleTool& t) { t.RadiusM().m_value = -1; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.set(f.stair.AngTM());
        EXPECT_EQ(f.Build(), c.answer);
        EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
        EXPECT_EQ(!f.stair.BuildNote().IsEmpty(), c.noted);
    }

    Fixture f;
    f.Refresh();
    f.Refresh();
    EXPECT_NEAR(f.Height(), 0.45, 1e-9);
    f.stair.AngTM().DepthDirt().m_value = 0.9;
    f.Refresh();
    EXPECT_TRUE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.stair.Steps().StepHeight().m_value, 0.3, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());
}

// Old stairs stored the height on the stair: read into the tool's depth up
// to 5.5103, not from newer data.
TEST(SpiralStairObj, AStoredHeightOf5_5103LandsInTheToolsDepth)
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
    EXPECT_EQ(f.stair.FindLegacyTagKey("Pan", CellKey::ObjPanel, 5.5103, max), 1);
    EXPECT_EQ(f.stair.FindLegacyTag("Pan", 5.6, max), -1);
}

// Whatever a user can type: no stop and no coordinate that is not finite; a
// mesh, or none with the reason noted.
TEST(SpiralStairObj, TypedValuesBuildFiniteOrNothingWithANote)
{
    using Set = void (*)(SpiralStairObj & s, double v);
    const Set radius = [](SpiralStairObj& s, double v) { s.AngTM().RadiusM().m_value = v; };
    const Set angle = [](SpiralStairObj& s, double v) { s.AngTM().AngleM().m_value = v; };
    const Set sides = [](SpiralStairObj& s, double v) { s.StepsM().SidesPerSegM().m_value = int(v); };
    const Set height = [](SpiralStairObj& s, double v) { s.AngTM().DepthDirt().m_value = v; };
    const struct {
        const char* name;
        Set set;
        double values[4];
    } rows[] = {
        {"radius", radius, {0, -1, 1e308, 1e6}},
        {"sweep", angle, {0, -1, 1e308, 4e8}},
        {"sides", sides, {2, 2147483647, 4, 1}},
        {"height", height, {-1, 0, 1e308, -1e308}},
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

// The stair record target's seeds: a quarter turn, and the records of
// 5.5103 on the stair itself.
ORBAK_SEED_WRITER(SpiralStairRecordSeeds)
{
    Fixture plain(0.5);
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
               {{"spiral", seed(kCellStreamVersion, Exported(plain.stair))}, {"spiral-5.5103", seed(5.5103, old)}});
}

} // namespace SpiralStairObj_test
