// The quarter cylinder of radius 1 around z from (1, 0) to (0, 1), height 2:
// degree 2 along U (weights 1, sqrt(1/2), 1) and degree 1 along V over
// [0, 1] x [0, 1], its poles for the kernel and the same surface in
// OpenCASCADE's form.
#pragma once

#include <cmath>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include "_KTL_/Geometry/Vec.h"

namespace quarter_cylinder_occt {

inline Vec3<double> Pole(int i, int j)
{
    const Vec3<double> xy[3] = {Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)};
    return Vec3<double>(xy[i].x, xy[i].y, 2.0 * j);
}

inline double Weight(int i, int)
{
    return i == 1 ? std::sqrt(0.5) : 1.0;
}

inline Handle(Geom_BSplineSurface) Occ()
{
    TColgp_Array2OfPnt poles(1, 3, 1, 2);
    TColStd_Array2OfReal weights(1, 3, 1, 2);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++) {
            const Vec3<double> p = Pole(i, j);
            poles.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
            weights.SetValue(i + 1, j + 1, Weight(i, j));
        }
    TColStd_Array1OfReal knots(1, 2);
    knots.SetValue(1, 0);
    knots.SetValue(2, 1);
    TColStd_Array1OfInteger multU(1, 2);
    multU.SetValue(1, 3);
    multU.SetValue(2, 3);
    TColStd_Array1OfInteger multV(1, 2);
    multV.SetValue(1, 2);
    multV.SetValue(2, 2);
    return new Geom_BSplineSurface(poles, weights, knots, knots, multU, multV, 2, 1);
}

} // namespace quarter_cylinder_occt
