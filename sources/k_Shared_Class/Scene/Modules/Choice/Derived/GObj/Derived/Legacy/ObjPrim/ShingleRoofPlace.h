// What the three passes of the shingle layout share: the legacy angle, the
// limits that keep a layout finite, and the placement of a shape copy.
#pragma once

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

// Angles within this of level or of a wall count as level or wall.
inline constexpr double kShingleLevelTol = 0.001;
// pi/2 - 0.001 and pi/2 + 0.001.
inline constexpr double kShingleBelowWall = 1.5697963267948967;
inline constexpr double kShingleAboveWall = 1.5717963267948964;
// pi - 0.001: two faces at a smaller fold angle fold inward.
inline constexpr double kShingleFoldMax = 3.1405926535897932;
// A face or an edge that would need more shapes than this in one row or run
// lays none: a tiny step from a preset would otherwise run for ever.
inline constexpr int kShingleMaxCount = 10000;
// The build's note that what (a row, a field's rows, a run) would take count
// shapes, beyond kShingleMaxCount; said once however often the layout
// weighs it.
void NoteShingleCount(const char* what, double count);

// The angle between a and b, -1 when either has no length.
inline double ShingleAngle(const Vec3<double>& a, const Vec3<double>& b)
{
    const double len = a.Length() * b.Length();
    if (len == 0)
        return -1;
    return std::acos(std::clamp(a.Dot(b) / len, -1.0, 1.0));
}

// Every value of the preset is a number (a ".psr" file may carry "nan").
inline bool IsFinitePreset(const ShinglesPreset& p)
{
    const double values[] = {p.m_overlay_x,    p.m_drift_x,      p.m_overhang_x,    p.m_overlay_y,
                             p.m_overhang_y,   p.m_overlay_top,  p.m_overhang_top,  p.m_offset_top,
                             p.m_overlay_slope, p.m_offset_slope, p.m_overlay_barge, p.m_overhang_barge,
                             p.m_offset_barge, p.m_inner_offset};
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The mesh has points, polygons, surfaces or shape instances.
inline bool HasShingleGeom(const Shape3D* shape)
{
    if (shape == nullptr)
        return false;
    const Polys& m = shape->m_polys;
    return m.m_pnts.Count() > 0 || m.m_pols.Count() > 0 || m.m_surfs.Count() > 0 || m.m_shpinsts.Count() > 0;
}

// A copy of shape's mesh mapped by frame (axes already scaled by the size)
// appended to out; a frame that is not finite places nothing.
inline void AddShingleCopy(Polys& out, const Shape3D& shape, const CSys<double>& frame)
{
    if (!frame.m_i.IsFinite() || !frame.m_j.IsFinite() || !frame.m_k.IsFinite() || !frame.m_o.IsFinite())
        return;
    Polys copy(shape.m_polys, true, &frame);
    out.AddPolysNurbsUV(copy, true, false, false);
}
