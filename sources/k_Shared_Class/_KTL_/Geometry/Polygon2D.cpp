#include "_KTL_/Geometry/Polygon2D.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "_KTL_/Geometry/PntSeg2D.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

namespace {

template <class T>
T Cross2(const Vec2<T>& a, const Vec2<T>& b)
{
    return a.x * b.y - a.y * b.x;
}

template <class T>
T ClampedAcos(T c)
{
    return std::acos(c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c));
}

template <class T>
Vec2<T> UnitOrZero(const Vec2<T>& d)
{
    const T len = d.Length();
    return len <= T(1e-10) ? Vec2<T>(0, 0) : d / len;
}

} // namespace

template <class S, class T>
Polygon2D<S, T>::Polygon2D(const S& store, DynamicArray<int>& list, bool orient, bool refresh,
                           bool allow_modify_polpnt, const CSys<T>* cs, bool avoid)
    : orientbool(false), m_orient(false), polpnt(nullptr)
{
    const int n = list.Count();
    if (n < 2 || (n == 2 && cs == nullptr))
        return;
    const auto& pnts = store.PntsArray();
    if (cs != nullptr) {
        m_cs = *cs;
        if (orient && allow_modify_polpnt) {
            int rot = 0;
            Pol::OrientToDir(rot, store, list, m_cs.m_k);
        }
    } else {
        m_cs.AllocOrient3Pnt(pnts.Get(list.Get(0)).m_pos, pnts.Get(list.Get(1)).m_pos,
                             pnts.Get(list.Get(n - 1)).m_pos);
    }
    polpntpos2D.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec3<T> d = pnts.Get(list.Get(k)).m_pos - m_cs.m_o;
        polpntpos2D.GetM(k) = Vec2<T>(d.Dot(m_cs.m_i), d.Dot(m_cs.m_j));
    }
    if (refresh) {
        if (orient) {
            RefreshOrient();
        } else {
            ASRT(allow_modify_polpnt);
            if (CalcOrient(polpntpos2D) == avoid) {
                for (int k = 0; k < n / 2; k++) {
                    const int a = list.Get(k);
                    list.GetM(k) = list.Get(n - 1 - k);
                    list.GetM(n - 1 - k) = a;
                    const Vec2<T> p = polpntpos2D.Get(k);
                    polpntpos2D.GetM(k) = polpntpos2D.Get(n - 1 - k);
                    polpntpos2D.GetM(n - 1 - k) = p;
                }
            }
        }
    }
    m_box.min = m_box.max = polpntpos2D.Get(0);
    m_box.active = true;
    for (int k = 1; k < n; k++)
        m_box.AddPnt(polpntpos2D.Get(k));
    m_edgbox.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec2<T>& a = polpntpos2D.Get(k);
        const Vec2<T>& b = polpntpos2D.Get((k + 1) % n);
        BBox2D<T>& e = m_edgbox.GetM(k);
        new (&e) BBox2D<T>();
        e.min = Vec2<T>(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
        e.max = Vec2<T>(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
        e.active = true;
    }
    polpnt = &list;
}

template <class S, class T>
Polygon2D<S, T>::Polygon2D(const Polygon2D& src)
    : polpntpos2D(src.polpntpos2D), m_cs(src.m_cs), orientbool(src.orientbool), m_orient(src.m_orient),
      m_box(src.m_box), m_edgbox(src.m_edgbox), polpnt(nullptr)
{
}

template <class S, class T>
bool Polygon2D<S, T>::CalcOrientTurningSum(const DynamicArray<Vec2<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return true;
    T sum = 0;
    for (int k = 1; k <= n; k++) {
        const Vec2<T>& a = pnts.Get(k - 1);
        const Vec2<T>& b = pnts.Get(k % n);
        const Vec2<T>& c = pnts.Get((k + 1) % n);
        const Vec2<T> u = UnitOrZero(b - a);
        const Vec2<T> v = UnitOrZero(c - b);
        const T z = Cross2(u, v);
        if (z == 0)
            continue;
        // u and v are unit or the turn is 0, so the cosine is their dot.
        const T angle = ClampedAcos(u.Dot(v));
        sum = z > 0 ? sum + angle : sum - angle;
    }
    return sum > 0;
}

namespace {

// The corner from edge u to edge v: adds to twice the winding number of the
// edge directions about the origin and flags where the turning sum could
// differ from 2 pi times that number: an edge of 1e-10 or less, or a turn back
// whose cross product is lost in rounding (relative 1e-9, far above it; a NaN
// is flagged too). Twice the winding number is the sum, over the corners
// where the direction passes from below the x axis to above it or back, of
// the sign of the turn: crossing on the +x side below to above turns left,
// on the -x side right, and the other way round.
template <class T>
inline void WindCorner(T ux, T uy, T vx, T vy, int& below, int& winding2, int& degenerate)
{
    const T z = ux * vy - uy * vx;
    const T d = ux * vx + uy * vy;
    degenerate |= int(!(vx * vx + vy * vy > T(1e-20))) | int(!(std::fabs(z) + T(1e-9) * d > 0));
    const int next_below = int(vy < 0);
    const int pass = below ^ next_below;
    winding2 += ((pass & int(z > 0)) << 1) - pass;
    below = next_below;
}

} // namespace

// The turning sum, when no corner is degenerate, is 2 pi times the winding
// number, counted exactly here; where a corner is, or the number is 0, the sum
// itself decides.
template <class S, class T>
bool Polygon2D<S, T>::CalcOrient(const DynamicArray<Vec2<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return true;
    const Vec2<T>* p = pnts.m_array;
    T bx = p[0].x;
    T by = p[0].y;
    T ux = bx - p[n - 1].x;
    T uy = by - p[n - 1].y;
    int below = int(uy < 0);
    int degenerate = 0;
    int winding2 = 0;
    for (int k = 1; k < n; k++) {
        const T cx = p[k].x;
        const T cy = p[k].y;
        const T vx = cx - bx;
        const T vy = cy - by;
        WindCorner(ux, uy, vx, vy, below, winding2, degenerate);
        ux = vx;
        uy = vy;
        bx = cx;
        by = cy;
    }
    WindCorner(ux, uy, p[0].x - bx, p[0].y - by, below, winding2, degenerate);
    if (degenerate != 0 || winding2 == 0)
        return CalcOrientTurningSum(pnts);
    return winding2 > 0;
}

template <class S, class T>
T Polygon2D<S, T>::CornerAngle(int k) const
{
    const int n = polpntpos2D.Count();
    const Vec2<T>& p = polpntpos2D.Get((k + n - 1) % n);
    const Vec2<T>& q = polpntpos2D.Get(k);
    const Vec2<T>& r = polpntpos2D.Get((k + 1) % n);
    const Vec2<T> e = p - q;
    const Vec2<T> f = r - q;
    const T ef = e.Length() * f.Length();
    // A zero side has no angle; -1 is no angle a corner can have, reflex or not.
    if (ef == 0)
        return T(-1);
    const T angle = ClampedAcos(e.Dot(f) / ef);
    const bool turns_left = Cross2(q - p, r - q) > 0;
    if (turns_left == Orient())
        return angle;
    return T(2 * 3.14159265358979323846) - angle;
}

namespace {

const Polygon2D<Points<double>, double>& Ring(const Polygon2DHoles& h, int ih)
{
    if (ih == 0)
        return *h.m_outer;
    return h.m_holes->Get(ih - 1);
}

} // namespace

template <class S, class T>
int Polygon2D<S, T>::PolPnt(const Polygon2DHoles& h, int ih, int k)
{
    const DynamicArray<int>* polpnt = Ring(h, ih).polpnt;
    ASRT(polpnt!=__null);
    return polpnt->Get(k);
}

template <class S, class T>
int& Polygon2D<S, T>::PolPntM(Polygon2DHoles& h, int ih, int k)
{
    DynamicArray<int>* polpnt = (ih == 0 ? *h.m_outer : h.m_holes->GetM(ih - 1)).polpnt;
    ASRT(polpnt!=__null);
    return polpnt->GetM(k);
}

template <class S, class T>
const Vec2<T>& Polygon2D<S, T>::PntP(const Polygon2DHoles& h, int ih, int k)
{
    return Ring(h, ih).polpntpos2D.Get(k);
}

template <class S, class T>
bool Polygon2D<S, T>::IsEarBlocked(const BStack<int>* V, const Polygon2D& pol, DynamicArray<int>* list, bool orient)
{
    const BStack<int>* P = V->prev;
    const BStack<int>* N = V->next;
    if (N->next == P)
        return list != nullptr && list->Count() > 0;
    const auto& pts = pol.polpntpos2D;
    const Vec2<T>& pp = pts.Get(P->position);
    const Vec2<T>& vp = pts.Get(V->position);
    const Vec2<T>& np = pts.Get(N->position);
    const int p = P->value;
    const int v = V->value;
    const int n = N->value;
    const T tol = T(1e-10);
    const T minx = std::fmin(pp.x, std::fmin(vp.x, np.x)) - tol;
    const T maxx = std::fmax(pp.x, std::fmax(vp.x, np.x)) + tol;
    const T miny = std::fmin(pp.y, std::fmin(vp.y, np.y)) - tol;
    const T maxy = std::fmax(pp.y, std::fmax(vp.y, np.y)) + tol;
    const Vec2<T> toP = pp - vp;
    const Vec2<T> toN = np - vp;
    for (const BStack<int>* W = N->next; W != P; W = W->next) {
        const int w = W->value;
        if (w == p || w == n)
            continue;
        const Vec2<T>& wp = pts.Get(W->position);
        if (w == v) {
            for (const BStack<int>* X : {W->next, W->prev}) {
                if (X->value == p || X->value == n)
                    continue;
                const Vec2<T> d = pts.Get(X->position) - wp;
                const T a = Cross2(toP, d);
                const T b = Cross2(d, toN);
                if (orient ? (a < 0 && b < 0) : (a > 0 && b > 0))
                    return true;
            }
            continue;
        }
        if (wp.x < minx || wp.x > maxx || wp.y < miny || wp.y > maxy)
            continue;
        const bool inside = orient ? IsPntInTriangle2D(wp, pp, vp, np) : IsPntInTriangle2DRev(wp, pp, vp, np);
        if (!inside)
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

template <class S, class T>
void Polygon2D<S, T>::Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Polygon2D& pol,
                                  const DynamicArray<int>& list, bool orient)
{
    const int count = pol.polpntpos2D.Count();
    if (count < 3)
        return;
    const int grow = list.Count() > 0 ? list.Count() : 1;
    BStack<int>* V = new BStack<int>(0, list.Get(0));
    BStack<int>* before = V;
    for (int k = 1; k < count; k++)
        before = new BStack<int>(before, k, list.Get(k));
    int left = count;
    int s = 0;
    const auto& pts = pol.polpntpos2D;
    const auto emit = [&](const BStack<int>* a, const BStack<int>* b, const BStack<int>* c) {
        if (pnts != nullptr)
            pnts->AddItemToArray(Vec3<int>(a->value, b->value, c->value), grow);
        if (poss != nullptr)
            poss->AddItemToArray(Vec3<int>(a->position, b->position, c->position), grow);
    };
    while (left >= 3 && s <= list.Count()) {
        BStack<int>* P = V->prev;
        BStack<int>* N = V->next;
        s = s + 1;
        const Vec2<T>& pp = pts.Get(P->position);
        const Vec2<T>& vp = pts.Get(V->position);
        const Vec2<T>& np = pts.Get(N->position);
        const T turn = Cross2(vp - pp, np - vp);
        if (std::fabs(turn) <= T(1e-10) || (turn > T(1e-10)) != orient || IsEarBlocked(V, pol, nullptr, orient)) {
            V = N;
            continue;
        }
        if (P->value == N->next->value) {
            emit(P, V, N);
            BStack<int>* after = N->next->next;
            BStack<int>* victims[3] = {V, N, N->next};
            for (BStack<int>* x : victims) {
                if (left <= 1)
                    break;
                if (after == x)
                    after = x->next;
                BStack<int>::Remove(x);
                left = left - 1;
            }
            s = 0;
            V = after;
            continue;
        }
        const Vec2<T> a = pp - vp;
        const Vec2<T> b = np - vp;
        const T la = a.Length();
        const T lb = b.Length();
        // A zero-length side cuts the ear at once.
        if (la != 0 && lb != 0) {
            const T angle = ClampedAcos(a.Dot(b) / (la * lb));
            if (angle == 0) {
                BStack<int>::Remove(V);
                left = left - 1;
                V = N;
                continue;
            }
            if (angle > T(3.1405926535897932)) {
                V = N;
                continue;
            }
        }
        emit(P, V, N);
        BStack<int>::Remove(V);
        left = left - 1;
        s = 0;
        V = P;
    }
    delete V;
}

template class Polygon2D<Points<double>, double>;
