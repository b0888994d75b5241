#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

// Filling

template <class T>
void LineSegment<T>::AllocLine(const PRef<T>& p0, const PRef<T>& p1)
{
    const PRef<T>* src[2] = {&p0, &p1};
    for (int i = 0; i < 2; i++) {
        const PRef<T>& p = *src[i];
        const Vec3<T> pos = p.Pos();
        ASRT(p.IsNotRemap());
        m_pntp.GetM(i).Alloc(pos, p.m_pnt);
    }
    RefreshBox();
}

template <class T>
void LineSegment<T>::AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T, T)
{
    AllocLine(p0, p1);
}

template <class T>
void LineSegment<T>::AllocLinePos(const Vec3<T>& a, const Vec3<T>& b)
{
    m_pntp.GetM(0).Alloc(a, -1);
    m_pntp.GetM(1).Alloc(b, -1);
    RefreshBox();
}

template <class T>
void LineSegment<T>::AllocOffsetIsoSegCS(int, const BaseSegment<T>&, const CSys<T>*, T)
{
    ASRT(false);
}

template <class T>
void LineSegment<T>::AllocLine(const Points<T>& store, int i0, int i1)
{
    const DynamicArray<::Pnt<T>>& pnts = store.PntsArray();
    m_pntp.GetM(0).Alloc(pnts.Get(i0).m_pos, i0);
    m_pntp.GetM(1).Alloc(pnts.Get(i1).m_pos, i1);
    RefreshBox();
}

template <class T>
void LineSegment<T>::CopyPnts(const LineSegment& src)
{
    m_pntp.GetM(0) = src.m_pntp.Get(0);
    m_pntp.GetM(1) = src.m_pntp.Get(1);
}

// New segments

namespace {

constexpr int kMaxCachedLines = 32768;

} // namespace

template <class T>
void* LineSegment<T>::operator new(std::size_t size)
{
    return BlockCache<sizeof(LineSegment), kMaxCachedLines>::Take(size);
}

template <class T>
void LineSegment<T>::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(LineSegment), kMaxCachedLines>::Give(p, size);
}

template <class T>
LineSegment<T>* LineSegment<T>::NewPos(const Vec3<T>& a, const Vec3<T>& b)
{
    LineSegment* seg = new LineSegment();
    seg->AllocLinePos(a, b);
    return seg;
}

template <class T>
BaseSegment<T>* LineSegment<T>::Clone() const
{
    LineSegment* seg = new LineSegment();
    seg->Copy(*this, false);
    return seg;
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneNoPnt() const
{
    LineSegment* seg = new LineSegment();
    seg->Copy(*this, true);
    return seg;
}

template <class T>
BaseSegment<T>* LineSegment<T>::ClonePnts(const Points<T>& store, int pntI) const
{
    LineSegment* seg = new LineSegment();
    seg->AllocLine(store, pntI, pntI);
    if (this->m_number >= 0)
        seg->m_number = this->m_number;
    return seg;
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneMove(const Vec3<T>& dir, T dist) const
{
    const Vec3<T> d = dir * dist;
    return NewPos(P0() + d, P1() + d);
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneProject(const CSys<T>& cs) const
{
    const Vec3<T>& k = cs.m_k;
    const T kk = k.Dot(k);
    auto project = [&](const Vec3<T>& p) {
        const T s = kk == 0 ? T(0) : -(k.Dot(p - cs.m_o)) / kk;
        return p + k * s;
    };
    return NewPos(project(P0()), project(P1()));
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneProject(const Vec3<T>& dir, const CSys<T>& cs) const
{
    auto project = [&](const Vec3<T>& p) {
        // Still parallel by the line test: the point stays.
        Vec3<T> out = p;
        cs.IntersectRayPlaneOrProject(BRay<T>(p, dir), out);
        return out;
    };
    return NewPos(project(P0()), project(P1()));
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneWorldToCs(const CSys<T>& cs) const
{
    return NewPos(cs.CalcPntWorldToCs3(P0()), cs.CalcPntWorldToCs3(P1()));
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneCsToWorld(const CSys<T>& cs) const
{
    auto to_world = [&](const Vec3<T>& p) { return cs.m_i * p.x + cs.m_j * p.y + cs.m_k * p.z + cs.m_o; };
    return NewPos(to_world(P0()), to_world(P1()));
}

template <class T>
BaseSegment<T>* LineSegment<T>::CloneExtrude(const DynamicArray<BRay<T>>& rays, T dist) const
{
    auto extrude = [&](int i) {
        const BRay<T>& ray = rays.Get(m_pntp.Get(i).Pnt());
        return ray.m_pnt + ray.m_norm * dist;
    };
    return NewPos(extrude(0), extrude(1));
}

template <class T>
void LineSegment<T>::Copy(const BaseSegment<T>& old, bool detach)
{
    ASRT(old.IsLSEG());
    const LineSegment& src = static_cast<const LineSegment&>(old);
    this->m_number = src.m_number;
    this->m_closed = src.m_closed;
    if (src.IsBox()) {
        this->ResetBubble();
        this->m_box = src.m_box;
    }
    CopyPnts(src);
    if (detach)
        ResetPntI();
}

template <class T>
void LineSegment<T>::Reset()
{
    this->m_number = -1;
    this->m_box.Reset();
    this->ResetBubble();
    for (int i = 0; i < 2; i++) {
        PntP<T>& p = m_pntp.GetM(i);
        p.m_remap = -1;
        p.m_pnt = -1;
        p.m_duv = Interval1D();
    }
}

// The link to the point store

template <class T>
void LineSegment<T>::RefreshNewPnt(Points<T>& store)
{
    for (int i = 0; i < 2; i++) {
        PntP<T>& p = m_pntp.GetM(i);
        ASRT(p.IsNotRemap());
        if (p.m_pnt >= 0)
            continue;
        DynamicArray<::Pnt<T>>& pnts = store.PntsArrayM();
        // The first reference makes room for both.
        pnts.AddEmptyItemToArray(i == 0 ? 2 : 1).AllocNew(p.m_pos);
        p.m_pnt = pnts.Count() - 1;
    }
}

template <class T>
void LineSegment<T>::RefreshPos(const Points<T>& store)
{
    RefreshPosI(store, 0);
    RefreshPosI(store, 1);
}

template <class T>
void LineSegment<T>::RefreshPosI(const Points<T>& store, int cpI)
{
    PntP<T>& p = m_pntp.GetM(cpI);
    p.m_pos = store.PntsArray().Get(p.Pnt()).m_pos;
}

template <class T>
void LineSegment<T>::RefreshBox(const Points<T>& store)
{
    ASRT(m_pntp[0].Pnt()!=-1 && m_pntp[1].Pnt()!=-1);
    this->ResetBubble();
    this->m_box.Set(store, m_pntp);
}

template <class T>
void LineSegment<T>::RefreshBox()
{
    this->ResetBubble();
    this->m_box.Set2Pnt(P0(), P1());
}

template <class T>
void LineSegment<T>::Remap(::Remap<T>& remap)
{
    Points<T>& to = remap.NewPnts();
    const DynamicArray<::Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    to.RemapP(m_pntp.GetM(0), remap.m_oldnew_pntI, old_pnts, 2);
    to.RemapP(m_pntp.GetM(1), remap.m_oldnew_pntI, old_pnts, 2);
}

template <class T>
void LineSegment<T>::ResetPntI()
{
    for (int i = 0; i < 2; i++) {
        m_pntp.GetM(i).m_remap = -1;
        m_pntp.GetM(i).m_pnt = -1;
    }
}

// Edits

template <class T>
void LineSegment<T>::ChangeWeight(int, T)
{
    ASRT(false);
}

template <class T>
void LineSegment<T>::Reverse()
{
    std::swap(m_pntp.GetM(0), m_pntp.GetM(1));
}

template <class T>
void LineSegment<T>::Flatten2D()
{
    ASRT(!this->IsPnt());
    m_pntp.GetM(0).m_pos.z = T(0);
    m_pntp.GetM(1).m_pos.z = T(0);
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min.z = T(0);
        this->m_box.m_max.z = T(0);
    }
}

template <class T>
void LineSegment<T>::Move(const Vec3<T>& v)
{
    m_pntp.GetM(0).m_pos += v;
    m_pntp.GetM(1).m_pos += v;
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min += v;
        this->m_box.m_max += v;
    }
}

template <class T>
void LineSegment<T>::Move2D(const Vec2<T>& v)
{
    for (int i = 0; i < 2; i++) {
        Vec3<T>& p = m_pntp.GetM(i).m_pos;
        p.x += v.x;
        p.y += v.y;
    }
    if (this->IsBox()) {
        this->ResetBubble();
        this->m_box.m_min.x += v.x;
        this->m_box.m_min.y += v.y;
        this->m_box.m_max.x += v.x;
        this->m_box.m_max.y += v.y;
    }
}

template <class T>
void LineSegment<T>::Scale2D(const Vec2<T>& s)
{
    for (int i = 0; i < 2; i++) {
        Vec3<T>& p = m_pntp.GetM(i).m_pos;
        p.x *= s.x;
        p.y *= s.y;
    }
    if (!this->IsBox())
        return;
    this->ResetBubble();
    BBox<T>& box = this->m_box;
    box.m_min.x *= s.x;
    box.m_max.x *= s.x;
    box.m_min.y *= s.y;
    box.m_max.y *= s.y;
    // A mirroring factor turns the corners over; the box keeps its minimum below its maximum.
    if (s.x < 0)
        std::swap(box.m_min.x, box.m_max.x);
    if (s.y < 0)
        std::swap(box.m_min.y, box.m_max.y);
}

template <class T>
void LineSegment<T>::RotateAcw2D(T angle)
{
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    for (int i = 0; i < 2; i++) {
        Vec3<T>& p = m_pntp.GetM(i).m_pos;
        const T x = p.x;
        const T y = p.y;
        p.x = c * x - s * y;
        p.y = s * x + c * y;
    }
    if (this->IsBox())
        RefreshBox();
}

template <class T>
BaseSegment<T>* LineSegment<T>::Crop(T t0, T t1) const
{
    if (t0 > t1)
        return nullptr;
    const T a = t0 > T(0) ? t0 : T(0);
    const T b = t1 < T(1) ? t1 : T(1);
    LineSegment* seg = NewPos(CalcPnt(a), CalcPnt(b));
    if (this->m_number >= 0)
        seg->m_number = this->m_number;
    return seg;
}

// Evaluation

template <class T>
Vec3<T> LineSegment<T>::CalcTan(T) const
{
    Vec3<T> d = P1() - P0();
    d.Normalize();
    return d;
}

template <class T>
Vec3<T> LineSegment<T>::CalcCP(int index) const
{
    ASRT(index==0||index==1);
    return m_pntp.Get(index).m_pos;
}

// Near points

template <class T>
bool LineSegment<T>::CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T) const
{
    return CalcNearPntLine(near, p, P0(), P1(), dmax);
}

template <class T>
bool LineSegment<T>::CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const
{
    if (!CalcNearPntLine(near, p, CalcPnt(t0), CalcPnt(t1), dmax))
        return false;
    near.m_t = t0 + (t1 - t0) * near.m_t;
    return true;
}

template <class T>
bool LineSegment<T>::CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T) const
{
    const T dist = ray.CalcSegDist(P0(), P1());
    if (!(dmax >= dist))
        return false;
    const Vec3<T> u = P1() - P0();
    const Vec3<T>& v = ray.m_norm;
    const Vec3<T> n = u.Cross(v);
    const T q = n.Dot(n);
    T s = q == 0 ? std::numeric_limits<T>::max() : (ray.m_pnt - P0()).Cross(v).Dot(n) / q;
    if (s < T(0))
        s = T(0);
    else if (s > T(1))
        s = T(1);
    near.ChangePos(P0() + u * s);
    near.m_t = s;
    near.m_dist = dist;
    return true;
}

template <class T>
bool LineSegment<T>::CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T) const
{
    if (!axis.IsOrtho())
        return false;
    const int c1 = axis.IndexX();
    const int c2 = axis.IndexY();
    const Vec3<T> d = P1() - P0();
    const Vec3<T> w = p - P0();
    // A line seen as a point gives no number here and fails the distance test.
    T s = (w[c1] * d[c1] + w[c2] * d[c2]) / (d[c1] * d[c1] + d[c2] * d[c2]);
    if (s < T(0))
        s = T(0);
    else if (s > T(1))
        s = T(1);
    const Vec3<T> q = CalcPnt(s);
    const T e1 = p[c1] - q[c1];
    const T e2 = p[c2] - q[c2];
    const T dist = std::sqrt(e1 * e1 + e2 * e2);
    if (!(dmax >= dist))
        return false;
    near.ChangePos(q);
    near.m_t = s;
    near.m_dist = dist;
    return true;
}

template <class T>
bool LineSegment<T>::CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1,
                                          T dmax) const
{
    if (!CalcNearPntAxis(near, p, axis, dmax, T(1e-10)))
        return false;
    return t0 <= near.m_t && near.m_t <= t1;
}

template <class T>
bool LineSegment<T>::CalcNearTan(Container<SegCut<T>>& out, const Vec3<T>&, const BRay<T>&, e_PAxis) const
{
    // No tangent line of a straight piece passes through a point off it.
    return out.Count() > 0;
}

template <class T>
bool LineSegment<T>::CalcNearPerp(Container<SegCut<T>>& out, const Vec3<T>&, const BRay<T>& ray, e_PAxis axis) const
{
    const Vec3<T> d = P1() - P0();
    const Vec3<T> w = ray.m_pnt - P0();
    // The foot as a fraction of the line: from the eye's position in the view
    // plane for an orthographic axis, from the eye ray's nearest approach
    // otherwise. A line of length 0, or parallel to the eye ray, has none.
    T s;
    if (axis.IsOrtho()) {
        const int c1 = axis.IndexX();
        const int c2 = axis.IndexY();
        s = (w[c1] * d[c1] + w[c2] * d[c2]) / (d[c1] * d[c1] + d[c2] * d[c2]);
    } else {
        ASRT(axis.IsPerspIso());
        const Vec3<T> n = d.Cross(ray.m_norm);
        const T q = n.Dot(n);
        s = q == 0 ? std::numeric_limits<T>::quiet_NaN() : w.Cross(ray.m_norm).Dot(n) / q;
    }
    if (s >= T(0) && s <= T(1)) {
        SegCut<T>& cut = out.AddNew(1);
        cut.m_t = s;
        cut.m_dist = std::numeric_limits<T>::max();
        cut.ChangePos(P0() + d * s);
    }
    return out.Count() > 0;
}

// Lengths

template <class T>
T LineSegment<T>::CalcTAtLength(T len) const
{
    // A line of length 0 has every length at its start.
    const T length = CalcLength();
    return length > T(0) ? len / length : T(0);
}

// Hash and tests

template <class T>
void LineSegment<T>::CalcHash(std::uint32_t& hash) const
{
    for (int i = 0; i < 2; i++) {
        const Vec3<T>& p = m_pntp.Get(i).m_pos;
        this->HashAdd(hash, p.x);
        this->HashAdd(hash, p.y);
        this->HashAdd(hash, p.z);
    }
}

template <class T>
bool LineSegment<T>::IsNan() const
{
    for (int i = 0; i < 2; i++) {
        const Vec3<T>& p = m_pntp.Get(i).m_pos;
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
            return true;
    }
    return false;
}

template <class T>
bool LineSegment<T>::IsSingularPnt() const
{
    ASRT(this->IsPnt());
    return m_pntp.Get(0).Pnt() == m_pntp.Get(1).Pnt();
}

template <class T>
bool LineSegment<T>::IsSingularPnt(int pntI) const
{
    ASRT(this->IsPnt());
    return m_pntp.Get(0).Pnt() == pntI && m_pntp.Get(1).Pnt() == pntI;
}

template <class T>
bool LineSegment<T>::IsSingularP(T tol) const
{
    const Vec3<T> d = P0() - P1();
    return std::fabs(d.x) < tol && std::fabs(d.y) < tol && std::fabs(d.z) < tol;
}

template <class T>
bool LineSegment<T>::IsEqual(const BaseSegment<T>& other) const
{
    if (this->SegType() != other.SegType() || this->m_closed != other.m_closed)
        return false;
    const LineSegment& b = static_cast<const LineSegment&>(other);
    return m_pntp.Get(0).IsEqual(b.m_pntp.Get(0)) && m_pntp.Get(1).IsEqual(b.m_pntp.Get(1));
}

// Stream

template <class T>
bool LineSegment<T>::Import(MemBlockReader& reader, double)
{
    // Both references in one read: per reference index, uv start and count.
    std::int32_t rec[6];
    if (!reader.ReadNextRaw(rec, sizeof(rec)))
        return false;
    std::int32_t pnt[2];
    Interval1D uv[2];
    for (int i = 0; i < 2; i++) {
        pnt[i] = rec[3 * i];
        uv[i] = Interval1D(rec[3 * i + 1], rec[3 * i + 2]);
        if (!this->IsRecordRef(pnt[i], uv[i]))
            return false;
    }
    for (int i = 0; i < 2; i++) {
        PntP<T>& p = m_pntp.GetM(i);
        p.m_pnt = pnt[i];
        p.m_duv = uv[i];
        p.m_remap = -1;
    }
    return true;
}

template <class T>
bool LineSegment<T>::Export(MemBlockWriter& writer) const
{
    if (!this->IsRecordRefs(m_pntp, 2))
        return false;
    std::int32_t rec[6];
    for (int i = 0; i < 2; i++) {
        const PntP<T>& p = m_pntp.Get(i);
        rec[3 * i] = p.Pnt();
        rec[3 * i + 1] = p.Uv().m_startI;
        rec[3 * i + 2] = p.Uv().m_count;
    }
    return writer.WriteNextRaw(rec, sizeof(rec));
}

// Accessors

template <class T>
const BKnot<T>& LineSegment<T>::Knot() const
{
    AsrtInvalidRef();
}

template <class T>
BKnot<T>& LineSegment<T>::KnotM()
{
    AsrtInvalidRef();
}

template class LineSegment<double>;
template class LineSegment<float>;
