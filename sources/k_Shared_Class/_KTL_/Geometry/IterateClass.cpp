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

// A sample moves by the base's assignment: the outcome only.
template <class F, class T>
void Take(F& to, const F& from)
{
    static_cast<IterPosDistFunctor<T>&>(to) = from;
}

} // namespace

template <class F, class T>
bool IterateClass::Iterate5PntMin(Container<Container<F> >& brackets, const DynamicArray<T>& rangesT, T tol)
{
    const Brackets<F> F5{brackets};
    ASRT(F5.Count()==(rangesT.Count()-1));
    for (int i = 0; i < F5.Count(); i++)
        ASRT(F5[i].Count()==5);

    for (int i = F5.Count() - 1; i >= 0; i--) {
        Container<F>& p = F5[i];
        const T a = rangesT.Get(i);
        const T b = rangesT.Get(i + 1);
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
            // The running smallest value is held, not re-read through its
            // index, so the five loads start together. Only a strictly
            // smaller value moves the index: ties keep the lower one, and a
            // value that is not a number never wins.
            const T d0 = p[0]->m_dist, d1 = p[1]->m_dist, d2 = p[2]->m_dist, d3 = p[3]->m_dist, d4 = p[4]->m_dist;
            T best = d0;
            int m = 0;
            if (best > d1) {
                best = d1;
                m = 1;
            }
            if (best > d2) {
                best = d2;
                m = 2;
            }
            if (best > d3) {
                best = d3;
                m = 3;
            }
            if (best > d4)
                m = 4;
            // The new bracket's start and quarter step are read from the
            // samples that become its ends, before they move.
            T a, s;
            switch (m) {
            case 0:
                a = p[0]->m_t;
                s = (p[1]->m_t - a) * T(0.25);
                Take<F, T>(*p[4], *p[1]);
                break;
            case 1:
                a = p[0]->m_t;
                s = (p[2]->m_t - a) * T(0.25);
                Take<F, T>(*p[4], *p[2]);
                Take<F, T>(*p[2], *p[1]);
                break;
            case 2:
                a = p[1]->m_t;
                s = (p[3]->m_t - a) * T(0.25);
                Take<F, T>(*p[0], *p[1]);
                Take<F, T>(*p[4], *p[3]);
                break;
            case 3:
                a = p[2]->m_t;
                s = (p[4]->m_t - a) * T(0.25);
                Take<F, T>(*p[0], *p[2]);
                Take<F, T>(*p[2], *p[3]);
                break;
            default:
                a = p[3]->m_t;
                s = (p[4]->m_t - a) * T(0.25);
                Take<F, T>(*p[0], *p[3]);
                break;
            }
            const T t1 = a + s;
            const T t2 = a + T(2) * s;
            const T t3 = a + T(3) * s;
            p[1]->Calc(t1);
            // At an end the kept quarter has no middle sample yet.
            if (m == 0 || m == 4)
                p[2]->Calc(t2);
            p[3]->Calc(t3);
            // A bracket that floating point cannot shrink ends the pass; the
            // brackets before it wait for the next one.
            if (p[1]->m_t == p[3]->m_t)
                break;
            if (!p[0]->IsBubbleInBound(*p[4]))
                brackets.DeleteFast(i);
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
