// The line roof's mesh: eave lines offset from the polyline, the ridge
// between (or over one eave for a single slope), two faces per segment, end
// triangles for an open polyline and one base polygon.
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"
#include "_KTL_/Geometry/CSysOffset.h"
#include "_KTL_/Geometry/VecUnit.h"

namespace {

using V3 = Vec3<double>;

// The polygon over the listed points, its corners in reverse: the lists
// below run clockwise seen from outside, and the solid faces outward.
void AddLineRoofPol(Polys& mesh, DynamicArray<int>& pntIs, int countplus)
{
    Pol::ReverseKeepFirst(pntIs);
    mesh.AddPolFromIndexes(pntIs, countplus);
}

void AddLineRoofPol(Polys& mesh, std::initializer_list<int> pntIs, int countplus)
{
    DynamicArray<int> list;
    list.ReAllocArrayMem(static_cast<int>(pntIs.size()));
    for (int i : pntIs)
        list.AddFastToArray(i);
    AddLineRoofPol(mesh, list, countplus);
}

void LayLineRoofFrame(MeshUVMap& map, const Polys& mesh, int polI, const V3& o, const V3& u, V3 v, const UVParams& uv)
{
    std::array<V3, 3> rec = {o, u, v};
    SlidePntToLineStart(rec);
    AddPlanarPolUV(map, PlanarUVFrame{o, u, rec[2], polI}, mesh, uv);
}

} // namespace

bool LineRoofObj::BuildFromTool()
{
    const NetTool& tool = NetT();
    std::vector<V3> chain;
    if (!tool.CalcLinePnts(chain, nullptr, nullptr) || chain.size() < 2)
        return false;
    DynamicArray<V3> pnts;
    pnts.ReAllocArrayMem(static_cast<int>(chain.size()) + 1);
    for (const V3& p : chain)
        pnts.AddFastToArray(p);
    // A chain already ending on its first point is closed as it is: a second
    // copy would add a closing segment of no length.
    if (tool.Locked().m_value != 0 && !(pnts.Last() == pnts.First()))
        pnts.AddFastToArray(pnts.First());
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    const ec_LRC side(tool.IsSide() ? tool.Side().Get() : Data().Side().Get());
    const double w = tool.IsWidth() ? tool.Width().m_value : Data().Width().m_value;
    AllocLineRoof(pnts, side, -1, nullptr, uv, w);
    return m_polys.m_pols.Count() > 0;
}

void LineRoofObj::AllocLineRoof(const DynamicArray<V3>& pnts, const ec_LRC& side, int attr, const char* uvname,
                                const UVParams& uv, double width)
{
    const int n = pnts.Count();
    if (n < 2)
        return;
    RoofOpt& roof = RoofM();
    roof.FollowSideSlope();
    const bool closed = n >= 3 && pnts.First() == pnts.Last();
    const std::int32_t type = roof.Type().Get();
    const double h = type == 2 ? std::tan(roof.SideSlope().m_value) * width
                               : std::tan(roof.SideSlope().m_value) * width * 0.5;
    double f = 0;
    double b = 0;
    if (type == 1 || (type == 2 && roof.CustFrontBack().m_value != 0)) {
        f = h / std::tan(roof.FrontSlope().m_value);
        b = h / std::tan(roof.BackSlope().m_value);
    }

    CSys<double> frame;
    frame.SetIdentity();
    DynamicArray<V3> R;
    DynamicArray<V3> L;
    frame.Offset(R, L, pnts, side, width);
    DynamicArray<V3> K;
    K.ReAllocArray(n);
    for (int i = 0; i < n; i++) {
        K[i] = type == 2 ? (side.Get() == 0 ? R[i] : L[i]) : (R[i] + L[i]) * 0.5;
        K[i].z += h;
    }
    if (!closed) {
        // A slope of 0 at an end gives no finite inset: the end stops at
        // the ridge's middle, as the rectangle roof's ridge ends do.
        double ridge = 0;
        for (int i = 0; i + 1 < n; i++)
            ridge += (K[i + 1] - K[i]).Length();
        if (!std::isfinite(f))
            f = ridge / 2;
        if (!std::isfinite(b))
            b = ridge / 2;
        K[0] -= Unit(K[0] - K[1]) * f;
        K[n - 1] -= Unit(K[n - 1] - K[n - 2]) * b;
    }
    if (!RoofPntsFinite(R.m_array, n, "Line roof: an eave point") ||
        !RoofPntsFinite(L.m_array, n, "Line roof: an eave point") ||
        !RoofPntsFinite(K.m_array, n, "Line roof: a ridge point"))
        return;

    Polys& mesh = m_polys;
    ClearPolygonSet(mesh);
    const int c = closed ? 1 : 0;
    const int k = n - c;
    mesh.m_pnts.PntsArrayM().ReAllocArrayMem(mesh.m_pnts.Count() + 3 * k);
    DynamicArray<int> A;
    DynamicArray<int> B;
    DynamicArray<int> C;
    A.ReAllocArrayMem(n);
    B.ReAllocArrayMem(n);
    C.ReAllocArrayMem(n);
    for (int i = 0; i < k; i++)
        A.AddFastToArray(mesh.m_pnts.AddPnt(R[i]));
    for (int i = 0; i < k; i++)
        B.AddFastToArray(mesh.m_pnts.AddPnt(L[i]));
    for (int i = 0; i < k; i++)
        C.AddFastToArray(mesh.m_pnts.AddPnt(K[i]));
    if (closed) {
        A.AddFastToArray(A.First());
        B.AddFastToArray(B.First());
        C.AddFastToArray(C.First());
    }
    const int m = n;
    const int pols = 2 * (m - 1) + (closed ? 1 : 3);
    for (int j = 0; j + 1 < m; j++) {
        AddLineRoofPol(mesh, {A[j], C[j], C[j + 1], A[j + 1]}, pols);
        AddLineRoofPol(mesh, {B[j + 1], C[j + 1], C[j], B[j]}, pols);
    }
    if (!closed) {
        AddLineRoofPol(mesh, {B[0], C[0], A[0]}, pols);
        AddLineRoofPol(mesh, {A[m - 1], C[m - 1], B[m - 1]}, pols);
    }
    // The base, already facing down. Closed, it runs around the inner ring
    // (the left line of a counter-clockwise polyline, the right line of a
    // clockwise one) counter-clockwise, crosses to the outer ring and runs
    // around it clockwise; each list repeats its first index.
    DynamicArray<int> base;
    base.ReAllocArrayMem(2 * m);
    if (closed && CalcLoopOrient(frame, pnts) == 1) {
        for (int i = 0; i < m; i++)
            base.AddFastToArray(B[i]);
        for (int i = m - 1; i >= 0; i--)
            base.AddFastToArray(A[i]);
    } else if (closed) {
        for (int i = m - 1; i >= 0; i--)
            base.AddFastToArray(A[i]);
        for (int i = 0; i < m; i++)
            base.AddFastToArray(B[i]);
    } else {
        base.AddFastToArray(A[0]);
        for (int i = 0; i < m; i++)
            base.AddFastToArray(B[i]);
        for (int i = m - 1; i >= 1; i--)
            base.AddFastToArray(A[i]);
    }
    mesh.AddPolFromIndexes(base, pols);
    if (mesh.m_pnts.Count() > 0)
        mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int mi = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(mi);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        const int ends = 2 * (m - 1);
        if (!closed && type != 0) {
            LayLineRoofFrame(map, mesh, ends, L[0], R[0], K[0], uv);
            LayLineRoofFrame(map, mesh, ends + 1, R[n - 1], L[n - 1], K[n - 1], uv);
        }
        for (int j = 0; j + 1 < m; j++) {
            LayLineRoofFrame(map, mesh, 2 * j, R[j], R[j + 1], K[j], uv);
            LayLineRoofFrame(map, mesh, 2 * j + 1, L[j + 1], L[j], K[j + 1], uv);
        }
    }

    mesh.FreeCache();
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        if (Pol* pol = mesh.m_pols.GetMP(p))
            pol->Attr2 = attr;
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        if (Surf* surf = mesh.m_surfs.GetMP(s))
            surf->Attr2 = attr;
}
