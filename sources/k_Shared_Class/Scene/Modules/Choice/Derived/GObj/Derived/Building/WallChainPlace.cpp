#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

namespace {

using V3 = Vec3<double>;

V3 Unit(const V3& v)
{
    const double l = v.Length();
    return l > 0 ? v / l : V3();
}

// v turned about the unit axis u by the angle of cosine c and sine s.
V3 Turn(const V3& v, const V3& u, double c, double s)
{
    return v * c + u.Cross(v) * s + u * (u.Dot(v) * (1 - c));
}

// The segment's start and its direction, flat across the wall's up axis u.
struct Seg {
    V3 start;
    V3 dir;
    double length = 0;
};

Seg SegOf(const std::vector<V3>& world, int k, const V3& u)
{
    const int n = static_cast<int>(world.size());
    const V3 d = world[static_cast<std::size_t>((k + 1) % n)] - world[static_cast<std::size_t>(k)];
    const V3 flat = d - u * u.Dot(d);
    return {world[static_cast<std::size_t>(k)], Unit(flat), flat.Length()};
}

// An opening's frame faces its segment when its out-of-wall axis lies
// across it, within this cosine.
constexpr double kFacing = 0.999999;

} // namespace

bool CarryOnWallChain(const WallChain& before, const WallChain& now, const CSys<double>& wall_node,
                      CSys<double>& frame)
{
    const std::size_t n = before.pnts.size();
    if (n < 2 || now.pnts.size() != n || before.closed != now.closed || before == now)
        return false;
    const V3 u = Unit(wall_node.m_k);
    if (u.Length() == 0)
        return false;
    std::vector<V3> old_world, new_world;
    for (std::size_t i = 0; i < n; i++) {
        old_world.push_back(wall_node.CalcPntCsToWorld3(before.pnts[i]));
        new_world.push_back(wall_node.CalcPntCsToWorld3(now.pnts[i]));
    }
    const int segs = static_cast<int>(before.closed ? n : n - 1);
    const V3 out = Unit(frame.m_k);
    int best = -1;
    double best_off = 0;
    for (int k = 0; k < segs; k++) {
        const Seg g = SegOf(old_world, k, u);
        if (g.length == 0)
            continue;
        const V3 across = u.Cross(g.dir);
        const V3 rel = frame.m_o - g.start;
        const double along = rel.Dot(g.dir);
        const double off = std::fabs(rel.Dot(across));
        const double slack = 1e-9 * std::fmax(1.0, g.length);
        if (std::fabs(out.Dot(across)) < kFacing || along < -slack || along > g.length + slack)
            continue;
        if (best < 0 || off < best_off) {
            best = k;
            best_off = off;
        }
    }
    if (best < 0)
        return false;
    const Seg from = SegOf(old_world, best, u);
    const Seg to = SegOf(new_world, best, u);
    if (to.length == 0)
        return false;
    const double c = from.dir.Dot(to.dir);
    const double s = from.dir.Cross(to.dir).Dot(u);
    const double l = std::hypot(c, s);
    const double cu = l > 0 ? c / l : 1, su = l > 0 ? s / l : 0;
    CSys<double> carried = frame;
    carried.m_o = to.start + Turn(frame.m_o - from.start, u, cu, su);
    carried.m_i = Turn(frame.m_i, u, cu, su);
    carried.m_j = Turn(frame.m_j, u, cu, su);
    carried.m_k = Turn(frame.m_k, u, cu, su);
    frame = carried;
    return true;
}

void FollowWallChain(GObj& opening, WallChain& memo)
{
    SSlave<Wrap>& own = opening.WrapSLM();
    if (own.IsEmpty() || !own.Obj().IsValid())
        return;
    const SSlave<Wrap> parent = own.Obj().ParentSL();
    if (parent.IsEmpty() || !parent.Obj().IsValid() || !parent.Obj().HasGObj() ||
        !Cell::IsInherited(parent.Obj().GObjC().CellSKey(), WallObj::CellSKeyStat()))
        return;
    const WallChain& now = static_cast<const WallObj&>(parent.Obj().GObjC()).Chain();
    if (now.pnts.empty())
        return;
    CSys<double> frame;
    // Also the focus: an opening drawn last stays it while the wall is
    // edited in its panel, and its node follows its tool.
    if (opening.IsTool() && Cell::IsInherited(opening.ToolM().CellSKey(), CsTool::CellSKeyStat()) &&
        opening.ToolM().ToolCs(frame) && CarryOnWallChain(memo, now, parent.Obj().GetPlatfObjCSys(), frame)) {
        own.ObjM().SetPlatfObjCSys(frame, false);
        static_cast<CsTool&>(opening.ToolM()).FollowMovedFrame(frame);
    }
    memo = now;
}
