#include "_KTL_/Geometry/Nurbs/Derived/ConnectNurbs/JoinNurbs.h"

#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
SSlave<Cell> JoinNurbs<T>::Processing(const Cell& msg)
{
    const std::uint64_t key = msg.CellSKey();
    if (key == EtpsCell::CellSKeyStat()) {
        const DynamicArray<EdgTopo>& etps = static_cast<const EtpsCell&>(msg).Etps();
        m_sel.Reset(0);
        if (etps.Count() > 0)
            m_sel.AddArrayToArray(etps.m_array, etps.Count(), etps.Count());
    } else if (key == JoinOpt::CellSKeyStat()) {
        // The option stays the caller's; the reference only follows it.
        m_optSL = const_cast<JoinOpt*>(static_cast<const JoinOpt*>(&msg));
    } else {
        EditNurbs<T>::Processing(msg);
    }
    return SSlave<Cell>();
}

template <class T>
void JoinNurbs<T>::Alloc()
{
    const Nurbs<T>& src = this->SrcNurbs();
    const JoinOpt& opt = m_optSL.Obj();
    RunStages(src, m_sel, opt, this->Thresh());
}

template <class T>
void JoinNurbs<T>::FollowStage(EtpNurbs<T>& stage, const DynamicArray<EdgTopo>*& sel)
{
    if (m_first_etpSL.IsEmpty())
        m_first_etpSL = &stage;
    m_last_objSL = &stage;
    sel = &stage.OutEtp();
}

template <class T>
void JoinNurbs<T>::RunStages(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel, const JoinOpt& opt, T thresh)
{
    // The stages build the point-topology table on the source when it has
    // none; it keeps it.
    m_last_objSL = const_cast<Nurbs<T>*>(&src);
    // Records from a stored selection may name what the source lacks: the
    // stages pass them over, and so does the count.
    int cur_count = 0;
    for (int c = 0; c < sel.Count(); c++) {
        const int elemI = sel.Get(c).ElemI;
        if (elemI >= 0 && elemI < src.ElemCount() && src.Elems().GetP(elemI) != nullptr &&
            src.Elem(elemI).Type().IsCur())
            cur_count++;
    }
    const DynamicArray<EdgTopo>* E = &sel;

    if (opt.IntCur().m_value != 0) {
        IntersectNurbs<T>* stage = new IntersectNurbs<T>(m_last_objSL.Obj(), *E);
        m_int_nurbs.MoveObj(stage);
        stage->IniThresh(thresh);
        stage->AllocIntersect();
        FollowStage(*stage, E);
    }

    if (opt.MergePnt().m_value != 0) {
        Nurbs<T>& last = m_last_objSL.ObjM();
        if (!last.Pnts().IsTopo())
            last.AllocPntTopo();
        MergeNurbs<T>* stage = new MergeNurbs<T>(last, *E);
        m_merge_nurbs.MoveObj(stage);
        stage->m_flag.Set(f_MergeFlag::pnt);
        if (opt.MergeCurSeg().m_value != 0)
            stage->m_flag.Set(f_MergeFlag::seg);
        if (opt.MergeSur().m_value != 0)
            stage->m_flag.Set(f_MergeFlag::sur);
        stage->Alloc(thresh);
        FollowStage(*stage, E);
    }

    if (opt.JoinCur().m_value == 0 || cur_count == 0 || m_last_objSL.IsEmpty())
        return;
    Nurbs<T>& last = m_last_objSL.ObjM();
    if (!last.Pnts().IsTopo())
        last.AllocPntTopo();
    JoinEtpNurbs<T>* stage = new JoinEtpNurbs<T>(last, *E);
    m_join_nurbs.MoveObj(stage);
    stage->AllocJoin(last);
    FollowStage(*stage, E);
}

template <class T>
void JoinNurbs<T>::Draw(Viewport& vp, int colour) const
{
    if (m_int_nurbs.IsObj())
        m_int_nurbs.Obj().Draw(vp, colour);
    if (m_merge_nurbs.IsObj())
        m_merge_nurbs.Obj().Draw(vp, colour);
    if (m_join_nurbs.IsObj())
        m_join_nurbs.Obj().Draw(vp, colour);
}

template <class T>
Cell* JoinNurbs<T>::Vault() const
{
    const double thresh = this->Thresh();
    const JoinOpt* opt = m_optSL.operator->();
    if (m_first_etpSL.IsEmpty())
        return nullptr;
    return this->VaultEdit(thresh, *opt, m_first_etpSL.Obj().m_sel_etp, m_last_objSL.Obj());
}

template <class T>
Nurbs<T>& JoinNurbs<T>::OutNurbs()
{
    // Read as a flag, so that the check names the reference.
    const bool m_last_objSL = this->m_last_objSL.IsObj();
    ASRT(m_last_objSL);
    return this->m_last_objSL.ObjM();
}

template class JoinNurbs<double>;
template class JoinNurbs<float>;
