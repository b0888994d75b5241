// The controls of a host panel for tests: in display order, by label and by
// the text of their tag path.
#pragma once

#include <string>
#include <vector>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

namespace orbak_testing {

// The controls below cell in display order, the rows of horizontal groups
// after their group.
inline void Controls(const HCell& cell, std::vector<const C4dControl*>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        const HCell& child = cell.Child(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl))
            out.push_back(&static_cast<const C4dControl&>(child));
        Controls(child, out);
    }
}

// The first control of that label, null for none.
inline const C4dControl* Named(const NumPanel& panel, const char* name)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    for (const C4dControl* c : all)
        if (c->m_name.Cmp(name) == 0)
            return c;
    return nullptr;
}

// The last control bound by the path of that text, null for none.
inline const C4dControl* ByPath(const NumPanel& panel, const char* text)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    const C4dControl* found = nullptr;
    for (const C4dControl* c : all)
        if (c->m_path.Text().Cmp(text) == 0)
            found = c;
    return found;
}

// The path texts of the controls bound to a tag (a path, an id below the
// buttons' 450000) whose id is none of the parameter table's (the table
// ends below 6219); bound counts the bound controls.
inline std::vector<std::string> DynamicIdPaths(const NumPanel& panel, int& bound)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    std::vector<std::string> paths;
    bound = 0;
    for (const C4dControl* c : all) {
        const char* text = c->m_path.Text().String();
        if (text == nullptr || text[0] == 0 || c->m_id >= 450000)
            continue;
        bound++;
        if (c->m_id >= 6219)
            paths.push_back(text);
    }
    return paths;
}

} // namespace orbak_testing
