#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include <algorithm>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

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

    // The selected edges in the order the pairs are walked: chosen element
    // after chosen element, edge after edge. A pair is met when its later
    // edge comes after the earlier one in this order.
    std::vector<MergeEdgRec> edgs;
    std::vector<int> pnts;
    DynamicArray<int> walk;
    for (int a = 0; a < chosen; a++) {
        const int elemI = elemIs.IsEmpty() ? a : elemIs.Get(a);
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
