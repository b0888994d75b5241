// 3D library shapes for tests: axis-aligned boxes as polygon bodies and a
// shape of one library type built from them directly, not from a file.
#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "testing/CursTesting.h"
#include "testing/HostModule.h"

namespace orbak_testing {

// The world axes at origin o.
inline CSys<double> FrameAt(const Vec3<double>& o)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = o;
    return cs;
}

// Placed positions agree to rounding.
inline void ExpectVec(const Vec3<double>& got, const Vec3<double>& want)
{
    ExpectVecNear(got, want, 1e-9);
}

// The six outward quads of the box from lo to hi, on new points of mesh.
inline void AddBox(Polys& mesh, const Vec3<double>& lo, const Vec3<double>& hi)
{
    const int b = mesh.m_pnts.Count();
    for (int i = 0; i < 8; i++)
        mesh.m_pnts.AddPnt(Vec3<double>(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        const int loop[4] = {b + f[0], b + f[1], b + f[2], b + f[3]};
        EXPECT_TRUE(mesh.AddPolFromIndexArray(loop, 4, 6));
    }
}

// The driver's fixture library shapes: unit-box bodies at their dims, faced
// outward. A post (one box, 0.2 x 1 x 0.2); a picket bay (1 x 1 x 0.05, its
// repeat span 0.2 to 0.8 holding the middle of three pickets); a block
// (1 x 2 x 0.5) and a slab (2 x 0.2 x 1) to place as elements.
inline void BuildPost(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(0.2, 1, 0.2);
    AddBox(shape.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

inline void BuildPicket(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(1, 1, 0.05);
    shape.m_repeat_lo = 0.2;
    shape.m_repeat_hi = 0.8;
    for (const double x : {0.05, 0.45, 0.85})
        AddBox(shape.m_polys, Vec3<double>(x, 0, 0), Vec3<double>(x + 0.1, 1, 1));
}

inline void BuildBlock(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(1, 2, 0.5);
    AddBox(shape.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

inline void BuildSlab(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(2, 0.2, 1);
    AddBox(shape.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

// The driver's fixture shingle (kind 0): one box over the unit cube, dims
// 0.25 x 0.25 x 0.02.
inline void BuildShingleBox(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(0.25, 0.25, 0.02);
    AddBox(shape.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

// The driver's fixture window: one box over unit x, y 0..1 and the depth
// z -1..0, dims 1 x 1 x 0.06, its opening outline the unit square (closed)
// and the depth mode "front".
inline void BuildCasement(Shape3D& shape)
{
    shape.m_dims = Vec3<double>(1, 1, 0.06);
    shape.m_shape_type_index = 0;
    AddBox(shape.m_polys, Vec3<double>(0, 0, -1), Vec3<double>(1, 1, 0));
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0),
                                  Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 0)})
        shape.m_outline.AddItemToArray(p, 5);
}

// A ".s3d" file holds the polygons facing the other way than memory: a
// shape that is to load facing as built is written reversed.
inline void FaceForFile(Shape3D& shape)
{
    shape.m_polys.ReversePols();
}

// A fixture shape as its file holds it.
template <void (*Build)(Shape3D&)>
void AsFile(Shape3D& shape)
{
    Build(shape);
    FaceForFile(shape);
}

// A loaded shape of the library type with the given dims, named folder/file,
// its materials on a drawing sink of its own. The shape asks the host for
// the document's unit, so the module is started first.
struct TestShape {
    explicit TestShape(int lib_type, const Vec3<double>& dims = Vec3<double>(1, 1, 1), const char* file = "shape")
        : started((Module(), true)), shape(std::make_unique<Shape3D>(&materials, lib_type))
    {
        shape->m_dims = dims;
        shape->m_dir_name.SetString("dir");
        shape->m_file_name.SetString(file);
        shape->m_is_loaded = true;
    }
    Shape3D* operator->() { return shape.get(); }
    Shape3D& operator*() { return *shape; }

    bool started;
    GxElements materials;
    std::unique_ptr<Shape3D> shape;
};

inline void AddFixRanges(Shape3D& shape, int axis, std::initializer_list<Range<double>> ranges)
{
    for (const Range<double>& r : ranges)
        shape.m_fix_ranges[axis].AddItemToArray(r, int(ranges.size()));
}

// The target mesh's point positions, in order.
inline std::vector<Vec3<double>> PntPositions(const Polys& mesh)
{
    std::vector<Vec3<double>> out;
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        out.push_back(mesh.m_pnts.PntsArray().Get(i).m_pos);
    return out;
}

} // namespace orbak_testing
