// The view's members that read the options, the units, the work UCS and the
// meshes.
#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "system/SysIO.h"

namespace {

// The distance in the global units.
void DistText(DynamicString<char>& text, double d)
{
    const DistUnitsSetting units = GlobalDistUnits();
    DistUnitName(text, ec_DistUnits(units.m_system), units.m_digits, d);
}

// Marks every node of the index ranges: ticks along the snapped column and
// row, a point elsewhere. at carries grid steps (u, v) into the scene.
template <class At>
void DrawGridNodes(Viewport& vp, int i0, int i1, int j0, int j1, int gi, int gj, At at)
{
    auto tick = [&](double u0, double v0, double u1, double v1) {
        vp.DrawLine2D(vp.WorldToPix(at(u0, v0)), vp.WorldToPix(at(u1, v1)), Viewport::kGrey);
    };
    for (int i = i0; i <= i1; i++)
        for (int j = j0; j <= j1; j++) {
            if (i == gi) {
                tick(i, j - 0.2, i, j + 0.2);
                if (j == gj)
                    tick(i - 0.2, j, i + 0.2, j);
            } else if (j == gj) {
                tick(i - 0.2, j, i + 0.2, j);
            } else {
                vp.DrawPnt2D(vp.WorldToPix(at(i, j)), 0, Viewport::kGrey);
            }
        }
}

// An index of the grid of step g, round(x / g); false when it lies beyond
// what a grid can hold.
bool GridIndex(double x, double g, int& out)
{
    const double q = std::round(x / g);
    if (!(q >= -1e6 && q <= 1e6))
        return false;
    out = int(q);
    return true;
}

// The grid step, false when the view has no box or the grid would be denser
// than 3 pixels (a step of 0 included).
bool GridStep(const Viewport& vp, double& g)
{
    if (!vp.IsBox())
        return false;
    g = g_opt->SnapData().GridUnit().m_value;
    return g >= 3 * vp.PixSize();
}

// The nodes of the work plane w within range (plane units).
void DrawGridIn(Viewport& vp, const CSys<double>& w, double g, const BBox2D<double>& range, int gi, int gj)
{
    int i0, i1, j0, j1;
    if (!GridIndex(range.min.x, g, i0) || !GridIndex(range.max.x, g, i1) || !GridIndex(range.min.y, g, j0) ||
        !GridIndex(range.max.y, g, j1))
        return;
    DrawGridNodes(vp, i0, i1, j0, j1, gi, gj,
                  [&](double u, double v) { return w.m_o + w.m_i * (u * g) + w.m_j * (v * g); });
}

} // namespace

double Viewport::GripSize() const
{
    return PixSize() * g_opt->SnapData().GripPix().m_value;
}

bool Viewport::DrawDist(const Vec3<double>& p, const Vec3<double>& q, const Vec3<double>* ref)
{
    if (m_proj.IsOrtho()) {
        const Vec2<double> a = WorldToView(p), b = WorldToView(q);
        if (Vec2<double>(a.x - b.x, a.y - b.y).Length() < 1e-10)
            return false;
    }
    const double d = (q - p).Length() * GetMasterScale();
    if (d < 1e-10)
        return false;
    Vec3<double> m = (p + q) / 2;
    if (ref != nullptr) {
        const Vec3<double> pq = q - p;
        const double ll = pq.Dot(pq);
        double t = ll == 0 ? 0 : (*ref - p).Dot(pq) / ll;
        t = std::clamp(t, 0.0, 1.0);
        Vec3<double> away = p + pq * t - *ref;
        away.Normalize();
        m = m + away * (25 * PixSize());
    }
    DistText(m_text, d);
    DrawText2D(WorldToPix(m), m_text.String(), kGreen, 8);
    return true;
}

void Viewport::DrawDistText(const Vec3<double>& p, double value)
{
    DistText(m_text, value * GetMasterScale());
    DrawText(p, m_text.String(), kGreen);
}

void Viewport::DrawGridOrtho(const Ucs& ucs, int gi, int gj)
{
    double g;
    if (!GridStep(*this, g))
        return;
    const CSys<double>& w = ucs.CSysC();
    const Vec3<double> lo = m_view_cs.m_o + m_view_cs.m_i * m_box.min.x + m_view_cs.m_j * m_box.min.y - w.m_o;
    const Vec3<double> hi = m_view_cs.m_o + m_view_cs.m_i * m_box.max.x + m_view_cs.m_j * m_box.max.y - w.m_o;
    const Vec2<double> corners[2] = {Vec2<double>(lo.Dot(w.m_i), lo.Dot(w.m_j)),
                                     Vec2<double>(hi.Dot(w.m_i), hi.Dot(w.m_j))};
    DrawGridIn(*this, w, g, CalcBox2D(corners, 2), gi, gj);
}

void Viewport::DrawGridPersp(const Ucs& ucs, int gi, int gj)
{
    double g;
    if (!GridStep(*this, g))
        return;
    const CSys<double>& w = ucs.CSysC();
    const Vec2<double> view[5] = {m_box.min, Vec2<double>(m_box.max.x, m_box.min.y), m_box.max,
                                  Vec2<double>(m_box.min.x, m_box.max.y),
                                  Vec2<double>((m_box.min.x + m_box.max.x) / 2, (m_box.min.y + m_box.max.y) / 2)};
    Vec2<double> hit[5];
    for (int k = 0; k < 5; k++) {
        const Vec3<double> p = m_view_cs.m_o + m_view_cs.m_i * view[k].x + m_view_cs.m_j * view[k].y;
        const BRay<double> ray = m_proj.IsPerspIso() ? BRay<double>(m_cam_ray.m_pnt, p - m_cam_ray.m_pnt)
                                                     : BRay<double>(p, m_view_cs.m_k);
        // A ray that misses the work plane bounds no grid: none is drawn
        // rather than one without end.
        const double along = ray.m_norm.Dot(w.m_k);
        if (along == 0)
            return;
        const double t = (w.m_o - ray.m_pnt).Dot(w.m_k) / along;
        if (m_proj.IsPersp() && !(t > 0))
            return;
        const Vec3<double> h = ray.m_pnt + ray.m_norm * t - w.m_o;
        hit[k] = Vec2<double>(h.Dot(w.m_i), h.Dot(w.m_j));
        if (!std::isfinite(hit[k].x) || !std::isfinite(hit[k].y))
            return;
    }
    BBox2D<double> box = CalcBox2D(hit, 5);
    const double hx = std::min(200 * g, box.max.x - box.min.x) / 2;
    const double hy = std::min(200 * g, box.max.y - box.min.y) / 2;
    box.min = Vec2<double>(std::max(box.min.x, hit[4].x - hx), std::max(box.min.y, hit[4].y - hy));
    box.max = Vec2<double>(std::min(box.max.x, hit[4].x + hx), std::min(box.max.y, hit[4].y + hy));
    DrawGridIn(*this, w, g, box, gi, gj);
}

void Viewport::DrawSegPick(const Curs& curs, const GeomPick<double>& pick, int colour)
{
    const BaseSegment<double>& seg = curs.m_curs.Get(pick.CurI()).Segs().Get(pick.EdgI());
    const bool second = !curs.IsSegStartPick(pick);
    const double t0 = second ? seg.MidT() : seg.StartT();
    const double t1 = second ? seg.EndT() : seg.MidT();
    const Vec3<double> a = seg.CalcPnt(t0);
    const Vec3<double> b = seg.CalcPnt(t1);
    DrawPnt(a, 1, colour);
    DrawPnt(b, 1, colour);
    if (seg.IsLine()) {
        DrawLine(a, b, colour);
        return;
    }
    DynamicArray<Vec3<double>> pnts;
    seg.CalcRangeDivPoints(pnts, CurveSegCount(&seg), t0, t1);
    for (int i = 1; i < pnts.Count(); i++)
        DrawLine(pnts.Get(i - 1), pnts.Get(i), colour);
}

void Viewport::DrawPickEdge(const GObj& mesh, const GeomPick<double>& pick, int colour)
{
    if ((pick.IsCurPick() && pick.IsSegI()) || (pick.IsESurfPick() && pick.IsSurfEdgI())) {
        DrawSegLines(*this, mesh.PickSeg(pick), colour);
        return;
    }
    if (pick.IsPolPick() && pick.IsEdgI()) {
        Vec3<double> a;
        Vec3<double> b;
        mesh.m_polys.m_pols.Get(pick.ElemI()).EdgPnts(a, b, pick.EdgI());
        DrawLine(a, b, colour);
    }
}
