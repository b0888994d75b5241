// C4DNumPanel_ExtendRoofObj: the extended roof's template panel, one for the
// process, made on first use and kept until the module's end. Its rows, in
// order: create/edit, the "Extend Parent" group (the parent's button and
// mode, "Ground Viewport"), the "Extend Roof" group ("Extend" and
// "Thickness" from 0, "Reduce").
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ExtendRoofObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_ExtendRoofObj(std::uint64_t owner_key);

    static C4DNumPanel_ExtendRoofObj& Instance();
};
