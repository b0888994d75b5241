// The value controls' fixture: the cells of ValuePanelCells.h in the started
// module, a template panel and the working panel bound to the fixture
// object.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "testing/HostModule.h"
#include "testing/ValuePanelCells.h"

namespace orbak_testing {

// Starts the module first: its start sets the cell table up.
inline void RegisterPanelFixture()
{
    (void)Module();
    RegisterValuePanelCells();
}

// A fixture object, a class template of owner key built by build, and the
// working panel bound to the object from it.
struct PanelFixture {
    template <class Build>
    PanelFixture(std::uint64_t owner_key, Build build) : templ(owner_key)
    {
        s_PanGenHelper helper(templ);
        build(templ, helper);
        templ.PreprocessIDs();
        panel.AddRootHCell(obj, 0);
        panel.IniPanel(templ);
    }

    // The working panel's i-th control.
    C4dControl& Control(int i) { return static_cast<C4dControl&>(panel.ChildM(i)); }

    bool registered = (RegisterPanelFixture(), true);
    PanelFixtureObj obj;
    C4dNumPanel templ;
    C4dNumPanel panel;
};

} // namespace orbak_testing
