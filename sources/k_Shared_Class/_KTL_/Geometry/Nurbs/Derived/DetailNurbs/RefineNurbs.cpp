#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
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

template class RefineNurbs<double>;
template class RefineNurbs<float>;
