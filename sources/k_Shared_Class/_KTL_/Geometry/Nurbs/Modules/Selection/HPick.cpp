#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"

#include <cmath>

HPick::HPick(const GeomPick<double>& pick)
{
    m_pick.MoveObj(pick.Clone());
}

PosHPick::PosHPick(const GeomPick<double>& pick, const Vec3<double>& pos) : HPick(pick), m_pos(pos)
{
    ASRT(pick.IsPntPick());
}

PosHPick* PosHPick::NewPick(const GeomPick<double>& pick, const Vec3<double>& pos) const
{
    return new PosHPick(pick, pos);
}

void PosHPick::CopyValues(const PosHPick&) {}

bool PosHPick::IsSamePnt(const PosHPick& other) const
{
    if (IsPick() && other.IsPick() && Pick().IsPntSurPick() && other.Pick().IsPntSurPick())
        return Pick().ElemI() == other.Pick().ElemI();
    const Vec3<double> d = m_pos - other.m_pos;
    return std::fabs(d.x) < 1e-10 && std::fabs(d.y) < 1e-10 && std::fabs(d.z) < 1e-10;
}

ChainHPick::ChainHPick(const GeomPick<double>& pick, const BaseSegment<double>* seg, PosHPick* start,
                       PosHPick* end)
    : HPick(pick), ex_seg(seg), m_start(start), m_end(end)
{
    ASRT(pick.IsEdgI());
}

void ChainHPick::SwapEnds()
{
    SSlave<PosHPick> start(m_start);
    m_start = m_end;
    m_end = start;
}
