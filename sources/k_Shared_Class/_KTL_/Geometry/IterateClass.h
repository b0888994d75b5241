// The five-point minimum search over several parameter intervals at once.
//
// F5 holds one bracket per interval [rangesT[i], rangesT[i+1]], each an owning
// container of exactly five samples p0..p4 (IterPosDistFunctor) that the
// caller made fresh. While the search runs, bracket [a, b] holds p_k at
// a + k(b - a)/4. Every pass shrinks each bracket around its smallest sample
// (lowest index on ties) to half its width, or a quarter when the smallest is
// at an end, reusing the samples it keeps, and drops the brackets whose keep
// test (IsBubbleInBound of p0 with p4) fails. Brackets are visited from the
// last to the first and dropped in place (the last takes the slot). A range
// of zero length is dropped before the first pass, unless all are: its one
// point is where the ranges beside it end.
//
// True: F5 holds one bracket; its p2 is the answer. It ends when one bracket
// is left whose p1 and p3 values differ by at most tol, or after 64 passes,
// when of several brackets the one whose p2 IsBetter survives. False: every
// bracket was dropped and F5 is empty. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/IterPosDistFunctor.h"

class IterateClass
{
public:
    template <class F, class T>
    static bool Iterate5PntMin(Container<Container<F> >& F5, const DynamicArray<T>& rangesT, T tol);

    // One narrowing of the bracket p[0..4] around its smallest value, the
    // step every five-point search shares: the samples the new bracket keeps
    // move into place (the outcome only), and the new bracket's start a and
    // quarter step s are answered with m. The caller then evaluates p1 and
    // p3, and p2 as well when m is 0 or 4 (an end kept its quarter only).
    // Forced inline: it is the body of every pass.
    template <class F, class T>
    [[gnu::always_inline]] static int Narrow5Pnt(F* const* p, T& a, T& s)
    {
        // The running smallest value is held, not re-read through its
        // index, so the five loads start together. Only a strictly smaller
        // value moves the index: ties keep the lower one, and a value that
        // is not a number never wins.
        const T d0 = p[0]->m_dist, d1 = p[1]->m_dist, d2 = p[2]->m_dist, d3 = p[3]->m_dist, d4 = p[4]->m_dist;
        T best = d0;
        int m = 0;
        if (IsGreater<F>(best, d1)) {
            best = d1;
            m = 1;
        }
        if (IsGreater<F>(best, d2)) {
            best = d2;
            m = 2;
        }
        if (IsGreater<F>(best, d3)) {
            best = d3;
            m = 3;
        }
        if (IsGreater<F>(best, d4))
            m = 4;
        // The new bracket's start and quarter step are read from the samples
        // that become its ends, before they move.
        switch (m) {
        case 0:
            a = p[0]->m_t;
            s = (p[1]->m_t - a) * T(0.25);
            Take<T>(*p[4], *p[1]);
            break;
        case 1:
            a = p[0]->m_t;
            s = (p[2]->m_t - a) * T(0.25);
            Take<T>(*p[4], *p[2]);
            Take<T>(*p[2], *p[1]);
            break;
        case 2:
            a = p[1]->m_t;
            s = (p[3]->m_t - a) * T(0.25);
            Take<T>(*p[0], *p[1]);
            Take<T>(*p[4], *p[3]);
            break;
        case 3:
            a = p[2]->m_t;
            s = (p[4]->m_t - a) * T(0.25);
            Take<T>(*p[0], *p[2]);
            Take<T>(*p[2], *p[3]);
            break;
        default:
            a = p[3]->m_t;
            s = (p[4]->m_t - a) * T(0.25);
            Take<T>(*p[0], *p[3]);
            break;
        }
        return m;
    }

private:
    // Values compare as numbers, or by a functor's own static Greater (one
    // that keeps a key in place of its distance).
    template <class F, class T>
    static bool IsGreater(T a, T b)
    {
        if constexpr (requires { F::Greater(a, b); })
            return F::Greater(a, b);
        else
            return a > b;
    }

    // A sample moves by the base's assignment: the outcome only.
    template <class T>
    static void Take(IterPosDistFunctor<T>& to, const IterPosDistFunctor<T>& from)
    {
        to = from;
    }
};

// The instances live in IterateClass.cpp.
extern template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<double>, double>(
    Container<Container<IterPosDistFunctor<double> > >&, const DynamicArray<double>&, double);
extern template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<float>, float>(
    Container<Container<IterPosDistFunctor<float> > >&, const DynamicArray<float>&, float);
