// C4DNumPanel_WindowObj: the window's template panel, built once with the
// window's key: the create/edit and snapping sections, the group "Wall"
// (drilling, offset, parent rows, the corner switches), "Size" (its presets,
// width, height, the dimension switch) and "Window" (its presets, the
// segments and materials, the shape, glass, inner and outer frame and sill),
// each row enabled only where it applies.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_WindowObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_WindowObj(std::uint64_t owner_key);
    ~C4DNumPanel_WindowObj() override = default;
};
