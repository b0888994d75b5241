#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_ScaleUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/PanelRowTesting.h"

namespace ScaleUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The tool's vector from the base (0, 0, 0) to (1, 0, 0) on the ground
// plane, so X (1, 0, 0) and Z (0, 0, 1); the factor s.
struct Scaling : ModifyUtilWorld<ScaleUtil> {
    void Vector(const V& base, const V& end, double s)
    {
        Press(base);
        Press(end);
        util.VecTM().ScaleM().m_value = s;
    }
    void Type(int type) { g_opt.ObjM().ModifyM().ScaleTypeM().m_value = type; }
};

} // namespace

TEST(ScaleUtil, ClassRecordAndTags)
{
    Scaling w;
    EXPECT_EQ(ScaleUtil::CellSKeyStat(), 0x2a36bf1ba22db5f1u);
    EXPECT_EQ(w.util.ParentSKey(), Util::CellSKeyStat());
    EXPECT_STREQ(w.util.CellName(), "ScaleUtil");
    EXPECT_TRUE(Cell::IsInherited(ScaleUtil::CellSKeyStat(), Choice::CellSKeyStat()));
    std::unique_ptr<Cell> made(Cell::Create(ScaleUtil::CellSKeyStat()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CellSKey(), ScaleUtil::CellSKeyStat());
    ASSERT_EQ(w.util.Tags().Count(), 3);
    EXPECT_STREQ(w.util.Tags().Get(1).Name().String(), "VecT");
    EXPECT_STREQ(w.util.Tags().Get(2).Name().String(), "Pan");
    EXPECT_EQ(w.util.VecT().Mode().m_value, 3);
    EXPECT_STREQ(w.util.CursorCaption(), "Scale Snap");
    EXPECT_TRUE(w.util.IsTool());
}

// "Node" mode: the node's position scales about the base, its axes (of
// length 2 here) stay; a factor of 1 and a type outside 0 .. 2 change
// nothing, and a second step from the same input gives the same matrix.
TEST(ScaleUtil, NodePositionByScaleType)
{
    struct Case {
        int type;
        double s;
        V origin;
    };
    const Case cases[] = {
        {0, 2, V(6, 4, 5)}, {1, 2, V(6, 8, 5)}, {2, 2, V(6, 8, 10)}, {2, 1, V(3, 4, 5)}, {5, 2, V(3, 4, 5)},
        {2, 0, V(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.s));
        Scaling w;
        const int n = w.Add("Null", 0, Scaling::At(V(3, 4, 5), 2));
        w.Focus({n});
        w.Type(c.type);
        w.Vector(V(0, 0, 0), V(1, 0, 0), c.s);
        w.Step();
        EXPECT_TRUE(NearVec(w.Node(n).matrix.m_o, c.origin));
        EXPECT_EQ(w.Node(n).matrix.m_i, V(2, 0, 0));
        EXPECT_EQ(w.Node(n).matrix.m_k, V(0, 0, 2));
        w.Step();
        EXPECT_TRUE(NearVec(w.Node(n).matrix.m_o, c.origin));
    }
}

// "Mesh" mode "3D": the unit cube doubles about the base, its matrix stays;
// on an object whose axes have length 2 the base is placed through the
// inverse of its matrix, not by dot products with its axes.
TEST(ScaleUtil, MeshPointsScaleInTheObjectsFrame)
{
    struct Case {
        double axes;
        V base;
        V lo, hi;
    };
    for (const Case& c : {Case{1, V(0, 0, 0), V(0, 0, 0), V(2, 2, 2)}, Case{2, V(2, 0, 0), V(-1, 0, 0), V(1, 2, 2)}}) {
        SCOPED_TRACE(c.axes);
        Scaling w;
        g_opt.ObjM().UtilModeM().m_value = 1;
        const int n = w.Add("Cube", 2, Scaling::At(V(0, 0, 0), c.axes));
        w.Focus({n});
        w.Type(2);
        w.Vector(c.base, c.base + V(1, 0, 0), 2);
        w.Step();
        w.Step();
        const FakeNode& node = w.Node(n);
        EXPECT_EQ(node.pnts.size(), 8u);
        EXPECT_EQ(node.faces.size(), 6u);
        const BBox<double> box = NodeBox(node);
        EXPECT_TRUE(NearVec(box.m_min, c.lo)) << box.m_min.x << " " << box.m_min.y << " " << box.m_min.z;
        EXPECT_TRUE(NearVec(box.m_max, c.hi)) << box.m_max.x << " " << box.m_max.y << " " << box.m_max.z;
        EXPECT_EQ(node.matrix.m_o, V(0, 0, 0));
        EXPECT_EQ(node.matrix.m_i.x, c.axes);
    }
}

// Before the vector has its end nothing moves.
TEST(ScaleUtil, NothingBeforeTheEndPoint)
{
    Scaling w;
    const int n = w.Add("Null", 0, Scaling::At(V(3, 4, 5)));
    w.Focus({n});
    w.Type(2);
    w.Press(V(0, 0, 0));
    w.util.VecTM().ScaleM().m_value = 2;
    w.Step();
    EXPECT_EQ(w.Node(n).matrix.m_o, V(3, 4, 5));
}

// A factor of 1e308 would send the node and the points beyond the doubles:
// the node stays at its snapshot, the mesh as it was.
TEST(ScaleUtil, ANonFiniteResultLeavesTheObject)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Scaling w;
        g_opt.ObjM().UtilModeM().m_value = mode;
        const int n = w.Add("Cube", 2, Scaling::At(V(3, 4, 5)), V(0, 0, 0), V(2, 2, 2));
        w.Focus({n});
        w.Type(2);
        w.Vector(V(0, 0, 0), V(1, 0, 0), 1e308);
        w.Step();
        EXPECT_EQ(w.Node(n).matrix.m_o, V(3, 4, 5));
        const BBox<double> box = NodeBox(w.Node(n));
        EXPECT_EQ(box.m_max, V(2, 2, 2));
        EXPECT_EQ(w.Node(n).faces.size(), 6u);
    }
}

// After the snapping section: the edit mode, the scale rows, each bound by
// its path; the rows that are no lists take the table's ids. The on-screen
// buttons stand at their cells.
TEST(ScaleUtil, ThePanelRowsAndButtons)
{
    Scaling w;
    EXPECT_EQ(&C4DNumPanel_ScaleUtil::Instance(), &C4DNumPanel_ScaleUtil::Instance());
    const NumPanel& pan = w.util.Pan();
    const int first = PanelRowIndex(pan, "Modify");
    ASSERT_GT(first, 0);
    const std::string tool = "VectorTool(a7ce381269557aba)->";
    const std::string modify = "Opt(b6b7589b51233f08)->Modify(e9fa197451acbec1)->";
    const double max = 1.7976931348623157e308;
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Modify", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Edit Mode", "Opt(b6b7589b51233f08)->UtilMode(2f54a66b45b1e9a0)", 0, 0, false},
        {CellKey::C4dGroupControl, "Scale", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Scale Mode", modify + "ScaleType(b007f63a23505662)", 0, 0, false},
        {CellKey::C4dDblControl, "Factor", tool + "Scale(8a5ac86916b5e1e4)", 0, max, false},
        {CellKey::C4dDblControl, "Scale Distance", tool + "ScaleDist(c192119123276a27)", 0, max, false},
        {CellKey::C4dDblControl, "Full Distance", tool + "Dist(c192119123276a27)", 0, max, false},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Distance", modify + "ScaleShowDist(df95f7aa8d070204)", 0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    const struct {
        int row, id;
    } ids[] = {{4, 6128}, {5, 6129}, {6, 6130}, {8, 6131}};
    for (const auto& r : ids)
        EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + r.row)).m_id, r.id) << r.row;
    EXPECT_EQ(ButtonCells(w.util.VecT()), "Node 1 1, Mesh 2 1, 1D 1 2, 2D 2 2, 3D 3 2");
}

} // namespace ScaleUtil_test
