#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"

int Curs::AddCur(int ownerI, int second_ownerI, int countplus)
{
    ASRT(countplus>0);
    Cur* cur = new Cur(*m_pnts, ownerI, second_ownerI);
    m_curs.m_array = MoveItemToCont(m_curs.m_array, m_curs.m_count, m_curs.m_count_mem, cur, countplus);
    return m_curs.Count() - 1;
}

void Curs::AddSegCurs(const CurSegSet& set)
{
    const int firstI = m_curs.Count();
    auto add = [this](const BaseSegment<double>& seg) {
        BaseSegment<double>* clone = seg.Clone();
        clone->RefreshNewPnt(*m_pnts);
        m_curs.GetM(AddCur(-1, -1, 512)).AddSeg(clone, 1);
    };
    auto add_list = [&](const Container<BaseSegment<double>>* segs) {
        if (segs == nullptr)
            return;
        for (int i = 0; i < segs->Count(); i++)
            if (segs->GetP(i) != nullptr)
                add(segs->Get(i));
    };
    if (set.m_seg1 != nullptr)
        add(*set.m_seg1);
    if (set.m_seg2 != nullptr)
        add(*set.m_seg2);
    add_list(set.m_segs1);
    add_list(set.m_segs2);
    for (int i = firstI; i < m_curs.Count(); i++)
        m_curs.GetM(i).RefreshNewPnt(*m_pnts, false);
}
