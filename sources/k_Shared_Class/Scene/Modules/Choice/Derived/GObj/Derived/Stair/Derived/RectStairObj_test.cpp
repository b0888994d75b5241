#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace RectStairObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A rectangle stair connected to option blocks at their defaults, its tool
// in a phase at the world's origin, drawn 1 by 1: the script's stair.
struct Fixture {
    Fixture()
    {
        Opt& opt = g_opt.ObjM();
        opt.StepsM().SetDefault();
        opt.StairsM().SetDefault();
        opt.RectSizeM().SetDefault();
        stair.ConnectOpt();
        RectTool& tool = stair.RecTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        Size(1, 1);
    }
    void Size(double sx, double sy)
    {
        RectToolSize& size = stair.SizeM();
        size.XM().m_value = std::fabs(sx);
        size.YM().m_value = std::fabs(sy);
        size.SignXM().m_value = sx < 0 ? -1 : 1;
        size.SignYM().m_value = sy < 0 ? -1 : 1;
    }
    bool Build()
    {
        stair.FreeMesh();
        return stair.AllocRectStair();
    }
    // The host's rebuild request.
    void Refresh()
    {
        stair.SetDirt();
        stair.Refresh();
    }
    const Polys& Mesh() const { return stair.m_polys; }
    double Height() const { return stair.RecT().Depth().m_value; }
    double TopZ() const
    {
        double z = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < Mesh().m_pnts.Count(); i++)
            z = std::fmax(z, MeshPnt(Mesh(), i).z);
        return z;
    }
    bool started = (Module(), true);
    RectStairObj stair;
};

} // namespace

TEST(RectStairObj, TagBlockNamesAndDefaults)
{
    Fixture f;
    RectStairObj& s = f.stair;
    EXPECT_EQ(RectStairObj::CellSKeyStat(), 0x1668ede14021feccu);
    EXPECT_EQ(s.ParentSKey(), CellKey::StairObj);
    EXPECT_TRUE(Cell::IsInherited(s.CellSKey(), CellKey::StairObj));
    const char* names[] = {"SetSuggest", "UV", "Steps", "RecT", "Size", "ForceHeight", "ShowDim", "Pan"};
    ASSERT_EQ(s.Tags().Count(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(RectStairObj::TagIndexByName(names[i]), i) << names[i];
    EXPECT_EQ(RectStairObj::TagIndexByName("Depth"), -1);
    EXPECT_STREQ(s.CursorCaption(), "Create Stairs");
    EXPECT_TRUE(s.IsTool());
    EXPECT_EQ(s.ObjCSysMode(), 0);
    EXPECT_EQ(&s.ToolM(), &s.RecTM());
    EXPECT_EQ(&RectStairObj::PanelTemplate(), &RectStairObj::PanelTemplate());

    // The defaults leave "ForceHeight" and mark "ShowDim".
    s.ForceHeightM().m_value = true;
    s.ShowDimM().m_value = 1;
    s.ShowDimRefr();
    s.StepsM().StepDepthM().m_value = 0.5;
    s.SetDefault();
    EXPECT_TRUE(s.ForceHeight().m_value);
    EXPECT_EQ(s.ShowDim().m_value, 0);
    EXPECT_TRUE(s.ShowDimTag().IsDirt());
    EXPECT_EQ(s.Steps().StepDepth().m_value, 0.3);

    // The plain base by key: its three tags, the step options as made.
    std::unique_ptr<Cell> made(Cell::Create(CellKey::StairObj));
    ASSERT_NE(made, nullptr);
    StairObj& base = static_cast<StairObj&>(*made);
    ASSERT_EQ(base.Tags().Count(), 3);
    EXPECT_STREQ(base.Tags().Get(2).Name().String(), "Steps");
    StepsOpt fresh;
    EXPECT_EQ(Exported(base.Steps()), Exported(fresh));
    EXPECT_TRUE(base.Steps().m_stairTool.IsEmpty());
}

// Connected, the step options follow the tree's and point at the tool, once
// however often the stair connects.
TEST(RectStairObj, ConnectingTakesTheTreesStepsAndTheTool)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    opt.StepsM().StepDepthM().m_value = 0.25;
    opt.StepsM().RailPresetM().HighM().m_value = 1.25;
    opt.StairsM().HeightTypeM() = 0;
    opt.StairsM().RectModeM() = 2;
    opt.StairsM().RectShowDimM().m_value = 1;
    RectStairObj s;
    s.ConnectOpt();
    EXPECT_EQ(s.Steps().StepDepth().m_value, 0.25);
    EXPECT_EQ(s.Steps().RailPreset().High().m_value, 1.25);
    EXPECT_EQ(s.RecT().DepthType().Get(), 0);
    EXPECT_EQ(s.RecT().Mode().Get(), 2);
    EXPECT_EQ(s.ShowDim().m_value, 1);
    EXPECT_EQ(&s.RecT().Size(), &s.Size());
    EXPECT_EQ(s.Steps().m_stairTool.ObjP(), static_cast<const Cell*>(&s.RecT()));
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
}

// A stored stair read into a connected one keeps its own values over the
// tree's and builds the same mesh.
TEST(RectStairObj, AStoredStairKeepsItsValuesAndBuildsTheSameMesh)
{
    Fixture f;
    f.Size(2, -1);
    f.stair.StepsM().TypeM() = 2;
    f.stair.StepsM().StepDepthM().m_value = 0.5;
    f.Refresh();
    ASSERT_GT(f.Mesh().m_pols.Count(), 0);
    Fixture back;
    ASSERT_TRUE(ImportFrom(back.stair, Exported(f.stair)));
    EXPECT_EQ(back.stair.Steps().StepDepth().m_value, 0.5);
    back.Refresh();
    ASSERT_EQ(back.Mesh().m_pnts.Count(), f.Mesh().m_pnts.Count());
    for (int i = 0; i < f.Mesh().m_pnts.Count(); i++) {
        const V a = MeshPnt(f.Mesh(), i);
        const V b = MeshPnt(back.Mesh(), i);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
    EXPECT_NEAR(SignedVolume(back.Mesh()), SignedVolume(f.Mesh()), 1e-12);
}

// A stair read back and rebuilt stores the bytes it was read from, whether
// its height followed the steps or was typed, and goes on as the stored one
// does: 3 x 0.1 / 3 is not 0.1, so a read taken for an edit of the height
// would change the step height too.
TEST(RectStairObj, AStairReadAndRebuiltStoresTheSameBytes)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed height" : "height from the steps");
        Fixture f;
        f.stair.StepsM().StepHeightDirt().m_value = 0.1;
        f.Refresh();
        if (typed) {
            f.stair.RecTM().DepthDirt().m_value = 0.7;
            f.Refresh();
        } else {
            f.Refresh();
        }
        EXPECT_EQ(f.stair.ForceHeight().m_value, typed);
        const Bytes stored = Exported(f.stair);
        Fixture back;
        ASSERT_TRUE(ImportFrom(back.stair, stored));
        back.Refresh();
        EXPECT_EQ(Exported(back.stair), stored);
        // The next rebuilds of both go on alike.
        f.Refresh();
        back.Refresh();
        EXPECT_EQ(Exported(back.stair), Exported(f.stair));
    }
}

// The rectangle gives the run, the tool's depth the height, the step
// options the steps: three Box steps of 1/3 by 0.15 up to 0.45 on the
// defaults, a closed solid facing out; each kind and side sign.
TEST(RectStairObj, BuildsTheRunOfTheRectangle)
{
    const struct {
        const char* name;
        int type;
        double sx, sy;
        int pnts, euler;
        double volume, top;
    } cases[] = {
        {"box", 0, 1, 1, 26, 2, 0.3, 0.45},
        {"box, negative sides", 0, -1, -1, 26, 2, 0.3, 0.45},
        {"slab", 1, 1, 1, -1, 2, 0.2, 0.45},
        {"steps", 2, 1, 1, -1, 6, 0.05, 0.45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.stair.StepsM().TypeM() = c.type;
        f.Size(c.sx, c.sy);
        ASSERT_TRUE(f.Build());
        const MeshTopologyInfo topo = MeshTopology(f.Mesh());
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, c.euler);
        if (c.pnts >= 0) {
            EXPECT_EQ(f.Mesh().m_pnts.Count(), c.pnts);
        }
        EXPECT_NEAR(SignedVolume(f.Mesh()), c.volume, 1e-9);
        EXPECT_NEAR(f.TopZ(), c.top, 1e-12);
        EXPECT_NEAR(f.Height(), c.top, 1e-12);
        EXPECT_TRUE(MeshPntsFinite(f.Mesh()));
    }
}

// No phase, or a side not above the tolerance: nothing; in 2D the step
// outlines as curves and no polygon; "Reduce" merges the coplanar faces.
TEST(RectStairObj, NothingWithoutARectangleCurvesIn2D)
{
    Fixture f;
    f.Size(1e-10, 1);
    EXPECT_FALSE(f.Build());
    EXPECT_EQ(f.Mesh().m_pnts.Count(), 0);
    f.Size(1, 1);
    f.stair.RecTM().PhaseM().m_value = 0;
    EXPECT_FALSE(f.Build());
    f.stair.RecTM().PhaseM().m_value = 1;

    f.stair.RecTM().DepthTypeM() = 0;
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
    EXPECT_GT(f.stair.m_curs.m_curs.Count(), 0);

    f.stair.RecTM().DepthTypeM() = 1;
    ASSERT_TRUE(f.Build());
    const int pols = f.Mesh().m_pols.Count();
    f.stair.StepsM().ReduceM().m_value = 1;
    ASSERT_TRUE(f.Build());
    EXPECT_LT(f.Mesh().m_pols.Count(), pols);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.3, 1e-9);
}

// The builder the stair keeps between rebuilds starts each one empty:
// the same rectangle gives the same mesh after another size, after the
// outlines of a flat stair and after a rebuild that built nothing.
TEST(RectStairObj, EveryRebuildStartsFromAnEmptyBuilder)
{
    struct MeshImage {
        std::vector<V> pnts;
        std::vector<std::vector<int>> pols;
        bool operator==(const MeshImage&) const = default;
    };
    Fixture f;
    auto image = [&f] {
        MeshImage m;
        for (int i = 0; i < f.Mesh().m_pnts.Count(); i++)
            m.pnts.push_back(MeshPnt(f.Mesh(), i));
        for (int i = 0; i < f.Mesh().m_pols.Count(); i++) {
            const Pol& pol = f.Mesh().m_pols.Get(i);
            m.pols.emplace_back();
            for (int c = 0; c < pol.Count(); c++)
                m.pols.back().push_back(pol.PntI(c));
        }
        return m;
    };
    ASSERT_TRUE(f.Build());
    const MeshImage first = image();
    ASSERT_EQ(first.pnts.size(), 26u);

    const struct {
        const char* name;
        void (*between)(Fixture&);
    } cases[] = {
        {"again", [](Fixture&) {}},
        {"after a wider stair", [](Fixture& g) { g.Size(3, 1); }},
        {"after a flat stair", [](Fixture& g) { g.stair.RecTM().DepthTypeM() = 0; }},
        {"after a refused rectangle", [](Fixture& g) { g.Size(1e-10, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.between(f);
        (void)f.Build();
        f.Size(1, 1);
        f.stair.RecTM().DepthTypeM() = 1;
        ASSERT_TRUE(f.Build());
        EXPECT_EQ(f.stair.m_curs.m_curs.Count(), 0);
        EXPECT_TRUE(image() == first);
    }
}

// A typed height stays for the next rebuild and sets the step height; a
// change of the steps afterwards makes the height follow them again.
TEST(RectStairObj, TypingTheHeightForcesItForTheNextRebuildOnly)
{
    Fixture f;
    // The first refresh finds the new depth marked, 0 and so no height.
    f.Refresh();
    f.Refresh();
    EXPECT_FALSE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.Height(), 0.45, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());

    f.stair.RecTM().DepthDirt().m_value = 0.9;
    f.Refresh();
    EXPECT_TRUE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.stair.Steps().StepHeight().m_value, 0.3, 1e-12);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 0.6, 1e-9);
    EXPECT_NEAR(f.TopZ(), 0.9, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());

    f.stair.StepsM().StepHeightDirt().m_value = 0.1;
    f.Refresh();
    EXPECT_FALSE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.Height(), 0.3, 1e-12);
    EXPECT_NEAR(f.TopZ(), 0.3, 1e-12);
}

// Old stairs stored the height on the stair: read into the tool's depth up
// to 5.5103, not from newer data; an old panel or orientation is dropped.
TEST(RectStairObj, AStoredHeightOf5_5103LandsInTheToolsDepth)
{
    const Bytes block = StreamBuilder()
                            .Count(3)
                            .Record("Height", CellKey::DistCell, ValueBytes(2.5))
                            .Record("OrientHV", CellKey::ec_HV, ValueBytes(std::int32_t{1}))
                            .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                            .Get();
    for (const double version : {5.5103, 5.5, 2018.1}) {
        SCOPED_TRACE(version);
        Fixture f;
        const double before = f.Height();
        ASSERT_TRUE(ImportFrom(f.stair, block, version));
        EXPECT_EQ(f.Height(), version <= 5.5103 ? 2.5 : before);
        EXPECT_EQ(f.stair.RecT().OrientHV().Get(), 0);
    }

    Fixture f;
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } cases[] = {
        {"ParentName", CellKey::StringCell, 5.5, 0}, {"Pan", CellKey::ObjPanel, 5.5103, 1},
        {"OrientHV", CellKey::ec_HV, 5.5103, 2},     {"Height", CellKey::DistCell, 5.0, 3},
        {"Height", CellKey::DblCell, 5.5103, -1},    {"Height", CellKey::DistCell, 5.5104, -1},
        {"ParentName", CellKey::StringCell, 5.51, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.version));
        EXPECT_EQ(f.stair.FindLegacyTagKey(c.name, c.key, c.version, max), c.index);
    }
    EXPECT_EQ(f.stair.FindLegacyTag("Height", 5.5103, max), 3);
    EXPECT_EQ(f.stair.FindLegacyTag("Height", 5.5103, 0), -1);
    SObject<LegacyTag> height;
    f.stair.AllocLegacyTag(3, height);
    ASSERT_TRUE(height.IsObj());
    EXPECT_EQ(height->TargetVersion(), 2018.1);
    SObject<LegacyTag> pan;
    f.stair.AllocLegacyTag(1, pan);
    ASSERT_TRUE(pan.IsObj());
    EXPECT_EQ(pan->TargetVersion(), 0);
    SObject<LegacyTag> none;
    f.stair.AllocLegacyTag(4, none);
    EXPECT_TRUE(none.IsEmpty());
}

// Step heights at the edges: Box steps closed and of their volume up to the
// largest height, beyond it (and typed as the height) nothing, noted, the
// values left as they were.
TEST(RectStairObj, StepHeightsAtTheEdgesCloseOrBuildNothing)
{
    const struct {
        double step, typed;
        bool built;
    } cases[] = {
        {1e-2, 0, true},   {1e3, 0, true},    {Stair::kMaxHeight / 8, 0, true}, {Stair::kMaxHeight / 6, 0, false},
        {1e8, 0, false},   {1e300, 0, false}, {-1e300, 0, false},               {0.15, 1e300, false},
        {0.15, -1e7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.typed));
        Fixture f;
        f.Size(2, 2.4);
        f.Refresh();
        ASSERT_NE(f.Mesh().m_pols.Count(), 0);
        const double height = f.Height();
        if (c.typed != 0)
            f.stair.RecTM().DepthDirt().m_value = c.typed;
        else
            f.stair.StepsM().StepHeightDirt().m_value = c.step;
        ClearBuildingNotes();
        f.Refresh();
        if (!c.built) {
            EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
            EXPECT_FALSE(BuildingNotes().empty() && f.stair.BuildNote().IsEmpty());
            if (c.typed == 0) {
                EXPECT_EQ(f.Height(), height);
            }
            continue;
        }
        const MeshTopologyInfo topo = MeshTopology(f.Mesh());
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2);
        EXPECT_GT(SignedVolume(f.Mesh()), 0);
        EXPECT_NEAR(f.TopZ(), f.Height(), 1e-9 * f.Height());
    }
}

// Whatever a user can type into the step, size and height rows: no stop and
// no coordinate that is not finite; a mesh, or none with the reason noted
// (by the builder, or by the stair for a rectangle it cannot use).
TEST(RectStairObj, TypedValuesBuildFiniteOrNothingWithANote)
{
    using Set = void (*)(RectStairObj & s, double v);
    const Set depth = [](RectStairObj& s, double v) { s.StepsM().StepDepthM().m_value = v; };
    const Set height = [](RectStairObj& s, double v) { s.StepsM().StepHeightM().m_value = v; };
    const Set thickness = [](RectStairObj& s, double v) { s.StepsM().ThicknessM().m_value = v; };
    const Set offset = [](RectStairObj& s, double v) { s.StepsM().StepOffsetM().m_value = v; };
    const Set sides = [](RectStairObj& s, double v) { s.StepsM().SidesPerSegM().m_value = int(v); };
    const Set size = [](RectStairObj& s, double v) { s.SizeM().XM().m_value = v; };
    const Set total = [](RectStairObj& s, double v) { s.RecTM().DepthDirt().m_value = v; };
    const double big = 1e308;
    const struct {
        const char* name;
        Set set;
        double values[3];
    } rows[] = {
        {"step depth", depth, {0, 1e-9, 1e9}},   {"step height", height, {-1, 0, big}},
        {"thickness", thickness, {-1, 0, big}},  {"step offset", offset, {-1, 0, big}},
        {"sides", sides, {2, 2147483647, 4}},    {"size", size, {0, big, 1}},
        {"height", total, {-1, 0, big}},
    };
    for (const auto& row : rows)
        for (const double v : row.values)
            for (const int type : {0, 1, 2}) {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(v).substr(0, 12) + " type " +
                             std::to_string(type));
                Fixture f;
                f.stair.StepsM().TypeM() = type;
                row.set(f.stair, v);
                ClearBuildingNotes();
                f.Refresh();
                EXPECT_TRUE(MeshPntsFinite(f.Mesh()));
                if (f.Mesh().m_pols.Count() == 0) {
                    EXPECT_TRUE(!BuildingNotes().empty() || !f.stair.BuildNote().IsEmpty());
                }
            }
}

// The stair record target's seeds: a new stair, one with its values set,
// and the records of 5.5103 on the stair itself.
ORBAK_SEED_WRITER(StairRecordSeeds)
{
    Fixture plain;
    Fixture set;
    set.Size(2, -1);
    set.stair.StepsM().TypeM() = 2;
    set.stair.StepsM().RailM() = 1;
    set.stair.RecTM().DepthM().m_value = 1.2;
    const Bytes old = StreamBuilder()
                          .Count(3)
                          .Record("Height", CellKey::DistCell, ValueBytes(2.5))
                          .Record("OrientHV", CellKey::ec_HV, ValueBytes(std::int32_t{1}))
                          .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                          .Get();
    WriteSeeds(SeedFolder("StairRecord").c_str(),
               {{"rect", VersionedStreamSeed(kCellStreamVersion, Exported(plain.stair))},
                {"rect-set", VersionedStreamSeed(kCellStreamVersion, Exported(set.stair))},
                {"rect-5.5103", VersionedStreamSeed(5.5103, old)}});
}

} // namespace RectStairObj_test
