// The arc tool's handles per mode, its clicks and drags and the refresh
// that puts typed values back onto the handles.
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "_KTL_/Geometry/VecUnit.h"

namespace {

// p turned by t about the tool CS's origin in its XY plane.
Vec3<double> ArcRotate(const CSys<double>& cs, const Vec3<double>& p, double t)
{
    const Vec3<double> d = p - cs.m_o;
    const double x = d.Dot(cs.m_i), y = d.Dot(cs.m_j), z = d.Dot(cs.m_k);
    const double c = std::cos(t), s = std::sin(t);
    return cs.m_o + cs.m_i * (x * c - y * s) + cs.m_j * (x * s + y * c) + cs.m_k * z;
}

} // namespace

void ArcTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        RefreshMode();
        RefreshRadius();
        RefreshAngle();
    }
    CsTool::Refresh();
}

void ArcTool::RefreshMode()
{
    if (!ModeTag().IsDirt())
        return;
    ModeRefr();
    FreeHnds();
    if (Phase().m_value < 1)
        PhaseM().m_value = 1;
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    switch (ModeValue()) {
    case kMode3Pnt: {
        MakeHnd(m_hnd_centre, 0, 0x400020);
        CsHnd& s = MakeHnd(m_hnd_start, 3, 0);
        CsHnd& e = MakeHnd(m_hnd_end, 2, 0);
        MakeHnd(m_hnd_mid, 1, 0);
        s.MoveConstr(new PivConstr(e));
        e.MoveConstr(new PivConstr(s));
        active_hnd = &e;
        break;
    }
    case kModeTangent: {
        MakeHnd(m_hnd_centre, 0, 0x400020);
        CsHnd& s = MakeHnd(m_hnd_start, 7, 0);
        CsHnd& e = MakeHnd(m_hnd_end, 6, 0);
        CsHnd& sb = MakeHnd(m_hnd_start_back, 5, 0);
        CsHnd& sf = MakeHnd(m_hnd_start_front, 4, 0);
        CsHnd& eb = MakeHnd(m_hnd_end_back, 3, 0);
        CsHnd& ef = MakeHnd(m_hnd_end_front, 2, 0);
        s.MoveConstr(new PivConstr(e));
        e.MoveConstr(new PivConstr(s));
        sb.MoveConstr(new PivConstr(s));
        sf.MoveConstr(new PivConstr(s));
        eb.MoveConstr(new PivConstr(e));
        ef.MoveConstr(new PivConstr(e));
        active_hnd = &e;
        break;
    }
    case kModeAngle: {
        CsHnd& c = MakeHnd(m_hnd_centre, 0, 0x400020);
        CsHnd& s = MakeHnd(m_hnd_start, 4, 0);
        CsHnd& e = MakeHnd(m_hnd_end, 3, 0);
        CsHnd& m = MakeHnd(m_hnd_mid, 2, 0);
        s.MoveConstr(new PivConstr(c));
        e.MoveConstr(new PivConstr(c));
        m.MoveConstr(new PivConstr(c));
        active_hnd = &s;
        break;
    }
    default:
        return;
    }
    (void)SizeM().RadiusDirt();
    (void)SizeM().AngleDirt();
}

void ArcTool::RefreshRadius()
{
    if (!IsPhase() || !Size().RadiusTag().IsDirt())
        return;
    SizeM().RadiusRefr();
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    const double r = Radius(), a = Angle();
    if (m_hnd_start.IsEmpty())
        return;
    m_hnd_start->SetPos(cs.m_o + Unit(cs.m_i) * r);
    const Vec3<double> s = m_hnd_start->Pos();
    const Vec3<double> c = m_hnd_centre.IsObj() ? m_hnd_centre->Pos() : cs.m_o;
    if (m_hnd_mid.IsObj())
        m_hnd_mid->SetPos(c + Unit(ArcRotate(cs, s, a / 2) - c) * r);
    if (m_hnd_end.IsObj())
        m_hnd_end->SetPos(c + Unit(ArcRotate(cs, s, a) - c) * r);
}

void ArcTool::RefreshAngle()
{
    if (!IsPhase() || !Size().AngleTag().IsDirt())
        return;
    SizeM().AngleRefr();
    CSys<double> cs;
    if (!ToolCs(cs) || m_hnd_start.IsEmpty())
        return;
    const double a = Angle();
    const Vec3<double> s = m_hnd_start->Pos();
    const int mode = ModeValue();
    if (mode == kModeTangent) {
        if (m_hnd_end.IsEmpty())
            return;
        m_hnd_end->SetPos(ArcRotate(cs, s, a));
        PlaceTangentHnds();
        return;
    }
    if (mode != kMode3Pnt && mode != kModeAngle)
        return;
    if (m_hnd_mid.IsEmpty())
        return;
    m_hnd_mid->SetPos(ArcRotate(cs, s, a / 2));
    if (m_hnd_end.IsObj())
        m_hnd_end->SetPos(ArcRotate(cs, s, a));
}

void ArcTool::PlaceTangentHnds()
{
    CSys<double> cs;
    if (!ToolCs(cs) || m_hnd_start.IsEmpty() || m_hnd_end.IsEmpty())
        return;
    const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
    const double a = Angle();
    const double u = (s - e).Length() / 3 * (a > 0 ? 1 : -1);
    const Vec3<double> t1 = cs.m_j;
    const Vec3<double> t2 = ArcRotate(cs, cs.m_o + cs.m_j, a) - cs.m_o;
    const struct {
        SObject<CsHnd>* slot;
        Vec3<double> p;
    } places[] = {{&m_hnd_start_front, s + t1 * u},
                  {&m_hnd_start_back, s - t1 * u},
                  {&m_hnd_end_back, e - t2 * u},
                  {&m_hnd_end_front, e + t2 * u}};
    for (const auto& place : places) {
        if (place.slot->IsEmpty())
            return;
        place.slot->ObjM().SetPos(place.p);
    }
}

void ArcTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    if (Fix().m_value != 0 && Radius() < 1e-10)
        FixDirt().m_value = 0;
    if (Fix().m_value == 0) {
        SizeM().RadiusDirt().m_value = 0;
        SizeM().AngleDirt().m_value = 0;
    }
    CsTool::ProcessFirstDown(event, scene);
    (void)ModeDirt();
    RefreshMode();
    if (Fix().m_value != 0 && m_hnd_centre.IsObj())
        active_hnd = &m_hnd_centre.ObjM();
}

void ArcTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    const Vec3<double> p = event.Ray().m_pnt;
    const int mode = ModeValue();
    const auto place = [this, &p](SObject<CsHnd>& slot) {
        slot->SetPosAndStart(p);
        active_hnd = &slot.ObjM();
    };
    if (mode == kMode3Pnt && m_hnd_start.IsObj() && m_hnd_end.IsObj() && m_hnd_mid.IsObj()) {
        const Vec3<double> s = m_hnd_start->Pos();
        const bool se = ArcTool::Coincide(s, m_hnd_end->Pos()), sm = ArcTool::Coincide(s, m_hnd_mid->Pos());
        if (se || sm) {
            PhaseDirt().m_value = se && sm ? 1 : 2;
            place(se ? m_hnd_end : m_hnd_mid);
            // The point farther from the start is always the end.
            CsHnd& mid = m_hnd_mid.ObjM();
            CsHnd& end = m_hnd_end.ObjM();
            if ((s - mid.Pos()).Length() > (s - end.Pos()).Length()) {
                const Vec3<double> mp = mid.Pos(), ms = mid.DragStart();
                mid.SetPosAndStart(end.DragStart());
                mid.SetPos(end.Pos());
                end.SetPosAndStart(ms);
                end.SetPos(mp);
                if (active_hnd.IsObj())
                    active_hnd = &active_hnd.Obj() == &end ? &mid : &end;
            }
        }
    } else if (mode == kModeTangent && Phase().m_value == 1 && m_hnd_start.IsObj() && m_hnd_end.IsObj()) {
        const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
        if (ArcTool::Coincide(s, e))
            place(m_hnd_end);
        else if ((p - s).Length() > (s - e).Length() && m_hnd_end_front.IsObj())
            place(m_hnd_end_front);
        else if (m_hnd_end_back.IsObj())
            place(m_hnd_end_back);
        PhaseDirt().m_value += 1;
    } else if (mode == kModeAngle && Phase().m_value == 1 && m_hnd_start.IsObj() && m_hnd_end.IsObj() &&
               m_hnd_centre.IsObj()) {
        const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
        if (ArcTool::Coincide(s, e) && ArcTool::Coincide(m_hnd_centre->Pos(), e)) {
            m_hnd_end->SetPosAndStart(p);
            place(m_hnd_start);
        } else {
            place(m_hnd_end);
            PhaseDirt().m_value += 1;
        }
    }
    (void)ProcessDrag(event, scene);
}

int ArcTool::ProcessDrag(BEvent& event, Scene& scene)
{
    (void)CsTool::ProcessDrag(event, scene);
    RefreshByHnds();
    return 9;
}

bool ArcTool::StepDistance(double& d) const
{
    if (!IsStep() || Step().m_value == 0 || !StepDistTag().IsData())
        return false;
    d = StepDist().m_value;
    return std::isfinite(d) && d > 0;
}

bool ArcTool::QuantiseToStep(double& r, double d)
{
    if (!std::isfinite(d) || d <= 0)
        return false;
    return RectTool::SnapToStep(r, d);
}

bool ArcTool::DragTangent()
{
    const Hnd* act = active_hnd.IsObj() ? &active_hnd.Obj() : nullptr;
    const auto is = [act](const SObject<CsHnd>& slot) { return slot.IsObj() && act == &slot.Obj(); };
    if (m_hnd_start.IsEmpty() || m_hnd_end.IsEmpty() || m_hnd_start_front.IsEmpty() || m_hnd_end_back.IsEmpty() ||
        m_hnd_start_back.IsEmpty() || m_hnd_end_front.IsEmpty() || m_hnd_centre.IsEmpty())
        return false;
    const Vec3<double> s = m_hnd_start->Pos(), e = m_hnd_end->Pos();
    Vec3<double> apex;
    bool found = false;
    if (is(m_hnd_start) || is(m_hnd_end_back))
        found = CalcTangentApex(e, m_hnd_end_back->Pos(), s, apex);
    else if (is(m_hnd_end) || is(m_hnd_start_front))
        found = CalcTangentApex(s, m_hnd_start_front->Pos(), e, apex);
    else if (is(m_hnd_start_back))
        found = CalcTangentApexBack(s, m_hnd_start_back->Pos(), e, apex);
    else if (is(m_hnd_end_front))
        found = CalcTangentApexBack(e, m_hnd_end_front->Pos(), s, apex);
    else
        return false;
    // No apex: nothing follows but the dragged handle.
    if (!found)
        return false;
    Vec3<double> b(0, 0, 0);
    AlignTangentHnds(act, apex, &b);
    RefreshCenter(apex);
    if (!m_hnd_centre->IsActive())
        return false;
    const Vec3<double> c = m_hnd_centre->Pos();
    const double r = (s - c).Length();
    SizeM().RadiusM().m_value = r;
    if (r != 0)
        SizeM().AngleM().m_value = CalcArcAngle(c, s, c + Unit(b) * r, e);
    return true;
}

void ArcTool::RefreshByHnds()
{
    if (active_hnd.IsEmpty())
        return;
    const Hnd* act = &active_hnd.Obj();
    const auto is = [act](const SObject<CsHnd>& slot) { return slot.IsObj() && act == &slot.Obj(); };
    // False where the step leaves R, A and the tool CS as they were.
    const auto update = [&]() {
        const int mode = ModeValue();
        if (mode == kMode3Pnt) {
            if (Phase().m_value != 2 || !(is(m_hnd_start) || is(m_hnd_end) || is(m_hnd_mid)) || m_hnd_centre.IsEmpty())
                return true;
            RefreshCenter(Vec3<double>(0, 0, 0));
            // Collinear points have no centre.
            if (!m_hnd_centre->IsActive())
                return false;
            const Vec3<double> c = m_hnd_centre->Pos();
            SizeM().AngleDirtSynap().m_value =
                CalcArcAngle(c, m_hnd_start->Pos(), m_hnd_mid->Pos(), m_hnd_end->Pos());
            SizeM().RadiusDirtSynap().m_value = (m_hnd_start->Pos() - c).Length();
            return true;
        }
        if (mode == kModeTangent)
            return Phase().m_value != 2 || DragTangent();
        if (mode != kModeAngle || m_hnd_centre.IsEmpty())
            return true;
        const Vec3<double> c = m_hnd_centre->Pos();
        if (is(m_hnd_start)) {
            if (Phase().m_value == 1)
                SizeM().RadiusM().m_value = (m_hnd_start->Pos() - c).Length();
            (void)SizeM().RadiusDirt();
        } else if (is(m_hnd_mid)) {
            double r = (m_hnd_mid->Pos() - c).Length();
            double d = 0;
            if (StepDistance(d))
                (void)QuantiseToStep(r, d);
            SizeM().RadiusDirt().m_value = r;
        } else if (is(m_hnd_end) && m_tool_csys.IsObj()) {
            SizeM().AngleDirt().m_value = AngleTool::CalcAngle(m_tool_csys.Obj(), m_hnd_end->Pos(), Angle());
        }
        return true;
    };
    if (update() && m_hnd_centre.IsObj() && m_hnd_start.IsObj())
        SetToolCsByPnts(m_hnd_centre->Pos(), m_hnd_start->Pos());
}
