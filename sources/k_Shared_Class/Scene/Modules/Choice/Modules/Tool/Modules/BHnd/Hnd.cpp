#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

Hnd::Hnd(const Vec3<double>& p) : m_pos(p), m_drag_start(p)
{
    thisSM.MoveObjM(this);
}

Hnd::~Hnd() = default;

void Hnd::SetActive(bool active)
{
    m_active = active;
}

void Hnd::Activate()
{
    m_active = true;
}

void Hnd::Deactivate()
{
    m_active = false;
}

void Hnd::SetHidden(bool hidden)
{
    m_hidden = hidden;
}

bool Hnd::IsThisSM() const
{
    return true;
}

const SMaster<Hnd>& Hnd::ThisSM() const
{
    return thisSM;
}

SMaster<Hnd>& Hnd::ThisSMM()
{
    return thisSM;
}

const SMaster<Hnd>* Hnd::ThisSMP() const
{
    return &thisSM;
}

SMaster<Hnd>* Hnd::ThisSMMP()
{
    return &thisSM;
}

void Hnd::Reset()
{
    Activate();
    SetHidden(false);
    m_pick.ResetObj();
}

Vec3<double> Hnd::SnapNorm() const
{
    if (IsZeroDistPick())
        return WorkUcs().CSysC().m_k;
    if (m_pick.IsEmpty())
        return Vec3<double>();
    return m_pick->m_dir;
}

bool Hnd::IsPassive(int) const
{
    return !m_active;
}

bool Hnd::IsSnapHnd(int) const
{
    return true;
}

bool Hnd::IsZeroDistPick() const
{
    return false;
}

bool Hnd::IsDepthHnd() const
{
    return false;
}

bool Hnd::IsOriginHnd() const
{
    return false;
}

std::int32_t Hnd::CsFlags() const
{
    return 0;
}

bool Hnd::IsRayHnd() const
{
    return false;
}

bool Hnd::IsToolCsOrigin() const
{
    return false;
}

bool Hnd::IsCsHnd() const
{
    return false;
}

bool Hnd::IsToolHnd() const
{
    return false;
}

bool Hnd::Draw(Viewport& vp) const
{
    if (!m_active || m_hidden)
        return false;
    vp.DrawPnt2D(vp.WorldToPix(m_pos), 2, Viewport::kGreen);
    return true;
}

void Hnd::StartDrag()
{
    m_drag_start = m_pos;
}

void Hnd::MoveToEvent(const BEvent& event)
{
    Activate();
    const e_PAxis paxis = event.ViewportC().Proj();
    Vec3<double> p;
    event.ScenePoint(p);
    if (paxis.IsPerspIso()) {
        m_pos = p;
        return;
    }
    const int axis = paxis.OrthoAxis();
    for (int c = 0; c < 3; c++)
        if (c != axis)
            m_pos[c] = p[c];
}

void Hnd::DragValue(const BEvent&) {}

const Ucs& Hnd::WorkUcs() const
{
    AsrtInvalidRef();
}

void Hnd::MovePick(EventPick<double>* pick)
{
    m_pick.ResetObj();
    m_pick.MoveObj(pick);
}
