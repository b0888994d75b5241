#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"

template int RemoveCurvKnotFnc(GridColumn<PntP<double>>, BKnot<double>&, int, int, int, int);
template int RemoveCurvKnotFnc(GridColumn<PntPw<double>>, BKnot<double>&, int, int, int, int);
template int RemoveCurvKnotFnc(GridColumn<PntP<float>>, BKnot<float>&, int, int, int, int);
template int RemoveCurvKnotFnc(GridColumn<PntPw<float>>, BKnot<float>&, int, int, int, int);
