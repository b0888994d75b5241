#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

namespace {

// The size threshold is the single-precision 1e-5, compared in double.
const double kCylEps = static_cast<double>(1e-5f);
const int kSideKind = 8;
const int kCapKind = 1;

void CylRing(DynamicArray<Vec3<double>>& out, int n, int sides, double ra, double rb)
{
    out.ReAllocArray(n);
    for (int i = 0; i < n; i++) {
        const double a = i * M_PI / (2.0 * sides);
        out.GetM(i) = Vec3<double>(ra * std::cos(a), rb * std::sin(a), 0);
    }
}

// Appends the ring at height z; the index of its first point.
int AppendCylRing(Points<double>& pnts, const DynamicArray<Vec3<double>>& ring, double z)
{
    const int first = pnts.Count();
    for (int i = 0; i < ring.Count(); i++) {
        Vec3<double> p = ring.Get(i);
        p.z = z;
        pnts.AddPnt(p);
    }
    return first;
}

// The polygon of list, reversed (first index kept) when flips is odd; a
// full container grows by room for all the build's polygons at once.
void AddCylPol(Polys& mesh, DynamicArray<int>& list, int flips, int kind, int pols)
{
    if (flips % 2 != 0)
        PolLoopOrder::ReverseKeepFirst(list);
    if (!mesh.AddPolFromIndexes(list, pols))
        return;
    mesh.m_pols.GetMP(mesh.m_pols.Count() - 1)->Attr4 = kind;
}

// Ring ra..ra+n-1, its first again, then ring rb from its first backwards
// to its first: the slit cap of a tube.
void SlitList(DynamicArray<int>& list, int ra, int rb, int n)
{
    list.ReAllocArray(0);
    for (int i = 0; i < n; i++)
        list.AddItemToArray(ra + i, 2 * n + 2);
    list.AddItemToArray(ra, 1);
    list.AddItemToArray(rb, 1);
    for (int i = n - 1; i >= 0; i--)
        list.AddItemToArray(rb + i, 1);
}

void RingList(DynamicArray<int>& list, int first, int n)
{
    list.ReAllocArray(n);
    for (int i = 0; i < n; i++)
        list.GetM(i) = first + i;
}

void SetGridRow(DynamicGrid<int>& g, int v, int first, int n)
{
    for (int k = 0; k <= n; k++)
        g.GetM(k, v) = first + (k + 1) % n;
}

} // namespace

void AllocCylinderPolys(GObj& obj, std::int32_t kind, std::int32_t mode, const double& radiusB, std::int32_t sides,
                        const char* uvname, double radiusA, double depth, double offset, UVParams& uv)
{
    Polys& mesh = obj.m_polys;
    if (sides <= 0)
        return;
    if (mode < 0 || mode > 3)
        return;
    const double ra = radiusA;
    const double rb = mode == 3 ? radiusB : radiusA;
    const bool cone = kind == ec_CylPrim::cone;
    const bool tube = kind == ec_CylPrim::tube;
    const bool ring2 = tube && std::fabs(offset) > kCylEps && std::fmin(ra, rb) + offset > kCylEps;
    const bool solid = std::fabs(depth) > kCylEps;

    // Counted in 64 bits before anything is allocated: N = 4 * sides itself
    // overflows 32 bits for the largest sides.
    const std::int64_t n64 = std::int64_t{4} * sides;
    const std::int64_t count = n64 * (ring2 ? 2 : 1) + (solid ? (cone ? 1 : n64 * (ring2 ? 2 : 1)) : 0);
    if (obj.RefuseBuildPnts(count))
        return;
    const int n = static_cast<int>(n64);

    DynamicArray<Vec3<double>> ring_1;
    DynamicArray<Vec3<double>> ring_2;
    CylRing(ring_1, n, sides, ra, rb);
    if (ring2)
        CylRing(ring_2, n, sides, ra + offset, rb + offset);

    Points<double>& pnts = mesh.m_pnts;
    const int b = AppendCylRing(pnts, ring_1, 0);
    const int c = ring2 ? AppendCylRing(pnts, ring_2, 0) : -1;
    int a = -1;
    int t = -1;
    int d = -1;
    DynamicGrid<int> g1;
    DynamicGrid<int> g2;
    // u around the ring (its seam at corner 1), v up.
    if (solid) {
        g1.Alloc(n + 1, 2);
        SetGridRow(g1, 0, b, n);
        if (cone) {
            a = pnts.AddPnt(Vec3<double>(0, 0, depth));
            for (int k = 0; k <= n; k++)
                g1.GetM(k, 1) = a;
        } else {
            t = AppendCylRing(pnts, ring_1, depth);
            SetGridRow(g1, 1, t, n);
            if (ring2) {
                d = AppendCylRing(pnts, ring_2, depth);
                g2.Alloc(n + 1, 2);
                SetGridRow(g2, 0, c, n);
                SetGridRow(g2, 1, d, n);
            }
        }
    }
    if (obj.RefuseNonFiniteMesh())
        return;

    // Each list below, with its own reversals, runs clockwise seen from
    // outside, the order older builds kept; one reversal more makes a solid
    // face out. A flat result faces +z instead.
    DynamicArray<int> list;
    const int pols = solid ? (ring2 ? 2 * n + 2 : n + 2) : 1;
    if (solid) {
        for (int i = 0; i < n; i++) {
            const int j = (i + 1) % n;
            if (cone) {
                const int tri[3] = {b + i, a, b + j};
                list.ReAllocArray(0);
                for (int v : tri)
                    list.AddItemToArray(v, 4);
            } else {
                const int quad[4] = {b + i, t + i, t + j, b + j};
                list.ReAllocArray(0);
                for (int v : quad)
                    list.AddItemToArray(v, 4);
            }
            // The inner wall of a tube turns once more; without a second
            // ring there is no inner wall.
            AddCylPol(mesh, list, (depth < 0) + (ring2 && offset > 0) + 1, kSideKind, pols);
        }
        if (ring2)
            for (int i = 0; i < n; i++) {
                const int j = (i + 1) % n;
                const int quad[4] = {c + i, d + i, d + j, c + j};
                list.ReAllocArray(0);
                for (int v : quad)
                    list.AddItemToArray(v, 4);
                AddCylPol(mesh, list, (depth > 0) + (offset > 0) + 1, kSideKind, pols);
            }
    }

    int bottom = -1;
    int top = -1;
    const auto cap = [&](int flips) {
        const int before = mesh.m_pols.Count();
        AddCylPol(mesh, list, flips, kCapKind, pols);
        return mesh.m_pols.Count() > before ? before : -1;
    };
    if (solid && ring2) {
        SlitList(list, b, c, n);
        bottom = cap((offset < 0) + (depth > 0) + 1);
        SlitList(list, t, d, n);
        top = cap((offset < 0) + (depth < 0) + 1);
    } else if (solid) {
        RingList(list, b, n);
        bottom = cap(1 + (depth > 0) + 1);
        if (cone) {
            list.ReAllocArray(1);
            list.GetM(0) = a;
        } else {
            RingList(list, t, n);
        }
        top = cap(1 + (depth < 0) + 1);
    } else if (ring2) {
        SlitList(list, b, c, n);
        bottom = cap(1 + (offset < 0));
    } else {
        RingList(list, b, n);
        bottom = cap(0);
    }

    mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int m = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(m);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        uv.stretch_mode = 2;
        // Ring 1's bounding rectangle; the offset is not part of it.
        const Vec3<double> origin(-ra, -rb, 0);
        const Vec3<double> endU(ra, -rb, 0);
        const Vec3<double> endV(-ra, rb, 0);
        for (int polI : {bottom, top})
            if (polI != -1)
                AddPlanarPolUV(map, PlanarUVFrame{origin, endU, endV, polI}, mesh, uv);
        for (const DynamicGrid<int>* g : {&g1, &g2}) {
            if (g->CountU() == 0)
                continue;
            DynamicGrid<Vec2<double>> lengths;
            pnts.CalcQuadGridLengths(lengths, *g);
            map.MapQuadGrid(*g, lengths, nullptr, mesh, uv);
        }
    }

    mesh.FreeCache();
}

void CylObj::BuildMesh()
{
    const CircTool& tool = CirT();
    const CircToolSize& size = tool.Size();
    const double depth = tool.DepthType().Get() == 1 ? tool.Depth().m_value : 0.0;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    AllocCylinder(0, Prim().Get(), tool.Mode().Get(), size.RadiusB().m_value, Sides().m_value,
                  size.RadiusA().m_value, depth, Offset().m_value, -1, nullptr, uv);
}

void CylObj::AllocCylinder(std::int32_t type, std::int32_t kind, std::int32_t mode, const double& radiusB,
                           std::int32_t sides, double radiusA, double depth, double offset, std::int32_t surf_attr,
                           const char* uvname, UVParams& uv)
{
    if (radiusA < kCylEps)
        return;
    if (type == 0)
        AllocCylinderPolys(*this, kind, mode, radiusB, sides, uvname, radiusA, depth, offset, uv);
    for (int i = 0; i < m_polys.m_pols.Count(); i++)
        m_polys.m_pols.GetMP(i)->Attr2 = surf_attr;
    for (int i = 0; i < m_polys.m_surfs.Count(); i++)
        m_polys.m_surfs.GetMP(i)->Attr2 = surf_attr;
}
