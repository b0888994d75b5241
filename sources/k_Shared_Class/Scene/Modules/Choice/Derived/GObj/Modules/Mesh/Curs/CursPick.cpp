#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"

namespace {

const BaseSegment<double>& PickedSeg(const Container<Cur>& curs, const GeomPick<double>& pick)
{
    return curs.Get(pick.CurI()).m_seg.Get(pick.EdgI());
}

}  // namespace

bool Curs::IsSegStartPick(const GeomPick<double>& pick) const
{
    if (pick.IsSegPntI() && pick.EdgPntI() == 0)
        return true;
    ASRT(pick.IsSegPntI() || pick.IsSegT());
    return pick.IsSegT() && pick.EdgT() < PickedSeg(m_curs, pick).MidT();
}

bool Curs::IsSegEndPick(const GeomPick<double>& pick) const
{
    const BaseSegment<double>& seg = PickedSeg(m_curs, pick);
    if (pick.IsSegPntI() && pick.EdgPntI() == seg.LastI())
        return true;
    ASRT(pick.IsSegPntI() || pick.IsSegT());
    return pick.IsSegT() && pick.EdgT() > seg.MidT();
}

bool Curs::IsOpenSegStartPick(const GeomPick<double>& pick) const
{
    ASRT(pick.IsSegPntI() && !m_curs[pick.CurI()].IsClosedLocked());
    return pick.EdgI() == 0 && pick.EdgPntI() == 0;
}

bool Curs::IsOpenSegEndPick(const GeomPick<double>& pick) const
{
    ASRT(pick.IsSegPntI() && !m_curs[pick.CurI()].IsClosedLocked());
    const Cur& cur = m_curs.Get(pick.CurI());
    return pick.EdgI() == cur.m_seg.LastI() && pick.EdgPntI() == cur.m_seg.Get(pick.EdgI()).LastI();
}

bool Curs::IsOpenCurPick(const GeomPick<double>& pick) const
{
    ASRT(pick.IsSegPntI());
    if (m_curs.Get(pick.CurI()).IsClosedLocked())
        return false;
    return IsOpenSegStartPick(pick) || IsOpenSegEndPick(pick);
}

bool Curs::IsCornPick(const GeomPick<double>& pick) const
{
    ASRT(IsSegStartPick(pick) || IsSegEndPick(pick));
    const Cur& cur = m_curs.Get(pick.CurI());
    if (!cur.IsClosedLocked()) {
        // A parameter pick names the free end its half of an end segment
        // lies in; the open-end tests take control points only.
        if (!pick.IsSegPntI()) {
            const bool first = pick.EdgI() == 0 && IsSegStartPick(pick);
            const bool last = pick.EdgI() == cur.m_seg.LastI() && IsSegEndPick(pick);
            return !first && !last;
        }
        return !IsOpenSegStartPick(pick) && !IsOpenSegEndPick(pick);
    }
    if (cur.m_seg.Count() > 1)
        return true;
    return !cur.m_seg.Get(0).IsClosedXXX();
}

void Curs::CalcCornPicks(CurPick<double>& pick1, CurPick<double>& pick2, const GeomPick<double>& pick) const
{
    ASRT(IsCornPick(pick));
    const int curI = pick.CurI();
    const int n = m_curs.Get(curI).m_seg.Count();
    if (IsSegEndPick(pick)) {
        pick1.Copy(pick);
        pick2.Copy(CurPick<double>(curI, (pick.EdgI() + 1) % n, 0, CurPick<double>::NoT));
        return;
    }
    ASRT(IsSegStartPick(pick));
    pick2.Copy(pick);
    const int segI = (pick.EdgI() + n - 1) % n;
    const int last = m_curs.Get(curI).m_seg.Get(segI).LastI();
    pick1.Copy(CurPick<double>(curI, segI, last, CurPick<double>::NoT));
}

int Curs::CalcNearestEndSegPntI(const GeomPick<double>& pick) const
{
    ASRT(pick.CurI()!=-1);
    if (!pick.IsSegT())
        return -1;
    const BaseSegment<double>& seg = PickedSeg(m_curs, pick);
    return pick.EdgT() < seg.MidT() ? 0 : seg.LastI();
}

int Curs::PickPnt(const GeomPick<double>& pick) const
{
    ASRT(pick.IsCurSegPntI());
    return PickedSeg(m_curs, pick).Pnt(pick.EdgPntI());
}
