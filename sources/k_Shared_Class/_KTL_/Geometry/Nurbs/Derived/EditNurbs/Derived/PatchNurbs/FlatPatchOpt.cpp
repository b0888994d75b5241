#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"

e_PAxis FlatPatchOpt::AxisCode() const
{
    const int v = Axis().m_value;
    const int code = ((v % e_PAxis::count) + e_PAxis::count) % e_PAxis::count;
    return e_PAxis(code <= 5 ? code : 1);
}
