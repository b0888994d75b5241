// FlatPatchNurbs<T>: the editor that fills planar regions bounded by chosen
// edges. Each chosen edge (a curve segment or a surface edge) is copied into
// a curve of its own in the loop object; the loop object is welded (points
// within the tolerance become one, duplicated edges one edge), the closed
// loops of the welded curves are found in the plane of the "Axis" option and
// nested into outlines with holes, and each outline becomes a flat surface of
// the result, its normal turned towards the plane's normal.
//
// Inputs by Processing: the source, the FlatPatchOpt cell (held by
// reference, not copied) and an EtpsCell selection (copied; a later one
// replaces it). Alloc runs once; the loop and the merged objects stay with
// the editor until it goes. Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class FlatSurface;
template <class T>
class Loops;
template <class T>
class Remap;

NURBS_CELL_IDENTITY(FlatPatchIdentity, FLATPATCHD, FLATPATCHF)

template <class T>
class FlatPatchNurbs : public EditNurbs<T> {
    NURBS_CELL_HEAD(FlatPatchNurbs, FlatPatchIdentity, EditNurbs<T>::CellSKeyStat())

    FlatPatchNurbs() = default;
    // The merged object, the loop object and the selection go, then the
    // option reference.
    ~FlatPatchNurbs() override;

    // EtpsCell: the selection; FlatPatchOpt: the options; a plain Nurbs<T>:
    // the source. Anything else is ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    void Alloc() override;
    Cell* Vault() const override;

    // The edit with tolerance thresh; see the class comment.
    void AllocFlatPatch(T thresh);
    // m_edit_elemI (empty and unreserved before): the source curves that sel
    // names, ascending, each once. Surface edges name no curve.
    void AllocRemCurs(const DynamicArray<EdgTopo>& sel);

    // The plane of an "Axis" code 0 to 5: its X-Y plane through the world
    // origin is where loops are found, its Z axis the patch normal.
    static CSys<T> CalcAxisCSys(e_PAxis axis);

    // Appends to the empty object result one curve per edge reference, in
    // list order, holding a copy of that edge of source, and copies the
    // points they use from source's store into result's, each once, in the
    // order of first use, with their UV entries.
    static void MoveLoopCurs(Nurbs<T>& result, const Nurbs<T>& source, const DynamicArray<EdgTopo>& edges);

    SSlave<FlatPatchOpt> m_opt;
    DynamicArray<EdgTopo> m_sel;
    Nurbs<T> m_loop_nurbs;
    SObject<MergeNurbs<T>> m_merged_nurbs;
};

// A new flat surface on remap's new store, owned by the caller: its boundary
// curves are the loops of patch groupI of loops in order (the outline, then
// its holes), each built by Loops::CalcCur through remap; its box is set.
template <class T>
FlatSurface<T>* AddFlatSurface(const Loops<T>& loops, Remap<T>& remap, int groupI);

extern template class FlatPatchNurbs<double>;
extern template class FlatPatchNurbs<float>;
extern template FlatSurface<double>* AddFlatSurface<double>(const Loops<double>&, Remap<double>&, int);
extern template FlatSurface<float>* AddFlatSurface<float>(const Loops<float>&, Remap<float>&, int);
