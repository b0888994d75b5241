#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The store indices of the topology points of the edge at pt, in walk order.
template <class T>
void MergeEdgPnts(DynamicArray<int>& out, const Element<T>& elem, PntTopo pt)
{
    out.Reset();
    do {
        out.AddItemToArray(elem.Pnt(pt), 16);
    } while (elem.IterTpEdgPntNext(pt));
}

} // namespace

template <class T>
void MergeNurbs<T>::AllocMergeEdges(T tol)
{
    const Nurbs<T>& src = this->SrcNurbs();
    ASRT(m_mpnts.m_oldpnt_mpntI.Count()>=src.Pnts().PntsArray().Count());
    const int sel_count = this->m_sel_etp.Count();
    m_etp_medgI.ReAllocArrayMem(m_etp_medgI.Count() + sel_count);
    for (int i = 0; i < sel_count; i++)
        m_etp_medgI.AddFastToArray(-1);
    ::AllocArrayMem(m_medg.m_array, m_medg.m_count, m_medg.m_count_mem, sel_count);
    ::AllocArrayMem(m_medg_etpI.m_array, m_medg_etpI.m_count, m_medg_etpI.m_count_mem, sel_count);

    const DynamicArray<int>& elemIs = this->m_edit_elemI;
    const Container<DynamicArray<EtpI>>& tables = this->ElemEdgEtpI();
    const int chosen = elemIs.IsEmpty() ? src.ElemCount() : elemIs.Count();
    DynamicArray<int> candidates;
    DynamicArray<int> Aedgpnt;
    DynamicArray<int> Bedgpnt;

    for (int a = 0; a < chosen; a++) {
        const int elemAI = elemIs.IsEmpty() ? a : elemIs.Get(a);
        const Element<T>& elemA = src.Elem(elemAI);
        const std::uint32_t Aflag = elemA.TypeFlag();
        candidates.Reset();
        for (int b = a + 1; b < chosen; b++) {
            const int elemBI = elemIs.IsEmpty() ? b : elemIs.Get(b);
            if (elemA.Box().IsBoxOverlap(src.Elem(elemBI).Box(), tol))
                candidates.AddItemToArray(elemBI, chosen);
        }
        const DynamicArray<EtpI>& tableA = tables.Get(elemAI);
        for (int ea = 0; ea < tableA.Count(); ea++) {
            if (!tableA.Get(ea).Is())
                continue;
            const int Asel = tableA.Get(ea).Index();
            PntTopo ptA;
            ptA.ElemI = elemAI;
            elemA.CalcElemEdgPT(ptA, ea);
            const EdgTopo etpA(elemAI, ptA.Ih, ptA.EdgI);
            const int n = elemA.EdgPntTpCount(etpA);
            const bool closed = elemA.IsEdgClosed(etpA);
            MergeEdgPnts(Aedgpnt, elemA, ptA);

            // Each later selected edge of elemB, from edge first on, that can match.
            auto compare = [&](const Element<T>& elemB, int elemBI, const DynamicArray<EtpI>& tableB, int first) {
                const std::uint32_t Bflag = elemB.TypeFlag();
                for (int eb = first; eb < tableB.Count(); eb++) {
                    if (!tableB.Get(eb).Is())
                        continue;
                    PntTopo ptB;
                    ptB.ElemI = elemBI;
                    elemB.CalcElemEdgPT(ptB, eb);
                    const EdgTopo etpB(elemBI, ptB.Ih, ptB.EdgI);
                    if (elemB.EdgPntTpCount(etpB) != n || elemB.IsEdgClosed(etpB) != closed)
                        continue;
                    MergeEdgPnts(Bedgpnt, elemB, ptB);
                    MergeEdgeBtoA(Asel, Aflag, tableB.Get(eb).Index(), Bflag,
                                  m_mpnts.Is2EdgMerged(Aedgpnt, Bedgpnt, closed));
                }
            };
            if (elemA.Type().IsCur())
                compare(elemA, elemAI, tableA, ea + 1);
            for (int c = 0; c < candidates.Count(); c++) {
                const int elemBI = candidates.Get(c);
                compare(src.Elem(elemBI), elemBI, tables.Get(elemBI), 0);
            }
        }
    }
}

template <class T>
void MergeNurbs<T>::MergeEdgeBtoA(int A, std::uint32_t Aflag, int B, std::uint32_t Bflag, int result)
{
    if (result == 2)
        return;
    // The check names the comparison result as the report shows it.
    const int e = result;
    constexpr int err = -1;
    ASRT(e != err);
    if (m_etp_medgI.Get(B) != -1)
        return;
    if (result == 1 && Aflag > 3 && Bflag > 3)
        return;
    int AmedgI = m_etp_medgI.Get(A);
    if (AmedgI == -1) {
        AmedgI = m_medg.Count();
        m_medg.AddItemToArray(Interval1D(m_medg_etpI.Count(), 1), this->m_sel_etp.Count());
        m_medg_etpI.AddItemToArray(A, this->m_sel_etp.Count());
        m_etp_medgI.GetM(A) = AmedgI;
    }
    ASRT(m_medg[AmedgI].EndI()==m_medg_etpI.LastI());
    m_medg_etpI.AddItemToArray(B, this->m_sel_etp.Count());
    m_medg.GetM(AmedgI).Incr();
    m_etp_medgI.GetM(B) = AmedgI;
}

template class MergeNurbs<double>;
template class MergeNurbs<float>;
