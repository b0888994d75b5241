#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"

// What every kind inherits.

template <class T>
void GeomPick<T>::SetT(T)
{
}

template <class T>
void GeomPick<T>::SetEdgPntI(int)
{
}

template <class T>
bool GeomPick<T>::IsEdgI() const
{
    return false;
}

template <class T>
bool GeomPick<T>::IsEdgPntI() const
{
    return false;
}

template <class T>
bool GeomPick<T>::IsEdgStartPntI() const
{
    ASRT(false);
    return false;
}

template <class T>
bool GeomPick<T>::IsEdgEndPntI(int) const
{
    ASRT(false);
    return false;
}

#define GEOM_PICK_FALSE_(name)          \
    template <class T>                  \
    bool GeomPick<T>::name() const      \
    {                                   \
        return false;                   \
    }
GEOM_PICK_FALSE_(IsEdgT)
GEOM_PICK_FALSE_(IsPntPick)
GEOM_PICK_FALSE_(IsPntCurPick)
GEOM_PICK_FALSE_(IsPntSurPick)
GEOM_PICK_FALSE_(IsCurPick)
GEOM_PICK_FALSE_(IsPolPick)
GEOM_PICK_FALSE_(IsQuadPick)
GEOM_PICK_FALSE_(IsESurfPick)
GEOM_PICK_FALSE_(IsFSurfPick)
GEOM_PICK_FALSE_(IsGSurfPick)
GEOM_PICK_FALSE_(IsSegI)
GEOM_PICK_FALSE_(IsSegPntI)
GEOM_PICK_FALSE_(IsSegT)
GEOM_PICK_FALSE_(IsPolEdgI)
GEOM_PICK_FALSE_(IsPolEdgPntI)
GEOM_PICK_FALSE_(IsPolEdgT)
GEOM_PICK_FALSE_(IsSurfIh)
GEOM_PICK_FALSE_(IsSurfEdgI)
GEOM_PICK_FALSE_(IsSurfEdgPntI)
GEOM_PICK_FALSE_(IsSurfEdgT)
GEOM_PICK_FALSE_(IsSurfCP)
GEOM_PICK_FALSE_(IsSurfFoot)
GEOM_PICK_FALSE_(IsSurfIsoU)
GEOM_PICK_FALSE_(IsSurfIsoV)
#undef GEOM_PICK_FALSE_

template <class T>
bool GeomPick<T>::IsSameEdg(const GeomPick&) const
{
    return false;
}

template <class T>
void GeomPick<T>::RefreshPick()
{
}

// Curve picks

template <class T>
void CurPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsCurPick());
    const CurPick& src = static_cast<const CurPick&>(pick_ex);
    m_curI = src.m_curI;
    m_segI = src.m_segI;
    m_segPntI = src.m_segPntI;
    m_t = src.m_t;
}

template <class T>
bool CurPick<T>::IsEdgStartPntI() const
{
    ASRT(IsSegPntI());
    return m_segPntI == 0;
}

template <class T>
bool CurPick<T>::IsEdgEndPntI(int count) const
{
    ASRT(IsSegPntI());
    return m_segPntI + 1 == count;
}

template <class T>
bool CurPick<T>::IsCurPick() const
{
    ASRT(CurI()!=-1);
    return true;
}

template <class T>
bool CurPick<T>::IsSegI() const
{
    ASRT(CurI()!=-1);
    return m_segI != -1;
}

template <class T>
bool CurPick<T>::IsSegPntI() const
{
    ASRT(CurI()!=-1 && SegI()!=-1);
    return m_segPntI != -1;
}

template <class T>
bool CurPick<T>::IsSegT() const
{
    ASRT(CurI()!=-1 && SegI()!=-1);
    return m_t != NoT;
}

template <class T>
bool CurPick<T>::IsSameElem(const GeomPick<T>& pick) const
{
    return IsSameKind(pick) && pick.ElemI() == m_curI;
}

template <class T>
bool CurPick<T>::IsSameEdg(const GeomPick<T>& pick) const
{
    return IsSameKind(pick) && pick.ElemI() == m_curI && pick.EdgI() == m_segI;
}

// Surface picks

template <class T>
void ESurPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsESurfPick());
    const ESurPick& src = static_cast<const ESurPick&>(pick_ex);
    m_siep = src.m_siep;
    m_t = src.m_t;
}

template <class T>
bool ESurPick<T>::IsEdgPntI() const
{
    ASRT(m_siep.IsSurfI());
    return IsSurfEdgPntI();
}

template <class T>
bool ESurPick<T>::IsEdgStartPntI() const
{
    ASRT(IsSurfEdgI());
    ASRT(IsSurfEdgPntI());
    return m_siep.m_surfEdgPntI == 0;
}

template <class T>
bool ESurPick<T>::IsEdgEndPntI(int count) const
{
    ASRT(IsSurfEdgI());
    ASRT(IsSurfEdgPntI());
    return m_siep.m_surfEdgPntI + 1 == count;
}

template <class T>
bool ESurPick<T>::IsESurfPick() const
{
    ASRT(m_siep.IsSurfI());
    return true;
}

template <class T>
bool ESurPick<T>::IsSameElem(const GeomPick<T>& pick) const
{
    return pick.IsESurfPick() && pick.ElemI() == m_siep.m_surfI;
}

template <class T>
bool ESurPick<T>::IsSameEdg(const GeomPick<T>& pick) const
{
    if (!this->IsSameKind(pick) || pick.ElemI() != ElemI())
        return false;
    // Only this pick must name an edge: the other's indices are compared as
    // they stand, so a face or whole-surface pick is simply another edge.
    const SIEP& other = static_cast<const ESurPick&>(pick).m_siep;
    return Ih() == other.m_surfIh && EdgI() == other.m_surfEdg;
}

template <class T>
int ESurPick<T>::ElemI() const
{
    ASRT(m_siep.SurfI()!=-1);
    return m_siep.m_surfI;
}

template <class T>
int ESurPick<T>::Ih() const
{
    ASRT(IsSurfIh());
    return m_siep.m_surfIh;
}

template <class T>
int ESurPick<T>::EdgI() const
{
    ASRT(IsSurfEdgI());
    return m_siep.m_surfEdg;
}

template <class T>
int ESurPick<T>::EdgPntI() const
{
    ASRT(IsSurfEdgPntI());
    return m_siep.m_surfEdgPntI;
}

template <class T>
T ESurPick<T>::EdgT() const
{
    ASRT(IsSurfEdgT());
    return m_t;
}

template <class T>
void FSurPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsFSurfPick());
    ESurPick<T>::Copy(pick_ex);
    m_foot = static_cast<const FSurPick&>(pick_ex).m_foot;
}

template <class T>
bool FSurPick<T>::IsFSurfPick() const
{
    ASRT(this->IsESurfPick());
    return true;
}

template <class T>
bool FSurPick<T>::IsSurfFoot() const
{
    ASRT(this->IsESurfPick());
    return m_foot.x != NoT;
}

template <class T>
void GSurPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsGSurfPick());
    ESurPick<T>::Copy(pick_ex);
    const GSurPick& src = static_cast<const GSurPick&>(pick_ex);
    m_cpU = src.m_cpU;
    m_cpV = src.m_cpV;
    m_isoU = src.m_isoU;
    m_isoV = src.m_isoV;
    m_u = src.m_u;
    m_v = src.m_v;
}

template <class T>
bool GSurPick<T>::IsSurfCP() const
{
    ASRT(this->IsESurfPick());
    return m_cpU != -1 && m_cpV != -1;
}

template <class T>
bool GSurPick<T>::IsSurfFoot() const
{
    ASRT(this->IsESurfPick());
    return m_u != NoT && m_v != NoT;
}

template <class T>
bool GSurPick<T>::IsSurfIsoU() const
{
    ASRT(this->IsESurfPick());
    return m_isoU != -1;
}

template <class T>
bool GSurPick<T>::IsSurfIsoV() const
{
    ASRT(this->IsESurfPick());
    return m_isoV != -1;
}

// Polygon picks

template <class T>
void PolPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsPolPick());
    const PolPick& src = static_cast<const PolPick&>(pick_ex);
    m_siep = src.m_siep;
    m_t = src.m_t;
    m_pnt = src.m_pnt;
}

template <class T>
void PolPick<T>::SetEdgPntI(int)
{
    ASRT(false);
}

template <class T>
bool PolPick<T>::IsPolPick() const
{
    ASRT(m_siep.IsSurfI());
    return true;
}

template <class T>
bool PolPick<T>::IsSameElem(const GeomPick<T>& pick) const
{
    return pick.IsPolPick() && pick.ElemI() == m_siep.m_surfI;
}

template <class T>
bool PolPick<T>::IsSameEdg(const GeomPick<T>& pick) const
{
    if (!IsSameKind(pick) || pick.ElemI() != m_siep.m_surfI)
        return false;
    ASRT(pick.IsPolEdgI());
    return pick.EdgI() == m_siep.m_surfEdg;
}

template <class T>
int PolPick<T>::ElemI() const
{
    ASRT(m_siep.IsSurfI());
    return m_siep.m_surfI;
}

template <class T>
int PolPick<T>::Ih() const
{
    ASRT(m_siep.IsSurfIhI());
    return m_siep.m_surfIh;
}

template <class T>
int PolPick<T>::EdgI() const
{
    ASRT(IsPolEdgI());
    return m_siep.m_surfEdg;
}

// Point picks

template <class T>
void PntPick<T>::Copy(const GeomPick<T>& pick_ex)
{
    ASRT(pick_ex.IsPntPick());
    m_pntI = static_cast<const PntPick&>(pick_ex).m_pntI;
}

template <class T>
bool PntPick<T>::IsSameElem(const GeomPick<T>& pick) const
{
    return this->IsSameKind(pick) && pick.ElemI() == m_pntI;
}

template class GeomPick<double>;
template class GeomPick<float>;
template class CurPick<double>;
template class CurPick<float>;
template class ESurPick<double>;
template class ESurPick<float>;
template class FSurPick<double>;
template class FSurPick<float>;
template class GSurPick<double>;
template class GSurPick<float>;
template class PolPick<double>;
template class PolPick<float>;
template class PntPick<double>;
template class PntCurPick<double>;
template class PntSurPick<double>;
