#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Plane.h"
#include "_KTL_/Lang/MemBlock.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// The references of one loop, read as an array.
template <class T>
struct IslandLoopRefs {
    const ObjectArray<PntP<T>>& refs;
    const Interval1D& loop;

    int Count() const { return loop.m_count; }
    const PntP<T>& Get(int k) const { return refs.Get(loop.ItemI(k)); }
};

} // namespace

// Copies and the store

template <class T>
Element<T>* PolygonIsland<T>::Clone(Points<T>& pnts) const
{
    PolygonIsland* copy = new PolygonIsland(pnts);
    copy->Copy(*this);
    return copy;
}

template <class T>
void PolygonIsland<T>::Copy(const Element<T>& src)
{
    ASRT(src.Type().e==Type().e);
    const PolygonIsland& other = static_cast<const PolygonIsland&>(src);
    this->CopyElem(other);
    m_orient = other.m_orient;
    m_ih.Reset();
    m_ih.AddArrayToArray(other.m_ih.m_array, other.m_ih.Count(), other.m_ih.Count());
    m_pnts.m_count = 0;
    for (int i = 0; i < other.m_pnts.Count(); i++)
        m_pnts.EnlargeSet(i, other.m_pnts.Get(i), other.m_pnts.Count() - i);
}

template <class T>
void PolygonIsland<T>::RefreshBox()
{
    if (m_ih.Count() >= 1 && m_ih.Get(0).m_count >= 3) {
        const Interval1D& outer = m_ih.Get(0);
        this->m_box.Set2Pnt(Pos(0, 0), Pos(0, 0));
        for (int k = 1; k < outer.m_count; k++)
            this->m_box.AddPnt(Pos(0, k));
    } else {
        this->m_box.SetEmpty();
    }
    this->ResetBubble();
}

template <class T>
void PolygonIsland<T>::RemapPnts(::Remap<T>& remap)
{
    Points<T>& to = remap.NewPnts();
    const DynamicArray<::Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    for (int i = 0; i < m_pnts.Count(); i++)
        to.RemapP(m_pnts.GetM(i), remap.m_oldnew_pntI, old_pnts, m_pnts.Count());
}

// Iterators

template <class T>
bool PolygonIsland<T>::IterEdgPntNext(PntTopo& pt) const
{
    if (pt.EdgPntI <= 0) {
        pt.EdgPntI++;
        return true;
    }
    pt.EdgPntI = 0;
    return false;
}

template <class T>
bool PolygonIsland<T>::IterEdgPntPrev(PntTopo& pt) const
{
    if (pt.EdgPntI > 0) {
        pt.EdgPntI--;
        return true;
    }
    pt.EdgPntI = 1;
    return false;
}

template <class T>
bool PolygonIsland<T>::IterEdgPnt(PntTopo& pt) const
{
    if (pt.EdgPntI <= 0) {
        pt.EdgPntI++;
        return true;
    }
    pt.EdgPntI = 0;
    return IterEdgUniquePnt(pt);
}

template <class T>
bool PolygonIsland<T>::IterEdgUniquePnt(PntTopo& pt) const
{
    EdgTopo etp(pt.ElemI, pt.Ih, pt.EdgI);
    const bool more = IterEdg(etp);
    pt.Ih = etp.Ih;
    pt.EdgI = etp.EdgI;
    return more;
}

template <class T>
bool PolygonIsland<T>::IterEdg(EdgTopo& etp) const
{
    if (etp.EdgI + 1 < EdgCount(etp.Ih)) {
        etp.EdgI++;
        return true;
    }
    etp.EdgI = 0;
    if (etp.Ih + 1 < IhCount()) {
        etp.Ih++;
        return true;
    }
    etp.Ih = 0;
    return false;
}

// Edges as segments

template <class T>
BaseSegment<T>* PolygonIsland<T>::NewLine(int ih, int k) const
{
    LineSegment<T>* seg = new LineSegment<T>();
    // The last edge closes the loop on its first point.
    seg->AllocLine(this->Pnts(), PntI(ih, k), PntI(ih, (k + 1) % EdgCount(ih)));
    return seg;
}

template <class T>
void PolygonIsland<T>::AppendPntI(DynamicArray<int>& out) const
{
    const int n = EdgCount();
    for (int i = 0; i < n; i++)
        out.AddItemToArray(m_pnts.Get(i).Pnt(), n);
}

template <class T>
BaseSegment<T>* PolygonIsland<T>::CalcEdgSeg(const EdgTopo& etp) const
{
    BaseSegment<T>* seg = NewLine(etp.Ih, etp.EdgI);
    if (etp.Orient() != e_Orient::err && etp.Orient().e != Orient().e)
        seg->Reverse();
    return seg;
}

template <class T>
BaseSegment<T>* PolygonIsland<T>::CalcEdgSeg(const GeomPick<T>& pick) const
{
    ASRT(pick.IsPolPick());
    return NewLine(pick.Ih(), pick.EdgI());
}

template <class T>
GeomPick<T>* PolygonIsland<T>::CalcSurfPick(int elemI) const
{
    return new PolPick<T>(elemI, -1, -1, -1, PolPick<T>::NoT);
}

template <class T>
e_Orient PolygonIsland<T>::Orient() const
{
    ASRT(m_orient!=e_Orient::err);
    return m_orient;
}

// Comparison and the stream

template <class T>
bool PolygonIsland<T>::IsEqual(const Element<T>& other) const
{
    if (other.Type().e != Type().e)
        return false;
    const PolygonIsland& b = static_cast<const PolygonIsland&>(other);
    if (this->m_attr != b.m_attr || !m_pnts.IsEqual(b.m_pnts) || m_ih.Count() != b.m_ih.Count())
        return false;
    for (int i = 0; i < m_ih.Count(); i++)
        if (m_ih.Get(i).m_startI != b.m_ih.Get(i).m_startI || m_ih.Get(i).m_count != b.m_ih.Get(i).m_count)
            return false;
    return true;
}

template <class T>
bool PolygonIsland<T>::Import(MemBlockReader& reader, double)
{
    if (!reader.ReadNext(this->m_attr))
        return false;
    std::int32_t L = 0;
    if (!reader.ReadNext(L) || L < 0 || reader.RemainingSize() < std::uint64_t(L) * 8)
        return false;
    m_ih.AllocArray(L);
    if (L > 0 && !reader.ReadNextRaw(m_ih.m_array, std::uint64_t(L) * 8))
        return false;
    std::int32_t N = 0;
    if (!reader.ReadNext(N) || N < 0 || reader.RemainingSize() < std::uint64_t(N) * 12)
        return false;
    // Every loop holds references, and the references without a loop
    // would have no place in the walks.
    if (N > 0 && L == 0)
        return false;
    for (int i = 0; i < L; i++) {
        const Interval1D& loop = m_ih.Get(i);
        if (loop.m_startI < 0 || loop.m_count < 1 || std::int64_t(loop.m_startI) + loop.m_count > N)
            return false;
    }
    ::AllocObjArray(m_pnts.m_array, m_pnts.m_count, m_pnts.m_count_mem, N);
    for (int i = 0; i < N; i++)
        if (!this->ImportRef(reader, this->Pnts(), m_pnts.GetM(i)))
            return false;
    RefreshBox();
    return true;
}

template <class T>
bool PolygonIsland<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t L = m_ih.Count();
    if (!writer.WriteNextRaw(&this->m_attr, sizeof(this->m_attr)) || !writer.WriteNextRaw(&L, sizeof(L)))
        return false;
    if (L > 0 && !writer.WriteNextRaw(m_ih.m_array, std::uint64_t(L) * 8))
        return false;
    const std::int32_t N = m_pnts.Count();
    if (!writer.WriteNextRaw(&N, sizeof(N)))
        return false;
    for (int i = 0; i < N; i++)
        if (!this->ExportRef(writer, m_pnts.Get(i)))
            return false;
    return true;
}

// Drawing

template <class T>
void PolygonIsland<T>::Draw(Viewport& vp, int colour) const
{
    for (int ih = 0; ih < m_ih.Count(); ih++)
        for (int k = 0; k < m_ih.Get(ih).m_count; k++)
            vp.DrawLine(ToViewPnt(Pos(ih, k)), ToViewPnt(Pos(ih, k + 1)), colour);
}

template <class T>
void PolygonIsland<T>::DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const
{
    this->DrawEdgLine(vp, Pos(etp.Ih, etp.EdgI), Pos(etp.Ih, etp.EdgI + 1), text, colour);
}

// Surface operations

template <class T>
void PolygonIsland<T>::FlipNorm()
{
    ASRT(!this->Pnts().IsTopo());
    if (m_ih.Count() == 0)
        return;
    m_orient = CalcReverse(m_orient);
    const Interval1D& outer = m_ih.Get(0);
    for (int k = 1; k <= (outer.m_count - 1) / 2; k++) {
        const PntP<T> saved = m_pnts.Get(outer.m_startI + k);
        m_pnts.GetM(outer.m_startI + k) = m_pnts.Get(outer.m_startI + outer.m_count - k);
        m_pnts.GetM(outer.m_startI + outer.m_count - k) = saved;
    }
    for (int ih = 1; ih < m_ih.Count(); ih++)
        m_pnts.Reverse(m_ih.Get(ih));
}

template <class T>
void PolygonIsland<T>::ShiftEdg(int ih)
{
    ASRT(!this->Pnts().IsTopo());
    m_pnts.Shift(m_ih.Get(ih));
}

template <class T>
bool PolygonIsland<T>::CalcCenter(Vec3<T>& out) const
{
    if (m_ih.Count() == 0)
        return false;
    CalcSurfCentFnc(out, IslandLoopRefs<T>{m_pnts, m_ih.Get(0)});
    return true;
}

template <class T>
bool PolygonIsland<T>::CalcNorm(Vec3<T>& out) const
{
    if (m_ih.Count() == 0 || m_ih.Get(0).m_count <= 2)
        return false;
    return CalcPlaneNorm3Pnt(out, Pos(0, 0), Pos(0, 1), Pos(0, m_ih.Get(0).m_count - 1));
}

template <class T>
bool PolygonIsland<T>::CalcRayDist(SurFoot<T>&, const BRay<T>&, T) const
{
    return false;
}

template class PolygonIsland<double>;
template class PolygonIsland<float>;
