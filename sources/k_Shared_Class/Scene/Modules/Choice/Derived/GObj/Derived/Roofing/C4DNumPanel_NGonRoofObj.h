// C4DNumPanel_NGonRoofObj: the n-gon roof's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, UCS and snapping, the boolean rows, the "Roof" group
// (tip or edge, "Sides" from 3, "Slope"), the circle tool's "Tool" group
// (mode, "Radius A", "Radius B" for the ellipse), "Show Dimension", then
// the UV rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_NGonRoofObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_NGonRoofObj(std::uint64_t owner_key);

    static C4DNumPanel_NGonRoofObj& Instance();
};
