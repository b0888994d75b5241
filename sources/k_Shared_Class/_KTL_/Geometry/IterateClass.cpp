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

template <class F>
bool IsKept(Container<F>& p)
{
    return p.GetM(0).IsBubbleInBound(p.Get(4));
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
        p.GetM(0).Calc(a);
        p.GetM(4).Calc(b);
        if (!IsKept(p)) {
            brackets.DeleteFast(i);
            continue;
        }
        const T s = (b - a) * T(0.25);
        p.GetM(1).Calc(a + s);
        p.GetM(2).Calc(a + T(2) * s);
        p.GetM(3).Calc(a + T(3) * s);
    }

    for (int pass = 0; pass < 64; pass++) {
        if (F5.Count() == 0)
            return false;
        for (int i = F5.Count() - 1; i >= 0; i--) {
            Container<F>& row = F5[i];
            F* p[5];
            for (int k = 0; k < 5; k++)
                p[k] = &row.GetM(k);
            int m = 0;
            for (int k = 1; k < 5; k++)
                if (p[m]->m_dist > p[k]->m_dist)
                    m = k;
            switch (m) {
            case 0: Take<F, T>(*p[4], *p[1]); break;
            case 1: Take<F, T>(*p[4], *p[2]); Take<F, T>(*p[2], *p[1]); break;
            case 2: Take<F, T>(*p[0], *p[1]); Take<F, T>(*p[4], *p[3]); break;
            case 3: Take<F, T>(*p[0], *p[2]); Take<F, T>(*p[2], *p[3]); break;
            default: Take<F, T>(*p[0], *p[3]); break;
            }
            const T a = p[0]->m_t;
            const T s = (p[4]->m_t - a) * T(0.25);
            p[1]->Calc(a + s);
            // At an end the kept quarter has no middle sample yet.
            if (m == 0 || m == 4)
                p[2]->Calc(a + T(2) * s);
            p[3]->Calc(a + T(3) * s);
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
