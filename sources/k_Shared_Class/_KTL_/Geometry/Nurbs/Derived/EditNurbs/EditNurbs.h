// EditNurbs<T>: the base of the NURBS editors. An editor is itself a NURBS
// object that an edit fills from another one, its source, which it never
// owns. So far it holds what the merge and the edge gathering read: the
// source and the chosen source elements (empty: every element).
// Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class EditNurbs : public Nurbs<T> {
public:
    EditNurbs() = default;
    EditNurbs(const EditNurbs&) = delete;
    EditNurbs& operator=(const EditNurbs&) = delete;

    const Nurbs<T>& SrcNurbs() const
    {
        ASRT(m_nurbs);
        return *m_nurbs;
    }
    // The edit's result is the editor itself.
    Nurbs<T>& OutNurbs()
    {
        ASRT(m_nurbs);
        return *this;
    }

    const Nurbs<T>* m_nurbs = nullptr;
    DynamicArray<int> m_edit_elemI;
};
