#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

namespace {

const int kArcCapKind = 1;
const int kArcSideKind = 8;
const int kArcStartKind = 16;
const int kArcEndKind = 32;

// The polygon of list, reversed (first index kept) when flips is odd; a
// full container grows by room for all the build's polygons at once.
int AddArcPol(Polys& mesh, DynamicArray<int>& list, int flips, int kind, int pols)
{
    if (flips % 2 != 0)
        PolLoopOrder::ReverseKeepFirst(list);
    if (!mesh.AddPolFromIndexes(list, pols))
        return -1;
    const int polI = mesh.m_pols.Count() - 1;
    mesh.m_pols.GetMP(polI)->Attr4 = kind;
    return polI;
}

void SetArcList(DynamicArray<int>& list, std::initializer_list<int> items)
{
    list.ReAllocArray(0);
    for (int v : items)
        list.AddItemToArray(v, 4);
}

} // namespace

void ArcsecObj::AllocArcsecPolys(std::int32_t sides, const char* uvname, UVParams& uv, double radius, double angle,
                                 double invrad, double depth)
{
    Polys& mesh = m_polys;
    if (sides < 1)
        return;
    const bool ring = invrad != 0;
    const int levels = std::fabs(depth) > kEps ? 2 : 1;
    // Counted in double before anything is allocated: the sweep and "Sides"
    // of the panel reach far beyond what 32 or 64 bits count.
    const double q = std::ceil(std::fabs(angle / 1.5707963267948966));
    const double n_d = sides * q + 1;
    const double count_d = ring ? 2 * n_d * levels : 2 + n_d * levels;
    if (!(count_d <= static_cast<double>(kMaxBuildPnts))) {
        if (std::isfinite(count_d))
            RefuseBuildPnts(count_d < 9.2e18 ? static_cast<std::int64_t>(count_d) : INT64_MAX);
        else
            m_build_note.SetString("Refused: the sweep is not finite.");
        return;
    }
    const int n = static_cast<int>(n_d);
    const bool solid = levels == 2;
    const double step = angle / (n - 1);
    const double outer = radius + invrad;

    // Point indexes: a circular sector starts with C^0 and C^d, then A_l^0
    // (and A_l^d); a ring sector runs A_l^0, B_l^0 (and A_l^d, B_l^d).
    Points<double>& pnts = mesh.m_pnts;
    const int stride = ring ? 2 * levels : levels;
    const int first = ring ? 0 : 2;
    if (!ring) {
        pnts.AddPnt(Vec3<double>(0, 0, 0));
        pnts.AddPnt(Vec3<double>(0, 0, depth));
    }
    for (int l = 0; l < n; l++) {
        const double t = step * l;
        const double c = std::cos(t);
        const double s = std::sin(t);
        for (int v = 0; v < levels; v++) {
            const double z = v == 0 ? 0.0 : depth;
            pnts.AddPnt(Vec3<double>(radius * c, radius * s, z));
            if (ring)
                pnts.AddPnt(Vec3<double>(outer * c, outer * s, z));
        }
    }
    if (RefuseNonFiniteMesh())
        return;
    const auto A = [&](int l, int v) { return first + stride * l + (ring ? 2 * v : v); };
    const auto B = [&](int l, int v) { return stride * l + 2 * v + 1; };
    const int C0 = 0;
    const int Cd = 1;

    // Each list with its own reversals runs clockwise seen from outside, the
    // order older builds kept; one reversal more (the + 1) makes it face out.
    const bool an = angle < 0;
    const bool ap = angle > 0;
    const bool dn = depth < 0;
    const int pols = solid ? (ring ? 2 * n + 2 : n + 3) : 1;
    DynamicArray<int> list;
    const auto cap = [&](int v) {
        list.ReAllocArray(0);
        for (int l = 0; l < n; l++)
            list.AddItemToArray(A(l, v), ring ? 2 * n : n + 1);
        if (ring)
            for (int l = n - 1; l >= 0; l--)
                list.AddItemToArray(B(l, v), 1);
        else
            list.AddItemToArray(v == 0 ? C0 : Cd, 1);
    };
    int bottom = -1;
    int top = -1;
    if (!solid) {
        cap(0);
        bottom = AddArcPol(mesh, list, (ring ? an : ap) + 1, kArcCapKind, pols);
    } else if (!ring) {
        cap(0);
        bottom = AddArcPol(mesh, list, an + dn + 1, kArcCapKind, pols);
        cap(1);
        top = AddArcPol(mesh, list, ap + dn + 1, kArcCapKind, pols);
        for (int l = 1; l < n; l++) {
            SetArcList(list, {A(l - 1, 0), A(l - 1, 1), A(l, 1), A(l, 0)});
            AddArcPol(mesh, list, (an != dn) + 1, kArcSideKind, pols);
        }
        SetArcList(list, {C0, Cd, A(0, 1), A(0, 0)});
        AddArcPol(mesh, list, (an != dn) + 1, kArcStartKind, pols);
        SetArcList(list, {C0, Cd, A(n - 1, 1), A(n - 1, 0)});
        AddArcPol(mesh, list, (ap != dn) + 1, kArcEndKind, pols);
    } else {
        cap(0);
        bottom = AddArcPol(mesh, list, ap + dn + 1, kArcCapKind, pols);
        cap(1);
        top = AddArcPol(mesh, list, an + dn + 1, kArcCapKind, pols);
        for (int m = 0; m + 1 < n; m++) {
            SetArcList(list, {A(m, 0), A(m, 1), A(m + 1, 1), A(m + 1, 0)});
            AddArcPol(mesh, list, (ap != dn) + 1, kArcSideKind, pols);
            SetArcList(list, {B(m, 0), B(m, 1), B(m + 1, 1), B(m + 1, 0)});
            AddArcPol(mesh, list, (an != dn) + 1, kArcSideKind, pols);
        }
        SetArcList(list, {A(0, 0), A(0, 1), B(0, 1), B(0, 0)});
        AddArcPol(mesh, list, (an != dn) + 1, kArcStartKind, pols);
        SetArcList(list, {B(n - 1, 0), B(n - 1, 1), A(n - 1, 1), A(n - 1, 0)});
        AddArcPol(mesh, list, (an != dn) + 1, kArcEndKind, pols);
    }

    mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int mi = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(mi);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        uv.stretch_mode = 2;
        if (solid) {
            DynamicGrid<int> arc1;
            DynamicGrid<int> arc2;
            DynamicGrid<int> start;
            DynamicGrid<int> end;
            arc1.Alloc(n, 2);
            if (ring)
                arc2.Alloc(n, 2);
            for (int l = 0; l < n; l++)
                for (int v = 0; v < 2; v++) {
                    arc1.GetM(l, v) = A(l, v);
                    if (ring)
                        arc2.GetM(l, v) = B(l, v);
                }
            start.Alloc(2, 2);
            end.Alloc(2, 2);
            for (int v = 0; v < 2; v++) {
                start.GetM(0, v) = ring ? A(0, v) : (v == 0 ? C0 : Cd);
                start.GetM(1, v) = ring ? B(0, v) : A(0, v);
                end.GetM(0, v) = ring ? B(n - 1, v) : (v == 0 ? C0 : Cd);
                end.GetM(1, v) = A(n - 1, v);
            }
            for (const DynamicGrid<int>* g : {&arc1, &arc2, &start, &end}) {
                if (g->CountU() == 0)
                    continue;
                DynamicGrid<Vec2<double>> lengths;
                pnts.CalcQuadGridLengths(lengths, *g);
                map.MapQuadGrid(*g, lengths, nullptr, mesh, uv);
            }
        }
        const Vec3<double> origin(0, 0, 0);
        const Vec3<double> endU(radius, 0, 0);
        const Vec3<double> endV(0, radius, 0);
        for (int polI : {bottom, top})
            if (polI != -1)
                AddPlanarPolUV(map, PlanarUVFrame{origin, endU, endV, polI}, mesh, uv);
    }

    mesh.FreeCache();
}

bool ArcsecObj::BuildMesh()
{
    const ArcTool& tool = ArcT();
    if (!IsArcReady(tool))
        return false;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    const ArcsecObjOpt& data = Data();
    const double invrad = data.Invert().m_value != 0 ? data.InvRad().m_value : 0.0;
    AllocArcsec(data.Sides().m_value, nullptr, uv, tool.Radius(), tool.Angle(), invrad);
    return true;
}

void ArcsecObj::AllocArcsec(std::int32_t sides, const char* uvname, UVParams& uv, double radius, double angle,
                            double invrad)
{
    if (radius < kEps || std::fabs(angle) < kEps)
        return;
    const ArcTool& tool = ArcT();
    const double depth = tool.DepthType().Get() == 1 ? tool.Depth().m_value : 0.0;
    AllocArcsecPolys(sides, uvname, uv, radius, angle, invrad, depth);
    for (int i = 0; i < m_polys.m_pols.Count(); i++)
        m_polys.m_pols.GetMP(i)->Attr2 = -1;
    for (int i = 0; i < m_polys.m_surfs.Count(); i++)
        m_polys.m_surfs.GetMP(i)->Attr2 = -1;
}
