#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolHnds.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace angle_tool {

constexpr double kPi = std::numbers::pi;

// k for the arc with step d: the nearest whole step, halves away from 0.
double StepOf(double arc, double d)
{
    const double half = 0.5 * d;
    return arc > 0 ? std::floor((arc + half) / d) : std::ceil((arc - half) / d);
}

} // namespace angle_tool

AngleTool::~AngleTool()
{
    cs_tool_hnds::Free(*this, {&m_scale, &m_seg, &m_angle, &m_radius, &m_centre});
}

const Hnd& AngleTool::BaseHnd() const
{
    ASRT(m_centre.IsObj());
    return m_centre.Obj();
}

void AngleTool::Reset()
{
    cs_tool_hnds::Free(*this, {&m_centre, &m_radius, &m_angle, &m_scale, &m_seg});
    CsTool::Reset();
}

double AngleTool::CalcAngle(const CSys<double>& cs, const Vec3<double>& p, double previous)
{
    using angle_tool::kPi;
    const Vec3<double> d = p - cs.m_o;
    const double u = d.Dot(cs.m_i);
    const double v = d.Dot(cs.m_j);
    const double len = std::sqrt(u * u + v * v);
    double a = -1;
    if (len != 0)
        a = std::acos(std::fmax(-1.0, std::fmin(1.0, u / len)));
    if (v < 0)
        a = 2 * kPi - a;
    if (a > kPi)
        a -= 2 * kPi;
    if (a > -1e-10 && a < 1e-10)
        a = 0;
    else if (a > 3.141592653489793 && a < 3.141592653689793)
        a = kPi;
    const double n = std::trunc(previous / kPi);
    const double turn = 2 * kPi;
    if (previous > 0 || (previous == 0 && a > 0)) {
        const double lo = n * kPi - kPi / 2;
        return a - turn * std::floor((a - lo) / turn);
    }
    const double hi = n * kPi + kPi / 2;
    return a + turn * std::floor((hi - a) / turn);
}

void AngleTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    RadiusDirt().m_value = 0;
    AngleDirt().m_value = 0;
    CsTool::ProcessFirstDown(event, scene);
    Vec3<double> p;
    event.ScenePoint(p);
    active_hnd = &cs_tool_hnds::OwnCs(*this, m_centre, p, 0x400020, 1);
    PhaseDirt().m_value = 1;
}

void AngleTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (active_hnd.IsObj() && !active_hnd->IsZeroDistPick()) {
        (void)ProcessDrag(event, scene);
        return;
    }
    Vec3<double> p;
    event.ScenePoint(p);
    const int phase = Phase().m_value;
    if (phase == 1) {
        Hnd& r = cs_tool_hnds::OwnCs(*this, m_radius, p, 0x100, 2);
        cs_tool_hnds::Pivot(m_centre.ObjM(), r);
        cs_tool_hnds::Pivot(r, m_centre.ObjM());
        PhaseDirt().m_value = 2;
        active_hnd = &r;
    } else if (phase == 2) {
        const double tol = event.IsViewport() ? 0.01 * event.ViewportC().PixSize() : 1.5873015873015873e-06;
        const Vec3<double> d = m_centre.Obj().Pos() - m_radius.Obj().Pos();
        if (std::fabs(d.x) > tol || std::fabs(d.y) > tol || std::fabs(d.z) > tol) {
            Hnd& a = cs_tool_hnds::OwnCs(*this, m_angle, p, 0, 3);
            cs_tool_hnds::Pivot(a, m_centre.ObjM());
            if (Mode().m_value == 2) {
                cs_tool_hnds::OwnCs(*this, m_scale, p, 2, 3);
                ScaleDirt().m_value = 0.5;
            }
            PhaseDirt().m_value = 3;
            active_hnd = &a;
        } else {
            active_hnd = &m_radius.ObjM();
        }
    }
    (void)ProcessDrag(event, scene);
}

int AngleTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int e = CsTool::ProcessDrag(event, scene);
    ASRT(e != err);
    CSys<double> cs;
    if (e != 0 || active_hnd.IsEmpty() || !ToolCs(cs))
        return 9;
    const Hnd* a = active_hnd.ObjP();
    const Vec3<double> p = a->Pos();
    if (a == cs_tool_hnds::Ptr(m_radius) && m_centre.IsObj()) {
        const Vec3<double> c = m_centre.Obj().Pos();
        RadiusDirt().m_value = (p - c).Length();
        // The handle is where the cursor put it: the refresh leaves it.
        RadiusRefr();
        AngleTagM().SetDirt();
        ScaleTagM().SetDirt();
        SetToolCsByPnts(c, p);
    } else if (a == cs_tool_hnds::Ptr(m_angle)) {
        AngleDirt().m_value = CalcAngle(cs, p, Angle().m_value);
        SnapToStep();
    } else if (a == cs_tool_hnds::Ptr(m_seg)) {
        AngleSegDirt().m_value = CalcAngle(cs, p, AngleSeg().m_value);
    } else if (a == cs_tool_hnds::Ptr(m_scale) && m_centre.IsObj() && m_radius.IsObj()) {
        const Vec3<double> c = m_centre.Obj().Pos();
        const Vec3<double> r = m_radius.Obj().Pos() - c;
        const double rr = r.Dot(r);
        const double t = rr == 0 ? 0 : (p - c).Dot(r) / rr;
        cs_tool_hnds::MoveTo(m_scale.ObjM(), c + r * t);
        ScaleDirt().m_value = t;
    }
    return 9;
}

bool AngleTool::StepCount(int& k, double& rm, double& d) const
{
    if (!StepTag().IsData() || Step().m_value == 0)
        return false;
    const double radius = Radius().m_value;
    const double scale = Scale().m_value;
    rm = (radius - scale * radius) * 0.5 + scale * radius;
    d = StepDist().m_value;
    // A step needs a length and a circle to step along.
    if (!(d > 0) || !(rm > 0))
        return false;
    const double steps = angle_tool::StepOf(Angle().m_value * rm, d);
    if (!(steps >= std::numeric_limits<int>::min() && steps <= std::numeric_limits<int>::max()))
        return false;
    k = int(steps);
    return true;
}

void AngleTool::SnapToStep()
{
    int k = 0;
    double rm = 0, d = 0;
    if (!StepCount(k, rm, d))
        return;
    const double arc = Angle().m_value * rm;
    const double half = 0.5 * d;
    double w = k * d;
    if (arc - w > half)
        w += d;
    else if (arc - w < -half)
        w -= d;
    AngleM().m_value = w / rm;
    CSys<double> cs;
    if (m_angle.IsObj() && m_centre.IsObj() && ToolCs(cs)) {
        Vec3<double> dir = cs.m_i * std::cos(Angle().m_value) + cs.m_j * std::sin(Angle().m_value);
        dir.Normalize();
        cs_tool_hnds::MoveTo(m_angle.ObjM(), m_centre.Obj().Pos() + dir * rm);
    }
}

Vec3<double> AngleTool::TurnedRadius(double a) const
{
    const Vec3<double> r = m_radius.Obj().Pos();
    CSys<double> cs;
    if (!ToolCs(cs))
        return r;
    const Vec3<double> d = r - cs.m_o;
    const double x = d.Dot(cs.m_i), y = d.Dot(cs.m_j), z = d.Dot(cs.m_k);
    const double c = std::cos(a), s = std::sin(a);
    return cs.m_o + cs.m_i * (x * c - y * s) + cs.m_j * (x * s + y * c) + cs.m_k * z;
}

void AngleTool::PlaceAngleHnd()
{
    if (m_angle.IsObj() && m_radius.IsObj())
        cs_tool_hnds::MoveTo(m_angle.ObjM(), TurnedRadius(Angle().m_value));
}

void AngleTool::PlaceSegHnd()
{
    if (m_angle.IsEmpty() || m_radius.IsEmpty())
        return;
    if (m_seg.IsEmpty()) {
        Hnd& s = cs_tool_hnds::OwnCs(*this, m_seg, m_angle.Obj().Pos(), 0, 2);
        cs_tool_hnds::Pivot(s, m_centre.ObjM());
    }
    m_seg.ObjM().Activate();
    cs_tool_hnds::MoveTo(m_seg.ObjM(), TurnedRadius(AngleSeg().m_value));
}

void AngleTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        CSys<double> cs;
        const bool has_cs = ToolCs(cs);
        if (RadiusTag().IsDirt() && m_radius.IsObj()) {
            RadiusRefr();
            if (has_cs)
                cs_tool_hnds::MoveTo(m_radius.ObjM(), cs.m_o + cs.m_i * Radius().m_value);
        }
        const bool seg_linked = IsSegCount() && SegCount().m_value >= 2;
        if (AngleTag().IsDirt()) {
            PlaceAngleHnd();
            if (seg_linked) {
                AngleSegM().m_value = Angle().m_value / (SegCount().m_value - 1);
                if (AngleTag().IsDirt()) {
                    AngleRefr();
                    PlaceSegHnd();
                }
            }
        }
        if (AngleSegTag().IsDirt()) {
            if (seg_linked) {
                AngleM().m_value = AngleSeg().m_value * (SegCount().m_value - 1);
                AngleSegRefr();
                PlaceAngleHnd();
                PlaceSegHnd();
            } else if (m_seg.IsObj()) {
                m_seg.ObjM().Deactivate();
            }
        }
        if (ScaleTag().IsDirt() && m_scale.IsObj()) {
            ScaleRefr();
            ScaleM().m_value = std::fmax(0.0, std::fmin(1.0, Scale().m_value));
            if (has_cs)
                cs_tool_hnds::MoveTo(m_scale.ObjM(), cs.m_o + cs.m_i * (Scale().m_value * Radius().m_value));
        }
    }
    CsTool::Refresh();
}

void AngleTool::DrawAngle(Viewport& vp, bool show_dist, bool show_arc)
{
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    int k = 0;
    double rm = 0, d = 0;
    if (m_centre.IsObj() && m_angle.IsObj() && StepCount(k, rm, d)) {
        Vec3<double> dir = m_angle.Obj().Pos() - m_centre.Obj().Pos();
        dir.Normalize();
        const double x = dir.Dot(cs.m_i), y = dir.Dot(cs.m_j), z = dir.Dot(cs.m_k);
        const double sign = Angle().m_value > 0 ? 1 : -1;
        const Vec3<double> side = cs.m_i * (-y * sign) + cs.m_j * (x * sign) + cs.m_k * z;
        const Vec3<double> at = m_angle.Obj().Pos() + side * (14 * vp.PixSize());
        char text[32];
        std::snprintf(text, sizeof text, "s %d", k);
        vp.DrawText2D(vp.WorldToPix(at), text, 1, 4);
    }
    if (!vp.IsPlaneEdgeOn(WorkUcs().CSysC()) && m_centre.IsObj()) {
        const Vec3<double>& c = m_centre.Obj().Pos();
        if (m_radius.IsObj())
            vp.DrawLine2D(vp.WorldToPix(c), vp.WorldToPix(m_radius.Obj().Pos()), 1);
        if (m_angle.IsObj())
            vp.DrawLine2D(vp.WorldToPix(c), vp.WorldToPix(m_angle.Obj().Pos()), 0);
        if (show_dist && m_radius.IsObj())
            vp.DrawDist(c, m_radius.Obj().Pos(), nullptr);
        if (show_arc && m_angle.IsObj() && m_radius.IsObj())
            vp.DrawAngle(m_radius.Obj().Pos(), c, m_angle.Obj().Pos(), 1);
    }
    if (show_dist && m_depth_hnd.IsObj() && m_centre.IsObj())
        vp.DrawDist(m_centre.Obj().Pos(), m_depth_hnd.Obj().Pos(), nullptr);
}
