// Shape2D: a closed outline of the shape library, any number of closed
// curves in the unit frame; its file ".s2d" (versions 1 and 2 read, 2
// written).
//
// The curves' control points are written as stored, the dims through the
// master scale. A refused file leaves the shape as it was: empty, since a
// shape is loaded only while it holds no curve.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Lib/Shapes/Shape.h"

class TextFile;

class Shape2D : public Shape {
public:
    // Empty, of the library type; dims (1, 1, 0) in document units.
    Shape2D(Elements* materials, int lib_type);
    ~Shape2D() override = default;

    bool LoadFile(const char* root_path, const char* folder, const char* file) override;
    bool ReadText(TextFile& in) override { return ReadS2d(in); }
    bool SaveFile(const char* path) override;
    // Whether at least one curve.
    bool HasData() const override;
    const char* FileExt() const override { return ".s2d"; }

    bool IsSimple() const override { return true; }
    void OutPreview(BBox<double>& box, Elements& sink) override;
    int DimKind() const override { return 1; }
    ::Curs& CursM() override { return shape_curs; }
    const ::Curs* Curs() const override { return &shape_curs; }
    Polys* PolysM() override { return nullptr; }

    // The file's text read into the shape.
    bool ReadS2d(TextFile& in);
    // The version-2 text; always written.
    bool WriteS2d(TextFile& out) const;

    ::Curs shape_curs;
};
