#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"

Hnd::Hnd(Tag* value, Tag* type) : m_val_tag(value), m_type_tag(type)
{
    thisSM.MoveObjM(this);
}

Hnd::Hnd(const Vec3<double>& p) : m_pos(p), m_drag_start(p)
{
    thisSM.MoveObjM(this);
}

Hnd::Hnd(Tag* value, const Vec3<double>& p) : m_priority(1), m_pos(p), m_drag_start(p), m_val_tag(value)
{
    thisSM.MoveObjM(this);
}

// The members go in reverse order: constraint, pick, type tag, value tag,
// then the own master, whose slaves are empty from then on.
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
    m_constr.ResetObj();
}

Vec3<double> Hnd::SnapNorm() const
{
    if (IsZeroDistPick())
        return WorkUcs().CSysC().m_k;
    if (m_pick.IsEmpty())
        return Vec3<double>();
    const EventPick<double>& pick = m_pick.Obj();
    if (pick.IsValid() && m_constr.IsObj()) {
        const Constr& c = m_constr.Obj();
        Vec3<double> n;
        if (c.IsChain()) {
            const SSlave<Hnd> prev = c.PrevHnd(), next = c.NextHnd();
            const EventPick<double>* a = prev.IsObj() ? prev->PickP() : nullptr;
            const EventPick<double>* b = next.IsObj() ? next->PickP() : nullptr;
            if (a != nullptr && b != nullptr && pick.CalcSharedEdgNorm(n, *a, *b))
                return n;
        } else if (c.HasRefHnd()) {
            const SSlave<Hnd> piv = c.RefHnd();
            const EventPick<double>* a = piv.IsObj() ? piv->PickP() : nullptr;
            if (a != nullptr && a->CalcSharedPolNorm(n, pick))
                return n;
        }
    }
    return pick.m_dir;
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
    if (m_val_tag.IsObj())
        m_start_val = TagDbl();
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

void Hnd::DragValue(const BEvent& event)
{
    CalcDragValue(event);
}

int Hnd::ValKindOrDist() const
{
    return m_type_tag.IsObj() ? ValKind().Get() : 1;
}

void Hnd::CalcDragValue(const BEvent& event)
{
    if (!m_val_tag.IsObj())
        return;
    const int kind = ValKindOrDist();
    const SnapOpt& opts = g_opt->SnapData();
    double c, step;
    switch (kind) {
    case 1:
        c = event.PixPnt().x - event.DownPnt().x;
        step = c != 0 ? opts.CalcDeltaDistPrecStep(event.PixSize()) : 0;
        break;
    case 0:
        c = opts.CalcDeltaWeight(event);
        if (!(m_start_val > 0))
            c = -c;
        step = opts.DeltaWeightStep();
        break;
    case 2:
        c = opts.CalcDeltaAngle(event);
        step = opts.DeltaAngleStep();
        break;
    default:
        return;
    }
    if (c == 0)
        return;
    const double snap = step;
    ASRT(snap!=0);
    // A quotient that is not finite or lies beyond 32 bits has no step to
    // round to: the value stays as it is.
    const double n = std::round((m_start_val + c) / snap);
    if (!(n >= -2147483648.0 && n <= 2147483647.0))
        return;
    const double v = ClampToRange(std::int32_t(n) * snap);
    m_val_tag.ObjM().DblDirt() = v;
}

void Hnd::DrawValue(Viewport& vp) const
{
    if (!m_active || m_hidden || !m_val_tag.IsObj())
        return;
    const double v = TagDbl();
    const SnapOpt& snap = g_opt->SnapData();
    char text[64];
    switch (ValKindOrDist()) {
    case 1: {
        DynamicString<char> dist;
        const DistUnitsSetting units = GlobalDistUnits();
        DistUnitName(dist, ec_DistUnits(units.m_system), units.m_digits, v);
        vp.DrawTextAbove(m_pos, 10, dist.String(), Viewport::kGreen);
        break;
    }
    case 0:
        std::snprintf(text, sizeof text, "%.*f", snap.WeightPrec(), std::fabs(v));
        vp.DrawTextRight(m_pos, 30, text, Viewport::kGreen);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%.*f deg", snap.AnglePrec(), v * 180 / std::numbers::pi);
        vp.DrawTextAbove(m_pos, 10, text, Viewport::kGreen);
        break;
    default:
        break;
    }
}

const Ucs& Hnd::WorkUcs() const
{
    AsrtInvalidRef();
}

void Hnd::MovePick(EventPick<double>* pick)
{
    m_pick.ResetObj();
    m_pick.MoveObj(pick);
}

void Hnd::MoveConstr(Constr* constr)
{
    m_constr.ResetObj();
    m_constr.MoveObj(constr);
}

double Hnd::TagDbl() const
{
    return m_val_tag.IsObj() ? m_val_tag->Dbl() : 0;
}

double Hnd::SetTagDbl(double v)
{
    if (!m_val_tag.IsObj())
        return v;
    const double held = ClampToRange(v);
    m_val_tag.ObjM().DblDirt() = held;
    return held;
}

const ValType& Hnd::Val() const
{
    return m_type_tag->CellT<ValType>();
}

const ec_ValType& Hnd::ValKind() const
{
    return Val().Type();
}

const ec_ValAdjust& Hnd::ValAdjust() const
{
    return Val().Adjust();
}

bool Hnd::HasRange() const
{
    if (!m_type_tag.IsObj())
        return false;
    const std::int32_t r = Val().Range().Get();
    return r != 0 && r != -1;
}

void Hnd::CalcRange(double& lo, double& hi) const
{
    constexpr double kMax = std::numeric_limits<double>::max();
    lo = -kMax;
    hi = kMax;
    if (!HasRange())
        return;
    switch (Val().Range().Get()) {
    case 1:
        lo = 0;
        break;
    case 2:
        hi = 0;
        break;
    case 3:
        lo = m_range_min;
        hi = m_range_max;
        break;
    default:
        break;
    }
}

double Hnd::ClampToRange(double v) const
{
    if (!HasRange())
        return v;
    double lo, hi;
    CalcRange(lo, hi);
    return std::max(lo, std::min(hi, v));
}
