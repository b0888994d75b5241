#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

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

// Where along segment k (from its start, in units of length, the
// segment's length in the world) an opening may drill: where both faces
// run, a face at offset t leaving the start's mitre at t * (M . d) and
// meeting the end's at the length plus t * (M' . d), so that the inner face
// of a corner starts late or ends early; and, within that, clear of the
// other segments' walls between its faces, where the hole goes through: one
// reaching in from beyond an end (over a run of short segments whose inner
// faces the width closed up), any other where the chain crosses itself. The
// drill's stand-out ends where it would enter another wall and needs no
// room of its own, but two of the wall's tolerances of it (tol) at least:
// a wall reaching over the hole's edge at the face would stop it flush, its
// cap in the face's plane, and the cut would leave the wall open. One placed
// across a corner (own_faces false) keeps within the centre line, clear of
// all but its neighbours. The whole centre line for a chain without
// mitres.
struct Span {
    double from = 0, to = 0;
};

struct Room {
    double from = 0, to = 0;
    std::vector<Span> covered = {};
};

// The drill stands out of the wall's faces by this share of their distance.
constexpr double kDrillOut = 0.1;

// How many of the wall's tolerances of the drill's stand-out the room keeps
// clear of other walls at least: a thinner one the cut folds into the face.
constexpr double kLeastStandOut = 2;

// How many of the wall's tolerances a carry keeps clear of a face's end at
// most, at a corner that hardly turns.
constexpr double kSliverReach = 4;

// How many of the wall's tolerances of face a carry leaves at least between
// two openings of a run it squeezes: a narrower pillar the cut folds away,
// its sides merged across it with the holes' sides beside them.
constexpr double kPillar = 2;

// The stretch along segment k (start a, unit direction e, left normal v)
// that the footprint quad of segment j covers between offsets lo and hi.
bool CoveredBy(const WallChain& c, std::size_t j, const V3& a, const V3& e, const V3& v, double lo, double hi,
               Span& out)
{
    const std::size_t n = c.pnts.size(), j1 = (j + 1) % n;
    const auto flat = [](const V3& p) { return V3(p.x, p.y, 0); };
    std::vector<std::pair<double, double>> poly;
    for (const V3& q : {flat(c.pnts[j]) + c.mitres[j] * c.right, flat(c.pnts[j]) + c.mitres[j] * c.left,
                        flat(c.pnts[j1]) + c.mitres[j1] * c.left, flat(c.pnts[j1]) + c.mitres[j1] * c.right})
        poly.push_back({(q - a).Dot(e), (q - a).Dot(v)});
    // The quad clipped to the strip, one side at a time.
    const auto clip = [&](double bound, double sign) {
        std::vector<std::pair<double, double>> kept;
        for (std::size_t i = 0; i < poly.size(); i++) {
            const auto p = poly[i], q = poly[(i + 1) % poly.size()];
            const double dp = (p.second - bound) * sign, dq = (q.second - bound) * sign;
            if (dp >= 0)
                kept.push_back(p);
            if ((dp < 0) != (dq < 0)) {
                const double f = dp / (dp - dq);
                kept.push_back({p.first + (q.first - p.first) * f, bound});
            }
        }
        poly.swap(kept);
    };
    clip(lo, 1);
    clip(hi, -1);
    if (poly.empty())
        return false;
    out = {poly[0].first, poly[0].first};
    for (const auto& p : poly)
        out = {std::fmin(out.from, p.first), std::fmax(out.to, p.first)};
    return out.to > out.from;
}

Room RoomOf(const WallChain& c, int k, double length, bool own_faces, double tol)
{
    const std::size_t n = c.pnts.size();
    if (c.mitres.size() != n)
        return {0, length};
    const std::size_t a = static_cast<std::size_t>(k), b = (a + 1) % n;
    const V3 d(c.pnts[b].x - c.pnts[a].x, c.pnts[b].y - c.pnts[a].y, 0);
    const double l = d.Length();
    if (l == 0)
        return {0, length};
    const V3 dir = d / l;
    const double s = c.mitres[a].Dot(dir), e = c.mitres[b].Dot(dir);
    const double scale = length / l;
    Room room{0, length};
    if (own_faces)
        room = {std::fmax(c.right * s, c.left * s) * scale, (l + std::fmin(c.right * e, c.left * e)) * scale};
    const std::size_t segs = c.closed ? n : n - 1;
    const double out = std::fmin(kDrillOut * std::fabs(c.left - c.right), kLeastStandOut * tol);
    const double lo = std::fmin(c.right, c.left) - out, hi = std::fmax(c.right, c.left) + out;
    const V3 start(c.pnts[a].x, c.pnts[a].y, 0), left(-dir.y, dir.x, 0);
    for (std::size_t j = 0; j < segs; j++) {
        const bool neighbour = (j + 1) % n == a || (a + 1) % n == j;
        Span span;
        if (j != a && (own_faces || !neighbour) && CoveredBy(c, j, start, dir, left, lo, hi, span))
            room.covered.push_back({span.from * scale, span.to * scale});
    }
    return room;
}

// How far into the room the other segments' walls reach from beyond its
// ends (past an acute corner's mitre, or over a run of short segments whose
// inner faces the width closed up), overlapping ones taken together.
Span ClearOfEndCovers(const Room& room, double slack)
{
    std::vector<Span> covered = room.covered;
    Span clear{room.from, room.to};
    std::sort(covered.begin(), covered.end(), [](const Span& x, const Span& y) { return x.from < y.from; });
    for (const Span& c : covered)
        if (c.from <= clear.from + slack)
            clear.from = std::fmax(clear.from, c.to);
    std::sort(covered.begin(), covered.end(), [](const Span& x, const Span& y) { return x.to > y.to; });
    for (const Span& c : covered)
        if (c.to >= clear.to - slack)
            clear.to = std::fmin(clear.to, c.from);
    return clear;
}

// Where in the room an opening of the width, wanted at lo, goes: the free
// stretch that holds it nearest there. False for none.
bool PlaceInRoom(const Room& room, double width, double slack, double& lo)
{
    std::vector<Span> covered = room.covered;
    std::sort(covered.begin(), covered.end(), [](const Span& x, const Span& y) { return x.from < y.from; });
    std::vector<Span> free;
    double at = room.from;
    for (const Span& c : covered) {
        if (c.from > at)
            free.push_back({at, std::fmin(c.from, room.to)});
        at = std::fmax(at, c.to);
    }
    if (at < room.to)
        free.push_back({at, room.to});
    bool found = false;
    double best = lo, cost = 0;
    for (const Span& f : free) {
        if (f.to - f.from < width - slack)
            continue;
        const double there = std::clamp(lo, f.from, std::fmax(f.from, f.to - width));
        const double moved = std::fabs(there - lo) <= slack ? 0 : std::fabs(there - lo);
        if (!found || moved < cost) {
            found = true;
            best = moved == 0 ? lo : there;
            cost = moved;
        }
    }
    lo = best;
    return found;
}

// An opening on segment k of before, about to stand on segment k of now:
// its stretch along the segment, the room it had there and the room it has
// now.
struct Standing {
    WallCarry carry = WallCarry::Stays;
    int k = -1;
    Seg from, to;
    V3 rel;
    double lo = 0, hi = 0, slack = 0;
    Room then, room;
    bool across = false, same = false;
    // The whole chain is the one it was placed on, within its last bits:
    // the opening goes with the node as it stood, where it stood; the
    // rounding a carry does near a mitre would move it along its wall.
    bool same_chain = false;
    // How narrow a piece of face at the room's start and end the cut folds
    // into the face beyond: one whose far edge lies within the wall's
    // tolerance of that face's plane, by the sine of the corner's turn.
    double sliver_from = 0, sliver_to = 0;
    // The narrowest pillar of face the cut keeps between two holes.
    double pillar = 0;
    // Its heights along the wall's up axis, and where it goes along the
    // segment.
    double bottom = 0, top = 0, want = 0;
    // How far the face it stands at moved across the segment (the wall's
    // width or side typed), which it goes with.
    double face_shift = 0;
    // How far across the segment, from off the face it drills, onto it: the
    // air between is no room of its own, and the drill would cut another
    // wall come into it.
    double onto = 0;
};

// The world offset across segment k (g in the world, to the left of it about
// the wall's up axis u) of a face at chain offset 1: the node's scale, and
// negative where the node's frame is mirrored, which turns the chain's left
// to the world's right.
double AcrossOf(const WallChain& c, int k, const Seg& g, const CSys<double>& wall_node, const V3& u)
{
    const std::size_t a = static_cast<std::size_t>(k), b = (a + 1) % c.pnts.size();
    const V3 d(c.pnts[b].x - c.pnts[a].x, c.pnts[b].y - c.pnts[a].y, 0);
    const V3 left = Unit(V3(-d.y, d.x, 0));
    return (wall_node.CalcPntCsToWorld3(left) - wall_node.CalcPntCsToWorld3(V3())).Dot(u.Cross(g.dir));
}

// Where segment k's faces (g in the world) stand across it, as the node's
// frame puts them (near the lower, far the higher offset), and how far an
// opening's drill reaches beyond either; false for a segment of no length.
struct FacesAcross {
    double near = 0, far = 0, reach = 0;
};

bool FacesOf(const WallChain& c, int k, const Seg& g, const CSys<double>& wall_node, const V3& u, FacesAcross& f)
{
    const double across_1 = AcrossOf(c, k, g, wall_node, u);
    if (across_1 == 0)
        return false;
    const double right = c.right * across_1, left = c.left * across_1;
    f.near = std::fmin(right, left);
    f.far = std::fmax(right, left);
    f.reach = kDrillOut * (f.far - f.near);
    return true;
}

// Whether a stretch x0..x1 along an opening's x axis (i_along of it along
// the segment) from along reaches over some of a segment of that length.
bool StretchOver(double along, double i_along, double x0, double x1, double length, double slack)
{
    return along + std::fmax(x0 * i_along, x1 * i_along) >= -slack &&
           along + std::fmin(x0 * i_along, x1 * i_along) <= length + slack;
}

// Whether an opening at rel from segment k's start (g in the world), out
// of its wall along out, drills that segment's wall: its middle within the
// drill's depth of the wall's faces and its drill through that depth within
// the segment's length. The faces stand at the chain's offsets in the world
// by the node's frame: a wall on one side of its chain (left or right) has
// them on the other side in a mirrored node.
bool Drills(const WallChain& c, int k, const Seg& g, const CSys<double>& wall_node, const V3& rel, const V3& out,
            const V3& u, double slack)
{
    FacesAcross f;
    if (!FacesOf(c, k, g, wall_node, u, f))
        return false;
    const double lo = f.near - f.reach, hi = f.far + f.reach;
    const V3 across = u.Cross(g.dir);
    const double t = rel.Dot(across), along = rel.Dot(g.dir);
    if (t < lo - slack || t > hi + slack)
        return false;
    const double o_across = out.Dot(across), o_along = out.Dot(g.dir);
    if (o_across == 0)
        return false;
    // Where the drill's axis meets either side of that depth, along the
    // segment.
    for (const double side : {lo, hi}) {
        const double at = along + (side - t) * o_along / o_across;
        if (at < -slack || at > g.length + slack)
            return false;
    }
    return true;
}

// Whether two chains are one within their last bits: a utility that moves,
// turns, scales or mirrors the wall's node rebuilds its chain in the node's
// frame from the world, a few last bits off.
bool SameChain(const WallChain& a, const WallChain& b)
{
    if (a == b)
        return true;
    if (a.closed != b.closed || a.pnts.size() != b.pnts.size() || a.mitres.size() != b.mitres.size())
        return false;
    double extent = 1;
    for (const V3& p : a.pnts)
        extent = std::fmax(extent, std::fmax(std::fabs(p.x), std::fmax(std::fabs(p.y), std::fabs(p.z))));
    const double slack = 1e-9 * extent;
    if (std::fabs(a.left - b.left) > slack || std::fabs(a.right - b.right) > slack)
        return false;
    for (std::size_t i = 0; i < a.pnts.size(); i++)
        if ((a.pnts[i] - b.pnts[i]).Length() > slack)
            return false;
    for (std::size_t i = 0; i < a.mitres.size(); i++)
        if ((a.mitres[i] - b.mitres[i]).Length() > 1e-9)
            return false;
    return true;
}

// Whether the face an opening on segment st.k of before stands at (the
// nearer of the two) is its left one.
bool StandsAtLeft(const WallChain& before, const CSys<double>& wall_node, const Standing& st)
{
    const V3 u = Unit(wall_node.m_k);
    const double was = AcrossOf(before, st.k, st.from, wall_node, u);
    const double off = st.rel.Dot(u.Cross(st.from.dir));
    return std::fabs(off - before.left * was) <= std::fabs(off - before.right * was);
}

// Where the opening stands (false, with the carry settled, for one that
// stays, or whose segment is gone).
bool Locate(const WallChain& before, const WallChain& now, const CSys<double>& wall_node, const WallOpening& o,
            double tol, Standing& st)
{
    const std::size_t n = before.pnts.size(), m = now.pnts.size();
    st.carry = WallCarry::Stays;
    if (n < 2 || m < 2 || before == now)
        return false;
    const V3 u = Unit(wall_node.m_k);
    if (u.Length() == 0)
        return false;
    std::vector<V3> old_world, new_world;
    for (const V3& p : before.pnts)
        old_world.push_back(wall_node.CalcPntCsToWorld3(p));
    for (const V3& p : now.pnts)
        new_world.push_back(wall_node.CalcPntCsToWorld3(p));
    const CSys<double>& frame = o.frame;
    const int segs = static_cast<int>(before.closed ? n : n - 1);
    const V3 out = Unit(frame.m_k);
    // The opening stands on the nearest segment beside it: a segment it
    // faces but another stands nearer to (one across a ring, parallel to a
    // face drawn a little askew) is not the wall it drills. At a corner the
    // two lines are equally near on the mitre, and the one it faces wins.
    // One that faces none so squarely but stands in a segment's wall, its
    // drill through the wall from face to face within the segment (drawn
    // square to a view on a side that leans a little from it), drills that
    // wall: the nearest such segment carries it.
    int best = -1, held = -1;
    double best_off = 0, best_slack = 0, near_off = 0, held_off = 0;
    bool any = false;
    const bool faces = before.mitres.size() == n;
    for (int k = 0; k < segs; k++) {
        const Seg g = SegOf(old_world, k, u);
        if (g.length == 0)
            continue;
        const V3 across = u.Cross(g.dir);
        const V3 rel = frame.m_o - g.start;
        const double along = rel.Dot(g.dir);
        const double off = std::fabs(rel.Dot(across));
        const double slack = 1e-9 * std::fmax(1.0, g.length);
        if (along < -slack || along > g.length + slack)
            continue;
        if (!any || off < near_off)
            near_off = off;
        any = true;
        const bool drills = faces && Drills(before, k, g, wall_node, rel, out, u, slack);
        if (drills && (held < 0 || off < held_off)) {
            held = k;
            held_off = off;
        }
        // A segment it faces from beyond that segment's wall (a corner
        // window past the end of another, parallel to this one) is not
        // the wall it stands on.
        if (std::fabs(out.Dot(across)) < kFacing || (faces && !drills))
            continue;
        if (best < 0 || off < best_off) {
            best = k;
            best_off = off;
            best_slack = slack;
        }
    }
    if (best < 0 || best_off > near_off + best_slack)
        best = held;
    // One whose middle stands past its segment's end (a corner window
    // reaching beyond the corner) lies along no segment; where that segment
    // keeps its two points (its faces moved by a width or side typed, or
    // another corner dragged), the segment it faces whose length its stretch
    // reaches carries it, across that end as it stood.
    if (best < 0 && faces && now.mitres.size() == m) {
        for (int k = 0; k < segs; k++) {
            const Seg g = SegOf(old_world, k, u);
            const V3 across = u.Cross(g.dir);
            const std::size_t a = static_cast<std::size_t>(k), b = (a + 1) % n;
            const double keep = 1e-9 * std::fmax(1.0, (before.pnts[b] - before.pnts[a]).Length());
            if (g.length == 0 || std::fabs(out.Dot(across)) < kFacing || a >= m || b != (a + 1) % m ||
                (before.pnts[a] - now.pnts[a]).Length() > keep || (before.pnts[b] - now.pnts[b]).Length() > keep)
                continue;
            const V3 rel = frame.m_o - g.start;
            const double along = rel.Dot(g.dir), off = std::fabs(rel.Dot(across)), i_along = frame.m_i.Dot(g.dir);
            const double slack = 1e-9 * std::fmax(1.0, g.length);
            // Past an end, its stretch reaching back over the segment, and
            // within the segment's wall and its drill's reach beyond.
            const V3 d = before.pnts[b] - before.pnts[a];
            const double scale = g.length / std::fmax(std::hypot(d.x, d.y), 1e-300);
            const double reach = std::fmax(std::fabs(before.left), std::fabs(before.right)) * scale +
                                 kDrillOut * std::fabs(before.left - before.right) * scale;
            if ((along >= -slack && along <= g.length + slack) || off > reach + slack ||
                !StretchOver(along, i_along, o.x0, o.x1, g.length, slack))
                continue;
            if (best < 0 || off < best_off) {
                best = k;
                best_off = off;
            }
        }
    }
    // One that stands in no wall and past every end, off the face it drills
    // (drawn on the plane of another face, beyond that face's end, in front
    // of a wall set back from it): the segment whose wall its drill's axis
    // enters first carries it onto that face, where it faces that segment
    // and its whole stretch lies within that segment's room; else the drill
    // would stay put while that segment turns under it, and bite whatever
    // wall comes in its way.
    double onto = 0;
    if (best < 0 && faces) {
        int first = -1;
        double first_in = 0;
        bool inside = false;
        for (int k = 0; k < segs; k++) {
            const Seg g = SegOf(old_world, k, u);
            FacesAcross f;
            if (g.length == 0 || !FacesOf(before, k, g, wall_node, u, f))
                continue;
            const V3 across = u.Cross(g.dir), rel = frame.m_o - g.start;
            const double facing = out.Dot(across);
            if (facing == 0)
                continue;
            const double slack = 1e-9 * std::fmax(1.0, g.length);
            const double t = rel.Dot(across), along = rel.Dot(g.dir);
            // Along -out, to either face.
            const double s0 = (t - f.near) / facing, s1 = (t - f.far) / facing;
            const double in = std::fmin(s0, s1), leave = std::fmax(s0, s1);
            const double at = along - out.Dot(g.dir) * std::fmax(in, 0.0);
            if (leave < 0 || at < -slack || at > g.length + slack)
                continue;
            inside = inside || in <= 0;
            if (first < 0 || in < first_in) {
                first = k;
                first_in = in;
            }
        }
        if (first >= 0 && !inside) {
            const Seg g = SegOf(old_world, first, u);
            const V3 rel = frame.m_o - g.start;
            const double along = rel.Dot(g.dir), i_along = frame.m_i.Dot(g.dir);
            const double slack = 1e-9 * std::fmax(1.0, g.length);
            const double lo = along + std::fmin(o.x0 * i_along, o.x1 * i_along);
            const double hi = along + std::fmax(o.x0 * i_along, o.x1 * i_along);
            const Room room = RoomOf(before, first, g.length, true, tol);
            const double facing = out.Dot(u.Cross(g.dir));
            if (std::fabs(facing) >= kFacing && lo >= room.from - slack && hi <= room.to + slack) {
                best = first;
                onto = -facing * first_in;
            }
        }
    }
    if (best < 0)
        return false;
    // The same segment joins the same two points of both chains: a point
    // taken from the end, or the closing segment of a ring that gained a
    // point, leaves none to stand on.
    const std::size_t k = static_cast<std::size_t>(best);
    const int segs_now = static_cast<int>(now.closed ? m : m - 1);
    st.carry = WallCarry::SegmentGone;
    if (best >= segs_now || (k + 1) % n != (k + 1) % m)
        return false;
    st.from = SegOf(old_world, best, u);
    st.to = SegOf(new_world, best, u);
    if (st.to.length == 0)
        return false;
    st.carry = WallCarry::Carried;
    st.k = best;
    st.onto = onto;
    // The opening's stretch along its segment, and the room it keeps within:
    // where both faces run, or the centre line for one placed across a
    // corner's mitre or an end.
    st.rel = frame.m_o - st.from.start;
    const double at = st.rel.Dot(st.from.dir), i_along = frame.m_i.Dot(st.from.dir);
    st.lo = at + std::fmin(o.x0 * i_along, o.x1 * i_along);
    st.hi = at + std::fmax(o.x0 * i_along, o.x1 * i_along);
    st.slack = 1e-9 * std::fmax(1.0, st.from.length);
    st.then = RoomOf(before, best, st.from.length, true, tol);
    // Past the end of the face it stands at, where that face ends the room
    // and meets the next segment's wall (the outside of a reflex corner, a
    // corner's inner face), it reaches into that wall from its own face: it
    // stands across nothing and keeps to its face's room. It stands across
    // an end where its face runs on past the room's end, at the chain's open
    // end, and at a bend under the merge's tenth of a radian, where its face
    // runs on onto the next segment's.
    const auto into_wall = [&](bool at_start) {
        const std::size_t b = (k + 1) % n;
        if (!faces || !(before.closed || (at_start ? k > 0 : k + 2 < n)))
            return false;
        const V3 d(before.pnts[b].x - before.pnts[k].x, before.pnts[b].y - before.pnts[k].y, 0);
        const std::size_t p = at_start ? (k + n - 1) % n : b, q = at_start ? k : (b + 1) % n;
        const V3 e(before.pnts[q].x - before.pnts[p].x, before.pnts[q].y - before.pnts[p].y, 0);
        if (!(std::fabs(d.x * e.y - d.y * e.x) >= std::sin(0.1) * d.Length() * e.Length()))
            return false;
        const double s = before.mitres[at_start ? k : b].Dot(d);
        const double own = StandsAtLeft(before, wall_node, st) ? before.left : before.right;
        const double other = own == before.left ? before.right : before.left;
        return at_start ? own * s >= other * s : own * s <= other * s;
    };
    st.across = (st.lo < st.then.from - st.slack && !into_wall(true)) ||
                (st.hi > st.then.to + st.slack && !into_wall(false));
    if (st.across)
        st.then = {0, st.from.length};
    st.room = RoomOf(now, best, st.to.length, !st.across, tol);
    const V3 flat_now = now.pnts[(k + 1) % m] - now.pnts[k];
    const double chain_length = std::hypot(flat_now.x, flat_now.y);
    if (chain_length > 0 && tol > 0) {
        const double along = tol * st.to.length / chain_length;
        // Past an end of an open chain the face beyond is its end face.
        const auto sliver = [&](std::size_t a, std::size_t b, bool turns) {
            if (!turns)
                return along;
            const V3 d = now.pnts[b] - now.pnts[a];
            const double l = std::hypot(d.x, d.y);
            const double sine = l > 0 ? std::fabs(flat_now.x * d.y - flat_now.y * d.x) / (chain_length * l) : 1;
            // A corner that hardly turns folds what it merges by less than
            // the tolerance; the carry looks no further than a few.
            return sine > 0 ? std::fmin(along / sine, kSliverReach * along) : 0.0;
        };
        const bool has_before = now.closed || k > 0, has_after = now.closed || k + 2 < m;
        st.sliver_from = sliver((k + m - 1) % m, k, has_before);
        st.sliver_to = sliver((k + 1) % m, (k + 2) % m, has_after);
        st.pillar = kPillar * along;
        // Other segments' walls that the holes keep clear of, standing into
        // the room from an end (those overlapping taken together) to within
        // a sliver of it, leave that sliver of face beside an opening against
        // them: the room ends where the face left is twice the sliver.
        if (!st.across) {
            const double from = st.room.from, to = st.room.to;
            const Span clear = ClearOfEndCovers(st.room, st.slack);
            if (clear.from > from + st.slack && clear.from < from + st.sliver_from)
                st.room.from = from + 2 * st.sliver_from;
            if (clear.to < to - st.slack && clear.to > to - st.sliver_to)
                st.room.to = to - 2 * st.sliver_to;
        }
    }
    // A node moved away and back leaves the chain's points in its frame a
    // few last bits apart: the segment is the same within the slack.
    const double same_slack = 1e-9 * std::fmax(1.0, chain_length);
    st.same = (before.pnts[k] - now.pnts[k]).Length() <= same_slack &&
              (before.pnts[(k + 1) % n] - now.pnts[(k + 1) % m]).Length() <= same_slack;
    st.same_chain = SameChain(before, now);
    st.same = st.same || st.same_chain;
    // One across a corner on a segment that did not change stays across it.
    if (st.same && st.across) {
        st.room.from = std::fmin(st.room.from, st.lo);
        st.room.to = std::fmax(st.room.to, st.hi);
    }
    const double up = frame.m_o.Dot(u);
    const double reach = std::fabs(o.x1 - o.x0) / 2 * std::fabs(frame.m_i.Dot(u)) +
                         std::fabs(o.y1 - o.y0) / 2 * std::fabs(frame.m_j.Dot(u));
    const double mid = (o.x0 + o.x1) / 2 * frame.m_i.Dot(u) + (o.y0 + o.y1) / 2 * frame.m_j.Dot(u);
    st.bottom = up + mid - reach;
    st.top = up + mid + reach;
    return true;
}

// How far across its segment the face an opening stands at moved: the
// nearer of the segment's two faces in before, at its offset in now. An
// opening drawn on a face stays on it when the wall's width or side is typed;
// one set back from it keeps its set-back; one across a corner stays in the
// plane of the face it was drawn on. None on a chain without faces.
double FaceShift(const WallChain& before, const WallChain& now, const CSys<double>& wall_node, const Standing& st)
{
    if ((before.left == now.left && before.right == now.right) ||
        before.mitres.size() != before.pnts.size() || now.mitres.size() != now.pnts.size())
        return 0;
    const V3 u = Unit(wall_node.m_k);
    const double was = AcrossOf(before, st.k, st.from, wall_node, u), is = AcrossOf(now, st.k, st.to, wall_node, u);
    return StandsAtLeft(before, wall_node, st) ? now.left * is - before.left * was : now.right * is - before.right * was;
}

// The gaps of a run shrunk alike to fill the free room, none below its
// floor (at most the gap itself), the floors within the free room.
std::vector<double> Squeezed(const std::vector<double>& gaps, const std::vector<double>& floors, double free)
{
    std::vector<bool> held(gaps.size(), false);
    std::vector<double> out(gaps.size(), 0.0);
    for (bool more = true; more;) {
        double rest = free, share = 0;
        for (std::size_t i = 0; i < gaps.size(); i++) {
            if (held[i])
                rest -= floors[i];
            else
                share += gaps[i];
        }
        const double scale = share > 0 ? std::fmax(rest, 0.0) / share : 0;
        more = false;
        for (std::size_t i = 0; i < gaps.size(); i++) {
            if (!held[i] && gaps[i] * scale < floors[i])
                held[i] = more = true;
            out[i] = held[i] ? floors[i] : gaps[i] * scale;
        }
    }
    return out;
}

// A run of openings of one storey of one segment, in their order along it,
// placed in the segment's room now: where all still stand in it, where they
// stood; else, where the room holds the run with its gaps, the run keeps its
// share of the free room beside it, as one opening does; where it does not,
// the gaps share the free room, each keeping a pillar of face the cut does
// not fold away (or what it had, if less); where it is narrower than their
// widths and those pillars, each in turn is kept while it fits and the
// others are refused. Then off another segment's wall reaching in from an
// end, all together with their gaps; and each clear of where the chain
// crosses itself and of the ones placed before it.
void PlaceRun(const std::vector<Standing*>& run)
{
    const Room& room = run.front()->room;
    const double slack = run.front()->slack, pillar = run.front()->pillar;
    double widths = 0, pillars = 0;
    std::vector<Standing*> kept;
    for (Standing* st : run) {
        const double w = st->hi - st->lo;
        const double gap = kept.empty() ? 0 : st->lo - kept.back()->hi;
        const double least = gap > slack ? std::fmin(pillar, gap) : 0;
        if (widths + pillars + least + w > room.to - room.from + slack) {
            st->carry = WallCarry::NoRoom;
            continue;
        }
        widths += w;
        pillars += least;
        kept.push_back(st);
    }
    // Without gaps to take it, room to spare narrower than a sliver at
    // either end leaves one whichever way the run goes: its last one has no
    // room.
    const double sliver_from = run.front()->sliver_from, sliver_to = run.front()->sliver_to;
    const bool rounds = !run.front()->across && (sliver_from > 0 || sliver_to > 0);
    // Each one's gap to the one before it, and the least it keeps.
    std::vector<double> gap(kept.size(), 0.0), floors(kept.size(), 0.0);
    double gaps = 0;
    for (std::size_t i = 1; i < kept.size(); i++) {
        gap[i] = std::fmax(kept[i]->lo - kept[i - 1]->hi, 0.0);
        floors[i] = gap[i] > slack ? std::fmin(pillar, gap[i]) : 0;
        gaps += gap[i];
    }
    const double spare = room.to - room.from - widths;
    if (!kept.empty() && rounds && gaps == 0 && spare > slack && spare < sliver_from && spare < sliver_to) {
        kept.back()->carry = WallCarry::NoRoom;
        widths -= kept.back()->hi - kept.back()->lo;
        kept.pop_back();
        gap.pop_back();
        floors.pop_back();
    }
    if (kept.empty())
        return;
    // The room they had, each on the chain it was placed on.
    double then_from = kept.front()->then.from, then_to = kept.front()->then.to;
    for (const Standing* st : kept)
        then_from = std::fmax(then_from, st->then.from), then_to = std::fmin(then_to, st->then.to);
    const double lo = kept.front()->lo;
    double hi = lo;
    for (const Standing* st : kept)
        hi = std::fmax(hi, st->hi);
    then_from = std::fmin(then_from, lo);
    then_to = std::fmax(then_to, hi);
    // The run laid from at on, with those gaps.
    const auto lay = [&](double at, const std::vector<double>& with) {
        for (std::size_t i = 0; i < kept.size(); i++) {
            at += with[i];
            kept[i]->want = at;
            at += kept[i]->hi - kept[i]->lo;
        }
    };
    const auto scaled = [&](double scale) {
        std::vector<double> with(gap);
        for (double& g : with)
            g *= scale;
        return with;
    };
    for (Standing* st : kept)
        st->want = st->lo;
    if (lo < room.from - slack || hi > room.to + slack) {
        const double free_then = then_to - then_from - widths - gaps, free_now = room.to - room.from - widths - gaps;
        if (free_now >= 0) {
            const double share = free_then > slack ? std::clamp((lo - then_from) / free_then, 0.0, 1.0) : 0.5;
            lay(room.from + free_now * share, gap);
        } else {
            lay(room.from, Squeezed(gap, floors, room.to - room.from - widths));
        }
    }
    // A sliver of face between the run and its room's end is one the cut's
    // rounding folds into the face beyond the mitre: the run goes flush to
    // that end where the other end then keeps none, or else its gaps take
    // the rest.
    if (rounds) {
        double first = kept.front()->want, last = first;
        for (const Standing* st : kept)
            last = std::fmax(last, st->want + (st->hi - st->lo));
        const double before = first - room.from, after = room.to - last, both = before + after;
        const auto sliver = [&](double d, double reach) { return d > slack && d < reach; };
        if (sliver(before, sliver_from) || sliver(after, sliver_to)) {
            double shift = 0;
            if (sliver(before, sliver_from) && !sliver(both, sliver_to))
                shift = -before;
            else if (sliver(after, sliver_to) && !sliver(both, sliver_from))
                shift = after;
            if (shift != 0 || gaps == 0)
                for (Standing* st : kept)
                    st->want += shift;
            else
                lay(room.from, scaled((gaps + both) / gaps));
        }
    }
    // Off another segment's wall reaching in from an end, the run goes
    // together with the gaps it was laid with, where that leaves it room: its
    // first one moved off alone would come against the next, which would be
    // refused.
    const Span clear = ClearOfEndCovers(room, slack);
    double run_width = 0;
    for (std::size_t i = 0; i < kept.size(); i++)
        run_width = std::fmax(run_width, kept[i]->want + (kept[i]->hi - kept[i]->lo) - kept.front()->want);
    if (kept.size() > 1 && run_width <= clear.to - clear.from + slack) {
        std::vector<double> laid;
        for (const Standing* st : kept)
            laid.push_back(st->want);
        // Only behind one that moved: the others stay as laid, to the bit.
        for (std::size_t i = 0; i < kept.size(); i++) {
            if (i == 0)
                kept[i]->want = std::fmax(kept[i]->want, clear.from);
            else if (kept[i - 1]->want != laid[i - 1])
                kept[i]->want = std::fmax(kept[i]->want, kept[i - 1]->want + (laid[i] - laid[i - 1]));
        }
        for (std::size_t i = kept.size(); i-- > 0;) {
            if (i + 1 == kept.size())
                kept[i]->want = std::fmin(kept[i]->want, clear.to - (kept[i]->hi - kept[i]->lo));
            else if (kept[i + 1]->want != laid[i + 1])
                kept[i]->want = std::fmin(kept[i]->want, kept[i + 1]->want - (laid[i + 1] - laid[i]));
        }
    }
    for (std::size_t i = 0; i < kept.size(); i++) {
        Standing& st = *kept[i];
        const bool stays = st.want == st.lo;
        Room free = room;
        std::vector<Span> others;
        // Two placed overlapping may stay so where they stood.
        for (std::size_t j = 0; j < i; j++)
            if (kept[j]->carry == WallCarry::Carried &&
                !(stays && kept[j]->want == kept[j]->lo && kept[j]->lo < st.hi && st.lo < kept[j]->hi))
                others.push_back({kept[j]->want, kept[j]->want + (kept[j]->hi - kept[j]->lo)});
        free.covered.insert(free.covered.end(), others.begin(), others.end());
        if (!PlaceInRoom(free, st.hi - st.lo, slack, st.want)) {
            st.carry = WallCarry::NoRoom;
            continue;
        }
        // One moved off a crossing, or carried from a chain of its own, may
        // come against one placed before it, the two one hole: refused.
        for (const Span& o : others)
            if (st.want < o.to + slack && o.from - slack < st.want + (st.hi - st.lo))
                st.carry = WallCarry::NoRoom;
    }
}

// The carried frame of a placed opening.
WallCarry Carry(const Standing& st, CSys<double>& frame, const V3& u)
{
    if (st.carry != WallCarry::Carried)
        return st.carry;
    // Bit for bit where its segment did not change and it needs no room
    // more than it had.
    if (st.same && st.want == st.lo && st.face_shift == 0 && st.onto == 0)
        return WallCarry::Carried;
    const double shift = st.want - st.lo;
    const double c = st.from.dir.Dot(st.to.dir);
    const double s = st.from.dir.Cross(st.to.dir).Dot(u);
    const double l = std::hypot(c, s);
    const double cu = l > 0 ? c / l : 1, su = l > 0 ? s / l : 0;
    CSys<double> carried = frame;
    carried.m_o = st.to.start + Turn(st.rel, u, cu, su) + st.to.dir * shift +
                  u.Cross(st.to.dir) * (st.face_shift + st.onto);
    carried.m_i = Turn(frame.m_i, u, cu, su);
    carried.m_j = Turn(frame.m_j, u, cu, su);
    carried.m_k = Turn(frame.m_k, u, cu, su);
    frame = carried;
    return WallCarry::Carried;
}

} // namespace

void CarryOnWallChain(const WallChain& now, const CSys<double>& wall_node, std::vector<WallOpening>& openings,
                      double tol)
{
    const std::size_t count = openings.size();
    std::vector<Standing> at(count);
    std::vector<bool> placed(count, false);
    for (std::size_t i = 0; i < count; i++) {
        placed[i] = Locate(*openings[i].before, now, wall_node, openings[i], tol, at[i]);
        if (placed[i])
            at[i].face_shift = FaceShift(*openings[i].before, now, wall_node, at[i]);
    }
    // Runs: of one segment, none across a corner, their heights overlapping
    // one another's, in turn; each in its order along the segment.
    std::vector<bool> taken(count, false);
    for (std::size_t i = 0; i < count; i++) {
        if (!placed[i] || taken[i])
            continue;
        std::vector<Standing*> run{&at[i]};
        taken[i] = true;
        for (std::size_t r = 0; r < run.size(); r++) {
            const Standing& a = *run[r];
            if (a.across)
                break;
            for (std::size_t j = 0; j < count; j++) {
                const Standing& b = at[j];
                if (!placed[j] || taken[j] || b.across || b.k != a.k)
                    continue;
                if (b.bottom < a.top - a.slack && a.bottom < b.top - a.slack) {
                    taken[j] = true;
                    run.push_back(&at[j]);
                }
            }
        }
        // Whichever of them follows, the same order.
        std::sort(run.begin(), run.end(), [](const Standing* x, const Standing* y) {
            return std::tie(x->lo, x->hi, x->bottom, x->top) < std::tie(y->lo, y->hi, y->bottom, y->top);
        });
        PlaceRun(run);
    }
    for (std::size_t i = 0; i < count; i++)
        if (placed[i] && at[i].same_chain) {
            at[i].carry = WallCarry::Carried;
            at[i].want = at[i].lo;
            at[i].face_shift = 0;
            at[i].onto = 0;
        }
    const V3 u = Unit(wall_node.m_k);
    for (std::size_t i = 0; i < count; i++)
        openings[i].carry = Carry(at[i], openings[i].frame, u);
}

namespace {

// The segment an opening's drill goes through (the one it faces, stands at
// and runs along, of two the one its middle lies along) and how deep, as
// WallDrillReach tells, and how far its face stands in front of the plane;
// -1 for none.
int DrillSegment(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0, double x1,
                 double& reach, double* ahead = nullptr)
{
    reach = 0;
    if (ahead != nullptr)
        *ahead = 0;
    const std::size_t n = c.pnts.size();
    const V3 u = Unit(wall_node.m_k), out = Unit(frame.m_k);
    if (n < 2 || c.mitres.size() != n || u.Length() == 0 || out.Length() == 0)
        return -1;
    std::vector<V3> world;
    for (const V3& p : c.pnts)
        world.push_back(wall_node.CalcPntCsToWorld3(p));
    const int segs = static_cast<int>(c.closed ? n : n - 1);
    double nearest = 0;
    int at = -1;
    for (int k = 0; k < segs; k++) {
        const Seg g = SegOf(world, k, u);
        if (g.length == 0)
            continue;
        const V3 across = u.Cross(g.dir), rel = frame.m_o - g.start;
        const double facing = out.Dot(across);
        const double slack = 1e-9 * std::fmax(1.0, g.length);
        const double t = rel.Dot(across), along = rel.Dot(g.dir), i_along = frame.m_i.Dot(g.dir);
        FacesAcross f;
        if (std::fabs(facing) < kFacing || !FacesOf(c, k, g, wall_node, u, f) || t < f.near - f.reach - slack ||
            t > f.far + f.reach + slack)
            continue;
        // Its wall runs along the face at t from mitre to mitre, past the
        // centre line's end on the outer face of a convex corner: an opening
        // whose middle stands there drills this segment, not the next one
        // along (one mostly past the face's end stands in front of another).
        const double s = t / AcrossOf(c, k, g, wall_node, u);
        const std::size_t a = static_cast<std::size_t>(k), b = (a + 1) % n;
        const auto on_face = [&](std::size_t i) {
            return (wall_node.CalcPntCsToWorld3(c.pnts[i] + c.mitres[i] * s) - g.start).Dot(g.dir);
        };
        const double middle = along + i_along * (x0 + x1) / 2;
        if (!StretchOver(along, i_along, x0, x1, g.length, slack) &&
            !(middle >= std::fmin(on_face(a), 0.0) - slack && middle <= std::fmax(on_face(b), g.length) + slack))
            continue;
        // Into the wall along -out: the face it does not stand at.
        const double far = facing > 0 ? f.near : f.far;
        const double to = (t - far) / facing;
        const double off = std::fmax(std::fmax(-along, along - g.length), 0.0);
        if (to > 0 && (reach == 0 || off < nearest)) {
            reach = to;
            nearest = off;
            at = k;
            if (ahead != nullptr)
                *ahead = std::fmax(((facing > 0 ? f.far : f.near) - t) / facing, 0.0);
        }
    }
    return at;
}

// The area of a polygon of (along, across) pairs, unsigned.
double AreaOf(const std::vector<std::pair<double, double>>& poly)
{
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); i++) {
        const auto p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += p.first * q.second - q.first * p.second;
    }
    return std::fabs(twice) / 2;
}

// poly clipped to lo <= coordinate <= hi (first or second of its pairs).
void ClipTo(std::vector<std::pair<double, double>>& poly, bool second, double lo, double hi)
{
    for (const double sign : {1.0, -1.0}) {
        const double bound = sign > 0 ? lo : hi;
        std::vector<std::pair<double, double>> kept;
        for (std::size_t i = 0; i < poly.size(); i++) {
            const auto p = poly[i], q = poly[(i + 1) % poly.size()];
            const double dp = ((second ? p.second : p.first) - bound) * sign;
            const double dq = ((second ? q.second : q.first) - bound) * sign;
            if (dp >= 0)
                kept.push_back(p);
            if ((dp < 0) != (dq < 0)) {
                const double f = dp / (dp - dq);
                kept.push_back({p.first + (q.first - p.first) * f, p.second + (q.second - p.second) * f});
            }
        }
        poly.swap(kept);
    }
}

// Whether segment j goes on from segment own by a hair bend: next to it,
// its line within what counts as square of own's. Past such a bend the
// neighbour's faces lean out of own's planes by that hair: the same wall
// going on, not a corner's.
bool GoesOnFrom(const WallChain& c, std::size_t own, std::size_t j)
{
    const std::size_t n = c.pnts.size();
    if (n < 2 || ((j + 1) % n != own && (own + 1) % n != j))
        return false;
    const auto line = [&](std::size_t i) {
        const Vec3<double> d = c.pnts[(i + 1) % n] - c.pnts[i];
        return V3(d.x, d.y, 0);
    };
    const V3 a = line(own), b = line(j);
    const double l = a.Length() * b.Length();
    return l > 0 && a.Dot(b) > 0 && std::fabs(a.x * b.y - a.y * b.x) < 0.001 * l;
}

bool HasHairBend(const WallChain& c, std::size_t own)
{
    const std::size_t n = c.pnts.size(), segs = c.closed ? n : n - 1;
    for (std::size_t j = 0; j < segs; j++)
        if (j != own && GoesOnFrom(c, own, j))
            return true;
    return false;
}

} // namespace

double WallDrillReach(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                      double x1)
{
    double reach = 0;
    DrillSegment(c, wall_node, frame, x0, x1, reach);
    return reach;
}

void WallDrillBound(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                    double x1, double tol, double& depth, double& ahead)
{
    double reach = 0, face = 0;
    const int own = DrillSegment(c, wall_node, frame, x0, x1, reach, &face);
    if (own < 0)
        return;
    if (reach > 0 && depth > reach + tol)
        depth = reach;
    else if (reach > 0 && depth > reach - tol) {
        // Within the tolerance the probes may have read a bent neighbour's
        // back face by one jamb. One plane of depth past the segment's other
        // face at its farthest over the stretch bites, by the other jamb,
        // the wall of a corner that stands there in that face's stead; one
        // short of it at its nearest leaves a skin of that face the cut
        // cannot open.
        double nearest = reach, farthest = reach;
        for (const double x : {x0, x1}) {
            CSys<double> at = frame;
            at.m_o = frame.m_o + frame.m_i * x;
            double r = 0;
            if (DrillSegment(c, wall_node, at, x0 - x, x1 - x, r) == own && r > 0) {
                nearest = std::fmin(nearest, r);
                farthest = std::fmax(farthest, r);
            }
        }
        // Past a hair bend the probes' deeper face is the wall going on,
        // whose wedge behind this face's plane the opening owes.
        if (depth > nearest - tol)
            depth = std::fmax(depth, nearest);
        if (!HasHairBend(c, static_cast<std::size_t>(own)))
            depth = std::fmin(depth, farthest);
    }
    if (ahead > face + tol)
        ahead = face;
}

double WallDrillStandOut(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                         double x1, double z, double toward, double want)
{
    double reach = 0;
    const int own = DrillSegment(c, wall_node, frame, x0, x1, reach);
    const V3 u = Unit(wall_node.m_k);
    if (own < 0 || want <= 0 || !(x1 > x0))
        return want;
    const auto flat = [&](const V3& p) { return p - u * u.Dot(p); };
    // The stand-out in the plan: the stretch's edge on the face, from p0
    // along e, swept along v; a point there is p0 + a e + s v.
    const V3 p0 = flat(frame.m_o + frame.m_k * z + frame.m_i * x0), e = flat(frame.m_i * (x1 - x0));
    const V3 k = flat(frame.m_k * toward);
    const double scale = k.Length();
    if (scale == 0)
        return want;
    const V3 v = k / scale;
    const double det = u.Dot(e.Cross(v));
    if (det == 0)
        return want;
    const double depth = want * scale;
    // A touch or a sliver within rounding is no wall entered.
    const double tiny = 1e-12 * (e.Dot(e) + depth * depth);
    const std::size_t n = c.pnts.size();
    const std::size_t segs = c.closed ? n : n - 1;
    // A neighbour going on from this segment by a hair bend, its line
    // within what counts as square of this one's, is this wall going on:
    // where the stretch reaches past the bend its faces lean out of these
    // planes by that hair, a wedge the opening owes, no wall beyond a
    // corner that standing out would bite.
    double stand = depth;
    for (std::size_t j = 0; j < segs; j++) {
        if (static_cast<int>(j) == own || GoesOnFrom(c, static_cast<std::size_t>(own), j))
            continue;
        const std::size_t j1 = (j + 1) % n;
        const auto at = [&](std::size_t i, double side) {
            const V3 q = flat(wall_node.CalcPntCsToWorld3(V3(c.pnts[i].x, c.pnts[i].y, 0) + c.mitres[i] * side)) - p0;
            return std::make_pair(u.Dot(q.Cross(v)) / det, u.Dot(e.Cross(q)) / det);
        };
        const std::vector<std::pair<double, double>> quad{at(j, c.right), at(j, c.left), at(j1, c.left),
                                                          at(j1, c.right)};
        std::vector<std::pair<double, double>> ahead = quad;
        ClipTo(ahead, false, 0, 1);
        ClipTo(ahead, true, 0, depth);
        // A drill already through that wall at the face (a corner window
        // along the next segment) ends on the face, where standing out it
        // would bite that wall; with a jamb on the corner where that wall
        // meets the face, its hole meets the air along that corner's edge
        // alone, which the cut writes as two sheets.
        if (ahead.empty() || AreaOf(ahead) * std::fabs(det) <= tiny)
            continue;
        for (const auto& p : ahead)
            stand = std::fmin(stand, std::fmax(p.second, 0.0));
    }
    return stand < depth ? stand / scale : want;
}

namespace {

// The corner's x where one lies within `within` of the jamb's line at z,
// none where none does (a jamb already on one finds it); its chain point
// into point, and only that point's corners looked at with only.
std::optional<double> JambCorner(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame,
                                 double x0, double x1, double x, double z, double within,
                                 std::size_t* point = nullptr, std::optional<std::size_t> only = std::nullopt)
{
    double reach = 0;
    const int own = DrillSegment(c, wall_node, frame, x0, x1, reach);
    const V3 u = Unit(wall_node.m_k);
    if (own < 0 || !(within > 0))
        return std::nullopt;
    const auto flat = [&](const V3& p) { return p - u * u.Dot(p); };
    // A corner's place in the plan: along the frame's x from the jamb, and
    // off the face's plane along its z.
    const V3 p0 = flat(frame.m_o + frame.m_k * z + frame.m_i * x);
    const V3 i = flat(frame.m_i), k = flat(frame.m_k);
    const double det = u.Dot(i.Cross(k));
    if (det == 0)
        return std::nullopt;
    const double li = i.Length(), lk = k.Length();
    const std::size_t n = c.pnts.size();
    const std::size_t segs = c.closed ? n : n - 1;
    std::optional<double> best;
    double off = within;
    for (std::size_t j = 0; j < segs; j++) {
        if (static_cast<int>(j) == own)
            continue;
        for (const std::size_t at : {j, (j + 1) % n})
            for (const double side : {c.left, c.right}) {
                if (only && at != *only)
                    continue;
                const V3 q =
                    flat(wall_node.CalcPntCsToWorld3(V3(c.pnts[at].x, c.pnts[at].y, 0) + c.mitres[at] * side)) - p0;
                const double a = u.Dot(q.Cross(k)) / det, b = u.Dot(i.Cross(q)) / det;
                const double d = std::fabs(a) * li;
                if (std::fabs(b) * lk <= within && d <= off) {
                    off = d;
                    best = x + a;
                    if (point != nullptr)
                        *point = at;
                }
            }
    }
    return best;
}

} // namespace

double WallDrillJambOnCorner(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame, double x0,
                             double x1, double x, double z, double within)
{
    return JambCorner(c, wall_node, frame, x0, x1, x, z, within).value_or(x);
}

double WallDrillJambs::At(int jamb, double z, double front, double back) const
{
    const double f = jamb == 0 ? front0 : front1, b = jamb == 0 ? back0 : back1;
    return f == b || front == back ? f : f + (b - f) * ((z - front) / (back - front));
}

WallDrillJambs WallDrillJambsOnCorners(const WallChain& c, const CSys<double>& wall_node, const CSys<double>& frame,
                                       double x0, double x1, double front, double back, double tol)
{
    // A jamb a rounding off the corner where the next segment's wall meets
    // a face stands on it: the cut keeps a gap that narrow as geometry, at a
    // tolerance no finer than the width it keeps, and lost the sliver of
    // face between the two, the wall open along the jamb. Under a sixteenth
    // of what the cut rounds to at its finest. At a bend a hair off
    // straight both faces' corners lie on the bend's mitre, which is not
    // square to the segment: a jamb square through the wall from its
    // corner on one face stood a rounding, up to the cut's tolerance, past
    // the other face's, and the cut lost the sliver of bent face between.
    // Such a jamb runs along the mitre from the one corner to the other;
    // the wedge that takes from the rectangle is under a rounding of the
    // wall's volume. One short of the other face's corner stays square.
    const double within = tol * 16e-4;
    WallDrillJambs s{};
    for (const int jamb : {0, 1}) {
        const double x = jamb == 0 ? x0 : x1;
        std::size_t pf = 0, pb = 0;
        std::optional<double> f = JambCorner(c, wall_node, frame, x0, x1, x, front, within, &pf);
        std::optional<double> b = JambCorner(c, wall_node, frame, x0, x1, x, back, within, &pb);
        // The same point's corner at z, where the jamb square from on
        // stands past it.
        const auto past = [&](double on, std::size_t point, double z) -> std::optional<double> {
            const std::optional<double> o = JambCorner(c, wall_node, frame, x0, x1, on, z, tol, nullptr, point);
            if (o && (jamb == 0 ? *o > on : *o < on))
                return o;
            return std::nullopt;
        };
        if (f && !b)
            b = past(*f, pf, back);
        else if (b && !f)
            f = past(*b, pb, front);
        // On no corner, square past a bend's corner on a face by a few
        // roundings (its faces moved since it was placed: the side or the
        // width typed): that end on the corner, the other where it is.
        if (!f && !b) {
            std::size_t qf = 0, qb = 0;
            const std::optional<double> nf = JambCorner(c, wall_node, frame, x0, x1, x, front, 8 * within, &qf);
            const std::optional<double> nb = JambCorner(c, wall_node, frame, x0, x1, x, back, 8 * within, &qb);
            const auto passes = [&](const std::optional<double>& corner) {
                return corner && (jamb == 0 ? *corner > x : *corner < x);
            };
            if (nf && nb && qf == qb) {
                f = passes(nf) ? *nf : x;
                b = passes(nb) ? *nb : x;
            }
        }
        (jamb == 0 ? s.front0 : s.front1) = f.value_or(b.value_or(x));
        (jamb == 0 ? s.back0 : s.back1) = b.value_or(f.value_or(x));
    }
    return s;
}

WallCarry CarryOnWallChain(const WallChain& before, const WallChain& now, const CSys<double>& wall_node,
                           CSys<double>& frame, double x0, double x1)
{
    std::vector<WallOpening> one{{&before, frame, x0, x1}};
    CarryOnWallChain(now, wall_node, one);
    frame = one.front().frame;
    return one.front().carry;
}

namespace {

bool SameFrame(const CSys<double>& a, const CSys<double>& b)
{
    return a.m_o == b.m_o && a.m_i == b.m_i && a.m_j == b.m_j && a.m_k == b.m_k;
}

// A frame as the memo keeps it: its zeros unsigned. The tool gives a frame
// back with the signs of its zeros as its history left them (a frame read
// back from a record, or one carried since), which the same edits must not
// make a different memo of.
CSys<double> Kept(const CSys<double>& f)
{
    const auto v = [](const V3& p) { return V3(p.x + 0.0, p.y + 0.0, p.z + 0.0); };
    return CSys<double>(v(f.m_i), v(f.m_j), v(f.m_k), v(f.m_o));
}

// The world frame f in the local coordinates of node, whose axes need not
// be unit or square (a scaled or mirrored ancestor).
bool InNode(const CSys<double>& node, const CSys<double>& f, CSys<double>& out)
{
    return CalcPntWorldToObj(node, f.m_o, out.m_o) && CalcVecWorldToObj(node, f.m_i, out.m_i) &&
           CalcVecWorldToObj(node, f.m_j, out.m_j) && CalcVecWorldToObj(node, f.m_k, out.m_k);
}

// A frame given back through its node (a drag of the wall's corner by the
// choice tool) may differ from the one the follow left in its last bits:
// within a nanometre it is no move of its own.
bool MovedFrame(const CSys<double>& a, const CSys<double>& b)
{
    const auto off = [](const V3& p, const V3& q) {
        return std::fmax(std::fabs(p.x - q.x), std::fmax(std::fabs(p.y - q.y), std::fabs(p.z - q.z)));
    };
    return std::fmax(std::fmax(off(a.m_o, b.m_o), off(a.m_i, b.m_i)), std::fmax(off(a.m_j, b.m_j), off(a.m_k, b.m_k))) >
           1e-9;
}

// The memos of the openings that follow their walls, by opening, while both
// live: the carry of one reads where the others of its wall were placed.
struct Memos {
    std::map<const GObj*, const WallChainMemo*> by_opening;
    std::map<const WallChainMemo*, const GObj*> by_memo;
};

Memos& MemosM()
{
    // Never destroyed: openings of static lifetime may outlive it.
    static Memos* s_memos = new Memos;
    return *s_memos;
}

void Enrol(const GObj& opening, const WallChainMemo& memo)
{
    Memos& m = MemosM();
    const auto had = m.by_opening.find(&opening);
    if (had != m.by_opening.end() && had->second == &memo)
        return;
    if (had != m.by_opening.end())
        m.by_memo.erase(had->second);
    const auto held = m.by_memo.find(&memo);
    if (held != m.by_memo.end())
        m.by_opening.erase(held->second);
    m.by_opening[&opening] = &memo;
    m.by_memo[&memo] = &opening;
}

// An opening that follows its wall, with a rectangle's tool.
bool IsFollower(GObj& g)
{
    const std::uint64_t key = g.CellSKey();
    return (Cell::IsInherited(key, WindowObj::CellSKeyStat()) || Cell::IsInherited(key, WinDoorObj::CellSKeyStat())) &&
           g.IsTool() && Cell::IsInherited(g.ToolM().CellSKey(), RectTool::CellSKeyStat());
}

// What an opening keeps of its wall, from its tool's frame and the wall's
// chain now (not empty): stored with the opening, a read, an undo or a redo
// gives it back as its last follow left it; one with none (made, or read
// from a document that stored none) is placed where it stands now; moved
// since its last follow (drawn anew, a size typed from a corner, a utility
// on it alone), placed there, on the chain it stood on. One
// refused keeps the chain it was placed on, whose segment it waits for; its
// frame is then still where its last carry left it, on another chain, so a
// frame it is given back is no move. A frame given back within a nanometre
// of where its last follow left it is no move either: a corner's drag gives
// the frames back through their nodes, and one of a run taken as placed
// anew on that chain would be carried from another chain than the others of
// its run, its gaps no longer theirs.
// A frame that moved with its wall's node alone (the node moved, the frame
// where it was in it) is carried with the node: where it was placed goes
// along, on the chain it was placed on.
void TakeUp(const CSys<double>& frame, const WallChain& now, const CSys<double>& node, WallChainMemo& memo)
{
    if (memo.last_chain.pnts.empty())
        memo = {now, Kept(frame), now, Kept(frame), false, false};
    if (now == memo.last_chain && SameFrame(frame, memo.last_frame))
        return;
    CSys<double> in_now, in_last, placed;
    if (memo.knows_node && MovedFrame(frame, memo.last_frame) && !SameFrame(node, memo.last_node) &&
        InNode(node, frame, in_now) && InNode(memo.last_node, memo.last_frame, in_last) &&
        !MovedFrame(in_now, in_last) && InNode(memo.last_node, memo.placed_frame, placed)) {
        memo.placed_frame = Kept(node.Compose(placed));
        memo.last_frame = Kept(frame);
        memo.last_node = node;
        return;
    }
    if (MovedFrame(frame, memo.last_frame)) {
        if (!memo.gone)
            memo.placed_chain = memo.last_chain;
        memo.placed_frame = Kept(frame);
    }
}

// The opening as the carry takes it: from where it was placed, its
// rectangle's frame at its middle.
WallOpening Placed(GObj& opening, const WallChainMemo& memo)
{
    const RectToolSize& size = static_cast<const RectTool&>(opening.ToolM()).Size();
    const double x = std::fabs(size.X().m_value) / 2, y = std::fabs(size.Y().m_value) / 2;
    return {&memo.placed_chain, memo.placed_frame, -x, x, -y, y};
}

} // namespace

WallChainMemo::~WallChainMemo()
{
    Memos& m = MemosM();
    const auto held = m.by_memo.find(this);
    if (held == m.by_memo.end())
        return;
    m.by_opening.erase(held->second);
    m.by_memo.erase(held);
}

bool FollowWallChain(GObj& opening, WallChainMemo& memo)
{
    SSlave<Wrap>& own = opening.WrapSLM();
    if (own.IsEmpty() || !own.Obj().IsValid())
        return true;
    SSlave<Wrap> parent = own.Obj().ParentSL();
    if (parent.IsEmpty() || !parent.Obj().IsValid() || !parent.Obj().HasGObj() ||
        !Cell::IsInherited(parent.Obj().GObjC().CellSKey(), WallObj::CellSKeyStat()))
        return true;
    CSys<double> frame;
    // Also the focus: an opening drawn last stays it while the wall is
    // edited in its panel, and its node follows its tool.
    if (!opening.IsTool() || !Cell::IsInherited(opening.ToolM().CellSKey(), CsTool::CellSKeyStat()) ||
        !opening.ToolM().ToolCs(frame))
        return true;
    Enrol(opening, memo);
    const WallChain& now = static_cast<const WallObj&>(parent.Obj().GObjC()).Chain();
    // A wall brought back too may not have built yet: the opening stays as
    // it stood.
    if (now.pnts.empty())
        return memo.last_chain.pnts.empty() || !memo.gone;
    const CSys<double> node = parent.Obj().GetPlatfObjCSys();
    TakeUp(frame, now, node, memo);
    // Where the last follow on this chain left it, to a nanometre: nothing
    // to carry.
    if (now == memo.last_chain && !MovedFrame(frame, memo.last_frame))
        return !memo.gone;
    CSys<double> to = memo.placed_frame;
    WallCarry carry;
    if (IsFollower(opening)) {
        // With the wall's other openings, each where it was placed, as its
        // own follow takes it up.
        std::vector<WallChainMemo> others;
        std::vector<GObj*> with;
        Container<SSlave<Wrap>> children = parent.ObjM().ChildrenSL();
        for (int i = 0; i < children.Count(); i++) {
            SSlave<Wrap>& child = children.GetM(i);
            if (child.IsEmpty() || !child.Obj().IsValid() || !child.Obj().HasGObj())
                continue;
            GObj& g = child.ObjM().GObjM();
            CSys<double> at;
            if (&g == &opening || !IsFollower(g) || !g.ToolM().ToolCs(at))
                continue;
            const auto known = MemosM().by_opening.find(&g);
            others.push_back(known != MemosM().by_opening.end() ? *known->second : WallChainMemo{});
            TakeUp(at, now, node, others.back());
            with.push_back(&g);
        }
        std::vector<WallOpening> all{Placed(opening, memo)};
        for (std::size_t i = 0; i < others.size(); i++)
            all.push_back(Placed(*with[i], others[i]));
        // The tolerance the wall's cut rounds to.
        BBox<double> box;
        parent.Obj().GObjC().m_polys.CalcBox(box);
        CarryOnWallChain(now, parent.Obj().GetPlatfObjCSys(), all, box.IsActive() ? GObj::ModifierTol(box) : 0);
        to = all.front().frame;
        carry = all.front().carry;
    } else {
        // A rectangle's frame stands at its middle.
        const double half = Cell::IsInherited(opening.ToolM().CellSKey(), RectTool::CellSKeyStat())
                                ? std::fabs(static_cast<const RectTool&>(opening.ToolM()).Size().X().m_value) / 2
                                : 0;
        carry = CarryOnWallChain(memo.placed_chain, now, parent.Obj().GetPlatfObjCSys(), to, -half, half);
    }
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
    memo.last_frame = Kept(frame);
    memo.last_node = node;
    memo.knows_node = true;
    memo.gone = refused;
    memo.no_room = carry == WallCarry::NoRoom;
    return !memo.gone;
}

void SettleOnWallChain(GObj& opening, WallChainMemo& memo)
{
    CSys<double> frame;
    if (memo.last_chain.pnts.empty() || !opening.IsTool() ||
        !Cell::IsInherited(opening.ToolM().CellSKey(), CsTool::CellSKeyStat()) || !opening.ToolM().ToolCs(frame) ||
        !MovedFrame(frame, memo.last_frame))
        return;
    // Its own build settled the tool's frame (its handles placed anew): not a
    // move of its own, but where this follow left it. Within a nanometre the
    // memo stays as it is: a frame read back from the opening's record may
    // differ from the live tool's in its last bits, and the memo read with it
    // is then the one stored, to its last bit.
    // One carried since it was placed moves where it was placed by as much,
    // in its own frame: the next carry from there keeps what the build did
    // (a size typed from a corner), not the middle it was placed with.
    CSys<double> rel;
    if (SameFrame(memo.placed_frame, memo.last_frame))
        memo.placed_frame = Kept(frame);
    else if (InNode(memo.last_frame, frame, rel))
        memo.placed_frame = Kept(memo.placed_frame.Compose(rel));
    memo.last_frame = Kept(frame);
}

const WallChain* WallChainUnder(const GObj& opening, CSys<double>& wall_node, double tol, double& cut_tol)
{
    if (opening.WrapSL().IsEmpty())
        return nullptr;
    const SSlave<Wrap> wall = opening.WrapSL().Obj().ParentSL();
    if (wall.IsEmpty() || !wall.Obj().IsValid() || !wall.Obj().HasGObj() ||
        !Cell::IsInherited(wall.Obj().GObjC().CellSKey(), WallObj::CellSKeyStat()))
        return nullptr;
    wall_node = wall.Obj().GetPlatfObjCSys();
    BBox<double> box;
    wall.Obj().GObjC().m_polys.CalcBox(box);
    cut_tol = box.IsActive() ? std::fmax(tol, GObj::ModifierTol(box)) : tol;
    return &static_cast<const WallObj&>(wall.Obj().GObjC()).Chain();
}

bool StandsUnderParent(const GObj& opening)
{
    const SSlave<Wrap>& own = opening.WrapSL();
    if (opening.SetSuggest().Get() != 0 || own.IsEmpty() || !own.Obj().IsValid())
        return false;
    const SSlave<Wrap> parent = own.Obj().ParentSL();
    return !parent.IsEmpty() && parent.Obj().IsValid();
}

std::pair<double, double> WallDrillJambsPastCorners(const WallChain& c, const CSys<double>& wall_node,
                                                    const CSys<double>& frame, double x0, double x1, double front,
                                                    double tol)
{
    double reach = 0;
    const int own = DrillSegment(c, wall_node, frame, x0, x1, reach);
    const V3 u = Unit(wall_node.m_k);
    const std::size_t n = c.pnts.size();
    if (own < 0 || !(tol > 0) || !(x1 > x0))
        return {x0, x1};
    const auto flat = [&](const V3& p) { return p - u * u.Dot(p); };
    const V3 i = flat(frame.m_i), k = flat(frame.m_k);
    const double det = u.Dot(i.Cross(k));
    if (det == 0)
        return {x0, x1};
    const double li = i.Length(), lk = k.Length();
    std::vector<V3> world;
    for (const V3& p : c.pnts)
        world.push_back(wall_node.CalcPntCsToWorld3(p));
    const V3 along = SegOf(world, own, u).dir;
    const V3 p0 = flat(frame.m_o + frame.m_k * front);
    const V3 plane = flat(frame.m_o);
    // The cut cannot keep a face narrower than its tolerance: a jamb that
    // far into the next segment's wall, or into the air past the wall's
    // end, leaves a sliver of the corner's faces that the cut merges away,
    // the wall open along the jamb. Where the chain runs on nearly straight
    // (under the merge's tenth of a radian) the face runs on too, and the
    // opening may reach over the bend.
    double s0 = x0, s1 = x1, off0 = tol, off1 = tol;
    const std::size_t segs = c.closed ? n : n - 1;
    for (std::size_t j = 0; j < segs; j++) {
        if (static_cast<int>(j) == own)
            continue;
        const Seg g = SegOf(world, static_cast<int>(j), u);
        if (g.length == 0 || std::fabs(g.dir.Cross(along).Dot(u)) < std::sin(0.1))
            continue;
        for (const std::size_t at : {j, (j + 1) % n})
            for (const double side : {c.left, c.right}) {
                const V3 w =
                    flat(wall_node.CalcPntCsToWorld3(V3(c.pnts[at].x, c.pnts[at].y, 0) + c.mitres[at] * side));
                const V3 q = w - p0;
                const double a = u.Dot(q.Cross(k)) / det, b = u.Dot(i.Cross(q)) / det;
                const double b0 = u.Dot(i.Cross(w - plane)) / det;
                if (std::fmin(std::fabs(b), std::fabs(b0)) * lk > tol || !(a > x0 && a < x1))
                    continue;
                if ((a - x0) * li <= off0) {
                    off0 = (a - x0) * li;
                    s0 = a;
                }
                if ((x1 - a) * li <= off1) {
                    off1 = (x1 - a) * li;
                    s1 = a;
                }
            }
    }
    return {s0, s1 > s0 ? s1 : x1};
}
