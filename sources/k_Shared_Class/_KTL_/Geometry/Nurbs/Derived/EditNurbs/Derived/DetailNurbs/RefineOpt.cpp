#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"

// Out of line, so that the class's table of virtual operations has one home.
RefineOpt::~RefineOpt() = default;
