// UiOptions: the GUI toolkit's one style record, 41 32-bit words of sizes and
// colours that every box and control reads. One process-wide instance with
// fixed defaults, made on first use; nothing changes it.
//
// Colours are 0xAARRGGBB; colour n (1 to 33) is word 7 + n.
#pragma once

#include <cstddef>
#include <cstdint>

class UiOptions {
public:
    UiOptions();

    static const UiOptions& Get();

    // Colour n, 1 to 33.
    uint32_t Color(int n) const;

    float Gap;
    float LineHeight;
    float Size3;
    float Size4;
    float ScrollBarWidth;
    float Size6;
    float Size7;
    float TransitionTime;  // seconds of a colour fade
    uint32_t Colors[33];
};

static_assert(sizeof(UiOptions) == 41 * 4 && offsetof(UiOptions, Colors) == 8 * 4);
