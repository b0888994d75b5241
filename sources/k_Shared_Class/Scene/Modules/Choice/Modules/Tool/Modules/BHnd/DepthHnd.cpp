#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/DepthHnd.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

DepthHnd::DepthHnd(const Vec3<double>& p, CsTool& tool) : Hnd(&tool.DepthTagM(), p), ex_tool(&tool) {}

void DepthHnd::CalcPos()
{
    CSys<double> cs;
    if (!ex_tool->ToolCs(cs) || !ex_tool->HasBaseHnd())
        return;
    m_pos = m_drag_start = ex_tool->BaseHnd().Pos() + cs.m_k * TagDbl();
}

void DepthHnd::DrawDist(Viewport& vp) const
{
    if (ex_tool->HasBaseHnd())
        vp.DrawDist(ex_tool->BaseHnd().Pos(), m_pos, nullptr);
}

bool DepthHnd::Draw(Viewport& vp) const
{
    CSys<double> cs;
    if (!ex_tool->ToolCs(cs))
        return false;
    const int view = vp.PlaneView(cs);
    if (IsPassive(view))
        return false;
    const double s = ToolHndDraw::PixSizeAt(vp, m_pos);
    const Vec3<double>& p = m_pos;
    if (view != 0) {
        const Vec3<double> x = ToolHndDraw::Unit(cs.m_i) * (8 * s), y = ToolHndDraw::Unit(cs.m_j) * (8 * s), z = ToolHndDraw::Unit(cs.m_k);
        ToolHndDraw::Line(vp, p + x, p + y, Viewport::kGreen);
        ToolHndDraw::Line(vp, p - x, p + y, Viewport::kGreen);
        ToolHndDraw::Line(vp, p + x, p - y, Viewport::kGreen);
        ToolHndDraw::Line(vp, p - x, p - y, Viewport::kGreen);
        ToolHndDraw::Line(vp, p, p - z * z.Dot(p - cs.m_o), 0);
        return true;
    }
    if (!ex_tool->HndsBox2D().active)
        return false;
    Vec3<double> a, b;
    ToolHndDraw::BoxCorners(ex_tool->HndsBox2D(), ex_tool->WorkUcs().CSysC(), TagDbl(), a, b);
    ToolHndDraw::Line(vp, a, b, Viewport::kGreen);
    return false;
}

void DepthHnd::MoveToEvent(const BEvent& event)
{
    CSys<double> cs;
    if (!ex_tool->ToolCs(cs) || !ex_tool->HasBaseHnd())
        return;
    const Vec3<double> b = ex_tool->BaseHnd().Pos();
    const Vec3<double>& z = cs.m_k;
    // The depth of the scene point, measured along Z from the base.
    const auto along_z = [&]() {
        Vec3<double> e;
        event.ScenePoint(e);
        const double zz = z.Dot(z);
        return zz == 0 ? 0.0 : z.Dot(e - b) / zz;
    };
    double t = 0;
    if (event.PAxis().IsOrtho()) {
        t = along_z();
    } else {
        const BRay<double>& ray = event.Ray();
        const Vec3<double>& d = ray.m_norm;
        const double a = z.Dot(z), bd = z.Dot(d), c = d.Dot(d);
        const Vec3<double> w = b - ray.m_pnt;
        const double den = a * c - bd * bd;
        if (bd != 0 && den != 0) {
            t = (bd * w.Dot(d) - c * w.Dot(z)) / den;
            const Vec3<double> on_line = b + z * t;
            const Vec3<double> on_ray = ray.m_pnt + d * ((w.Dot(d) + t * bd) / c);
            if ((on_line - on_ray).Length() / event.PixSize() > 80) {
                t = along_z();
                m_pos = b + z * t;
            }
        }
    }
    const EventPick<double>* pick = event.ChoosePick();
    if (pick == nullptr || (std::uint32_t(pick->m_flags) & (0x8000u | 0x4000u | 0x1000u)) == 0)
        event.QuantizeToGrid(t);
    SetTagDbl(t);
    CalcPos();
}
