// A mesh of flat surfaces on a small store, for the topology of their edges
// and their freezing: two unit squares side by side (points 0..5) whose
// common side 1 - 2 is straight or a quadratic bulging through point 6.
// And the extrusion of a mesh's chosen surfaces, whatever their kind.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "testing/CurveTesting.h"

namespace orbak_testing {

struct SurfMesh {
    Polys mesh{nullptr};

    SurfMesh()
    {
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0),
                                      Vec3<double>(0, 1, 0), Vec3<double>(2, 0, 0), Vec3<double>(2, 1, 0),
                                      Vec3<double>(1.5, 0.5, 0), Vec3<double>(0.5, 0.5, 0)})
            mesh.m_pnts.AddPnt(p);
    }
    BaseSegment<double>* Line(int a, int b) const { return NewLine(mesh.m_pnts, a, b); }
    // A quadratic from a through m to b.
    BaseSegment<double>* Arc(int a, int m, int b) const
    {
        return NewNurbs(mesh.m_pnts, {a, m, b}, 2, {0, 0, 0, 1, 1, 1});
    }
    // A surface of one loop of the segments in order.
    FSurf& Add(std::initializer_list<BaseSegment<double>*> segs)
    {
        Container<BaseSegment<double>> chain;
        for (BaseSegment<double>* s : segs)
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, s, 4);
        FSurf* f = new FSurf(mesh.m_pnts, chain);
        mesh.m_surfs.m_array =
            MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem,
                           static_cast<Surf*>(f), 4);
        return *f;
    }
    // The left square 0 1 2 3 and the right one 1 4 5 2, running the other
    // way along their common side; curved: that side bulges through 6.
    void AddSquares(bool curved)
    {
        Add({Line(0, 1), curved ? Arc(1, 6, 2) : Line(1, 2), Line(2, 3), Line(3, 0)});
        Add({Line(1, 4), Line(4, 5), Line(5, 2), curved ? Arc(2, 6, 1) : Line(2, 1)});
    }
    const BaseSegment<double>& Edg(int surfI, int edgI) const { return mesh.m_surfs.Get(surfI).Edgs(0).Get(edgI); }
};

// Extrudes the chosen surfaces of mesh (its topology built), and only they
// are selected, by 1 along z (or along dirs, one per stored point, when
// given) into out on pnts; their answers in order.
inline std::vector<bool> ExtrudeAlongZ(Polys& mesh, std::initializer_list<int> chosen, Points<double>& pnts,
                                       Container<Surf>& out, const DynamicArray<Vec3<double>>* along = nullptr)
{
    DynamicArray<std::uint8_t> selected;
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        selected.AddItemToArray(0, mesh.m_surfs.Count());
    for (int i : chosen)
        selected.GetM(i) = 1;
    DynamicArray<Vec3<double>> dirs;
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        dirs.AddItemToArray(Vec3<double>(0, 0, 1), mesh.m_pnts.Count());
    Remap<double> remap(pnts, mesh.m_pnts, 0);
    Container<Container<BaseSegment<double>>> top;
    std::vector<bool> answers;
    for (int i : chosen)
        answers.push_back(
            mesh.m_surfs.GetM(i).Extrude(out, remap, top, mesh.surftop, selected, 1.0, along ? *along : dirs, 4));
    return answers;
}

} // namespace orbak_testing
