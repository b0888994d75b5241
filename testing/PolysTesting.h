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

// The volume the polygons enclose, positive when they face outward: the
// divergence theorem over each polygon's fan of triangles. Null slots are
// passed over.
inline double SignedVolume(const Polys& mesh)
{
    double vol = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        for (int i = 1; i + 1 < pol->Count(); i++)
            vol += pol->PntPos(0).Dot(pol->PntPos(i).Cross(pol->PntPos(i + 1))) / 6;
    }
    return vol;
}

} // namespace orbak_testing
