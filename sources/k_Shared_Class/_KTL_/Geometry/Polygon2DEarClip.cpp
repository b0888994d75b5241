// Polygon2D's triangulation: the ear test and the clipping of a ring.
#include "_KTL_/Geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "_KTL_/Geometry/Polygon2DCommon.h"
#include "_KTL_/Geometry/Polygon2DCornerRing.h"
#include "_KTL_/Geometry/Polygon2DCornerTree.h"


template <class S, class T>
bool Polygon2D<S, T>::IsEarBlocked(const BStack<int>* V, const Polygon2D& pol, DynamicArray<int>* list, bool orient)
{
    const BStack<int>* P = V->prev;
    const BStack<int>* N = V->next;
    if (N->next == P)
        return list != nullptr && list->Count() > 0;
    const auto& pts = pol.polpntpos2D;
    const Ear<T> ear(pts.Get(P->position), pts.Get(V->position), pts.Get(N->position), P->value, V->value, N->value,
                     orient);
    for (const BStack<int>* W = N->next; W != P; W = W->next) {
        const int w = W->value;
        if (w == ear.p || w == ear.n)
            continue;
        const Vec2<T>& wp = pts.Get(W->position);
        if (w == ear.v) {
            for (const BStack<int>* X : {W->next, W->prev})
                if (ear.TwinEdgeBlocks(wp, X->value, pts.Get(X->position)))
                    return true;
            continue;
        }
        if (!ear.Contains(wp))
            continue;
        if (list == nullptr)
            return true;
        bool there = false;
        for (int i = 0; i < list->Count() && !there; i++)
            there = list->Get(i) == w;
        if (!there)
            list->AddItemToArray(w, 4);
    }
    return list != nullptr && list->Count() > 0;
}

namespace polygon2d_ring {

// IsEarBlocked without a list over the ring, each corner in turn.
template <class T>
bool IsRingEarBlocked(const CornerRing& r, const Vec2<T>* pts, int P, int V, int N, bool orient)
{
    if (r.next[N] == P)
        return false;
    const Ear<T> ear(pts[P], pts[V], pts[N], r.value[P], r.value[V], r.value[N], orient);
    for (int i = 0; i < r.live_count; i++)
        if (RingCornerBlocks(r, pts, ear, P, V, N, r.live[i]))
            return true;
    return false;
}

// Whether the inner angle at a corner between its sides a and b (of lengths
// la and lb, the cosine c) is 0 to rounding, or above maxangle (the arc
// cosine only where c is near enough to -1). Zero is told by the sine, not
// by the cosine: c rounds to 1 below about 1e-8, where a long thin ear (a
// comb's tooth, a star's spike) still has its area, and dropping its tip
// without a triangle left a hole.
template <class T>
inline bool AngleIsZero(const Vec2<T>& a, const Vec2<T>& b, T la, T lb, T c)
{
    return c > T(0.999999) &&
           std::fabs(Cross2(a, b)) <= T(4) * std::numeric_limits<T>::epsilon() * la * lb;
}
template <class T>
inline bool AngleAbove(T c, T maxangle)
{
    return c < T(-0.99999) && ClampedAcos(c) > maxangle;
}

// A corner stored twice in a row (the same point, or positions within
// 1e-10) is one corner: the clipping cannot cut an ear at a corner with no
// turn and would stop with a remainder.
template <class T>
bool IsRepeatedCorner(int a, int b, const Vec2<T>& pa, const Vec2<T>& pb)
{
    return a == b || (pa - pb).Length() <= T(1e-10);
}

// The corners without their consecutive repeats, the first of each run kept
// (and the first corner kept over repeats of it at the end): their points,
// positions and corner positions in the polygon. False when there is none
// to drop.
template <class T>
bool DropRepeatedCorners(const int* list, const Vec2<T>* pts, int count, std::vector<int>& values,
                         std::vector<Vec2<T>>& kept_pts, std::vector<int>& map)
{
    bool any = false;
    for (int k = 1; k < count && !any; k++)
        any = IsRepeatedCorner(list[k - 1], list[k], pts[k - 1], pts[k]);
    if (!any && !IsRepeatedCorner(list[count - 1], list[0], pts[count - 1], pts[0]))
        return false;
    for (int k = 0; k < count; k++) {
        if (!map.empty() && IsRepeatedCorner(values.back(), list[k], kept_pts.back(), pts[k]))
            continue;
        values.push_back(list[k]);
        kept_pts.push_back(pts[k]);
        map.push_back(k);
    }
    while (map.size() > 1 && IsRepeatedCorner(values.back(), values.front(), kept_pts.back(), kept_pts.front())) {
        values.pop_back();
        kept_pts.pop_back();
        map.pop_back();
    }
    return true;
}

// Whether the ring is one convex loop running with the orientation: no
// corner turns against it or doubles back, and the edges' directions go once
// round (their y part changes sign twice, a loop wound k times 2k times).
template <class T>
bool IsConvexRing(const Vec2<T>* pts, int count, bool orient)
{
    int changes = 0;
    int last_sign = 0;
    for (int k = 0; k < count; k++) {
        const Vec2<T> a = pts[k] - pts[k == 0 ? count - 1 : k - 1];
        const Vec2<T> b = pts[k + 1 == count ? 0 : k + 1] - pts[k];
        const T turn = Cross2(a, b);
        if (turn == 0 ? !(a.Dot(b) > 0) : (turn > 0) != orient)
            return false;
        const int sign = b.y > 0 ? 1 : (b.y < 0 ? -1 : 0);
        if (sign != 0) {
            if (last_sign != 0 && sign != last_sign)
                changes++;
            last_sign = sign;
        }
    }
    // The change across the ring's start: the first signed edge against the
    // last one.
    for (int k = 0; k < count; k++) {
        const T y = pts[k + 1 == count ? 0 : k + 1].y - pts[k].y;
        if (y != 0) {
            if ((y > 0 ? 1 : -1) != last_sign)
                changes++;
            break;
        }
    }
    return changes == 2;
}

// How far corner W of the ring turns with the orientation, NaN read as no
// turn at all: the key both of the last-resort cut and of the tips of the
// second pass (those turning above 0).
template <class T>
T TurnWith(const CornerRing& r, const Vec2<T>* pts, bool orient, int W)
{
    const T turn = Cross2(pts[W] - pts[r.prev[W]], pts[r.next[W]] - pts[W]);
    const T with = orient ? turn : -turn;
    return std::isnan(with) ? -std::numeric_limits<T>::infinity() : with;
}

// A corner of the ring that turns most with the orientation: the cut of last
// resort.
template <class T>
int MostTurningCorner(const CornerRing& r, const Vec2<T>* pts, bool orient)
{
    int best = r.live[0];
    T most = -std::numeric_limits<T>::infinity();
    for (int i = 0; i < r.live_count; i++) {
        const int W = r.live[i];
        const T with = TurnWith(r, pts, orient, W);
        if (with > most) {
            most = with;
            best = W;
        }
    }
    return best;
}

// The corners of a large ring that can be tips of the second pass, as bits
// in ring order (the ring keeps its corners' order), so that a pass steps
// from one to the next over the corners between.
class TipIndex {
public:
    explicit TipIndex(int count)
    {
        std::size_t n = std::size_t(count);
        do {
            n = (n + 63) / 64;
            m_levels.emplace_back(n, 0);
        } while (n > 1);
    }

    void Set(int k, bool on)
    {
        std::size_t i = std::size_t(k);
        for (std::vector<std::uint64_t>& level : m_levels) {
            const std::uint64_t bit = std::uint64_t(1) << (i % 64);
            std::uint64_t& word = level[i / 64];
            const bool was_empty = word == 0;
            word = on ? word | bit : word & ~bit;
            // The level above changes only when this word fills or empties.
            if (on ? !was_empty : word != 0)
                return;
            i /= 64;
        }
    }

    // The first tip at k or after it in the corners' order, -1 when none.
    int Next(int k) const { return Next(0, std::size_t(k)); }

private:
    int Next(std::size_t at, std::size_t i) const
    {
        const std::vector<std::uint64_t>& level = m_levels[at];
        if (i / 64 >= level.size())
            return -1;
        std::uint64_t word = level[i / 64] & (~std::uint64_t(0) << (i % 64));
        std::size_t w = i / 64;
        if (word == 0) {
            if (at + 1 == m_levels.size())
                return -1;
            const int up = Next(at + 1, w + 1);
            if (up < 0)
                return -1;
            w = std::size_t(up);
            word = level[w];
        }
        return int(w * 64 + std::size_t(__builtin_ctzll(word)));
    }

    std::vector<std::vector<std::uint64_t>> m_levels;
};

// MostTurningCorner's answer kept over a large ring's removals: a tree of
// maxima over the slots of the ring's packed corners, ties to the first
// slot, as the scan takes the first it meets.
template <class T>
class TurnTree {
public:
    TurnTree(const CornerRing& r, const Vec2<T>* pts, bool orient, int count) : m_orient(orient)
    {
        while (m_leaves < count)
            m_leaves *= 2;
        m_key.assign(std::size_t(2 * m_leaves), -std::numeric_limits<T>::infinity());
        m_slot.assign(std::size_t(2 * m_leaves), 0);
        for (int i = 0; i < m_leaves; i++)
            m_slot[std::size_t(m_leaves + i)] = i;
        for (int i = 0; i < r.live_count; i++)
            m_key[std::size_t(m_leaves + i)] = TurnWith(r, pts, orient, r.live[i]);
        for (int n = m_leaves - 1; n >= 1; n--)
            Pull(n);
    }

    // After corner k left the ring r: its slot holds what was the last one,
    // the last slot is empty, and k's neighbours turn anew.
    void Removed(const CornerRing& r, const Vec2<T>* pts, int k)
    {
        Put(r.live_count, -std::numeric_limits<T>::infinity());
        const int at = r.slot[k];
        if (at < r.live_count)
            Put(at, TurnWith(r, pts, m_orient, r.live[at]));
        for (const int x : {r.prev[k], r.next[k]})
            Put(r.slot[x], TurnWith(r, pts, m_orient, x));
    }

    int Most(const CornerRing& r) const
    {
        return m_key[1] > -std::numeric_limits<T>::infinity() ? r.live[m_slot[1]] : r.live[0];
    }

private:
    void Put(int slot, T key)
    {
        int n = m_leaves + slot;
        m_key[std::size_t(n)] = key;
        for (n /= 2; n >= 1; n /= 2)
            Pull(n);
    }
    void Pull(int n)
    {
        const std::size_t a = std::size_t(2 * n), b = a + 1;
        const std::size_t pick = m_key[b] > m_key[a] ? b : a;
        m_key[std::size_t(n)] = m_key[pick];
        m_slot[std::size_t(n)] = m_slot[pick];
    }

    bool m_orient;
    int m_leaves = 1;
    std::vector<T> m_key;
    std::vector<int> m_slot;
};

} // namespace polygon2d_ring

namespace polygon2d_ring {

// Triangulate's clipping of the corners pts; index lets a large ring find
// the corners in an ear, its tips and its last-resort cut through its
// indexes, which answer as the scans do.
template <class T>
void ClipEars(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Vec2<T>* pts, int count,
              const DynamicArray<int>& list, bool orient, bool index)
{
    if (count < 3)
        return;
    const int grow = list.Count() > 0 ? list.Count() : 1;
    // Every corner has its entry in the list.
    list.Get(count - 1);
    const int* values = list.m_array;
    // A full pass without a cut ends the clipping.
    int limit = list.Count();
    // Repeated corners are clipped as the polygon without them; the
    // triples name the corners kept through map.
    std::vector<int> kept_values;
    std::vector<Vec2<T>> kept_pts;
    std::vector<int> map;
    if (DropRepeatedCorners(values, pts, count, kept_values, kept_pts, map)) {
        count = int(map.size());
        if (count < 3)
            return;
        pts = kept_pts.data();
        values = kept_values.data();
        limit = count;
    }
    CornerRing r(values, count);
    const int* value = r.value;
    const bool convex = IsConvexRing(pts, count, orient);
    // A large ring tests its ears through a tree of its corners, made at the
    // first test (a convex cap of corners too straight to clip has none); a
    // small one scans them.
    std::unique_ptr<CornerTree<T>> tree;
    const bool use_tree = index && count > 256 && CornerTree<T>::Fits(pts, count);
    // The second pass of a large ring steps over the corners that cannot be
    // tips and finds the last-resort cut without a scan.
    std::unique_ptr<TipIndex> tips;
    std::unique_ptr<TurnTree<T>> turns;
    const auto set_tip = [&](int k) { tips->Set(k, TurnWith(r, pts, orient, k) > 0); };
    const auto remove = [&](int k) {
        r.Remove(k);
        if (tree)
            tree->Remove(k);
        if (tips) {
            tips->Set(k, false);
            if (r.live_count > 0) {
                set_tip(r.prev[k]);
                set_tip(r.next[k]);
            }
        }
        if (turns && r.live_count > 0)
            turns->Removed(r, pts, k);
    };
    const auto blocked = [&](int P, int V, int N) {
        if (!use_tree || r.live_count < 64)
            return IsRingEarBlocked(r, pts, P, V, N, orient);
        if (!tree) {
            tree = std::make_unique<CornerTree<T>>(r, pts, count);
            for (int k = 0; k < count; k++)
                if (!(r.slot[k] < r.live_count && r.live[r.slot[k]] == k))
                    tree->Remove(k);
        }
        return tree->IsEarBlocked(r, P, V, N, orient);
    };
    int V = 0;
    int left = count;
    int s = 0;
    const auto emit = [&](int a, int b, int c) {
        if (pnts != nullptr)
            pnts->AddItemToArray(Vec3<int>(value[a], value[b], value[c]), grow);
        if (poss != nullptr) {
            if (map.empty())
                poss->AddItemToArray(Vec3<int>(a, b, c), grow);
            else
                poss->AddItemToArray(Vec3<int>(map[a], map[b], map[c]), grow);
        }
    };
    // The first pass clips clear ears only. What it leaves (corners too
    // nearly straight to be tips, at or below 1e-10 or within 0.001 of pi,
    // and what they block) the second pass clips with any corner that turns
    // with the orientation at all; where a full pass of it finds no ear, the
    // corner turning most is cut all the same. So every corner ends in a
    // triangle and the cover has no hole.
    bool finish = false;
    while (left >= 3) {
        if (s > limit) {
            // A convex cap's rest is fanned below, in one walk.
            if (!finish && convex)
                break;
            if (finish) {
                if (use_tree && !turns)
                    turns = std::make_unique<TurnTree<T>>(r, pts, orient, count);
                V = turns ? turns->Most(r) : MostTurningCorner(r, pts, orient);
                const int P = r.prev[V];
                emit(P, V, r.next[V]);
                remove(V);
                left = left - 1;
                V = P;
            }
            finish = true;
            s = 0;
            limit = left;
            continue;
        }
        bool ear = false;
        if (finish && use_tree) {
            // A pass of the second kind, at least a round since its last cut,
            // ends at the first tip from V on in the ring's order that is not
            // blocked; the corners between are no tips.
            if (!tips) {
                tips = std::make_unique<TipIndex>(count);
                for (int i = 0; i < r.live_count; i++)
                    set_tip(r.live[i]);
            }
            int W = tips->Next(V);
            bool wrapped = false;
            for (;;) {
                if (W < 0 && !wrapped) {
                    wrapped = true;
                    W = tips->Next(0);
                }
                if (W < 0 || (wrapped && W >= V))
                    break;
                if (!blocked(r.prev[W], W, r.next[W]))
                    break;
                W = tips->Next(W + 1);
            }
            if (W < 0 || (wrapped && W >= V)) {
                s = limit + 1;
                continue;
            }
            V = W;
            ear = true;
        }
        const int P = r.prev[V];
        const int N = r.next[V];
        s = s + 1;
        const Vec2<T>& pp = pts[P];
        const Vec2<T>& vp = pts[V];
        const Vec2<T>& np = pts[N];
        if (!ear) {
            const T turn = Cross2(vp - pp, np - vp);
            const bool no_tip = finish ? !(orient ? turn > 0 : turn < 0)
                                       : std::fabs(turn) <= T(1e-10) || (turn > T(1e-10)) != orient;
            if (no_tip) {
                V = N;
                continue;
            }
        }
        // The cosine of the tip's inner angle, in the first pass and where
        // both sides have a length (a zero-length side cuts the ear at once).
        const Vec2<T> a = pp - vp;
        const Vec2<T> b = np - vp;
        const T la = a.Length();
        const T lb = b.Length();
        const bool angled = !finish && la != 0 && lb != 0;
        const T c = angled ? a.Dot(b) / (la * lb) : T(0);
        const bool bridge = value[P] == value[r.next[N]];
        // A tip of nearly pi, off a bridge, is passed over whether its ear is
        // blocked or not: its ear's test is spared. The long thin ears of a
        // star-shaped ring have many such tips.
        if (!ear && ((angled && !bridge && AngleAbove(c, T(3.1405926535897932))) || blocked(P, V, N))) {
            V = N;
            continue;
        }
        if (bridge) {
            emit(P, V, N);
            int after = r.next[r.next[N]];
            const int victims[3] = {V, N, r.next[N]};
            for (const int x : victims) {
                if (left <= 1)
                    break;
                if (after == x)
                    after = r.next[x];
                remove(x);
                left = left - 1;
            }
            s = 0;
            V = after;
            continue;
        }
        if (angled && AngleIsZero(a, b, la, lb, c)) {
            remove(V);
            left = left - 1;
            V = N;
            continue;
        }
        emit(P, V, N);
        remove(V);
        left = left - 1;
        s = 0;
        V = P;
    }
    // What a convex cap has left, corners too nearly straight to clip, is
    // convex too: a fan covers it. A corner straight to rounding lies on the
    // line between its neighbours and goes without a triangle.
    for (; convex && left >= 3; left--) {
        const int P = r.prev[V];
        const int N = r.next[V];
        const Vec2<T> a = pts[V] - pts[P];
        const Vec2<T> b = pts[N] - pts[V];
        if (std::fabs(Cross2(a, b)) > T(1e-10) * a.Length() * b.Length())
            emit(P, V, N);
        remove(V);
        V = N;
    }
}

} // namespace polygon2d_ring

template <class S, class T>
void Polygon2D<S, T>::Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Polygon2D& pol,
                                  const DynamicArray<int>& list, bool orient)
{
    polygon2d_ring::ClipEars(pnts, poss, pol.polpntpos2D.m_array, pol.polpntpos2D.Count(), list, orient, true);
}

template <class S, class T>
void Polygon2D<S, T>::TriangulateByScan(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss,
                                        const Polygon2D& pol, const DynamicArray<int>& list, bool orient)
{
    polygon2d_ring::ClipEars(pnts, poss, pol.polpntpos2D.m_array, pol.polpntpos2D.Count(), list, orient, false);
}

template bool Polygon2D<Points<double>, double>::IsEarBlocked(const BStack<int>*,
                                                             const Polygon2D<Points<double>, double>&,
                                                             DynamicArray<int>*, bool);
template void Polygon2D<Points<double>, double>::Triangulate(DynamicArray<Vec3<int>>*, DynamicArray<Vec3<int>>*,
                                                            const Polygon2D<Points<double>, double>&,
                                                            const DynamicArray<int>&, bool);
template void Polygon2D<Points<double>, double>::TriangulateByScan(DynamicArray<Vec3<int>>*, DynamicArray<Vec3<int>>*,
                                                                  const Polygon2D<Points<double>, double>&,
                                                                  const DynamicArray<int>&, bool);
