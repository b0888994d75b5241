// The rectangle tool's drawing and the rectangle's geometry that the owners
// read: corner points, the shape frame, the size box and the frame points.
#include <cmath>
#include <cstdio>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"

namespace {

using V = Vec3<double>;

// The whole number of steps in size, clamped to 32 bits.
int StepCount(double size, double d)
{
    const double n = size / d + 0.5;
    if (!(n < 2147483647.0))
        return n > 0 ? 2147483647 : 0;
    if (n <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(n);
}

} // namespace

void RectTool::DrawRect(Viewport& vp, bool outline, bool show_dims)
{
    CSys<double> cs;
    if (!IsPhase() || !ToolCs(cs))
        return;
    const V xn = ToolHndDraw::Unit(cs.m_i), yn = ToolHndDraw::Unit(cs.m_j);
    V f;
    double sx = 1, sy = 1;
    if (FixedCornerSides(cs, f, sx, sy)) {
        const double s = ToolHndDraw::PixSizeAt(vp, f);
        const V m = f - xn * (2 * s * sx) - yn * (2 * s * sy);
        ToolHndDraw::Line(vp, m, m + xn * (12 * s * sx), Viewport::kRed);
        ToolHndDraw::Line(vp, m, m + yn * (12 * s * sy), Viewport::kRed);
    }
    if (outline) {
        DynamicArray<V> pnts;
        if (CalcCornerPnts(pnts)) {
            for (int i = 0; i < pnts.Count(); i++)
                ToolHndDraw::Line(vp, pnts.Get(i), pnts.GetMod(i + 1), Viewport::kGrey);
        }
    }
    const bool rotated = ModeValue() == kModeRotated;
    if (show_dims && m_hnd_a.IsObj() && m_hnd_b.IsObj()) {
        const V a = m_hnd_a->Pos(), b = m_hnd_b->Pos();
        if (!vp.IsPlaneEdgeOn(WorkUcs().CSysC()) && m_hnd_top.IsObj() && m_hnd_left.IsObj()) {
            const V top = m_hnd_top->Pos(), left = m_hnd_left->Pos();
            if (!rotated && m_hnd_c.IsObj()) {
                (void)vp.DrawDist(a, b, &top);
                (void)vp.DrawDist(b, m_hnd_c->Pos(), &left);
            } else if (rotated) {
                (void)vp.DrawDist(a, b, &top);
                (void)vp.DrawDist(b, b + cs.m_j * (Size().SignY().m_value * Size().Y().m_value), &left);
            }
        }
        if (m_depth_hnd.IsObj() && m_hnd_centre.IsObj())
            (void)vp.DrawDist(m_hnd_centre->Pos(), m_depth_hnd->Pos(), nullptr);
    }
    const int orient = OrientHV().m_value;
    if (orient == -1)
        return;
    // The pair of side handles the arrows point out of, and their direction.
    const CsHnd* ahead = nullptr;
    const CsHnd* behind = nullptr;
    V u;
    if (orient == 0) {
        ahead = m_hnd_right.IsObj() ? &m_hnd_right.Obj() : nullptr;
        behind = m_hnd_left.IsObj() ? &m_hnd_left.Obj() : nullptr;
        if (m_hnd_a.IsObj() && m_hnd_b.IsObj())
            u = ToolHndDraw::Unit(m_hnd_b->Pos() - m_hnd_a->Pos());
    } else {
        ahead = m_hnd_top.IsObj() ? &m_hnd_top.Obj() : nullptr;
        behind = m_hnd_bottom.IsObj() ? &m_hnd_bottom.Obj() : nullptr;
        if (!rotated && m_hnd_a.IsObj() && m_hnd_d.IsObj())
            u = ToolHndDraw::Unit(m_hnd_d->Pos() - m_hnd_a->Pos());
        else if (rotated && ahead != nullptr && behind != nullptr)
            u = ToolHndDraw::Unit(ahead->Pos() - behind->Pos());
    }
    if (ahead == nullptr || behind == nullptr)
        return;
    const double s = vp.PixSize();
    const V n = WorkUcs().CSysC().m_k;
    const BRay<double> arrows[2] = {BRay<double>(ahead->Pos() + u * (80 * s), u * (20 * s)),
                                    BRay<double>(behind->Pos() - u * (80 * s), u * (-20 * s))};
    for (const BRay<double>& ray : arrows)
        vp.DrawArrow(ray, n, 10, 8, Viewport::kWhite);
    double d = 0;
    if (!StepSnapDist(d))
        return;
    char text[32];
    std::snprintf(text, sizeof text, "s %d",
                  StepCount(orient != 0 ? Size().Y().m_value : Size().X().m_value, d));
    const V dirs[2] = {u, -u};
    for (int i = 0; i < 2; i++)
        vp.DrawText2D(vp.WorldToPix(arrows[i].m_pnt + dirs[i] * (35 * s)), text, Viewport::kWhite, 4);
}

bool RectTool::CalcCornerPnts(DynamicArray<Vec3<double>>& points) const
{
    CSys<double> cs;
    if (!IsPhase() || Size().X().m_value < 1e-10 || Size().Y().m_value < 1e-10 || !ToolCs(cs))
        return false;
    if (m_hnd_a.IsEmpty() || m_hnd_b.IsEmpty())
        return false;
    const V a = m_hnd_a->Pos(), b = m_hnd_b->Pos();
    V c, d;
    if (ModeValue() != kModeRotated) {
        if (m_hnd_c.IsEmpty() || m_hnd_d.IsEmpty())
            return false;
        c = m_hnd_c->Pos();
        d = m_hnd_d->Pos();
    } else {
        const V side = cs.m_j * (Size().SignY().m_value * Size().Y().m_value);
        c = b + side;
        d = a + side;
    }
    points.Reset(0);
    for (const V& p : {a, b, c, d})
        points.AddItemToArray(p, 4);
    return true;
}

void RectTool::CalcShapeCs(CSys<double>& cs, bool z_by_ratio)
{
    CSys<double> tool_cs;
    const double x = Size().X().m_value, y = Size().Y().m_value;
    if (!IsPhase() || x < 1e-10 || y < 1e-10 || !ToolCs(tool_cs))
        return;
    if (m_hnd_a.IsEmpty() || m_hnd_b.IsEmpty())
        return;
    const bool rotated = ModeValue() == kModeRotated;
    if (!rotated && (m_hnd_c.IsEmpty() || m_hnd_d.IsEmpty()))
        return;
    cs = tool_cs;
    const double r = HeightRatio(LibShapeSize(), x, y);
    const int orient = OrientHV().m_value;
    const bool vertical = orient != 0 && orient != -1;
    const V a = m_hnd_a->Pos(), b = m_hnd_b->Pos();
    if (!rotated) {
        const V c = m_hnd_c->Pos(), d = m_hnd_d->Pos();
        cs.m_o = vertical ? b : a;
        cs.m_i = vertical ? c - b : b - a;
        cs.m_j = vertical ? a - b : d - a;
    } else {
        const V side = tool_cs.m_j * (Size().SignY().m_value * y);
        cs.m_o = vertical ? b : a;
        cs.m_i = vertical ? side : b - a;
        cs.m_j = vertical ? a - b : side;
    }
    double z = r;
    if (!z_by_ratio && m_depth_hnd.IsObj() && m_depth_hnd->TagDbl() != 0)
        z = m_depth_hnd->TagDbl();
    cs.m_k = tool_cs.m_k * z;
}

double RectTool::HeightRatio(const Vec3<double>* shape_dims, double x, double y)
{
    if (shape_dims == nullptr || shape_dims->z == 0)
        return 1;
    const double diagonal = std::sqrt(shape_dims->x * shape_dims->x + shape_dims->y * shape_dims->y);
    return diagonal == 0 ? 1 : shape_dims->z / diagonal * std::sqrt(x * x + y * y);
}

double RectTool::CalcSizeBox(CSys<double>& cs) const
{
    const double sx = SignedSizeX(), sy = SignedSizeY();
    const double depth = DepthTag().Dbl();
    const double h = DepthType().m_value == 1 && depth != 0 ? depth : 1;
    cs.m_i = V(sx, 0, 0);
    cs.m_j = V(0, sy, 0);
    cs.m_k = V(0, 0, h);
    cs.m_o = V(-sx / 2, -sy / 2, 0);
    return h;
}

void RectTool::CalcRectCs(Vec3<double>* points, const Vec2<double>& lengths, const CSys<double>* frame)
{
    CSys<double> cs;
    cs.SetIdentity();
    CalcShapeCs(cs, true);
    V o = cs.m_o;
    V xs = ToolHndDraw::Unit(cs.m_i) * lengths.x;
    V ys = ToolHndDraw::Unit(cs.m_j) * lengths.y;
    const CsHnd* fixed = CornerHnd(m_fixed_corner);
    if (ModeValue() != kModeCentre && fixed != nullptr) {
        o = fixed->Pos();
        // From a corner other than the sides' own origin a side would point
        // away from the rectangle: each side turns towards its centre, so
        // that the rectangle spans 0 to 1 along both.
        const V to_centre = cs.m_o + (cs.m_i + cs.m_j) * 0.5 - o;
        if (to_centre.Dot(xs) < 0)
            xs = -xs;
        if (to_centre.Dot(ys) < 0)
            ys = -ys;
    }
    if (frame != nullptr) {
        const auto in = [frame](const V& v) { return V(v.Dot(frame->m_i), v.Dot(frame->m_j), v.Dot(frame->m_k)); };
        o = in(o - frame->m_o);
        xs = in(xs);
        ys = in(ys);
    }
    points[0] = o;
    points[1] = o + xs;
    points[2] = o + ys;
}
