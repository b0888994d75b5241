// The window's geometry: frames, sill and glass as prisms (3D kind) or as
// curves (2D kind), in the window frame (X along the width, Y up, Z out of
// the wall, depth measured along -Z), and the opening outline the drill
// prism is made from.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class WindowOpt;

// The runs of framed positions of a cyclic mask (-1 not framed): none for an
// empty mask, the whole mask as one run when nothing is -1, otherwise one run
// per framed position after a -1, listed by start, each running on past the
// end where the mask wraps.
DynamicArray<Interval> FindChunksLoop(const DynamicArray<int>& mask);

// What the window options make of the opening.
//
// The insets of the drawn rectangle, left, bottom, right, top: the framed
// sides of the outer frame by its size (left and bottom positive, right and
// top negative), the sill's height added to the bottom.
void WindowFrameInsets(const WindowOpt& opt, double insets[4]);
// The outer frame is on with at least one side.
bool HasOutFrame(const WindowOpt& opt);
// The side's switch for a side code, 1 to 4 or marked extended 5 to 8; false
// for any other code. The frame's own switch is not read.
bool HasOutFrameOnSide(const WindowOpt& opt, int code);
// The depth of the window body: the deepest of the glass, the inner frame
// and an outer frame measured from the window; 0 for none.
double WindowDepth(const WindowOpt& opt);
// The outer frame's length along the depth and its start for a wall of
// wall_depth and the window's offset: from the wall, through it and out of
// both faces by its depth; from the window, centred on the body.
double OutFrameDepthLen(const WindowOpt& opt, double wall_depth);
double OutFrameDepthStart(const WindowOpt& opt, double offset);
// The side code of each segment of a loop.
DynamicArray<int> SegSideCodes(const Container<BaseSegment<double>>& loop);
// For each position of codes, itself where the outer frame has that side,
// else -1.
DynamicArray<int> OutFrameSideMask(const WindowOpt& opt, const DynamicArray<int>& codes);

class RectTool;
class RectToolSize;
struct WallDepth;
class WindowObj;
template <class T>
class CSys;

// The window's own geometry from its preset, size, the measured wall depth
// and the offset into the window's mesh (3D kind) or curve set (2D kind),
// and its opening outline; answers 0.
int WindowMeshBuild(WindowObj& win, const WindowOpt& preset, const RectToolSize& size, const WallDepth& depth,
                    double offset, double tol);

// The rebuild's part after the tool: the depth measured in the parent,
// the corner flags handed to the corner module, the mesh, its corner shears
// and the drill prism, the mesh frozen into polygons.
void BuildWindow(WindowObj& win, const CSys<double>& cs, double tol);
