// C4DNumPanel_RectStairObj: the rectangle stair's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, UCS and snapping, the step rows (no platform, no sides
// per segment), then the "Tool" group: the size preset, width and height of
// the rectangle, the 2D/3D choice, the stair's height (the tool's depth,
// enabled in 3D only) and "Show Dimension".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RectStairObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_RectStairObj(std::uint64_t owner_key);
};
