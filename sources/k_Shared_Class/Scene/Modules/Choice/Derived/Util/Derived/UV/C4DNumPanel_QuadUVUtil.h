// C4DNumPanel_QuadUVUtil: the quad UV utility's template panel, built once
// with its key: the material and UV map rows without "Prefer", the UV size
// with its presets, the stretches, the grid's orientation and its flips.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

class C4DNumPanel_QuadUVUtil : public C4dNumPanel {
public:
    explicit C4DNumPanel_QuadUVUtil(std::uint64_t owner_key);
    ~C4DNumPanel_QuadUVUtil() override = default;

    static const C4DNumPanel_QuadUVUtil& Instance();
};
