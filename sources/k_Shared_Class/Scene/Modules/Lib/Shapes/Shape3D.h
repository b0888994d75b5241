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
#include "_KTL_/Data_Structures/DataTypes/Range.h"
#include "_KTL_/Geometry/Vec.h"

class TextFile;

class Shape3D : public Shape {
public:
    // Empty, of the library type, its mesh on the material list; dims
    // (1, 1, 1) in document units.
    Shape3D(Elements* materials, int lib_type);
    ~Shape3D() override;

    // Reads ".s3d"; a refused file leaves the shape empty and not loaded, and
    // the material list as it was.
    bool LoadFile(const char* root_path, const char* folder, const char* file) override;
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
