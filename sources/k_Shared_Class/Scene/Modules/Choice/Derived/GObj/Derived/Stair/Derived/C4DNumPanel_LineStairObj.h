// C4DNumPanel_LineStairObj: the line stair's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, UCS and snapping, the step rows (with the platform,
// without sides per segment), the "Stairs" group: the chain side and width
// (the chain tool's links, which lead to the stair's own tags), the 2D/3D
// choice and the stair's height (the tool's depth, enabled in 3D only),
// then the "Tool" group with the chain tool's rows and the display
// switches.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_LineStairObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_LineStairObj(std::uint64_t owner_key);

    static C4DNumPanel_LineStairObj& Instance();
};
