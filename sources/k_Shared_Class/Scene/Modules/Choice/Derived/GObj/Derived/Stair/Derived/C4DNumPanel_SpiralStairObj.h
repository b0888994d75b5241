// C4DNumPanel_SpiralStairObj: the spiral stair's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, UCS and snapping, the step rows (sides per segment, no
// platform), then the "Tool" group: the angle tool's sweep and radius, the
// 2D/3D choice, the stair's height (the tool's depth, enabled in 3D only),
// "Show Dimension" and "Show Angle".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_SpiralStairObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_SpiralStairObj(std::uint64_t owner_key);
};
