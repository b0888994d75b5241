// The circle tool's refresh, clicks and drags: the handles built for the
// mode and placed from the radii, a dragged handle turned back into radii,
// centre and direction, and the drawing.
#include <cmath>
#include <utility>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"

using CsToolParts::Coincide;
using ToolHndDraw::Unit;

namespace {

using V = Vec3<double>;

bool Is(const SObject<CsHnd>& slot, const Hnd& hnd)
{
    return slot.IsObj() && &slot.Obj() == &hnd;
}

} // namespace

void CircTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        RefreshMode();
        RefreshRadiusA();
        RefreshRadiusB();
        if (ToolRayBuffTag().IsDirt()) {
            ToolRayBuffRefr();
            CSys<double> cs;
            if (m_hnd_centre.IsObj() && ToolCs(cs))
                m_hnd_centre->SetPosAndStart(cs.m_o);
            SizeM().RadiusATagM().SetDirt();
            RefreshRadiusA();
            SizeM().RadiusBTagM().SetDirt();
            RefreshRadiusB();
        }
    }
    CsTool::Refresh();
}

void CircTool::RefreshMode()
{
    if (!ModeTag().IsDirt())
        return;
    ModeRefr();
    ReleaseHnds();
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    const auto make = [this](SObject<CsHnd>& slot, std::int32_t id, std::int32_t flags) -> CsHnd& {
        return CsToolParts::MakeHnd(*this, slot, id, flags);
    };
    CsHnd& centre = make(m_hnd_centre, 0, 0x400020);
    switch (ModeValue()) {
    case kModeDiameter: {
        CsHnd& first = make(m_hnd_p1, 2, 0);
        CsHnd& second = make(m_hnd_p2, Hnd::kTopPriority, 0);
        second.MoveConstr(new PivConstr(first));
        first.MoveConstr(new PivConstr(second));
        active_hnd = &second;
        break;
    }
    case kModePoint3:
        active_hnd = &make(m_hnd_p1, Hnd::kTopPriority, 0);
        break;
    case kModeElliptic: {
        CsHnd& radius = make(m_hnd_radius, Hnd::kTopPriority, 0);
        (void)make(m_hnd_radius_b, 2, 8);
        radius.MoveConstr(new PivConstr(centre));
        centre.MoveConstr(new PivConstr(radius));
        active_hnd = &radius;
        const double a = Size().RadiusA().m_value;
        if (a != 0 && Size().RadiusB().m_value == 0)
            SizeM().RadiusBDirt().m_value = a;
        break;
    }
    default: {
        CsHnd& radius = make(m_hnd_radius, Hnd::kTopPriority, 0);
        radius.MoveConstr(new PivConstr(centre));
        active_hnd = &radius;
        break;
    }
    }
    SizeM().RadiusATagM().SetDirt();
    RefreshRadiusA();
    SizeM().RadiusBTagM().SetDirt();
    RefreshRadiusB();
}

void CircTool::RefreshRadiusA()
{
    if (!Size().RadiusATag().IsDirt())
        return;
    SizeM().RadiusARefr();
    CSys<double> cs;
    // Without handles (no tool CS when they were built) there is nothing to
    // place.
    if (!ToolCs(cs) || m_hnd_centre.IsEmpty())
        return;
    const V c = m_hnd_centre->Pos();
    const double r = Size().RadiusA().m_value;
    const V xn = Unit(cs.m_i), yn = Unit(cs.m_j);
    switch (ModeValue()) {
    case kModeDiameter:
        if (m_hnd_p1.IsObj())
            m_hnd_p1->SetPos(c + xn * r);
        if (m_hnd_p2.IsObj())
            m_hnd_p2->SetPos(c - xn * r);
        return;
    case kModePoint3: {
        const std::pair<SObject<CsHnd>*, V> points[] = {{&m_hnd_p1, xn}, {&m_hnd_p2, yn}, {&m_hnd_p3, -xn}};
        for (const auto& [slot, fallback] : points) {
            if (slot->IsEmpty())
                continue;
            const V p = (*slot)->Pos();
            (*slot)->SetPos(c + Unit(Coincide(p, c) ? fallback : p - c) * r);
        }
        return;
    }
    default:
        if (m_hnd_radius.IsObj())
            m_hnd_radius->SetPos(c + xn * r);
        return;
    }
}

void CircTool::RefreshRadiusB()
{
    if (!Size().RadiusBTag().IsDirt())
        return;
    SizeM().RadiusBRefr();
    RefreshRadiusBHnd();
}

void CircTool::RefreshRadiusBHnd()
{
    CSys<double> cs;
    if (m_hnd_radius_b.IsEmpty() || !ToolCs(cs))
        return;
    m_hnd_radius_b->SetPosAndStart(cs.m_o + Unit(cs.m_j) * Size().RadiusB().m_value);
}

void CircTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    if (Fix().m_value != 0 && Size().RadiusA().m_value < 1e-10)
        FixDirt().m_value = 0;
    if (Fix().m_value == 0) {
        SizeM().RadiusADirt().m_value = 0;
        SizeM().RadiusBDirt().m_value = 0;
    }
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
    (void)ModeDirt();
    RefreshMode();
    if (Fix().m_value != 0 && m_hnd_centre.IsObj())
        active_hnd = &m_hnd_centre.ObjM();
}

void CircTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    PhaseDirt().m_value += 1;
    if (active_hnd.IsObj() && active_hnd->IsZeroDistPick()) {
        // A point left on its partner stays active, so that the following
        // drag and click place it again.
        const auto keep_if = [this](SObject<CsHnd>& a, SObject<CsHnd>& b) {
            if (a.IsObj() && b.IsObj() && Coincide(a->Pos(), b->Pos())) {
                active_hnd = &b.ObjM();
                return true;
            }
            return false;
        };
        switch (ModeValue()) {
        case kModeDiameter:
            (void)keep_if(m_hnd_p1, m_hnd_p2);
            break;
        case kModePoint3: {
            SObject<CsHnd>* added = m_hnd_p2.IsEmpty() ? &m_hnd_p2 : m_hnd_p3.IsEmpty() ? &m_hnd_p3 : nullptr;
            if (added != nullptr) {
                CsHnd& hnd = CsToolParts::MakeHnd(*this, *added, 2, 0);
                hnd.SetPosAndStart(event.Ray().m_pnt);
                active_hnd = &hnd;
            } else if (!keep_if(m_hnd_p1, m_hnd_p2)) {
                (void)keep_if(m_hnd_p1, m_hnd_p3);
            }
            break;
        }
        case kModeElliptic:
            if (!keep_if(m_hnd_centre, m_hnd_radius))
                (void)keep_if(m_hnd_centre, m_hnd_radius_b);
            break;
        default:
            (void)keep_if(m_hnd_centre, m_hnd_radius);
            break;
        }
    }
    (void)ProcessDrag(event, scene);
}

int CircTool::ProcessDrag(BEvent& event, Scene& scene)
{
    if (CsToolParts::IsNone(CsTool::ProcessDrag(event, scene)))
        RefreshByHnds();
    return 9;
}

void CircTool::RefreshByHnds()
{
    CSys<double> cs;
    if (active_hnd.IsEmpty() || !ToolCs(cs))
        return;
    const Hnd& h = active_hnd.Obj();
    switch (ModeValue()) {
    case kModeDiameter:
        if ((Is(m_hnd_p1, h) || Is(m_hnd_p2, h)) && m_hnd_p1.IsObj() && m_hnd_p2.IsObj()) {
            const V d = m_hnd_p1->Pos() - m_hnd_p2->Pos();
            SizeM().RadiusADirt().m_value = d.Length() / 2;
            RefreshDiamCenter();
            SetToolCsDir(Unit(d));
        }
        return;
    case kModePoint3:
        if ((Is(m_hnd_p1, h) || Is(m_hnd_p2, h) || Is(m_hnd_p3, h)) && m_hnd_centre.IsObj()) {
            Refresh3PntCenter();
            const V c = m_hnd_centre->Pos();
            SizeM().RadiusADirt().m_value = (m_hnd_p1->Pos() - c).Length();
            SetToolCsDir(Unit(h.Pos() - c));
        }
        return;
    case kModeElliptic:
        if (Is(m_hnd_radius, h) && m_hnd_centre.IsObj()) {
            const V d = m_hnd_radius->Pos() - m_hnd_centre->Pos();
            SizeM().RadiusADirt().m_value = d.Length();
            if (Phase().m_value == 1)
                SizeM().RadiusBDirt().m_value = Size().RadiusA().m_value;
            RefreshRadiusBHnd();
            SetToolCsDir(Unit(d));
        } else if (Is(m_hnd_radius_b, h)) {
            const double yy = cs.m_j.Dot(cs.m_j);
            SizeM().RadiusBDirt().m_value = yy == 0 ? 0 : std::fabs((h.Pos() - cs.m_o).Dot(cs.m_j) / yy);
        }
        return;
    default:
        if (Is(m_hnd_radius, h) && m_hnd_centre.IsObj()) {
            const V d = m_hnd_radius->Pos() - m_hnd_centre->Pos();
            SizeM().RadiusADirt().m_value = d.Length();
            SetToolCsDir(Unit(d));
        }
        return;
    }
}

void CircTool::RefreshDiamCenter()
{
    ASRT(ModeValue() == kModeDiameter);
    if (m_hnd_centre.IsEmpty() || m_hnd_p1.IsEmpty() || m_hnd_p2.IsEmpty())
        return;
    const V c = (m_hnd_p1->Pos() + m_hnd_p2->Pos()) * 0.5;
    m_hnd_centre->SetPos(c);
    SetToolCsOrigin(c);
}

void CircTool::Refresh3PntCenter()
{
    ASRT(ModeValue() == kModePoint3);
    CSys<double> cs;
    if (!ToolCs(cs) || m_hnd_centre.IsEmpty() || m_hnd_p1.IsEmpty())
        return;
    const V n = cs.m_k, o = cs.m_o;
    const V p1 = m_hnd_p1->Pos();
    V c;
    if (m_hnd_p2.IsEmpty() && m_hnd_p3.IsEmpty())
        return;
    if (m_hnd_p3.IsEmpty()) {
        c = (p1 + m_hnd_p2->Pos()) * 0.5;
    } else if (m_hnd_p2.IsEmpty()) {
        c = (p1 + m_hnd_p3->Pos()) * 0.5;
    } else {
        const V p2 = m_hnd_p2->Pos(), p3 = m_hnd_p3->Pos();
        const bool c12 = Coincide(p1, p2), c23 = Coincide(p2, p3), c13 = Coincide(p1, p3);
        if (c12 && c23 && c13)
            return;
        if (!c12 && !c23 && !c13) {
            const V a = p1 - p2, b = p2 - p3, d = b.Cross(n);
            const double den = a.Dot(d);
            // Three points on one line have no circle through them: the
            // centre and the tool CS origin stay where they are.
            if (den == 0)
                return;
            const V m23 = (p2 + p3) * 0.5, m12 = (p1 + p2) * 0.5;
            c = m23 + d * ((m12 - m23).Dot(a) / den);
            const double nn = n.Dot(n);
            if (nn != 0)
                c = c - n * ((c - o).Dot(n) / nn);
        } else if (!c12) {
            c = (p1 + p2) * 0.5;
        } else if (!c23) {
            c = (p2 + p3) * 0.5;
        } else {
            c = (p1 + p3) * 0.5;
        }
    }
    m_hnd_centre->SetPos(c);
    SetToolCsOrigin(c);
}

void CircTool::AllocEllipseArcs(Container<BaseSegment<double>>& segs, double a, double b)
{
    // Not above 0 also takes NaN; an infinite radius has no outline to draw.
    if (!(a > 0 && b > 0) || !std::isfinite(a) || !std::isfinite(b / a))
        return;
    const int first = segs.Count();
    CUR::AllocCircleArcs(segs, a);
    for (int i = first; i < segs.Count(); i++)
        segs.GetM(i).Scale2D(Vec2<double>(1, b / a));
}

void CircTool::DrawCirc(Viewport& vp, bool draw_curve, bool draw_texts)
{
    CSys<double> cs;
    if (!IsPhase() || !ToolCs(cs))
        return;
    if (!vp.IsPlaneEdgeOn(WorkUcs().CSysC())) {
        const auto guide = [&](const SObject<CsHnd>& from, const SObject<CsHnd>& to) {
            if (from.IsEmpty() || to.IsEmpty())
                return;
            ToolHndDraw::Line(vp, from->Pos(), to->Pos(), Viewport::kGreen);
            if (draw_texts)
                (void)vp.DrawDist(from->Pos(), to->Pos(), nullptr);
        };
        switch (ModeValue()) {
        case kModeDiameter:
            guide(m_hnd_p1, m_hnd_p2);
            break;
        case kModePoint3:
            if (active_hnd.IsObj() && !Is(m_hnd_centre, active_hnd.Obj()) && m_hnd_centre.IsObj()) {
                const V p = active_hnd->Pos();
                ToolHndDraw::Line(vp, p, m_hnd_centre->Pos(), Viewport::kGreen);
                if (draw_texts && m_hnd_p1.IsObj())
                    (void)vp.DrawDist(p, m_hnd_p1->Pos(), nullptr);
            }
            break;
        case kModeElliptic:
            guide(m_hnd_centre, m_hnd_radius);
            guide(m_hnd_centre, m_hnd_radius_b);
            break;
        default:
            guide(m_hnd_centre, m_hnd_radius);
            break;
        }
    }
    if (draw_curve) {
        Container<BaseSegment<double>> segs;
        const double a = Size().RadiusA().m_value;
        if (ModeValue() == kModeElliptic)
            AllocEllipseArcs(segs, a, Size().RadiusB().m_value);
        else if (std::isfinite(a))
            CUR::AllocCircleArcs(segs, a);
        for (int i = 0; i < segs.Count(); i++)
            BaseSegment<double>::ApplyCSys(segs.GetM(i), cs);
        CalcSpanDivPoints(vp, segs, 0, Viewport::kGrey);
        segs.DeleteItems();
    }
    if (draw_texts && m_depth_hnd.IsObj() && m_hnd_centre.IsObj())
        (void)vp.DrawDist(m_hnd_centre->Pos(), m_depth_hnd->Pos(), nullptr);
}
