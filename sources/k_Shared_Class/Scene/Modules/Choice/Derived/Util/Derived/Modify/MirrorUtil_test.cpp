#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MirrorUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/PanelRowTesting.h"

namespace MirrorUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

struct Mirroring : ModifyUtilWorld<MirrorUtil> {
    void Line(const V& base, const V& end)
    {
        Press(base);
        Press(end);
    }
    void Cloned(bool on) { g_opt.ObjM().ModifyM().MirrorCloneM().m_value = on ? 1 : 0; }
};

double Det(const CSys<double>& cs)
{
    return cs.m_i.Dot(cs.m_j.Cross(cs.m_k));
}

} // namespace

// The line (0, 0, 0) to (0, 1, 0) on the ground: the plane x = 0. With
// "Cloned" the object keeps its matrix and its one clone takes the
// reflection, the same clone at every step; without, the object itself is
// reflected and its axes of length 2 keep their length.
TEST(MirrorUtil, NodeReflectsIntoOneCloneOrItself)
{
    for (bool cloned : {true, false}) {
        SCOPED_TRACE(cloned);
        Mirroring w;
        w.Cloned(cloned);
        const int n = w.Add("Null", 0, Mirroring::At(V(3, 2, 1), 2));
        w.Focus({n});
        w.Line(V(0, 0, 0), V(0, 1, 0));
        w.Step();
        w.Step();
        EXPECT_EQ(w.NodesBeyond(1), cloned ? 1 : 0);
        const CSys<double>& m = w.Node(cloned ? 1 : n).matrix;
        EXPECT_TRUE(NearVec(m.m_o, V(-3, 2, 1)));
        EXPECT_TRUE(NearVec(m.m_i, V(-2, 0, 0)));
        EXPECT_TRUE(NearVec(m.m_j, V(0, 2, 0)));
        EXPECT_NEAR(Det(m), -8, 1e-12);
        if (cloned) {
            EXPECT_EQ(w.Node(n).matrix.m_o, V(3, 2, 1));
            EXPECT_EQ(w.Node(n).matrix.m_i, V(2, 0, 0));
        }
    }
}

// A line of no length changes nothing; "Cloned" switched off between two
// steps frees the clone and reflects the object.
TEST(MirrorUtil, DegenerateLineAndCloneSwitchedOff)
{
    Mirroring w;
    const int n = w.Add("Null", 0, Mirroring::At(V(3, 2, 1)));
    w.Focus({n});
    w.Line(V(1, 1, 0), V(1, 1, 0));
    w.Cloned(false);
    w.Step();
    EXPECT_EQ(w.Node(n).matrix.m_o, V(3, 2, 1));
    EXPECT_EQ(w.Node(n).matrix.m_i, V(1, 0, 0));

    Mirroring v;
    const int m = v.Add("Null", 0, Mirroring::At(V(3, 2, 1)));
    v.Focus({m});
    v.Line(V(0, 0, 0), V(0, 1, 0));
    v.Step();
    ASSERT_EQ(v.util.CloneList(0).Count(), 1);
    SSlave<Wrap> clone = v.util.CloneList(0).Get(0);
    v.Cloned(false);
    v.Step();
    EXPECT_EQ(v.util.CloneList(0).Count(), 0);
    EXPECT_FALSE(clone.IsObj() && clone->IsValid());
    EXPECT_TRUE(NearVec(v.Node(m).matrix.m_o, V(-3, 2, 1)));
}

// "Mesh" mode on the cube [1, 2]^3: with "Cloned" the object keeps its cube
// beside the reflected one, without only the reflected one stays; the
// matrix never changes. On an object of axes length 2 the plane is placed
// through the inverse of its matrix: world x = 1 is local x = 0.5.
TEST(MirrorUtil, MeshReflectsInTheObjectsFrame)
{
    struct Case {
        bool cloned;
        double axes, base_x;
        std::size_t pnts, faces;
        V lo, hi;
    };
    const Case cases[] = {
        {true, 1, 0, 16, 12, V(-2, 1, 1), V(2, 2, 2)},
        {false, 1, 0, 8, 6, V(-2, 1, 1), V(-1, 2, 2)},
        {false, 2, 1, 8, 6, V(-1, 1, 1), V(0, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cloned) + " " + std::to_string(c.axes));
        Mirroring w;
        g_opt.ObjM().UtilModeM().m_value = 1;
        w.Cloned(c.cloned);
        const int n = w.Add("Cube", 2, Mirroring::At(V(0, 0, 0), c.axes), V(1, 1, 1), V(2, 2, 2));
        w.Focus({n});
        w.Line(V(c.base_x, 0, 0), V(c.base_x, 1, 0));
        w.Step();
        w.Step();
        const FakeNode& node = w.Node(n);
        EXPECT_EQ(node.pnts.size(), c.pnts);
        EXPECT_EQ(node.faces.size(), c.faces);
        const BBox<double> box = NodeBox(node);
        EXPECT_TRUE(NearVec(box.m_min, c.lo));
        EXPECT_TRUE(NearVec(box.m_max, c.hi));
        EXPECT_EQ(node.matrix.m_i.x, c.axes);
        EXPECT_EQ(w.NodesBeyond(1), 0);
    }
}

// The node's points in the world, through its matrix.
std::vector<V> WorldPnts(const FakeNode& node)
{
    std::vector<V> out;
    const CSys<double>& m = node.matrix;
    for (const V& p : node.pnts)
        out.push_back(m.m_o + m.m_i * p.x + m.m_j * p.y + m.m_k * p.z);
    return out;
}

// The same points in any order, each within 1e-12.
bool SamePnts(const std::vector<V>& a, std::vector<V> b)
{
    if (a.size() != b.size())
        return false;
    for (const V& p : a) {
        auto hit = std::find_if(b.begin(), b.end(), [&](const V& q) { return NearVec(p, q, 1e-12); });
        if (hit == b.end())
            return false;
        b.erase(hit);
    }
    return true;
}

// Every mode, "Cloned" and not, on a host polygon object whose matrix turns
// a quarter about z and scales by 2, across the plane through the ground
// line (0, 0, 0) to (1, 2, 0): each mesh stays a closed solid facing outward
// in its node's frame, which a host shows through a mirroring matrix as
// facing outward in the world too, and the world points are the object's
// as they were or reflected by the plane's own map, as the mode says.
TEST(MirrorUtil, EveryModeClonedOrNotLeavesOutwardSolidsAtTheMirroredPoints)
{
    const V n = V(2, -1, 0) * (1 / std::sqrt(5.0));
    auto mirror = [&](const V& p) { return p - n * (2 * p.Dot(n)); };
    struct Case {
        const char* what;
        int mode;
        bool cloned;
        // The nodes after, the first the object; what the object holds in
        // the world: its points kept, reflected, or both.
        int nodes;
        bool kept, reflected;
    };
    const Case cases[] = {
        {"Node", 0, false, 1, false, true},
        {"Node, Cloned", 0, true, 2, true, false},
        {"Mesh", 1, false, 1, false, true},
        {"Mesh, Cloned", 1, true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mirroring w;
        g_opt.ObjM().UtilModeM().m_value = c.mode;
        w.Cloned(c.cloned);
        const CSys<double> cs(V(0, 2, 0), V(-2, 0, 0), V(0, 0, 2), V(3, 1, 0));
        const int obj = w.Add("Box", 2, cs, V(1, 1, 1), V(2, 3, 1.5));
        const std::vector<V> before = WorldPnts(w.Node(obj));
        const double volume = NodeVolume(w.Node(obj));
        ASSERT_NEAR(volume, 1, 1e-12);
        std::vector<V> image;
        for (const V& p : before)
            image.push_back(mirror(p));
        w.Focus({obj});
        w.Line(V(0, 0, 0), V(1, 2, 0));
        w.Step();
        ASSERT_EQ(w.doc.Count(), c.nodes);
        for (int i = 0; i < c.nodes; i++) {
            const FakeNode& node = w.Node(i);
            EXPECT_TRUE(IsNodeClosed(node)) << i;
            EXPECT_NEAR(NodeVolume(node), volume * (c.kept && c.reflected ? 2 : 1), 1e-12) << i;
        }
        std::vector<V> want;
        if (c.kept)
            want = before;
        if (c.reflected)
            want.insert(want.end(), image.begin(), image.end());
        EXPECT_TRUE(SamePnts(WorldPnts(w.Node(obj)), want));
        if (c.nodes == 2) {
            EXPECT_TRUE(SamePnts(WorldPnts(w.Node(1)), image));
        }
    }
}

// MirrorCSys: every axis keeps its length, the plane through the line and
// the tool's third axis.
TEST(MirrorUtil, MirrorCSysKeepsAxisLengths)
{
    CSys<double> t;
    t.SetIdentity();
    CSys<double> cs(V(0, 3, 0), V(-3, 0, 0), V(0, 0, 3), V(1, 1, 0));
    // The diagonal y = x swaps x and y.
    MirrorUtil::MirrorCSys(t, cs, V(0, 0, 0), V(2, 2, 0));
    EXPECT_TRUE(NearVec(cs.m_o, V(1, 1, 0)));
    EXPECT_TRUE(NearVec(cs.m_i, V(3, 0, 0)));
    EXPECT_TRUE(NearVec(cs.m_j, V(0, -3, 0)));
    EXPECT_TRUE(NearVec(cs.m_k, V(0, 0, 3)));
}

// After the snapping section: the edit mode and "Cloned", the one row that
// is no list taking the table's id; the on-screen buttons at their cells.
TEST(MirrorUtil, ThePanelRowsAndButtons)
{
    Mirroring w;
    EXPECT_EQ(&C4DNumPanel_MirrorUtil::Instance(), &C4DNumPanel_MirrorUtil::Instance());
    const NumPanel& pan = w.util.Pan();
    const int first = PanelRowIndex(pan, "Modify");
    ASSERT_GT(first, 0);
    const std::vector<PanelRow> rows = {
        {CellKey::C4dGroupControl, "Modify", "", 0, 0, false},
        {CellKey::C4dEnumControl, "Edit Mode", "Opt(b6b7589b51233f08)->UtilMode(2f54a66b45b1e9a0)", 0, 0, false},
        {CellKey::C4dGroupControl, "Mirror", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Cloned", "Opt(b6b7589b51233f08)->Modify(e9fa197451acbec1)->MirrorClone(df95f7aa8d070204)",
         0, 0, false},
    };
    ExpectPanelRows(pan, first, rows);
    EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + 3)).m_id, 6132);
    EXPECT_EQ(ButtonCells(w.util.VecT()), "Node 1 1, Mesh 2 1");
}

} // namespace MirrorUtil_test
