// What the construction tools' handle kinds share in drawing: the pixel size
// at a handle, lines between the pixels of their scene ends, and the tool's
// handle box placed on its work-UCS plane.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/VecUnit.h"

namespace ToolHndDraw {

// The one unit-vector helper, by the name the handle kinds' code uses.
using ::Unit;

// The view's pixel size, or in a perspective or parallel view the one at p.
inline double PixSizeAt(const Viewport& vp, const Vec3<double>& p)
{
    double s = vp.PixSize();
    if (vp.Proj().IsPerspIso() && !vp.CalcPixSizeAt(s, p))
        s = vp.PixSize();
    return s;
}

inline void Line(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    vp.DrawLine2D(vp.WorldToPix(a), vp.WorldToPix(b), colour);
}

// The box's two corners on the plane of ucs, lifted by lift along its
// normalised Z.
inline void BoxCorners(const BBox2D<double>& box, const CSys<double>& ucs, double lift, Vec3<double>& a,
                       Vec3<double>& b)
{
    const Vec3<double> up = Unit(ucs.m_k) * lift;
    a = ucs.m_o + ucs.m_i * box.min.x + ucs.m_j * box.min.y + up;
    b = ucs.m_o + ucs.m_i * box.max.x + ucs.m_j * box.max.y + up;
}

} // namespace ToolHndDraw
