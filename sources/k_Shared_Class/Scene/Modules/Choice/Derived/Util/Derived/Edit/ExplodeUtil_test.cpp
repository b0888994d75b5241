#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/ExplodeUtil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"
#include "testing/SceneTesting.h"

namespace ExplodeUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

} // namespace

// A drag over three selected objects, Shift held at its press and the
// vector drawn: no matrix, mesh or host object changes, nothing is shown;
// the clone lists follow the selection and stay empty.
TEST(ExplodeUtil, ADragChangesNothing)
{
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    ExplodeUtil util;
    EXPECT_EQ(util.VecT().Mode().m_value, 1);
    EXPECT_EQ(util.VecT().Clone().Enabled().m_value, 0);
    util.IniScene(SSlave<Scene>(&scene));
    const int a = doc.Add("Null", 0);
    const int b = doc.Add("Mesh", 2);
    const int c = doc.Add("Object", 3);
    doc.Node(a).matrix.m_o = V(1, 2, 3);
    doc.Node(b).pnts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    doc.Node(b).faces = {{0, 1, 2}};
    doc.selection = {a, b, c};
    scene.NewFocus(CellKey::ExplodeUtil);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    scene.View().SetProj(e_PAxis(2));
    scene.View().SetPixSize(0.01);
    const std::size_t mark = H().Calls().size();
    VectorTool& tool = util.VecTM();
    scene.UndoM().UndoStarted(scene, "Explode", "test");
    for (const V& p : {V(20, 20, 0), V(30, 20, 0)}) {
        FakeCameraEvent& ev = scene.Event();
        ev.AimAt(p);
        ev.SetKind(0);
        ev.SetFlags(1);
        if (!tool.IsPhase())
            tool.ProcessFirstDown(ev, scene);
        else
            tool.ProcessNextDown(ev, scene);
        util.Modify();
    }
    scene.UndoM().UndoEnded(scene, "Explode", "test");
    ASSERT_TRUE(tool.EndHnd().IsObj());
    EXPECT_EQ(doc.Count(), 3);
    EXPECT_EQ(doc.Node(a).matrix.m_o, V(1, 2, 3));
    EXPECT_EQ(doc.Node(b).pnts.size(), 3u);
    EXPECT_EQ(doc.Node(b).imports, 0);
    EXPECT_TRUE(CallsSince(mark).empty());
    EXPECT_EQ(util.CloneListCount(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(util.CloneList(i).Count(), 0);
    // The crosses of the three and the tool's arrow, without a distance.
    scene.View().Clear();
    util.Draw(scene.View(), scene);
    EXPECT_GE(scene.View().lines.size(), 6u);
    EXPECT_TRUE(scene.View().texts.empty());
}

// The snapping section and an empty group "Explode".
TEST(ExplodeUtil, ThePanelIsTheSnappingSectionAndAnEmptyGroup)
{
    Module();
    ExplodeUtil util;
    const NumPanel& pan = util.Pan();
    EXPECT_EQ(PanelRowIndex(pan, "Ucs"), 0);
    const int group = PanelRowIndex(pan, "Explode");
    ASSERT_GT(group, 0);
    ExpectPanelRows(pan, group, {{CellKey::C4dGroupControl, "Explode", "", 0, 0, false}});
    // Nothing in the group: the host panel's own rows of the utility's tags
    // follow.
    ASSERT_GT(pan.ChildCount(), group + 1);
    const auto& after = static_cast<const NumPanelControl&>(pan.Child(group + 1));
    EXPECT_EQ(std::string(after.m_path.Text().String()).rfind("ExplodeUtil(", 0), 0u);
}

} // namespace ExplodeUtil_test
