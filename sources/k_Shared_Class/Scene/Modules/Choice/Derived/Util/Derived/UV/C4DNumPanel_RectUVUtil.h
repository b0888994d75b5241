// C4DNumPanel_RectUVUtil: the rectangle UV utility's template panel, built
// once with its key: the snapping section, the material and UV map rows, and
// the group "Rect UV" of the mapping type, its thresholds and the size.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_RectUVUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_RectUVUtil(std::uint64_t owner_key);
    ~C4DNumPanel_RectUVUtil() override = default;

    static const C4DNumPanel_RectUVUtil& Instance();
};
