#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The refine edit of this thread; the arrays keep their memory between calls.
template <class T>
struct RefineScratch {
    DynamicArray<Vec2<bool>> done;
    DynamicArray<T> vals;
    DynamicArray<int> idxs;
};

template <class T>
RefineScratch<T>& Scratch()
{
    static thread_local RefineScratch<T> scratch;
    return scratch;
}

template <class V>
void SortAscending(DynamicArray<V>& a)
{
    if (a.Count() > 15)
        SmoothSort(a.m_array, 0, a.Count() - 1);
    else if (a.Count() > 1)
        SortNetwork(a.m_array, 0, a.Count() - 1);
}

template <class V>
void CopyRun(DynamicArray<V>& out, const DynamicArray<V>& src, const Interval1D& run)
{
    out.Reset();
    if (run.IsEmpty())
        return;
    ASRT(run.StartI()>=0 && run.IsInArr(src.Count()));
    out.AddArrayToArray(src.m_array + run.StartI(), run.Count(), run.Count());
}

} // namespace

template <class T>
void RefineNurbs<T>::ResetDoneTable(int count)
{
    DynamicArray<Vec2<bool>>& done = DoneTableM();
    done.Reset();
    for (int i = 0; i < count; i++)
        done.AddItemToArray(Vec2<bool>(false, false), count);
}

template <class T>
DynamicArray<Vec2<bool>>& RefineNurbs<T>::DoneTableM()
{
    return Scratch<T>().done;
}

template <class T>
const DynamicArray<T>& RefineNurbs<T>::CalcInsKnots(const DynamicArray<T>& vals, const Interval1D& run,
                                                    const BKnot<T>& knot, bool reversed)
{
    DynamicArray<T>& out = Scratch<T>().vals;
    CopyRun(out, vals, run);
    const int p = knot.Degree();
    const T lo = knot.Get(p);
    const T hi = knot.Get(knot.Count() - 1 - p);
    // A value at an end of the range or beyond it cannot go in: it is dropped.
    int kept = 0;
    for (int i = 0; i < out.Count(); i++) {
        const T v = out.Get(i);
        if (v > lo && v < hi)
            out.GetM(kept++) = reversed ? hi - (v - lo) : v;
    }
    out.ReAllocArray(kept);
    SortAscending(out);
    return out;
}

template <class T>
const DynamicArray<int>& RefineNurbs<T>::CalcRemKnotI(const DynamicArray<int>& idxs, const Interval1D& run,
                                                      const BKnot<T>& cur, const BKnot<T>& old, bool reversed)
{
    DynamicArray<int>& out = Scratch<T>().idxs;
    CopyRun(out, idxs, run);
    // Only inner knots can go, each once: other indices are dropped.
    const int n = old.Count();
    const int p = old.Degree();
    int kept = 0;
    for (int k = 0; k < out.Count(); k++) {
        // Mirrored in 64 bits: a stored index may lie anywhere in int32.
        const std::int64_t i = reversed ? std::int64_t(n) - 1 - out.Get(k) : out.Get(k);
        bool take = i > p && i < n - p - 1;
        for (int j = 0; j < kept && take; j++)
            take = out.Get(j) != i;
        if (take)
            out.GetM(kept++) = int(i);
    }
    out.ReAllocArray(kept);
    for (int k = 0; k < out.Count(); k++) {
        const T value = old.Get(out.Get(k));
        int found = -1;
        for (int c = 0; c < cur.Count() && found < 0; c++)
            if (cur.Get(c) == value)
                found = c;
        out.GetM(k) = found;
    }
    SortAscending(out);
    return out;
}

template <class T>
void RefineNurbs<T>::RefineElem(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT,
                                const Interval1D& remI) const
{
    const int dir = etp.EdgI % 2;
    Vec2<bool>& done = DoneTableM().GetM(etp.ElemI);
    if (dir == 0 ? done.x : done.y)
        return;
    const GridSurface<T>& e = static_cast<const GridSurface<T>&>(result.Elem(etp.ElemI));
    const BKnot<T>& knot = dir == 0 ? e.KnotU() : e.KnotV();
    // Edges 2 and 3 run backwards along their direction.
    const bool reversed = (etp.Orient().e != e.Orient().e) != (etp.EdgI > 1);

    // Cloned also without values: the clone comes with empty iso caches,
    // which the rebuild below needs.
    const DynamicArray<T>& ins = CalcInsKnots(m_ref.m_insT, insT, knot, reversed);
    const DynamicArray<T>* list = ins.IsEmpty() ? nullptr : &ins;
    GridSurface<T>* q = e.CloneInsertKnot(dir == 0 ? list : nullptr, dir == 1 ? list : nullptr);
    GridSurface<T>* p = nullptr;
    if (!remI.IsEmpty()) {
        const BKnot<T>& qknot = dir == 0 ? q->KnotU() : q->KnotV();
        p = q->CloneRemoveKnot(etp, CalcRemKnotI(m_ref.m_remI, remI, qknot, knot, reversed));
    }
    if (p != nullptr) {
        delete q;
        result.ReplaceElem(etp.ElemI, p);
    } else {
        result.ReplaceElem(etp.ElemI, q);
    }
    result.ElemM(etp.ElemI).AllocIso(1);
    (dir == 0 ? done.x : done.y) = true;
}

template <class T>
BaseSegment<T>* RefineNurbs<T>::RefineSeg(const BaseSegment<T>& seg, const Interval1D& insT, const Interval1D& remI,
                                          bool reversed) const
{
    // A line has no knots to change.
    if (seg.IsLSEG())
        return nullptr;
    BaseSegment<T>* q = nullptr;
    if (!insT.IsEmpty()) {
        const DynamicArray<T>& ins = CalcInsKnots(m_ref.m_insT, insT, seg.Knot(), reversed);
        if (!ins.IsEmpty())
            q = seg.CloneInsertKnot(ins);
    }
    BaseSegment<T>* r = nullptr;
    if (!remI.IsEmpty()) {
        const BaseSegment<T>& from = q != nullptr ? *q : seg;
        const DynamicArray<int>& rem = CalcRemKnotI(m_ref.m_remI, remI, from.Knot(), seg.Knot(), reversed);
        if (!rem.IsEmpty())
            r = from.CloneRemoveKnot(rem);
    }
    if (r == nullptr)
        return q;
    delete q;
    return r;
}

namespace {

// Puts seg in the place of segment segI of cur; the old one is deleted.
template <class T>
void ReplaceSeg(BaseCurve<T>& cur, int segI, BaseSegment<T>* seg)
{
    Container<BaseSegment<T>>& segs = cur.SegsM();
    delete &segs.GetM(segI);
    segs.m_array[segI] = seg;
}

} // namespace

template <class T>
void RefineNurbs<T>::RefineCurEdg(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT,
                                  const Interval1D& remI) const
{
    BaseCurve<T>& cur = result.CurM(etp.ElemI);
    BaseSegment<T>* seg = RefineSeg(cur.Segs().Get(etp.EdgI), insT, remI, false);
    if (seg != nullptr)
        ReplaceSeg(cur, etp.EdgI, seg);
}

template <class T>
void RefineNurbs<T>::RefineFlatEdg(Nurbs<T>& result, const EdgTopo& etp, const Interval1D& insT,
                                   const Interval1D& remI) const
{
    FlatSurface<T>& surf = static_cast<FlatSurface<T>&>(result.ElemM(etp.ElemI));
    const bool reversed = surf.Orient().e != etp.Orient().e;
    BaseCurve<T>& cur = surf.m_cur.GetM(etp.Ih);
    BaseSegment<T>* seg = RefineSeg(cur.Segs().Get(etp.EdgI), insT, remI, reversed);
    if (seg != nullptr)
        ReplaceSeg(cur, etp.EdgI, seg);
}

template <class T>
int RefineNurbs<T>::ConnectEdgPnts(Nurbs<T>& result, int& counter, const EdgTopo& prev, const EdgTopo& cur)
{
    Element<T>& a = result.ElemM(prev.ElemI);
    Element<T>& b = result.ElemM(cur.ElemI);
    const int count = a.EdgPntCount(prev);
    if (count != b.EdgPntCount(cur))
        return 0;
    const bool forward = (a.Orient().e != prev.Orient().e) == (b.Orient().e != cur.Orient().e);
    int shared = 0;
    for (int k = 0; k < count; k++) {
        PntTopo pa;
        PntTopo pb;
        a.CalcPT(pa, prev.ElemI, prev.Ih, prev.EdgI, k);
        b.CalcPT(pb, cur.ElemI, cur.Ih, cur.EdgI, forward ? k : count - 1 - k);
        PRef<T>& ra = a.PntRefM(pa);
        PRef<T>& rb = b.PntRefM(pb);
        if (ra.IsNotRemap() && rb.IsNotRemap() && PRef<T>::ShareNewPnt(counter, ra, rb))
            shared++;
    }
    return shared;
}

template <class T>
RefineNurbs<T>::~RefineNurbs() = default;

template <class T>
SSlave<Cell> RefineNurbs<T>::Processing(const Cell& msg)
{
    const std::uint64_t key = msg.CellSKey();
    if (key == RefDataCell<T>::CellSKeyStat()) {
        m_ref.Copy(msg);
    } else if (key == RefineOpt::CellSKeyStat()) {
        m_opt = const_cast<RefineOpt*>(static_cast<const RefineOpt*>(&msg));
    } else {
        return EditNurbs<T>::Processing(msg);
    }
    return SSlave<Cell>();
}

template <class T>
bool RefineNurbs<T>::IsEdgOfSrc(const EdgTopo& etp) const
{
    const Nurbs<T>& src = this->SrcNurbs();
    if (etp.ElemI < 0 || etp.ElemI >= src.ElemCount())
        return false;
    const Element<T>& e = src.Elem(etp.ElemI);
    return etp.Ih >= 0 && etp.Ih < e.IhCount() && etp.EdgI >= 0 && etp.EdgI < e.EdgCount(etp.Ih);
}

template <class T>
EdgTopo RefineNurbs<T>::ResultEdg(const EdgTopo& etp) const
{
    EdgTopo out = etp;
    out.ElemI = m_elemMap.Get(etp.ElemI);
    return out;
}

template <class T>
void RefineNurbs<T>::Alloc()
{
    const Nurbs<T>& src = this->SrcNurbs();
    m_elemMap.AllocArray(src.ElemCount());
    const bool norm = Opt().NormKnot().m_value != 0;
    const DynamicArray<EdgTopo>& edg = m_ref.m_edg;

    // The distinct elements the records name, marked and counted.
    constexpr int kMark = 2147483647;
    for (int i = 0; i < m_elemMap.Count(); i++)
        m_elemMap.GetM(i) = -2;
    for (int r = 0; r < edg.Count(); r++)
        if (IsEdgOfSrc(edg.Get(r)))
            m_elemMap.GetM(edg.Get(r).ElemI) = kMark;
    int distinct = 0;
    for (int r = 0; r < edg.Count(); r++) {
        if (!IsEdgOfSrc(edg.Get(r)))
            continue;
        int& entry = m_elemMap.GetM(edg.Get(r).ElemI);
        if (entry == kMark) {
            entry = -1;
            distinct++;
        }
    }

    // Copies on this store, in the order of their first record; their
    // store points wait for the renumbering.
    for (int r = 0; r < edg.Count(); r++) {
        const EdgTopo& etp = edg.Get(r);
        if (!IsEdgOfSrc(etp) || m_elemMap.Get(etp.ElemI) != -1)
            continue;
        Element<T>* copy = src.Elem(etp.ElemI).Clone(this->PntsM());
        PntTopo pt;
        pt.ElemI = this->ElemCount();
        do {
            copy->PntRefM(pt).DirtyOldPnt();
        } while (copy->IterPnt(pt));
        m_elemMap.GetM(etp.ElemI) = this->MoveElem(copy, distinct);
        this->m_edit_elemI.AddItemToArray(etp.ElemI, distinct);
    }

    // The refinement, job by job.
    ResetDoneTable(this->ElemCount());
    for (int j = 0; j < m_ref.m_refEdg.Count(); j++) {
        const RefEdg& job = m_ref.m_refEdg.Get(j);
        ASRT(RefDataCell<T>::IsRunInArr(job.edgI, edg.Count()));
        for (int k = 0; k < job.edgI.Count(); k++) {
            const EdgTopo& rec = edg.Get(job.edgI.ItemI(k));
            if (!IsEdgOfSrc(rec))
                continue;
            const EdgTopo etp = ResultEdg(rec);
            switch (this->Elem(etp.ElemI).Type().e) {
            case 6:
            case 7: RefineElem(*this, etp, job.insT, job.remI); break;
            case 5: RefineFlatEdg(*this, etp, job.insT, job.remI); break;
            case 1: RefineCurEdg(*this, etp, job.insT, job.remI); break;
            default: break;
            }
        }
    }

    // Neighbours of a job on different elements share their new points;
    // the refined knot vectors are normalised when asked. A skipped record
    // breaks the run.
    int counter = 0;
    for (int j = 0; j < m_ref.m_refEdg.Count(); j++) {
        const RefEdg& job = m_ref.m_refEdg.Get(j);
        bool has_prev = false;
        EdgTopo prev;
        for (int k = 0; k < job.edgI.Count(); k++) {
            const EdgTopo& rec = edg.Get(job.edgI.ItemI(k));
            if (!IsEdgOfSrc(rec)) {
                has_prev = false;
                continue;
            }
            const EdgTopo etp = ResultEdg(rec);
            if (has_prev && prev.ElemI != etp.ElemI)
                ConnectEdgPnts(*this, counter, prev, etp);
            const int type = this->Elem(etp.ElemI).Type().e;
            if (norm && (type == 1 || type == 5 || type == 6 || type == 7))
                this->ElemM(etp.ElemI).NormalizeKnot(etp);
            prev = etp;
            has_prev = true;
        }
    }

    // This store from the source's, the source's first name list, the
    // elements' edge data.
    Remap<T> remap(this->PntsM(), src.Pnts());
    remap.AllocRemapFast(this->ElemsM(), src.Elems(), src.UvNames().Count());
    this->UvNamesM() = src.UvNames();
    for (int i = 0; i < this->ElemCount(); i++)
        this->ElemM(i).AllocEdg();
}

template <class T>
void RefineNurbs<T>::Draw(Viewport& vp, int) const
{
    const RefineOpt& opt = Opt();
    const DynamicArray<EdgTopo>& edg = m_ref.m_edg;
    for (int r = 0; r < edg.Count(); r++) {
        const EdgTopo& rec = edg.Get(r);
        if (!IsEdgOfSrc(rec))
            continue;
        const Element<T>& e = this->Elem(m_elemMap.Get(rec.ElemI));
        if (opt.ShowCP().m_value != 0)
            e.DrawEdgCP(vp, rec, 2, 0);
        e.DrawEdgKnots(vp, rec, 8, 1);
        if (opt.ShowKnotVal().m_value != 0)
            e.DrawEdgKnotsVal(vp, rec, 20, 1);
    }
}

template <class T>
Cell* RefineNurbs<T>::Vault() const
{
    // The refine does not read the threshold.
    return this->VaultEdit(0, Opt(), m_ref, *this);
}

template class RefineNurbs<double>;
template class RefineNurbs<float>;
