#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObjActions.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace LineStairObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A line stair connected to option blocks at their defaults (the tree's
// side "Left" and width 1), its chain tool in a phase on the world's work
// UCS, with the chain clicked at pnts (in the tool's frame).
struct Fixture {
    explicit Fixture(const std::vector<V>& pnts = {V(0, 0, 0), V(3, 0, 0)})
    {
        Opt& opt = g_opt.ObjM();
        opt.StepsM().SetDefault();
        opt.StairsM().SetDefault();
        stair.ConnectOpt();
        NetTool& tool = stair.NetTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        Click(pnts);
    }
    // The tool frame's y runs along the world's -y.
    void Click(const std::vector<V>& pnts)
    {
        NetTool& tool = stair.NetTM();
        for (const V& p : pnts)
            tool.AddPnt(V(p.x, -p.y, p.z));
        tool.Refresh();
    }
    bool Build()
    {
        stair.FreeMesh();
        return stair.BuildStair();
    }
    // The host's rebuild request.
    void Refresh()
    {
        stair.SetDirt();
        stair.Refresh();
    }
    const Polys& Mesh() const { return stair.m_polys; }
    double Height() const { return stair.NetT().Depth().m_value; }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        for (int i = 0; i < Mesh().m_pnts.Count(); i++) {
            const V p = MeshPnt(Mesh(), i);
            box.m_min = V(std::fmin(box.m_min.x, p.x), std::fmin(box.m_min.y, p.y), std::fmin(box.m_min.z, p.z));
            box.m_max = V(std::fmax(box.m_max.x, p.x), std::fmax(box.m_max.y, p.y), std::fmax(box.m_max.z, p.z));
        }
        return box;
    }
    // The area of the faces that look down from the ground: the stair's
    // footprint, counted twice where flights overlap.
    double GroundArea() const
    {
        double a = 0;
        for (int p = 0; p < Mesh().m_pols.Count(); p++) {
            const Pol& pol = Mesh().m_pols.Get(p);
            bool ground = true;
            for (int k = 0; k < pol.Count(); k++)
                ground = ground && std::fabs(pol.PntPos(k).z) < 1e-9;
            const double z = AreaVector(pol).z;
            if (ground && z < 0)
                a -= z;
        }
        return a;
    }
    bool started = (Module(), true);
    LineStairObj stair;
};

const But* FindBut(const BTool& tool, const char* text)
{
    for (int g = 0; g < tool.m_buttons.m_groups.Count(); g++) {
        const ButGroup& group = tool.m_buttons.m_groups.Get(g);
        for (int i = 0; i < group.Count(); i++)
            if (std::strcmp(group.Get(i).Text(), text) == 0)
                return &group.Get(i);
    }
    return nullptr;
}

} // namespace

TEST(LineStairObj, TagBlockNamesAndDefaults)
{
    Module();
    LineStairObj s;
    EXPECT_EQ(LineStairObj::CellSKeyStat(), 0x96d55c701af44720u);
    EXPECT_EQ(s.ParentSKey(), CellKey::StairObj);
    EXPECT_TRUE(Cell::IsInherited(s.CellSKey(), CellKey::StairObj));
    const char* names[] = {"SetSuggest", "UV",        "Steps",    "NetT",    "ForceHeight",
                           "ChainSide",  "ChainWidth", "ShowDist", "ShowAng", "Pan"};
    ASSERT_EQ(s.Tags().Count(), 10);
    for (int i = 0; i < 10; i++) {
        EXPECT_STREQ(s.Tags().Get(i).Name().String(), names[i]);
        int item = 0;
        EXPECT_EQ(LineStairObj::TagIndexByName(names[i], item), i < 9 ? i : -1) << names[i];
        EXPECT_EQ(item, i >= 3 && i < 9 ? 1186 + i : 0) << names[i];
    }
    EXPECT_EQ(LineStairObj::TagIndexByName("Depth"), -1);
    EXPECT_STREQ(s.CursorCaption(), "Create Stairs");
    EXPECT_TRUE(s.IsTool());
    EXPECT_EQ(s.ObjCSysMode(), 0);
    EXPECT_EQ(&s.ToolM(), &s.NetTM());

    // Fresh values, and the step options know the chain tool unconnected.
    EXPECT_EQ(s.ChainSide().Get(), 2);
    EXPECT_EQ(s.ChainWidth().m_value, 0.3);
    EXPECT_EQ(s.ShowDist().m_value, 0);
    EXPECT_EQ(s.ShowAng().m_value, 0);
    EXPECT_FALSE(s.ForceHeight().m_value);
    EXPECT_EQ(s.Steps().m_stairTool.ObjP(), static_cast<const Cell*>(&s.NetT()));

    // The defaults leave "ForceHeight" and mark the others.
    s.ForceHeightM().m_value = true;
    s.ChainWidthM().m_value = 2;
    s.ChainWidthRefr();
    s.SetDefault();
    EXPECT_TRUE(s.ForceHeight().m_value);
    EXPECT_EQ(s.ChainWidth().m_value, 0.3);
    EXPECT_TRUE(s.ChainWidthTag().IsDirt());

    // By key: the stair and its two data-less message cells.
    for (const auto& [key, name, parent] : {std::tuple{CellKey::LineStairObj, "LineStairObj", CellKey::StairObj},
                                            {CellKey::LineStairObj_Close, "LineStairObj_Close", CellKey::Cell},
                                            {CellKey::LineStairObj_DeleteLast, "LineStairObj_DeleteLast", CellKey::Cell}}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Cell> made(Cell::Create(key));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), key);
        EXPECT_EQ(made->ParentSKey(), parent);
        EXPECT_STREQ(made->CellName(), name);
    }
}

// Connected, the side, width and switches follow the tree's "Stairs", the
// tool becomes a locked-mode planar chain bound to them, with its side
// buttons, and the step options point at the tool once.
TEST(LineStairObj, ConnectingBindsTheToolToTheTreesValues)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    opt.StairsM().ChainSideM() = 1;
    opt.StairsM().ChainWidthM().m_value = 1.5;
    opt.StairsM().ChainShowAngM().m_value = 1;
    opt.StairsM().HeightTypeM() = 0;
    opt.StepsM().StepDepthM().m_value = 0.25;
    LineStairObj s;
    s.ConnectOpt();
    s.ConnectOpt();
    EXPECT_EQ(s.ChainSide().Get(), 1);
    EXPECT_EQ(s.ChainWidth().m_value, 1.5);
    EXPECT_EQ(s.ShowDist().m_value, 0);
    EXPECT_EQ(s.ShowAng().m_value, 1);
    EXPECT_EQ(s.Steps().StepDepth().m_value, 0.25);
    const NetTool& tool = s.NetT();
    EXPECT_EQ(tool.Mode().m_value, 1);
    EXPECT_EQ(tool.DepthType().Get(), 0);
    EXPECT_EQ(&tool.Side(), &s.ChainSide());
    EXPECT_EQ(&tool.Width(), &s.ChainWidth());
    EXPECT_EQ(&tool.Platform(), &s.Steps().Platf());
    EXPECT_EQ(s.Steps().m_stairTool.ObjP(), static_cast<const Cell*>(&tool));
    const struct {
        const char* text;
        int col;
    } buts[] = {{"LCK", 0}, {"left", 1}, {"right", 2}, {"cent", 3}};
    for (const auto& b : buts) {
        SCOPED_TRACE(b.text);
        const But* but = FindBut(tool, b.text);
        ASSERT_NE(but, nullptr);
        EXPECT_EQ(but->m_cells.min.x, b.col);
        EXPECT_EQ(but->m_cells.min.y, 1);
    }
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
}

// The chain gives one flight per segment on its side at its width, the
// tool's depth the height: the script's stair of (0, 0) to (3, 0) is ten
// Box steps of 0.3 by 1 by 0.15 on the left; a corner landing at an L.
TEST(LineStairObj, BuildsOneFlightPerSegment)
{
    const struct {
        const char* name;
        std::vector<V> pnts;
        int side, platf;
        double width;
        V min, max;
        double volume;
    } cases[] = {
        {"left", {V(0, 0, 0), V(3, 0, 0)}, 0, 0, 1, V(0, 0, 0), V(3, 1, 1.5), 2.475},
        {"right", {V(0, 0, 0), V(3, 0, 0)}, 1, 0, 1, V(0, -1, 0), V(3, 0, 1.5), 2.475},
        {"centre", {V(0, 0, 0), V(3, 0, 0)}, 2, 0, 2, V(0, -1, 0), V(3, 1, 1.5), 4.95},
        {"collinear", {V(0, 0, 0), V(1.5, 0, 0), V(3, 0, 0)}, 0, 0, 1, V(0, 0, 0), V(3, 1, 1.5), 2.475},
        {"corner", {V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}, 0, 1, 1, V(0, 0, 0), V(3, 3, 2.25), 6.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.pnts);
        f.stair.ChainSideM() = c.side;
        f.stair.ChainWidthM().m_value = c.width;
        f.stair.StepsM().PlatfM() = c.platf;
        ASSERT_TRUE(f.Build());
        const MeshTopologyInfo topo = MeshTopology(f.Mesh());
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2);
        EXPECT_NEAR(SignedVolume(f.Mesh()), c.volume, 1e-9);
        const BBox<double> box = f.Box();
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(box.m_min[k], c.min[k], 1e-9) << k;
            EXPECT_NEAR(box.m_max[k], c.max[k], 1e-9) << k;
        }
        EXPECT_NEAR(f.Height(), c.max.z, 1e-12);
    }
    Fixture f;
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.Mesh().m_pnts.Count(), 152);
}

// A long zigzag of clicks (0.95 along, 1.2 across each): up to 64 segments
// the stair builds closed, facing out, and its polygons triangulate
// completely, however many corners its strips gather.
TEST(LineStairObj, ALongZigzagBuildsClosedAndTriangulates)
{
    for (const int n : {32, 64}) {
        SCOPED_TRACE(n);
        std::vector<V> pnts;
        for (int i = 0; i <= n; i++)
            pnts.push_back(V(0.95 * i, i % 2 == 0 ? 0.0 : 1.2, 0));
        Fixture f(pnts);
        ASSERT_TRUE(f.Build());
        EXPECT_TRUE(MeshTopology(f.Mesh()).closed);
        EXPECT_GT(SignedVolume(f.Mesh()), 0);
        Polys& mesh = f.stair.m_polys;
        DynamicArray<Vec3<int>> tri;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            tri.Reset(0);
            mesh.m_pols.GetM(p).Triangulate(&tri, nullptr);
            EXPECT_EQ(tri.Count(), mesh.m_pols.Get(p).Count() - 2) << p;
        }
    }
}

// A locked chain of four points is a loop of four flights whose closing
// corner is mitred like the others: the Box steps cover the ring between
// the square and its inset once, neither overlapping nor leaving a gap (the
// last step's back meets the first riser face to face), and the slabs close
// round. Open, the chain stops at its fourth point: three flights. A
// locked chain of two points is its one segment, not the segment and its
// way back.
TEST(LineStairObj, ALockedChainClosesItsLoop)
{
    const std::vector<V> square = {V(0, 0, 0), V(3, 0, 0), V(3, 3, 0), V(0, 3, 0)};
    Fixture f(square);
    f.stair.NetTM().LockedM().m_value = 1;
    ASSERT_TRUE(f.Build());
    EXPECT_GT(SignedVolume(f.Mesh()), 0);
    EXPECT_NEAR(f.GroundArea(), 9 - 1, 1e-9);
    f.stair.NetTM().LockedM().m_value = 0;
    ASSERT_TRUE(f.Build());
    EXPECT_NEAR(f.GroundArea(), 2.5 + 2 + 2.5, 1e-9);

    Fixture two;
    two.stair.NetTM().LockedM().m_value = 1;
    ASSERT_TRUE(two.Build());
    EXPECT_NEAR(SignedVolume(two.Mesh()), 2.475, 1e-9);

    Fixture slab(square);
    slab.stair.NetTM().LockedM().m_value = 1;
    slab.stair.StepsM().TypeM() = StepsOpt::kSlab;
    ASSERT_TRUE(slab.Build());
    const MeshTopologyInfo topo = MeshTopology(slab.Mesh());
    EXPECT_TRUE(topo.closed);
    EXPECT_EQ(topo.euler, 2);
    EXPECT_GT(SignedVolume(slab.Mesh()), 0);
}

// No phase or one point: nothing; in 2D the step outlines only; "Reduce"
// merges the coplanar faces.
TEST(LineStairObj, NothingWithoutAChainCurvesIn2D)
{
    Fixture one({V(0, 0, 0)});
    EXPECT_FALSE(one.Build());
    EXPECT_EQ(one.Mesh().m_pnts.Count(), 0);
    Fixture f;
    f.stair.NetTM().PhaseM().m_value = 0;
    EXPECT_FALSE(f.Build());
    f.stair.NetTM().PhaseM().m_value = 1;

    f.stair.NetTM().DepthTypeM() = 0;
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.Mesh().m_pols.Count(), 0);
    EXPECT_GT(f.stair.m_curs.m_curs.Count(), 0);

    f.stair.NetTM().DepthTypeM() = 1;
    ASSERT_TRUE(f.Build());
    const int pols = f.Mesh().m_pols.Count();
    f.stair.StepsM().ReduceM().m_value = 1;
    ASSERT_TRUE(f.Build());
    EXPECT_LT(f.Mesh().m_pols.Count(), pols);
    EXPECT_NEAR(SignedVolume(f.Mesh()), 2.475, 1e-9);
}

// "Close" locks an unlocked chain of three points in a phase only; "Delete
// last" removes the last point of an unlocked chain and leaves a locked one;
// any other message, the parent-suggest one too, changes nothing (it sets
// the suggest state of a stair that leaves it to Choice).
TEST(LineStairObj, TheChainActionsAndNoOtherMessage)
{
    const LineStairObj_Close close;
    const LineStairObj_DeleteLast del;
    {
        Fixture two;
        EXPECT_TRUE(two.stair.Processing(close).IsEmpty());
        EXPECT_EQ(two.stair.NetT().Locked().m_value, 0);
    }
    Fixture f({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)});
    NetTool& tool = f.stair.NetTM();
    tool.PhaseM().m_value = 0;
    f.stair.Processing(close);
    EXPECT_EQ(tool.Locked().m_value, 0);
    tool.PhaseM().m_value = 1;
    f.stair.Processing(close);
    EXPECT_EQ(tool.Locked().m_value, 1);
    f.stair.Processing(del);
    EXPECT_EQ(tool.Locked().m_value, 1);
    EXPECT_EQ(tool.PointsCount(), 3);
    tool.LockedM().m_value = 0;
    EXPECT_TRUE(f.stair.Processing(del).IsEmpty());
    EXPECT_EQ(tool.PointsCount(), 2);

    const Choice_SetSuggest suggest;
    EXPECT_TRUE(f.stair.Processing(suggest).IsEmpty());
    EXPECT_EQ(f.stair.SetSuggest().Get(), 0);
    RectStairObj rect;
    rect.Processing(suggest);
    EXPECT_EQ(rect.SetSuggest().Get(), 1);
}

// A typed height stays for the next rebuild and sets the step height; a
// change of the steps afterwards makes the height follow them again.
TEST(LineStairObj, TypingTheHeightForcesItForTheNextRebuildOnly)
{
    Fixture f;
    f.Refresh();
    f.Refresh();
    EXPECT_FALSE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.Height(), 1.5, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());

    f.stair.NetTM().DepthDirt().m_value = 3;
    f.Refresh();
    EXPECT_TRUE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.stair.Steps().StepHeight().m_value, 0.3, 1e-12);
    EXPECT_NEAR(f.Box().m_max.z, 3, 1e-12);
    EXPECT_FALSE(f.stair.IsDirt());

    f.stair.StepsM().StepHeightDirt().m_value = 0.2;
    f.Refresh();
    EXPECT_FALSE(f.stair.ForceHeight().m_value);
    EXPECT_NEAR(f.Height(), 2, 1e-12);
}

// A negative step height is kept and gives a negative height: the stair is
// built on it at once, hanging from the drawn chain, and a rebuild or an
// unrelated change gives the same stair; with landings too, whose places
// turn with the height's sign.
TEST(LineStairObj, ANegativeStepHeightBuildsTheStairItKeeps)
{
    for (const int platf : {0, 3}) {
        SCOPED_TRACE(platf);
        Fixture f({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)});
        f.stair.StepsM().PlatfM() = platf;
        f.Refresh();
        f.stair.StepsM().StepHeightDirt().m_value = -1;
        f.Refresh();
        const double height = f.Height();
        EXPECT_LT(height, -1);
        EXPECT_NEAR(f.Box().m_min.z, height, 1e-9);
        EXPECT_NEAR(f.Box().m_max.z, 0, 1e-9);
        EXPECT_TRUE(MeshTopology(f.Mesh()).closed);
        const double volume = SignedVolume(f.Mesh());
        EXPECT_GT(volume, 0);
        const int pnts = f.Mesh().m_pnts.Count();
        f.Refresh();
        f.stair.StepsM().ThicknessDirt().m_value = 0.05;
        f.Refresh();
        EXPECT_EQ(f.Height(), height);
        EXPECT_EQ(f.Mesh().m_pnts.Count(), pnts);
        EXPECT_EQ(SignedVolume(f.Mesh()), volume);
        EXPECT_NEAR(f.Box().m_min.z, height, 1e-9);
    }
}

// Old stairs stored the height on the stair: read into the tool's depth up
// to 5.5103, not from newer data; an old panel is dropped.
TEST(LineStairObj, AStoredHeightOf5_5103LandsInTheToolsDepth)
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
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } cases[] = {
        {"ParentName", CellKey::StringCell, 5.5, 0}, {"Pan", CellKey::ObjPanel, 5.5103, 1},
        {"Height", CellKey::DistCell, 5.0, 2},       {"Height", CellKey::DblCell, 5.5103, -1},
        {"Height", CellKey::DistCell, 5.5104, -1},   {"OrientHV", CellKey::ec_HV, 5.5103, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.version));
        EXPECT_EQ(f.stair.FindLegacyTagKey(c.name, c.key, c.version, max), c.index);
    }
    EXPECT_EQ(f.stair.FindLegacyTag("Height", 5.5103, max), 2);
    SObject<LegacyTag> height;
    f.stair.AllocLegacyTag(2, height);
    ASSERT_TRUE(height.IsObj());
    EXPECT_EQ(height->TargetVersion(), 2018.1);
    SObject<LegacyTag> none;
    f.stair.AllocLegacyTag(3, none);
    EXPECT_TRUE(none.IsEmpty());
}

// Whatever a user can type into the width, step and height rows: no stop
// and no coordinate that is not finite; a mesh, or none with the reason
// noted.
TEST(LineStairObj, TypedValuesBuildFiniteOrNothingWithANote)
{
    using Set = void (*)(LineStairObj & s, double v);
    const Set width = [](LineStairObj& s, double v) { s.ChainWidthM().m_value = v; };
    const Set depth = [](LineStairObj& s, double v) { s.StepsM().StepDepthM().m_value = v; };
    const Set height = [](LineStairObj& s, double v) { s.StepsM().StepHeightM().m_value = v; };
    const Set sides = [](LineStairObj& s, double v) { s.StepsM().SidesPerSegM().m_value = int(v); };
    const Set total = [](LineStairObj& s, double v) { s.NetTM().DepthDirt().m_value = v; };
    const Set platf = [](LineStairObj& s, double v) { s.StepsM().PlatfM() = int(v); };
    const double big = 1e308;
    const struct {
        const char* name;
        Set set;
        double values[3];
    } rows[] = {
        {"width", width, {0, big, -1}},     {"step depth", depth, {0, 1e-9, big}},
        {"step height", height, {-1, 0, big}}, {"sides", sides, {2, 2147483647, 4}},
        {"height", total, {-1, 0, big}},    {"platform", platf, {1, 2, 3}},
    };
    for (const auto& row : rows)
        for (const double v : row.values)
            for (const int type : {0, 2}) {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(v).substr(0, 12) + " type " +
                             std::to_string(type));
                Fixture f({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)});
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

// The stair record target's seeds: a new line stair, one drawn with its
// values set, and the records of 5.5103 on the stair itself.
ORBAK_SEED_WRITER(LineStairRecordSeeds)
{
    Fixture plain(std::vector<V>{});
    Fixture set({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)});
    set.stair.StepsM().PlatfM() = 1;
    set.stair.StepsM().RailM() = 1;
    set.stair.NetTM().DepthM().m_value = 1.2;
    const Bytes old = StreamBuilder()
                          .Count(2)
                          .Record("Height", CellKey::DistCell, ValueBytes(2.8))
                          .Record("Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get())
                          .Get();
    WriteSeeds(SeedFolder("StairRecord").c_str(),
               {{"line", VersionedStreamSeed(kCellStreamVersion, Exported(plain.stair))},
                {"line-set", VersionedStreamSeed(kCellStreamVersion, Exported(set.stair))},
                {"line-5.5103", VersionedStreamSeed(5.5103, old)}});
}

} // namespace LineStairObj_test
