// The arc's segments and the drawing of the tool while it is in use.
#include <cmath>
#include <cstdio>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/VecUnit.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

constexpr double kArcPi = 3.141592653589793;
// A larger stored sweep is drawn as this many turns' worth.
constexpr double kArcMaxSweep = 16 * kArcPi;

} // namespace

void ArcTool::AllocArcSegs(Container<BaseSegment<double>>& segs, double r, double a)
{
    if (!std::isfinite(r) || !std::isfinite(a))
        return;
    if (std::fabs(a) > kArcMaxSweep)
        a = a > 0 ? kArcMaxSweep : -kArcMaxSweep;
    const int n = static_cast<int>(std::floor(std::fabs(a) / kArcPi)) + 1;
    Vec3<double> prev(r, 0, 0);
    for (int j = 0; j < n; j++) {
        const double t = j + 1 == n ? a : (j + 1) * a / n;
        const Vec3<double> next = j + 1 == n ? Vec3<double>(r * std::cos(a), r * std::sin(a), 0) : Vec3<double>(r * std::cos(t), r * std::sin(t), 0);
        // The tangents at both ends meet at the middle control point.
        const Vec3<double> d0(prev.y, -prev.x, 0), d1(next.y, -next.x, 0);
        const double den = d0.x * d1.y - d0.y * d1.x;
        Vec3<double> m = d0;
        if (std::fabs(den) > 9.999999747378752e-06) {
            const Vec3<double> q = next - prev;
            const double s = (q.x * d1.y - q.y * d1.x) / den;
            m = prev + d0 * s;
        }
        const Vec3<double> c = next - prev, e = m - prev;
        const double l = c.Length() * e.Length();
        double w = l == 0 ? -1 : c.Dot(e) / l;
        w = w < -1 ? -1 : (w > 1 ? 1 : w);
        ObjectArray<PntPw<double>> pw;
        seg_pnt_fnc::AllocPnts(pw, 3);
        pw.GetM(0).Alloc(prev, -1);
        pw.GetM(1).Alloc(m, -1);
        pw.GetM(1).ChangeWeight(w);
        pw.GetM(2).Alloc(next, -1);
        BKnot<double> knot;
        knot.AllocDefKnot(2, false, 3);
        NurbsSegment<double>* seg = new NurbsSegment<double>(pw, knot);
        seg->RefreshBox();
        segs.m_array = MoveItemToCont(segs.m_array, segs.m_count, segs.m_count_mem,
                                      static_cast<BaseSegment<double>*>(seg), 4);
        prev = next;
    }
}

void ArcTool::DrawArc(Viewport& vp, bool draw_arc, bool show_dim, bool show_ang)
{
    CSys<double> cs;
    if (Phase().m_value < 1 || !ToolCs(cs))
        return;
    const auto has = [](const SObject<CsHnd>& slot) { return slot.IsObj(); };
    const int mode = ModeValue();
    if (!vp.IsPlaneEdgeOn(WorkUcs().CSysC())) {
        if (mode == kModeTangent && has(m_hnd_start_back) && has(m_hnd_start_front) && has(m_hnd_end_front) &&
            has(m_hnd_end_back)) {
            vp.DrawLine(m_hnd_start->Pos(), m_hnd_start_back->Pos(), 0);
            vp.DrawLine(m_hnd_end_front->Pos(), m_hnd_end_back->Pos(), 0);
        } else if (mode == kModeAngle && has(m_hnd_centre) && has(m_hnd_start) && has(m_hnd_end)) {
            const Vec3<double> c = m_hnd_centre->Pos();
            vp.DrawLine(c, m_hnd_start->Pos(), 1);
            vp.DrawLine(c, m_hnd_end->Pos(), 0);
            double d = 0;
            if (StepDistance(d) && has(m_hnd_mid)) {
                // No count where R / d leaves 32 bits.
                const double q = Radius() / d + 0.5;
                if (std::isfinite(q) && q < 2147483648.0 && q > -2147483649.0) {
                    char text[64];
                    std::snprintf(text, sizeof text, "s %d", static_cast<int>(q));
                    const Vec3<double> m = m_hnd_mid->Pos();
                    const Vec3<double> at = m + Unit(m - c) * (14 * vp.PixSize());
                    vp.DrawText2D(vp.WorldToPix(at), text, 1, 4);
                }
            }
        }
        const double r = Radius(), a = Angle();
        if (draw_arc && r != 0 && a != 0) {
            Container<BaseSegment<double>> segs;
            AllocArcSegs(segs, r, a);
            for (int i = 0; i < segs.Count(); i++)
                BaseSegment<double>::ApplyCSys(segs.GetM(i), cs);
            CalcSpanDivPoints(vp, segs, false, 6);
        }
        if (has(m_hnd_centre) && has(m_hnd_start) && has(m_hnd_end)) {
            const Vec3<double> c = m_hnd_centre->Pos(), s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
            if (show_dim) {
                if (mode == kModeTangent)
                    vp.DrawLine(c, s, 0);
                (void)vp.DrawDist(c, s, &e);
            }
            if (show_ang) {
                if (mode == kModeTangent) {
                    vp.DrawLine(c, e, 0);
                    if (!show_dim)
                        vp.DrawLine(c, s, 0);
                }
                vp.DrawAngle(s, c, e, 0);
            }
        }
    }
    if (show_dim && m_depth_hnd.IsObj() && m_hnd_centre.IsObj())
        (void)vp.DrawDist(m_hnd_centre->Pos(), m_depth_hnd->Pos(), nullptr);
}

void CalcSpanDivPoints(Viewport& vp, const Container<BaseSegment<double>>& segs, bool, int colour)
{
    DynamicArray<Vec3<double>> pnts;
    for (int i = 0; i < segs.Count(); i++) {
        const int div = vp.CurveSegCount(&segs.Get(i));
        ASRT(div>=1);
        segs.Get(i).CalcSpanDivPoints(pnts, div, false);
    }
    const Viewport::PixWalk walk(vp);
    for (int k = 0; k + 1 < pnts.Count(); k++)
        vp.DrawLine2D(walk.Pix(pnts.Get(k)), walk.Pix(pnts.Get(k + 1)), colour);
}
