#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

Cur::Cur(Points<double>& pnts, int ownerI, int second_ownerI)
    : NurbsCurve<double>(pnts), m_ownerI(ownerI), m_second_ownerI(second_ownerI)
{
}

Cur::Cur(Points<double>& pnts, BaseSegment<double>* seg, int ownerI)
    : NurbsCurve<double>(pnts, seg), m_ownerI(ownerI), m_second_ownerI(-1)
{
}

Cur::~Cur() = default;

namespace {

using CurBlocks = BlockCache<sizeof(Cur), 4096, alignof(Cur)>;

} // namespace

void* Cur::operator new(std::size_t size, std::align_val_t align)
{
    if (align == std::align_val_t(alignof(Cur)))
        return CurBlocks::Take(size);
    return ::operator new(size, align);
}

void Cur::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept
{
    if (align == std::align_val_t(alignof(Cur)))
        CurBlocks::Give(p, size);
    else
        ::operator delete(p, align);
}

Element<double>* Cur::Clone(Points<double>& pnts) const
{
    return CloneWithRoom(pnts, 0);
}

Cur* Cur::CloneWithRoom(Points<double>& pnts, int seg_room) const
{
    Cur* cur = new Cur(pnts, -1, -1);
    cur->ReserveSegs(seg_room);
    cur->Copy(*this);
    return cur;
}

void Cur::Copy(const Element<double>& src)
{
    NurbsCurve<double>::Copy(src);
    m_ownerI = src.OwnerI();
}

void Cur::OffsetPntRefs(int offset)
{
    for (int i = 0; i < m_seg.Count(); i++) {
        BaseSegment<double>& seg = m_seg.GetM(i);
        for (int k = 0; k < seg.Count(); k++)
            if (seg.P(k).m_pnt >= 0)
                seg.PM(k).m_pnt += offset;
    }
}

void Cur::LastPnt(BRay<double>& out) const
{
    const BaseSegment<double>& seg = m_seg.Get(m_seg.LastI());
    out = seg.CalcRay(seg.EndT());
}

bool Cur::CloseLocked()
{
    if (m_seg.Count() == 0)
        return false;
    if (IsClosedLocked())
        return false;
    if (m_seg.Count() == 1 && m_seg.Get(0).IsLine())
        return false;
    m_closed_locked = true;
    // Both ends lie in the box already.
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLine(Pnts(), m_seg.Get(m_seg.LastI()).LastPnt(), m_seg.Get(0).FirstPnt());
    m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, seg, 1);
    return true;
}

void Cur::AllocCutCur()
{
    if (!m_cutcur.IsObj())
        m_cutcur.MoveObj(new CutCurve<double>(*this));
}

bool Cur::SplitAtCuts(Remap<double>& remap, Container<Cur>& out, int flags, double)
{
    AllocCutCur();
    Points<double>& store = remap.NewPnts();
    Container<NurbsCurve<double>> pieces;
    CutCurve<double>::SplitAtCuts(m_cutcur.ObjM(), store, pieces, flags);
    const int n = pieces.Count();
    for (int i = 0; i < n; i++) {
        NurbsCurve<double>& piece = pieces.GetM(i);
        piece.RemapPnts(remap);
        const bool closed = n == 1 && IsClosedLocked();
        piece.RefreshNewPnt(store, closed);
        piece.RefreshClosed();
        Cur* cur = new Cur(store, m_ownerI, -1);
        out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, cur, n);
        cur->Copy(piece);
        cur->m_ownerI = m_ownerI;
    }
    return n > 1;
}

bool Cur::SegsToLines(Container<Cur>& out, Points<double>& points, int div, int grow) const
{
    if (m_seg.Count() == 0)
        return false;
    bool lines = true;
    for (int i = 0; i < m_seg.Count() && lines; i++)
        lines = m_seg.Get(i).Count() == 2;
    if (lines)
        return false;
    const bool closed = IsClosedLocked();
    DynamicArray<Vec3<double>> pnts;
    SEG::IterateIsoDivPoints(pnts, m_seg, div, closed, true);
    Container<BaseSegment<double>> segs;
    AddPolylineSegs(segs, pnts, closed);
    SEG::RefreshNewPnt(points, segs, closed);
    Cur* cur = new Cur(points, m_ownerI, m_second_ownerI);
    out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, cur, grow);
    for (int i = 0; i < segs.Count(); i++) {
        cur->AddSeg(segs.m_array[i], segs.Count());
        segs.m_array[i] = nullptr;
    }
    segs.DeleteItems();
    cur->RefreshClosed();
    return true;
}
