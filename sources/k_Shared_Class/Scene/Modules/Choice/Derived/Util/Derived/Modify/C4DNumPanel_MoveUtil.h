// C4DNumPanel_MoveUtil: the move utility's template panel, built once with
// its key: the snapping section, the edit mode, the distance with its
// display switch, and the clone switch, count and mode.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_MoveUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_MoveUtil(std::uint64_t owner_key);
    ~C4DNumPanel_MoveUtil() override = default;
};
