// World to object: a world point or vector in the local coordinates of a
// frame whose axes need not be unit or square to each other (a scaled or
// sheared object matrix). The local form m of v solves
// m.x i + m.y j + m.z k = v, by the inverse of the frame's 3 x 3 part; for
// unit orthogonal axes it equals the dot products with the axes.
#pragma once

#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

// False, out unchanged, when the axes span no volume (relative to their
// lengths, below 1e-12) or the answer is not finite.
bool CalcVecWorldToObj(const CSys<double>& cs, const Vec3<double>& v, Vec3<double>& out);
// The same for the offset of p from the frame's origin.
bool CalcPntWorldToObj(const CSys<double>& cs, const Vec3<double>& p, Vec3<double>& out);
// All twelve reals finite.
inline bool IsCSysFinite(const CSys<double>& cs)
{
    return cs.m_i.IsFinite() && cs.m_j.IsFinite() && cs.m_k.IsFinite() && cs.m_o.IsFinite();
}
