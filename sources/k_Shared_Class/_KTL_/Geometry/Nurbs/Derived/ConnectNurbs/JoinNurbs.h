// JoinNurbs<T>: the editor that joins the selected curves and edges of its
// source in up to three stages, each an edge editor working on the object
// the stage before it made, with the selection that stage carried over: the
// intersect (cuts at crossings), the merge (welds coincident points, and as
// asked duplicate curve segments and surfaces) and the join (chains curves
// that meet end to end). JoinOpt chooses the stages; the tolerance is the
// editor's own. It owns its stages; its own store, elements and name lists
// stay empty, and its result is the last stage's object, the source itself
// when no stage ran.
//
// The parent key is Cell's, not the class base's: ancestry tests do not see
// a join editor as a NURBS object. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/ConnectNurbs/JoinOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/IntersectNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/JoinEtpNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

NURBS_CELL_IDENTITY(JoinNurbsIdentity, JOINNURBD, JOINNURBF)

template <class T>
class JoinNurbs : public EditNurbs<T> {
    NURBS_CELL_HEAD(JoinNurbs, JoinNurbsIdentity, Cell::CellSKeyStat())

    JoinNurbs() = default;
    // The members go last declared first: the references, the stages (join,
    // merge, intersect), the selection, the option.
    ~JoinNurbs() override = default;

    // By exact class key: a selection cell replaces the selection, a JoinOpt
    // becomes the option, a Nurbs<T> the source (once); others are ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The stages, once, after the source, the option and the tolerance.
    void Alloc() override;
    // The stages the option asks for, on src from the selection sel.
    void RunStages(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel, const JoinOpt& opt, T thresh);
    // The stages that ran, in their order.
    void Draw(Viewport& vp, int colour) const override;
    // The record of the edit; none when no stage ran, as nothing was edited.
    Cell* Vault() const override;
    // The last stage's object.
    Nurbs<T>& OutNurbs() override;

    SSlave<JoinOpt> m_optSL;
    DynamicArray<EdgTopo> m_sel;
    SObject<IntersectNurbs<T>> m_int_nurbs;
    SObject<MergeNurbs<T>> m_merge_nurbs;
    SObject<JoinEtpNurbs<T>> m_join_nurbs;
    SSlave<EtpNurbs<T>> m_first_etpSL;
    SSlave<Nurbs<T>> m_last_objSL;

private:
    // Follows the stage that just ran: the first one, the last object and
    // the selection the next stage takes.
    void FollowStage(EtpNurbs<T>& stage, const DynamicArray<EdgTopo>*& sel);
};

extern template class JoinNurbs<double>;
extern template class JoinNurbs<float>;
