// The NURBS surface's lifecycle, point references, picks, normals, queries
// and bubbles. Merging, freezing and edge fitting are in NSurfBuild.cpp.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"

#include <cmath>
#include <new>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

namespace {

// Every net point names no stored point and is current.
void ClearNetPntI(NurbsSurface<double>& patch)
{
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++) {
            PntPw<double>& q = patch.m_net.GetM(u, v);
            q.m_remap = -1;
            q.m_pnt = -1;
        }
}

template <class F>
void ForNet(const NurbsSurface<double>& patch, F f)
{
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            f(patch.m_net.Get(u, v));
}

template <class F>
void ForNetM(NurbsSurface<double>& patch, F f)
{
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            f(patch.m_net.GetM(u, v));
}

} // namespace

NSurf::NSurf(Points<double>& pnts)
{
    m_obj.MoveObj(new NurbsSurface<double>(pnts));
}

NSurf::NSurf(Points<double>& pnts, const NSurf& src, bool clear)
{
    CopyAttrs(src);
    m_obj.MoveObj(static_cast<NurbsSurface<double>*>(src.Patch().Clone(pnts)));
    if (clear)
        ClearNetPntI(PatchM());
}

void NSurf::Copy(const Surf& other, bool clear)
{
    ASRT(other.IsNSurf());
    PatchM().Copy(static_cast<const NSurf&>(other).Patch());
    if (clear)
        ClearNetPntI(PatchM());
    CopyAttrs(other);
}

static_assert(alignof(NSurf) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "NSurf's blocks come from the plain allocator");

void* NSurf::operator new(std::size_t size)
{
    return BlockCache<sizeof(NSurf), 4096>::Take(size);
}

void NSurf::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(NSurf), 4096>::Give(p, size);
}

Surf* NSurf::Clone(Points<double>& pnts) const
{
    return new NSurf(pnts, *this, false);
}

Surf* NSurf::CloneClearPntI(Points<double>& pnts) const
{
    return new NSurf(pnts, *this, true);
}

void NSurf::RefreshEdgs()
{
    NurbsSurface<double>& patch = PatchM();
    patch.m_edgseg.DeleteItems();
    patch.AllocEdg();
}

void NSurf::RefreshNewPnt(Points<double>& points)
{
    PatchM().RefreshNewPnt(points);
}

void NSurf::RefreshPnts()
{
    PatchM().RefreshNetPnts();
}

void NSurf::RefreshBox()
{
    PatchM().RefreshBox();
}

void NSurf::RemapPntLegacy(Remap<double>& remap)
{
    PatchM().RemapPnts(remap);
}

void NSurf::RemapElemPnt(const Points<double>& points)
{
    ForNetM(PatchM(), [&](PntPw<double>& q) { q.m_pnt = points.PntsArray().Get(q.m_pnt).m_elempnt; });
}

void NSurf::DirtyOldPnt()
{
    ForNetM(PatchM(), [](PntPw<double>& q) { q.DirtyOldPnt(); });
}

// Picks

const PntPw<double>* NSurf::PickNetPnt(const GeomPick<double>& pick) const
{
    if (!pick.IsGSurfPick())
        return nullptr;
    const GSurPick<double>& g = static_cast<const GSurPick<double>&>(pick);
    ASRT(g.IsSurfCP());
    return &Patch().m_net.Get(g.m_cpU, g.m_cpV);
}

void NSurf::SetPickWeight(const GeomPick<double>& pick, double weight)
{
    if (const PntPw<double>* q = PickNetPnt(pick))
        const_cast<PntPw<double>*>(q)->ChangeWeight(weight);
    else if (pick.IsSurfEdgI())
        PatchM().m_edgseg.GetM(pick.EdgI()).ChangeWeight(pick.EdgPntI(), weight);
}

int NSurf::PickPntI(const GeomPick<double>& pick) const
{
    if (const PntPw<double>* q = PickNetPnt(pick))
        return q->Pnt();
    if (pick.IsSurfEdgI())
        return EdgSeg(pick.EdgI()).Pnt(pick.EdgPntI());
    return -1;
}

double NSurf::PickWeight(const GeomPick<double>& pick) const
{
    if (const PntPw<double>* q = PickNetPnt(pick))
        return q->Weight();
    if (pick.IsSurfEdgI())
        return EdgSeg(pick.EdgI()).Weight(pick.EdgPntI());
    return -1.0;
}

bool NSurf::CalcPickPnt(Vec3<double>& out, const GeomPick<double>& pick) const
{
    if (pick.IsGSurfPick() && pick.IsSurfFoot()) {
        const GSurPick<double>& g = static_cast<const GSurPick<double>&>(pick);
        Patch().CalcPnt(out, g.m_u, g.m_v);
        return true;
    }
    if (pick.IsSurfEdgT()) {
        out = EdgSeg(pick.EdgI()).CalcPnt(pick.EdgT());
        return true;
    }
    return false;
}

bool NSurf::CalcPickPntNorm(BRay<double>& out, const GeomPick<double>& pick) const
{
    if (pick.IsGSurfPick() && pick.IsSurfFoot()) {
        const GSurPick<double>& g = static_cast<const GSurPick<double>&>(pick);
        Patch().CalcRayNorm(out, g.m_u, g.m_v);
        return true;
    }
    if (pick.IsSurfEdgT()) {
        EvalEdgPnt(out.m_pnt, pick.Ih(), pick.EdgI(), pick.EdgT());
        CalcEdgNorm(out.m_norm, pick.Ih(), pick.EdgI(), pick.EdgT());
        return true;
    }
    return false;
}

bool NSurf::CalcOpposEdgPick(GeomPick<double>& out, const GeomPick<double>& pick) const
{
    if (!pick.IsSurfEdgT())
        return false;
    const SIEP& m_siep = static_cast<const ESurPick<double>&>(pick).Siep();
    ASRT(m_siep.SurfI()!=-1);
    const int e = pick.EdgI();
    const int oppos = (e + 2) % 4;
    const double t = Patch().CalcOpposEdgT(e, pick.EdgT());
    static_cast<ESurPick<double>&>(out).ESurPick<double>::Copy(ESurPick<double>(m_siep.SurfI(), 0, oppos, -1, t));
    return Patch().IsOpenEdg(oppos) && !GridFunction::IsPGridEdgSingularFnc(Patch(), oppos);
}

// Normals and frames

bool NSurf::CalcNorm(Vec3<double>& out) const
{
    const NurbsSurface<double>& patch = Patch();
    BRay<double> ray;
    const bool ok = patch.CalcRayNorm(ray, (patch.U0() + patch.U1()) / 2, (patch.V0() + patch.V1()) / 2);
    out = ray.m_norm;
    return ok;
}

bool NSurf::PntNormAt(const NurbsSurface<double>& patch, CSys<double>& out, double u, double v)
{
    BRay<double> Su, Sv;
    patch.CalcDer1(Su, Sv, u, v);
    patch.CalcPnt(out.m_o, u, v);
    const double lu = Su.m_norm.Length();
    const double lv = Sv.m_norm.Length();
    out.m_i = lu != 0 ? Su.m_norm / lu : Vec3<double>();
    out.m_j = lv != 0 ? Sv.m_norm / lv : Vec3<double>();
    if (lu != 0 && lv != 0) {
        const Vec3<double> z = Su.m_norm.Cross(Sv.m_norm);
        const double lz = z.Length();
        out.m_k = lz != 0 ? z / lz : Vec3<double>();
        return true;
    }
    if (lu == 0 && lv == 0) {
        out.m_k = Vec3<double>();
        return false;
    }
    BRay<double> ray;
    if (!patch.CalcRayNorm(ray, u, v)) {
        out.m_k = Vec3<double>();
        return false;
    }
    out.m_k = ray.m_norm;
    if (lu == 0)
        out.m_i = out.m_j.Cross(out.m_k);
    else
        out.m_j = out.m_k.Cross(out.m_i);
    return true;
}

bool NSurf::CalcCSys(CSys<double>& out) const
{
    return PntNormAt(Patch(), out, Patch().U0(), Patch().V0());
}

void NSurf::EvalEdgPnt(Vec3<double>& out, int, int edgI, double t) const
{
    out = EdgSeg(edgI).CalcPnt(t);
}

void NSurf::EvalEdgPntTan(BRay<double>& out, int, int edgI, double t) const
{
    out = EdgSeg(edgI).CalcRay(t);
}

void NSurf::CalcEdgNorm(Vec3<double>& out, int, int edgI, double t) const
{
    const NurbsSurface<double>& patch = Patch();
    const double Us = patch.U0(), Ue = patch.U1(), Vs = patch.V0(), Ve = patch.V1();
    double u = -1, v = -1;
    switch (edgI) {
    case 0: u = t, v = Vs; break;
    case 1: u = Ue, v = t; break;
    case 2: u = Ue - t + Us, v = Ve; break;
    case 3: u = Us, v = Ve - t + Vs; break;
    default: break;
    }
    BRay<double> ray;
    patch.CalcRayNorm(ray, u, v);
    out = ray.m_norm;
}

void NSurf::CalcEdgPerp(BRay<double>& out, int, int ih, int edgI, double t) const
{
    Vec3<double> n;
    CalcEdgNorm(n, ih, edgI, t);
    EvalEdgPntTan(out, ih, edgI, t);
    const Vec3<double> d = out.m_norm.Cross(n);
    const double l = d.Length();
    out.m_norm = l != 0 ? d / l : Vec3<double>();
}

void NSurf::AddPntNorms(Container<DynamicArray<SIEPRay>>& lists, int surfI) const
{
    const NurbsSurface<double>& patch = Patch();
    IdxItemArray<double> isoU, isoV;
    patch.KnotU().CalcIsoItems(isoU, patch.KnotU().IsClosed());
    patch.KnotV().CalcIsoItems(isoV, patch.KnotV().IsClosed());
    const int CU = patch.CountU();
    const int CV = patch.CountV();
    for (int a = 0; a < isoU.Count(); a++)
        for (int b = 0; b < isoV.Count(); b++) {
            const int i = isoU.Get(a).m_index.Int();
            const int j = isoV.Get(b).m_index.Int();
            // Made in place: the ray is no plain record to copy into raw memory.
            SIEPRay& rec = *new (&lists.GetM(patch.m_net.Get(i, j).Pnt()).AddEmptyItemToArray(1)) SIEPRay();
            rec.m_siep = SIEP{surfI, 0, -1, -1};
            patch.CalcRayNorm(rec.m_ray, isoU.Get(a).m_t, isoV.Get(b).m_t);
            int edg = -1, pos = -1;
            if (j == 0 && i < CU - 1)
                edg = 0, pos = i;
            else if (i == CU - 1 && j < CV - 1)
                edg = 1, pos = j;
            else if (j == CV - 1 && i > 0)
                edg = 2, pos = CU - 1 - i;
            else if (i == 0 && j > 0)
                edg = 3, pos = CV - 1 - j;
            rec.m_siep.m_surfEdg = edg;
            rec.m_siep.m_surfEdgPntI = pos;
        }
}

void NSurf::CalcCenter(Vec3<double>& out) const
{
    const NurbsSurface<double>& patch = Patch();
    patch.CalcPnt(out, (patch.U0() + patch.U1()) / 2, (patch.V0() + patch.V1()) / 2);
}

void NSurf::AlignSurf(const Vec3<double>& dir)
{
    Vec3<double> n;
    CalcNorm(n);
    const double len = n.Length() * dir.Length();
    if (len == 0)
        return;
    double c = n.Dot(dir) / len;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    if (std::acos(c) > 1.5707963267948966)
        FlipNorm();
}

void NSurf::FlipNorm()
{
    NurbsSurface<double>& patch = PatchM();
    const bool cached = patch.m_edgseg.Count() > 0;
    patch.SwapUV();
    if (cached)
        patch.AllocEdg();
}

// Point references

void NSurf::MergeEdg(const BaseSegment<double>& seg, int, int, int edgI)
{
    NurbsSurface<double>& patch = PatchM();
    if (edgI < 0 || edgI > 3)
        ASRT(false);
    if (seg.Count() != (edgI % 2 ? patch.CountV() : patch.CountU()))
        return;
    switch (edgI) {
    case 0: patch.MergeEdg0(seg); break;
    case 1: patch.MergeEdg1(seg); break;
    case 2: patch.MergeEdg2(seg); break;
    default: patch.MergeEdg3(seg); break;
    }
}

void NSurf::OffsetPntRefs(int offset)
{
    ForNetM(PatchM(), [&](PntPw<double>& q) {
        if (q.m_pnt >= 0)
            q.m_pnt += offset;
    });
}

bool NSurf::CleanDegenerated(bool& collapsed)
{
    const NurbsSurface<double>& patch = Patch();
    collapsed = true;
    if (patch.CountU() > 0 && patch.CountV() > 0) {
        const int first = patch.m_net.Get(0, 0).Pnt();
        ForNet(patch, [&](const PntPw<double>& q) { collapsed = collapsed && q.Pnt() == first; });
    }
    return collapsed;
}

bool NSurf::FixDegeneratedNorm(bool& still_degenerate)
{
    still_degenerate = false;
    return false;
}

void NSurf::Move(const Vec3<double>&)
{
    ASRT(false);
}

// Queries

void NSurf::ExportPnt(DynamicArray<int>& out, int ih) const
{
    for (int e = 0; e < 4; e++) {
        if (IsEdgSingular(ih, e))
            continue;
        const BaseSegment<double>& seg = EdgSeg(e);
        const int n = seg.Count();
        for (int k = 0; k + 1 < n; k++)
            out.AddItemToArray(seg.Pnt(k), 4 * n);
    }
}

void NSurf::ExportPos(DynamicArray<Vec3<double>>& out) const
{
    const NurbsSurface<double>& patch = Patch();
    const int grow = patch.CountU() * patch.CountV();
    ForNet(patch, [&](const PntPw<double>& q) {
        out.AddItemToArray(patch.Pnts().PntsArray().Get(q.Pnt()).m_pos, grow);
    });
}

bool NSurf::IsNaN() const
{
    bool nan = false;
    ForNet(Patch(), [&](const PntPw<double>& q) {
        const Vec4<double>& p = q.m_posw;
        nan = nan || std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z) || std::isnan(p.w);
    });
    return nan;
}

bool NSurf::IsEdgAlloc(int edgI) const
{
    const Container<BaseSegment<double>>& m_edgseg = Patch().m_edgseg;
    if (edgI < 0 || m_edgseg.Count() == 0)
        return false;
    ASRT(edgI<m_edgseg.Count());
    return m_edgseg.IsObj(edgI);
}

bool NSurf::IsEdgSingular(int, int edgI) const
{
    ASRT(edgI>=0&&edgI<4);
    return GridFunction::IsPGridEdgSingularFnc(Patch(), edgI);
}

bool NSurf::IsEdgOuterNotSing(int, int edgI) const
{
    return Patch().IsOpenEdg(edgI) && !EdgSeg(edgI).IsSingularPnt();
}

bool NSurf::IsPolygonal() const
{
    return Patch().KnotU().Degree() == 1 && Patch().KnotV().Degree() == 1;
}

bool NSurf::IsFlat(double tol) const
{
    CSys<double> cs;
    CalcCSys(cs);
    const double zz = cs.m_k.Dot(cs.m_k);
    bool flat = true;
    ForNet(Patch(), [&](const PntPw<double>& q) {
        if (!flat)
            return;
        const Vec3<double>& P = Pnts().PntsArray().Get(q.Pnt()).m_pos;
        const double w = zz == 0 ? 0 : (P - cs.m_o).Dot(cs.m_k) / zz;
        flat = std::fabs(w) <= tol;
    });
    return flat;
}

bool NSurf::IsEqual(const Surf& other) const
{
    if (!other.IsNSurf())
        return false;
    const DynamicGrid<PntPw<double>>& island = Patch().m_net;
    const DynamicGrid<PntPw<double>>& ex_island = static_cast<const NSurf&>(other).Patch().m_net;
    ASRT(island.CountU()*island.CountV()>=4);
    ASRT(ex_island.CountU()*ex_island.CountV()>=4);
    const int r = GridSurface<double>::CornerI(ex_island, island.Get(0, 0));
    if (r < 0)
        return false;
    const int CU = island.CountU(), CV = island.CountV();
    const int cu = ex_island.CountU(), cv = ex_island.CountV();
    const int corner[4][2] = {{0, 0}, {cu - 1, 0}, {cu - 1, cv - 1}, {0, cv - 1}};
    const int own[4][2] = {{0, 0}, {CU - 1, 0}, {CU - 1, CV - 1}, {0, CV - 1}};
    for (int k = 1; k < 4; k++) {
        const int* c = corner[(k + r) % 4];
        if (island.Get(own[k][0], own[k][1]).Pnt() != ex_island.Get(c[0], c[1]).Pnt())
            return false;
    }
    // A quarter turn reads the other net's rows as columns.
    if (r % 2 == 0 ? (cu != CU || cv != CV) : (cu != CV || cv != CU))
        return false;
    for (int i = 0; i < CU; i++)
        for (int j = 0; j < CV; j++) {
            const PntPw<double>* q = nullptr;
            switch (r) {
            case 0: q = &ex_island.Get(i, j); break;
            case 1: q = &ex_island.Get(cu - 1 - j, i); break;
            case 2: q = &ex_island.Get(cu - 1 - i, cv - 1 - j); break;
            default: q = &ex_island.Get(j, cv - 1 - i); break;
            }
            if (island.Get(i, j).Pnt() != q->Pnt())
                return false;
        }
    return true;
}

void NSurf::DebugPrint(DynamicString<char>& text) const
{
    if (!m_obj.IsObj())
        return;
    const NurbsSurface<double>& patch = Patch();
    for (int v = 0; v < patch.CountV(); v++)
        PrintNetColumn(text, patch.m_net, v);
    text.AddString("U");
    patch.KnotU().ToStr(text);
    text.AddString("V");
    patch.KnotV().ToStr(text);
}

Points<double>& NSurf::Pnts() const
{
    return const_cast<NurbsSurface<double>&>(Patch()).PntsM();
}

const Container<BaseSegment<double>>& NSurf::Edgs(int) const
{
    return Patch().m_edgseg;
}

Container<BaseSegment<double>>& NSurf::EdgsM(int)
{
    return PatchM().m_edgseg;
}

const BaseSegment<double>& NSurf::EdgSeg(int edgI) const
{
    const Container<BaseSegment<double>>& m_edgseg = Patch().m_edgseg;
    ASRT(edgI<m_edgseg.Count());
    return m_edgseg.Get(edgI);
}

// Bubbles

const BBubble<double>& NSurf::Bubble(e_PAxis axis) const
{
    const BBubble<double>& m_bubble = Patch().Bubble();
    ASRT(m_bubble.PAxis()==axis);
    return m_bubble;
}

const BBubble<double>& NSurf::CalcBubble(e_PAxis axis) const
{
    // The bubble is a cache of the patch: computing it leaves the surface as it was.
    const_cast<NurbsSurface<double>&>(Patch()).CalcBubble(axis);
    return Bubble(axis);
}

const BBubble<double>& NSurf::EdgBubble(int, int edgI, e_PAxis axis) const
{
    NurbsSurface<double>& patch = const_cast<NurbsSurface<double>&>(Patch());
    if (patch.m_edgseg.Count() == 0)
        patch.AllocEdg();
    return EdgSeg(edgI).Bubble(axis);
}
