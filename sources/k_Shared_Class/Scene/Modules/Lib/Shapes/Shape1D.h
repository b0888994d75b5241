// Shape1D: an open profile of the shape library, one open curve in the unit
// frame; its file ".s1d" (versions 1 and 2 read, 2 written) holds exactly that
// curve, and a shape of any other number of curves is not written.
//
// The curves' control points are written as stored, the dims through the
// master scale. A refused file leaves the shape as it was: empty, since a
// shape is loaded only while it holds no curve.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Lib/Shapes/Shape.h"

class TextFile;

class Shape1D : public Shape {
public:
    // Empty, of the library type; dims (1, 1, 0) in document units.
    Shape1D(Elements* materials, int lib_type);
    ~Shape1D() override = default;

    bool LoadFile(const char* root_path, const char* folder, const char* file) override;
    bool ReadText(TextFile& in) override { return ReadS1d(in); }
    bool SaveFile(const char* path) override;
    // Whether the last curve has at least one segment.
    bool HasData() const override;
    const char* FileExt() const override { return ".s1d"; }

    bool IsSimple() const override { return true; }
    void OutPreview(BBox<double>& box, Elements& sink) override;
    int DimKind() const override { return 0; }
    ::Curs& CursM() override { return shape_curs; }
    const ::Curs* Curs() const override { return &shape_curs; }
    Polys* PolysM() override { return nullptr; }

    // The file's text read into the shape.
    bool ReadS1d(TextFile& in);
    // The version-2 text; false, nothing written, unless the shape holds
    // exactly one curve.
    bool WriteS1d(TextFile& out) const;

    ::Curs shape_curs;
};
