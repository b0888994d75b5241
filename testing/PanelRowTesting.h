// The rows of a primitive's panel checked against a table: each row's
// control kind, label, path text, numeric limits and whether it has a
// condition, from the first row found by its label on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

namespace orbak_testing {

struct PanelRow {
    std::uint64_t kind;
    const char* label;
    std::string path;
    double min, max;
    bool conditioned;
};

// The index of the first control labelled label; -1 when none is.
inline int PanelRowIndex(const NumPanel& pan, const char* label, int from = 0)
{
    for (int i = from; i < pan.ChildCount(); i++)
        if (static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp(label) == 0)
            return i;
    return -1;
}

inline void ExpectPanelRows(const NumPanel& pan, int first, const std::vector<PanelRow>& rows)
{
    ASSERT_GE(pan.ChildCount(), first + static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); r++) {
        SCOPED_TRACE(std::to_string(r) + " " + rows[r].path);
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(first + static_cast<int>(r)));
        EXPECT_EQ(control.CellSKey(), rows[r].kind);
        EXPECT_STREQ(control.m_name.String(), rows[r].label);
        EXPECT_STREQ(control.m_path.Text().String(), rows[r].path.c_str());
        EXPECT_EQ(control.m_condition.IsObj(), rows[r].conditioned);
        if (rows[r].kind == CellKey::C4dDblControl) {
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_min, rows[r].min);
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_max, rows[r].max);
        }
        if (rows[r].kind == CellKey::C4dIntControl) {
            EXPECT_EQ(static_cast<const C4dIntControl&>(control).m_min, rows[r].min);
            EXPECT_EQ(static_cast<const C4dIntControl&>(control).m_max, rows[r].max);
        }
    }
}

} // namespace orbak_testing
