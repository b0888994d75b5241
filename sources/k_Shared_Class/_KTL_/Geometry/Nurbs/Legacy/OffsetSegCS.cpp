#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"

#include <cmath>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
OffsetSegCS<T>::~OffsetSegCS() = default;

namespace {

constexpr int kMaxCachedSegs = 4096;
constexpr int kMaxKeptLines = 4096;

// The lines Retire kept on this thread; deleted at its exit.
template <class T>
struct KeptLines {
    std::vector<OffsetSegCS<T>*> m_lines;
    ~KeptLines()
    {
        for (OffsetSegCS<T>* s : m_lines)
            delete s;
    }
};

template <class T>
std::vector<OffsetSegCS<T>*>& ThreadKeptLines()
{
    static thread_local KeptLines<T> kept;
    return kept.m_lines;
}

} // namespace

template <class T>
OffsetSegCS<T>* OffsetSegCS<T>::NewLine(const BaseSegment<T>& src, const NOffsetParam<T>& param, int kind,
                                        const Vec3<T>& a, const Vec3<T>& b)
{
    std::vector<OffsetSegCS*>& kept = ThreadKeptLines<T>();
    if (kept.empty()) {
        OffsetSegCS* s = new OffsetSegCS(src, param, kind);
        s->AllocLinePos(a, b);
        return s;
    }
    // Retire kept only lines whose other members are a new segment's and
    // whose knots are AllocLinePos's: the points, box and bubble remain.
    OffsetSegCS* s = kept.back();
    kept.pop_back();
    s->m_src = &src;
    s->m_param = param;
    s->m_kind = kind;
    s->m_pw.GetM(0) = LinePnt(a);
    s->m_pw.GetM(1) = LinePnt(b);
    s->m_box = BBox<T>();
    s->m_bubble = BBubble<T>();
    s->RefreshBox();
    return s;
}

template <class T>
void OffsetSegCS<T>::Retire(OffsetSegCS* s)
{
    if (s == nullptr)
        return;
    std::vector<OffsetSegCS*>& kept = ThreadKeptLines<T>();
    // Exactly the storage and state of a line NewLine makes.
    const bool plain = IsUnitLine(*s) && s->m_pw.m_count_mem == 2 && s->m_U.m_count_mem == 4 && !s->m_closed &&
                       s->m_number == -1 && s->m_lenarc.m_count_mem == 0 && s->m_uk.m_count_mem == 0 &&
                       s->m_cut0.IsEmpty() && s->m_cut1.IsEmpty();
    if (block_cache::kOn && plain && int(kept.size()) < kMaxKeptLines) {
        kept.push_back(s);
        return;
    }
    delete s;
}

template <class T>
void* OffsetSegCS<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(OffsetSegCS), kMaxCachedSegs>::Take(size);
}

template <class T>
void OffsetSegCS<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(OffsetSegCS), kMaxCachedSegs>::Give(p, size);
}

template <class T>
int OffsetSegCS<T>::CalcOrient() const
{
    return ::CalcOrient(m_param.m_dist, m_param.m_side);
}

template <class T>
int CalcOrient(T dist, int side)
{
    if (std::isnan(dist))
        ASRT("CalculateOffsetOrient() error!" && false);
    if (dist == T(0) || side == -1)
        return -1;
    if (dist > T(0))
        return side;
    if (side == 0)
        return 1;
    if (side == 1)
        return 0;
    ASRT("CalculateOffsetOrient() error!" && false);
    return -1;
}

int CombineOrient(int a, int b)
{
    if (a == b)
        return a;
    if (a == -1)
        return b;
    if (b == -1)
        return a;
    return -1;
}

template <class T>
void AddOffsetSeg(Container<OffsetSegCS<T>>& out, OffsetSegCS<T>* seg)
{
    const int step = out.Count() > 8 ? out.Count() : 8;
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, seg, step);
}

namespace {

// CalcOffsetPntCS from the segment's ray at the parameter.
template <class T>
Vec3<T> OffsetPntOfRay(const BRay<T>& at, const NOffsetParam<T>& param, const CSys<T>* cs)
{
    BRay<T> ray;
    Vec3<T> tan;
    BaseSegment<T>::CalcPntTanCS(at, ray, tan, param.m_side, cs);
    return ray.m_pnt + ray.m_norm * param.m_dist;
}

} // namespace

template <class T>
Vec3<T> CalcOffsetPntCS(const BaseSegment<T>& seg, const NOffsetParam<T>& param, const CSys<T>* cs, T t)
{
    return OffsetPntOfRay(seg.CalcRay(t), param, cs);
}

namespace {

template <class T>
Vec3<T> LocalPnt(const Vec3<T>& p, const CSys<T>* cs)
{
    return cs ? cs->CalcPntWorldToCs3(p) : p;
}

template <class T>
Vec3<T> LocalCP(const BaseSegment<T>& seg, int i, const CSys<T>* cs)
{
    return LocalPnt(seg.CalcCP(i), cs);
}

// The offset chord q turned by pi/4 or more against the source chord c: the
// offset runs backwards or has collapsed. Either chord of no length passes.
template <class T>
bool IsChordReversed(const Vec3<T>& c, const Vec3<T>& q)
{
    static const AngleCut reversed(0.7853981633974483);
    // Squares far from underflow and overflow decide without the roots
    // wherever the cosine lies clear of the cut's; they are the lengths'.
    const T cc = c.Dot(c);
    const T qq = q.Dot(q);
    if (cc > T(1e-100) && cc < T(1e100) && qq > T(1e-100) && qq < T(1e100)) {
        const int below = reversed.BelowByCosine(c.Dot(q), cc, qq);
        if (below != -1)
            return below == 0;
    }
    const T lengths = c.Length() * q.Length();
    if (lengths == T(0))
        return false;
    return reversed.AtLeast(c, q, lengths);
}

template <class T>
OffsetSegCS<T>* NewPiece(const BaseSegment<T>& seg, const NOffsetParam<T>& param, T t0, T t1)
{
    OffsetSegCS<T>* o = new OffsetSegCS<T>(seg, param, OffsetSegCS<T>::KindPiece);
    o->m_uk.ReAllocArrayMem(2);
    o->m_uk.AddFastToArray(t0);
    o->m_uk.AddFastToArray(t1);
    return o;
}

} // namespace

template <class T>
void OffsetLineSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                     const CSys<T>* cs)
{
    const T t0 = seg.StartT();
    const T t1 = seg.EndT();
    Vec3<T> Q0, Q1, C0, C1;
    if (seg.SegType() == 0) {
        // A line's tangent does not depend on t: one for both ends, and the
        // line's own evaluation without its virtual calls.
        const LineSegment<T>& line = static_cast<const LineSegment<T>&>(seg);
        const Vec3<T> D = line.LineSegment<T>::CalcTan(t0);
        Q0 = OffsetPntOfRay(BRay<T>(line.LineSegment<T>::CalcPnt(t0), D), param, cs);
        Q1 = OffsetPntOfRay(BRay<T>(line.LineSegment<T>::CalcPnt(t1), D), param, cs);
        C0 = LocalPnt(line.LineSegment<T>::CalcCP(0), cs);
        C1 = LocalPnt(line.LineSegment<T>::CalcCP(1), cs);
    } else {
        Q0 = CalcOffsetPntCS(seg, param, cs, t0);
        Q1 = CalcOffsetPntCS(seg, param, cs, t1);
        C0 = LocalCP(seg, 0, cs);
        C1 = LocalCP(seg, seg.Count() - 1, cs);
    }
    if (IsChordReversed(C1 - C0, Q1 - Q0))
        return;
    OffsetSegCS<T>* o = NewPiece(seg, param, t0, t1);
    o->AllocLinePos(Q0, Q1);
    AddOffsetSeg(out, o);
}

template <class T>
void OffsetArcSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                    const CSys<T>* cs)
{
    const T t0 = seg.StartT();
    const T t1 = seg.EndT();
    const Vec3<T> Q0 = CalcOffsetPntCS(seg, param, cs, t0);
    const Vec3<T> Q1 = CalcOffsetPntCS(seg, param, cs, t1);
    const Vec3<T> C0 = LocalCP(seg, 0, cs);
    const Vec3<T> C1 = LocalCP(seg, 1, cs);
    const Vec3<T> C2 = LocalCP(seg, 2, cs);
    const Vec3<T> chord = C2 - C0;
    // An arc whose ends fall together in the system's coordinates (a tiny arc
    // far from its origin) gives no chord to scale by: no segment, a gap.
    if (IsChordReversed(chord, Q1 - Q0) || chord.Length() == T(0))
        return;
    const Vec3<T> leg = C1 - C0;
    Vec3<T> u = leg;
    u.Normalize();
    const T s = (Q1 - Q0).Length() / chord.Length();
    DynamicArray<Vec3<T>> pnts;
    pnts.ReAllocArrayMem(3);
    pnts.AddFastToArray(Q0);
    pnts.AddFastToArray(Q0 + u * (leg.Length() * s));
    pnts.AddFastToArray(Q1);
    // The cosine of half the arc's angle, from the source's own polygon.
    const T w = std::cos(chord.Angle(leg));
    DynamicArray<T> weights;
    weights.ReAllocArrayMem(3);
    weights.AddFastToArray(T(1));
    weights.AddFastToArray(w);
    weights.AddFastToArray(T(1));
    OffsetSegCS<T>* o = NewPiece(seg, param, t0, t1);
    o->AllocSeg(pnts, &weights, 2, false);
    AddOffsetSeg(out, o);
}

template <class T>
void OffsetCopySegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                     const CSys<T>* cs)
{
    OffsetSegCS<T>* o = new OffsetSegCS<T>(seg, param, OffsetSegCS<T>::KindCopy);
    o->Copy(seg, true);
    o->RefreshBox();
    o->m_uk.ReAllocArrayMem(2);
    o->m_uk.AddFastToArray(seg.StartT());
    o->m_uk.AddFastToArray(seg.EndT());
    if (cs)
        BaseSegment<T>::ApplyInvCSys(*o, *cs);
    AddOffsetSeg(out, o);
}

template class OffsetSegCS<double>;
template int CalcOrient<double>(double, int);
template Vec3<double> CalcOffsetPntCS<double>(const BaseSegment<double>&, const NOffsetParam<double>&,
                                              const CSys<double>*, double);
template void OffsetLineSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                      const NOffsetParam<double>&, const CSys<double>*);
template void OffsetArcSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                     const NOffsetParam<double>&, const CSys<double>*);
template void OffsetCopySegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                      const NOffsetParam<double>&, const CSys<double>*);
template void AddOffsetSeg<double>(Container<OffsetSegCS<double>>&, OffsetSegCS<double>*);
