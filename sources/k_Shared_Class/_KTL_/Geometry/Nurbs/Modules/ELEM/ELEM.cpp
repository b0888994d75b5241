#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

#include <cmath>
#include <limits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

template <class T>
void Element<T>::AllocIso(int)
{
}

template <class T>
void Element<T>::AllocEdg()
{
}

template <class T>
void Element<T>::RefreshClosed()
{
}

template <class T>
void Element<T>::CalcBubble(e_PAxis axis)
{
    const BBox<T>& box = m_box;
    ASRT(box.IsActive()&&axis.Is());
    // The empty box of an element without points would give a bubble of
    // infinite radius, near everything: its bubble is near nothing instead,
    // every distance to it infinite and no squared distance within it.
    if (box.m_min.x > box.m_max.x) {
        m_bubble.m_axis = axis.IsPerspIso() ? e_PAxis(6) : axis;
        m_bubble.m_center = Vec3<T>();
        m_bubble.m_radius = -std::numeric_limits<T>::infinity();
        m_bubble.m_radius2 = -std::numeric_limits<T>::infinity();
        return;
    }
    if (axis.IsPerspIso())
        m_bubble.SetBoxPersp(box);
    else
        m_bubble.SetBoxORTHO(box, axis);
}

template <class T>
void Element<T>::NormalizeKnot(const EdgTopo&)
{
    ASRT(false);
}

template <class T>
void Element<T>::CalcPT(PntTopo& pt, int elemI, int ih, int edgI, int edgPntI) const
{
    pt.ElemI = elemI;
    pt.Ih = ih;
    pt.EdgI = edgI;
    pt.EdgPntI = edgPntI;
}

template <class T>
void Element<T>::CalcOverlapPT(PntTopo&, const PntTopo&) const
{
    ASRT(false);
}

template <class T>
bool Element<T>::IterTpEdgPntOrder(PntTopo& pt, e_Order order) const
{
    ASRT(order.IsFwd() || order.IsRev());
    return order.IsFwd() ? IterTpEdgPntNext(pt) : IterTpEdgPntPrev(pt);
}

template <class T>
bool Element<T>::IterEdgPntOrder(PntTopo& pt, e_Order order) const
{
    ASRT(order.IsFwd() || order.IsRev());
    return order.IsFwd() ? IterEdgPntNext(pt) : IterEdgPntPrev(pt);
}

template <class T>
BaseSegment<T>* Element<T>::CalcEdgSeg(const GeomPick<T>&) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
Vec2<T> Element<T>::CalcNewPntUv(const Vec3<T>&, int) const
{
    ASRT(false);
    return Vec2<T>();
}

template <class T>
void Element<T>::CalcEventPicks(Container<GeomEventPick<T>>&, const BEvent&, int, int, T) const
{
}

template <class T>
GeomPick<T>* Element<T>::CalcSurfPick(int) const
{
    ASRT(false);
    return nullptr;
}

template <class T>
e_Orient Element<T>::Orient() const
{
    return e_Orient();
}

template <class T>
bool Element<T>::IsEdgSingular(const EdgTopo&) const
{
    return false;
}

template <class T>
void Element<T>::DrawEdgKnots(Viewport&, const EdgTopo&, int, int) const
{
    ASRT(false);
}

template <class T>
void Element<T>::DrawEdgKnotsVal(Viewport&, const EdgTopo&, int, int) const
{
    ASRT(false);
}

template <class T>
void Element<T>::DrawNorm(Viewport&, int, int) const
{
}

template <class T>
void Element<T>::TraceKnots(DynamicString<char>&) const
{
}

template <class T>
std::uint32_t Element<T>::TypeFlag() const
{
    const e_ElemType type = Type();
    ASRT(type.e!=e_ElemType::err);
    return std::uint32_t(1) << type.e;
}

template <class T>
int Element<T>::OwnerI() const
{
    return -1;
}

template <class T>
const BaseSegment<T>& Element<T>::PTSeg(const PntTopo&) const
{
    AsrtInvalidRef();
}

template <class T>
const BaseSegment<T>& Element<T>::EdgSeg(const EdgTopo&) const
{
    AsrtInvalidRef();
}

template <class T>
int Element<T>::IhCount() const
{
    return 1;
}

template <class T>
int Element<T>::CalcElemEdgCount() const
{
    int count = 0;
    for (int ih = 0; ih < IhCount(); ih++)
        count += EdgCount(ih);
    return count;
}

template <class T>
void Element<T>::CalcElemEdgPT(PntTopo& pt, int edgI) const
{
    ASRT(pt.ElemI>=0 && pt.EdgPntI==0);
    for (int ih = 0; ih < IhCount(); ih++) {
        const int count = EdgCount(ih);
        if (edgI < count) {
            CalcPT(pt, pt.ElemI, ih, edgI, 0);
            return;
        }
        edgI -= count;
    }
    ASRT(false);
}

template <class T>
void Element<T>::CopyElem(const Element& src)
{
    m_tag = src.m_tag;
    m_attr = src.m_attr;
    m_src_elemI = src.m_src_elemI;
    m_box = src.m_box;
    ResetBubble();
}

template <class T>
void CurIterToIndices(const Element<T>& elem, DynamicArray<int>& indices, const EdgTopo& etp)
{
    PntTopo walk;
    elem.CalcPT(walk, etp.ElemI, etp.Ih, etp.EdgI, 0);
    const int n = elem.EdgPntCount(etp);
    indices.ReAllocArrayMem(n);
    indices.Reset();
    do
        indices.AddFastToArray(elem.Pnt(walk));
    while (elem.IterEdgPntNext(walk));
}

template class Element<double>;
template class Element<float>;
template void CurIterToIndices(const Element<double>&, DynamicArray<int>&, const EdgTopo&);
template void CurIterToIndices(const Element<float>&, DynamicArray<int>&, const EdgTopo&);
