// ElemBounds<T>: the bounds of an object's elements side by side, in element
// order: a table of boxes and, for perspective and isometric views, one of
// bubbles. Every element lies in a heap block of its own, so a pass over
// its bounds alone runs at memory speed only from a copy like this one.
//
// States: none, boxes, boxes and bubbles (made for one view kind, which the
// table keeps). A table is valid only as a whole: Alloc leaves it at none
// when any box is inactive or, with bubbles, any bubble is not a
// perspective one. The owner decides when the copy is stale and calls
// Invalidate; the table itself never looks at the elements again.
// Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class Container;
template <class T>
class Element;

template <class T>
class ElemBounds {
public:
    ElemBounds() = default;
    ElemBounds(const ElemBounds&) = delete;
    ElemBounds& operator=(const ElemBounds&) = delete;

    void Invalidate() { m_state = e_State::none; }

    // Copies every element's box and, with bubbles, its bubble, the view
    // kind axis kept with them; the table is valid only when every bound was
    // current.
    void Alloc(const Container<Element<T>>& elems, bool with_bubbles, e_PAxis axis);

    bool IsBoxes() const { return m_state != e_State::none; }
    // Bubbles made for the view kind axis.
    bool IsBubbles(e_PAxis axis) const { return m_state == e_State::bubbles && m_axis == axis; }
    // Valid for the first pass in a view of kind axis.
    bool IsFor(e_PAxis axis) const { return axis.IsPerspIso() ? IsBubbles(axis) : IsBoxes(); }

    int Count() const { return m_box.Count(); }
    const BBox<T>* Boxes() const
    {
        ASRT(IsBoxes());
        return m_box.m_array;
    }
    const BBubble<T>* Bubbles() const
    {
        ASRT(m_state==e_State::bubbles);
        return m_bubble.m_array;
    }

private:
    enum class e_State { none, boxes, bubbles };

    DynamicArray<BBox<T>> m_box;
    DynamicArray<BBubble<T>> m_bubble;
    e_State m_state = e_State::none;
    e_PAxis m_axis;
};

extern template class ElemBounds<double>;
extern template class ElemBounds<float>;
