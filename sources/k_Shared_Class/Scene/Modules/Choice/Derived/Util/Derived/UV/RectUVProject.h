// RectUVProject: which polygons the rectangle UV utility's Project type
// chooses. theta is the angle between a polygon's normal (the plane of its
// first, second and last corner, out of the object's frame through the
// normals' frame) and the UCS axis, pi for a polygon without a plane; the
// polygon is chosen for theta below the limit, or, with "Back", above pi
// minus it.
//
// The exact theta is a chain of six roots, eleven divisions and an arc
// cosine per polygon. IsChosenQuick compares the cosine of the plain cross
// product with the cosines of the limits instead and answers only where
// the polygon's corner angle is wide, its scale moderate and the cosine
// farther from both limits than any rounding of the chain reaches, so its
// answer is always the exact one; elsewhere it answers -1 and IsChosen
// asks IsChosenExact.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Vec.h"

class RectUVProject {
public:
    // normal_cols: the world normals of the object's axis normals; z: the
    // UCS axis in the world; max_angle in radians.
    RectUVProject(const Vec3<double> (&normal_cols)[3], const Vec3<double>& z, double max_angle, bool back);

    bool IsChosen(const Points<double>& pnts, const DynamicArray<int>& polpnt) const
    {
        const int quick = IsChosenQuick(pnts, polpnt);
        return quick != -1 ? quick == 1 : IsChosenExact(pnts, polpnt);
    }
    bool IsChosenExact(const Points<double>& pnts, const DynamicArray<int>& polpnt) const;
    // 1 chosen, 0 not, -1 where only the exact chain can tell.
    int IsChosenQuick(const Points<double>& pnts, const DynamicArray<int>& polpnt) const;

private:
    Vec3<double> m_cols[3];
    Vec3<double> m_z;
    double m_z_len;
    double m_max_angle;
    bool m_back;
    // Whether the frame, the axis and the limit leave room for the quick
    // answer at all, and its bounds.
    bool m_quick = false;
    double m_cols_sq = 0;
    double m_front_lo = 0;
    double m_front_hi = 0;
    double m_back_lo = 0;
    double m_back_hi = 0;
};
