// C4DNumPanel_ArcCutUtil: the arc cut's template panel, built once with its
// key: the snapping section, the shared cut rows, the arc tool's rows,
// "Show Dimension" and "Show Angle".
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_ArcCutUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_ArcCutUtil(std::uint64_t owner_key);
    ~C4DNumPanel_ArcCutUtil() override = default;
};
