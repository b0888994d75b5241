#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/PolysTesting.h"
#include "testing/QuadElemTesting.h"

namespace Stair_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Seg = BaseSegment<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kTol = 1e-6;

Seg* Line(const V& a, const V& b)
{
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    return seg;
}

void ExpectNear(const V& a, const V& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// A stair object's own step options and tool depth, and a builder on them.
struct StairRig {
    StairRig() : steps(new Tag("Steps", nullptr, new StepsOpt())), depth(new Tag("Depth", nullptr, new DistCell()))
    {
    }

    StepsOpt& Opt() { return steps->CellTM<StepsOpt>(); }
    double Depth() const { return depth->CellT<DistCell>().m_value; }

    // A rectangle run of sizeX (the climb) by sizeY, built.
    Stair& Build(double sizeX, double sizeY, double height, bool force = false, bool reverse = false)
    {
        stair = std::make_unique<Stair>(&sink, *steps);
        depth->CellTM<DistCell>().m_value = height;
        stair->AllocRect(1, 0, nullptr, sizeX, sizeY, height);
        stair->Build(force, *depth, reverse, Opt().RailPreset(), kTol);
        return *stair;
    }

    // A new builder for a path operation, built by Run.
    Stair& Fresh()
    {
        stair = std::make_unique<Stair>(&sink, *steps);
        return *stair;
    }
    Stair& Run(double height, bool force = false, bool reverse = false)
    {
        depth->CellTM<DistCell>().m_value = height;
        stair->Build(force, *depth, reverse, Opt().RailPreset(), kTol);
        return *stair;
    }

    // The platform flags of the records, '1' a landing.
    std::string Records() const
    {
        std::string out;
        for (int i = 0; i < stair->m_steps.Count(); i++)
            out += stair->m_steps.Get(i).m_platform != 0 ? '1' : '0';
        return out;
    }

    // The builder's surfaces as polygons, frozen as a stair object freezes
    // them (the surfaces' edges made first).
    Polys& Frozen()
    {
        Polys& mesh = stair->m_polys;
        mesh.FreeCache();
        mesh.RefreshSurfTop();
        mesh.FreezeSurfs(Stair::FreezeDivOf(Opt()));
        return mesh;
    }

    TestQuadElem sink;
    std::unique_ptr<Tag> steps;
    std::unique_ptr<Tag> depth;
    std::unique_ptr<Stair> stair;
};

int UsedPnts(const Polys& mesh)
{
    std::vector<int> used;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        for (int k = 0; k < mesh.m_pols.Get(p).Count(); k++)
            used.push_back(mesh.m_pols.Get(p).PntI(k));
    std::sort(used.begin(), used.end());
    return static_cast<int>(std::unique(used.begin(), used.end()) - used.begin());
}

bool AllFinite(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

double Length(const Seg& seg)
{
    std::unique_ptr<Seg> c(seg.Clone());
    c->AllocLen(1e-10);
    return c->CalcLength();
}

// A straight patch climbing +x: Down and Up across y from +w/2 to -w/2.
struct Patch {
    Patch(double run, double width, double x0 = 0)
    {
        const double x1 = x0 + run;
        down.reset(Line(V(x0, width / 2, 0), V(x0, -width / 2, 0)));
        up.reset(Line(V(x1, width / 2, 0), V(x1, -width / 2, 0)));
        left.reset(Line(V(x0, width / 2, 0), V(x1, width / 2, 0)));
        right.reset(Line(V(x0, -width / 2, 0), V(x1, -width / 2, 0)));
    }
    FlightEdges Edges() const { return {down.get(), right.get(), up.get(), left.get()}; }

    std::unique_ptr<Seg> down, up, left, right;
};

// The solids of steps (step height 0.15 in the standard frame) as polygons
// in mesh, and what their edges say.
MeshTopologyInfo SolidsOf(Polys& mesh, const Container<Step>& steps, const StepsOpt& opt)
{
    const CSys<double> cs(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0));
    Stair::AllocStepsMesh(mesh, steps, opt, cs, 0, 0.15, kTol);
    mesh.FreeCache();
    mesh.AllocTopo();
    mesh.FreezeSurfs(4);
    return MeshTopology(mesh);
}

} // namespace

TEST(Stair, BindsTheStepsTagRebindsAndResets)
{
    StairRig rig;
    Tag other("Steps", nullptr, new StepsOpt());
    other.CellTM<StepsOpt>().StepDepthM().m_value = 0.5;
    Stair stair(&rig.sink, *rig.steps);
    EXPECT_EQ(stair.Tags().Count(), 3);
    EXPECT_EQ(&stair.Steps(), &rig.Opt());
    stair.SetSteps(other);
    EXPECT_EQ(stair.Steps().StepDepth().m_value, 0.5);
    stair.AllocRect(1, 0, nullptr, 1, 1, 0.45);
    Patch patch(1, 1);
    ASSERT_TRUE(Stair::AllocSteps(stair.m_steps, false, stair.Steps(), V(0, 0, 1), kTol, patch.Edges()));
    EXPECT_TRUE(stair.ResetTool());
    EXPECT_EQ(stair.m_steps.Count(), 0);
    EXPECT_EQ(stair.m_cross.Count() + stair.m_left.Count() + stair.m_right.Count(), 0);
    stair.ReleaseSteps();
    stair.ReleaseSteps();
    EXPECT_FALSE(stair.StepsTag().IsData());
    EXPECT_EQ(Cell::Create(CellKey::Stair), nullptr);
}

TEST(Stair, ProgrammingErrorsStop)
{
    StairRig rig;
    Tag wrong("Steps", nullptr, new DblCell());
    EXPECT_ASRT(Stair(&rig.sink, wrong), "SetSteps",
                "\"EX_TAG is initalized with incompatible type!\" && "
                "Cell::IsInherited(tag.Get().CellSKey(),StepsOpt::CellSKeyStat())");
    Stair stair(&rig.sink, *rig.steps);
    stair.AllocRect(1, 0, nullptr, 1, 1, 1);
    EXPECT_ASRT(stair.AllocRect(1, 0, nullptr, 1, 1, 1), "MoveObjM", "m_obj==__null");
    Patch patch(1, 1);
    patch.left->PM(0).m_pnt = 0;
    Container<Step> steps;
    EXPECT_ASRT(Stair::AllocSteps(steps, false, rig.Opt(), V(0, 0, 1), kTol, patch.Edges()), "AllocSteps",
                "seg.Left()==__null || seg.Left() ->IsNoPnt()");
}

TEST(Stair, AllocRectStartsFromTheEdgeTheModeOrientAndSignsChoose)
{
    const struct {
        const char* what;
        int mode, orient;
        double sx, sy, depth;
        V down0, down1, up0, up1;
    } cases[] = {
        {"climbs +x", 1, 0, 2, 1, 1, V(-1, 0.5, 0), V(-1, -0.5, 0), V(1, 0.5, 0), V(1, -0.5, 0)},
        {"negative width climbs -x", 1, 0, -2, 1, 1, V(1, -0.5, 0), V(1, 0.5, 0), V(-1, -0.5, 0), V(-1, 0.5, 0)},
        {"vertical, corner mode", 1, 1, 2, 1, 1, V(1, 0.5, 0), V(-1, 0.5, 0), V(1, -0.5, 0), V(-1, -0.5, 0)},
        {"vertical, rotate mode", 2, 1, 2, 1, 1, V(-1, -0.5, 0), V(1, -0.5, 0), V(-1, 0.5, 0), V(1, 0.5, 0)},
        {"negative depth: lowered, climbs -x", 1, 0, 2, 1, -1, V(1, -0.5, -1), V(1, 0.5, -1), V(-1, -0.5, -1),
         V(-1, 0.5, -1)},
    };
    for (const auto& c : cases) {
        StairRig rig;
        Stair stair(&rig.sink, *rig.steps);
        stair.AllocRect(c.mode, c.orient, nullptr, c.sx, c.sy, c.depth);
        ASSERT_EQ(stair.m_cross.Count(), 2) << c.what;
        ExpectNear(stair.m_cross.Get(0).StartCP(), c.down0, c.what);
        ExpectNear(stair.m_cross.Get(0).EndCP(), c.down1, c.what);
        ExpectNear(stair.m_cross.Get(1).StartCP(), c.up0, c.what);
        ExpectNear(stair.m_cross.Get(1).EndCP(), c.up1, c.what);
        ExpectNear(stair.m_left.Get(0).StartCP(), c.down0, c.what);
        ExpectNear(stair.m_left.Get(0).EndCP(), c.up0, c.what);
        ExpectNear(stair.m_right.Get(0).StartCP(), c.down1, c.what);
        ExpectNear(stair.m_right.Get(0).EndCP(), c.up1, c.what);
        EXPECT_EQ(stair.m_csys.Obj().m_o.z, c.depth < 0 ? c.depth : 0) << c.what;
    }
}

TEST(Stair, AllocStepsDividesAPatchIntoSteps)
{
    StepsOpt opt;
    const V up(0, 0, 1);
    {
        // Sides 2.0 at depth 0.3 give 7 steps; 0.1 still one.
        for (const auto& [run, count] : {std::pair{2.0, 7}, std::pair{0.1, 1}}) {
            Patch patch(run, 1);
            Container<Step> steps;
            ASSERT_TRUE(Stair::AllocSteps(steps, false, opt, up, kTol, patch.Edges()));
            ASSERT_EQ(steps.Count(), count);
            for (int i = 0; i < count; i++) {
                EXPECT_NEAR(Length(steps.Get(i).m_left.Get(0)), run / count, 1e-9);
                ASSERT_TRUE(steps.Get(i).m_front.IsObj());
                ASSERT_TRUE(steps.Get(i).m_back.IsObj());
                ExpectNear(steps.Get(i).m_back.Obj().StartCP(), V(run * (i + 1) / count, 0.5, 0), "back");
                EXPECT_EQ(steps.Get(i).m_left_offset.Count(), 0);
            }
        }
    }
    {
        // Without Left: empty left entries, backs from the front's first point.
        Patch patch(1, 1);
        FlightEdges edges = patch.Edges();
        edges.m_left = nullptr;
        patch.down.reset(Line(V(0, 0, 0), V(0, -1, 0)));
        patch.up.reset(Line(V(0, 0, 0), V(1, -1, 0)));
        patch.right.reset(Line(V(0, -1, 0), V(1, -1, 0)));
        edges = {patch.down.get(), patch.right.get(), patch.up.get(), nullptr};
        Container<Step> steps;
        ASSERT_TRUE(Stair::AllocSteps(steps, true, opt, up, kTol, edges));
        ASSERT_EQ(steps.Count(), 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(steps.Get(i).m_platform, 1);
            ASSERT_EQ(steps.Get(i).m_left.Count(), 1);
            EXPECT_FALSE(steps.Get(i).m_left.IsObj(0));
            ExpectNear(steps.Get(i).m_back.Obj().StartCP(), V(0, 0, 0), "apex");
        }
        ExpectNear(steps.Get(0).m_back.Obj().EndCP(), V(0.5, -1, 0), "back end");
    }
    {
        // Without Up the last step has no back edge; two boundaries are no patch.
        Patch patch(1, 1);
        FlightEdges edges = patch.Edges();
        edges.m_up = nullptr;
        Container<Step> steps;
        ASSERT_TRUE(Stair::AllocSteps(steps, false, opt, up, kTol, edges));
        ASSERT_EQ(steps.Count(), 3);
        EXPECT_TRUE(steps.Get(1).m_back.IsObj());
        EXPECT_FALSE(steps.Get(2).m_back.IsObj());
        edges.m_left = nullptr;
        EXPECT_FALSE(Stair::AllocSteps(steps, false, opt, up, kTol, edges));
        EXPECT_EQ(steps.Count(), 3);
        Patch flat(0, 1);
        EXPECT_FALSE(Stair::AllocSteps(steps, false, opt, up, kTol, flat.Edges()));
    }
    {
        // "Steps" with an offset: every offset piece one step and the offset
        // long, the last lengthened past the side's end.
        StepsOpt steps_opt;
        steps_opt.TypeM() = StepsOpt::kSteps;
        steps_opt.StepOffsetM().m_value = 0.05;
        Patch patch(1, 1);
        Container<Step> steps;
        ASSERT_TRUE(Stair::AllocSteps(steps, false, steps_opt, up, kTol, patch.Edges()));
        ASSERT_EQ(steps.Count(), 3);
        for (int i = 0; i < 3; i++) {
            ASSERT_EQ(steps.Get(i).m_left_offset.Count(), 1);
            EXPECT_NEAR(Length(steps.Get(i).m_left_offset.Get(0)), 1.0 / 3 + 0.05, 1e-9) << i;
            EXPECT_NEAR(Length(steps.Get(i).m_right_offset.Get(0)), 1.0 / 3 + 0.05, 1e-9) << i;
            ASSERT_TRUE(steps.Get(i).m_offset_back.IsObj());
            EXPECT_NEAR(steps.Get(i).m_offset_back.Obj().StartCP().x, (i + 1) / 3.0 + 0.05, 1e-9);
        }
    }
}

TEST(Stair, AllocStepsBlendsACurvedFrontTowardsAStraightBack)
{
    StepsOpt opt;
    Patch patch(0.9, 1);
    // A bow bulging to -x in the middle.
    DynamicArray<V> pnts;
    pnts.AddItemToArray(V(0, 0.5, 0), 3);
    pnts.AddItemToArray(V(-0.3, 0, 0), 3);
    pnts.AddItemToArray(V(0, -0.5, 0), 3);
    std::unique_ptr<NurbsSegment<double>> bow(new NurbsSegment<double>());
    bow->AllocSeg(pnts, nullptr, 2, false);
    // The straight back as a NURBS of as many control points.
    pnts.Reset();
    pnts.AddItemToArray(V(0.9, 0.5, 0), 3);
    pnts.AddItemToArray(V(0.9, 0, 0), 3);
    pnts.AddItemToArray(V(0.9, -0.5, 0), 3);
    std::unique_ptr<NurbsSegment<double>> back(new NurbsSegment<double>());
    back->AllocSeg(pnts, nullptr, 2, false);
    FlightEdges edges = patch.Edges();
    edges.m_down = bow.get();
    edges.m_up = back.get();
    Container<Step> steps;
    ASSERT_TRUE(Stair::AllocSteps(steps, false, opt, V(0, 0, 1), kTol, edges));
    ASSERT_EQ(steps.Count(), 3);
    // The middle control point moves from the bow's -0.3 bulge to the line.
    const double bulge0 = steps.Get(0).m_back.Obj().CalcCP(1).x - 0.3;
    const double bulge1 = steps.Get(1).m_back.Obj().CalcCP(1).x - 0.6;
    EXPECT_NEAR(bulge0, -0.3 * 2 / 3, 1e-9);
    EXPECT_NEAR(bulge1, -0.3 / 3, 1e-9);
    // Without Up there is nothing to blend towards.
    edges.m_up = nullptr;
    Container<Step> open;
    ASSERT_TRUE(Stair::AllocSteps(open, false, opt, V(0, 0, 1), kTol, edges));
    ASSERT_EQ(open.Count(), 3);
    EXPECT_NEAR(open.Get(0).m_back.Obj().CalcCP(1).x, 0, 1e-9);
    EXPECT_FALSE(open.Get(2).m_back.IsObj());
}

TEST(Stair, FitSegToEndsMapsAboutUpAndMovesADegenerateChord)
{
    std::unique_ptr<Seg> seg(Line(V(0, 0, 0), V(1, 0, 0)));
    FitSegToEnds(*seg, V(2, 2, 1), V(2, 4, 1), V(0, 0, 1));
    ExpectNear(seg->StartCP(), V(2, 2, 1), "start");
    ExpectNear(seg->EndCP(), V(2, 4, 1), "end");

    DynamicArray<V> pnts;
    pnts.AddItemToArray(V(0, 0, 0), 3);
    pnts.AddItemToArray(V(0.5, 0.5, 0), 3);
    pnts.AddItemToArray(V(1, 0, 0), 3);
    NurbsSegment<double> arc;
    arc.AllocSeg(pnts, nullptr, 2, false);
    FitSegToEnds(arc, V(0, 0, 0), V(2, 0, 0), V(0, 0, 1));
    ExpectNear(arc.CalcCP(1), V(1, 1, 0), "scaled bulge");
    // Along up the frame degenerates: the copy moves by p0 - its start.
    std::unique_ptr<Seg> upright(Line(V(0, 0, 0), V(0, 0, 1)));
    FitSegToEnds(*upright, V(1, 1, 0), V(1, 2, 0), V(0, 0, 1));
    ExpectNear(upright->StartCP(), V(1, 1, 0), "moved start");
    ExpectNear(upright->EndCP(), V(1, 2, 0), "set end");
}

// Every plain piece survives a merge; the offset pieces of the merged run
// are the plain ones of all but the last step, then the last one's offset.
TEST(Stair, MergePlatformStepsKeepsEveryPiece)
{
    StepsOpt opt;
    opt.TypeM() = StepsOpt::kSteps;
    for (const double offset : {0.0, 0.05}) {
        opt.StepOffsetM().m_value = offset;
        Patch patch(1.2, 1);
        Container<Step> steps;
        ASSERT_TRUE(Stair::AllocSteps(steps, true, opt, V(0, 0, 1), kTol, patch.Edges()));
        ASSERT_EQ(steps.Count(), 4);
        steps.GetM(3).m_platform = 0;
        Stair::MergePlatformSteps(steps);
        ASSERT_EQ(steps.Count(), 2) << offset;
        const Step& merged = steps.Get(0);
        ASSERT_EQ(merged.m_left.Count(), 3);
        ASSERT_EQ(merged.m_right.Count(), 3);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(merged.m_left.Get(i).StartCP().x, 0.3 * i, 1e-9) << offset;
        ExpectNear(merged.m_back.Obj().StartCP(), V(0.9, 0.5, 0), "merged back");
        if (offset == 0) {
            EXPECT_EQ(merged.m_left_offset.Count(), 0);
        } else {
            ASSERT_EQ(merged.m_left_offset.Count(), 3);
            EXPECT_NEAR(Length(merged.m_left_offset.Get(0)), 0.3, 1e-9);
            EXPECT_NEAR(Length(merged.m_left_offset.Get(1)), 0.3, 1e-9);
            EXPECT_NEAR(Length(merged.m_left_offset.Get(2)), 0.35, 1e-9);
            EXPECT_NEAR(merged.m_offset_back.Obj().StartCP().x, 0.95, 1e-9);
        }
        EXPECT_EQ(steps.Get(1).m_platform, 0);
    }
}

// The 1 x 1 run at the defaults (depth 0.3, height 0.15): three steps.
TEST(Stair, StepSolidsOfTheUnitRunAreClosedAndFaceOut)
{
    const struct {
        std::int32_t type;
        int euler;
        double volume;
        int points;
    } cases[] = {
        {StepsOpt::kBox, 2, 0.3, 26},
        {StepsOpt::kSlab, 2, 0.2, 0},
        {StepsOpt::kSteps, 6, 3 * (1.0 / 3) * 0.05, 24},
    };
    for (const auto& c : cases) {
        StairRig rig;
        rig.Opt().TypeM() = c.type;
        Stair& stair = rig.Build(1, 1, 0.45);
        ASSERT_EQ(stair.m_steps.Count(), 3) << c.type;
        const Polys& mesh = rig.Frozen();
        const MeshTopologyInfo topo = MeshTopology(mesh);
        EXPECT_TRUE(topo.closed) << c.type;
        EXPECT_EQ(topo.euler, c.euler) << c.type;
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-9) << c.type;
        if (c.points > 0) {
            EXPECT_EQ(UsedPnts(mesh), c.points) << c.type;
        }
        EXPECT_NEAR(rig.Depth(), 0.45, 1e-12);
    }
}

// A wedge patch (no Left side): the Box steps still close, the apex edge
// shared by the risers and the back.
TEST(Stair, TriangularPatchOfBoxStepsCloses)
{
    StepsOpt opt;
    opt.StepDepthM().m_value = 1.0 / 6;
    Patch patch(1, 1);
    patch.down.reset(Line(V(0, 0, 0), V(0, -1, 0)));
    patch.up.reset(Line(V(0, 0, 0), V(1, -1, 0)));
    patch.right.reset(Line(V(0, -1, 0), V(1, -1, 0)));
    Container<Step> steps;
    ASSERT_TRUE(Stair::AllocSteps(steps, false, opt, V(0, 0, 1), kTol, {patch.down.get(), patch.right.get(),
                                                                          patch.up.get(), nullptr}));
    ASSERT_EQ(steps.Count(), 3);
    TestQuadElem sink;
    Polys mesh(&sink);
    const MeshTopologyInfo topo = SolidsOf(mesh, steps, opt);
    EXPECT_TRUE(topo.closed);
    EXPECT_EQ(topo.euler, 2);
    // Wedges of 1/3 of the half square, 0.15, 0.3 and 0.45 high.
    EXPECT_NEAR(SignedVolume(mesh), (0.5 / 3) * (0.15 + 0.3 + 0.45), 1e-9);
}

// A "Slab" platform between two steps: flat 2h below its top, its back a
// strip from 2h to h below its top, the next step rising from there.
TEST(Stair, SlabPlatformBetweenStepsCloses)
{
    StepsOpt opt;
    opt.TypeM() = StepsOpt::kSlab;
    Container<Step> steps;
    for (int p = 0; p < 3; p++) {
        Patch patch(0.3, 1, 0.3 * p);
        ASSERT_TRUE(Stair::AllocSteps(steps, p == 1, opt, V(0, 0, 1), kTol, patch.Edges()));
    }
    ASSERT_EQ(steps.Count(), 3);
    TestQuadElem sink;
    Polys mesh(&sink);
    const MeshTopologyInfo topo = SolidsOf(mesh, steps, opt);
    EXPECT_TRUE(topo.closed);
    EXPECT_EQ(topo.euler, 2);
    EXPECT_NEAR(SignedVolume(mesh), 0.3 * 0.15 + 0.3 * 0.3 + 0.3 * (0.3 + 0.15) / 2, 1e-9);
}

// Reverse turns the upright faces around, not the tread and the underside.
TEST(Stair, ReverseFlipsTheUprightFaces)
{
    StairRig plain;
    StairRig turned;
    plain.Build(1, 1, 0.45);
    turned.Build(1, 1, 0.45, false, true);
    const Polys& a = plain.Frozen();
    const Polys& b = turned.Frozen();
    ASSERT_EQ(a.m_pols.Count(), b.m_pols.Count());
    int flipped = 0;
    for (int p = 0; p < a.m_pols.Count(); p++) {
        const V na = AreaVector(a.m_pols.Get(p));
        const V nb = AreaVector(b.m_pols.Get(p));
        if (std::fabs(na.z) > 1e-12)
            EXPECT_GT(na.z * nb.z, 0) << p;
        else if (na.Dot(nb) < 0)
            flipped++;
    }
    EXPECT_GT(flipped, 0);
    EXPECT_FALSE(MeshTopology(b).closed);
}

TEST(Stair, HeightRuleTiesStepHeightAndTotalHeight)
{
    const struct {
        const char* what;
        bool force;
        double depth;
        double step_height;
        double want_depth;
        double want_height;
    } cases[] = {
        {"forced height", true, 3, 0.15, 3, 0.25},
        {"height from the steps", false, 3, 0.2, 2.4, 0.2},
        {"forced at 0 is as not forced", true, 0, 0.2, 2.4, 0.2},
    };
    for (const auto& c : cases) {
        StairRig rig;
        rig.Opt().StepHeightM().m_value = c.step_height;
        Stair& stair = rig.Build(3.6, 1, c.depth, c.force);
        EXPECT_EQ(stair.m_steps.Count(), 12) << c.what;
        EXPECT_NEAR(rig.Depth(), c.want_depth, 1e-12) << c.what;
        EXPECT_NEAR(rig.Opt().StepHeight().m_value, c.want_height, 1e-12) << c.what;
    }
    // A step depth below the tolerance builds nothing and changes nothing.
    StairRig rig;
    rig.Opt().StepDepthM().m_value = 1e-9;
    Stair& stair = rig.Build(1, 1, 0.7);
    EXPECT_EQ(stair.m_steps.Count(), 0);
    EXPECT_EQ(stair.m_polys.m_surfs.Count(), 0);
    EXPECT_EQ(rig.Depth(), 0.7);
}

// A flat tool: only the joined step outlines, heights left alone.
TEST(Stair, FlatToolBuildsJoinedOutlinesOnly)
{
    StairRig rig;
    RectTool tool;
    tool.DepthTypeM() = 0;
    rig.Opt().m_stairTool = &tool;
    EXPECT_TRUE(IsToolDepthTypeZero(rig.Opt()));
    Stair& stair = rig.Build(1, 1, 0.9);
    EXPECT_EQ(stair.m_polys.m_surfs.Count(), 0);
    EXPECT_GT(stair.m_curs.Count(), 0);
    EXPECT_LT(stair.m_curs.Count(), 4 * 3);
    EXPECT_EQ(rig.Depth(), 0.9);
    EXPECT_EQ(rig.Opt().StepHeight().m_value, 0.15);
    tool.DepthTypeM() = 1;
    EXPECT_FALSE(IsToolDepthTypeZero(rig.Opt()));
    rig.Opt().m_stairTool = nullptr;
    EXPECT_FALSE(IsToolDepthTypeZero(rig.Opt()));
}

namespace {

// The z range of curve c of the builder's curves, and its ends.
struct CurveSpan {
    V first, last;
};
CurveSpan SpanOf(const Stair& stair, int c)
{
    const Cur& cur = stair.m_curs.m_curs.Get(c);
    return {cur.Segs().Get(0).StartCP(), cur.Segs().Get(cur.SegCount() - 1).EndCP()};
}

} // namespace

// Ten steps of 0.2 over a 3 x 1 run climbing +x (right side at y = -0.5).
TEST(Stair, RailsFollowTheStepsOnEachSide)
{
    auto build = [](StairRig& rig, std::int32_t rail, double offset) -> Stair& {
        rig.Opt().RailM() = rail;
        rig.Opt().StepHeightM().m_value = 0.2;
        rig.Opt().RailPresetM().OffsetM().m_value = offset;
        rig.Opt().RailPresetM().LowM().m_value = 0.1;
        return rig.Build(3, 1, 0);
    };
    {
        StairRig rig;
        Stair& stair = build(rig, StepsOpt::kRailCurve, 0);
        ASSERT_EQ(stair.m_steps.Count(), 10);
        ASSERT_EQ(stair.m_curs.Count(), 2);
        const CurveSpan right = SpanOf(stair, 0);
        const CurveSpan left = SpanOf(stair, 1);
        ExpectNear(right.first, V(-1.5, -0.5, 1.1), "right start");
        ExpectNear(right.last, V(1.5, -0.5, 3.1), "right end");
        ExpectNear(left.first, V(1.5, 0.5, 3.1), "left runs back");
        ExpectNear(left.last, V(-1.5, 0.5, 1.1), "left end");
    }
    {
        StairRig rig;
        Stair& stair = build(rig, StepsOpt::kRailCurve, 0.05);
        ASSERT_EQ(stair.m_curs.Count(), 2);
        EXPECT_NEAR(SpanOf(stair, 0).first.y, -0.55, 1e-9);
        EXPECT_NEAR(SpanOf(stair, 1).first.y, 0.55, 1e-9);
    }
    {
        // Children: the stair's edges at the steps' heights, nothing else.
        StairRig rig;
        Stair& stair = build(rig, StepsOpt::kRailChildren, 0.05);
        ASSERT_EQ(stair.m_curs.Count(), 2);
        ExpectNear(SpanOf(stair, 0).first, V(-1.5, -0.5, 0.2), "child rail");
        StairRig box;
        box.Opt().StepHeightM().m_value = 0.2;
        box.Build(3, 1, 0);
        EXPECT_EQ(stair.m_polys.m_surfs.Count(), box.stair->m_polys.m_surfs.Count());
    }
    {
        StairRig rig;
        Stair& stair = build(rig, StepsOpt::kRailSurface, 0);
        StairRig box;
        box.Opt().StepHeightM().m_value = 0.2;
        box.Build(3, 1, 0);
        const int solids = box.stair->m_polys.m_surfs.Count();
        ASSERT_GT(stair.m_polys.m_surfs.Count(), solids);
        double zmin = DBL_MAX;
        double zmax = -DBL_MAX;
        const Points<double>& pts = stair.m_polys.m_pnts;
        for (int i = box.stair->m_polys.m_pnts.Count(); i < pts.Count(); i++) {
            zmin = std::min(zmin, pts.PntsArray().Get(i).m_pos.z);
            zmax = std::max(zmax, pts.PntsArray().Get(i).m_pos.z);
        }
        EXPECT_NEAR(zmin, 1.1 - 0.8, 1e-9);
        EXPECT_NEAR(zmax, 3.1, 1e-9);
        EXPECT_EQ(stair.m_curs.Count(), 0);
    }
    {
        // Preset: the railing generator's rails along the rail lines.
        StairRig rig;
        Stair& stair = build(rig, StepsOpt::kRailPreset, 0.05);
        ASSERT_EQ(stair.m_curs.Count(), 2);
        ExpectNear(SpanOf(stair, 0).first, V(-1.5, -0.5, 0.2), "preset rail line");
        StairRig box;
        box.Opt().StepHeightM().m_value = 0.2;
        box.Build(3, 1, 0);
        EXPECT_GT(stair.m_polys.m_surfs.Count() + stair.m_polys.m_pols.Count(),
                  box.stair->m_polys.m_surfs.Count() + box.stair->m_polys.m_pols.Count());
        EXPECT_TRUE(AllFinite(stair.m_polys));
    }
    {
        StairRig rig;
        rig.Opt().RightRailM().m_value = 0;
        Stair& stair = build(rig, StepsOpt::kRailCurve, 0);
        ASSERT_EQ(stair.m_curs.Count(), 1);
        EXPECT_NEAR(SpanOf(stair, 0).first.y, 0.5, 1e-9);
    }
}

// "Steps" of 0.2 with a thickness of 0.05 over a 0.9 x 1 run: three
// steps, back edges at x -0.15, 0.15 and 0.45.
TEST(Stair, BeamsRunUnderTheSteps)
{
    auto build = [](StairRig& rig, std::int32_t beam, int count, double offset) -> Stair& {
        rig.Opt().TypeM() = StepsOpt::kSteps;
        rig.Opt().StepHeightM().m_value = 0.2;
        rig.Opt().BeamM() = beam;
        rig.Opt().BeamCountM().m_value = count;
        rig.Opt().BeamOffsetM().m_value = offset;
        return rig.Build(0.9, 1, 0);
    };
    {
        StairRig rig;
        Stair& stair = build(rig, 1, 1, 0);
        ASSERT_EQ(stair.m_curs.Count(), 1);
        const Cur& beam = stair.m_curs.m_curs.Get(0);
        ASSERT_EQ(beam.SegCount(), 3);
        // One step height further down at the start, then under each back.
        const V p0 = beam.Segs().Get(0).StartCP();
        EXPECT_NEAR(p0.y, 0, 1e-9);
        EXPECT_NEAR(p0.z, 0.2 - 0.05 - 0.2, 1e-9);
        for (int i = 0; i < 3; i++) {
            const V p = beam.Segs().Get(i).EndCP();
            EXPECT_NEAR(p.x, -0.15 + 0.3 * i, 1e-9);
            EXPECT_NEAR(p.y, 0, 1e-9);
            EXPECT_NEAR(p.z, 0.2 * (i + 1) - 0.05, 1e-9);
        }
    }
    {
        // Two beams 0.1 beyond each end of the back edges; three: ends and middle.
        for (const auto& [count, ys] : {std::pair{2, std::vector<double>{0.6, -0.6}},
                                        std::pair{3, std::vector<double>{0.5, 0, -0.5}}}) {
            StairRig rig;
            Stair& stair = build(rig, 1, count, count == 2 ? 0.1 : 0);
            ASSERT_EQ(stair.m_curs.Count(), count);
            for (int b = 0; b < count; b++)
                EXPECT_NEAR(stair.m_curs.m_curs.Get(b).Segs().Get(1).StartCP().y, ys[b], 1e-9) << count;
        }
    }
    {
        // Panels down to the base, the first one a triangle.
        StairRig rig;
        Stair& stair = build(rig, 2, 1, 0);
        StairRig plain;
        build(plain, 0, 1, 0);
        const int before = plain.stair->m_polys.m_surfs.Count();
        ASSERT_EQ(stair.m_polys.m_surfs.Count(), before + 3);
        const Polys& mesh = rig.Frozen();
        int triangles = 0;
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            triangles += mesh.m_pols.Get(p).Count() == 3;
        EXPECT_EQ(triangles, 1);
    }
    ClearBuildingNotes();
    for (const auto& [type, count] : {std::pair{StepsOpt::kBox, 1}, std::pair{StepsOpt::kSlab, 1},
                                      std::pair{StepsOpt::kSteps, 0}, std::pair{StepsOpt::kSteps, -3},
                                      std::pair{StepsOpt::kSteps, 2000}}) {
        StairRig rig;
        Stair& stair = build(rig, 1, count, 0);
        rig.Opt().TypeM() = type;
        stair.ResetTool();
        stair.m_curs.m_curs.DeleteItems();
        stair.m_polys.m_surfs.DeleteItems();
        stair.AllocFlights(0, kTol);
        stair.BuildBeam(kTol);
        EXPECT_EQ(stair.m_curs.Count(), 0) << type << " " << count;
    }
    ASSERT_EQ(BuildingNotes().size(), 2u);
    EXPECT_NE(BuildingNotes().back().find("2000 beams"), std::string::npos);
}

// What a user can type: never a stop nor a coordinate that is not finite;
// a mesh, or none with the reason noted.
TEST(Stair, TypedValuesGiveFiniteMeshesOrNone)
{
    enum Field { kDepth, kHeight, kThick, kOffset, kSides, kSizeX, kSizeY, kToolDepth };
    const struct {
        Field field;
        double value;
        std::int32_t type;
    } cases[] = {
        {kDepth, 0, StepsOpt::kBox},           {kDepth, 1e-9, StepsOpt::kBox},
        {kDepth, 1e9, StepsOpt::kBox},         {kHeight, -1, StepsOpt::kBox},
        {kHeight, 0, StepsOpt::kSlab},         {kHeight, 1e308, StepsOpt::kBox},
        {kThick, -1, StepsOpt::kSteps},        {kThick, 0, StepsOpt::kSteps},
        {kThick, 1e308, StepsOpt::kSteps},     {kOffset, -1, StepsOpt::kSteps},
        {kOffset, 1e308, StepsOpt::kSteps},    {kSides, 2, StepsOpt::kBox},
        {kSides, 2147483647, StepsOpt::kBox},  {kSides, -5, StepsOpt::kSlab},
        {kSizeX, 0, StepsOpt::kBox},
        {kSizeX, 1e308, StepsOpt::kBox},       {kSizeY, 1e308, StepsOpt::kSlab},
        {kToolDepth, -1, StepsOpt::kBox},      {kToolDepth, 0, StepsOpt::kSteps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.value));
        ClearBuildingNotes();
        StairRig rig;
        StepsOpt& opt = rig.Opt();
        opt.TypeM() = c.type;
        opt.BeamM() = 1;
        opt.RailM() = StepsOpt::kRailCurve;
        double sx = 1;
        double sy = 1;
        double depth = 0.45;
        switch (c.field) {
        case kDepth: opt.StepDepthM().m_value = c.value; break;
        case kHeight: opt.StepHeightM().m_value = c.value; break;
        case kThick: opt.ThicknessM().m_value = c.value; break;
        case kOffset: opt.StepOffsetM().m_value = c.value; break;
        case kSides: opt.SidesPerSegM().m_value = static_cast<std::int32_t>(c.value); break;
        case kSizeX: sx = c.value; break;
        case kSizeY: sy = c.value; break;
        case kToolDepth: depth = c.value; break;
        }
        Stair& stair = rig.Build(sx, sy, depth, c.field == kToolDepth);
        const Polys& mesh = rig.Frozen();
        EXPECT_TRUE(AllFinite(mesh));
        EXPECT_TRUE(AllFinite(stair.m_polys));
        EXPECT_TRUE(std::isfinite(rig.Depth()));
        EXPECT_TRUE(std::isfinite(opt.StepHeight().m_value));
        if (mesh.m_pols.Count() == 0 && c.value != 0 && c.field != kSizeX) {
            EXPECT_FALSE(BuildingNotes().empty());
        }
    }
}

namespace {

constexpr double kPi = 3.141592653589793;

DynamicArray<V> ChainOf(std::initializer_list<V> pnts)
{
    DynamicArray<V> out;
    for (const V& p : pnts)
        out.AddItemToArray(p, 4);
    return out;
}

V StartOf(const Seg& s)
{
    return s.CalcPnt(s.StartT());
}

V EndOf(const Seg& s)
{
    return s.CalcPnt(s.EndT());
}

// A chain stair of width 1 on side with the landings of platf, built at
// height (the step options follow a chain tool while it builds).
Stair& BuildChainStair(StairRig& rig, const DynamicArray<V>& pnts, int side, std::int32_t platf, double height,
                       bool force = false)
{
    NetTool chain;
    rig.Opt().m_stairTool = &chain;
    rig.Opt().PlatfM() = platf;
    Stair& stair = rig.Fresh();
    EXPECT_TRUE(stair.AllocLine(pnts, side, nullptr, 1, height, kTol));
    rig.Run(height, force);
    rig.Opt().m_stairTool = nullptr;
    return stair;
}

} // namespace

TEST(Stair, AllocLineOffsetsTheChainBySide)
{
    const struct {
        const char* what;
        std::vector<V> pnts;
        int side;
        double width, depth;
        int flights; // -1: refused
        V left0, left1, right0, right1; // the first flight's borders
    } cases[] = {
        {"one point", {V(0, 0, 0)}, 2, 1, 0, -1, {}, {}, {}, {}},
        {"width below tol", {V(0, 0, 0), V(3, 0, 0)}, 2, 1e-7, 0, -1, {}, {}, {}, {}},
        {"no such side", {V(0, 0, 0), V(3, 0, 0)}, 3, 1, 0, -1, {}, {}, {}, {}},
        {"Center, width 2", {V(0, 0, 0), V(3, 0, 0)}, 2, 2, 0, 1, V(0, 1, 0), V(3, 1, 0), V(0, -1, 0), V(3, -1, 0)},
        {"Left: the chain is the right border", {V(0, 0, 0), V(3, 0, 0)}, 0, 1, 0, 1, V(0, 1, 0), V(3, 1, 0),
         V(0, 0, 0), V(3, 0, 0)},
        {"Right: the chain is the left border", {V(0, 0, 0), V(3, 0, 0)}, 1, 1, 0, 1, V(0, 0, 0), V(3, 0, 0),
         V(0, -1, 0), V(3, -1, 0)},
        {"a spike point is dropped", {V(0, 0, 0), V(10, 0, 0), V(0, 0.1, 0), V(20, 0, 0)}, 0, 1, 0, 2, {}, {},
         V(0, 0, 0), V(0, 0.1, 0)},
        {"collinear points keep two flights", {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)}, 2, 2, 0, 2, V(0, 1, 0),
         V(1, 1, 0), V(0, -1, 0), V(1, -1, 0)},
        {"a negative depth lowers the chain", {V(0, 0, 0), V(3, 0, 0.5)}, 2, 2, -1.5, 1, V(0, 1, -1.5),
         V(3, 1, -1.5), V(0, -1, -1.5), V(3, -1, -1.5)},
    };
    for (const auto& c : cases) {
        StairRig rig;
        Stair& stair = rig.Fresh();
        DynamicArray<V> pnts;
        for (const V& p : c.pnts)
            pnts.AddItemToArray(p, 4);
        const bool ok = stair.AllocLine(pnts, c.side, nullptr, c.width, c.depth, kTol);
        ASSERT_EQ(ok, c.flights > 0) << c.what;
        EXPECT_EQ(pnts.Count(), static_cast<int>(c.pnts.size())) << c.what;
        if (!ok) {
            EXPECT_EQ(stair.m_cross.Count() + stair.m_left.Count() + stair.m_right.Count(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(stair.m_left.Count(), c.flights) << c.what;
        ASSERT_EQ(stair.m_right.Count(), c.flights) << c.what;
        ASSERT_EQ(stair.m_cross.Count(), c.flights + 1) << c.what;
        if (c.side != 0 || c.flights == 1) {
            ExpectNear(StartOf(stair.m_left.Get(0)), c.left0, c.what);
            ExpectNear(EndOf(stair.m_left.Get(0)), c.left1, c.what);
        }
        ExpectNear(StartOf(stair.m_right.Get(0)), c.right0, c.what);
        ExpectNear(EndOf(stair.m_right.Get(0)), c.right1, c.what);
        for (int i = 0; i <= c.flights; i++) {
            const Seg& cross = stair.m_cross.Get(i);
            const Seg& l = stair.m_left.Get(i == c.flights ? i - 1 : i);
            const Seg& r = stair.m_right.Get(i == c.flights ? i - 1 : i);
            ExpectNear(StartOf(cross), i == c.flights ? EndOf(l) : StartOf(l), c.what);
            ExpectNear(EndOf(cross), i == c.flights ? EndOf(r) : StartOf(r), c.what);
        }
    }
}

// A chain back on its start: four flights, the closing corner mitred like
// the others.
TEST(Stair, LockedChainIsBuiltAsALoop)
{
    for (const std::int32_t type : {StepsOpt::kBox, StepsOpt::kSlab}) {
        SCOPED_TRACE(type);
        StairRig rig;
        rig.Opt().TypeM() = type;
        Stair& stair = rig.Fresh();
        ASSERT_TRUE(stair.AllocLine(ChainOf({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0)}), 2, nullptr,
                                    1, 0, kTol));
        ASSERT_EQ(stair.m_left.Count(), 4);
        for (const int i : {0, 4}) {
            ExpectNear(StartOf(stair.m_cross.Get(i)), V(0.5, 0.5, 0), "closing corner, inside");
            ExpectNear(EndOf(stair.m_cross.Get(i)), V(-0.5, -0.5, 0), "closing corner, outside");
        }
        rig.Run(0);
        const MeshTopologyInfo topo = MeshTopology(rig.Frozen());
        EXPECT_GT(SignedVolume(stair.m_polys), 0);
        // Box steps stand on the ground: the last one's back meets the
        // first riser face to face, so only the slabs close round.
        if (type == StepsOpt::kSlab) {
            EXPECT_TRUE(topo.closed);
            EXPECT_EQ(topo.euler, 2);
        }
    }
}

TEST(Stair, AllocArcAndAllocSpiralSampleTheSweep)
{
    enum Kind { kArc, kSpiral };
    const struct {
        const char* what;
        Kind kind;
        double radius, radius2, angle;
        int cps; // 0: nothing built
        bool noted;
    } cases[] = {
        {"arc 0.3 rad", kArc, 2, 0, 0.3, 4, false},
        {"arc half turn", kArc, 2, 0, kPi, 8, false},
        {"spiral half turn", kSpiral, 2, 1, kPi, 9, false},
        {"arc full turn refused", kArc, 2, 0, 2 * kPi, 0, false},
        {"arc full turn backwards", kArc, 2, 0, -2 * kPi, 16, false},
        {"arc radius below tol", kArc, 1e-7, 0, 1, 0, false},
        {"arc angle below tol", kArc, 2, 0, 1e-7, 0, false},
        {"spiral of no width", kSpiral, 2, 2, 1, 0, false},
        {"spiral of 33 turns", kSpiral, 2, 1, 66 * kPi, 0, true},
        {"arc sweep 1e308", kArc, 2, 0, 1e308, 0, true},
        {"spiral of 32 turns", kSpiral, 2, 1, -64 * kPi, 513, false},
    };
    for (const auto& c : cases) {
        ClearBuildingNotes();
        StairRig rig;
        Stair& stair = rig.Fresh();
        if (c.kind == kArc)
            stair.AllocArc(nullptr, c.radius, c.angle, 1, kTol);
        else
            stair.AllocSpiral(nullptr, c.radius, c.radius2, c.angle, 1, kTol);
        EXPECT_EQ(BuildingNotes().empty(), !c.noted) << c.what;
        if (c.cps == 0) {
            EXPECT_TRUE(stair.m_csys.IsEmpty()) << c.what;
            EXPECT_EQ(stair.m_cross.Count() + stair.m_left.Count() + stair.m_right.Count(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(stair.m_cross.Count(), 2) << c.what;
        const Seg& arc = c.kind == kArc ? stair.m_cross.Get(0) : stair.m_right.Get(0);
        EXPECT_EQ(arc.Count(), c.cps) << c.what;
        ExpectNear(StartOf(arc), V(c.radius, 0, 0), c.what);
        ExpectNear(EndOf(arc), V(c.radius * std::cos(c.angle), c.radius * std::sin(c.angle), 0), c.what);
        if (c.kind == kArc) {
            EXPECT_FALSE(stair.m_cross.IsObj(1)) << c.what;
            ExpectNear(EndOf(stair.m_left.Get(0)), V(0, 0, 0), c.what);
            ExpectNear(EndOf(stair.m_right.Get(0)), V(0, 0, 0), c.what);
        } else {
            EXPECT_EQ(stair.m_left.Get(0).Count(), c.cps) << c.what;
            ExpectNear(StartOf(stair.m_cross.Get(0)), V(c.radius2, 0, 0), c.what);
        }
    }
    // A spiral about its axis: the tolerance is the inner radius.
    StairRig rig;
    Stair& stair = rig.Fresh();
    stair.AllocSpiral(nullptr, 1, 0, kPi / 2, 1, kTol);
    ExpectNear(StartOf(stair.m_left.Get(0)), V(kTol, 0, 0), "inner radius");
}

// A negative depth lowers the base by |depth|; the arc stair then climbs
// from the centre, the spiral stair walks backwards with its sides swapped.
TEST(Stair, NegativeDepthTurnsThePathsAround)
{
    {
        StairRig rig;
        Stair& stair = rig.Fresh();
        stair.AllocArc(nullptr, 2, kPi / 2, -1, kTol);
        EXPECT_FALSE(stair.m_cross.IsObj(0));
        ASSERT_TRUE(stair.m_cross.IsObj(1));
        ExpectNear(StartOf(stair.m_cross.Get(1)), V(0, 2, -1), "arc reversed");
        ExpectNear(StartOf(stair.m_left.Get(0)), V(0, 0, -1), "left from the centre");
        ExpectNear(EndOf(stair.m_left.Get(0)), V(0, 2, -1), "left to the arc");
        ExpectNear(EndOf(stair.m_right.Get(0)), V(2, 0, -1), "right to the arc");
    }
    {
        StairRig rig;
        Stair& stair = rig.Fresh();
        stair.AllocSpiral(nullptr, 1, 0.5, kPi / 2, -1, kTol);
        ExpectNear(StartOf(stair.m_left.Get(0)), V(0, 1, -1), "left: the outer arc from the end");
        ExpectNear(EndOf(stair.m_left.Get(0)), V(1, 0, -1), "left: the outer arc to the start");
        ExpectNear(StartOf(stair.m_right.Get(0)), V(0, 0.5, -1), "right: the inner arc from the end");
        ExpectNear(StartOf(stair.m_cross.Get(0)), V(0, 1, -1), "down edge");
        ExpectNear(EndOf(stair.m_cross.Get(0)), V(0, 0.5, -1), "down edge");
        ExpectNear(StartOf(stair.m_cross.Get(1)), V(1, 0, -1), "up edge");
        ExpectNear(EndOf(stair.m_cross.Get(1)), V(0.5, 0, -1), "up edge");
        EXPECT_ASRT(stair.AllocSpiral(nullptr, 1, 0.5, 1, -1, kTol), "MoveObjM", "m_obj==__null");
    }
}

// The solids of the path stairs: closed, positive, of the volumes the
// steps give (arc and spiral within their frozen arcs).
TEST(Stair, PathStairSolidsAreClosedAndPositive)
{
    enum Kind { kLine, kCorner, kArc, kSpiral };
    const struct {
        const char* what;
        Kind kind;
        double angle, depth;
        std::int32_t type;
        int euler;
        double volume, rel, height;
        bool reverse;
    } cases[] = {
        {"line, 10 Box steps", kLine, 0, 0, StepsOpt::kBox, 2, 2.475, 1e-9, 1.5, false},
        {"corner landing", kCorner, 0, 0, StepsOpt::kBox, 2, 6.0, 1e-9, 2.25, false},
        {"arc, Box", kArc, kPi / 2, 0, StepsOpt::kBox, 2, 1.346397, 0.005, 1.05, false},
        {"arc backwards, Box", kArc, -kPi / 2, 0, StepsOpt::kBox, 2, 1.346397, 0.005, 1.05, true},
        {"arc from the centre, Box", kArc, kPi / 2, -1, StepsOpt::kBox, 2, 0, 0, 1.05, false},
        {"arc, Slab", kArc, kPi / 2, 0, StepsOpt::kSlab, 2, 0, 0, 1.05, false},
        {"arc, Steps", kArc, kPi / 2, 0, StepsOpt::kSteps, 14, 0, 0, 1.05, false},
        {"spiral, Box", kSpiral, kPi / 2, 0, StepsOpt::kBox, 2, 0.235619, 0.005, 0.45, false},
        {"spiral backwards, Box", kSpiral, -kPi / 2, 0, StepsOpt::kBox, 2, 0.235619, 0.005, 0.45, true},
        {"spiral lowered, Box", kSpiral, kPi / 2, -1, StepsOpt::kBox, 2, 0.235619, 0.005, 0.45, false},
        {"spiral, second radius outside", kSpiral, kPi / 2, 0, StepsOpt::kBox, 2, 0, 0, 0, false},
        {"spiral backwards, second radius outside", kSpiral, -kPi / 2, -1, StepsOpt::kSlab, 2, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        StairRig rig;
        rig.Opt().TypeM() = c.type;
        rig.Opt().SidesPerSegM().m_value = 64;
        NetTool chain;
        Stair& stair = rig.Fresh();
        switch (c.kind) {
        case kLine: ASSERT_TRUE(stair.AllocLine(ChainOf({V(0, 0, 0), V(3, 0, 0)}), 0, nullptr, 1, 0, kTol)); break;
        case kCorner:
            rig.Opt().m_stairTool = &chain;
            rig.Opt().PlatfM() = Stair::kPlatfCorner;
            ASSERT_TRUE(stair.AllocLine(ChainOf({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}), 0, nullptr, 1, 0, kTol));
            break;
        case kArc: stair.AllocArc(nullptr, 2, c.angle, c.depth, kTol); break;
        case kSpiral: stair.AllocSpiral(nullptr, 1, c.height == 0 ? 1.5 : 0, c.angle, c.depth, kTol); break;
        }
        rig.Run(c.depth, false, c.reverse);
        rig.Opt().m_stairTool = nullptr;
        if (c.height > 0) {
            EXPECT_NEAR(std::fabs(rig.Depth()), c.height, 1e-9) << c.what;
        }
        const Polys& mesh = rig.Frozen();
        const MeshTopologyInfo topo = MeshTopology(mesh);
        EXPECT_TRUE(topo.closed) << c.what;
        EXPECT_EQ(topo.euler, c.euler) << c.what;
        const double volume = SignedVolume(mesh);
        EXPECT_GT(volume, 0) << c.what;
        if (c.volume > 0) {
            EXPECT_NEAR(volume, c.volume, c.volume * c.rel) << c.what;
        }
        if (c.kind == kLine) {
            EXPECT_EQ(UsedPnts(mesh), 152) << c.what;
        }
        if (c.kind == kArc && c.depth >= 0) {
            // The last step has no back edge: its sides end on one point.
            const Step& last = stair.m_steps.Get(stair.m_steps.LastI());
            EXPECT_FALSE(last.m_back.IsObj()) << c.what;
            const V l = last.m_left.Get(last.m_left.LastI()).EndCP();
            const V r = last.m_right.Get(last.m_right.LastI()).EndCP();
            EXPECT_TRUE(l.x == r.x && l.y == r.y && l.z == r.z) << c.what;
        }
    }
}

TEST(Stair, LandingFlagsFollowPlatfAndTheDepthSign)
{
    const struct {
        std::int32_t platf;
        double depth;
        const char* records;
    } cases[] = {
        {Stair::kPlatfOdd, 1, "10001000"},   {Stair::kPlatfOdd, -1, "00010001"},
        {Stair::kPlatfEven, 1, "00010001"},  {Stair::kPlatfEven, -1, "10001000"},
        {Stair::kPlatfCorner, 1, "000000000000"}, {Stair::kPlatfNone, 1, "000000000000"},
    };
    for (const auto& c : cases) {
        StairRig rig;
        BuildChainStair(rig, ChainOf({V(0, 0, 0), V(0.9, 0, 0), V(1.8, 0, 0), V(2.7, 0, 0), V(3.6, 0, 0)}), 2, c.platf,
                        c.depth);
        EXPECT_EQ(rig.Records(), c.records) << c.platf << " " << c.depth;
    }
    EXPECT_TRUE(Stair::IsLandingFlight(Stair::kPlatfOdd, 0, std::nan("")) == false);
    EXPECT_TRUE(Stair::IsLandingFlight(Stair::kPlatfOdd, 1, std::nan("")));
}

TEST(Stair, LandingsOfAChainStair)
{
    // One 90 degree turn: the end triangle of the first flight and the start
    // triangle of the second merge into one landing.
    {
        StairRig rig;
        Stair& stair = BuildChainStair(rig, ChainOf({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}), 0, Stair::kPlatfCorner, 0);
        EXPECT_EQ(rig.Records(), "000000010000000");
        const Step& landing = stair.m_steps.Get(7);
        ExpectNear(StartOf(landing.m_front.Obj()), V(2, 1, 0), "landing front");
        ExpectNear(EndOf(landing.m_front.Obj()), V(2, 0, 0), "landing front");
        ExpectNear(StartOf(landing.m_back.Obj()), V(2, 1, 0), "landing back");
        ExpectNear(EndOf(landing.m_back.Obj()), V(3, 1, 0), "landing back");
        ExpectNear(EndOf(stair.m_steps.Get(6).m_right.Get(0)), V(2, 0, 0), "steps only where the borders overlap");
    }
    // Ten steps and a landing: a forced height of 2.2 gives steps of 0.2.
    {
        StairRig rig;
        BuildChainStair(rig, ChainOf({V(0, 0, 0), V(3, 0, 0), V(3.9, 0, 0)}), 2, Stair::kPlatfEven, 2.2, true);
        EXPECT_EQ(rig.Records(), "00000000001");
        EXPECT_NEAR(rig.Opt().StepHeight().m_value, 0.2, 1e-12);
    }
    // Slab steps from a whole-flight landing: the landing's riser breaks
    // where its sides do, and the solid closes.
    for (const double depth : {1.0, -1.0}) {
        StairRig rig;
        rig.Opt().TypeM() = StepsOpt::kSlab;
        BuildChainStair(rig, ChainOf({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}), 0,
                        depth < 0 ? Stair::kPlatfEven : Stair::kPlatfOdd, depth);
        EXPECT_EQ(rig.Records().substr(0, 2), "10") << depth;
        const MeshTopologyInfo topo = MeshTopology(rig.Frozen());
        EXPECT_TRUE(topo.closed) << depth;
        EXPECT_EQ(topo.euler, 2) << depth;
        EXPECT_GT(SignedVolume(rig.stair->m_polys), 0) << depth;
    }
    // Platf means nothing to a stair not drawn with the chain tool.
    {
        RectTool rect;
        ArcTool arc;
        for (int k = 0; k < 3; k++) {
            StairRig rig;
            rig.Opt().PlatfM() = Stair::kPlatfOdd;
            if (k == 0)
                rig.Opt().m_stairTool = &rect;
            else
                rig.Opt().m_stairTool = &arc;
            Stair& stair = rig.Fresh();
            if (k == 0)
                stair.AllocRect(1, 0, nullptr, 0.9, 1, 0.45);
            else if (k == 1)
                stair.AllocArc(nullptr, 2, 1, 1, kTol);
            else
                stair.AllocSpiral(nullptr, 2, 1, 1, 1, kTol);
            EXPECT_FALSE(stair.HasLandings()) << k;
            rig.Run(1);
            rig.Opt().m_stairTool = nullptr;
            EXPECT_EQ(rig.Records().find('1'), std::string::npos) << k;
            EXPECT_GT(stair.m_steps.Count(), 0) << k;
        }
    }
}

// A landing flight whose steps cannot be divided resets the builder: no
// records, no output, and the height rule changes nothing.
TEST(Stair, FailedLandingFlightResetsTheBuilder)
{
    StairRig rig;
    Stair& stair =
        BuildChainStair(rig, ChainOf({V(0, 0, 0), V(0, 100, 0), V(3, 100, 0)}), 0, Stair::kPlatfCorner, 0.7);
    EXPECT_EQ(stair.m_steps.Count(), 0);
    EXPECT_EQ(stair.m_cross.Count() + stair.m_left.Count() + stair.m_right.Count(), 0);
    EXPECT_EQ(stair.m_polys.m_surfs.Count(), 0);
    EXPECT_EQ(rig.Depth(), 0.7);
    EXPECT_EQ(rig.Opt().StepHeight().m_value, 0.15);

    // What the flight itself refuses.
    std::unique_ptr<Seg> a(Line(V(0, 0, 0), V(1, 0, 0)));
    std::unique_ptr<Seg> b(Line(V(0, 1, 0), V(1, 1, 0)));
    std::unique_ptr<Seg> d(Line(V(0, 1, 0), V(0, 0, 0)));
    std::unique_ptr<Seg> u(Line(V(1, 1, 0), V(1, 0, 0)));
    StairRig plain;
    Stair& s = plain.Fresh();
    s.AllocRect(1, 0, nullptr, 1, 1, 0);
    EXPECT_FALSE(s.AllocPlatfFlight(b.get(), a.get(), nullptr, u.get(), false, kTol));
    EXPECT_FALSE(s.AllocPlatfFlight(nullptr, nullptr, d.get(), u.get(), true, kTol));
    EXPECT_TRUE(s.AllocPlatfFlight(b.get(), nullptr, d.get(), u.get(), false, kTol));
    EXPECT_EQ(plain.Records(), "1");
}

// What a user can type into a path stair: no stop, no coordinate that is
// not finite; a mesh, or none with the reason noted.
TEST(Stair, TypedPathValuesGiveFiniteMeshesOrNone)
{
    enum Field { kWidth, kArcRadius, kArcAngle, kSpiralRadius, kSpiralAngle, kSides, kHeight };
    const struct {
        Field field;
        double value;
        bool built;
    } cases[] = {
        {kWidth, 0, false},         {kWidth, 1e308, true},       {kArcRadius, 0, false},
        {kArcRadius, -1, true},     {kArcRadius, 1e308, false},   {kArcAngle, 0, false},
        {kArcAngle, -1, true},      {kArcAngle, 1e308, false},    {kSpiralRadius, 0, false},
        {kSpiralRadius, -1, true},  {kSpiralRadius, 1e308, false}, {kSpiralAngle, 0, false},
        {kSpiralAngle, -1, true},   {kSpiralAngle, 1e308, false}, {kSides, 2147483647, true},
        {kHeight, -1, true},        {kHeight, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.value));
        ClearBuildingNotes();
        StairRig rig;
        Stair& stair = rig.Fresh();
        double height = 1;
        switch (c.field) {
        case kWidth: stair.AllocLine(ChainOf({V(0, 0, 0), V(3, 0, 0)}), 2, nullptr, c.value, 1, kTol); break;
        case kArcRadius: stair.AllocArc(nullptr, c.value, 1, 1, kTol); break;
        case kArcAngle: stair.AllocArc(nullptr, 2, c.value, 1, kTol); break;
        case kSpiralRadius: stair.AllocSpiral(nullptr, c.value, 0.5, 1, 1, kTol); break;
        case kSpiralAngle: stair.AllocSpiral(nullptr, 2, 0.5, c.value, 1, kTol); break;
        case kSides:
            rig.Opt().SidesPerSegM().m_value = 2147483647;
            stair.AllocArc(nullptr, 2, 1, 1, kTol);
            break;
        case kHeight:
            height = c.value;
            stair.AllocLine(ChainOf({V(0, 0, 0), V(3, 0, 0)}), 2, nullptr, 1, c.value, kTol);
            break;
        }
        rig.Run(height, c.field == kHeight);
        const Polys& mesh = rig.Frozen();
        EXPECT_TRUE(AllFinite(mesh));
        EXPECT_TRUE(std::isfinite(rig.Depth()));
        EXPECT_TRUE(std::isfinite(rig.Opt().StepHeight().m_value));
        EXPECT_EQ(mesh.m_pols.Count() > 0, c.built);
        if (!c.built && c.value != 0) {
            EXPECT_FALSE(BuildingNotes().empty());
        }
    }
}

// The count the point limit weighs a stair by is the freeze's own: for
// rectangle, arc and spiral runs of every step type, with and without
// surface rails, the mesh holds after the freeze exactly the points counted
// before it, at any division.
TEST(Stair, TheFreezeCountIsThePointsTheFreezeLeaves)
{
    int curved = 0;
    for (int kind = 0; kind < 3; kind++)
        for (const int type : {StepsOpt::kBox, StepsOpt::kSlab, StepsOpt::kSteps})
            for (const int rail : {StepsOpt::kRailNone, StepsOpt::kRailSurface})
                for (const int div : {1, 2, 3, 8, 33}) {
                    StairRig rig;
                    rig.Opt().TypeM() = type;
                    rig.Opt().RailM() = rail;
                    Stair& stair = rig.Fresh();
                    if (kind == 0)
                        stair.AllocRect(1, 0, nullptr, 0.9, 1, 0.45);
                    else if (kind == 1)
                        stair.AllocArc(nullptr, 2, 1, 1, kTol);
                    else
                        stair.AllocSpiral(nullptr, 2, 0.5, 2 * kPi, 1, kTol);
                    rig.Run(1);
                    Polys& mesh = stair.m_polys;
                    mesh.NSurfToFSurf(kTol);
                    mesh.FSurfsToPols();
                    mesh.FreeCache();
                    mesh.RefreshSurfTop();
                    curved += mesh.m_surfs.Count() > 0 ? 1 : 0;
                    const std::int64_t count = mesh.FreezePntCount(div);
                    mesh.FreezeSurfs(div);
                    EXPECT_EQ(mesh.m_pnts.Count(), count) << kind << " " << type << " " << rail << " " << div;
                }
    // Every arc and spiral run keeps surfaces to freeze; the rectangle's
    // flat ones are polygons by then.
    EXPECT_GE(curved, 60);
}

} // namespace Stair_test
