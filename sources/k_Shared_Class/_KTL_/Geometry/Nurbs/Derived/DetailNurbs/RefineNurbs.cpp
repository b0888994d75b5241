#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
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
    if (reversed) {
        const int p = knot.Degree();
        const T lo = knot.Get(p);
        const T hi = knot.Get(knot.Count() - 1 - p);
        for (int i = 0; i < out.Count(); i++)
            out.GetM(i) = hi - (out.Get(i) - lo);
    }
    SortAscending(out);
    return out;
}

template <class T>
const DynamicArray<int>& RefineNurbs<T>::CalcRemKnotI(const DynamicArray<int>& idxs, const Interval1D& run,
                                                      const BKnot<T>& cur, const BKnot<T>& old, bool reversed)
{
    DynamicArray<int>& out = Scratch<T>().idxs;
    CopyRun(out, idxs, run);
    for (int k = 0; k < out.Count(); k++) {
        const int i = reversed ? old.Count() - 1 - out.Get(k) : out.Get(k);
        const T value = old.Get(i);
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
    const DynamicArray<T>& ins = CalcInsKnots(m_insT, insT, knot, reversed);
    const DynamicArray<T>* list = ins.IsEmpty() ? nullptr : &ins;
    GridSurface<T>* q = e.CloneInsertKnot(dir == 0 ? list : nullptr, dir == 1 ? list : nullptr);
    GridSurface<T>* p = nullptr;
    if (!remI.IsEmpty()) {
        const BKnot<T>& qknot = dir == 0 ? q->KnotU() : q->KnotV();
        p = q->CloneRemoveKnot(etp, CalcRemKnotI(m_remI, remI, qknot, knot, reversed));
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

template class RefineNurbs<double>;
template class RefineNurbs<float>;
