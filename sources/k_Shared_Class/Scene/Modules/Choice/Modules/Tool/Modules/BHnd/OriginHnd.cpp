#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/OriginHnd.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

OriginHnd::OriginHnd(const Vec3<double>& p, CsTool& tool) : Hnd(p), ex_tool(&tool) {}

bool OriginHnd::Draw(Viewport& vp) const
{
    const CSys<double>& ucs = ex_tool->WorkUcs().CSysC();
    // An inactive handle box is no box: nothing to show the plane by.
    if (!IsActive() || vp.PlaneView(ucs) != 0 || !ex_tool->HndsBox2D().active)
        return false;
    Vec3<double> a, b;
    ToolHndDraw::BoxCorners(ex_tool->HndsBox2D(), ucs, 0, a, b);
    ToolHndDraw::Line(vp, a, b, Viewport::kGreen);
    return true;
}

void OriginHnd::MoveToEvent(const BEvent& event)
{
    // The view asserts that the event has one.
    const Viewport& vp = event.ViewportC();
    CsTool& tool = *ex_tool;
    CSys<double>& ucs = tool.WorkUcsM().CSysM();
    if (vp.IsPlaneFaceOn(ucs))
        return;
    const Vec3<double> n = ucs.m_k;
    Vec3<double> e;
    event.ScenePoint(e);
    const double nn = n.Dot(n);
    double d = nn == 0 ? 0.0 : n.Dot(e - ucs.m_o) / nn;
    event.QuantizeToGrid(d);
    if (d == 0)
        return;
    for (int i = 0; i < tool.m_hnd.Count(); i++) {
        SSlave<Hnd>* ref = tool.m_hnd.GetMP(i);
        if (ref == nullptr || !ref->IsObj())
            continue;
        Hnd& h = ref->ObjM();
        if (h.IsDepthHnd())
            h.SetTagDbl(h.TagDbl() - d);
        else
            h.SetPosAndStart(h.Pos() + n * d);
    }
    ucs.m_o = ucs.m_o + n * d;
    tool.ToolRayCsTagM().SetDirt();
}
