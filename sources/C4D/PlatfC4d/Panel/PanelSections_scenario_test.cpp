// The shared UV rows bound on a host panel: "Real-World Size" follows
// "Make UV Map", the sizes follow both, as the host asks for the enabling.
#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "testing/HostModule.h"

namespace PanelSections_scenario_test {

namespace {

// An object with a panel of its own.
class PanelObj : public C4dGObj {
public:
    NumPanel& PanM() override { return m_pan; }
    C4dNumPanel m_pan;
};

} // namespace

TEST(PanelSections, TheUvRowsFollowTheirSwitches)
{
    orbak_testing::Module();
    C4dNumPanel templ(0x7e57c00000066501);
    s_PanGenHelper helper(templ);
    GObj::AddUvPanel(templ, helper);
    templ.PreprocessIDs();
    PanelObj obj;
    obj.m_pan.AddRootHCell(obj, 0);
    obj.m_pan.IniPanel(templ);
    ASSERT_GE(obj.m_pan.ChildCount(), 5);
    const struct {
        int active, real_world;
        bool real_enabled, sizes_enabled;
    } cases[] = {{0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
    for (const auto& c : cases) {
        obj.UVM().ActiveM().m_value = c.active;
        obj.UVM().RealWorldM().m_value = c.real_world;
        const auto id = [&](int i) { return static_cast<const C4dControl&>(obj.m_pan.Child(i)).m_id; };
        EXPECT_TRUE(obj.m_pan.IsControlEnabled(id(1)));
        EXPECT_EQ(obj.m_pan.IsControlEnabled(id(2)), c.real_enabled) << c.active << c.real_world;
        EXPECT_EQ(obj.m_pan.IsControlEnabled(id(3)), c.sizes_enabled) << c.active << c.real_world;
        EXPECT_EQ(obj.m_pan.IsControlEnabled(id(4)), c.sizes_enabled) << c.active << c.real_world;
    }
}

} // namespace PanelSections_scenario_test
