// C4DNumPanel_ElementObj: the element's template panel, built once with the
// element's key: the create/edit and snapping sections and the group
// "Element" with the library view's preview and its folder and file choices,
// both bound to "Lib".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ElementObj : public C4dNumPanel {
public:
    explicit C4DNumPanel_ElementObj(std::uint64_t owner_key);
    ~C4DNumPanel_ElementObj() override = default;
};
