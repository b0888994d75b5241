// C4DNumPanel_CircCutUtil: the circle cut's template panel, built once with
// its key: the snapping section, the shared cut rows, the circle tool's rows
// and "Show Dimension".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_CircCutUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_CircCutUtil(std::uint64_t owner_key);
    ~C4DNumPanel_CircCutUtil() override = default;
};
