// What the projection's orientation, the ear clipping and the crossings of
// a ring share: the turn of two edges, an arc cosine clamped to its domain
// and whether the processor has the vector instructions the fast paths use.
// The units of Polygon2D only.
#pragma once

#include <cmath>

#include "_KTL_/Geometry/Vec.h"

namespace {

template <class T>
T Cross2(const Vec2<T>& a, const Vec2<T>& b)
{
    return a.x * b.y - a.y * b.x;
}

template <class T>
T ClampedAcos(T c)
{
    return std::acos(c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c));
}

#if defined(__x86_64__)
// Read once, not behind a guard on every call: the quad walks ask for every
// polygon. A call before this is set takes the portable test, which answers
// the same.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

} // namespace
