// Points and comparisons for the tests of curve sets: point lists written
// inline, and positions compared axis by axis.
#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"

namespace orbak_testing {

inline DynamicArray<Vec3<double>> PntList(std::initializer_list<Vec3<double>> list)
{
    DynamicArray<Vec3<double>> out;
    for (const Vec3<double>& p : list)
        out.AddItemToArray(p, int(list.size()));
    return out;
}

inline void ExpectVecNear(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace orbak_testing
