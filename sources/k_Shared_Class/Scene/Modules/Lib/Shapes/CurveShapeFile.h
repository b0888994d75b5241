// What the curve shapes Shape1D and Shape2D share of their files and their
// preview: one curve of NURBS segments of degree 3 (lower for fewer points)
// read or written per the file's version, and the preview of the curves
// scaled by the dims.
#pragma once

class Curs;
class Elements;
class TextFile;
template <class T>
class BBox;
template <class T>
struct Vec3;

namespace CurveShapeFile {

// One curve appended to curs, closed or open; version 1 points are weight,
// x, y, z, version 2 points x, y, z, weight. False, curs unchanged, when the
// text is refused: a segment of fewer than two points among them.
bool ReadCurve(TextFile& in, Curs& curs, int version, bool closed);
// The version-2 lines of curve curI.
void WriteCurve(TextFile& out, const Curs& curs, int curI);
// The preview of the curves: materials copied into the sink, curves scaled
// by f = 1 / max(dims x, dims y) (1 when both are 0), a dim of 0 counting as
// 1 in its own axis; box their bounds. Nothing for no curve.
void OutPreview(const Curs& curs, const Elements* materials, const Vec3<double>& dims, bool closed, BBox<double>& box,
                Elements& sink);

} // namespace CurveShapeFile
