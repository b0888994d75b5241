// Shape3D: the library payload of every 3D library type (3D shapes, windows,
// doors, fences, columns, shingles, elements, furniture): a polygon mesh in a
// unit frame with what the placement needs to stretch and fit it: the true
// dims, an outline, the fixed ranges per axis, the repeated part of a fence
// and pivot points. Windows, doors, fences and columns fill the unit box; the
// depth of windows and doors runs from z = 0 at the front to z = -1.
//
// The ".s3d" file (versions 1 to 4 read, 4 written) holds the polygons facing
// the other way than memory: a read reverses every polygon keeping its first
// corner and the writer writes them as they are, so a read and a save turn
// the stored facing round.
//
// A read empties the lists the placement computes (the partition, the fence
// parts); the nested-instance cache lives as long as the top shape.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Lib/Shapes/Shape.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Data_Structures/DataTypes/Range.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Vec.h"

class TextFile;
class ShpInst;
class GObj;
struct Shape3dSettings;

class Shape3D : public Shape {
public:
    // Empty, of the library type, its mesh on the material list; dims
    // (1, 1, 1) in document units.
    Shape3D(Elements* materials, int lib_type);
    ~Shape3D() override;

    // Reads ".s3d"; a refused file leaves the shape empty and not loaded, and
    // the material list as it was.
    bool LoadFile(const char* root_path, const char* folder, const char* file) override;
    bool ReadText(TextFile& in) override { return ReadS3d(in); }
    bool SaveFile(const char* path) override;
    // At least one polygon or one shape instance.
    bool HasData() const override;
    const char* FileExt() const override { return ".s3d"; }
    Shape3D* AsShape3D() override { return this; }

    bool IsSimple() const override { return m_mode == 0; }
    int DimKind() const override { return 2; }
    ::Curs& CursM() override;
    const ::Curs* Curs() const override { return nullptr; }
    Polys* PolysM() override { return &m_polys; }

    // The file's text read into the shape; false, the shape empty, when the
    // text is refused.
    bool ReadS3d(TextFile& in);
    // The version-4 text.
    void WriteS3d(TextFile& out) const;
    // Back to the state of construction, the dims, library type and names
    // kept.
    void Empty();

    // Placing the shape into meshes.
    //
    // A placement stretches the unit box through the per-axis partition of
    // fixed ranges and stretch gaps (Shape3DRanges.cpp) and appends the
    // shape's polygons and nested shapes to a target mesh. Its mode: 0 the
    // polygons; 1 only an instance record of the shape; 2 the polygons, the
    // nested shapes as records only; 3 record and polygons at every level;
    // any other value nothing. Results are the interval of the new polygons.

    // One partition or target partition: per axis x, y, z its ranges.
    using AxisRanges = DynamicArray<Range<double>>[3];

    // The partition of each axis into fixed ranges and gaps over the mesh
    // box (widened to the unit box for openings, fences and columns); once.
    void AllocRanges();
    // For a target size (document units) and window list (one range per
    // axis, its first value the anchor; null the unit window), where each
    // partition range goes in normalised target coordinates. target must be
    // empty.
    void RemapByRanges(AxisRanges& target, const Vec3<double>& size,
                       const DynamicArray<Range<double>>* windows) const;
    // Every point, axis by axis, from the source range it lies in to the
    // target range of that index; coordinates outside every range stay.
    static void RemapPointsByRanges(const AxisRanges& src, const AxisRanges& dst, DynamicArray<Vec3<double>>& pnts);
    // The same for the store's point records from first on.
    static void RemapPointsByRanges(const AxisRanges& src, const AxisRanges& dst, Points<double>& pnts, int first);
    // The same for one point, on axes of two or more source ranges only.
    static void RemapPointByRanges(const AxisRanges& src, const AxisRanges& dst, Vec3<double>& p);

    // (Shape3DPlace.cpp) The unit box stretched to size along cs's axes.
    Interval AddShapeToPolys(Polys& target, const CSys<double>& cs, const Vec3<double>& size, int mode);
    // At natural size, the first pivot on p, along cs's axes.
    void AddShapeAtCSysToPolys(Polys& target, const Vec3<double>& p, const CSys<double>& cs, int mode);
    // This shape placed again for an instance record, as its library type
    // places it.
    void AddInstToPolys(Polys& target, const ShpInst& rec, int mode);
    // The step every placement shares: the listed polygons (null: all)
    // remapped from src to dst and carried by frame into target, then the
    // listed nested instances (null: all) placed with the given mode.
    Interval AddPolysByRanges(Polys& target, const CSys<double>& frame, const AxisRanges& src,
                              const AxisRanges& dst, int mode, const DynamicArray<int>* polIs,
                              const DynamicArray<int>* instIs);
    // The shape of a nested instance from the cache of the nesting's top
    // shape, loaded into it on first use; never null, loaded or not.
    Shape3D& FindInstShape(const ShpInst& rec);
    // A nested record carried through the stretch and the frame: an element
    // keeps its size, any other record's box stretches.
    static void RemapInst(const AxisRanges& src, const AxisRanges& dst, ShpInst& rec, const CSys<double>& frame);

    // (Shape3DPath.cpp) Elements with two pivots, stretched so that the
    // pivots land on p0 and p1, turned about cs's third axis.
    void CalcPathSize(Vec3<double>& size, const Vec3<double>& p0, const Vec3<double>& p1) const;
    void AddShapeAlongPathToPolys(Polys& target, const Vec3<double>& p0, const Vec3<double>& p1,
                                  const CSys<double>& cs, int mode);

    // (Shape3DOpening.cpp) Windows and doors: the default placement, then
    // the points beyond an edge with an angle (bottom, right, top, left;
    // null: none) folded onto its mitre plane.
    Interval AddOpeningShapeToPolys(Polys& target, const CSys<double>& cs, const double* angles,
                                    const Vec3<double>& size, int mode, double tol);
    // Only target points from base on move.
    static void MitreOpening(Polys& target, int base, const CSys<double>& cs, const double* angles,
                             const Vec3<double>& size, double tol);

    // (Shape3DFence.cpp) Start, end and whole-length pieces and a whole
    // number of middle pieces filling size.x along cs's first axis.
    Interval AddFenceShapeToPolys(Polys& target, const CSys<double>& cs, const Vec3<double>& size, int mode);
    // The middle pieces a length L takes (the count AddFenceShapeToPolys
    // places).
    int FenceRepeatCount(double L) const;

    // (Shape3DBands.cpp) The fence part lists: each group of polygons
    // connected through shared points, and each instance, by its x extent
    // against the repeat span [m_repeat_lo, m_repeat_hi] within tol; once.
    void AllocBands(double tol);

    // (Shape3DCapture.cpp) A new shape from the polygons and instances of
    // obj, measured in frame and stored in the unit frame by the placing
    // tool's settings; kind 0 (with cutI: the cut meshes one per call), 1
    // or 2 decides the mode. placed receives the frame that maps the unit
    // frame back onto the scene. False for an empty object (with report
    // the message) and for library types no shape is made of.
    bool AllocFromPolys(const char* root_path, GObj& obj, int* cutI, int kind, int shape_type_index,
                        CSys<double>& placed, const CSys<double>& frame, const Shape3dSettings& settings,
                        bool report);

    // (ShapeDraw.cpp) Previews: in a viewport and an icon (see Shape), the
    // shape being made at its place in the scene (frame maps the unit box
    // there) with its opening, fence guides and fixed ranges, and the shape
    // at unit scale in a mesh sink. Nothing for a shape without data.
    void DrawView(Viewport& vp) override;
    void DrawIcon(IconCanvas& canvas, bool label) override;
    void DrawInViewport(Viewport& vp, const CSys<double>& frame) const;
    void OutPreview(BBox<double>& box, Elements& sink) override;
    // The kind label of the preview drawings; null for library types
    // without one.
    const char* KindLabel() const;

    // Set while the shape places its nested instances: a nesting that comes
    // back to it stops there.
    bool m_placing = false;

    // The members, in this order.
    Polys m_polys;
    // A polyline in unit coordinates closed by repeating its first point.
    VectorArray<Vec3<double>, double> m_outline;
    // None, one or two.
    VectorArray<Vec3<double>, double> m_pivots;
    // The repeated middle part of a fence along unit x.
    double m_repeat_lo = 0;
    double m_repeat_hi = 1;
    // Per axis x, y, z: the ranges that keep their length when stretched.
    DynamicArray<Range<double>> m_fix_ranges[3];
    // The shapes loaded for nested instances, and the cache searched for
    // them: the top shape's m_inst_shapes, null on a shape not nested.
    Container<Shape3D> m_inst_shapes;
    Container<Shape3D>* m_inst_cache = nullptr;
    // The fence parts: polygon and instance indices of the start, end,
    // middle and whole-length pieces.
    bool m_fence_parts_done = false;
    DynamicArray<std::int32_t> m_start_pols;
    DynamicArray<std::int32_t> m_start_insts;
    DynamicArray<std::int32_t> m_end_pols;
    DynamicArray<std::int32_t> m_end_insts;
    DynamicArray<std::int32_t> m_mid_pols;
    DynamicArray<std::int32_t> m_mid_insts;
    DynamicArray<std::int32_t> m_whole_pols;
    DynamicArray<std::int32_t> m_whole_insts;
    // The per-axis stretch partition of the placement.
    DynamicArray<Range<double>> m_axis_ranges[3];
    DynamicArray<bool> m_axis_fixed[3];
};
