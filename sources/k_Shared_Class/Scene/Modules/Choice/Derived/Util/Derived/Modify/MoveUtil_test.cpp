#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MoveUtil.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/HostModule.h"
#include "testing/SceneTesting.h"

namespace MoveUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const std::vector<V> kQuadPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<std::vector<int> > kQuad{{0, 1, 2, 3}};

CSys<double> Frame(const V& i, const V& j, const V& k, const V& o)
{
    return CSys<double>(i, j, k, o);
}

void ExpectNear(const V& a, const V& b)
{
    EXPECT_NEAR((a - b).Length(), 0, 1e-9) << a.x << " " << a.y << " " << a.z;
}

// A move utility focused on a fake document in a front view (looking along
// -z, the work plane z = 0), the options put back afterwards. Each step is
// one modification inside an undo step, as the host tool runs it.
class MoveWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
        util.IniScene(SSlave<Scene>(&scene));
    }
    void TearDown() override
    {
        g_opt->UtilModeM().m_value = 0;
        g_opt->ModifySegFullM().m_value = 0;
    }

    // The selection and its snapshots, as the first press takes them.
    void Focus(std::vector<int> nodes)
    {
        doc.selection = nodes;
        scene.NewFocus(CellKey::MoveUtil);
        ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    }
    // The tool's vector from start to end, by two presses.
    void Vector(const V& start, const V& end)
    {
        VectorTool& tool = util.VecTM();
        tool.Reset();
        for (const V& p : {start, end}) {
            FakeCameraEvent& ev = scene.Event();
            ev.AimAt(p);
            ev.SetKind(0);
            ev.SetFlags(0);
            if (!tool.IsPhase())
                tool.ProcessFirstDown(ev, scene);
            else
                tool.ProcessNextDown(ev, scene);
            tool.Refresh();
        }
        ASSERT_TRUE(tool.EndHnd().IsObj());
        ExpectNear(tool.Vec(), end - start);
    }
    void Step()
    {
        scene.UndoM().UndoStarted(scene, "Move", "test");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Move", "test");
    }
    void Clones(int cloned, int count)
    {
        util.VecTM().CloneM().ClonedM().m_value = cloned;
        util.VecTM().CloneM().CountM().m_value = count;
        util.VecTM().CloneTagM().SetDirt();
    }
    // The origins of the live nodes after the first n, in node order.
    std::vector<V> LiveOriginsFrom(int n)
    {
        std::vector<V> out;
        for (int i = n; i < doc.Count(); i++)
            if (doc.Node(i).alive)
                out.push_back(doc.Node(i).matrix.m_o);
        return out;
    }

    bool started = (Module(), true);
    FakeDoc doc;
    TestScene scene{doc};
    MoveUtil util;
};

} // namespace

TEST(MoveUtil, SetsUpItsToolForArrowsAndClones)
{
    Module();
    const MoveUtil util;
    EXPECT_EQ(util.VecT().Mode().m_value, 1);
    EXPECT_EQ(util.VecT().Clone().Enabled().m_value, 1);
    EXPECT_TRUE(util.IsTool());
    EXPECT_STREQ(util.CursorCaption(), "Move Snap");
}

// The object follows the vector, measured from its snapshot at every step,
// whatever its rotation; its axes stay.
TEST_F(MoveWorld, NodeModeMovesTheSnapshotByTheVector)
{
    const int n = doc.Add("Turned", 0);
    doc.Node(n).matrix = Frame(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V(1, 2, 3));
    Focus({n});
    Vector(V(20, 20, 0), V(30, 20, 0));
    Step();
    ExpectNear(doc.Node(n).matrix.m_o, V(11, 2, 3));
    ExpectNear(doc.Node(n).matrix.m_i, V(0, 1, 0));
    Vector(V(20, 20, 0), V(24, 20, 0));
    Step();
    ExpectNear(doc.Node(n).matrix.m_o, V(5, 2, 3));
    EXPECT_EQ(doc.Count(), 1);
}

// With clones the source stays; "Segment" sets them a whole vector apart,
// "Full" shares the vector among them.
TEST_F(MoveWorld, NodeModeClonesAlongTheVector)
{
    struct Case {
        int seg_full;
        std::vector<V> origins;
    } cases[] = {
        {0, {V(2, 0, 0), V(4, 0, 0), V(6, 0, 0)}},
        {1, {V(2.0 / 3, 0, 0), V(4.0 / 3, 0, 0), V(2, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seg_full);
        FakeDoc d;
        TestScene s(d);
        g_opt->ModifySegFullM().m_value = c.seg_full;
        const int first = doc.Count();
        const int n = doc.Add("Box", 0);
        Focus({n});
        Clones(1, 3);
        Vector(V(20, 20, 0), V(22, 20, 0));
        Step();
        ExpectNear(doc.Node(n).matrix.m_o, V());
        const std::vector<V> clones = LiveOriginsFrom(first + 1);
        ASSERT_EQ(clones.size(), 3u);
        for (int k = 0; k < 3; k++)
            ExpectNear(clones[k], c.origins[k]);
        scene.EndFocusChoice();
        // The clones stay when the focus ends.
        EXPECT_EQ(LiveOriginsFrom(first + 1).size(), 3u);
        doc.selection.clear();
        scene.SyncAndRefreshWraps();
    }
}

// An unchanged count keeps the same clones and only moves them; another
// count removes them all and makes the new number; cloning switched off
// removes them and moves the object itself.
TEST_F(MoveWorld, ACountChangeRebuildsTheClones)
{
    const int n = doc.Add("Box", 0);
    Focus({n});
    Clones(1, 3);
    Vector(V(20, 20, 0), V(22, 20, 0));
    Step();
    ASSERT_EQ(doc.Count(), 4);
    const Wrap* first = util.CloneList(0).Get(0).ObjP();
    Vector(V(20, 20, 0), V(21, 20, 0));
    Step();
    EXPECT_EQ(util.CloneList(0).Get(0).ObjP(), first);
    EXPECT_EQ(doc.Count(), 4);
    ExpectNear(doc.Node(3).matrix.m_o, V(3, 0, 0));

    Clones(1, 5);
    Step();
    EXPECT_EQ(doc.Count(), 9);
    EXPECT_EQ(LiveOriginsFrom(1).size(), 5u);
    for (int i = 1; i < 4; i++)
        EXPECT_FALSE(doc.Node(i).alive);

    Clones(0, 5);
    Step();
    EXPECT_TRUE(LiveOriginsFrom(1).empty());
    ExpectNear(doc.Node(n).matrix.m_o, V(1, 0, 0));
}

// In Mesh mode the points move by the vector in the object's frame, by the
// inverse of the snapshot's axes (a scaled object moves as far as the
// vector, not its square); the matrix stays. Clones are copies of the mesh.
TEST_F(MoveWorld, MeshModeMovesThePointsInTheObjectsFrame)
{
    struct Case {
        const char* name;
        CSys<double> cs;
        int copies;
        std::vector<V> moved;
    } cases[] = {
        {"turned", Frame(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V(7, 0, 0)), 0, {V(5, 0, 0)}},
        {"axes of length 2", Frame(V(0, 2, 0), V(-2, 0, 0), V(0, 0, 2), V()), 0, {V(2.5, 0, 0)}},
        {"two copies", Frame(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V()), 2, {V(), V(5, 0, 0), V(10, 0, 0)}},
    };
    g_opt->UtilModeM().m_value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = doc.Add("Mesh", 2);
        doc.Node(n).matrix = c.cs;
        doc.Node(n).pnts = kQuadPnts;
        doc.Node(n).faces = kQuad;
        Focus({n});
        Clones(c.copies > 0 ? 1 : 0, c.copies);
        Vector(V(20, 20, 0), V(20, 25, 0));
        Step();
        const FakeNode& node = doc.Node(n);
        ASSERT_EQ(node.faces.size(), c.moved.size());
        ASSERT_EQ(node.pnts.size(), 4 * c.moved.size());
        // Each face a unit square at its offset, in any order.
        std::vector<V> offsets;
        for (const std::vector<int>& f : node.faces) {
            ASSERT_EQ(f.size(), 4u);
            V lo = node.pnts[f[0]];
            V hi = lo;
            for (int k : f) {
                lo = V(std::min(lo.x, node.pnts[k].x), std::min(lo.y, node.pnts[k].y), std::min(lo.z, node.pnts[k].z));
                hi = V(std::max(hi.x, node.pnts[k].x), std::max(hi.y, node.pnts[k].y), std::max(hi.z, node.pnts[k].z));
            }
            ExpectNear(hi - lo, V(1, 1, 0));
            offsets.push_back(lo);
        }
        std::sort(offsets.begin(), offsets.end(), [](const V& a, const V& b) { return a.x < b.x; });
        for (std::size_t f = 0; f < c.moved.size(); f++)
            ExpectNear(offsets[f], c.moved[f]);
        EXPECT_EQ(node.matrix.m_o, c.cs.m_o);
        EXPECT_EQ(node.matrix.m_i, c.cs.m_i);
        EXPECT_EQ(doc.Count(), n + 1);
        scene.EndFocusChoice();
    }
}

// Objects that are no editable meshes stay at their snapshots in Mesh mode
// and get one message per focus, again after a new focus; the editable one
// beside them moves its points.
TEST_F(MoveWorld, MeshModeRefusesOtherObjectsOncePerFocus)
{
    g_opt->UtilModeM().m_value = 1;
    const int a = doc.Add("Null", 0);
    const int b = doc.Add("Generator", 3);
    const int m = doc.Add("Mesh", 2);
    doc.Node(m).pnts = kQuadPnts;
    doc.Node(m).faces = kQuad;
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        Focus({a, b, m});
        Vector(V(20, 20, 0), V(23, 20, 0));
        const std::size_t mark = H().Calls().size();
        Step();
        Step();
        const std::vector<std::string> calls = CallsSince(mark);
        EXPECT_EQ(CountCalls(calls, "MessageDialog(\"Mesh is not editable!\nMesh mode works only with Editable Mesh or ORBAK "
                                    "Objects!\")"),
                  1u);
        ExpectNear(doc.Node(a).matrix.m_o, V());
        ExpectNear(doc.Node(b).matrix.m_o, V());
        // Each focus starts from the mesh the one before left.
        ExpectNear(doc.Node(m).pnts[0], V(3 * (round + 1), 0, 0));
        scene.EndFocusChoice();
    }
}

// Without the vector's two handles, or a distance of 0, there is no move;
// nothing selected moves nothing (the object under the work UCS has no
// snapshot).
TEST_F(MoveWorld, NoVectorOrNoSelectionMovesNothing)
{
    const int n = doc.Add("Box", 0);
    doc.Node(n).matrix.m_o = V(1, 1, 1);
    Focus({n});
    util.VecTM().Reset();
    Step();
    ExpectNear(doc.Node(n).matrix.m_o, V(1, 1, 1));
    Vector(V(20, 20, 0), V(30, 20, 0));
    util.VecTM().DistM().m_value = 0;
    Step();
    ExpectNear(doc.Node(n).matrix.m_o, V(1, 1, 1));
    scene.EndFocusChoice();
    Focus({});
    Vector(V(20, 20, 0), V(30, 20, 0));
    Step();
    ExpectNear(doc.Node(n).matrix.m_o, V(1, 1, 1));
}

// A vector that would take a node, a clone or a point out of the finite
// numbers leaves the object at its snapshot, the clones at its place and
// the mesh as it was.
TEST_F(MoveWorld, AMoveBeyondTheFiniteNumbersMovesNothing)
{
    struct Case {
        const char* name;
        int mode;
        int cloned;
        double dist;
        CSys<double> cs;
    } cases[] = {
        {"clones at 3e308", 0, 1, 1e308, Frame(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V())},
        {"node at 2e308", 0, 0, 1e308, Frame(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1e308, 0, 0))},
        {"points of a tiny frame", 1, 0, 10, Frame(V(1e-310, 0, 0), V(0, 1, 0), V(0, 0, 1), V())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_opt->UtilModeM().m_value = c.mode;
        const int first = doc.Count();
        const int n = doc.Add("Mesh", 2);
        doc.Node(n).matrix = c.cs;
        doc.Node(n).pnts = kQuadPnts;
        doc.Node(n).faces = kQuad;
        Focus({n});
        Clones(c.cloned, 3);
        Vector(V(20, 20, 0), V(21, 20, 0));
        util.VecTM().DistM().m_value = c.dist;
        util.VecTM().DistTagM().SetDirt();
        util.SetDirt();
        Step();
        const FakeNode& node = doc.Node(n);
        EXPECT_EQ(node.matrix.m_o, c.cs.m_o);
        for (int i = first; i < doc.Count(); i++)
            if (doc.Node(i).alive)
                EXPECT_TRUE(doc.Node(i).matrix.m_o.IsFinite()) << i;
        for (int i = first + 1; i < doc.Count(); i++)
            if (doc.Node(i).alive)
                EXPECT_EQ(doc.Node(i).matrix.m_o, c.cs.m_o) << i;
        ASSERT_EQ(node.pnts.size(), kQuadPnts.size());
        for (std::size_t k = 0; k < kQuadPnts.size(); k++)
            EXPECT_EQ(node.pnts[k], kQuadPnts[k]);
        scene.EndFocusChoice();
    }
}

// The five buttons at their cells with their bindings; "Clone" shows while
// cloning is off, "-" and "+" while it is on.
TEST_F(MoveWorld, TheButtonsAtTheirCellsFollowCloned)
{
    VectorTool& tool = util.VecTM();
    const ButGroup& group = tool.m_buttons.m_cur.Obj();
    struct Want {
        const char* text;
        int column, row;
    } want[] = {{"Node", 1, 1}, {"Mesh", 2, 1}, {"Clone", 2, 2}, {"-", 1, 2}, {"+", 2, 2}};
    ASSERT_EQ(group.Count(), 5);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(want[i].text);
        EXPECT_STREQ(group.Get(i).m_text.String(), want[i].text);
        EXPECT_EQ(group.Get(i).m_cells.min, Vec2<int>(want[i].column, want[i].row));
    }
    EXPECT_EQ(static_cast<const ChoiceBut&>(group.Get(1)).m_choice, 1);
    EXPECT_EQ(static_cast<const ChoiceBut&>(group.Get(1)).m_tag.ObjP(), &g_opt->UtilModeTag());
    const ::DecrBut& decr = static_cast<const ::DecrBut&>(util.DecrBut().Obj());
    EXPECT_EQ(decr.m_limit, 1);
    EXPECT_EQ(decr.m_tag.ObjP(), &tool.Clone().CountTag());
    EXPECT_EQ(decr.m_tag2.ObjP(), &tool.Clone().ClonedTag());
    EXPECT_EQ(static_cast<const ::IncrBut&>(util.IncrBut().Obj()).m_limit, 2147483647);

    const auto shown = [&] {
        util.SetDirt();
        util.Refresh();
        return std::vector<bool>{util.CloneBut()->m_visible, util.DecrBut()->m_visible, util.IncrBut()->m_visible,
                                 group.Get(0).m_visible};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
    Clones(1, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true}));
    Clones(0, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
}

} // namespace MoveUtil_test

namespace MoveUtil_test {

// On the host: an own mesh object made from a cube keeps its mesh through
// steps that move nothing (no vector yet), each an edit bracket whose read
// back gives its polygons a material the object has not got; the host's
// rebuild from the stored tags still shows the cube.
TEST(MoveUtilHost, AnOwnMeshObjectKeepsItsMeshThroughStepsWithoutAVector)
{
    Module();
    orbak_host::Document* doc = H().NewDocument("own");
    C4dScene& scene = C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc));
    orbak_host::Node* cube = H().MakeCubeMesh("Cube");
    H().InsertObject(doc, cube, nullptr, nullptr);
    cube->selected = true;
    CollapseCmd cmd;
    cmd.Execute(scene);
    H().Evaluate();
    orbak_host::Node* own = doc->first;
    ASSERT_EQ(own->type, 1037423);
    scene.SyncAndRefreshWraps();
    ASSERT_EQ(scene.m_sel_wrap.Count(), 1);
    Wrap& wrap = scene.m_sel_wrap.GetM(0).ObjM();
    ASSERT_EQ(wrap.Type().e, 4);
    MoveUtil util;
    util.IniScene(SSlave<Scene>(&scene));
    scene.NewFocus(CellKey::MoveUtil);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    for (int k = 0; k < 2; k++) {
        scene.UndoM().UndoStarted(scene, "Move", "test");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Move", "test");
    }
    OrbakObj& obj = static_cast<OrbakObj&>(NodeC4dObject(orbak_host::Out<BaseObject>(own))->GObjM());
    H().Evaluate();
    EXPECT_EQ(obj.Points().m_value.Count(), 8);
    EXPECT_EQ(obj.Polys().m_value.Count(), 6);
    ASSERT_NE(own->cache, nullptr);
    EXPECT_EQ(H().PointCount(own->cache), 8);
    EXPECT_EQ(H().PolygonCount(own->cache), 6);
}

} // namespace MoveUtil_test
