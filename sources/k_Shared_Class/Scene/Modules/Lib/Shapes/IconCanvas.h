// IconCanvas: what a library shape's icon is drawn on. The drawing works in
// the unit square (x right, y up); a frame of two scales and two offsets,
// set by the drawing, maps a point p to (p.x * sx + ox, p.y * sy + oy) in it,
// and the canvas scales the unit square to its own size in pixels. Lines and
// texts carry a value the canvas chooses its pen by.
#pragma once

#include "_KTL_/Geometry/Vec.h"

class IconCanvas {
public:
    IconCanvas() = default;
    IconCanvas(const IconCanvas&) = delete;
    IconCanvas& operator=(const IconCanvas&) = delete;
    virtual ~IconCanvas() = default;

    // The frame later lines and texts are mapped by.
    virtual void SetFrame(double sx, double sy, double ox, double oy) = 0;
    virtual void DrawLine(const Vec2<double>& a, const Vec2<double>& b, int value) = 0;
    virtual void DrawText(const char* text, const Vec2<double>& p, int value) = 0;
    // The side of the square icon in pixels.
    virtual int PixSize() const = 0;
};
