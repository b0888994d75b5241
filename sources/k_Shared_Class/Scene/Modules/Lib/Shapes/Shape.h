// Shape: the library payload of a shape, stored normalised: its curves or
// polygons lie in a unit frame and its dims give the natural size of one
// unit per axis in document units. The kinds are the curve shapes Shape1D
// (open profiles) and Shape2D (closed outlines) and the 3D shape Shape3D.
//
// The material list is the caller's (a sink's list); the material indices of
// the geometry refer to it.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/Vec.h"

class Curs;
class Elements;
class IconCanvas;
class Polys;
class Viewport;

class Shape : public OldLibFile {
public:
    // dims divided by the master scale; box inactive; mode 0.
    Shape(Elements* materials, int lib_type, const Vec3<double>& dims);
    ~Shape() override = default;

    bool IsShape() const override { return true; }
    int ShapeTypeIndex() const override { return m_shape_type_index; }
    const Vec3<double>* ShapeSizeP() const override { return &m_dims; }

    // Whether the shape is placed as it stands (mode 0).
    virtual bool IsSimple() const = 0;
    // The shape small and labelled in a viewport that has a pixel box, and
    // as an icon fitted into the canvas's unit square (its label with the
    // flag). Nothing here; the kinds draw themselves.
    virtual void DrawView(Viewport& vp) { (void)vp; }
    virtual void DrawIcon(IconCanvas& canvas, bool label) { (void)canvas, (void)label; }
    // 0 a 1D shape, 1 a 2D shape, 2 a 3D shape.
    virtual int DimKind() const = 0;
    virtual ::Curs& CursM() = 0;
    virtual const ::Curs* Curs() const = 0;
    virtual Polys* PolysM() = 0;

    // The members, in this order.
    Elements* m_materials;
    Vec3<double> m_dims;
    BBox<double> m_box;
    // 3D shapes: 0, 1 or 2 as the shape was built; curve shapes: 0 or 1 as
    // read, shown as a letter.
    std::int32_t m_mode = 0;
    // The sub-kind of a 3D shape chosen when it was added; -1 when none.
    std::int32_t m_shape_type_index = -1;
};
