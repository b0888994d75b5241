// C4DNumPanel_RectRoofObj: the rectangle roof's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, UCS and snapping, the boolean rows, the "Roof" group
// (type, slope, and the custom front and back slopes, enabled for hipped
// and side roofs), the "Tool" group (the rectangle mode, the size preset,
// width and height), "Show Dimension", then the UV rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RectRoofObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_RectRoofObj(std::uint64_t owner_key);

    static C4DNumPanel_RectRoofObj& Instance();
};
