#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

template <class T>
void CopyKnotVector(BKnot<T>& to, const BKnot<T>& from)
{
    to.Reset();
    for (int i = 0; i < from.Count(); i++)
        to.AddItemToArray(from.Get(i), from.Count());
    to.m_p = from.m_p;
}

} // namespace

// Free grid functions

void GridEdgPntToUV(int& u, int& v, int gridU, int gridV, int edgI, int edgpntI)
{
    switch (edgI) {
    case 0:
        ASRT(edgpntI<gridU);
        u = edgpntI;
        v = 0;
        return;
    case 1:
        ASRT(edgpntI<gridV);
        u = gridU - 1;
        v = edgpntI;
        return;
    case 2:
        ASRT(edgpntI<gridU);
        u = gridU - 1 - edgpntI;
        v = gridV - 1;
        return;
    case 3:
        ASRT(edgpntI<gridV);
        u = 0;
        v = gridV - 1 - edgpntI;
        return;
    default:
        ASRT(false);
    }
}

template <class T>
BaseSegment<T>* CreateBNSegFnc(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot, int number)
{
    if (pw.Count() < 2)
        ASRT(false);
    bool unit = true;
    for (int i = 0; i < pw.Count() && unit; i++)
        unit = pw.Get(i).Weight() == T(1);
    BaseSegment<T>* seg = nullptr;
    if (pw.Count() == 2 || unit)
        seg = new BezierSegment<T>(pw, knot);
    else
        seg = new NurbsSegment<T>(pw, knot);
    if (number >= 0)
        seg->m_number = number;
    return seg;
}

template <class T>
bool GridFunction::IsPGridEdgSingularFnc(const GridSurface<T>& grid, int e)
{
    ASRT(grid.CountU() && grid.CountV());
    if (e < 0 || e > 3)
        return true;
    const int nU = grid.CountU();
    const int nV = grid.CountV();
    const int n = e % 2 ? nV : nU;
    if (n < 2)
        return true;
    const auto item = [&](int k) {
        switch (e) {
        case 0: return Pair<int, int>{k, 0};
        case 1: return Pair<int, int>{nU - 1, k};
        case 2: return Pair<int, int>{k, nV - 1};
        default: return Pair<int, int>{0, k};
        }
    };
    Vec3<T> first;
    grid.NetPnt(first, item(0));
    for (int k = 1; k < n; k++) {
        Vec3<T> p;
        grid.NetPnt(p, item(k));
        if (!(p.x == first.x && p.y == first.y && p.z == first.z))
            return false;
    }
    return true;
}

template <class T>
int CalcIsoSpan(const BKnot<T>& knot, const DynamicArray<T>& iso, T t)
{
    const auto IsInside = [&](T x) { return x >= knot.First() && x <= knot.Last(); };
    ASRT(IsInside(t));
    ASRT(iso.IsCount());
    for (int i = 0; i + 1 < iso.Count(); i++) {
        const T a = iso.Get(i);
        const T b = iso.Get(i + 1);
        if (a <= b ? (a <= t && t < b) : (t < b || t >= a))
            return i;
    }
    ASRT(false);
    return -1;
}

// Stubs of the kinds that lack them

template <class T>
void GridSurface<T>::AllocIntrP(const GridSurface&, const Interval1D&, const Interval1D&)
{
    ASRT(false);
}

template <class T>
void GridSurface<T>::ShiftClosedU(int)
{
    ASRT(false);
}

template <class T>
void GridSurface<T>::ShiftClosedV(int)
{
    ASRT(false);
}

// A pole row or column has no tangent across it: the plane of the net's
// first rows there gives the normal.
template <class T>
bool GridSurface<T>::CalcRayNorm(BRay<T>& out, T u, T v) const
{
    // Inner parameters, nearly every call, leave before the closed checks,
    // which read the knots.
    const T u0 = U0();
    const T u1 = U1();
    const T v0 = V0();
    const T v1 = V1();
    if (u != u0 && u != u1 && v != v0 && v != v1)
        return false;
    if (IsClosedU() || IsClosedV())
        return false;
    const int n = CountU() - 1;
    const int m = CountV() - 1;
    const auto P = [&](int i, int j) { return NetRefC(i, j).Pos(); };
    Vec3<T> normal;
    Vec3<T> origin;
    if (u == u0 && GridFunction::IsPGridEdgSingularFnc(*this, 3)) {
        const Vec3<T> a = P(1, 0) - P(0, 0);
        const Vec3<T> b = P(1, m) - P(0, m);
        normal = a.Cross(b);
        origin = P(0, 0);
    } else if (u == u1 && GridFunction::IsPGridEdgSingularFnc(*this, 1)) {
        const Vec3<T> a = P(n, 0) - P(n - 1, 0);
        const Vec3<T> b = P(n, m) - P(n - 1, m);
        normal = b.Cross(a);
        origin = P(n, 0);
    } else if (v == v0 && GridFunction::IsPGridEdgSingularFnc(*this, 0)) {
        const Vec3<T> a = P(n, 1) - P(n, 0);
        const Vec3<T> b = P(0, 1) - P(0, 0);
        normal = a.Cross(b);
        origin = P(0, 0);
    } else if (v == v1 && GridFunction::IsPGridEdgSingularFnc(*this, 2)) {
        const Vec3<T> a = P(n, m) - P(n, m - 1);
        const Vec3<T> b = P(0, m) - P(0, m - 1);
        normal = b.Cross(a);
        origin = P(0, m);
    } else {
        return false;
    }
    if (normal.Length() > 0)
        normal.Normalize();
    out = BRay<T>(origin, normal);
    return true;
}

// Caches and copies

template <class T>
void GridSurface<T>::AllocIso(int div)
{
    ASRT(m_isoU.IsEmpty());
    ASRT(m_isoV.IsEmpty());
    m_U.CalcCpDivT(m_isoU, div, IsClosedU(), false);
    m_V.CalcCpDivT(m_isoV, div, IsClosedV(), false);
}

template <class T>
void GridSurface<T>::AllocEdg()
{
    ASRT(m_edgseg.IsEmpty());
    for (int e = 0; e < 4; e++)
        m_edgseg.m_array = MoveItemToCont(m_edgseg.m_array, m_edgseg.m_count, m_edgseg.m_count_mem, NewEdgSeg(e), 4);
}

template <class T>
BaseSegment<T>* GridSurface<T>::NewEdgSeg(int edgI) const
{
    const int nU = CountU();
    const int nV = CountV();
    const int n = edgI % 2 ? nV : nU;
    // The segment copies what it keeps: the items and a reflected knot vector
    // are gathered in blocks that the thread keeps for the next edge.
    thread_local ObjectArray<PntPw<T>> pw;
    pw.DeleteLast(pw.Count());
    for (int k = 0; k < n; k++) {
        int u = 0;
        int v = 0;
        GridEdgPntToUV(u, v, nU, nV, edgI, k);
        PntPw<T> item;
        NetPw(item, Pair<int, int>{u, v});
        pw.EnlargeSet(k, item, n);
    }
    const BKnot<T>& own = edgI % 2 ? m_V : m_U;
    // Edges 2 and 3 run against their knot vector: reflect it in its valid range.
    if (edgI < 2 || n == 2)
        return CreateBNSegFnc(pw, own, edgI);
    thread_local BKnot<T> knot;
    CopyKnotVector(knot, own);
    const int c = knot.Count();
    const int d = knot.Degree();
    const T sum = own.Get(d) + own.Get(c - 1 - d);
    for (int k = 0; k < c; k++)
        knot.GetM(k) = sum - own.Get(c - 1 - k);
    return CreateBNSegFnc(pw, knot, edgI);
}

template <class T>
void GridSurface<T>::Copy(const Element<T>& src)
{
    const GridSurface& other = static_cast<const GridSurface&>(src);
    this->CopyElem(other);
    m_closedU = other.IsClosedU();
    m_closedV = other.IsClosedV();
    CopyKnotVector(m_U, other.m_U);
    CopyKnotVector(m_V, other.m_V);
}

template <class T>
void GridSurface<T>::RefreshClosed()
{
    m_closedU = m_U.IsClosed();
    m_closedV = m_V.IsClosed();
}

template <class T>
void GridSurface<T>::NormalizeKnot(const EdgTopo& etp)
{
    if (etp.EdgI % 2)
        m_V.ScaleParamRange(IsClosedV(), T(0), T(1));
    else
        m_U.ScaleParamRange(IsClosedU(), T(0), T(1));
}

// Positions and iterators

template <class T>
void GridSurface<T>::GridUVToEdgPnt(PntTopo& pt) const
{
    const bool openU = !IsClosedU();
    const bool openV = !IsClosedV();
    const int nU = CountU();
    const int nV = CountV();
    if (pt.V == 0 && openV) {
        pt.EdgI = 0;
        pt.EdgPntI = pt.U;
    } else if (pt.U == nU - 1 && openU) {
        pt.EdgI = 1;
        pt.EdgPntI = pt.V;
    } else if (pt.V == nV - 1 && openV) {
        pt.EdgI = 2;
        pt.EdgPntI = nU - 1 - pt.U;
    } else if (pt.U == 0 && openU) {
        pt.EdgI = 3;
        pt.EdgPntI = nV - 1 - pt.V;
    }
}

template <class T>
void GridSurface<T>::CalcPT(PntTopo& pt, int elemI, int ih, int edg, int edgpnt) const
{
    // Named as the checks read.
    const auto EdgCount = [this]() { return this->EdgCount(0); };
    const auto EdgPntTpCount = [this](int e) { return this->EdgPntTpCount(EdgTopo(-1, 0, e)); };
    ASRT(ih==0);
    ASRT(edg>=0 && edg<EdgCount());
    ASRT(edgpnt>=0 && EdgPntTpCount(edg));
    pt.ElemI = elemI;
    pt.Ih = 0;
    pt.EdgI = edg;
    pt.EdgPntI = edgpnt;
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), edg, edgpnt);
}

template <class T>
void GridSurface<T>::CalcOverlapPT(PntTopo& out, const PntTopo& pt) const
{
    out = pt;
    out.U = pt.U % CountUniqueU();
    out.V = pt.V % CountUniqueV();
    GridUVToEdgPnt(out);
}

namespace {

// Steps (U, V) over a countU x countV block, V fastest.
bool StepNet(PntTopo& pt, int countU, int countV)
{
    bool more = true;
    if (++pt.V >= countV) {
        pt.V = 0;
        if (++pt.U >= countU) {
            pt.U = 0;
            more = false;
        }
    }
    return more;
}

} // namespace

template <class T>
bool GridSurface<T>::IterPnt(PntTopo& pt) const
{
    const bool more = StepNet(pt, CountU(), CountV());
    GridUVToEdgPnt(pt);
    return more;
}

template <class T>
bool GridSurface<T>::IterUniquePnt(PntTopo& pt) const
{
    const bool more = StepNet(pt, CountUniqueU(), CountUniqueV());
    GridUVToEdgPnt(pt);
    return more;
}

namespace {

// One step along an edge of count points, wrapping at either end; false on the wrap.
bool StepEdgPntNext(PntTopo& pt, int count)
{
    if (++pt.EdgPntI < count)
        return true;
    pt.EdgPntI = 0;
    return false;
}

bool StepEdgPntPrev(PntTopo& pt, int count)
{
    if (pt.EdgPntI > 0) {
        pt.EdgPntI--;
        return true;
    }
    pt.EdgPntI = count - 1;
    return false;
}

} // namespace

template <class T>
bool GridSurface<T>::IterTpEdgPntNext(PntTopo& pt) const
{
    const bool more = StepEdgPntNext(pt, EdgPntTpCount(EdgTopo(pt.ElemI, 0, pt.EdgI)));
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), pt.EdgI, pt.EdgPntI);
    return more;
}

template <class T>
bool GridSurface<T>::IterTpEdgPntPrev(PntTopo& pt) const
{
    const bool more = StepEdgPntPrev(pt, EdgPntTpCount(EdgTopo(pt.ElemI, 0, pt.EdgI)));
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), pt.EdgI, pt.EdgPntI);
    return more;
}

template <class T>
bool GridSurface<T>::IterEdgPntNext(PntTopo& pt) const
{
    const bool more = StepEdgPntNext(pt, EdgPntCount(EdgTopo(pt.ElemI, 0, pt.EdgI)));
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), pt.EdgI, pt.EdgPntI);
    return more;
}

template <class T>
bool GridSurface<T>::IterEdgPntPrev(PntTopo& pt) const
{
    const bool more = StepEdgPntPrev(pt, EdgPntCount(EdgTopo(pt.ElemI, 0, pt.EdgI)));
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), pt.EdgI, pt.EdgPntI);
    return more;
}

// Inner edges are passed over whole; a surface closed both ways has no
// boundary, and the walk ends after one round.
template <class T>
bool GridSurface<T>::IterEdgPnt(PntTopo& pt) const
{
    bool more = true;
    if (++pt.EdgPntI >= EdgPntCount(EdgTopo(pt.ElemI, 0, pt.EdgI))) {
        pt.EdgPntI = 0;
        if (++pt.EdgI >= 4) {
            pt.EdgI = 0;
            more = false;
        }
    }
    while (more && IsEdgInner(pt.EdgI)) {
        if (++pt.EdgI >= 4) {
            pt.EdgI = 0;
            more = false;
        }
    }
    GridEdgPntToUV(pt.U, pt.V, CountU(), CountV(), pt.EdgI, pt.EdgPntI);
    return more;
}

template <class T>
bool GridSurface<T>::IterEdgUniquePnt(PntTopo& pt) const
{
    const auto count = [&](int e) { return IsEdgInner(e) ? 0 : CachedEdgSeg(e).PntCountLast(false); };
    bool more = true;
    if (++pt.EdgPntI >= count(pt.EdgI)) {
        pt.EdgPntI = 0;
        do {
            if (++pt.EdgI >= 4) {
                pt.EdgI = 0;
                more = false;
            }
        } while (more && count(pt.EdgI) == 0);
    }
    GridEdgPntToUV(pt.U, pt.V, CountUniqueU(), CountUniqueV(), pt.EdgI, pt.EdgPntI);
    return more;
}

template <class T>
bool GridSurface<T>::IterEdg(EdgTopo& etp) const
{
    if (etp.EdgI < 3) {
        etp.EdgI++;
        return true;
    }
    etp.EdgI = 0;
    return false;
}

template <class T>
void GridSurface<T>::CalcIsoPnt(Vec3<T>& out, const PntTopo& pt) const
{
    ASRT(IsIso());
    CalcPnt(out, m_isoU.Get(pt.U % CountUniqueU()), m_isoV.Get(pt.V % CountUniqueV()));
}

// Edges

template <class T>
bool GridSurface<T>::IsEdgInner(int edgI) const
{
    ASRT(edgI>=0&&edgI<4);
    return edgI % 2 ? IsClosedU() : IsClosedV();
}

template <class T>
void GridSurface<T>::CalcEdgTtUV(T& u, T& v, int edgI, T t) const
{
    switch (edgI) {
    case 0: u = t; v = V0(); return;
    case 1: u = U1(); v = t; return;
    case 2: u = U0() + U1() - t; v = V1(); return;
    case 3: u = U0(); v = V0() + V1() - t; return;
    default: ASRT(false);
    }
}

template <class T>
BaseSegment<T>* GridSurface<T>::CalcEdgSeg(const EdgTopo& edg) const
{
    const int edgI = edg.EdgI;
    ASRT(edgI>=0&&edgI<4);
    BaseSegment<T>* seg = NewEdgSeg(edgI);
    if (edg.Orient().e == 0) {
        seg->Reverse();
    } else if (edg.Orient().e != 1 && edg.Orient().e != -1) {
        delete seg;
        ASRT(edg.Orient().IsCw());
    }
    return seg;
}

template <class T>
BaseSegment<T>* GridSurface<T>::CalcEdgSeg(const GeomPick<T>& pick) const
{
    ASRT(pick.IsESurfPick());
    return CachedEdgSeg(pick.EdgI()).Clone();
}

template <class T>
GeomPick<T>* GridSurface<T>::CalcSurfPick(int elemI) const
{
    return new ESurPick<T>(elemI, -1, -1, -1, GeomPick<T>::NoT);
}

template <class T>
bool GridSurface<T>::IsEdgSingular(const EdgTopo& etp) const
{
    const int edgI = etp.EdgI;
    ASRT(edgI>=0&&edgI<4);
    if (IsEdgInner(edgI))
        return true;
    return GridFunction::IsPGridEdgSingularFnc(*this, edgI);
}

template <class T>
bool GridSurface<T>::IsEqual(const Element<T>& other) const
{
    if (other.Type().e != this->Type().e)
        return false;
    const GridSurface& b = static_cast<const GridSurface&>(other);
    if (this->m_attr != b.m_attr || IsClosedU() != b.IsClosedU() || IsClosedV() != b.IsClosedV())
        return false;
    const auto same = [](const BKnot<T>& x, const BKnot<T>& y) {
        if (x.Count() != y.Count() || x.Degree() != y.Degree())
            return false;
        for (int i = 0; i < x.Count(); i++)
            if (!(x.Get(i) == y.Get(i)))
                return false;
        return true;
    };
    return same(m_U, b.m_U) && same(m_V, b.m_V);
}

// Surface operations

template <class T>
EdgTopo GridSurface<T>::CalcEdg(const Container<Element<T>>& elem, int surfI, int a, int b) const
{
    ASRT(surfI != -1);
    ASRT(elem.GetP(surfI) == this);
    for (int e = 0; e < 4; e++) {
        const BaseSegment<T>& seg = CachedEdgSeg(e);
        const int first = seg.Pnt(0);
        const int last = seg.Pnt(seg.Count() - 1);
        EdgTopo out(surfI, 0, e);
        if (first == a && last == b) {
            out.m_orient = e_Orient(1);
            return out;
        }
        if (first == b && last == a) {
            out.m_orient = e_Orient(0);
            return out;
        }
    }
    return EdgTopo(-1, 0, 0);
}

template <class T>
std::pair<int, int> GridSurface<T>::EdgGridCount(const EdgTopo& etp) const
{
    if (etp.EdgI % 2)
        return {CountV(), CountU()};
    return {CountU(), CountV()};
}

template <class T>
PntTopo GridSurface<T>::CalcGridPT(const EdgTopo& etp, int a, int b) const
{
    PntTopo out;
    out.ElemI = etp.ElemI;
    out.Pnt = -1;
    const int nU = CountU();
    const int nV = CountV();
    switch (etp.EdgI) {
    case 0: out.U = a; out.V = b; break;
    case 1: out.U = nU - 1 - b; out.V = a; break;
    case 2: out.U = nU - 1 - a; out.V = nV - 1 - b; break;
    case 3: out.U = b; out.V = nV - 1 - a; break;
    default: ASRT(false);
    }
    return out;
}

template <class T>
bool GridSurface<T>::CalcCenter(Vec3<T>& out) const
{
    CalcPnt(out, (U0() + U1()) / T(2), (V0() + V1()) / T(2));
    return true;
}

template <class T>
bool GridSurface<T>::CalcNormPT(Vec3<T>& out, const PntTopo& pt) const
{
    BRay<T> ray;
    const bool ok = CalcRayNorm(ray, m_isoU.Get(pt.U), m_isoV.Get(pt.V));
    out = ray.m_norm;
    return ok;
}

template <class T>
bool GridSurface<T>::CalcNorm(Vec3<T>& out) const
{
    BRay<T> ray;
    const bool ok = CalcRayNorm(ray, (U0() + U1()) / T(2), (V0() + V1()) / T(2));
    out = ray.m_norm;
    return ok;
}

template <class T>
bool GridSurface<T>::CalcSurfRayI(BRay<T>& out) const
{
    Vec3<T> p0;
    Vec3<T> p1;
    NetPnt(p0, Pair<int, int>{0, 0});
    NetPnt(p1, Pair<int, int>{1, 0});
    Vec3<T> d = p1 - p0;
    if (d.Length() > 0)
        d.Normalize();
    out = BRay<T>(p0, d);
    return d != Vec3<T>();
}

// Drawing

template <class T>
void GridSurface<T>::Draw(Viewport& vp, int colour) const
{
    for (int edgI = 0; edgI < 4; edgI++) {
        ASRT(edgI<m_edgseg.Count());
        m_edgseg.Get(edgI).Draw(vp, nullptr, colour);
    }
}

template <class T>
void GridSurface<T>::DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const
{
    ASRT(m_isoU.IsCount());
    ASRT(m_isoV.IsCount());
    switch (etp.EdgI) {
    case 0: DrawIsoV(vp, 0, text, colour); return;
    case 1: DrawIsoU(vp, m_isoU.Count() - 1, text, colour); return;
    case 2: DrawIsoV(vp, m_isoV.Count() - 1, text, colour); return;
    case 3: DrawIsoU(vp, 0, text, colour); return;
    default: ASRT(false);
    }
}

template <class T>
void GridSurface<T>::DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    const BaseSegment<T>& seg = CachedEdgSeg(etp.EdgI);
    Vec3<T> prev;
    for (int i = 0; i < seg.PntCount(); i++) {
        const Vec3<T> p = seg.CalcCP(i);
        vp.DrawPnt(ToViewPnt(p), size, colour);
        if (i > 0)
            vp.DrawLine(ToViewPnt(prev), ToViewPnt(p), colour);
        prev = p;
    }
}

template <class T>
void GridSurface<T>::DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const
{
    DrawKnotMarks(vp, etp, size, colour, false);
}

template <class T>
void GridSurface<T>::DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int offset, int colour) const
{
    DrawKnotMarks(vp, etp, offset, colour, true);
}

// At each valid knot of the edge's segment: the side direction D = N x T in
// the tangent plane, from the surface normal N and the edge tangent T. A
// point without a normal ends the edge's drawing. The marks are the edge's
// own, whichever way the record runs: a record without an orientation (one
// read from a document) draws them as well.
template <class T>
void GridSurface<T>::DrawKnotMarks(Viewport& vp, const EdgTopo& edg, int size, int colour, bool values) const
{
    const BaseSegment<T>& seg = CachedEdgSeg(edg.EdgI);
    const BKnot<T>& K = seg.Knot();
    const int first = K.SpanFirstI();
    int last = K.Count() - K.Degree() - 1;
    if (values && seg.IsClosedXXX())
        last--;
    const double len = vp.PixSize() * size;
    const int digits = vp.ValPrecision();
    DynamicString<char>& text = vp.TextM();
    for (int k = first; k <= last; k++) {
        const T t = K.Get(k);
        T u;
        T v;
        CalcEdgTtUV(u, v, edg.EdgI, t);
        BRay<T> sn;
        if (!CalcRayNorm(sn, u, v))
            return;
        const BRay<T> pt = seg.CalcRay(t);
        Vec3<T> side = sn.m_norm.Cross(pt.m_norm);
        if (side.Length() > 0)
            side.Normalize();
        const Vec3<double> P = ToViewPnt(pt.m_pnt);
        const Vec3<double> at = P + ToViewPnt(side) * len;
        if (!values) {
            vp.DrawLine(P, at, colour);
            const Vec3<double> S = ToViewPnt(sn.m_pnt);
            vp.DrawLine(S, S + ToViewPnt(sn.m_norm) * len, colour);
            continue;
        }
        const double value = std::fabs(double(t));
        // The whole text, however long: the largest values need over 300 digits.
        const int n = text.Printf(128, "%.*f", digits, value);
        if (n > 128)
            text.Printf(n, "%.*f", digits, value);
        vp.DrawText(at, text.String(), colour);
    }
}

template <class T>
void GridSurface<T>::DrawNorm(Viewport& vp, int length, int colour) const
{
    const double len = vp.PixSize() * length;
    const int nU = CountUniqueU();
    const int nV = CountUniqueV();
    for (int i = 0; i < nU; i++) {
        const T u = m_U.IsoT(i, IsClosedU());
        for (int j = 0; j < nV; j++) {
            BRay<T> r;
            if (!CalcRayNorm(r, u, m_V.IsoT(j, IsClosedV())))
                continue;
            const Vec3<double> S = ToViewPnt(r.m_pnt);
            vp.DrawLine(S, S + ToViewPnt(r.m_norm) * len, colour);
        }
    }
}

// Nets

namespace {

template <class T>
bool IsEqualItem(const PntP<T>& a, const PntP<T>& b)
{
    return a.IsEqual(b);
}

template <class T>
bool IsEqualItem(const PntPw<T>& a, const PntPw<T>& b)
{
    ASRT(a.IsNotRemap() && b.IsNotRemap());
    const Interval1D& auv = a.Uv();
    const Interval1D& buv = b.Uv();
    return a.Pnt() == b.Pnt() && auv.m_startI == buv.m_startI && auv.m_count == buv.m_count &&
           a.m_posw == b.m_posw;
}

// Room for usual values; a huge coordinate is formatted again whole.
template <class... Args>
void PrintNetItem(DynamicString<char>& item, const char* format, Args... args)
{
    const int n = item.Printf(64, format, args...);
    if (n > 64)
        item.Printf(n, format, args...);
}

template <class T>
void PrintNetItem(DynamicString<char>& item, const PntP<T>& p)
{
    PrintNetItem(item, "[%d:<%.2f,%.2f,%.2f>]", p.Pnt(), double(p.m_pos.x), double(p.m_pos.y), double(p.m_pos.z));
}

template <class T>
void PrintNetItem(DynamicString<char>& item, const PntPw<T>& p)
{
    PrintNetItem(item, "[%d:<%.2f,%.2f,%.2f,%.2f>]", p.Pnt(), double(p.m_posw.x), double(p.m_posw.y),
                 double(p.m_posw.z), double(p.m_posw.w));
}

} // namespace

template <class Item>
bool IsEqualNet(const DynamicGrid<Item>& a, const DynamicGrid<Item>& b)
{
    if (a.CountU() != b.CountU() || a.CountV() != b.CountV())
        return false;
    for (int u = 0; u < a.CountU(); u++)
        for (int v = 0; v < a.CountV(); v++)
            if (!IsEqualItem(a.Get(u, v), b.Get(u, v)))
                return false;
    return true;
}

template <class Item>
void PrintNetColumn(DynamicString<char>& text, const DynamicGrid<Item>& net, int col)
{
    if (col < 0 || col >= net.CountV())
        return;
    DynamicString<char> item;
    for (int u = 0; u < net.CountU(); u++) {
        PrintNetItem(item, net.Get(u, col));
        text.AddString(item);
    }
}

template class GridSurface<double>;
template class GridSurface<float>;
#define ORBAK_NET_ITEM(Item)                                                                                   \
    template bool IsEqualNet(const DynamicGrid<Item>&, const DynamicGrid<Item>&);                              \
    template void PrintNetColumn(DynamicString<char>&, const DynamicGrid<Item>&, int);
ORBAK_NET_ITEM(PntP<double>)
ORBAK_NET_ITEM(PntP<float>)
ORBAK_NET_ITEM(PntPw<double>)
ORBAK_NET_ITEM(PntPw<float>)
#undef ORBAK_NET_ITEM
template BaseSegment<double>* CreateBNSegFnc(const ObjectArray<PntPw<double>>&, const BKnot<double>&, int);
template BaseSegment<float>* CreateBNSegFnc(const ObjectArray<PntPw<float>>&, const BKnot<float>&, int);
template bool GridFunction::IsPGridEdgSingularFnc(const GridSurface<double>&, int);
template bool GridFunction::IsPGridEdgSingularFnc(const GridSurface<float>&, int);
template int CalcIsoSpan(const BKnot<double>&, const DynamicArray<double>&, double);
template int CalcIsoSpan(const BKnot<float>&, const DynamicArray<float>&, float);
