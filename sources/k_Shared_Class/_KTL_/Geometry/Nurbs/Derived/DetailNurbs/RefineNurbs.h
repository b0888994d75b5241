// RefineNurbs<T>: the editor that inserts and removes knots of chosen edges
// of a NURBS object and keeps neighbouring edges refined together
// connected. Its inputs, through Processing: the source object, the option
// cell (RefineOpt, followed) and the refine data (RefDataCell<T>, copied).
//
// Alloc copies every element an edge record names once onto the editor's
// store, refines each job's edges (a grid surface at most once per element
// and direction, through a per-thread done table of a pair of flags (U, V)
// per result element; curve segments and flat-surface boundary segments
// each time they are named), shares the new points of neighbouring edges of
// a job that lie on different elements, normalises the refined knot
// vectors when "NormKnot" asks for it, then renumbers the points.
//
// Requests the edit cannot carry out change nothing and the edit goes on: a
// record naming a missing element, loop or edge, a straight segment, an
// insert value not strictly inside the edge's valid range, and a removal
// index naming no inner knot of the edge's vector before the refinement
// (or naming one already listed). Instances: double ("REFINENURBD") and
// float ("REFINENURBF").
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class BaseSegment;

NURBS_CELL_IDENTITY(RefineNurbsIdentity, REFINENURBD, REFINENURBF)

template <class T>
class RefineNurbs : public EditNurbs<T> {
    NURBS_CELL_HEAD(RefineNurbs, RefineNurbsIdentity, EditNurbs<T>::CellSKeyStat())

    RefineNurbs() = default;
    ~RefineNurbs() override;

    // The refine data is copied, the option cell followed (instead of the
    // one followed before); any other message goes to EditNurbs (the source).
    SSlave<Cell> Processing(const Cell& msg) override;
    void Alloc() override;
    // Per edge record: its control polygon ("ShowCP"), its knot marks, its
    // knot values ("ShowKnotVal"); colour is not used.
    void Draw(Viewport& vp, int colour) const override;
    // The record of the edit: threshold 0, the option cell and the refine
    // data copied by their keys, copies of the source and of the result.
    Cell* Vault() const override;

    // This thread's done table: count pairs of cleared flags.
    static void ResetDoneTable(int count);
    static DynamicArray<Vec2<bool>>& DoneTableM();

    // Refines the grid surface of etp in result in the edge's direction
    // (EdgI mod 2) with the values of insT inserted and the knots of remI
    // removed (runs into m_ref's arrays), unless the done table says it was
    // refined so already. The element is replaced by the last clone made (a
    // clone is made also for empty lists), its iso caches are rebuilt and
    // the flag is set.
    void RefineElem(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT, const Interval1D& remI) const;
    // The segment EdgI of curve etp.ElemI of result, refined as the job asks
    // and put in its place.
    void RefineCurEdg(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT, const Interval1D& remI) const;
    // The same on segment EdgI of boundary curve Ih of a flat surface, the
    // lists reversed when the surface's orientation differs from the record's.
    void RefineFlatEdg(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT,
                       const Interval1D& remI) const;
    // Makes the free control points of two edges of result (records naming
    // result elements) pairwise one new point numbered by counter, the
    // previous edge's taking the current's position; the number of pairs
    // shared. Edges of unequal point counts share nothing.
    static int ConnectEdgPnts(Nurbs<T>& result, int& counter, const EdgTopo& prev, const EdgTopo& cur);

    // The values of run inside knot's valid range (strictly), mirrored
    // within it when reversed, sorted ascending; this thread's array, valid
    // until the next call.
    static const DynamicArray<T>& CalcInsKnots(const DynamicArray<T>& vals, const Interval1D& run,
                                               const BKnot<T>& knot, bool reversed);
    // The indices of run naming inner knots of old (mirrored as n - 1 - i
    // when reversed), each once, carried to the first knot of cur with
    // exactly that value (-1 when none has it), sorted ascending; this
    // thread's array, valid until the next call.
    static const DynamicArray<int>& CalcRemKnotI(const DynamicArray<int>& idxs, const Interval1D& run,
                                                 const BKnot<T>& cur, const BKnot<T>& old, bool reversed);

    SSlave<RefineOpt> m_opt;
    RefDataCell<T> m_ref;
    // Per source element: the index of its copy in the result, written only
    // for the elements an edge record names.
    DynamicArray<int> m_elemMap;

private:
    // The option cell followed; its absence stops the program.
    const RefineOpt& Opt() const { return *m_opt.operator->(); }
    // The segment refined as the lists ask, null when it stays; the caller
    // owns it.
    BaseSegment<T>* RefineSeg(const BaseSegment<T>& seg, const Interval1D& insT, const Interval1D& remI,
                              bool reversed) const;
    // The record names an element of the source, and an edge of it.
    bool IsEdgOfSrc(const EdgTopo& etp) const;
    // The record with ElemI turned into its result element's index.
    EdgTopo ResultEdg(const EdgTopo& etp) const;
};

extern template class RefineNurbs<double>;
extern template class RefineNurbs<float>;
