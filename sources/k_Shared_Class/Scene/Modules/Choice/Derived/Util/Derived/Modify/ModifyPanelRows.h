// ModifyPanelRows: what the panel templates of the modify utilities share:
// the paths into the option tree and its "Modify" group, and the head rows
// (the snapping and UCS section, the group "Modify" and its "Edit Mode")
// and the rows of a tool's clone module.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

// Opt -> tag, a tag of the option tree's root.
TagPath OptRowPath(const char* tag, std::uint64_t value_key);
// Opt -> "Modify" -> tag.
TagPath ModifyOptRowPath(const char* tag, std::uint64_t value_key);
// VectorTool -> tag, a tag of the vector tool.
TagPath VectorToolRowPath(const char* tag, std::uint64_t value_key);
// The snapping section with both switches, the group "Modify" and the
// "Edit Mode" choice of the option "UtilMode".
void AddModifyHeadRows(C4dNumPanel& panel, s_PanGenHelper& helper);
// The group "Clone" of a tool's clone module: "Clone <ShiftKey>", "Clone
// Count" (1 and up) and the "Clone Mode" of the option "ModifySegFull"; the
// tool is the class tool_name of key tool_key, lookup its tag-name lookup.
void AddCloneRows(C4dNumPanel& panel, s_PanGenHelper& helper, const char* tool_name, std::uint64_t tool_key,
                  int (*lookup)(const char* name));
