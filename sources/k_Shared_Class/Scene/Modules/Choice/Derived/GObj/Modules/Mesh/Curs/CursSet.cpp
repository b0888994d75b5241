#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

namespace {

// Every point reference of every segment of cur.
template <class F>
void ForEachCurPntRef(Cur& cur, F f)
{
    for (int i = 0; i < cur.m_seg.Count(); i++) {
        BaseSegment<double>& seg = cur.m_seg.GetM(i);
        for (int k = 0; k < seg.Count(); k++)
            f(seg.PM(k));
    }
}

}  // namespace

Cur& Curs::MoveCurM(Cur* cur, int countplus)
{
    ASRT(cur!=__null);
    ASRT(countplus>0);
    m_curs.m_array = MoveItemToCont(m_curs.m_array, m_curs.m_count, m_curs.m_count_mem, cur, countplus);
    return *cur;
}

int Curs::AddCurCopy(Points<double>& points, const Cur& cur, int countplus, int seg_room)
{
    ASRT(points.IsThisPoints(this->Pnts()));
    Cur* copy = cur.CloneWithRoom(points, seg_room);
    for (int i = 0; i < copy->m_seg.Count(); i++)
        copy->m_seg.GetM(i).ResetPntI();
    MoveCurM(copy, countplus);
    copy->RefreshNewPnt(points, cur.m_closed_locked);
    return m_curs.Count() - 1;
}

int Curs::AddCurRemap(Remap<double>& remap, const Cur& cur, int countplus)
{
    Cur* copy = static_cast<Cur*>(cur.Clone(*m_pnts));
    ForEachCurPntRef(*copy, [](PRef<double>& ref) { ref.DirtyOldPnt(); });
    MoveCurM(copy, countplus);
    copy->RemapPnts(remap);
    return m_curs.Count() - 1;
}

void Curs::AddCursFrom(const Curs& curs)
{
    if (curs.m_curs.Count() == 0)
        return;
    const int shift = m_pnts->Count();
    const DynamicArray<Pnt<double>>& src = curs.Pnts().PntsArray();
    for (int i = 0; i < src.Count(); i++)
        m_pnts->PntsArrayM().AddItemToArray(src.Get(i), src.Count());
    for (int i = 0; i < curs.m_curs.Count(); i++) {
        if (curs.m_curs.IsEmpty(i))
            continue;
        Cur* copy = static_cast<Cur*>(curs.m_curs.Get(i).Clone(*m_pnts));
        if (shift != 0)
            ForEachCurPntRef(*copy, [shift](PRef<double>& ref) {
                if (ref.Pnt() >= 0)
                    ref.SetPntNoRemap(ref.Pnt() + shift);
            });
        MoveCurM(copy, curs.m_curs.Count());
    }
}

void Curs::AddCurSeg(int curI, const Container<Cur>& curs_ext, int curI_ext, int segI_ext, bool reverse,
                     int countplus, bool refresh_closed)
{
    ASRT(curI<m_curs.Count() && curI_ext<curs_ext.Count() && segI_ext<curs_ext[curI_ext].SegCount());
    Cur& cur = m_curs.GetM(curI);
    BaseSegment<double>* seg = curs_ext[curI_ext].m_seg.Get(segI_ext).Clone();
    if (reverse)
        seg->Reverse();
    seg->ResetPntI();
    if (cur.SegCount() > 0)
        seg->PM(0).ChangeP(cur.m_seg.Get(cur.m_seg.LastI()).P(cur.m_seg.Get(cur.m_seg.LastI()).LastI()));
    seg->RefreshNewPnt(*m_pnts);
    seg->RefreshBox(*m_pnts);
    cur.AddSeg(seg, countplus);
    if (refresh_closed)
        cur.RefreshClosed();
}

void Curs::AddCurSeg(int curI, int curI_src, int segI)
{
    ASRT(curI<m_curs.Count() && curI_src<m_curs.Count());
    m_curs.GetM(curI).AddSegCopy(m_curs.Get(curI_src), segI, 1);
}

void Curs::RefreshCurs()
{
    for (int i = 0; i < m_curs.Count(); i++) {
        if (m_curs.IsEmpty(i))
            continue;
        Cur& cur = m_curs.GetM(i);
        for (int k = 0; k < cur.m_seg.Count(); k++)
            cur.m_seg.GetM(k).RefreshPos(*m_pnts);
        cur.RefreshNewPnt(*m_pnts);
    }
}

void Curs::Reset(Elements& elems)
{
    m_curs.DeleteItems();
    m_pnts->PntsArrayM().Reset();
    m_pnts->PtM().Reset();
    m_pnts->UvM().Reset();
    DynamicArray<int> remap;
    remap.ReAllocArrayMem(elems.PntCount());
    for (int i = 0; i < elems.PntCount(); i++)
        remap.AddItemToArray(-1, 1);
    for (int elemI = 0; elemI < elems.ElemCount(); elemI++) {
        if (elems.m_elem_pnt.Get(elemI).Count() <= 1)
            continue;
        Cur* cur = nullptr;
        if (elems.IsNCurLegacyElem(elemI))
            cur = elems.AcquireNCurlegacy(*m_pnts, elemI, remap);
        else if (elems.IsNCurElem(elemI))
            cur = elems.AcquireNCur2(*m_pnts, elemI, remap);
        if (cur != nullptr)
            MoveCurM(cur, elems.ElemCount());
    }
}

void Curs::IndexSegs(DynamicArray<int>& out)
{
    out.Reset();
    int number = 0;
    for (int i = 0; i < m_curs.Count(); i++) {
        if (m_curs.IsEmpty(i))
            continue;
        Cur& cur = m_curs.GetM(i);
        for (int k = 0; k < cur.m_seg.Count(); k++) {
            cur.m_seg.GetM(k).m_number = number++;
            out.AddItemToArray(i, cur.m_seg.Count());
        }
    }
}

int Curs::CalcFlatAxis() const
{
    if (m_curs.Count() == 0)
        return -1;
    BBox<double> box;
    CalcCursBox(*this, box);
    const double dx = box.m_max.x - box.m_min.x;
    const double dy = box.m_max.y - box.m_min.y;
    const double dz = box.m_max.z - box.m_min.z;
    if (dz < dx && dz < dy)
        return 2;
    return dx > dy ? 1 : 0;
}

void CalcCursBox(const Curs& curs, BBox<double>& out)
{
    out.SetEmpty();
    for (int i = 0; i < curs.m_curs.Count(); i++)
        if (!curs.m_curs.IsEmpty(i))
            out.AddBox(curs.m_curs.Get(i).Box());
}
