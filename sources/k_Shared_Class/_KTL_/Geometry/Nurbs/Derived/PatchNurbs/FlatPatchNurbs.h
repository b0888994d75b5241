// FlatPatchNurbs<T>: the editor that fills planar regions bounded by chosen
// edges. So far it holds the chosen edge references and the object that
// gathers them as curves of their own (the loop object), and gathers them.
// Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

template <class T>
class FlatPatchNurbs : public EditNurbs<T> {
public:
    FlatPatchNurbs() = default;

    // Appends to the empty object result one curve per edge reference, in
    // list order, holding a copy of that edge of source, and copies the
    // points they use from source's store into result's, each once, in the
    // order of first use, with their UV entries.
    static void MoveLoopCurs(Nurbs<T>& result, const Nurbs<T>& source, const DynamicArray<EdgTopo>& edges);

    DynamicArray<EdgTopo> m_sel;
    Nurbs<T> m_loop_nurbs;
};

extern template class FlatPatchNurbs<double>;
extern template class FlatPatchNurbs<float>;
