#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

CsHnd::CsHnd(const Vec3<double>& p, CsTool& tool, std::int32_t flags, std::int32_t priority)
    : Hnd(p), ex_tool(&tool), m_flags(flags)
{
    m_priority = priority;
}

const Ucs& CsHnd::WorkUcs() const
{
    return ex_tool->WorkUcs();
}

bool CsHnd::Draw(Viewport& vp) const
{
    CSys<double> cs;
    if (!ex_tool->HasToolCsys() || !ex_tool->ToolCs(cs) || !IsActive() || vp.PlaneView(cs) == 0)
        return false;
    const double s = ToolHndDraw::PixSizeAt(vp, m_pos);
    const Vec3<double> x = ToolHndDraw::Unit(cs.m_i), y = ToolHndDraw::Unit(cs.m_j);
    const Vec3<double>& p = m_pos;
    if ((m_flags & 0x20) != 0) {
        ToolHndDraw::Line(vp, p + x * (8 * s), p - x * (8 * s), Viewport::kGreen);
        ToolHndDraw::Line(vp, p + y * (8 * s), p - y * (8 * s), Viewport::kGreen);
    } else if ((m_flags & 0x8) != 0) {
        for (const double side : {1.5, -1.5})
            ToolHndDraw::Line(vp, p + x * (8 * s) + y * (side * s), p - x * (8 * s) + y * (side * s), Viewport::kGreen);
    } else if ((m_flags & 0x10) != 0) {
        for (const double side : {1.5, -1.5})
            ToolHndDraw::Line(vp, p + y * (8 * s) + x * (side * s), p - y * (8 * s) + x * (side * s), Viewport::kGreen);
    } else if ((m_flags & 0x2) != 0) {
        ToolHndDraw::Line(vp, p + y * (6 * s), p - y * (6 * s), Viewport::kGreen);
    } else if ((m_flags & 0x4) != 0) {
        ToolHndDraw::Line(vp, p + x * (6 * s), p - x * (6 * s), Viewport::kGreen);
    } else {
        vp.DrawPnt(p, 2, Viewport::kGreen);
    }
    return true;
}

namespace {

// The first handle of the list other than self whose flags hold flag.
const Hnd* FindFlagged(const Container<SSlave<Hnd>>& list, std::int32_t flag)
{
    for (int i = 0; i < list.Count(); i++) {
        const SSlave<Hnd>* ref = list.GetP(i);
        if (ref != nullptr && ref->IsObj() && (ref->Obj().CsFlags() & flag) != 0)
            return &ref->Obj();
    }
    return nullptr;
}

} // namespace

void CsHnd::MoveToEvent(const BEvent& event)
{
    Vec3<double> e;
    event.ScenePoint(e);
    const Vec3<double> offset = e - m_pos;
    Hnd::MoveToEvent(event);
    CsTool& tool = *ex_tool;
    if ((m_flags & (kToolCsOrigin | kMoveAll)) != 0) {
        for (int i = 0; i < tool.m_hnd.Count(); i++) {
            SSlave<Hnd>* ref = tool.m_hnd.GetMP(i);
            if (ref == nullptr || !ref->IsObj() || &ref->Obj() == this)
                continue;
            ref->ObjM().SetPos(ref->Obj().Pos() + offset);
        }
        for (int i = 0; i < tool.m_hnd.Count(); i++) {
            const SSlave<Hnd>* ref = tool.m_hnd.GetP(i);
            if (ref != nullptr && ref->IsObj() && ref->Obj().IsZeroDistPick() && ref->Obj().IsToolCsOrigin())
                tool.SetToolCsOrigin(ref->Obj().Pos());
        }
        return;
    }
    if ((m_flags & kDirStart) != 0) {
        const Hnd* end = FindFlagged(tool.m_hnd, kDirEnd);
        if (end != nullptr)
            tool.SetToolCsDir(ToolHndDraw::Unit(end->Pos() - m_pos));
        return;
    }
    if ((m_flags & kDirEnd) != 0) {
        const Hnd* start = FindFlagged(tool.m_hnd, kDirStart);
        if (start == nullptr)
            return;
        const Vec3<double> d = m_pos - start->Pos();
        if (std::fabs(d.x) <= 1e-10 && std::fabs(d.y) <= 1e-10 && std::fabs(d.z) <= 1e-10)
            return;
        tool.SetToolCsDir(ToolHndDraw::Unit(d));
    }
}
