// PathStairPanelRows: the rows the panels of the stairs drawn with a tool
// share: the 2D/3D choice and the height (the tool's depth, enabled in 3D
// only), and after a separator the two display switches of the stair's
// class.
#pragma once

#include <cstdint>

class NumPanel;
struct s_PanGenHelper;

namespace path_stair {

// The 2D/3D choice of the stair's tool and its depth as the "Height".
void AddHeightRows(NumPanel& panel, s_PanGenHelper& helper);

// Those, a separator and the switches: the tags "ShowDim" and "ShowAng" of the class
// (class_name, class_key), found by lookup.
void AddHeightAndShowRows(NumPanel& panel, s_PanGenHelper& helper, const char* class_name, std::uint64_t class_key,
                          int (*lookup)(const char* name));

} // namespace path_stair
