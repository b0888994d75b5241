#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

template <class T>
Remap<T>::Remap(Points<T>& new_points, const Points<T>& old_points)
    : m_new_pnts(&new_points), m_old_pnts(&old_points), m_mpnt(nullptr)
{
    ASRT(new_points.IsOtherPoints(old_points));
}

template <class T>
Remap<T>::Remap(Points<T>& new_points, const Points<T>& old_points, int mode) : Remap(new_points, old_points)
{
    const int old_count = old_points.PntsArray().Count();
    DynamicArray<Pnt<T>>& new_pnts = new_points.PntsArrayM();
    new_pnts.ReAllocArrayMem(new_pnts.Count() + old_count);
    m_oldnew_pntI.ReAllocArray(old_count);
    switch (mode) {
    case 0:
        for (int i = 0; i < old_count; i++)
            m_oldnew_pntI.GetM(i) = -1;
        break;
    case 1:
        break;
    default:
        ASRT(false);
    }
}

template <class T>
void Remap<T>::ExtendUnused()
{
    const int old_count = m_old_pnts->PntsArray().Count();
    m_oldnew_pntI.ReAllocArrayMem(m_oldnew_pntI.Count() + old_count);
    for (int i = 0; i < old_count; i++)
        m_oldnew_pntI.AddFastToArray(kUnused);
}

template <class T>
Interval1D Remap<T>::AddOldUv(const Interval1D& old_uv)
{
    if (old_uv.m_count <= 0)
        return Interval1D();
    DynamicArray<PntUv<T>>& new_uv = m_new_pnts->UvM();
    const DynamicArray<PntUv<T>>& src = m_old_pnts->Uv();
    const int start = new_uv.Count();
    for (int j = 0; j < old_uv.m_count; j++)
        new_uv.AddFastToArray(src.Get(old_uv.m_startI + j));
    return Interval1D(start, old_uv.m_count);
}

template <class T>
int Remap<T>::RemapOldPntFast(int oldI, const Vec3<T>* pos)
{
    ASRT(oldI!=-1);
    int& entry = m_oldnew_pntI.GetM(oldI);
    if (entry != -1)
        return entry;
    DynamicArray<Pnt<T>>& new_pnts = m_new_pnts->PntsArrayM();
    const int newI = new_pnts.Count();
    Pnt<T>& rec = new_pnts.AddFastEmpty();
    entry = newI;
    const Pnt<T>& oldpnt = m_old_pnts->PntsArray().Get(oldI);
    if (pos != nullptr) {
        rec.AllocNew(*pos);
        // A point read from a stream has no host index: it stays a new point.
        if (oldpnt.IsPlatfPnt()) {
            rec.m_state = 3;
            rec.m_platf_pnt = oldpnt.m_platf_pnt;
        }
    } else if (oldpnt.IsPlatf()) {
        rec.AllocNew(oldpnt.m_pos);
        rec.m_state = 1;
        rec.m_platf_pnt = oldpnt.m_platf_pnt;
    } else {
        ASRT(oldpnt.IsNew());
        rec.AllocNew(oldpnt.m_pos);
    }
    if (m_mpnt == nullptr || !m_mpnt->IsMerged(oldI))
        rec.m_cuv = AddOldUv(oldpnt.m_cuv);
    return entry;
}

template class Remap<double>;
template class Remap<float>;
REMAP_ELEMENT_WALKS_(, double)
REMAP_ELEMENT_WALKS_(, float)
