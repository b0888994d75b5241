// The cutter curves of the cuts drawn with a construction tool: each
// appends to curs, empty on entry, the curve its tool shows, in scene
// coordinates, and answers whether there is a cutter. A tool outside its
// construction phase, or without the size or the points a cutter needs,
// gives none.
#pragma once

class ArcTool;
class CircTool;
class Curs;
class NetTool;
class RectTool;

namespace CutCurs {

// The chain's cut points as one curve of the line type: 0 lines between
// them, 1 a curve with them as control points weighted by their values,
// 2 a curve fitted through them; closed with closed, with value as its
// owner index. The curved types take the degree the points allow, at most
// 3. A chain of fewer than two distinct points gives none; another type
// no curve, yet the answer is true.
bool AddChainCur(Curs& curs, const NetTool& tool, int type, bool closed, int value);

// The rectangle's four corners as one closed curve of four lines.
bool AddRectCur(Curs& curs, const RectTool& tool);

// The circle of "RadiusA" (or in the elliptic mode the ellipse of
// "RadiusA" along X and "RadiusB" along Y) about the tool CS origin in its
// XY plane, from its negative Y axis anticlockwise; the tool is refreshed
// first so that typed radii hold. Radii must be positive and finite; a
// circle below 1e-10 adds no curve, yet the answer is true.
bool AddCircCur(Curs& curs, CircTool& tool);

// The arc of "Radius" sweeping "Angle" from the tool CS X axis about its Z
// axis (a full turn the closed circle); radius and |sweep| must be finite
// and above the single-precision 1e-5.
bool AddArcCur(Curs& curs, const ArcTool& tool);

} // namespace CutCurs
