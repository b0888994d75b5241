// WindowShape: the 2D layout of a window opening in the window's frame (x
// along the width, y along the height, the drawn rectangle centred on the
// origin, z = 0): the horizontal bars (rows, bottom first, each left to
// right, one segment per column cell), the vertical bars (columns, left
// first, each bottom to top), the pieces of a raised top (left to right),
// the side pieces a raised top needs, and the closed loops: 0 the outline
// counter-clockwise, then one per rectangular pane, then the top pane.
//
// Every segment's m_number is its side code (e_BoundShape): 0 a bar, 1
// left, 2 bottom, 3 right, 4 top, 5 to 8 the same marked extended.
//
// The insets (left, bottom >= 0; right, top <= 0) shrink the drawn
// rectangle into the opening; an opening narrower or lower than 1e-5 (in
// single precision) leaves every member empty.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class RectToolSize;
class WindowOpt;
class WindowShapeOpt;
struct WallDepth;

class WindowShape {
public:
    using Chain = Container<BaseSegment<double>>;

    static constexpr double kMinExtent = 9.999999747378752e-06;

    WindowShape(const WindowShapeOpt& opt, const RectToolSize& size, double left, double bottom, double right,
                double top);
    WindowShape(const WindowShape&) = delete;
    WindowShape& operator=(const WindowShape&) = delete;
    ~WindowShape();

    // The outline offset outwards by size on every side that is on (the
    // others by 0), as one chain of new segments with their sides' codes; a
    // corner's extension piece takes its neighbour's side, marked extended.
    // An offset that falls apart into several chains gives nothing.
    static void OffsetOutFrame(const WindowShape& shape, Chain& out, bool left, bool right, bool down, bool up,
                               double size, double tol);
    // One loop per pane, offset inwards by size on the opening's sides and by
    // size / 2 on the bars (so a bar carries size between two panes).
    static void OffsetInFrame(const WindowShape& shape, Container<Chain>& out, double size, double tol);
    // The sill's outline below the first row: the band of SillHeight,
    // widened by SillExtend on each side (in 3D not where the wall depth
    // found a side), closed in 3D, open at the top in 2D.
    static void SillOutline(const WindowShape& shape, Chain& out, const WindowOpt& opt, const WallDepth& depth,
                            bool is_3d);
    // Lowers the bottom segments (code 2) by sill_height with the ends of
    // their neighbours.
    static void ExtendSill(Chain& chain, double sill_height);

    Container<Chain> m_rows;
    Container<Chain> m_cols;
    Chain m_top;
    SObject<BaseSegment<double>> m_left;
    SObject<BaseSegment<double>> m_right;
    Container<Chain> m_loops;

private:
    void Build(const WindowShapeOpt& opt, const RectToolSize& size, double left, double bottom, double right,
               double top);
    void Finish();
};
