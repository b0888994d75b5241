#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ElemBounds.h"

#include <new>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

template <class T>
void ElemBounds<T>::Alloc(const Container<Element<T>>& elems, bool with_bubbles, e_PAxis axis)
{
    ASRT(!with_bubbles || axis.IsPerspIso());
    m_state = e_State::none;
    const int n = elems.Count();
    // The arrays hold raw bytes: each bound is constructed in its slot.
    m_box.ReAllocArray(n);
    m_bubble.ReAllocArray(with_bubbles ? n : 0);
    for (int i = 0; i < n; i++) {
        const Element<T>& elem = elems.Get(i);
        if (!elem.Box().IsActive())
            return;
        new (m_box.m_array + i) BBox<T>(elem.Box());
        if (with_bubbles) {
            if (!elem.Bubble().PAxis().Is() || !elem.Bubble().PAxis().IsPersp())
                return;
            new (m_bubble.m_array + i) BBubble<T>(elem.Bubble());
        }
    }
    m_state = with_bubbles ? e_State::bubbles : e_State::boxes;
    m_axis = axis;
}

template class ElemBounds<double>;
template class ElemBounds<float>;
