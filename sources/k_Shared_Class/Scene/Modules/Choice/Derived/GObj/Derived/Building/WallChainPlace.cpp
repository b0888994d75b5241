#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"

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

WallCarry CarryOnWallChain(const WallChain& before, const WallChain& now, const CSys<double>& wall_node,
                           CSys<double>& frame, double x0, double x1)
{
    const std::size_t n = before.pnts.size(), m = now.pnts.size();
    if (n < 2 || m < 2 || before == now)
        return WallCarry::Stays;
    const V3 u = Unit(wall_node.m_k);
    if (u.Length() == 0)
        return WallCarry::Stays;
    std::vector<V3> old_world, new_world;
    for (const V3& p : before.pnts)
        old_world.push_back(wall_node.CalcPntCsToWorld3(p));
    for (const V3& p : now.pnts)
        new_world.push_back(wall_node.CalcPntCsToWorld3(p));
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
        return WallCarry::Stays;
    // The same segment joins the same two points of both chains: a point
    // taken from the end, or the closing segment of a ring that gained a
    // point, leaves none to stand on.
    const std::size_t k = static_cast<std::size_t>(best);
    const int segs_now = static_cast<int>(now.closed ? m : m - 1);
    if (best >= segs_now || (k + 1) % n != (k + 1) % m)
        return WallCarry::SegmentGone;
    if (before.pnts[k] == now.pnts[k] && before.pnts[(k + 1) % n] == now.pnts[(k + 1) % m])
        return WallCarry::Carried;
    const Seg from = SegOf(old_world, best, u);
    const Seg to = SegOf(new_world, best, u);
    if (to.length == 0)
        return WallCarry::SegmentGone;
    const double c = from.dir.Dot(to.dir);
    const double s = from.dir.Cross(to.dir).Dot(u);
    const double l = std::hypot(c, s);
    const double cu = l > 0 ? c / l : 1, su = l > 0 ? s / l : 0;
    // The opening's stretch along its segment, and the room beside it.
    const V3 rel = frame.m_o - from.start;
    const double at = rel.Dot(from.dir), i_along = frame.m_i.Dot(from.dir);
    const double lo = at + std::fmin(x0 * i_along, x1 * i_along), hi = at + std::fmax(x0 * i_along, x1 * i_along);
    const double slack = 1e-9 * std::fmax(1.0, from.length);
    const double room_then = from.length - (hi - lo), room_now = to.length - (hi - lo);
    if (room_now < -slack)
        return WallCarry::NoRoom;
    // Past an end of a segment that shortened: its share of the room.
    double shift = 0;
    if (lo < -slack || hi > to.length + slack) {
        const double share = room_then > slack ? std::clamp(lo / room_then, 0.0, 1.0) : 0.5;
        shift = std::fmax(room_now, 0.0) * share - lo;
    }
    CSys<double> carried = frame;
    carried.m_o = to.start + Turn(rel, u, cu, su) + to.dir * shift;
    carried.m_i = Turn(frame.m_i, u, cu, su);
    carried.m_j = Turn(frame.m_j, u, cu, su);
    carried.m_k = Turn(frame.m_k, u, cu, su);
    frame = carried;
    return WallCarry::Carried;
}

namespace {

bool SameFrame(const CSys<double>& a, const CSys<double>& b)
{
    return a.m_o == b.m_o && a.m_i == b.m_i && a.m_j == b.m_j && a.m_k == b.m_k;
}

// What the follows left, by the frame they left: an undo or a redo brings an
// opening back as a new object with the frame it had, and it takes up the
// memo that frame had (placed on a segment now gone, it stays refused). The
// oldest are dropped beyond a bound.
// A frame read back from a document may differ from the live tool's in its
// last bits: the key holds it to a nanometre.
using FrameKey = std::array<long long, 12>;

FrameKey KeyOf(const CSys<double>& f)
{
    const auto q = [](double v) { return std::llround(v * 1e9); };
    return {q(f.m_o.x), q(f.m_o.y), q(f.m_o.z), q(f.m_i.x), q(f.m_i.y), q(f.m_i.z),
            q(f.m_j.x), q(f.m_j.y), q(f.m_j.z), q(f.m_k.x), q(f.m_k.y), q(f.m_k.z)};
}

struct Followed {
    // By frame, one memo per chain the wall had under it.
    std::map<FrameKey, std::vector<WallChainMemo>> by_frame;
    std::deque<FrameKey> order;
};

constexpr std::size_t kFollowedKept = 1 << 14;

Followed& FollowedM()
{
    static Followed s_followed;
    return s_followed;
}

void Remember(const WallChainMemo& memo)
{
    Followed& f = FollowedM();
    const FrameKey key = KeyOf(memo.last_frame);
    auto [at, made] = f.by_frame.try_emplace(key);
    if (made)
        f.order.push_back(key);
    std::vector<WallChainMemo>& memos = at->second;
    auto same = std::find_if(memos.begin(), memos.end(),
                             [&](const WallChainMemo& m) { return m.last_chain == memo.last_chain; });
    if (same != memos.end())
        *same = memo;
    else
        memos.push_back(memo);
    while (f.order.size() > kFollowedKept) {
        f.by_frame.erase(f.order.front());
        f.order.pop_front();
    }
}

// What a follow left at that frame under that chain; any when the wall has
// no chain yet.
const WallChainMemo* Recall(const CSys<double>& frame, const WallChain& now)
{
    const Followed& f = FollowedM();
    const auto found = f.by_frame.find(KeyOf(frame));
    if (found == f.by_frame.end() || found->second.empty())
        return nullptr;
    if (now.pnts.empty())
        return &found->second.back();
    for (const WallChainMemo& m : found->second)
        if (m.last_chain == now)
            return &m;
    return nullptr;
}

} // namespace

bool FollowWallChain(GObj& opening, WallChainMemo& memo)
{
    SSlave<Wrap>& own = opening.WrapSLM();
    if (own.IsEmpty() || !own.Obj().IsValid())
        return true;
    const SSlave<Wrap> parent = own.Obj().ParentSL();
    if (parent.IsEmpty() || !parent.Obj().IsValid() || !parent.Obj().HasGObj() ||
        !Cell::IsInherited(parent.Obj().GObjC().CellSKey(), WallObj::CellSKeyStat()))
        return true;
    CSys<double> frame;
    // Also the focus: an opening drawn last stays it while the wall is
    // edited in its panel, and its node follows its tool.
    if (!opening.IsTool() || !Cell::IsInherited(opening.ToolM().CellSKey(), CsTool::CellSKeyStat()) ||
        !opening.ToolM().ToolCs(frame))
        return true;
    // Brought back by an undo or a redo, under its wall as it was then: as
    // its follow left it; read or made: placed where it stands now.
    const WallChain& now = static_cast<const WallObj&>(parent.Obj().GObjC()).Chain();
    if (memo.last_chain.pnts.empty()) {
        const WallChainMemo* back = Recall(frame, now);
        // A wall brought back too may not have built yet: the opening stays
        // as it stood.
        if (now.pnts.empty())
            return back == nullptr || !back->gone;
        if (back != nullptr) {
            // As read back, to its last bits.
            memo = *back;
            if (SameFrame(memo.placed_frame, memo.last_frame))
                memo.placed_frame = frame;
            memo.last_frame = frame;
        } else {
            memo = {now, frame, now, frame, false, false};
        }
    }
    if (now.pnts.empty())
        return !memo.gone;
    // Where the last follow on this chain left it: nothing to carry.
    if (now == memo.last_chain && SameFrame(frame, memo.last_frame))
        return !memo.gone;
    // Moved since its last follow (drawn anew, a size typed from a corner, a
    // utility, its wall's node moved): placed there, on the chain it stood on.
    // One refused keeps the chain it was placed on, whose segment it waits
    // for.
    if (!SameFrame(frame, memo.last_frame)) {
        if (!memo.gone)
            memo.placed_chain = memo.last_chain;
        memo.placed_frame = frame;
    }
    CSys<double> to = memo.placed_frame;
    // A rectangle's frame stands at its middle.
    const double half = Cell::IsInherited(opening.ToolM().CellSKey(), RectTool::CellSKeyStat())
                            ? std::fabs(static_cast<const RectTool&>(opening.ToolM()).Size().X().m_value) / 2
                            : 0;
    const WallCarry carry = CarryOnWallChain(memo.placed_chain, now, parent.Obj().GetPlatfObjCSys(), to, -half, half);
    const bool refused = carry == WallCarry::SegmentGone || carry == WallCarry::NoRoom;
    if (refused)
        to = frame;
    if (!SameFrame(to, frame)) {
        own.ObjM().SetPlatfObjCSys(to, false);
        CsTool& tool = static_cast<CsTool&>(opening.ToolM());
        tool.FollowMovedFrame(to);
        // As the tool gives it back, which the next follow compares with and
        // the node takes, as a read of the opening gives it from the tool.
        if (!tool.ToolCs(frame))
            frame = to;
        own.ObjM().SetPlatfObjCSys(frame, false);
    }
    memo.last_chain = now;
    memo.last_frame = frame;
    memo.gone = refused;
    memo.no_room = carry == WallCarry::NoRoom;
    Remember(memo);
    return !memo.gone;
}

void SettleOnWallChain(GObj& opening, WallChainMemo& memo)
{
    CSys<double> frame;
    if (memo.last_chain.pnts.empty() || !opening.IsTool() ||
        !Cell::IsInherited(opening.ToolM().CellSKey(), CsTool::CellSKeyStat()) || !opening.ToolM().ToolCs(frame) ||
        SameFrame(frame, memo.last_frame))
        return;
    // Its own build settled the tool's frame (its handles placed anew): not a
    // move of its own, but where this follow left it.
    if (SameFrame(memo.placed_frame, memo.last_frame))
        memo.placed_frame = frame;
    memo.last_frame = frame;
    Remember(memo);
}

bool StandsUnderParent(const GObj& opening)
{
    const SSlave<Wrap>& own = opening.WrapSL();
    if (opening.SetSuggest().Get() != 0 || own.IsEmpty() || !own.Obj().IsValid())
        return false;
    const SSlave<Wrap> parent = own.Obj().ParentSL();
    return !parent.IsEmpty() && parent.Obj().IsValid();
}
