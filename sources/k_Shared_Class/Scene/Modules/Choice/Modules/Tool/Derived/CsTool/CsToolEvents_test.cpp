#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CsToolScene.h"
#include "testing/TestCsTool.h"

namespace CsToolEvents_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

using Press = CsToolScene<TestCsTool>;

} // namespace

// The first button of the default group, in the view box's lower right
// corner.
TEST_F(Press, AButtonTakesThePressAndNothingElse)
{
    std::unique_ptr<Tag> tag = IntTag(0);
    tool.AddTagBut(0, 0, 0, 0, 0, "b", tag.get());
    tool.ToolRayCsM().m_value = BRay<double>(V(1, 1, 0), V(0, 1, 0));
    tool.SetDirtRecur();
    tool.Refresh();
    Ev().PressAtPix(PixFromCorner(20, 40));
    EXPECT_EQ(tool.ProcessDown(Ev(), scene), 2);
    EXPECT_EQ(tag->Get().CellSKey(), CellKey::IntCell);
    EXPECT_EQ(static_cast<const IntCell&>(tag->Get()).m_value, 1) << "the button's own action";
    EXPECT_FALSE(tool.IsDirt());
    EXPECT_FALSE(tool.IsWorkUcsValid());
    EXPECT_FALSE(tool.HasToolCsys());
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(1, 1, 0));
    EXPECT_FALSE(Ev().IsChosenPick()) << "no snap ran";
}

// Outside a phase the press starts a construction (7), inside it goes on
// (8); the first press places the work UCS, marks the tool and moves the
// tool CS origin to the snapped point.
TEST_F(Press, FirstAndNextPress)
{
    tool.SetDirtRecur();
    tool.Refresh();
    EXPECT_EQ(Down(V(2, 3, 0)), 7);
    EXPECT_TRUE(tool.IsDirt());
    EXPECT_TRUE(tool.IsWorkUcsValid());
    EXPECT_EQ(tool.Phase().m_value, 0) << "the concrete tool sets the phase";
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(2, 3, 0));
    tool.PhaseM().m_value = 1;
    EXPECT_EQ(Down(V(5, 1, 0)), 8);
    EXPECT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(2, 3, 0)) << "a next press leaves the tool CS";
}

// In a phase a strip button under the press takes it (0): its index is kept
// and the tool refreshed; outside a phase the strip is passed over.
TEST_F(Press, AStripButtonTakesAPressInAPhase)
{
    std::unique_ptr<Tag> tag = IntTag(0);
    UcsBut* but = new UcsBut(0, 0, 0, 0, 0, "x", tag.get(), &tool);
    but->m_visible = true;
    CSys<double> own;
    own.SetIdentity();
    own.m_o = V(10, 20, 0);
    but->m_csys = &own;
    Container<UcsBut>& strip = tool.m_ucs_buts;
    strip.m_array = MoveItemToCont(strip.m_array, strip.m_count, strip.m_count_mem, but, 4);

    EXPECT_EQ(Down(V(10, 20, 0)), 7);
    EXPECT_TRUE(tool.m_ucs_but_i.Undefined());
    EXPECT_EQ(tag->CellT<IntCell>().m_value, 0);
    tool.PhaseM().m_value = 1;
    EXPECT_EQ(Down(V(10, 20, 0)), 0);
    EXPECT_EQ(int(tool.m_ucs_but_i), 0);
    EXPECT_EQ(tag->CellT<IntCell>().m_value, 1);
    EXPECT_TRUE(tool.m_origin_hnd.IsObj()) << "refreshed in the phase";
    EXPECT_FALSE(tool.IsDirt());
    EXPECT_EQ(Down(V(-30, -20, 0)), 8);
    EXPECT_TRUE(tool.m_ucs_but_i.Undefined());
}

// With "Fix" 0 the first press turns the ray back to the work UCS X axis;
// with 1 it keeps it. Either way the origin lands on the snapped point.
TEST_F(Press, FirstPressResetsTheDirectionUnlessFixed)
{
    struct Case {
        int fix;
        V dir;
    } const cases[] = {{0, V(1, 0, 0)}, {1, V(0, 1, 0)}};
    for (const Case& c : cases) {
        tool.Reset();
        tool.WorkUcsM().SetActive(false);
        tool.FixM().m_value = c.fix;
        tool.ToolRayCsM().m_value = BRay<double>(V(0, 0, 0), V(0, 1, 0));
        EXPECT_EQ(Down(V(2, 3, 0)), 7);
        EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, c.dir) << c.fix;
        EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(2, 3, 0)) << c.fix;
    }
}

// Only Shift together with an enabled clone module sets "Cloned", at the
// first press and at the next.
TEST_F(Press, ShiftClonesOnlyWhenCloningIsEnabled)
{
    struct Case {
        int enabled;
        std::int32_t flags;
        int cloned;
    } const cases[] = {{1, BEvent::kShift, 1}, {1, 0, 0}, {0, BEvent::kShift, 0}};
    for (int phase : {0, 1}) {
        for (const Case& c : cases) {
            tool.Reset();
            tool.PhaseM().m_value = phase;
            tool.CloneM().EnabledM().m_value = c.enabled;
            tool.CloneM().ClonedM().m_value = 0;
            EXPECT_EQ(Down(V(1, 1, 0), c.flags), 7 + phase);
            EXPECT_EQ(tool.Clone().Cloned().m_value, c.cloned) << phase << c.enabled << c.flags;
        }
    }
}

// A construction handle dragged with "Fix" 1, or carrying the tool CS
// origin, moves the whole construction; otherwise only itself. A handle
// whose value type says "Adjust" 0 drags its value instead of moving.
TEST_F(Press, DragMovesTheActiveHandle)
{
    struct Case {
        int fix;
        std::int32_t flags;
        bool all;
    } const cases[] = {{0, 0, false}, {1, 0, true}, {0, CsHnd::kToolCsOrigin, true}};
    for (const Case& c : cases) {
        tool.Reset();
        tool.FixM().m_value = c.fix;
        ASSERT_EQ(Down(V(0, 0, 0)), 7);
        tool.PhaseM().m_value = 1;
        CsHnd a(V(1, 0, 0), tool, c.flags | CsHnd::kMoveAll, 0);
        CsHnd b(V(0, 1, 0), tool, 0, 0);
        tool.m_hnd.AddNew(4) = &a;
        tool.m_hnd.AddNew(4) = &b;
        tool.active_hnd = &a;
        EXPECT_EQ(Drag(V(4, 0, 0)), 0);
        EXPECT_EQ((a.CsFlags() & CsHnd::kMoveAll) != 0, c.all) << c.fix << c.flags;
        EXPECT_EQ(a.Pos(), V(4, 0, 0));
        EXPECT_EQ(b.Pos(), c.all ? V(3, 1, 0) : V(0, 1, 0)) << c.fix << c.flags;
        EXPECT_NE(a.PickP(), nullptr) << "the drag's pick is kept";
        tool.active_hnd.Release();
    }
    // Without an active handle the drag is the buttons' alone.
    EXPECT_EQ(Drag(V(4, 0, 0)), 0);
}

// A handle whose value type says "Adjust" 0, or 1 with Shift held, drags
// its value and stays; otherwise it follows the cursor and the value stays.
TEST_F(Press, DragOfAValueHandleByAdjust)
{
    struct Case {
        int adjust;
        std::int32_t flags;
        bool value;
    } const cases[] = {{0, 0, true}, {1, 0, false}, {1, BEvent::kShift, true}, {-1, BEvent::kShift, false}};
    for (const Case& c : cases) {
        tool.Reset();
        ASSERT_EQ(Down(V(0, 0, 0)), 7);
        HCell owner;
        Tag value{"Val", &owner, new DblCell()};
        Tag type{"Type", &owner, new ValType()};
        type.CellTM<ValType>().TypeDirt().m_value = 1;
        type.CellTM<ValType>().AdjustDirt().m_value = c.adjust;
        Hnd hnd(&value, &type);
        hnd.SetPosAndStart(V(1, 1, 0));
        hnd.SetTagDbl(2);
        hnd.StartDrag();
        tool.m_hnd.AddNew(4) = &hnd;
        tool.active_hnd = &hnd;
        Ev().PressAt(V(1, 1, 0));
        EXPECT_EQ(Drag(V(6, 1, 0), c.flags), 0);
        EXPECT_EQ(hnd.TagDbl() != 2, c.value) << c.adjust << " " << c.flags;
        EXPECT_EQ(hnd.Pos() == V(1, 1, 0), c.value) << c.adjust << " " << c.flags;
        tool.active_hnd.Release();
    }
}

// FitWorkUcs on a placed work UCS with the default ray: an axis system at
// the origin, the axis view's to rounding, becomes exactly the axis view's;
// one off the origin by more than 1e-10, or turned in the view's plane (a
// half or a quarter turn about its k), is a general plane and keeps its axes.
TEST(CsToolFit, AxisKindsOfTheHostMatrix)
{
    struct Case {
        V i_in, j_in, k, o;
        int kind;
        V i, origin;
    } const cases[] = {
        {V(1, 0, 0), V(0, 1, 0), V(0, 0, -1), V(0, 0, 0), 5, V(1, 0, 0), V(0, 0, 0)},
        {V(-1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0), 2, V(-1, 0, 0), V(0, 0, 0)},
        {V(-1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1e-11, 0, 0), 2, V(-1, 0, 0), V(0, 0, 0)},
        {V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1e-9, 0, 0), 6, V(1, 0, 0), V(1e-9, 0, 0)},
        {V(1, 3e-11, 0), V(0, 1, 0), V(0, 0, -1), V(0, 0, 0), 5, V(1, 0, 0), V(0, 0, 0)},
        {V(-1, 0, 0), V(0, -1, 0), V(0, 0, -1), V(0, 0, 0), 6, V(-1, 0, 0), V(0, 0, 0)},
        {V(1, 0, 0), V(0, -1, 0), V(0, 0, 1), V(0, 0, 0), 6, V(1, 0, 0), V(0, 0, 0)},
        {V(0, 1, 0), V(-1, 0, 0), V(0, 0, -1), V(0, 0, 0), 6, V(0, 1, 0), V(0, 0, 0)},
        {V(0, 0, 1), V(0, 1, 0), V(1, 0, 0), V(0, 0, 0), 0, V(0, 0, 1), V(0, 0, 0)},
    };
    for (const Case& c : cases) {
        TestCsTool tool;
        const CSys<double> host(c.i_in, c.j_in, c.k, c.o);
        tool.WorkUcsM().Alloc(host);
        tool.ToolRayCsTagM().Refresh();
        tool.FitWorkUcs(host);
        const CSys<double>& ucs = tool.WorkUcs().CSysC();
        SCOPED_TRACE(testing::Message() << "i " << c.i_in.x << " " << c.i_in.y << " k " << c.k.x << " " << c.k.z
                                        << " o " << c.o.x);
        EXPECT_EQ(tool.WorkUcs().ViewKind(), c.kind);
        EXPECT_EQ(ucs.m_i, c.i);
        EXPECT_EQ(ucs.m_k, c.k);
        EXPECT_EQ(ucs.m_o, c.origin);
        EXPECT_TRUE(tool.ToolRayCsTag().IsDirt()) << "SetToolCs ran";
    }
}

// A ray off the work UCS X axis is reset, so that the tool CS is the work
// UCS; one along it moves the work UCS so that the tool CS origin lands on
// the host origin, also for a ray point off the UCS plane.
TEST(CsToolFit, TheToolCsLandsOnTheHostOrigin)
{
    const CSys<double> host(V(0, 1, 0), V(0, 0, 1), V(1, 0, 0), V(5, 6, 7));
    TestCsTool along;
    along.WorkUcsM().Alloc(host);
    along.ToolRayCsM().m_value = BRay<double>(V(2, 3, 4), V(1, 0, 0));
    along.FitWorkUcs(host);
    CSys<double> cs;
    ASSERT_TRUE(along.ToolCs(cs));
    // The ray's height too: a frame read back from a document stays where
    // it was written.
    EXPECT_EQ(cs.m_o, V(5, 6, 7));
    EXPECT_EQ(along.WorkUcs().CSysC().m_o, V(5 - 4, 6 - 2, 7 - 3));
    TestCsTool turned;
    turned.WorkUcsM().Alloc(host);
    turned.ToolRayCsM().m_value = BRay<double>(V(2, 3, 0), V(0, 1, 0));
    turned.FitWorkUcs(host);
    EXPECT_EQ(turned.ToolRayCs().m_value.m_pnt, V(0, 0, 0));
    EXPECT_EQ(turned.ToolRayCs().m_value.m_norm, V(1, 0, 0));
    EXPECT_EQ(turned.WorkUcs().CSysC().m_o, V(5, 6, 7));
}

TEST(CsToolSync, ModesByPlacement)
{
    const CSys<double> host(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 4));
    const CSys<double> before(V(1, 0, 0), V(0, 0, 1), V(0, -1, 0), V(1, 0, 0));
    {
        TestCsTool tool;
        tool.WorkUcsM().Alloc(before);
        EXPECT_FALSE(tool.SyncWorkUcs(host, 2));
        EXPECT_EQ(tool.WorkUcs().CSysC().m_o, V(1, 0, 0));
        EXPECT_EQ(tool.WorkUcs().CSysC().m_k, V(0, -1, 0));
    }
    {
        TestCsTool tool;
        EXPECT_FALSE(tool.SyncWorkUcs(host, 3));
        EXPECT_FALSE(tool.WorkUcs().Active());
        EXPECT_TRUE(tool.SyncWorkUcs(host, 2));
        EXPECT_TRUE(tool.WorkUcs().Active());
        EXPECT_EQ(tool.WorkUcs().ViewKind(), 6);
        EXPECT_EQ(tool.WorkUcs().CSysC().m_o, V(0, 0, 4));
        EXPECT_FALSE(tool.SyncWorkUcs(host, 5));
    }
    TestCsTool placed;
    placed.WorkUcsM().Alloc(before);
    EXPECT_ASRT(placed.SyncWorkUcs(host, 0), "SyncWorkUcs", "!Active()");
}

// A first work UCS taken from the host matrix turns as the host's frames do
// (i x j = -k): a reflected matrix, as a mirrored copy's node has, gives its
// j reversed, so that the tool frame (made from the UCS's i and k) shares
// the UCS's axes and the tool's data keep their coordinates; a matrix that
// turns the host's way is taken as it is.
TEST(CsToolSync, AFirstWorkUcsTurnsAsTheHostFrames)
{
    struct Case {
        CSys<double> host;
        V j;
    } const cases[] = {
        {CSys<double>(V(-1, 0, 0), V(0, 0, 1), V(0, 1, 0), V(26, 0, 0)), V(0, 0, -1)},
        {CSys<double>(V(1, 0, 0), V(0, 0, 1), V(0, 1, 0), V(-14, 0, 0)), V(0, 0, 1)},
    };
    for (const Case& c : cases)
        for (int mode : {0, 1, 2}) {
            TestCsTool tool;
            tool.ToolRayCsM().m_value = BRay<double>(V(14, 0, 0), V(1, 0, 0));
            ASSERT_TRUE(tool.SyncWorkUcs(c.host, mode)) << mode;
            const CSys<double>& ucs = tool.WorkUcs().CSysC();
            EXPECT_EQ(ucs.m_i, c.host.m_i) << mode;
            EXPECT_EQ(ucs.m_j, c.j) << mode;
            EXPECT_EQ(ucs.m_k, c.host.m_k) << mode;
            CSys<double> cs;
            ASSERT_TRUE(tool.ToolCs(cs)) << mode;
            EXPECT_EQ(cs.m_j, ucs.m_j) << mode;
            if (mode != 2) {
                EXPECT_EQ(cs.m_o, c.host.m_o) << mode;
            }
        }
}

// A placed tool whose node moved follows it (mode 3): its frame is the moved
// one even when a refresh took the ray's mark before the frame was asked for,
// as when another object has the focus meanwhile.
TEST(CsToolSync, AFollowedNodeMovesTheToolFrame)
{
    const CSys<double> at(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0));
    const CSys<double> moved(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(3, 0, 0));
    TestCsTool tool;
    tool.WorkUcsM().Alloc(at);
    tool.FitWorkUcs(at);
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(0, 0, 0));
    ASSERT_TRUE(tool.SyncWorkUcs(moved, 3));
    tool.ToolRayCsTagM().Refresh();
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(3, 0, 0));
    EXPECT_EQ(tool.WorkUcs().CSysC().m_o, V(3, 0, 0));
}

// The frame a tool takes from a node at a slant, mirrored or far out, its j
// rebuilt from i and k, is the node's to rounding, in the host's turn; a
// frame moved or turned by more than rounding, or a mirrored node's matrix
// taken as it is, is not.
TEST(CsToolSync, TheFrameTakenFromANodeIsTheNodes)
{
    const double c = 0.97808219178082156, s = 0.20821917808219204;
    const CSys<double> slanted(V(c, 0, -s), V(0, -1, 0), V(s, 0, c), V(1.8224657534246576, 0, 0.31342465753424675));
    CSys<double> mirrored = slanted;
    mirrored.m_j = V(0, 1, 0);
    CSys<double> far = slanted;
    far.m_o = V(1e5 + 0.3, 2.5, -7e4);
    EXPECT_FALSE(CsTool::TurnsAgainstHost(slanted));
    EXPECT_TRUE(CsTool::TurnsAgainstHost(mirrored));
    EXPECT_EQ(CsTool::HostHanded(mirrored).m_j, V(0, -1, 0));
    for (const CSys<double>& node : {slanted, mirrored, far}) {
        TestCsTool tool;
        ASSERT_TRUE(tool.SyncWorkUcs(node, 1));
        CSys<double> cs;
        ASSERT_TRUE(tool.ToolCs(cs));
        EXPECT_TRUE(CsTool::IsNodeFrame(cs, node));
        CSys<double> moved = cs;
        moved.m_o.x += 1e-9 * std::max(1.0, node.m_o.Length());
        EXPECT_FALSE(CsTool::IsNodeFrame(moved, node));
        CSys<double> turned = cs;
        turned.m_i = V(cs.m_i.x + 1e-9 * cs.m_k.x, 0, cs.m_i.z + 1e-9 * cs.m_k.z);
        EXPECT_FALSE(CsTool::IsNodeFrame(turned, node));
    }
    EXPECT_FALSE(CsTool::IsNodeFrame(mirrored, mirrored));
}

// Mode 4 hands the work UCS to the scene as the kept one, making it when
// the scene has none.
TEST_F(Press, EditEndKeepsTheWorkUcsInTheScene)
{
    ASSERT_TRUE(scene.m_fix_ucs.IsEmpty());
    const CSys<double> host(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 4));
    EXPECT_FALSE(tool.SyncWorkUcs(host, 4, &scene));
    EXPECT_TRUE(scene.m_fix_ucs.IsEmpty());
    tool.WorkUcsM().Alloc(host);
    EXPECT_TRUE(tool.SyncWorkUcs(host, 4, &scene));
    ASSERT_TRUE(scene.m_fix_ucs.IsObj());
    EXPECT_TRUE(scene.m_fix_ucs->Active());
    EXPECT_EQ(scene.m_fix_ucs->CSysC().m_o, V(0, 0, 4));
    EXPECT_EQ(scene.m_fix_ucs->ViewKind(), tool.WorkUcs().ViewKind());
}

} // namespace CsToolEvents_test
