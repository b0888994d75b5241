// C4DNumPanel_FloorObj: the floor's template panel, one for the process,
// made on first use and kept until the module's end: the create/edit
// section; "Auto Parent" with the parent rows and the ground view axis;
// "Floor" with the mode, "Reduce", "Count" (from 1), "Offset", the 2D / 3D
// cycle and "Thickness", enabled in 3D only.
#pragma once

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_FloorObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_FloorObj(std::uint64_t owner_key);

    static C4DNumPanel_FloorObj& Instance();
    // The path from the floor through "Floor" to the option of that name and
    // value class; a name neither block has stops.
    static TagPath FloorOptPath(const char* name, std::uint64_t value_key);
};
