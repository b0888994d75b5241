// C4DNumPanel_AutoRoofObj: the automatic roof's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, the "Auto Parent" group (the parent's button and
// mode, "Ground Viewport"), the "Auto Roof" group ("Slope" 0 to 90 degrees,
// "Max. Cycles" from 1).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_AutoRoofObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_AutoRoofObj(std::uint64_t owner_key);

    static C4DNumPanel_AutoRoofObj& Instance();
};
