// Small meshes for tests: points appended by position, polygons by their
// loops of point indices.
#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/IndexListTesting.h"

namespace orbak_testing {

inline void AddPnts(Polys& mesh, std::initializer_list<Vec3<double>> pnts)
{
    for (const Vec3<double>& p : pnts)
        mesh.m_pnts.AddPnt(p);
}

// The new polygon's slot.
inline int AddPol(Polys& mesh, std::initializer_list<int> loop)
{
    EXPECT_TRUE(mesh.AddPolFromIndexes(IndexList(std::vector<int>(loop)), 4));
    return mesh.m_pols.LastI();
}

} // namespace orbak_testing
