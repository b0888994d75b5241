#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include <algorithm>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/String/Modules/Unicode.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplodeNurbsFnc.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/ElemDirtyOld.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/Asrt.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// One selected edge of the pair walk: where its points lie in the walk's
// point list, and its bucket key.
struct MergeEdgRec {
    int elemI = -1;
    int selI = -1;
    int n = 0;
    bool closed = false;
    int first = 0;
    int count = 0;
    int lo = -1;
    int hi = -1;

    bool IsSameKey(const MergeEdgRec& o) const { return n == o.n && closed == o.closed && lo == o.lo && hi == o.hi; }
    bool IsKeyBelow(const MergeEdgRec& o) const
    {
        if (n != o.n)
            return n < o.n;
        if (closed != o.closed)
            return !closed;
        if (lo != o.lo)
            return lo < o.lo;
        return hi < o.hi;
    }
};

// The store indices of the topology points of the edge at pt, in walk order.
template <class T>
void MergeEdgPnts(DynamicArray<int>& out, const Element<T>& elem, PntTopo pt)
{
    out.Reset();
    do {
        out.AddItemToArray(elem.Pnt(pt), 16);
    } while (elem.IterTpEdgPntNext(pt));
}

// The edges of one key lie together in m_order, in walk order; m_place is
// each edge's position there, m_end the end of the run at each position.
struct MergeEdgBuckets {
    void Alloc(const std::vector<MergeEdgRec>& edgs)
    {
        const int count = int(edgs.size());
        m_order.resize(count);
        for (int i = 0; i < count; i++)
            m_order[i] = i;
        std::sort(m_order.begin(), m_order.end(), [&](int x, int y) {
            const MergeEdgRec& a = edgs[x];
            const MergeEdgRec& b = edgs[y];
            if (!a.IsSameKey(b))
                return a.IsKeyBelow(b);
            return x < y;
        });
        m_end.resize(count);
        m_place.resize(count);
        for (int i = count - 1; i >= 0; i--) {
            const bool last = i == count - 1 || !edgs[m_order[i]].IsSameKey(edgs[m_order[i + 1]]);
            m_end[i] = last ? i + 1 : m_end[i + 1];
            m_place[m_order[i]] = i;
        }
    }

    std::vector<int> m_order;
    std::vector<int> m_place;
    std::vector<int> m_end;
};

// Every edge of every element whose kind bit is in mask, element by element
// and edge by edge, orientation unset.
template <class T>
void MergeCalcAllEtp(DynamicArray<EdgTopo>& sel_etp, const Nurbs<T>& src, std::uint32_t mask)
{
    ASRT(sel_etp.IsEmpty());
    int count = 0;
    for (int e = 0; e < src.ElemCount(); e++)
        if ((src.Elem(e).TypeFlag() & mask) != 0)
            count += src.Elem(e).CalcElemEdgCount();
    sel_etp.ReAllocArrayMem(count);
    for (int e = 0; e < src.ElemCount(); e++) {
        const Element<T>& elem = src.Elem(e);
        if ((elem.TypeFlag() & mask) == 0)
            continue;
        for (int ih = 0; ih < elem.IhCount(); ih++)
            for (int k = 0; k < elem.EdgCount(ih); k++)
                sel_etp.AddFastToArray(EdgTopo(e, ih, k));
    }
    ASRT(sel_etp.Count()==sel_etp.CountMem());
}

// Sets mark on every boundary point of elem, a merged point's whole group
// with it; the number of points walked.
template <class T>
int MergeMarkSurPnts(std::vector<int>& marks, int mark, const Element<T>& elem, int elemI, const MPNTS& mpnts)
{
    int walked = 0;
    for (int e = 0; e < elem.CalcElemEdgCount(); e++) {
        PntTopo pt;
        pt.ElemI = elemI;
        elem.CalcElemEdgPT(pt, e);
        do {
            const int p = elem.Pnt(pt);
            walked++;
            const int g = mpnts.MPntI(p);
            if (g < 0) {
                marks[p] = mark;
                continue;
            }
            const Interval1D& r = mpnts.m_mpnt.Get(g);
            for (int i = 0; i < r.Count(); i++)
                marks[mpnts.m_mpnt_oldpntI.Get(r.StartI() + i)] = mark;
        } while (elem.IterTpEdgPntNext(pt));
    }
    return walked;
}

// Whether every boundary point of elem carries mark; the points walked in walked.
template <class T>
bool IsMergeSurMarked(const std::vector<int>& marks, int mark, const Element<T>& elem, int elemI, int& walked)
{
    walked = 0;
    bool all = true;
    for (int e = 0; e < elem.CalcElemEdgCount(); e++) {
        PntTopo pt;
        pt.ElemI = elemI;
        elem.CalcElemEdgPT(pt, e);
        do {
            walked++;
            all = all && marks[elem.Pnt(pt)] == mark;
        } while (elem.IterTpEdgPntNext(pt));
    }
    return all;
}

// An element seen through its kind bit.
struct MergeElemFlag {
    std::uint32_t m_bits;
    bool IsSur() const { return (m_bits & f_ElemType::sur) != 0; }
};

template <class T>
struct MergeElemOf {
    const Element<T>& m_elem;
    MergeElemFlag Flag() const { return MergeElemFlag{m_elem.TypeFlag()}; }
};

} // namespace

template <class T>
MergeNurbs<T>::MergeNurbs(const Nurbs<T>& src, std::uint32_t elem_type)
{
    this->m_nurbs = &src;
    const bool cur = (elem_type & (f_ElemType::lcur | f_ElemType::ncur)) != 0;
    const bool sur = (elem_type & f_ElemType::sur) != 0;
    MergeCalcAllEtp(this->m_sel_etp, src, cur && sur ? ~std::uint32_t(0) : elem_type);
    if (!this->m_sel_etp.IsEmpty())
        EtpNurbs<T>::Alloc();
}

template <class T>
MergeNurbs<T>::MergeNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel)
{
    this->TakeStageInputs(src, sel);
}

template <class T>
void MergeNurbs<T>::Alloc(T tol)
{
    ASRT(m_flag.Is(f_MergeFlag::pnt) || m_flag.Is(f_MergeFlag::seg));
    const Nurbs<T>& src = this->SrcNurbs();
    const DynamicArray<int>& elemIs = this->m_edit_elemI;
    const Container<DynamicArray<EtpI>>& tables = this->ElemEdgEtpI();
    // Nothing gathered (a source without edges of the kinds asked for, or an
    // empty selection): nothing to merge, an empty result.
    if (elemIs.IsEmpty()) {
        this->UvNamesM() = src.UvNames();
        return;
    }

    if (m_flag.Is(f_MergeFlag::pnt)) {
        m_mpnts.Alloc(src.Pnts(), src.Elems(), elemIs, tables, tol);
    } else {
        // No point merge: a table without groups, so that only the very same
        // points match.
        const int n = src.Pnts().PntsArray().Count();
        m_mpnts.m_oldpnt_mpntI.ReAllocArrayMem(n);
        for (int i = 0; i < n; i++)
            m_mpnts.m_oldpnt_mpntI.AddFastToArray(-1);
    }
    if (m_flag.Is(f_MergeFlag::seg))
        AllocMergeEdges(tol);
    if (m_flag.Is(f_MergeFlag::sur))
        AllocMergeSurs(tol);

    // The result, element by element in edit-list order.
    const int chosen = elemIs.Count();
    // A curve is cut only around its dropped edges.
    const ec_ExplCurTo whole(3);
    DynamicArray<EtpI> words;
    for (int c = 0; c < chosen; c++) {
        const int elemI = elemIs.Get(c);
        const Element<T>& elem = src.Elem(elemI);
        if (elem.Type().IsCur()) {
            const DynamicArray<EtpI>& table = tables.Get(elemI);
            words.Reset();
            for (int e = 0; e < table.Count(); e++) {
                EtpI w = table.Get(e);
                if (m_flag.Is(f_MergeFlag::seg) && w.IsSel() && IsEdgMerged(w.Index()))
                    w.m_mark = 2;
                words.AddItemToArray(w, table.Count());
            }
            ExplodeCurveFnc(*this, this->m_out_etp, static_cast<ExplRemap<T>*>(nullptr), src.CurC(elemI), elemI,
                            words, whole, chosen);
            continue;
        }
        const Container<Element<T>>& nurbs = src.Elems();
        ASRT(nurbs[elemI].Type().IsSur());
        if (m_flag.Is(f_MergeFlag::sur) && IsSurMerged(elemI))
            continue;
        Element<T>* copy = elem.Clone(this->PntsM());
        copy->m_src_elemI = elemI;
        const int newI = this->MoveElem(copy, chosen);
        DirtyOldElemPnts(this->ElemM(newI));
        this->AddElemEdgTopos(elemI, newI, chosen);
    }

    // Merged points: every reference turns to its group's surviving point.
    const DynamicArray<Pnt<T>>& old_pnts = src.Pnts().PntsArray();
    for (int ei = 0; ei < this->ElemCount(); ei++) {
        Element<T>& elem = this->ElemM(ei);
        PntTopo pt;
        pt.ElemI = ei;
        do {
            if (elem.IsOverlapPT(pt))
                continue;
            PRef<T>& r = elem.PntRefM(pt);
            if (!r.IsPnt())
                continue;
            const int first = m_mpnts.FirstPnt(r.OldPnt());
            if (first >= 0)
                r.DirtyOldMergePnt(old_pnts.Get(first).m_pos);
        } while (elem.IterPnt(pt));
    }

    Remap<T> remap(this->PntsM(), src.Pnts());
    remap.m_mpnt = &m_mpnts;
    remap.AllocRemapFast(this->ElemsM(), src.Elems(), src.UvNames().Count());
    for (int ei = 0; ei < this->ElemCount(); ei++)
        this->ElemM(ei).AllocIso(1);
    for (int ei = 0; ei < this->ElemCount(); ei++)
        this->ElemM(ei).AllocEdg();
    this->UvNamesM() = src.UvNames();
}

template <class T>
void MergeNurbs<T>::AllocMergeSurs(T tol)
{
    const Nurbs<T>& src = this->SrcNurbs();
    const DynamicArray<int>& elemIs = this->m_edit_elemI;
    const int chosen = elemIs.Count();
    m_elem_msurI.ReAllocArrayMem(m_elem_msurI.Count() + src.ElemCount());
    for (int e = 0; e < src.ElemCount(); e++)
        m_elem_msurI.AddFastToArray(-1);
    std::vector<int> marks(src.Pnts().PntsArray().Count(), -1);
    for (int a = 0; a < chosen; a++) {
        const int AI = elemIs.Get(a);
        const Element<T>& A = src.Elem(AI);
        if (!A.Type().IsSur())
            continue;
        int Awalked = -1;
        for (int b = a + 1; b < chosen; b++) {
            const int BI = elemIs.Get(b);
            const Element<T>& B = src.Elem(BI);
            if (!B.Type().IsSur() || !A.Box().IsBoxOverlap(B.Box(), tol))
                continue;
            if (Awalked < 0)
                Awalked = MergeMarkSurPnts(marks, AI, A, AI, m_mpnts);
            int Bwalked = 0;
            if (IsMergeSurMarked(marks, AI, B, BI, Bwalked) && Bwalked == Awalked)
                MergeSur_Merge2Sur(AI, BI);
        }
    }
}

template <class T>
void MergeNurbs<T>::MergeSur_Merge2Sur(int A, int B)
{
    if (m_elem_msurI.Get(B) != -1)
        return;
    const int countplus = m_elem_msurI.Count();
    int AmsurI = m_elem_msurI.Get(A);
    if (AmsurI == -1) {
        AmsurI = m_msur.Count();
        m_msur.AddItemToArray(Interval1D(m_msur_elem.Count(), 1), countplus);
        m_msur_elem.AddItemToArray(A, countplus);
        m_elem_msurI.GetM(A) = AmsurI;
    }
    ASRT(m_msur[AmsurI].EndI()==m_msur_elem.LastI());
    m_msur_elem.AddItemToArray(B, countplus);
    m_msur.GetM(AmsurI).Incr();
    m_elem_msurI.GetM(B) = AmsurI;
}

template <class T>
bool MergeNurbs<T>::IsSurMerged(int surI) const
{
    ASRT(EtpNurbs<T>::ElemEdgEtpI().IsObj(surI));
    if (m_elem_msurI.IsEmpty())
        return false;
    const int g = m_elem_msurI.Get(surI);
    return g >= 0 && m_msur_elem.Get(m_msur.Get(g).StartI()) != surI;
}

template <class T>
bool MergeNurbs<T>::IsEdgMerged(int etpI) const
{
    if (m_etp_medgI.IsEmpty())
        return false;
    const int g = m_etp_medgI.Get(etpI);
    if (g < 0 || m_medg.Get(g).IsEmpty())
        return false;
    const Interval1D& r = m_medg.Get(g);
    const Nurbs<T>& src = this->SrcNurbs();
    for (int i = 0; i < r.Count(); i++) {
        const int member = m_medg_etpI.Get(r.StartI() + i);
        if (src.Elem(this->m_sel_etp.Get(member).ElemI).Type().IsSur())
            return true;
    }
    return m_medg_etpI.Get(r.StartI()) != etpI;
}

template <class T>
void MergeNurbs<T>::Draw(Viewport& vp, int) const
{
    const Nurbs<T>& src = this->SrcNurbs();
    char label[16];
    const DynamicArray<Pnt<T>>& pnts = src.Pnts().PntsArray();
    for (int g = 0; g < m_mpnts.m_mpnt.Count(); g++) {
        const Interval1D& r = m_mpnts.m_mpnt.Get(g);
        const Vec3<double> at = ToViewPnt(pnts.Get(m_mpnts.m_mpnt_oldpntI.Get(r.StartI())).m_pos);
        StrPrintf(label, int(sizeof(label)), "%d", r.Count());
        vp.DrawPnt(at, 2, 1);
        vp.DrawTextAbove(at, 10, label, 1);
    }
    for (int g = 0; g < m_medg.Count(); g++) {
        const Interval1D& r = m_medg.Get(g);
        if (r.Count() < 2)
            continue;
        const EdgTopo& etp = this->m_sel_etp.Get(m_medg_etpI.Get(r.StartI()));
        StrPrintf(label, int(sizeof(label)), "%d", r.Count());
        src.Elem(etp.ElemI).DrawEdg(vp, EdgTopo(etp.ElemI, etp.Ih, etp.EdgI), label, 1);
    }
    for (int g = 0; g < m_msur.Count(); g++) {
        const Interval1D& r = m_msur.Get(g);
        if (r.Count() < 2)
            continue;
        const MergeElemOf<T> Bsur{src.Elem(m_msur_elem.Get(r.StartI()))};
        ASRT(Bsur.Flag().IsSur());
        Vec3<T> centre;
        static_cast<const Surface<T>&>(Bsur.m_elem).CalcCenter(centre);
        StrPrintf(label, int(sizeof(label)), "%d", r.Count());
        vp.DrawText(ToViewPnt(centre), label, 1);
    }
}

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
    const int chosen = elemIs.Count();

    // The selected edges in the order the pairs are walked: chosen element
    // after chosen element, edge after edge. A pair is met when its later
    // edge comes after the earlier one in this order.
    std::vector<MergeEdgRec> edgs;
    std::vector<int> pnts;
    DynamicArray<int> walk;
    for (int a = 0; a < chosen; a++) {
        const int elemI = elemIs.Get(a);
        const Element<T>& elem = src.Elem(elemI);
        const DynamicArray<EtpI>& table = tables.Get(elemI);
        for (int e = 0; e < table.Count(); e++) {
            if (!table.Get(e).Is())
                continue;
            PntTopo pt;
            pt.ElemI = elemI;
            elem.CalcElemEdgPT(pt, e);
            const EdgTopo etp(elemI, pt.Ih, pt.EdgI);
            MergeEdgPnts(walk, elem, pt);
            MergeEdgRec r;
            r.elemI = elemI;
            r.selI = table.Get(e).Index();
            r.n = elem.EdgPntTpCount(etp);
            r.closed = elem.IsEdgClosed(etp);
            r.first = int(pnts.size());
            r.count = walk.Count();
            for (int k = 0; k < walk.Count(); k++)
                pnts.push_back(walk.Get(k));
            // Matching lists pair their points one to one, so their surviving
            // points are the same: an open edge's ends, as a set, and a
            // closed edge's smallest are the same on both sides.
            auto survivor = [this](int p) {
                const int f = m_mpnts.FirstPnt(p);
                return f >= 0 ? f : p;
            };
            if (r.closed) {
                r.lo = survivor(walk.Get(0));
                for (int k = 1; k < walk.Count(); k++)
                    r.lo = std::min(r.lo, survivor(walk.Get(k)));
            } else {
                const int s0 = survivor(walk.Get(0));
                const int s1 = survivor(walk.Get(walk.LastI()));
                r.lo = std::min(s0, s1);
                r.hi = std::max(s0, s1);
            }
            edgs.push_back(r);
        }
    }

    const int count = int(edgs.size());
    MergeEdgBuckets buckets;
    buckets.Alloc(edgs);
    const std::vector<int>& order = buckets.m_order;

    DynamicArray<int> Aedgpnt;
    DynamicArray<int> Bedgpnt;
    auto fill = [&](DynamicArray<int>& out, const MergeEdgRec& r) {
        out.Reset();
        for (int k = 0; k < r.count; k++)
            out.AddItemToArray(pnts[r.first + k], r.count);
    };
    for (int i = 0; i < count; i++) {
        const MergeEdgRec& A = edgs[i];
        const Element<T>& elemA = src.Elem(A.elemI);
        const std::uint32_t Aflag = elemA.TypeFlag();
        const bool Acur = elemA.Type().IsCur();
        bool filled = false;
        for (int k = buckets.m_place[i] + 1; k < buckets.m_end[buckets.m_place[i]]; k++) {
            const MergeEdgRec& B = edgs[order[k]];
            const Element<T>& elemB = src.Elem(B.elemI);
            if (B.elemI == A.elemI ? !Acur : !elemA.Box().IsBoxOverlap(elemB.Box(), tol))
                continue;
            if (!filled) {
                fill(Aedgpnt, A);
                filled = true;
            }
            fill(Bedgpnt, B);
            MergeEdgeBtoA(A.selI, Aflag, B.selI, elemB.TypeFlag(), m_mpnts.Is2EdgMerged(Aedgpnt, Bedgpnt, A.closed));
        }
    }
    CloseMergedEdgRuns();
}

template <class T>
void MergeNurbs<T>::CloseMergedEdgRuns()
{
    int members = 0;
    for (int g = 0; g < m_medg.Count(); g++)
        members += m_medg.Get(g).Count();
    // Without a moved run the runs lie in group order already.
    if (members == m_medg_etpI.Count())
        return;
    std::vector<int> runs;
    runs.reserve(members);
    for (int g = 0; g < m_medg.Count(); g++) {
        const Interval1D r = m_medg.Get(g);
        m_medg.GetM(g) = Interval1D(int(runs.size()), r.Count());
        for (int i = 0; i < r.Count(); i++)
            runs.push_back(m_medg_etpI.Get(r.StartI() + i));
    }
    m_medg_etpI.Reset();
    for (int member : runs)
        m_medg_etpI.AddFastToArray(member);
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
    const int countplus = this->m_sel_etp.Count();
    int AmedgI = m_etp_medgI.Get(A);
    if (AmedgI == -1) {
        AmedgI = m_medg.Count();
        m_medg.AddItemToArray(Interval1D(m_medg_etpI.Count(), 1), countplus);
        m_medg_etpI.AddItemToArray(A, countplus);
        m_etp_medgI.GetM(A) = AmedgI;
    } else if (m_medg[AmedgI].EndI() != m_medg_etpI.LastI()) {
        // An earlier group grows (an edge of it meets an edge after a later
        // group was made): its run moves to the end, leaving a gap that
        // CloseMergedEdgRuns removes.
        const Interval1D run = m_medg.Get(AmedgI);
        m_medg.GetM(AmedgI) = Interval1D(m_medg_etpI.Count(), run.Count());
        for (int i = 0; i < run.Count(); i++) {
            const int member = m_medg_etpI.Get(run.StartI() + i);
            m_medg_etpI.AddItemToArray(member, countplus);
        }
    }
    ASRT(m_medg[AmedgI].EndI()==m_medg_etpI.LastI());
    m_medg_etpI.AddItemToArray(B, countplus);
    m_medg.GetM(AmedgI).Incr();
    m_etp_medgI.GetM(B) = AmedgI;
}

template class MergeNurbs<double>;
template class MergeNurbs<float>;
