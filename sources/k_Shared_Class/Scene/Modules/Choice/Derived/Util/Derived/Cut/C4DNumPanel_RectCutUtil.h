// C4DNumPanel_RectCutUtil: the rectangle cut's template panel, built once
// with its key: the snapping section, the shared cut rows, the rectangle's
// size and "Show Dimension".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RectCutUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_RectCutUtil(std::uint64_t owner_key);
    ~C4DNumPanel_RectCutUtil() override = default;
};
