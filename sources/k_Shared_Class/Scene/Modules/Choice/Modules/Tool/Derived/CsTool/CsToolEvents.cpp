// The event steps every construction tool runs first, the work UCS taken
// from the host matrix, and the depth buttons and handle.
#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

namespace {

// A button layer's answer: -1 is no answer any layer may give.
void CheckButtonResult(int r)
{
    const int e = r, err = -1;
    ASRT(e != err);
}

// The snap constraint of a first press: the temporary handle in the modes
// that place the UCS from the cursor (Auto, Fix), none otherwise.
bool SnapsWithHandle()
{
    const int mode = g_opt->SnapData().Mode().m_value;
    return mode == 1 || mode == 2;
}

void StorePick(Hnd& hnd, const BEvent& event)
{
    const EventPick<double>* pick = event.ChoosePick();
    hnd.MovePick(pick != nullptr ? pick->Clone() : nullptr);
}

} // namespace

int CsTool::ProcessDown(BEvent& event, Scene& scene)
{
    const int r0 = m_buttons.ProcessDown(event);
    CheckButtonResult(r0);
    if (r0 != 0)
        return r0;
    active_hnd.Release();
    if (!m_ucs_buts.IsEmpty()) {
        m_ucs_but_i.Set(-1);
        if (IsPhase()) {
            for (int i = 0; i < m_ucs_buts.Count(); i++) {
                if (!m_ucs_buts.IsObj(i) || !m_ucs_buts.GetM(i).ProcessDown(event))
                    continue;
                m_ucs_but_i.Set(i);
                SetDirt();
                Refresh();
                return 0;
            }
        }
    }
    int r = 0;
    if (IsPhase()) {
        ProcessNextDown(event, scene);
        r = 8;
    } else {
        ProcessFirstDown(event, scene);
        r = 7;
    }
    if (active_hnd.IsObj())
        StorePick(active_hnd.ObjM(), event);
    return r;
}

void CsTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    SetDirtRecur();
    Ucs& ucs = WorkUcsM();
    ucs.SetActive(false);
    ucs.CalcFromEvent(event, scene, g_opt->SnapData().Corner().m_value);
    Vec3<double> at;
    event.ScenePoint(at);
    CsHnd temp(at, *this, 0, 0);
    scene.SnapPoint(ucs, SnapsWithHandle() ? SSlave<Hnd>(&temp) : SSlave<Hnd>());
    if (Fix().m_value == 0)
        ToolRayCsDirt().m_value.m_norm = Vec3<double>(1, 0, 0);
    Vec3<double> p;
    event.ScenePoint(p);
    SetToolCsOrigin(p);
    if (event.IsShift() && Clone().Enabled().m_value != 0)
        CloneM().ClonedDirt().m_value = 1;
}

void CsTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    event.SnapToToolHnds(*this);
    scene.SnapPoint(WorkUcsM(), active_hnd);
    if (event.IsShift() && Clone().Enabled().m_value != 0)
        CloneM().ClonedDirt().m_value = 1;
}

int CsTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int r = m_buttons.ProcessDrag();
    if (!active_hnd.IsObj())
        return r;
    CheckButtonResult(r);
    if (r != 0)
        return r;
    Hnd& hnd = active_hnd.ObjM();
    if (hnd.IsTypeTag()) {
        const int adjust = hnd.ValAdjust().m_value;
        if (adjust == 0 || (adjust == 1 && event.IsShift())) {
            hnd.DragValue(event);
            return r;
        }
    }
    scene.SnapPoint(WorkUcsM(), active_hnd);
    if (hnd.IsCsHnd()) {
        CsHnd& cs_hnd = static_cast<CsHnd&>(hnd);
        std::int32_t flags = cs_hnd.CsFlags() & ~CsHnd::kMoveAll;
        if (Fix().m_value != 0 || (flags & CsHnd::kToolCsOrigin) != 0)
            flags |= CsHnd::kMoveAll;
        cs_hnd.SetFlags(flags);
    }
    hnd.MoveToEvent(event);
    // The move may have dropped the handle with its construction.
    if (active_hnd.IsObj())
        StorePick(active_hnd.ObjM(), event);
    return r;
}

int CsTool::ProcessUp(BEvent&, Scene&)
{
    return m_buttons.ProcessUp();
}

int CsTool::ProcessHover(BEvent& event)
{
    return m_buttons.ProcessHover(event);
}

void CsTool::Draw(Viewport& vp, bool)
{
    BTool::Draw(vp, true);
}

// ------------------------------------------------------------ host matrix

namespace {

CSys<double> AxisCs(int kind);

// The axis view a fitted work UCS lies in: kinds 0 to 5 for a system at the
// origin that is that view's to rounding, 6 for any other. Its k alone is not
// enough: a frame turned in its plane (a node mirrored about two axes, a half
// turn) would be put back unturned, and its node with it.
int AxisKind(const CSys<double>& cs)
{
    const auto tiny = [](double v) { return std::fabs(v) < 1e-10; };
    if (!tiny(cs.m_o.x) || !tiny(cs.m_o.y) || !tiny(cs.m_o.z))
        return 6;
    if (std::fabs(cs.m_i.x) != 1.0 && std::fabs(cs.m_i.y) != 1.0 && std::fabs(cs.m_i.z) != 1.0)
        return 6;
    const auto near = [](double v, double to) { return v > to - 1e-10 && v < to + 1e-10; };
    const Vec3<double>& k = cs.m_k;
    int kind = 6;
    if (near(k.x, 1))
        kind = 0;
    else if (near(k.x, -1))
        kind = 3;
    else if (near(k.y, 1))
        kind = 1;
    else if (near(k.y, -1))
        kind = 4;
    else if (near(k.z, 1))
        kind = 2;
    else if (near(k.z, -1))
        kind = 5;
    if (kind == 6)
        return 6;
    const CSys<double> axis = AxisCs(kind);
    const auto same = [&](const Vec3<double>& a, const Vec3<double>& b) {
        return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
    };
    return same(cs.m_i, axis.m_i) && same(cs.m_j, axis.m_j) ? kind : 6;
}

CSys<double> AxisCs(int kind)
{
    using V = Vec3<double>;
    static const V axes[6][3] = {
        {V(0, 0, 1), V(0, 1, 0), V(1, 0, 0)},  {V(1, 0, 0), V(0, 0, 1), V(0, 1, 0)},
        {V(-1, 0, 0), V(0, 1, 0), V(0, 0, 1)}, {V(0, 0, -1), V(0, 1, 0), V(-1, 0, 0)},
        {V(1, 0, 0), V(0, 0, -1), V(0, -1, 0)}, {V(1, 0, 0), V(0, 1, 0), V(0, 0, -1)},
    };
    return CSys<double>(axes[kind][0], axes[kind][1], axes[kind][2], V(0, 0, 0));
}

} // namespace

bool CsTool::TurnsAgainstHost(const CSys<double>& cs)
{
    return cs.m_i.Cross(cs.m_j).Dot(cs.m_k) > 0;
}

// The host's frames turn one way (i x j = -k); the tool frame is always made
// that way from the work UCS's i and k. A reflected host matrix (a mirrored
// copy) taken as it is would give a tool frame with j reversed, and the
// object's data, kept in tool-frame coordinates, would be read reflected once
// more under the node: the work UCS takes the matrix with j turned, and the
// node alone keeps the reflection.
CSys<double> CsTool::HostHanded(const CSys<double>& cs)
{
    CSys<double> out = cs;
    if (TurnsAgainstHost(cs))
        out.m_j = -cs.m_j;
    return out;
}

bool CsTool::IsNodeFrame(const CSys<double>& tool, const CSys<double>& node)
{
    const CSys<double> own = HostHanded(node);
    // The origin's rounding grows with its distance from the host's origin.
    const double far = std::max(1.0, own.m_o.Length());
    const auto near = [](const Vec3<double>& a, const Vec3<double>& b, double tol) { return (a - b).Length() <= tol; };
    return near(tool.m_o, own.m_o, kNodeFrameRounding * far) && near(tool.m_i, own.m_i, kNodeFrameRounding) &&
           near(tool.m_j, own.m_j, kNodeFrameRounding) && near(tool.m_k, own.m_k, kNodeFrameRounding);
}

void CsTool::FitWorkUcs(const CSys<double>& cs)
{
    Ucs& ucs = WorkUcsM();
    const BRay<double>& ray = ToolRayCs().m_value;
    if (ray.m_norm.x == 1.0) {
        const Vec3<double>& o = ray.m_pnt;
        // The ray's point may lie off the UCS plane (a press on a face in
        // front of it): the tool frame lands on the host origin only when
        // that height is taken off too.
        ucs.CSysM().m_o = cs.m_o - cs.m_i * o.x - cs.m_j * o.y - cs.m_k * o.z;
    } else {
        ToolRayCsDirt().m_value = BRay<double>(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    }
    const int kind = AxisKind(ucs.CSysC());
    ucs.SetViewKind(kind);
    if (kind < 6)
        ucs.CSysM() = AxisCs(kind);
    // The tool frame was built on the UCS as it stood, and the ray's mark
    // that would rebuild it may be taken by a refresh first: an object
    // moved while another had the focus would take it back to its old place
    // as soon as it has the focus again (after an undo).
    m_tool_csys.ResetObj();
    SetToolCs();
}

bool CsTool::SyncWorkUcs(const CSys<double>& cs, int mode, Scene* scene)
{
    Ucs& ucs = WorkUcsM();
    const bool placed = ucs.Active();
    // The host matrix in the host's turn, whichever way the node turns.
    const CSys<double> own = HostHanded(cs);
    const auto copy = [&](const CSys<double>& frame) {
        ucs.CSysM() = frame;
        ucs.SetViewKind(6);
        m_node_turned = TurnsAgainstHost(cs);
    };
    switch (mode) {
    case 0: {
        // Read from a document: the UCS cannot have been placed yet.
        const auto Active = [&ucs]() { return ucs.Active(); };
        ASRT(!Active());
    }
        [[fallthrough]];
    case 1:
        if (!placed) {
            copy(own);
            ucs.SetActive(true);
        }
        FitWorkUcs(placed ? cs : own);
        return true;
    case 2:
        if (placed)
            return false;
        copy(own);
        ucs.SetActive(true);
        return true;
    case 3:
        if (!placed)
            return false;
        // As when read: a mirrored node's matrix taken as it is would read
        // the object's data reflected once more.
        copy(own);
        FitWorkUcs(own);
        return true;
    case 4:
        if (!placed || scene == nullptr)
            return false;
        if (scene->m_fix_ucs.IsEmpty())
            scene->m_fix_ucs.MoveObj(new Ucs());
        scene->m_fix_ucs.ObjM().CopyFrom(ucs);
        scene->m_fix_ucs.ObjM().SetActive(true);
        return true;
    default:
        return false;
    }
}

bool CsTool::FollowMovedFrame(const CSys<double>& cs)
{
    // A frame that is the node's own to rounding is no move: the node keeps
    // its matrix then (a frame set anew from the tool would differ in its
    // last bits), so every build would give it back, and handles placed
    // anew from the middle would lose the corner a size typed since keeps.
    CSys<double> own;
    if (ToolCs(own) && IsNodeFrame(own, cs))
        return true;
    if (!FollowsMovedFrame(cs) || !SyncWorkUcs(cs, 3))
        return false;
    // The handles go with the frame now: a size typed or a point dragged
    // next starts from where they stand, not where they stood.
    PlaceHndsOnFrame();
    return true;
}

bool CsTool::FollowMovedNode(const CSys<double>& node)
{
    // The frame is the node's with j reversed while the node turns against
    // the host: a node that came to turn the other way (mirrored, itself or
    // above it) shows the data its tool keeps reflected across j, even where
    // the frame itself stays (a mirror across j through its origin).
    if (FollowsMovedFrame(node) && WorkUcs().Active() && TurnedSinceTaken(node)) {
        ReflectHndsInJ();
        m_node_turned = !m_node_turned;
        CSys<double> own;
        if (ToolCs(own) && IsNodeFrame(own, node)) {
            PlaceHndsOnFrame();
            return true;
        }
    }
    return FollowMovedFrame(node);
}

// ------------------------------------------------------------------- depth

void CsTool::RefreshDepth()
{
    if (DepthButt().m_value) {
        if (m_but_2d.IsEmpty())
            m_but_2d = AddTagBut(0, 2, 0, 3, 0, "2D", &DepthTypeTagM());
        if (m_but_3d.IsEmpty())
            m_but_3d = AddTagBut(0, 3, 0, 3, 1, "3D", &DepthTypeTagM());
    }
    if (m_depth_hnd.IsEmpty()) {
        CSys<double> cs;
        ToolCs(cs);
        m_depth_hnd.MoveObj(new DepthHnd(cs.m_o, *this));
        m_hnd.AddNew(4) = &m_depth_hnd.ObjM();
    }
    if (DepthTypeTag().IsDirt()) {
        DepthTypeTagM().Refresh();
        m_depth_hnd->SetActive(DepthType().m_value == 1);
    }
    m_depth_hnd->CalcPos();
}
