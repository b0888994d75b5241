// A roof graph over a plane outline for tests: the outline's corners on a
// mesh's point store in z = 0, one face per edge in anticlockwise order,
// the corner slopes, and the solver run under the identity frame (up +z).
#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoof/RoofSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace orbak_testing {

inline double OutlineArea(const std::vector<Vec2<double>>& outline)
{
    double twice = 0;
    for (size_t i = 0; i < outline.size(); i++) {
        const Vec2<double>& a = outline[i];
        const Vec2<double>& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// count corners on a wavy curve of radius about 10 from angle a0 in steps
// of da, each moved along its ray by a seeded jitter of up to a third of the
// corner spacing: the hips crowd as the corners do.
inline void AddWavyCorners(std::vector<Vec2<double>>& out, int count, double a0, double da, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> phase(0, 2 * std::numbers::pi);
    const double p1 = phase(gen);
    const double p2 = phase(gen);
    std::uniform_real_distribution<double> jitter(-10 * da / 3, 10 * da / 3);
    for (int i = 0; i < count; i++) {
        const double a = a0 + i * da;
        const double r = 10 * (1 + 0.25 * std::sin(5 * a + p1) + 0.10 * std::sin(11 * a + p2)) + jitter(gen);
        out.push_back(Vec2<double>(r * std::cos(a), r * std::sin(a)));
    }
}

// Corner 0 at the centre, the others on the wavy curve from 15 to 345
// degrees.
inline std::vector<Vec2<double>> StarShaped(int n, unsigned seed)
{
    const double a0 = 15 * std::numbers::pi / 180;
    std::vector<Vec2<double>> out = {Vec2<double>(0, 0)};
    AddWavyCorners(out, n - 1, a0, (2 * std::numbers::pi - 2 * a0) / (n - 2), seed);
    return out;
}

// n corners on the wavy curve all round.
inline std::vector<Vec2<double>> WavyRing(int n, unsigned seed)
{
    std::vector<Vec2<double>> out;
    AddWavyCorners(out, n, 0, 2 * std::numbers::pi / n, seed);
    return out;
}

struct RoofGraph
{
    Polys mesh{nullptr};
    Container<BaseSegment<double>> edges;
    Container<RoofSurf> faces;
    Container<RoofSlope> slopes;
    Container<RoofPnt> points;
    CSys<double> frame;
    double tol = 1e-9;

    // The faces and corner slopes as the automatic roof makes them.
    RoofGraph(const std::vector<Vec2<double>>& outline, double angle, double tol_ = 1e-9) : tol(tol_)
    {
        frame.SetIdentity();
        const int n = static_cast<int>(outline.size());
        for (const Vec2<double>& p : outline)
            mesh.m_pnts.AddPnt(Vec3<double>(p.x, p.y, 0));
        for (int i = 0; i < n; i++) {
            LineSegment<double>* seg = new LineSegment<double>();
            seg->AllocLine(mesh.m_pnts, i, (i + 1) % n);
            edges.m_array = MoveItemToCont(edges.m_array, edges.m_count, edges.m_count_mem,
                                           static_cast<BaseSegment<double>*>(seg), n);
        }
        const int o = OutlineArea(outline) > 0 ? 1 : 0;
        const Vec3<double> up(0, 0, 1);
        for (int k = 0; k < n; k++) {
            const int i = o == 1 ? k : n - 1 - k;
            RoofSurf* f = new RoofSurf(i, edges.Get(i), o, up, angle);
            faces.m_array = MoveItemToCont(faces.m_array, faces.m_count, faces.m_count_mem, f, n);
        }
        for (int k = 0; k < n; k++) {
            RoofSlope* s = new RoofSlope(slopes.Count(), points, faces.GetM(k), faces.GetM((k + 1) % n), frame);
            slopes.m_array = MoveItemToCont(slopes.m_array, slopes.m_count, slopes.m_count_mem, s, n);
        }
    }

    int Solve(int maxIter = 10000) { return SolveRoofSteps(slopes, points, frame, tol, maxIter); }

    // Every live point without a mesh point gets one.
    void StorePnts()
    {
        for (int i = 0; i < points.Count(); i++)
            if (RoofPnt* p = points.m_array[i]; p != nullptr && p->PntI == -1)
                p->PntI = mesh.m_pnts.AddPnt(p->Pos);
    }

    void AllocFSurfs()
    {
        for (int i = 0; i < faces.Count(); i++)
            faces.GetM(i).AllocFSurf(mesh, frame.m_k);
    }

    // The solved roof closed as the roof object closes it: its surfaces
    // facing up, the outline's face down, every surface a polygon; the
    // number of roof surfaces, whose polygons come first.
    int AllocClosedMesh()
    {
        StorePnts();
        AllocFSurfs();
        const int roofSurfs = mesh.m_surfs.Count();
        FSurf* base = new FSurf(mesh.m_pnts, edges);
        base->AlignSurf(Vec3<double>(0, 0, -1));
        mesh.m_surfs.m_array =
            MoveItemToCont(mesh.m_surfs.m_array, mesh.m_surfs.m_count, mesh.m_surfs.m_count_mem, static_cast<Surf*>(base), 1);
        mesh.FSurfsToPols();
        return roofSurfs;
    }

    std::vector<const RoofPnt*> LivePnts() const
    {
        std::vector<const RoofPnt*> out;
        for (int i = 0; i < points.Count(); i++)
            if (points.m_array[i] != nullptr)
                out.push_back(points.m_array[i]);
        return out;
    }
    // The points the solver made (no outline corner).
    std::vector<const RoofPnt*> InnerPnts() const
    {
        std::vector<const RoofPnt*> out;
        for (const RoofPnt* p : LivePnts())
            if (p->PntI == -1 || p->PntI >= static_cast<int>(edges.Count()))
                out.push_back(p);
        return out;
    }
    std::vector<const RoofSlope*> LiveSlopes() const
    {
        std::vector<const RoofSlope*> out;
        for (int i = 0; i < slopes.Count(); i++)
            if (slopes.m_array[i] != nullptr)
                out.push_back(slopes.m_array[i]);
        return out;
    }
    int OpenSlopes() const
    {
        int n = 0;
        for (const RoofSlope* s : LiveSlopes())
            n += s->IsOpen() ? 1 : 0;
        return n;
    }
};

// The signed area in the xy plane of a surface's outline, from its
// segments' end points in order.
inline double SurfArea2D(const Surf& surf)
{
    double twice = 0;
    for (int i = 0; i < surf.EdgCount(0); i++) {
        const Vec3<double> a = surf.Edgs(0).Get(i).StartCP();
        const Vec3<double> b = surf.Edgs(0).Get(i).EndCP();
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

} // namespace orbak_testing
