// C4DNumPanel_WallObj: the wall's template panel, built once with the wall's
// key: the create/edit and snapping sections, the boolean rows, the group
// "Wall" (side materials, side, width with its presets, the 2D / 3D cycle
// and the height, which are the chain tool's depth type and depth), the
// group "Tool" (the chain rows and the two drawing switches) and the UV rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_WallObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_WallObj(std::uint64_t owner_key);
    ~C4DNumPanel_WallObj() override = default;
};
