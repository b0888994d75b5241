#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

Cur::Cur(Points<double>& pnts, int ownerI, int second_ownerI)
    : NurbsCurve<double>(pnts), m_ownerI(ownerI), m_second_ownerI(second_ownerI)
{
}

Cur::Cur(Points<double>& pnts, BaseSegment<double>* seg, int ownerI)
    : NurbsCurve<double>(pnts, seg), m_ownerI(ownerI), m_second_ownerI(-1)
{
}

Element<double>* Cur::Clone(Points<double>& pnts) const
{
    Cur* cur = new Cur(pnts, -1, -1);
    cur->Copy(*this);
    return cur;
}

void Cur::Copy(const Element<double>& src)
{
    NurbsCurve<double>::Copy(src);
    m_ownerI = src.OwnerI();
}
