// Building, measuring and testing whole curves: polylines, lines added
// between store points, the fitted box, the turning sense and the connection
// of two open curves at their segment ends.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// Strictly within tol in each coordinate.
template <class T>
bool IsNearEachStrict(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// The boxes lie no farther than gap apart in each coordinate.
template <class T>
bool IsBoxNear(const BBox<T>& a, const BBox<T>& b, T gap)
{
    for (int k = 0; k < 3; k++)
        if (a.m_min[k] - gap > b.m_max[k] || b.m_min[k] - gap > a.m_max[k])
            return false;
    return true;
}

} // namespace

template <class T>
void NurbsCurve<T>::AllocPolyLine(const DynamicArray<int>& indices, bool closed)
{
    ASRT(IsEmpty());
    m_closed_locked = closed;
    const int n = indices.Count();
    // An open list needs a point to end on.
    const int count = closed ? n : indices.LastI();
    const Points<T>& store = this->Pnts();
    for (int i = 0; i < count; i++) {
        LineSegment<T>* seg = new LineSegment<T>();
        seg->AllocLine(store, indices.Get(i), indices.Get((i + 1) % n));
        m_seg.m_array = MoveItemToCont(m_seg.m_array, m_seg.m_count, m_seg.m_count_mem, seg, n);
    }
    ASRT(closed==CalcClosedLocked());
    RefreshBox();
}

template <class T>
int BaseCurve<T>::AddLineSeg(int a, int b, int countplus)
{
    NurbsCurve<T>& self = SelfM();
    LineSegment<T>* seg = new LineSegment<T>();
    seg->AllocLine(this->Pnts(), a, b);
    AddBox(seg->Box());
    Container<BaseSegment<T>>& segs = self.m_seg;
    segs.m_array = MoveItemToCont(segs.m_array, segs.m_count, segs.m_count_mem, seg, countplus);
    if (segs.Count() > 1)
        self.m_closed_locked = CalcClosedLocked();
    return segs.Count() - 1;
}

template <class T>
void BaseCurve<T>::CalcBox()
{
    Container<BaseSegment<T>>& segs = SelfM().m_seg;
    this->ResetBubble();
    if (segs.Count() == 0) {
        this->m_box.SetEmpty();
        return;
    }
    for (int i = 0; i < segs.Count(); i++)
        segs.GetM(i).RefreshBoxFit();
    BBox<T> box = segs.Get(0).Box();
    for (int i = 1; i < segs.Count(); i++)
        box.AddBox(segs.Get(i).Box());
    this->m_box = box;
}

template <class T>
int BaseCurve<T>::CalcOrientCS(const CSys<T>& cs) const
{
    const Container<BaseSegment<T>>& segs = Self().m_seg;
    const DynamicArray<Pnt<T>>& store = this->Pnts().PntsArray();
    int n = 1;
    for (int i = 0; i < segs.Count(); i++)
        n += segs.Get(i).Count() - 1;
    DynamicArray<Vec3<T>> pnts;
    pnts.ReAllocArrayMem(n);
    for (int i = 0; i < segs.Count(); i++) {
        const BaseSegment<T>& seg = segs.Get(i);
        for (int k = 0; k < seg.Count() - 1; k++)
            pnts.AddFastToArray(store.Get(seg.Pnt(k)).m_pos);
    }
    if (IsOpen())
        pnts.AddFastToArray(store.Get(segs.Get(segs.LastI()).LastPnt()).m_pos);
    return CalcLoopOrient(cs, pnts);
}

template <class T>
bool BaseCurve<T>::IsConnectedCur(const BaseCurve& other, T tol) const
{
    const Container<BaseSegment<T>>& a = Self().m_seg;
    const Container<BaseSegment<T>>& b = other.Self().m_seg;
    // Without segments there is neither a box nor a closed state to read.
    if (a.Count() == 0 || b.Count() == 0)
        return false;
    // Both boxes grown by tol.
    if (!IsBoxNear(this->Box(), other.Box(), tol + tol))
        return false;
    if (IsClosedLocked() || other.IsClosedLocked())
        return false;
    for (int i = 0; i < a.Count(); i++) {
        const BaseSegment<T>& s = a.Get(i);
        const Vec3<T> s0 = s.CalcPnt(s.StartT());
        const Vec3<T> s1 = s.CalcPnt(s.EndT());
        for (int j = 0; j < b.Count(); j++) {
            const BaseSegment<T>& o = b.Get(j);
            if (!IsBoxNear(s.Box(), o.Box(), tol))
                continue;
            const Vec3<T> o0 = o.CalcPnt(o.StartT());
            const Vec3<T> o1 = o.CalcPnt(o.EndT());
            if (IsNearEachStrict(s0, o0, tol) || IsNearEachStrict(s0, o1, tol) || IsNearEachStrict(s1, o0, tol) ||
                IsNearEachStrict(s1, o1, tol))
                return true;
        }
    }
    return false;
}

template <class T>
bool IsSegChainClosed(const Container<BaseSegment<T>>& chain, T tol)
{
    const BaseSegment<T>& first = chain.Get(chain.FirstI());
    const BaseSegment<T>& last = chain.Get(chain.LastI());
    return IsSegChainClosed(first, last, tol);
}

template <class T>
bool IsSegChainClosed(const BaseSegment<T>& first, const BaseSegment<T>& last, T tol)
{
    return IsNearEachStrict(first.CalcPnt(first.StartT()), last.CalcPnt(last.EndT()), tol);
}

#define NURBS_CURVE_OPS_(T)                                                            \
    template void NurbsCurve<T>::AllocPolyLine(const DynamicArray<int>&, bool);        \
    template int BaseCurve<T>::AddLineSeg(int, int, int);                              \
    template void BaseCurve<T>::CalcBox();                                             \
    template int BaseCurve<T>::CalcOrientCS(const CSys<T>&) const;                     \
    template bool BaseCurve<T>::IsConnectedCur(const BaseCurve<T>&, T) const;          \
    template bool IsSegChainClosed<T>(const Container<BaseSegment<T>>&, T);            \
    template bool IsSegChainClosed<T>(const BaseSegment<T>&, const BaseSegment<T>&, T);
NURBS_CURVE_OPS_(double)
NURBS_CURVE_OPS_(float)
#undef NURBS_CURVE_OPS_
