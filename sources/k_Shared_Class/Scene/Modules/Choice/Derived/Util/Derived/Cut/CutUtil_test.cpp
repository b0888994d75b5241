#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/KnifeUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/RecordingViewport.h"

namespace CutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A cut leaf whose answers the test sets: closed, in the work plane, and
// the cutter, closed polylines through the given points and a circle about
// the origin when its radius is set (none: an empty cutter answered as one).
class TestCut : public CutUtil {
    CELL_HEAD_IDENTITY(0x7e57c0000000c001, CutUtil::CellSKeyStat(), "TestCut")
    static Cell* Create() { return new TestCut(); }

    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return tool; }
    BTool& ToolM() override { return tool; }
    void IniPanel() override {}
    bool MakeCutCurs(Curs& curs) override
    {
        if (circle > 0)
            curs.AddCircle(-1, 1, circle);
        for (const std::vector<V>& loop : loops) {
            DynamicArray<Vec3<double> > pnts;
            for (const V& p : loop)
                pnts.AddItemToArray(p, 4);
            curs.AddCurFromPntArray(pnts, true, -1, 1);
        }
        return answer;
    }
    bool IsCutClosed() const override { return closed; }
    bool UsesWorkUcs() const override { return plane; }

    VectorTool tool;
    std::vector<std::vector<V> > loops;
    double circle = 0;
    bool answer = true;
    bool closed = true;
    bool plane = true;
};

const std::vector<V> kSquare{{-0.25, -0.25, 0}, {0.25, -0.25, 0}, {0.25, 0.25, 0}, {-0.25, 0.25, 0}};

// The cut options at their defaults around each test.
struct CutOptReset {
    CutOptReset() { g_opt->CutM().SetDefault(); }
    ~CutOptReset() { g_opt->CutM().SetDefault(); }
};

template <class U>
struct CutWorld : ModifyUtilWorld<U>, CutOptReset {
    // The unit cube about the origin, a host polygon object.
    int Cube(const CSys<double>& cs = ModifyUtilWorld<U>::At(V()))
    {
        return this->Add("Cube", 2, cs, V(-0.5, -0.5, -0.5), V(0.5, 0.5, 0.5));
    }
    // The work UCS on the top face (face 1 of the box mesh) of node n, in the
    // plane z = top.
    void UcsOnTop(int n, double top = 0.5)
    {
        Ucs& ucs = this->Tool().WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, top)));
        ucs.MovePick(new WrapPick(PolPick<double>(1, -1, -1, -1, PolPick<double>::NoT), this->scene.WrapOf(n)));
        ASSERT_TRUE(ucs.IsOnPolPick());
    }
};

struct TestCutWorld : CutWorld<TestCut> {
    TestCutWorld()
    {
        if (s_cell_table.FindP(CellTableKey{TestCut::CellSKeyStat()}) == nullptr)
            Register<TestCut>();
    }
};

bool Shown(const SSlave<But>& but)
{
    return but.IsObj() && but.Obj().m_visible;
}

} // namespace

// Which buttons show and which options are forced, by the cutter (closed,
// in the work plane), the work UCS on a pick and the options; a refresh of
// an unmarked cut changes nothing.
TEST(CutUtil, RefreshOffersAndForcesWhatTheCutterAllows)
{
    struct Case {
        const char* name;
        bool closed, plane, on_pol, dirty;
        int mode, type;
        bool sub_int, two_three;
        int mode_after, type_after;
    } cases[] = {
        {"closed slice on a pick", true, true, true, true, 0, 0, true, true, 0, 0},
        {"closed sub on a pick", true, true, true, true, 1, 0, true, false, 1, 0},
        {"open cutter falls back to slice", false, true, true, true, 2, 0, false, true, 0, 0},
        {"plane without a pick forces 3D", true, true, false, true, 0, 0, true, false, 0, 1},
        {"no plane forces slice and 2D", true, false, true, true, 1, 1, false, false, 0, 0},
        {"open, no pick", false, true, false, true, 2, 1, false, false, 0, 1},
        {"unmarked", false, false, false, false, 2, 1, true, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCutWorld w;
        const int n = w.Cube();
        w.scene.SyncAll();
        w.util.CreateButtons();
        w.util.closed = c.closed;
        w.util.plane = c.plane;
        if (c.on_pol)
            w.UcsOnTop(n);
        CutUtilOpt& opt = g_opt->CutM();
        opt.CutModeM() = c.mode;
        opt.SlcTypeM() = c.type;
        w.util.HCell::Refresh();
        if (c.dirty)
            w.util.SetDirt();
        w.util.Refresh();
        EXPECT_TRUE(Shown(w.util.SlcBut()));
        EXPECT_EQ(Shown(w.util.SubBut()), c.sub_int);
        EXPECT_EQ(Shown(w.util.IntBut()), c.sub_int);
        EXPECT_EQ(Shown(w.util.But2D()), c.two_three);
        EXPECT_EQ(Shown(w.util.But3D()), c.two_three);
        EXPECT_EQ(opt.CutMode().Get(), c.mode_after);
        EXPECT_EQ(opt.SlcType().Get(), c.type_after);
        EXPECT_FALSE(w.util.IsDirt());
    }
}

// The five buttons in the tool's group at their cells, bound to the options;
// the cut always edits meshes, whatever the utility-mode option says.
TEST(CutUtil, ButtonsAtTheirCellsAndMeshMode)
{
    TestCutWorld w;
    w.util.CreateButtons();
    EXPECT_EQ(ButtonCells(w.util.tool), "2D 2 0, 3D 3 0, Slc 1 2, Sub 2 2, Int 3 2");
    g_opt->UtilModeM().m_value = 0;
    EXPECT_EQ(w.util.UtilMode().m_value, 1);
}

// The tolerance is a ten-thousandth of the volumes' box diagonal; the
// cutter's points go through the inverse of the object's matrix.
TEST(CutUtil, ToleranceAndObjectFrame)
{
    TestCutWorld w;
    const int n = w.Cube();
    w.scene.SyncAll();
    WrapBuff& buff = w.scene.WrapOf(n).ObjM().BuffM();
    SSlave<GObj> edit = buff.BeginEditByUtil(24);
    ASSERT_TRUE(edit.IsObj());
    double tol = 0;
    ASSERT_TRUE(CutUtil::CalcCutTol(edit.Obj(), tol));
    EXPECT_NEAR(tol, std::sqrt(3.0) / 10000, 1e-15);
    buff.EndEditByUtil();

    const struct {
        const char* name;
        CSys<double> cs;
        V local;
    } frames[] = {
        {"moved", CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(5, 0, 0)), V(0, 1, 0)},
        {"axes of length 2", CSys<double>(V(2, 0, 0), V(0, 2, 0), V(0, 0, 2), V(5, 0, 0)), V(0, 0.5, 0)},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        Curs curs;
        ASSERT_EQ(curs.AddLine(V(5, 1, 0), V(6, 1, 0), -1, 1), 0);
        ASSERT_TRUE(CutUtil::CursWorldToObj(curs, f.cs));
        EXPECT_TRUE(NearVec(curs.Pnts().PntsArray().Get(0).m_pos, f.local));
    }
    Curs flat;
    flat.AddLine(V(5, 1, 0), V(6, 1, 0), -1, 1);
    EXPECT_FALSE(CutUtil::CursWorldToObj(flat, CSys<double>(V(1, 0, 0), V(0, 1, 0), V(), V())));
}

// The operation code of each cut mode: Slice 1, Sub 3, Int 2, none for a
// mode outside them.
TEST(CutUtil, OperationCodesOfTheCutModes)
{
    const int codes[][2] = {{0, 1}, {1, 3}, {2, 2}, {-1, -1}, {3, -1}};
    for (const auto& c : codes)
        EXPECT_EQ(CutUtil::CutCode(c[0]), c[1]) << c[0];
}

// The closed square [-0.25, 0.25]^2 through the unit cube as a 3D slice: the
// cube split along the square's walls, closed, its volume kept. An empty
// cutter, or none, leaves every polygon even in "Int".
TEST(CutUtil, SliceAndEmptyCuttersOnTheUnitCube)
{
    struct Case {
        const char* name;
        bool square;
        bool answer;
        int mode;
        bool split;
    } cases[] = {
        {"slice 3D", true, true, 0, true},
        {"empty cutter in int", false, true, 2, false},
        {"no cutter", true, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCutWorld w;
        const int n = w.Cube();
        if (c.square)
            w.util.loops = {kSquare};
        w.util.answer = c.answer;
        g_opt->CutM().CutModeM() = c.mode;
        g_opt->CutM().SlcTypeM() = 1;
        w.Focus({n});
        w.Step();
        const FakeNode& node = w.Node(n);
        if (c.split) {
            EXPECT_GT(node.faces.size(), 6u);
        } else {
            EXPECT_EQ(node.faces.size(), 6u);
        }
        EXPECT_NEAR(NodeArea(node), 6, 1e-9);
        EXPECT_TRUE(IsNodeClosed(node));
        EXPECT_NEAR(NodeVolume(node), 1, 1e-9);
    }
}

// Every step of a drag cuts the mesh as it was before the drag: the second
// step of each kind of cut leaves the node as the first did, however much
// the first step's cut worked on the mesh's volumes.
TEST(CutUtil, EveryDragStepCutsTheMeshBeforeTheDrag)
{
    struct Case {
        const char* name;
        int mode;
        int type;
    } cases[] = {{"slice 3D", 0, 1}, {"slice 2D on the top face", 0, 0}, {"sub", 1, 1}, {"int", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCutWorld w;
        // The 2D slice cuts the face in the square's plane.
        const int n = w.Cube(w.At(V(0, 0, c.type == 0 ? -0.5 : 0)));
        w.util.loops = {kSquare};
        g_opt->CutM().CutModeM() = c.mode;
        g_opt->CutM().SlcTypeM() = c.type;
        w.Focus({n});
        if (c.type == 0)
            w.UcsOnTop(n, 0);
        const std::vector<std::vector<int> > cube = w.Node(n).faces;
        w.Step();
        const std::vector<V> pnts = w.Node(n).pnts;
        const std::vector<std::vector<int> > faces = w.Node(n).faces;
        EXPECT_NE(faces, cube);
        w.Step();
        EXPECT_EQ(w.Node(n).pnts, pnts);
        EXPECT_EQ(w.Node(n).faces, faces);
    }
}

// A circle of radius 0.3 slicing the cube in 3D with a curve division of 0
// or of two thousand million: it is cut as 1 or at most 1,000 pieces per
// control interval, the option kept as typed, every point finite. (Pieces
// that fine come near the cut's tolerance: only the coarse cut is checked
// closed.)
TEST(CutUtil, TheCurveDivisionIsBounded)
{
    struct Case {
        int div;
        std::size_t min_pnts, max_pnts;
        bool closed;
    } cases[] = {{0, 9, 40, true}, {INT_MAX, 8000, 20000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.div);
        TestCutWorld w;
        const int n = w.Cube();
        w.util.circle = 0.3;
        g_opt->CutM().SlcTypeM() = 1;
        g_opt->CutM().CurDivM().m_value = c.div;
        w.Focus({n});
        w.Step();
        const FakeNode& node = w.Node(n);
        EXPECT_GE(node.pnts.size(), c.min_pnts);
        EXPECT_LE(node.pnts.size(), c.max_pnts);
        for (const V& p : node.pnts)
            ASSERT_TRUE(p.IsFinite());
        if (c.closed) {
            EXPECT_TRUE(IsNodeClosed(node));
            EXPECT_NEAR(NodeVolume(node), 1, 1e-9);
        }
        EXPECT_EQ(g_opt->Cut().CurDiv().m_value, c.div);
    }
}

// Objects that are no editable meshes stay untouched and give one message
// over a whole drag, again after the utility starts anew.
TEST(CutUtil, OtherObjectsRefusedOncePerFocus)
{
    TestCutWorld w;
    const int a = w.Add("Null", 0, w.At(V()));
    const int b = w.Add("Generator", 3, w.At(V()));
    w.util.loops = {kSquare};
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        w.Focus({a, b});
        const std::size_t mark = H().Calls().size();
        for (int k = 0; k < 10; k++)
            w.Step();
        EXPECT_EQ(CountCalls(CallsSince(mark), "MessageDialog(\"Mesh is not editable!\nCut tools works only with "
                                               "Editable Mesh or ORBAK Objects!\")"),
                  1u);
        w.scene.EndFocusChoice();
    }
}

// A 2D slice draws the outline of the picked polygon, in colour 2; a 3D
// slice, or a cutter off the work plane, draws none.
TEST(CutUtil, TheOutlineOfTheSlicedPolygon)
{
    struct Case {
        int type;
        bool plane;
        std::size_t lines;
    } cases[] = {{0, true, 4}, {1, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestCutWorld w;
        const int n = w.Cube();
        w.scene.SyncAll();
        w.UcsOnTop(n);
        w.util.plane = c.plane;
        g_opt->CutM().SlcTypeM() = c.type;
        RecordingViewport vp;
        w.util.Draw(vp, w.scene);
        std::size_t outline = 0;
        for (const auto& l : vp.lines2d)
            outline += l.colour == 2 ? 1 : 0;
        EXPECT_EQ(outline, c.lines);
    }
}

// The knife across the unit cube at x = 0 in the plane z = 0, its ends
// clear of the cube: as a 3D slice the cube in two closed halves of one
// volume (10 faces on 12 points); as a 2D slice, the cube moved down to have
// its top face in that plane and the work UCS there, only the top face is
// cut in two, the cube staying closed on 10 points. Either way no face
// crosses x = 0.
TEST(CutUtil, KnifeSlicesTheUnitCube)
{
    struct Case {
        const char* name;
        int type;
        std::size_t pnts;
        int top_pieces;
    } cases[] = {{"3D", 1, 12, 2}, {"2D on the top face", 0, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CutWorld<KnifeUtil> w;
        const int n = w.Cube(w.At(V(0, 0, c.type == 0 ? -0.5 : 0)));
        w.Focus({n});
        w.Press(V(0, -1, 0));
        w.Press(V(0, 1, 0));
        if (c.type == 0)
            w.UcsOnTop(n, 0);
        // "SlcType" stays at its default 2D: the refresh forces 3D off a pick.
        w.Step();
        EXPECT_EQ(g_opt->Cut().SlcType().Get(), c.type);
        const FakeNode& node = w.Node(n);
        int top = 0;
        int crossing = 0;
        for (const std::vector<int>& f : node.faces) {
            bool on_top = true;
            bool neg = false;
            bool pos = false;
            for (int k : f) {
                on_top = on_top && std::fabs(node.pnts[k].z - 0.5) < 1e-12;
                neg = neg || node.pnts[k].x < -1e-12;
                pos = pos || node.pnts[k].x > 1e-12;
            }
            top += on_top ? 1 : 0;
            crossing += (neg && pos && (on_top || c.type == 1)) ? 1 : 0;
        }
        EXPECT_EQ(top, c.top_pieces);
        EXPECT_EQ(crossing, 0);
        if (c.type == 1) {
            EXPECT_EQ(node.faces.size(), 10u);
        }
        EXPECT_EQ(node.pnts.size(), c.pnts);
        EXPECT_TRUE(IsNodeClosed(node));
        EXPECT_NEAR(NodeVolume(node), 1, 1e-9);
    }
}

} // namespace CutUtil_test
