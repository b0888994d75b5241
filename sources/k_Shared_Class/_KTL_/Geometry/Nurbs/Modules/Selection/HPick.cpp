#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"

HPick::HPick(const GeomPick<double>& pick)
{
    m_pick.MoveObj(pick.Clone());
}

PosHPick::PosHPick(const GeomPick<double>& pick, const Vec3<double>& pos) : HPick(pick), m_pos(pos)
{
    ASRT(pick.IsPntPick());
}

ChainHPick::ChainHPick(const GeomPick<double>& pick, const BaseSegment<double>* seg, PosHPick* start,
                       PosHPick* end)
    : HPick(pick), ex_seg(seg), m_start(start), m_end(end)
{
    ASRT(pick.IsEdgI());
}
