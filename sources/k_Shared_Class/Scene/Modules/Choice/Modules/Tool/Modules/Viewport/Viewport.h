// Viewport: the view the tools and the curve drawing work through. The host
// adapter implements it; the geometry code sees only these operations.
#pragma once

#include "_KTL_/Geometry/Vec.h"

class Viewport {
public:
    Viewport() = default;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;
    virtual ~Viewport() = default;

    // The divisions per knot span with which curves are drawn.
    virtual int SpanDiv() const = 0;
    // One scene line from a to b; the colour value is the viewport's own.
    virtual void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour) = 0;
};
