// C4DNumPanel_FloorObj: the floor's template panel, built once with the
// floor's key: the create/edit section; the group "Auto Parent" (the parent
// rows and the ground view axis, the floor's own "PortAxis"); the group
// "Floor" (the mode, "Reduce", "Count" from 1, "Offset", the 2D / 3D cycle
// and "Thickness", enabled in 3D only). No snapping and no UV rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_FloorObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_FloorObj(std::uint64_t owner_key);
    ~C4DNumPanel_FloorObj() override = default;
};
