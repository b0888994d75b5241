#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"

#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"

namespace {

// The gate of every kind: a work plane, the Control state not AngleCtrl;
// then the cursor's point on the plane.
bool IsGateOpen(bool ctrl, const CSys<double>* ucs)
{
    return ucs != nullptr && ctrl != g_opt->SnapData().AngleCtrl().m_value;
}

Vec3<double> PlanePnt(const BRay<double>& ray, const CSys<double>& ucs)
{
    Vec3<double> q = ray.m_pnt;
    ucs.IntersectRayPlaneOrProject(ray, q);
    return q;
}

double AngleStep()
{
    return g_opt->SnapData().AngleVal().m_value;
}

} // namespace

Vec3<double> SnapDirAngle(const CSys<double>& cs, const Vec3<double>& point, const Vec3<double>& origin,
                          double step)
{
    const Vec3<double> a = ToolHndDraw::Unit(point - origin);
    const double l = a.Length() * cs.m_i.Length();
    if (l == 0)
        return a;
    double c = a.Dot(cs.m_i) / l;
    c = c < -1 ? -1 : c > 1 ? 1 : c;
    const double theta = std::acos(c);
    if (!(theta > 0 && theta < std::numbers::pi))
        return a;
    // A step the panel allows but that snaps nowhere leaves the direction.
    if (!(step > 0))
        return a;
    const double k = std::round(theta / step);
    if (!(k >= -2147483648.0 && k <= 2147483647.0))
        return a;
    const double q = int(k) * step;
    const double ax = a.Dot(cs.m_i), ay = a.Dot(cs.m_j);
    const double xx = cs.m_i.Dot(cs.m_i), xy = cs.m_i.Dot(cs.m_j);
    const double s = xx * ay - xy * ax;
    const double signed_q = s > 0 ? q : -q;
    return cs.m_i * std::cos(q) + cs.m_j * std::sin(signed_q);
}

int CalcQuadrant(const CSys<double>& cs, const Vec3<double>& v)
{
    if (v.x == 0 && v.y == 0 && v.z == 0)
        return 0;
    const double right = std::numbers::pi / 2;
    const double alpha = AngleOrPi(v, cs.m_i);
    const double beta = AngleOrPi(v, cs.m_j);
    if (alpha <= right && beta <= right)
        return 0;
    if (beta <= right)
        return 1;
    if (alpha >= right)
        return 2;
    return 3;
}

// ---------------------------------------------------------------- pivot

PivConstr::PivConstr(Hnd& pivot) : m_pivot(&pivot) {}

PivConstr::~PivConstr() = default;

const BRay<double>* PivConstr::CalcRay(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs)
{
    static BRay<double> s_ray;
    if (!IsGateOpen(ctrl, ucs))
        return nullptr;
    const Vec3<double> q = PlanePnt(ray, *ucs);
    const Vec3<double> p = m_pivot->Pos();
    s_ray = BRay<double>(p, SnapDirAngle(*ucs, q, p, AngleStep()));
    return &s_ray;
}

bool PivConstr::HasRefHnd() const
{
    return m_pivot.IsObj();
}

const Vec3<double>& PivConstr::RefPnt() const
{
    return m_pivot->Pos();
}

SSlave<Hnd> PivConstr::RefHnd() const
{
    return m_pivot;
}

// ---------------------------------------------------------------- corner

CornUcsConstr::CornUcsConstr(Hnd& corner, Tag* orient, LibView* view) : m_view(view), m_orient(orient), m_corn(&corner)
{
}

CornUcsConstr::~CornUcsConstr() = default;

const BRay<double>* CornUcsConstr::CalcRay(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs)
{
    static BRay<double> s_ray;
    if (!IsGateOpen(ctrl, ucs))
        return nullptr;
    ASRT(m_corn.IsObj());
    const Vec3<double> q = PlanePnt(ray, *ucs);
    const Vec3<double> c = m_corn->Pos();
    const int quadrant = CalcQuadrant(*ucs, q - c);
    double a = 1, b = 1;
    OldLibFile* payload = m_view.IsObj() ? m_view.ObjM().FilePayloadP() : nullptr;
    const Vec3<double>* size_p = payload != nullptr ? payload->ShapeSizeP() : nullptr;
    if (size_p != nullptr) {
        const Vec3<double>& size = *size_p;
        int orient = 0;
        if (m_orient.IsObj())
            orient = static_cast<const Tag&>(m_orient.Obj()).CellT<ec_HV>().m_value;
        a = orient == 0 ? size.x : size.y;
        b = orient == 0 ? size.y : size.x;
    }
    const Vec3<double>& x = ucs->m_i;
    const Vec3<double>& y = ucs->m_j;
    Vec3<double> d;
    switch (quadrant) {
    case 0: d = x * a + y * b; break;
    case 1: d = -x * a + y * b; break;
    case 2: d = -(x * a + y * b); break;
    default: d = x * a - y * b; break;
    }
    s_ray = BRay<double>(c, ToolHndDraw::Unit(d));
    return &s_ray;
}

bool CornUcsConstr::HasRefHnd() const
{
    return m_corn.IsObj();
}

const Vec3<double>& CornUcsConstr::RefPnt() const
{
    return m_corn->Pos();
}

SSlave<Hnd> CornUcsConstr::RefHnd() const
{
    return m_corn;
}

// ---------------------------------------------------------------- chain

ChainUcsConstr::ChainUcsConstr(Hnd& prev, Hnd& next) : m_prev(&prev), m_next(&next) {}

ChainUcsConstr::~ChainUcsConstr() = default;

const Vec3<double>* ChainUcsConstr::CalcPoint(const BRay<double>& ray, bool ctrl, const CSys<double>* ucs)
{
    static Vec3<double> s_pnt;
    ASRT(m_prev.IsObj() && m_next.IsObj());
    if (!IsGateOpen(ctrl, ucs))
        return nullptr;
    const Vec3<double> q = PlanePnt(ray, *ucs);
    const Vec3<double> p = m_prev->Pos();
    const Vec3<double> n = m_next->Pos();
    const double step = AngleStep();
    const Vec3<double> d1 = SnapDirAngle(*ucs, q, p, step);
    const Vec3<double> d2 = SnapDirAngle(*ucs, q, n, step);
    s_pnt = q;
    if (d1.Length() * d2.Length() != 0) {
        const double gamma = AngleOrPi(d1, d2);
        if (gamma > 0.001 && gamma < 3.1405926535897932) {
            const Vec3<double> across = d1.Cross(ucs->m_k);
            const double den = d2.Dot(across);
            // A direction out of the plane meets nothing: the cursor's point.
            if (den != 0)
                s_pnt = n + d2 * ((p - n).Dot(across) / den);
        }
    }
    return &s_pnt;
}

bool ChainUcsConstr::IsChain() const
{
    return true;
}

SSlave<Hnd> ChainUcsConstr::PrevHnd() const
{
    return m_prev;
}

SSlave<Hnd> ChainUcsConstr::NextHnd() const
{
    return m_next;
}
