#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SizedBlocks.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Plane.h"
#include "_KTL_/Lang/MemBlock.h"

// BaseCurve

template <class T>
const NurbsCurve<T>& BaseCurve<T>::Self() const
{
    return static_cast<const NurbsCurve<T>&>(*this);
}

template <class T>
NurbsCurve<T>& BaseCurve<T>::SelfM()
{
    return static_cast<NurbsCurve<T>&>(*this);
}

template <class T>
bool BaseCurve<T>::IsClosedLocked() const
{
    const bool m_closed_locked = Self().m_closed_locked;
    ASRT(m_closed_locked==CalcClosedLocked());
    return m_closed_locked;
}

template <class T>
void BaseCurve<T>::AddBox(const BBox<T>& box)
{
    if (!this->m_box.IsActive()) {
        this->m_box = box;
        this->ResetBubble();
        return;
    }
    this->m_box.AddBox(box);
}

template <class T>
void BaseCurve<T>::RefreshNewPnt(Points<T>& points, bool closed)
{
    ASRT(points.IsThisPoints(this->Pnts()));
    NurbsCurve<T>& self = SelfM();
    self.m_closed_locked = closed;
    SEG::RefreshNewPnt(points, self.m_seg, closed);
}

template <class T>
int BaseCurve<T>::CalcEndPntI(e_End end) const
{
    ASRT(end.Is());
    const NurbsCurve<T>& self = Self();
    return end.IsStart() ? self.FirstPnt() : self.LastPnt();
}

template <class T>
int BaseCurve<T>::CalcLastPntI(e_Order order) const
{
    ASRT(order.Is());
    const NurbsCurve<T>& self = Self();
    return order.IsFwd() ? self.LastPnt() : self.FirstPnt();
}

template <class T>
void BaseCurve<T>::CalcTanEnd(Vec3<T>& out, e_End end, int k) const
{
    ASRT(end.Is());
    const Container<BaseSegment<T>>& segs = Self().m_seg;
    const BaseSegment<T>& seg = end.IsStart() ? segs.Get(0) : segs.Get(segs.Count() - 1);
    ASRT(!seg.IsClosedXXX());
    const int n = seg.Count();
    if (k > n - 2)
        k = n - 2;
    out = end.IsStart() ? seg.CalcCP(k + 1) - seg.CalcCP(k) : seg.CalcCP(n - 1 - k) - seg.CalcCP(n - 2 - k);
    out.Normalize();
}

// Construction

namespace {

// Segment blocks of one to four slots, which nearly every curve has.
constexpr int kCachedSegSlots = 4;
using SegSlotBlocks = SizedBlocks<sizeof(void*), 1, kCachedSegSlots, 16384>;

template <class T>
void TakeSegSlots(Container<BaseSegment<T>>& segs, int slots)
{
    ASRT(segs.m_count_mem==0);
    segs.m_array = static_cast<BaseSegment<T>**>(SegSlotBlocks::Take(std::size_t(slots) * sizeof(void*)));
    segs.m_count_mem = slots;
}

// Room for slots segments in a curve without a block; a block of a size the
// lists keep comes from them. Any other request is the container's own.
template <class T>
void ReserveSegSlots(Container<BaseSegment<T>>& segs, int slots)
{
    if (segs.m_count_mem == 0 && slots >= 1 && slots <= kCachedSegSlots)
        TakeSegSlots(segs, slots);
    else
        segs.Reserve(slots);
}

} // namespace

template <class T>
NurbsCurve<T>::NurbsCurve(Points<T>& pnts) : BaseCurve<T>(pnts)
{
}

template <class T>
NurbsCurve<T>::NurbsCurve(Points<T>& pnts, BaseSegment<T>* seg) : BaseCurve<T>(pnts)
{
    this->m_box = seg->Box();
    TakeSegSlots(m_seg, 1);
    m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, seg, 1);
}

template <class T>
NurbsCurve<T>::~NurbsCurve()
{
    const int slots = m_seg.m_count_mem;
    if (slots < 1 || slots > kCachedSegSlots)
        return;
    m_seg.DeleteItems();
    SegSlotBlocks::Give(m_seg.m_array, std::size_t(slots) * sizeof(void*));
    m_seg.m_array = nullptr;
    m_seg.m_count_mem = 0;
}

namespace {

template <class T>
using CurveBlocks = BlockCache<sizeof(NurbsCurve<T>), 16384, alignof(NurbsCurve<T>)>;

} // namespace

template <class T>
void* NurbsCurve<T>::operator new(std::size_t size, std::align_val_t align)
{
    if (align == std::align_val_t(alignof(NurbsCurve)))
        return CurveBlocks<T>::Take(size);
    return ::operator new(size, align);
}

template <class T>
void NurbsCurve<T>::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept
{
    if (align == std::align_val_t(alignof(NurbsCurve)))
        CurveBlocks<T>::Give(p, size);
    else
        ::operator delete(p, align);
}

template <class T>
BaseSegment<T>* NurbsCurve<T>::NewSeg(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return new LineSegment<T>();
    case 1:
        return new BezierSegment<T>();
    case 2:
        return new NurbsSegment<T>();
    default:
        return nullptr;
    }
}

// Element operations

template <class T>
Element<T>* NurbsCurve<T>::Clone(Points<T>& pnts) const
{
    NurbsCurve* cur = new NurbsCurve(pnts);
    cur->Copy(*this);
    return cur;
}

template <class T>
void NurbsCurve<T>::Copy(const Element<T>& src)
{
    const NurbsCurve& old = static_cast<const NurbsCurve&>(src);
    this->CopyElem(old);
    // An empty curve has no closed state to check.
    m_closed_locked = old.m_seg.Count() > 0 ? old.IsClosedLocked() : old.m_closed_locked;
    ReserveSegSlots(m_seg, m_seg.Count() + old.m_seg.Count());
    for (int i = 0; i < old.m_seg.Count(); i++)
        m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, old.m_seg.Get(i).Clone(), 1);
}

template <class T>
void NurbsCurve<T>::Reset()
{
    this->m_box.Reset();
    this->ResetBubble();
    m_seg.DeleteItems();
}

template <class T>
void NurbsCurve<T>::RefreshClosed()
{
    m_closed_locked = CalcClosedLocked();
}

template <class T>
void NurbsCurve<T>::RefreshBox()
{
    if (m_seg.Count() == 0)
        return;
    BBox<T> box = m_seg.Get(0).Box();
    for (int i = 1; i < m_seg.Count(); i++)
        box.AddBox(m_seg.Get(i).Box());
    this->m_box = box;
    this->ResetBubble();
}

template <class T>
void NurbsCurve<T>::CalcBubble(e_PAxis axis)
{
    Element<T>::CalcBubble(axis);
    for (int i = 0; i < m_seg.Count(); i++)
        m_seg.Get(i).Bubble(axis);
}

template <class T>
void NurbsCurve<T>::RemapPnts(::Remap<T>& remap)
{
    for (int i = 0; i < m_seg.Count(); i++)
        m_seg.GetM(i).Remap(remap);
}

template <class T>
void NurbsCurve<T>::NormalizeKnot(const EdgTopo& etp)
{
    BaseSegment<T>& seg = m_seg.GetM(etp.EdgI);
    if (!seg.IsLine())
        seg.NormalizeParam();
}

template <class T>
void NurbsCurve<T>::CalcOverlapPT(PntTopo& out, const PntTopo& pt) const
{
    out = pt;
    out.EdgPntI = pt.EdgPntI % m_seg.Get(pt.EdgI).PntCount();
}

// Iterators

template <class T>
bool NurbsCurve<T>::IterPnt(PntTopo& pt) const
{
    if (++pt.EdgPntI < m_seg.Get(pt.EdgI).Count())
        return true;
    pt.EdgPntI = 0;
    if (++pt.EdgI < m_seg.Count())
        return true;
    pt.EdgI = 0;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterUniquePnt(PntTopo& pt) const
{
    return IterEdgUniquePnt(pt);
}

template <class T>
bool NurbsCurve<T>::IterTpEdgPntNext(PntTopo& pt) const
{
    if (++pt.EdgPntI < m_seg.Get(pt.EdgI).PntCount())
        return true;
    pt.EdgPntI = 0;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterTpEdgPntPrev(PntTopo& pt) const
{
    if (pt.EdgPntI > 0) {
        pt.EdgPntI--;
        return true;
    }
    pt.EdgPntI = m_seg.Get(pt.EdgI).PntCount() - 1;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterEdgPntNext(PntTopo& pt) const
{
    if (++pt.EdgPntI < m_seg.Get(pt.EdgI).Count())
        return true;
    pt.EdgPntI = 0;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterEdgPntPrev(PntTopo& pt) const
{
    if (pt.EdgPntI > 0) {
        pt.EdgPntI--;
        return true;
    }
    pt.EdgPntI = m_seg.Get(pt.EdgI).Count() - 1;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterEdgPnt(PntTopo& pt) const
{
    return IterPnt(pt);
}

template <class T>
bool NurbsCurve<T>::IterEdgUniquePnt(PntTopo& pt) const
{
    const int last = m_seg.Count() - 1;
    // Only the last segment of an open chain keeps its end point.
    const bool with_last = pt.EdgI == last && !m_closed_locked;
    if (++pt.EdgPntI < m_seg.Get(pt.EdgI).PntCountLast(with_last))
        return true;
    pt.EdgPntI = 0;
    if (++pt.EdgI <= last)
        return true;
    pt.EdgI = 0;
    return false;
}

template <class T>
bool NurbsCurve<T>::IterSurfPnt(PntTopo&) const
{
    return false;
}

template <class T>
bool NurbsCurve<T>::IterEdg(EdgTopo& etp) const
{
    if (++etp.EdgI < m_seg.Count())
        return true;
    etp.EdgI = 0;
    return false;
}

// Positions, segments and points of edges

template <class T>
int NurbsCurve<T>::PntCount() const
{
    int n = 0;
    for (int i = 0; i < m_seg.Count(); i++)
        n += m_seg.Get(i).Count();
    return n;
}

template <class T>
void NurbsCurve<T>::CalcPntPos(Vec3<T>& out, const PntTopo& pt) const
{
    out = m_seg.Get(pt.EdgI).CalcPntAtCp(pt);
}

template <class T>
BaseSegment<T>* NurbsCurve<T>::CalcEdgSeg(const EdgTopo& etp) const
{
    ASRT(etp.Orient().IsErr());
    return m_seg.Get(etp.EdgI).Clone();
}

template <class T>
void NurbsCurve<T>::CalcEdgPnt(Vec3<T>& out, const EdgTopo& edg, T t) const
{
    ASRT(edg.Orient().IsErr());
    out = m_seg.Get(edg.EdgI).CalcPnt(t);
}

template <class T>
void NurbsCurve<T>::CalcEdgTan(BRay<T>& out, const EdgTopo& edg, T t) const
{
    ASRT(edg.Orient().IsErr());
    out = m_seg.Get(edg.EdgI).CalcRay(t);
}

template <class T>
bool NurbsCurve<T>::IsOverlapPT(const PntTopo& pt) const
{
    return pt.EdgPntI >= m_seg.Get(pt.EdgI).PntCount();
}

template <class T>
bool NurbsCurve<T>::IsEdgClosed(const EdgTopo& etp) const
{
    return m_seg.Get(etp.EdgI).m_closed;
}

template <class T>
bool NurbsCurve<T>::HasCurvedEdg() const
{
    return true;
}

template <class T>
bool NurbsCurve<T>::IsEdgCurved(const EdgTopo& etp) const
{
    return m_seg.Get(etp.EdgI).SegType() != 0;
}

template <class T>
int NurbsCurve<T>::Pnt(const PntTopo& pt) const
{
    return m_seg.Get(pt.EdgI).Pnt(pt.EdgPntI);
}

template <class T>
const PRef<T>& NurbsCurve<T>::PntRefC(const PntTopo& pt) const
{
    return m_seg.Get(pt.EdgI).P(pt.EdgPntI);
}

template <class T>
PRef<T>& NurbsCurve<T>::PntRefM(const PntTopo& pt)
{
    return m_seg.GetM(pt.EdgI).PM(pt.EdgPntI);
}

template <class T>
const PRef<T>& NurbsCurve<T>::OverlapPntRefC(const PntTopo& pt) const
{
    const BaseSegment<T>& seg = m_seg.Get(pt.EdgI);
    return seg.P(pt.EdgPntI % seg.PntCount());
}

template <class T>
PRef<T>& NurbsCurve<T>::OverlapPntRefM(const PntTopo& pt)
{
    BaseSegment<T>& seg = m_seg.GetM(pt.EdgI);
    return seg.PM(pt.EdgPntI % seg.PntCount());
}

template <class T>
const Interval1D& NurbsCurve<T>::Uv(const PntTopo& pt) const
{
    return m_seg.Get(pt.EdgI).Uv(pt.EdgPntI);
}

template <class T>
int NurbsCurve<T>::EdgPntCount(const EdgTopo& etp) const
{
    return m_seg.Get(etp.EdgI).Count();
}

template <class T>
int NurbsCurve<T>::EdgPntTpCount(const EdgTopo& etp) const
{
    return m_seg.Get(etp.EdgI).PntCount();
}

template <class T>
const BaseSegment<T>& NurbsCurve<T>::PTSeg(const PntTopo& pt) const
{
    return m_seg.Get(pt.EdgI);
}

template <class T>
const BaseSegment<T>& NurbsCurve<T>::EdgSeg(const EdgTopo& etp) const
{
    return m_seg.Get(etp.EdgI);
}

template <class T>
void NurbsCurve<T>::RefreshNewPnt(Points<T>& points)
{
    if (m_seg.Count() == 0)
        return;
    for (int i = 0; i < m_seg.Count(); i++)
        m_seg.GetM(i).RefreshBox(points);
    RefreshBox();
}

// Equality and the stream

template <class T>
bool NurbsCurve<T>::IsEqual(const Element<T>& other) const
{
    const NurbsCurve& b = static_cast<const NurbsCurve&>(other);
    if (this->m_attr != b.m_attr)
        return false;
    if (this->IsClosedLocked() != b.IsClosedLocked())
        return false;
    if (m_seg.Count() != b.m_seg.Count())
        return false;
    for (int i = 0; i < m_seg.Count(); i++)
        if (!m_seg.Get(i).IsEqual(b.m_seg.Get(i)))
            return false;
    return true;
}

template <class T>
bool NurbsCurve<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t head[2] = {this->m_attr, m_seg.Count()};
    if (!writer.WriteNextRaw(head, sizeof(head)))
        return false;
    for (int i = 0; i < m_seg.Count(); i++) {
        const BaseSegment<T>& seg = m_seg.Get(i);
        const std::int32_t kind = seg.SegType();
        if (!writer.WriteNextRaw(&kind, sizeof(kind)) || !seg.Export(writer))
            return false;
    }
    return true;
}

template <class T>
bool NurbsCurve<T>::Import(MemBlockReader& reader, double version)
{
    std::int32_t n = 0;
    if (!reader.ReadNext(this->m_attr) || !reader.ReadNext(n))
        return false;
    // Each segment takes at least its kind: a count the bytes left cannot
    // hold is refused before anything is allocated.
    if (n < 0 || reader.RemainingSize() / sizeof(std::int32_t) < static_cast<std::uint64_t>(n))
        return false;
    const Points<T>& store = this->Pnts();
    // The block the first segment would grow, n slots.
    if (m_seg.m_count_mem == 0 && n > 0)
        ReserveSegSlots(m_seg, n);
    for (std::int32_t i = 0; i < n; i++) {
        std::int32_t kind = -1;
        if (!reader.ReadNext(kind))
            return false;
        BaseSegment<T>* seg = NewSeg(kind);
        if (seg == nullptr)
            return false;
        // A record naming a point outside the store is refused, not followed.
        if (!seg->Import(reader, version) || !seg->IsValidStoreRef(store)) {
            delete seg;
            return false;
        }
        seg->RefreshPos(store);
        seg->RefreshBox(store);
        seg->RefreshClosed();
        m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, seg, n);
    }
    // An object may hold a curve without segments, written with count 0: it
    // reads back as it was, with its box unset, and open, since no closed
    // state is defined for it.
    m_closed_locked = n > 0 && CalcClosedLocked();
    RefreshBox();
    return true;
}

// Curve operations

template <class T>
int NurbsCurve<T>::AddSeg(BaseSegment<T>* seg, int countplus)
{
    this->AddBox(seg->Box());
    // The first segment's block is the growth step, as the container would take it.
    if (m_seg.m_count_mem == 0 && countplus >= 1 && countplus <= kCachedSegSlots)
        TakeSegSlots(m_seg, countplus);
    m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, seg, countplus);
    return m_seg.Count() - 1;
}

template <class T>
void NurbsCurve<T>::ReserveSegs(int slots)
{
    ReserveSegSlots(m_seg, slots);
}

template <class T>
void NurbsCurve<T>::ReverseSegs()
{
    const int n = m_seg.Count();
    for (int i = 0; i < n / 2; i++) {
        BaseSegment<T>* a = m_seg.m_array[i];
        m_seg.m_array[i] = m_seg.m_array[n - 1 - i];
        m_seg.m_array[n - 1 - i] = a;
    }
    for (int i = 0; i < n; i++)
        m_seg.GetM(i).Reverse();
}

template <class T>
void NurbsCurve<T>::FlipNormSelf()
{
    if (m_seg.Count() != 1) {
        ReverseSegs();
        return;
    }
    BaseSegment<T>& seg = m_seg.GetM(0);
    const auto IsLocked = [&seg] { return seg.IsClosedPnt(); };
    if (seg.PntCount() > 2) {
        if (seg.IsOpenXXX() && IsLocked()) {
            seg.Reverse();
            return;
        }
        if (seg.IsClosedXXX()) {
            ASRT(!IsLocked());
            seg.ShiftClosed(seg.OverlapCount() - 1);
            seg.Reverse();
            return;
        }
    }
    ASRT(false);
}

template <class T>
bool NurbsCurve<T>::CalcPrevShaPnt(int& out_segI, int& out_pntI, int segI, int pntI, bool closed) const
{
    const int count = m_seg.Count();
    if (closed && count == 1) {
        ASRT(segI==0);
        const BaseSegment<T>& seg = m_seg.Get(0);
        if (seg.IsClosedXXX()) {
            if (pntI < seg.PntCount())
                return false;
            out_segI = 0;
            out_pntI = pntI % seg.PntCount();
            return true;
        }
        if (seg.IsClosedPnt() && pntI == seg.Count() - 1) {
            out_segI = 0;
            out_pntI = 0;
            return true;
        }
        return false;
    }
    if (closed) {
        const BaseSegment<T>& seg = m_seg.Get(segI);
        ASRT(seg.IsOpenXXX());
        if (segI == count - 1 && pntI == seg.Count() - 1) {
            out_segI = 0;
            out_pntI = 0;
            return true;
        }
    }
    if (pntI == 0 && segI > 0) {
        out_segI = segI - 1;
        out_pntI = m_seg.Get(segI - 1).Count() - 1;
        return true;
    }
    return false;
}

template <class T>
bool NurbsCurve<T>::CalcClosedLocked() const
{
    ASRT(SegCount());
    if (m_seg.Count() == 1) {
        const BaseSegment<T>& seg = m_seg.Get(0);
        return seg.IsClosedXXX() || seg.IsClosedPnt();
    }
    ASRT(FirstPnt()!=-1 && LastPnt()!=-1);
    return FirstPnt() == LastPnt();
}

template <class T>
void NurbsCurve<T>::EvalSeg(Vec3<T>& out, int segI, T t) const
{
    out = m_seg.Get(segI).CalcPnt(t);
}

namespace {

// Twice the area vector of the control polygon through the segments in
// curve order, summed as a fan from its first point: the normal the closed
// curve runs anticlockwise about, whichever corner it starts at. Lines, the
// most of every outline, are read in place: the virtual reads of their two
// points cost more than the sum itself.
template <class T>
Vec3<T> CalcCtrlAreaVector(const Container<BaseSegment<T>>& segs)
{
    Vec3<T> sum(0, 0, 0);
    const Vec3<T> o = segs.Get(0).CalcCP(0);
    Vec3<T> prev(0, 0, 0);
    const auto add = [&](const Vec3<T>& p) {
        const Vec3<T> cur = p - o;
        sum += prev.Cross(cur);
        prev = cur;
    };
    for (int i = 0; i < segs.Count(); i++) {
        const BaseSegment<T>& seg = segs.Get(i);
        if (seg.IsLSEG()) {
            const StaticArray<PntP<T>, 2>& ends = static_cast<const LineSegment<T>&>(seg).m_pntp;
            add(ends.m_array[0].m_pos);
            add(ends.m_array[1].m_pos);
            continue;
        }
        for (int k = 0; k < seg.PntCount(); k++)
            add(seg.CalcCP(k));
    }
    return sum;
}

} // namespace

// The plane comes from the first corner that spans one; its facing from the
// whole loop, since a reflex first corner turns the other way. A loop
// without an area keeps the corner's. A face thinner than the corner test's
// angle (5e-4 of its length) has no such corner after a long side: its area
// vector is its plane, where the face had no normal and its prism's sides
// came out inside out.
template <class T>
bool NurbsCurve<T>::CalcPlaneNorm(Vec3<T>& normal) const
{
    if (m_seg.Count() == 0)
        return false;
    Vec3<T> prev, cur, next;
    for (int k = 1; k < m_seg.Get(0).PntCount(); k++)
        if (SEG::Calc3pnt(prev, cur, next, k, m_seg) && CalcPlaneNorm3Pnt(normal, prev, cur, next)) {
            if (CalcCtrlAreaVector(m_seg).Dot(normal) < 0)
                normal = -normal;
            return true;
        }
    // An area well above the rounding of the loop's extent, not a line.
    const Vec3<T> area = CalcCtrlAreaVector(m_seg);
    const Vec3<T> o = m_seg.Get(0).CalcCP(0);
    T extent = 0;
    for (int i = 0; i < m_seg.Count(); i++)
        for (int k = 0; k < m_seg.Get(i).PntCount(); k++) {
            const Vec3<T> d = m_seg.Get(i).CalcCP(k) - o;
            extent = std::max(extent, d.Dot(d));
        }
    const T len = area.Length();
    if (!(len > T(1e-9) * extent) || !std::isfinite(len))
        return false;
    normal = area / len;
    return true;
}

// The frame's z axis is the plane normal as CalcPlaneNorm turns it; its x
// axis stays from the first corner to the next point.
template <class T>
bool NurbsCurve<T>::CalcCSysAt(CSys<T>& cs) const
{
    if (m_seg.Count() == 0)
        return false;
    Vec3<T> prev, cur, next;
    for (int k = 1; k < m_seg.Get(0).PntCount(); k++)
        if (SEG::Calc3pnt(prev, cur, next, k, m_seg) && cs.AllocOrient3Pnt(cur, next, prev)) {
            if (CalcCtrlAreaVector(m_seg).Dot(cs.m_k) < 0) {
                cs.m_k = -cs.m_k;
                cs.m_j = -cs.m_j;
            }
            return true;
        }
    return false;
}

template class BaseCurve<double>;
template class BaseCurve<float>;
template class NurbsCurve<double>;
template class NurbsCurve<float>;
