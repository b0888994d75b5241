// The cage of a scene box: the marks at the corners of its outline in the
// view and its label.
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"

namespace {

// In pixels: the margin around the outline in an axis view, the length of
// a corner's strokes, the label's distance below the lower edge.
constexpr double kMarginPix = 4;
constexpr double kStrokePix = 20;
constexpr double kLabelPix = 30;
// The label's point on its anchor: the middle of its lower edge.
constexpr int kLabelAnchor = 4;

} // namespace

void Viewport::DrawBoxCage(const BBox<double>& box, const char* text, int colour)
{
    StaticArray<Vec3<double>, 8> corners;
    box.CalcCorners(corners);
    StaticArray<Vec2<double>, 8> seen;
    for (int i = 0; i < 8; i++)
        seen.GetM(i) = WorldToView(corners.Get(i));
    BBox2D<double> cage(seen);
    const double pix = PixSize();
    if (m_proj.IsOrtho())
        cage.Expand(Vec2<double>(kMarginPix * pix, kMarginPix * pix));
    const double l = kStrokePix * pix;
    auto strokes = [&](const Vec2<double>& c, double dx, double dy) {
        DrawViewLine(c, Vec2<double>(c.x + dx, c.y), colour);
        DrawViewLine(c, Vec2<double>(c.x, c.y + dy), colour);
    };
    strokes(cage.CalcLD(), l, l);
    strokes(cage.CalcRD(), -l, l);
    strokes(cage.CalcRU(), -l, -l);
    strokes(cage.CalcLU(), l, -l);
    if (text == nullptr || text[0] == 0)
        return;
    // In pixel sizes, so that the label keeps its place at every zoom.
    const Vec2<double> at(cage.MidX(), cage.min.y - kLabelPix * pix);
    DrawText2D(ViewToPix(at), text, colour, kLabelAnchor);
}
