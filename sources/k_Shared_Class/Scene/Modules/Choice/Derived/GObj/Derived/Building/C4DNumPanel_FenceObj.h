// C4DNumPanel_FenceObj: the fence's template panel, built once with the
// fence's key: the create/edit and snapping sections, the groups "Fence" and
// "Column" (each a switch and, enabled while it is on, a height and the
// library view's preview and choices), and the group "Tool" (the chain rows,
// the last-segment and terrain switches and the two drawing switches).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_FenceObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_FenceObj(std::uint64_t owner_key);
    ~C4DNumPanel_FenceObj() override = default;
};
