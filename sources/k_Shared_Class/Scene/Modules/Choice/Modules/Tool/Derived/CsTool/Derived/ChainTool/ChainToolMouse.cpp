// The chain tool's clicks, drag and refresh, and the step snapping and typed
// length and angle of its last segment.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

namespace {

Hnd& PntHnd(NetTool& tool, int i)
{
    return tool.PntM(i).m_hnd.ObjM();
}

bool IsHnd(const SSlave<Hnd>& active, const SObject<Hnd>& hnd)
{
    return active.IsObj() && hnd.IsObj() && &active.Obj() == &hnd.Obj();
}

// The same value to the bit: a zero's sign counts, and a NaN equals a NaN.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The unit vector from a to b; zero when they coincide.
Vec3<double> UnitDir(const Vec3<double>& a, const Vec3<double>& b)
{
    Vec3<double> u = b - a;
    u.Normalize();
    return u;
}

// x and y only, of length 1 when above the closing tolerance, else zero.
Vec2<double> PlaneUnit(const Vec3<double>& from, const Vec3<double>& to)
{
    Vec2<double> d(to.x - from.x, to.y - from.y);
    const double len = d.Length();
    if (len > NetTool::kClosedTol)
        return Vec2<double>(d.x / len, d.y / len);
    return Vec2<double>(0, 0);
}

} // namespace

bool IsUcsAutoOrFix(const SnapOpt& snap)
{
    const int mode = snap.Mode().m_value;
    return mode == 1 || mode == 2;
}

void NetTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
    LockedDirt().m_value = 0;
    Vec3<double> p;
    event.ScenePoint(p);
    AddPnt(p);
    SetActivePnt(PointsCount() - 1);
    m_drawn = true;
}

void NetTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (active_hnd.IsObj())
        return;
    Vec3<double> p;
    event.ScenePoint(p);
    const int n = PointsCount();
    if (Mode().m_value == 0 && event.IsViewport() && n >= 1 && Pnt(n - 1).m_hnd.IsObj()) {
        const int kind = event.ViewportC().Proj().e;
        if (kind >= 0 && kind <= 5)
            p[kind % 3] = H(n - 1)[kind % 3];
    }
    AddPnt(p);
    if (PointsCount() == 2 && (Mode().m_value == 1 || IsUcsAutoOrFix(g_opt->SnapData()))) {
        Vec3<double> origin;
        event.ScenePoint(origin);
        SetToolCsOrigin(origin);
    }
    SetActivePnt(PointsCount() - 1);
    m_drawn = true;
}

void NetTool::AddPnt(const Vec3<double>& p)
{
    ContNetPnt& cont = PointsM();
    NetPnt* pnt = new NetPnt(*this, p);
    Container<NetPnt>& list = cont.m_pnts;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, pnt, 16);
    pnt->ConnectParent(SSlave<Cell>(&cont));
    pnt->SetDirt();
    cont.SetDirt();
    const int n = PointsCount();
    for (int i = 0; i < n; i++)
        if (!Pnt(i).m_hnd.IsObj())
            return;
    if (n == 2) {
        PntHnd(*this, 1).MoveConstr(new PivConstr(PntHnd(*this, 0)));
        PntHnd(*this, 0).MoveConstr(new PivConstr(PntHnd(*this, 1)));
    } else if (n >= 3) {
        PntHnd(*this, n - 1).MoveConstr(new PivConstr(PntHnd(*this, n - 2)));
        PntHnd(*this, n - 2).MoveConstr(new ChainUcsConstr(PntHnd(*this, n - 3), PntHnd(*this, n - 1)));
    }
}

int NetTool::ActivePntIndex() const
{
    if (active_hnd.IsEmpty())
        return -1;
    for (int i = 0; i < PointsCount(); i++)
        if (Points().m_pnts.IsObj(i) && IsHnd(active_hnd, Pnt(i).m_hnd))
            return i;
    return -1;
}

void NetTool::SetActivePnt(int i)
{
    if (i < 0 || i >= PointsCount() || !Points().m_pnts.IsObj(i) || Pnt(i).m_hnd.IsEmpty())
        return;
    active_hnd = &PntHnd(*this, i);
}

void NetTool::MoveActivePnt(const Vec3<double>& p)
{
    const int i = ActivePntIndex();
    if (i == -1)
        return;
    NetPnt& pnt = PntM(i);
    pnt.SetDirt();
    pnt.PosM().m_value = pnt.CalcUcsPos(p);
    // The handle stands where the stored point puts it back: out of a UCS
    // moved off round numbers the round trip may differ from p in its last
    // bits, and the chain built from the live handle must be the one an
    // undo, a redo or a load builds.
    active_hnd.ObjM().SetPosAndStart(pnt.CalcScenePos());
}

int NetTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int base = CsTool::ProcessDrag(event, scene);
    ASRT(base != -1);
    if (base != 0 || active_hnd.IsEmpty())
        return 9;
    m_drawn = true;
    const int n = PointsCount();
    if (!IsEveryPntHnd()) {
        MoveActivePnt(active_hnd.Obj().Pos());
        return 9;
    }
    if (IsStep() && Step().m_value != 0 && IsSnapStepPossible() && IsLastPntActive())
        MoveActivePnt(H(n - 2) + UnitDir(H(n - 2), H(n - 1)) * SteppedLength());
    if (n >= 3 && event.IsViewport()) {
        const double g = event.ViewportC().GripSize();
        const Vec3<double> d = H(n - 1) - H(0);
        if (std::fabs(d.x) <= g && std::fabs(d.y) <= g && std::fabs(d.z) <= g) {
            if (IsHnd(active_hnd, Pnt(0).m_hnd))
                MoveActivePnt(H(n - 1));
            else if (IsHnd(active_hnd, Pnt(n - 1).m_hnd))
                MoveActivePnt(H(0));
        }
    }
    if (n >= 2 && IsHnd(active_hnd, m_width_hnd))
        DragWidthHnd(m_width_hnd.Obj().Pos());
    DragTangentHnd();
    MoveActivePnt(active_hnd.Obj().Pos());
    return 9;
}

void NetTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        if (ToolValTypeTag().IsDirt() || PointsTag().IsDirt()) {
            DropEmptyPnts();
            ContNetPnt& cont = PointsM();
            for (int i = 0; i < PointsCount(); i++) {
                if (!Points().m_pnts.IsObj(i))
                    continue;
                NetPnt& pnt = PntM(i);
                pnt.m_tool = this;
                // A point read back has no parent; without one a drag's mark
                // stops at the point and never reaches "Points" and what
                // follows it (the copy in the host node's container).
                if (!pnt.IsParent())
                    pnt.ConnectParent(SSlave<Cell>(&cont));
            }
            cont.Refresh();
            ToolValTypeRefr();
        }
        ApplyDistAngle();
        RefreshClosure();
        if (m_drawn && IsLastPntActive())
            DistDirtSynap().m_value = LastSegLength();
        double angle = 0;
        if (m_drawn && IsLastAngleActive() && LastAngle(angle))
            AngleDirtSynap().m_value = angle;
        m_drawn = false;
        m_shown_dist = Dist().m_value;
        m_shown_angle = Angle().m_value;
        ShowHnd(Mode().m_value == 1 || IsUcsAutoOrFix(g_opt->SnapData()));
        RefreshWidthHnd();
        RefreshTangentHnds();
    }
    CsTool::Refresh();
}

void NetTool::DropEmptyPnts()
{
    // Loaded data may hold empty entries, which no point operation expects.
    Container<NetPnt>& list = PointsM().m_pnts;
    int kept = 0;
    for (int i = 0; i < list.Count(); i++)
        if (list.m_array[i] != nullptr)
            list.m_array[kept++] = list.m_array[i];
    list.m_count = kept;
}

void NetTool::RefreshClosure()
{
    const bool closed = IsChainClosed();
    const bool auto_lock = g_opt->AutoLock().m_value != 0;
    if (auto_lock && Locked().m_value == 0 && closed)
        LockedDirt().m_value = 1;
    if (LockedTag().IsDirt())
        LockedRefr();
    const bool locked = Locked().m_value != 0;
    if (locked && closed) {
        ContNetPnt& cont = PointsDirtSynap();
        cont.m_pnts.DeleteLast();
        cont.SetDirt();
        DropDeadHnds();
    }
    const int n = PointsCount();
    if (n >= 2 && Pnt(0).m_hnd.IsObj() && Pnt(1).m_hnd.IsObj() && Pnt(n - 1).m_hnd.IsObj() &&
        Pnt(n - 2).m_hnd.IsObj()) {
        Hnd& first = PntHnd(*this, 0);
        Hnd& last = PntHnd(*this, n - 1);
        if (locked) {
            last.MoveConstr(new ChainUcsConstr(PntHnd(*this, n - 2), first));
            first.MoveConstr(new ChainUcsConstr(last, PntHnd(*this, 1)));
        } else {
            last.MoveConstr(new PivConstr(PntHnd(*this, n - 2)));
            first.MoveConstr(new PivConstr(PntHnd(*this, 1)));
        }
    }
    if (m_but_lck.IsObj())
        m_but_lck.ObjM().m_visible = !auto_lock && (closed || locked);
    const bool ends = !closed && n >= 2;
    if (m_but_start.IsObj())
        m_but_start.ObjM().m_visible = ends;
    if (m_but_end.IsObj())
        m_but_end.ObjM().m_visible = ends;
}

bool NetTool::IsSnapStepPossible() const
{
    CSys<double> cs;
    const int n = PointsCount();
    if (!IsStep() || !ToolCs(cs) || n < 2 || !IsEveryPntHnd())
        return false;
    if (n == 2)
        return true;
    const Vec3<double> a = H(n - 2) - H(n - 3);
    const Vec3<double> b = H(n - 1) - H(n - 2);
    const double cross = a.Dot(cs.m_i) * b.Dot(cs.m_j) - a.Dot(cs.m_j) * b.Dot(cs.m_i);
    if (!IsSide())
        return true;
    ASRT(IsPlatform());
    const bool platforms = Platform().m_value != 0;
    if (platforms && Side().m_value == 0)
        return cross <= 0;
    if (platforms && Side().m_value == 1)
        return cross > 0;
    return false;
}

namespace {

// The step length h of a segment of a chain of n points: false while there
// is none, or it is not a finite length above 0.
bool StepLen(const NetTool& tool, int n, double& h)
{
    if (n < 2 || !tool.StepDistTag().IsData())
        return false;
    h = tool.StepDist().m_value;
    return std::isfinite(h) && h > 0;
}

double StepOff(const NetTool& tool)
{
    return tool.IsStepOffset() ? tool.StepOffset().m_value : 0.0;
}

} // namespace

double NetTool::SteppedLength() const
{
    const double len = LastSegLength();
    double h = 0;
    if (!StepLen(*this, PointsCount(), h))
        return len;
    const double off = StepOff(*this);
    const double r = len - off;
    const double q = r > 0 ? std::floor((r + h / 2) / h) : std::ceil((r - h / 2) / h);
    // A step so small that the count leaves 32 bits holds nothing.
    if (!(q >= std::numeric_limits<std::int32_t>::min() && q <= std::numeric_limits<std::int32_t>::max()))
        return len;
    const double m = static_cast<std::int32_t>(q) * h;
    const double d = r - m;
    double s = d > h / 2 ? m + h : m;
    if (d < -h / 2)
        s -= h;
    return s + off;
}

std::int32_t NetTool::StepCount() const
{
    double h = 0;
    if (!StepLen(*this, PointsCount(), h))
        return 0;
    const double q = (LastSegLength() - StepOff(*this)) / h + 0.5;
    if (std::isnan(q))
        return 0;
    if (q >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (q <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(q);
}

bool NetTool::IsLastPntActive() const
{
    const int n = PointsCount();
    return IsPhase() && n >= 2 && IsHnd(active_hnd, Pnt(n - 1).m_hnd);
}

bool NetTool::IsLastAngleActive() const
{
    return IsLastPntActive() && PointsCount() >= 3 && active_hnd.Obj().IsZeroDistPick();
}

double NetTool::LastSegLength() const
{
    const int n = PointsCount();
    return n < 2 || !IsEveryPntHnd() ? 0.0 : (H(n - 1) - H(n - 2)).Length();
}

bool NetTool::LastAngle(double& out) const
{
    const int n = PointsCount();
    ASRT(n >= 3);
    const Vec3<double>& v = Pnt(n - 2).Pos().m_value;
    const Vec2<double> d1 = PlaneUnit(v, Pnt(n - 1).Pos().m_value);
    const Vec2<double> d2 = PlaneUnit(v, Pnt(n - 3).Pos().m_value);
    const double lens = d1.Length() * d2.Length();
    if (lens == 0)
        return false;
    double c = (d1.x * d2.x + d1.y * d2.y) / lens;
    c = c < -1 ? -1 : c > 1 ? 1 : c;
    out = std::acos(c);
    return true;
}

void NetTool::ApplyDistAngle()
{
    if (DistTag().IsDirt()) {
        DistRefr();
        if (!SameBits(Dist().m_value, m_shown_dist))
            SetLastDist(Dist().m_value);
    }
    if (AngleTag().IsDirt()) {
        AngleRefr();
        if (!SameBits(Angle().m_value, m_shown_angle))
            SetLastAngle(Angle().m_value);
    }
}

void NetTool::SetLastDist(double d)
{
    if (!IsLastPntActive())
        return;
    const int n = PointsCount();
    MoveActivePnt(H(n - 2) + UnitDir(H(n - 2), H(n - 1)) * d);
}

void NetTool::SetLastAngle(double alpha)
{
    const int n = PointsCount();
    if (n <= 2 || !IsHnd(active_hnd, Pnt(n - 1).m_hnd) || !active_hnd.Obj().IsZeroDistPick())
        return;
    const double pi = 3.141592653589793;
    alpha = alpha > pi ? pi : alpha < 0 ? 0 : alpha;
    const double len = LastSegLength();
    const Vec3<double> v = Pnt(n - 2).Pos().m_value;
    const Vec2<double> a = PlaneUnit(v, Pnt(n - 3).Pos().m_value);
    const Vec2<double> m = PlaneUnit(v, Pnt(n - 1).Pos().m_value);
    const double s = m.x * a.y - m.y * a.x < 0 ? alpha : -alpha;
    Vec3<double>& pos = PntM(n - 1).PosDirt().m_value;
    pos.x = v.x + len * (std::cos(s) * a.x - std::sin(s) * a.y);
    pos.y = v.y + len * (std::sin(s) * a.x + std::cos(s) * a.y);
}
