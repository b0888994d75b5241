// C4DNumPanel_PointCutUtil: the point cut's template panel, built once with
// its key: the snapping section and the shared cut rows.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_PointCutUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_PointCutUtil(std::uint64_t owner_key);
    ~C4DNumPanel_PointCutUtil() override = default;
};
