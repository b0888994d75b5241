#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/BranchP.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<BranchP<double, Element<double>, NurbsCurve<double> > >(
    BranchP<double, Element<double>, NurbsCurve<double> >*, int, int);
template void SmoothSort<BranchP<double, Element<double>, NurbsCurve<double> > >(
    BranchP<double, Element<double>, NurbsCurve<double> >*, int, int);
template void SortNetwork<BranchP<float, Element<float>, NurbsCurve<float> > >(
    BranchP<float, Element<float>, NurbsCurve<float> >*, int, int);
template void SmoothSort<BranchP<float, Element<float>, NurbsCurve<float> > >(
    BranchP<float, Element<float>, NurbsCurve<float> >*, int, int);
