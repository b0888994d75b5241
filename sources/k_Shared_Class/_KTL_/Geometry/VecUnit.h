// The unit vector along v, zero for a zero v (Vec3::Normalize's rule), for
// expressions that want the direction as a value.
#pragma once

#include "_KTL_/Geometry/Vec.h"

template <class T>
Vec3<T> Unit(Vec3<T> v)
{
    v.Normalize();
    return v;
}
