#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_RotateUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/PanelRowTesting.h"

namespace RotateUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// The angle tool's centre at the origin, its first ray along +x, its
// second ray deg degrees further counterclockwise on the ground plane; the
// tool measures the angle in its own frame.
struct Turning : ModifyUtilWorld<RotateUtil> {
    void Angle(double deg)
    {
        Press(V(0, 0, 0));
        Press(V(1, 0, 0));
        Press(V(std::cos(deg * kDeg), std::sin(deg * kDeg), 0));
    }
    void Clones(int count)
    {
        CsCloned& clone = util.AngTM().CloneM();
        clone.ClonedM().m_value = 1;
        clone.CountM().m_value = count;
    }
    const Container<SSlave<Wrap> >& CloneList() const { return util.CloneList(0); }
    // The angle of the matrix's origin about the z axis, in degrees.
    static double Deg(const CSys<double>& cs) { return std::atan2(cs.m_o.y, cs.m_o.x) / kDeg; }
};

} // namespace

// A quarter turn takes (2, 0, 0) to (0, 2, 0); the axes of length 2 turn
// and keep their length.
TEST(RotateUtil, NodeTurnsAboutTheToolAxis)
{
    Turning w;
    const int n = w.Add("Null", 0, Turning::At(V(2, 0, 0), 2));
    w.Focus({n});
    w.Angle(90);
    w.Step();
    const CSys<double>& m = w.Node(n).matrix;
    EXPECT_TRUE(NearVec(m.m_o, V(0, 2, 0)));
    EXPECT_TRUE(NearVec(m.m_i, V(0, 2, 0)));
    EXPECT_TRUE(NearVec(m.m_j, V(-2, 0, 0)));
    EXPECT_TRUE(NearVec(m.m_k, V(0, 0, 2)));
    EXPECT_EQ(w.NodesBeyond(1), 0);
}

// "Count" 3 at 30 degrees: the object stays, its clones stand at 30, 60
// and 90 degrees ("Segment") or 10, 20 and 30 ("Full"); another step keeps
// the same three host objects.
TEST(RotateUtil, ClonesBySegmentOrFull)
{
    struct Case {
        int seg_full;
        double deg[3];
    };
    for (const Case& c : {Case{0, {30, 60, 90}}, Case{1, {10, 20, 30}}}) {
        SCOPED_TRACE(c.seg_full);
        Turning w;
        g_opt.ObjM().ModifySegFullM().m_value = c.seg_full;
        const int n = w.Add("Null", 0, Turning::At(V(2, 0, 0)));
        w.Focus({n});
        w.Angle(30);
        w.Clones(3);
        w.Step();
        w.Step();
        EXPECT_EQ(w.Node(n).matrix.m_o, V(2, 0, 0));
        ASSERT_EQ(w.CloneList().Count(), 3);
        EXPECT_EQ(w.NodesBeyond(1), 3);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(Turning::Deg(w.CloneList().Get(i)->GetPlatfObjCSys()), c.deg[i], 1e-9) << i;
    }
}

// Counts beyond what a step may make: 0 and -5 make none, 2147483647 at
// most 1,000 per object, while the count stays as typed.
TEST(RotateUtil, CloneCountsAreCapped)
{
    struct Case {
        int count, made;
    };
    for (const Case& c : {Case{0, 0}, Case{-5, 0}, Case{2147483647, 1000}}) {
        SCOPED_TRACE(c.count);
        Turning w;
        g_opt.ObjM().ModifySegFullM().m_value = 1;
        const int n = w.Add("Null", 0, Turning::At(V(2, 0, 0)));
        w.Focus({n});
        w.Angle(30);
        w.Clones(c.count);
        w.Step();
        EXPECT_EQ(w.NodesBeyond(1), c.made);
        EXPECT_EQ(w.util.AngT().Clone().Count().m_value, c.count);
        for (int i = 0; i < w.doc.Count(); i++)
            EXPECT_TRUE(w.Node(i).matrix.m_o.IsFinite());
    }
}

// "Mesh" mode: the unit cube turned a quarter; with "Count" 2 the object
// keeps its cube and gains two turned copies; the matrix never changes.
TEST(RotateUtil, MeshTurnsOrGainsCopies)
{
    struct Case {
        int clones;
        std::size_t pnts, faces;
        V lo, hi;
    };
    for (const Case& c : {Case{0, 8, 6, V(-1, 0, 0), V(0, 1, 1)}, Case{2, 24, 18, V(-1, -1, 0), V(1, 1, 1)}}) {
        SCOPED_TRACE(c.clones);
        Turning w;
        g_opt.ObjM().UtilModeM().m_value = 1;
        const int n = w.Add("Cube", 2, Turning::At(V(0, 0, 0)));
        w.Focus({n});
        w.Angle(90);
        if (c.clones > 0)
            w.Clones(c.clones);
        w.Step();
        w.Step();
        const FakeNode& node = w.Node(n);
        EXPECT_EQ(node.pnts.size(), c.pnts);
        EXPECT_EQ(node.faces.size(), c.faces);
        const BBox<double> box = NodeBox(node);
        EXPECT_TRUE(NearVec(box.m_min, c.lo));
        EXPECT_TRUE(NearVec(box.m_max, c.hi));
        EXPECT_EQ(node.matrix.m_o, V(0, 0, 0));
        EXPECT_EQ(w.NodesBeyond(1), 0);
    }
}

// Cloning switched off during the focus: the next step removes the clones
// from the document and turns the object itself.
TEST(RotateUtil, CloningOffRemovesTheClones)
{
    Turning w;
    const int n = w.Add("Null", 0, Turning::At(V(2, 0, 0)));
    w.Focus({n});
    w.Angle(90);
    w.Clones(2);
    w.Step();
    ASSERT_EQ(w.CloneList().Count(), 2);
    SSlave<Wrap> first = w.CloneList().Get(0);
    w.util.AngTM().CloneM().ClonedM().m_value = 0;
    w.Step();
    EXPECT_EQ(w.CloneList().Count(), 0);
    EXPECT_FALSE(first.IsObj() && first->IsValid());
    EXPECT_TRUE(NearVec(w.Node(n).matrix.m_o, V(0, 2, 0)));
}

// The object under the work UCS comes with index -1 and has no clone list:
// with cloning on it turns without clones, and no list is touched.
TEST(RotateUtil, TheWorkUcsObjectTurnsWithoutClones)
{
    Turning w;
    const int n = w.Add("Null", 0, Turning::At(V(2, 0, 0)));
    w.Focus({n});
    w.Angle(90);
    w.Clones(3);
    SSlave<Wrap> wrap = w.scene.WrapOf(n);
    w.scene.UndoM().UndoStarted(w.scene, "Util", "test");
    w.util.ModifyWrap(wrap, -1, w.scene);
    w.scene.UndoM().UndoEnded(w.scene, "Util", "test");
    EXPECT_TRUE(NearVec(w.Node(n).matrix.m_o, V(0, 2, 0)));
    EXPECT_EQ(w.NodesBeyond(1), 0);
    EXPECT_EQ(w.util.CloneListCount(), 0);
}

// "-" lowers the count and at 1 switches cloning off; the refresh then
// shows "Clone" again and hides "+" and "-".
TEST(RotateUtil, CloneButtonsFollowCloned)
{
    Turning w;
    const ModifyCloneButs& b = w.util.m_buts;
    ASSERT_TRUE(b.m_but_clone.IsObj() && b.m_but_plus.IsObj() && b.m_but_minus.IsObj());
    const auto& minus = static_cast<const DecrBut&>(b.m_but_minus.Obj());
    CsCloned& clone = w.util.AngTM().CloneM();
    EXPECT_EQ(minus.m_limit, 1);
    EXPECT_EQ(minus.m_tag.ObjP(), &clone.CountTagM());
    EXPECT_EQ(minus.m_tag2.ObjP(), &clone.ClonedTagM());
    EXPECT_EQ(static_cast<const IncrBut&>(b.m_but_plus.Obj()).m_limit, 2147483647);
    EXPECT_EQ(clone.Enabled().m_value, 1);

    clone.ClonedDirt().m_value = 1;
    w.util.SetDirt();
    w.util.Refresh();
    EXPECT_FALSE(b.m_but_clone->m_visible);
    EXPECT_TRUE(b.m_but_plus->m_visible && b.m_but_minus->m_visible);
    // What "-" does at a count of 1.
    clone.CountM().m_value = 1;
    clone.ClonedDirt().m_value = 0;
    w.util.SetDirt();
    w.util.Refresh();
    EXPECT_TRUE(b.m_but_clone->m_visible);
    EXPECT_FALSE(b.m_but_plus->m_visible || b.m_but_minus->m_visible);
}

// After the snapping section: the edit mode, the angle and the clone rows,
// each bound by its path; the rows that are no lists take the table's ids.
// The on-screen buttons stand at their cells.
TEST(RotateUtil, ThePanelRowsAndButtons)
{
    Turning w;
    EXPECT_EQ(&C4DNumPanel_RotateUtil::Instance(), &C4DNumPanel_RotateUtil::Instance());
    const NumPanel& pan = w.util.Pan();
    const int first = PanelRowIndex(pan, "Modify");
    ASSERT_GT(first, 0);
    const std::string tool = "AngleTool(9133e7b64c87761)->";
    const std::string clone = tool + "Clone(fe39b88e4db009c8)->";
    const double max = 1.7976931348623157e308;
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Modify", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Edit Mode", "Opt(b6b7589b51233f08)->UtilMode(2f54a66b45b1e9a0)", 0, 0, false},
        {CellKey::C4dGroupControl, "Rotate", "", 0, 0, false},
        {CellKey::C4dDblControl, "Angle", tool + "Angle(8a5ac86916b5e1e4)", -max, max, false},
        {CellKey::C4dGroupControl, "Clone", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Clone <ShiftKey>", clone + "Cloned(df95f7aa8d070204)", 0, 0, false},
        {CellKey::C4dIntControl, "Clone Count", clone + "Count(df95f7aa8d070204)", 1, 2147483647, false},
        {CellKey::C4dEnumControl, "Clone Mode", "Opt(b6b7589b51233f08)->ModifySegFull(5b07c216ca2fd949)", 0, 0, false},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Angle", "Opt(b6b7589b51233f08)->Modify(e9fa197451acbec1)->RotShowAng(df95f7aa8d070204)",
         0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    const struct {
        int row, id;
    } ids[] = {{3, 6124}, {5, 6125}, {6, 6126}, {9, 6127}};
    for (const auto& r : ids)
        EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + r.row)).m_id, r.id) << r.row;
    EXPECT_EQ(ButtonCells(w.util.AngT()), "Node 1 1, Mesh 2 1, Clone 2 2, - 1 2, + 2 2");
}

} // namespace RotateUtil_test
