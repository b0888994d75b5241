#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/PointCutUtil.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "testing/ModifyUtilTesting.h"
#include "testing/PanelRowTesting.h"
#include "testing/RecordingViewport.h"

namespace PointCutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

} // namespace

// Whatever the options, the point cut offers no "Sub", "Int", "2D" or "3D"
// (its tool has no work UCS), cuts nothing and leaves the cube as it was.
TEST(PointCutUtil, OffersOnlySlicingAndCutsNothing)
{
    Module();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        FakeDoc doc;
        TestScene scene{doc};
        PointCutUtil util;
        util.IniScene(SSlave<Scene>(&scene));
        util.CreateButtons();
        const int n = doc.Add("Cube", 2);
        BoxMesh(doc.Node(n), V(-0.5, -0.5, -0.5), V(0.5, 0.5, 0.5));
        const std::vector<std::vector<int> > faces = doc.Node(n).faces;
        g_opt->CutM().SetDefault();
        g_opt->CutM().CutModeM() = mode;
        doc.selection = {n};
        scene.NewFocus(CellKey::PointCutUtil);
        ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
        util.SetDirt();
        scene.UndoM().UndoStarted(scene, "Util", "test");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Util", "test");
        EXPECT_EQ(g_opt->Cut().CutMode().Get(), 0);
        for (const SSlave<But>* but : {&util.SubBut(), &util.IntBut(), &util.But2D(), &util.But3D()})
            EXPECT_FALSE(but->IsObj() && but->Obj().m_visible);
        EXPECT_EQ(doc.Node(n).faces, faces);
        EXPECT_EQ(util.WorkUcsP(), nullptr);
        scene.EndFocusChoice();
    }
    g_opt->CutM().SetDefault();
}

// A cross of half size 6 in colour 1 at the point, only while the tool has
// an active handle; the panel's shared rows, "Slice Mode" disabled.
TEST(PointCutUtil, TheCrossAndThePanel)
{
    Module();
    FakeDoc doc;
    TestScene scene{doc};
    scene.View().SetProj(e_PAxis(2));
    scene.View().SetPixSize(0.01);
    PointCutUtil util;
    const auto crosses = [&]() {
        RecordingViewport vp;
        util.Draw(vp, scene);
        std::size_t n = 0;
        for (const auto& l : vp.lines2d)
            n += l.colour == 1 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(crosses(), 0u);
    FakeCameraEvent& ev = scene.Event();
    ev.AimAt(V(1, 2, 0));
    ev.SetKind(0);
    ev.SetFlags(0);
    util.PointTM().ProcessDown(ev, scene);
    ASSERT_TRUE(util.PointT().active_hnd.IsObj());
    EXPECT_EQ(crosses(), 2u);

    NumPanel& pan = util.PanM();
    const int first = PanelRowIndex(pan, "Cutting");
    ASSERT_GT(first, 0);
    const std::string cut = "Opt(b6b7589b51233f08)->Cut(2f9714cf7a2b60d5)->";
    ExpectPanelRows(pan, first,
                    {
                        {CellKey::C4dGroupControl, "Cutting", "", 0, 0, false},
                        {CellKey::C4dEnumControl, "Cut Mode", cut + "CutMode(b7d03d64e6a2ac0)", 0, 0, false},
                        {CellKey::C4dEnumControl, "Slice Mode", cut + "SlcType(9296da6965713ad5)", 0, 0, true},
                        {CellKey::C4dIntControl, "Curve Division", cut + "CurDiv(df95f7aa8d070204)", 1, INT_MAX, true},
                    });
    const auto& slice = static_cast<const NumPanelControl&>(pan.Child(first + 2));
    EXPECT_FALSE(slice.m_condition->IsTrue(pan));
    EXPECT_EQ(static_cast<const NumPanelControl&>(pan.Child(first + 3)).m_id, 6141);
}

} // namespace PointCutUtil_test
