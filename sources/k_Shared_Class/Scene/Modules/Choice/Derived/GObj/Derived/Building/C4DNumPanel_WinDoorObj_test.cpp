#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WinDoorObj.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "testing/HostModule.h"
#include "testing/PanelControlsTesting.h"

namespace C4DNumPanel_WinDoorObj_test {

namespace {

void Controls(HCell& cell, std::vector<C4dControl*>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        HCell& child = cell.ChildM(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl))
            out.push_back(&static_cast<C4dControl&>(child));
        Controls(child, out);
    }
}

// A connected window-door and its panel's controls by path text or label.
struct Connected {
    Connected() { obj.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(obj.PanM()); }
    std::vector<C4dControl*> Where(const char* path, const char* label)
    {
        std::vector<C4dControl*> all;
        Controls(Pan(), all);
        std::vector<C4dControl*> out;
        for (C4dControl* c : all)
            if ((path == nullptr || c->m_path.Text().Cmp(path) == 0) && (label == nullptr || c->m_name.Cmp(label) == 0))
                out.push_back(c);
        return out;
    }
    bool Enabled(const char* path)
    {
        const std::vector<C4dControl*> found = Where(path, nullptr);
        EXPECT_FALSE(found.empty()) << path;
        return !found.empty() && Pan().IsControlEnabled(found[0]->m_id);
    }
    bool started = (orbak_testing::Module(), true);
    WinDoorObj obj;
};

const char kDrillDepth[] = "WinDoorObj(486a9a4767c48227)->Data(f8c02e4255c43df4)->DrillDepth(c192119123276a27)";
const char kLeftCorn[] = "RectTool(2b792b227ece4418)->Corn(96135648d53f26f9)->LeftCorn(df95f7aa8d070204)";
const char kRightCorn[] = "RectTool(2b792b227ece4418)->Corn(96135648d53f26f9)->RightCorn(df95f7aa8d070204)";
const char kOffset1[] = "WinDoorObj(486a9a4767c48227)->Data(f8c02e4255c43df4)->Offset1(c192119123276a27)";
const char kLibrary1[] =
    "WinDoorObj(486a9a4767c48227)->Data(f8c02e4255c43df4)->View1(c61d0d1908407adf)->OptI(df95f7aa8d070204)";

} // namespace

// Every control bound to a tag takes its id from the parameter table, the
// hidden ones of the window-door's other tags too.
TEST(C4DNumPanel_WinDoorObj, EveryBoundControlHasItsTableId)
{
    Connected w;
    int bound = 0;
    EXPECT_EQ(orbak_testing::DynamicIdPaths(w.Pan(), bound), std::vector<std::string>{});
    EXPECT_GE(bound, 95);
}

TEST(C4DNumPanel_WinDoorObj, OneTemplate)
{
    orbak_testing::Module();
    EXPECT_EQ(&WinDoorObj::PanelTemplate(), &WinDoorObj::PanelTemplate());
    EXPECT_EQ(WinDoorObj::PanelTemplate().OwnerKey(), CellKey::WinDoorObj);
}

// "Drill Depth" only for "User"; the corner boxes only with the module on
// and a corner found on their side.
TEST(C4DNumPanel_WinDoorObj, DrillDepthAndCornersFollowTheirConditions)
{
    Connected c;
    for (const int mode : {0, 1, 2}) {
        c.obj.DataM().DrillModeM().m_value = mode;
        EXPECT_EQ(c.Enabled(kDrillDepth), mode == 2) << mode;
    }
    RectCorn& corn = c.obj.RecTM().CornM();
    const struct {
        int enabled;
        bool left, right;
    } cases[] = {{0, true, true}, {1, false, false}, {1, true, false}, {1, false, true}};
    for (const auto& k : cases) {
        corn.EnabledM().m_value = k.enabled;
        corn.m_leftCornPossible = k.left;
        corn.m_rightCornPossible = k.right;
        EXPECT_EQ(c.Enabled(kLeftCorn), k.enabled != 0 && k.left);
        EXPECT_EQ(c.Enabled(kRightCorn), k.enabled != 0 && k.right);
    }
}

// Layer 1's rows follow its switch; its offset also needs a loaded shape;
// offsets reach below zero, the drill depth does not.
TEST(C4DNumPanel_WinDoorObj, LayerRowsFollowTheirSwitch)
{
    Connected c;
    for (const bool on : {false, true}) {
        c.obj.DataM().Enabled1M().m_value = on;
        EXPECT_EQ(c.Enabled(kLibrary1), on);
        EXPECT_FALSE(c.Enabled(kOffset1));
    }
    const auto* offset = static_cast<const PanDblControl*>(c.Where(kOffset1, "Offset").at(0));
    EXPECT_LT(offset->m_min, -1e300);
    EXPECT_EQ(static_cast<const PanDblControl*>(c.Where(kDrillDepth, nullptr).at(0))->m_min, 0.0);
}

// Each layer's button sends its own layer to this panel's object.
TEST(C4DNumPanel_WinDoorObj, RotateButtonsTurnTheirLayer)
{
    Connected c;
    const std::vector<C4dControl*> buttons = c.Where(nullptr, "Rotate Shape 90");
    ASSERT_EQ(buttons.size(), 3u);
    static_cast<C4dBtnControl*>(buttons[2])->ProcessButtonPressed(nullptr, buttons[2]->m_id);
    const WinDoorObjOpt& d = c.obj.Data();
    EXPECT_EQ(d.Rot2().m_value, 1);
    EXPECT_EQ(d.Rot0().m_value + d.Rot1().m_value, 0);
}

} // namespace C4DNumPanel_WinDoorObj_test
