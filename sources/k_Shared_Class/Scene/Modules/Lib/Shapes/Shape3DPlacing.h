// What the placements of a 3D shape share (Shape3DPlace.cpp).
#pragma once

#include "Scene/Modules/Lib/Shapes/Shape3D.h"

// The mode the shape's own polygons and nested shapes are placed with for a
// placement mode: 0 for 0, 1 for 2, 3 for 3; -1 (nothing) for any other.
int PlacementGeomMode(int mode);
// cs with each axis scaled by its size component, a 0 keeping the axis.
CSys<double> ScaleFrameAxes(const CSys<double>& cs, const Vec3<double>& size);
// v divided by its length; the zero vector stays zero.
inline Vec3<double> UnitOrZero(Vec3<double> v)
{
    v.Normalize();
    return v;
}
// p carried from the frame f into the world.
Vec3<double> FramePnt(const CSys<double>& f, const Vec3<double>& p);
// target takes rec over; its instances grow by 16 slots.
void AppendShpInst(Polys& target, ShpInst* rec);
// An instance record of the shape (its library type, folder and file)
// appended to target; pnts and opening may be null.
void AddShapeRecord(Polys& target, const Shape3D& shape, const CSys<double>& frame, const Vec3<double>& size,
                    const DynamicArray<Vec3<double>>* pnts, const double* opening);
