// Every operation of the vectors compiles for each component type the system
// uses; the class bodies stay inline in the header.
#include "_KTL_/Geometry/Vec.h"

template struct Vec2<double>;
template struct Vec2<float>;
template struct Vec2<int>;
template struct Vec3<double>;
template struct Vec3<float>;
template struct Vec3<int>;
template struct Vec4<double>;
template struct Vec4<float>;
template struct Vec4<int>;
