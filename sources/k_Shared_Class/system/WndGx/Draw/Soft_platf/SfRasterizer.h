// SfRasterizer: one-pixel segments into a colour buffer, Bresenham on
// integers. The ends are truncated toward zero; the line steps along the
// longer axis from the end with the smaller coordinate there and leaves out
// the pixel at the other end. Alpha 0 draws nothing, alpha 0xff replaces the
// pixel, any other alpha a blends each field as (source a + destination
// (256 - a)) >> 8, the alpha field with a as its source.
//
// Only pixels inside the buffer are written: the segment is clipped to the
// buffer before stepping, so the pixels drawn are exactly the in-buffer
// pixels of the unclipped loop, at no cost for the part outside. Ends that
// are not finite or of magnitude 2^31 or more draw nothing.
#pragma once

#include <cstdint>

class SfRasterizer {
public:
    static void DrawLine(uint32_t* pixels, int width, int height, const float p0[2], const float p1[2],
                         uint32_t colour);
};
