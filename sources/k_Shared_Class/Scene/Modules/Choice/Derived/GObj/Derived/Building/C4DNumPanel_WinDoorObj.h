// The window-door's panel template: the shared sections, the wall rows with
// the corner check boxes side by side, the size rows and one group per
// layer (layers 1 and 2 bound to their switch), then the UV rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_WinDoorObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_WinDoorObj(std::uint64_t owner_key);
    ~C4DNumPanel_WinDoorObj() override = default;
};
