#include "_KTL_/Geometry/IterateClass.h"

#include <cmath>

namespace {

// The brackets as the checks name them: F5[i] is bracket i.
template <class F>
struct Brackets {
    Container<Container<F> >& rows;
    int Count() const { return rows.Count(); }
    Container<F>& operator[](int i) const { return rows.GetM(i); }
};

} // namespace

template <class F, class T>
bool IterateClass::Iterate5PntMin(Container<Container<F> >& brackets, const DynamicArray<T>& rangesT, T tol)
{
    const Brackets<F> F5{brackets};
    ASRT(F5.Count()==(rangesT.Count()-1));
    for (int i = 0; i < F5.Count(); i++)
        ASRT(F5[i].Count()==5);

    // A range of zero length (a repeated knot) holds one point, where the
    // ranges beside it end: it is finished before the passes, so that its
    // bracket, which cannot shrink, never ends a pass. Only when every range
    // has zero length do they go on as brackets.
    const bool some_length = rangesT.Count() > 0 && rangesT.First() != rangesT.Last();
    for (int i = F5.Count() - 1; i >= 0; i--) {
        Container<F>& p = F5[i];
        const T a = rangesT.Get(i);
        const T b = rangesT.Get(i + 1);
        if (some_length && a == b) {
            brackets.DeleteFast(i);
            continue;
        }
        F& p0 = p.GetM(0);
        F& p4 = p.GetM(4);
        p0.Calc(a);
        p4.Calc(b);
        if (!p0.IsBubbleInBound(p4)) {
            brackets.DeleteFast(i);
            continue;
        }
        const T s = (b - a) * T(0.25);
        p.GetM(1).Calc(a + s);
        p.GetM(2).Calc(a + T(2) * s);
        p.GetM(3).Calc(a + T(3) * s);
    }

    // Every bracket left had its five slots read through the container's
    // checks above, so the passes take the sample pointers as they are.
    for (int pass = 0; pass < 64; pass++) {
        if (F5.Count() == 0)
            return false;
        for (int i = F5.Count() - 1; i >= 0; i--) {
            F* const* p = F5[i].m_array;
            T a, s;
            const int m = Narrow5Pnt(p, a, s);
            const T t1 = a + s;
            const T t2 = a + T(2) * s;
            const T t3 = a + T(3) * s;
            // A bracket that floating point cannot shrink ends the pass; the
            // brackets before it wait for the next one. The keep test reads
            // the ends only, so a bracket it drops is not sampled inside.
            const bool converged = t1 == t3;
            if (!converged && !p[0]->IsBubbleInBound(*p[4])) {
                brackets.DeleteFast(i);
                continue;
            }
            p[1]->Calc(t1);
            // At an end the kept quarter has no middle sample yet.
            if (m == 0 || m == 4)
                p[2]->Calc(t2);
            p[3]->Calc(t3);
            if (converged)
                break;
        }
        if (F5.Count() == 1 && std::abs(F5[0].Get(3).m_dist - F5[0].Get(1).m_dist) <= tol)
            return true;
    }

    while (F5.Count() >= 2) {
        if (F5[0].Get(2).IsBetter(F5[F5.Count() - 1].Get(2)))
            brackets.DeleteLast();
        else
            brackets.DeleteFast(0);
    }
    return F5.Count() == 1;
}

template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<double>, double>(
    Container<Container<IterPosDistFunctor<double> > >&, const DynamicArray<double>&, double);
template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<float>, float>(
    Container<Container<IterPosDistFunctor<float> > >&, const DynamicArray<float>&, float);
