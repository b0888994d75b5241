#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"

template <class T>
bool CalcNearPntLine(SegCut<T>& r, const Vec3<T>& P, const Vec3<T>& A, const Vec3<T>& B, T bound)
{
    const Vec3<T> E = B - A;
    const T e2 = E.Dot(E);
    const T t = e2 == 0 ? T(0) : (P - A).Dot(E) / e2;
    const Vec3<T> Q = A + E * t;
    const T d = (Q - P).Length();
    if (!(bound >= d))
        return false;
    r.ChangePos(Q);
    r.m_t = t;
    r.m_dist = d;
    return true;
}

template class SegCut<double>;
template class SegCut<float>;
template bool CalcNearPntLine<double>(SegCut<double>&, const Vec3<double>&, const Vec3<double>&, const Vec3<double>&,
                                      double);
template bool CalcNearPntLine<float>(SegCut<float>&, const Vec3<float>&, const Vec3<float>&, const Vec3<float>&,
                                     float);
