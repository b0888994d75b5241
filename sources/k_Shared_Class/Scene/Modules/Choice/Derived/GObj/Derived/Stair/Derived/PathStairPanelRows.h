// PathStairPanelRows: the rows that close the panels of the stairs drawn
// with a tool: the 2D/3D choice and the height (the tool's depth, enabled
// in 3D only), a separator and the two display switches of the stair's
// class.
#pragma once

#include <cstdint>

class NumPanel;
struct s_PanGenHelper;

namespace path_stair {

// The switches are the tags "ShowDim" and "ShowAng" of the class
// (class_name, class_key), found by lookup.
void AddHeightAndShowRows(NumPanel& panel, s_PanGenHelper& helper, const char* class_name, std::uint64_t class_key,
                          int (*lookup)(const char* name));

} // namespace path_stair
