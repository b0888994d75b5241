#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"

#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "testing/LibShapeObjTesting.h"
#include "testing/PolysTesting.h"
#include "testing/PreviewLibTesting.h"
#include "testing/Shape3DTesting.h"

namespace WinDoorObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A window-door whose layer 0 shows the fixture casement, its rectangle
// 1 x 1 drawn from the origin, without a parent.
struct World : LibShapeObjWorld<WinDoorObj> {
    World() : LibShapeObjWorld<WinDoorObj>("WinDoor"), win(obj)
    {
        lib.MakeDir(3, "Default");
        EXPECT_TRUE(WriteShape(lib.Folder(3, "Default") + "/casement.s3d", 3, 0, AsFile<BuildCasement>));
        WinDoorView& view = win.DataM().View0M();
        SetNames(view.PointerM(), 3, "Default", "casement.s3d");
        view.PointerDirt();
        view.Refresh();
        RectTool& tool = win.RecTM();
        tool.SetToolCsOrigin(V(0, 0, 0));
        tool.RebuildHnds();
        tool.PhaseM().m_value = 1;
        win.DataM().SizeM().XM().m_value = 1;
        win.DataM().SizeM().YM().m_value = 1;
    }
    WinDoorObj& win;
};

} // namespace

// A turn message steps its layer's count round modulo 4 and marks the tag;
// a layer outside 0 to 2, or none, is passed over with an empty reply.
TEST(WinDoorObj, Rotate90StepsOneLayer)
{
    World w;
    WinDoorObjOpt& d = w.win.DataM();
    d.Rot1M().m_value = 3;
    d.Rot1Refr();
    ASSERT_FALSE(d.Rot1Tag().IsDirt());
    EXPECT_TRUE(w.win.Processing(WinDoorObj_Rot90(1)).IsEmpty());
    EXPECT_EQ(d.Rot1().m_value, 0);
    EXPECT_TRUE(d.Rot1Tag().IsDirt());
    EXPECT_EQ(d.Rot0().m_value, 0);
    EXPECT_EQ(d.Rot2().m_value, 0);
    for (const int bad : {3, -1}) {
        EXPECT_TRUE(w.win.Processing(WinDoorObj_Rot90(bad)).IsEmpty());
        EXPECT_EQ(d.Rot0().m_value + d.Rot1().m_value + d.Rot2().m_value, 0);
    }
    EXPECT_TRUE(w.win.Processing(WinDoorObj_Rot90()).IsEmpty());
}

// Layer 0's casement fills the opening at its own depth and names the node;
// without a parent there is no wall to drill.
TEST(WinDoorObj, BuildPlacesTheShapeAndNamesTheNode)
{
    World w;
    ASSERT_TRUE(w.win.Build());
    EXPECT_NEAR(SignedVolume(w.win.m_polys), 0.06, 1e-9);
    EXPECT_EQ(w.NodeName(), "casement");
    EXPECT_TRUE(w.win.m_drill.IsEmpty());
}

// Layer 0 off keeps the node's name; every layer off leaves mesh and drill
// body empty.
TEST(WinDoorObj, LayersOffBuildNothing)
{
    World w;
    w.win.DataM().Enabled0M().m_value = false;
    ASSERT_TRUE(w.win.Build());
    EXPECT_EQ(w.NodeName(), "WinDoor");
    EXPECT_EQ(w.win.m_polys.m_pols.Count(), 0);
    EXPECT_TRUE(w.win.m_drill.IsEmpty());
}

// A tool without handles, out of its phase, or a side at the tolerance:
// nothing is built; without handles the drill body goes too, else the last
// one stays for the empty mesh that no cut is asked of.
TEST(WinDoorObj, NoHandlesNoPhaseOrNoSizeBuildNothing)
{
    for (int c = 0; c < 3; c++) {
        SCOPED_TRACE(c);
        World w;
        if (c == 0)
            w.win.RecTM().m_hnd.DeleteItems();
        else if (c == 1)
            w.win.RecTM().PhaseM().m_value = 0;
        else
            w.win.DataM().SizeM().XM().m_value = 0;
        w.win.m_drill.MoveObj(new Polys(nullptr));
        EXPECT_FALSE(w.win.Build());
        EXPECT_EQ(w.win.m_polys.m_pols.Count(), 0);
        EXPECT_EQ(w.win.m_drill.IsEmpty(), c == 0);
    }
}

} // namespace WinDoorObj_test
