// The five-point minimum search over several parameter intervals at once.
//
// F5 holds one bracket per interval [rangesT[i], rangesT[i+1]], each an owning
// container of exactly five samples p0..p4 (IterPosDistFunctor) that the
// caller made fresh. While the search runs, bracket [a, b] holds p_k at
// a + k(b - a)/4. Every pass shrinks each bracket around its smallest sample
// (lowest index on ties) to half its width, or a quarter when the smallest is
// at an end, reusing the samples it keeps, and drops the brackets whose keep
// test (IsBubbleInBound of p0 with p4) fails. Brackets are visited from the
// last to the first and dropped in place (the last takes the slot).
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
};

// The instances live in IterateClass.cpp.
extern template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<double>, double>(
    Container<Container<IterPosDistFunctor<double> > >&, const DynamicArray<double>&, double);
extern template bool IterateClass::Iterate5PntMin<IterPosDistFunctor<float>, float>(
    Container<Container<IterPosDistFunctor<float> > >&, const DynamicArray<float>&, float);
