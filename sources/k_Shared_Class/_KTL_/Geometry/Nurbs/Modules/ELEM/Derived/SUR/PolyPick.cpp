#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolyPick.h"

#include <cmath>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"

template <class T>
bool IsCcwTriangle2D(const Vec2<T>& p0, const Vec2<T>& p1, const Vec2<T>& p2)
{
    const Vec2<T> p[3] = {p0, p1, p2};
    const auto leg = [&](int a, int b) {
        Vec2<T> d = p[b] - p[a];
        const T len = d.Length();
        return len < T(1e-10) ? Vec2<T>(0, 0) : d / len;
    };
    T sum = 0;
    for (int i = 0; i < 3; i++) {
        const Vec2<T> u = leg(i, (i + 1) % 3);
        const Vec2<T> v = leg((i + 1) % 3, (i + 2) % 3);
        const T c = u.x * v.y - u.y * v.x;
        T q = u.Dot(v);
        q = q < T(-1) ? T(-1) : (q > T(1) ? T(1) : q);
        const T angle = T(std::acos(q));
        if (c > 0)
            sum += angle;
        else if (c < 0)
            sum -= angle;
    }
    return sum > 0;
}

template <class T>
int IsPntInQuad2D(const Vec2<T>& p, const Vec2<T> q[4], T r)
{
    int crossings = 0;
    for (int k = 0; k < 4; k++) {
        const Vec2<T>& a = q[k];
        const Vec2<T>& b = q[(k + 1) % 4];
        if ((a.y > p.y + r && b.y > p.y + r) || (a.y < p.y - r && b.y < p.y - r) ||
            (a.x < p.x - r && b.x < p.x - r))
            continue;
        const Vec2<T> e = b - a;
        const T ee = e.Dot(e);
        T t = ee > 0 ? (p - a).Dot(e) / ee : T(0);
        t = t < 0 ? T(0) : (t > 1 ? T(1) : t);
        const Vec2<T> foot = a + e * t;
        if ((p - foot).Length() <= r)
            return 2;
        if ((a.y > p.y) != (b.y > p.y) && p.x <= a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            crossings++;
    }
    return crossings % 2 == 1 ? 0 : 1;
}

template <class T>
bool LocateOriginInQuad2D(int& k, const Vec2<T> q[4], T r2)
{
    const auto corner = [&](int j) { return q[j].Dot(q[j]) < r2; };
    const auto edge = [&](int j) {
        const Vec2<T>& a = q[j];
        const Vec2<T> e = q[(j + 1) % 4] - a;
        const T ee = e.Dot(e);
        if (ee == 0)
            return false;
        const T s = -a.Dot(e) / ee;
        if (!(s > 0 && s < 1))
            return false;
        const Vec2<T> foot = a + e * s;
        return foot.Dot(foot) < r2;
    };
    // Corners before the edges that end at them.
    static constexpr struct {
        bool is_corner;
        int j;
    } order[8] = {{true, 0}, {true, 1}, {false, 0}, {true, 2}, {false, 1}, {true, 3}, {false, 2}, {false, 3}};
    for (const auto& test : order) {
        if (test.is_corner ? corner(test.j) : edge(test.j)) {
            k = test.j;
            return true;
        }
    }

    const T r = T(std::sqrt(r2));
    const auto on_axis = [&](const Vec2<T>& a) { return a.x > 0 && std::fabs(a.y) < r; };
    int crossings = 0;
    for (int j = 0; j < 4; j++) {
        const Vec2<T>& a = q[j];
        const Vec2<T>& b = q[(j + 1) % 4];
        const bool a_on = on_axis(a);
        const bool b_on = on_axis(b);
        if (a_on) {
            crossings += b_on ? 0 : 1;
        } else if (!b_on && a.y != b.y) {
            const T s = a.y / (a.y - b.y);
            if (s > 0 && s < 1 && a.x + (b.x - a.x) * s > 0)
                crossings++;
        }
    }
    if (crossings % 2 == 0)
        return false;
    k = -1;
    return true;
}

namespace PolyPick {

template <class T>
bool CalcEdgRayT(T& t, const Vec3<T>& P, const Vec3<T>& Q, const BRay<T>& ray)
{
    const Vec3<T>& O = ray.m_pnt;
    const Vec3<T>& D = ray.m_norm;
    const Vec3<T> c = (Q - P).Cross(D);
    const T cc = c.Dot(c);
    if (cc == 0)
        return false;
    t = (O - P).Cross(D).Dot(c) / cc;
    return true;
}

template <class T>
void AddPick(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, const Vec3<T>& p,
             const Vec3<T>& norm, GeomPick<T>* pick, int countplus)
{
    const Vec3<double> q = ToViewPnt(p);
    if (event.IsBehindEye(q)) {
        delete pick;
        return;
    }
    Vec2<double> v;
    event.IntersectCSys(v, q);
    const Vec2<double> e = event.PixPnt();
    const double pix_dist = (v - e).Length();
    const double cam_dist = event.Reach(q);
    GeomEventPick<T>* ev = new GeomEventPick<T>(flags, p, norm, pix_dist, cam_dist, pick);
    picks.m_array = MoveItemToCont(picks.m_array, picks.m_count, picks.m_count_mem, ev, countplus);
}

} // namespace PolyPick

#define POLY_PICK_(T)                                                                                         \
    template bool IsCcwTriangle2D(const Vec2<T>&, const Vec2<T>&, const Vec2<T>&);                           \
    template int IsPntInQuad2D(const Vec2<T>&, const Vec2<T>[4], T);                                          \
    template bool LocateOriginInQuad2D(int&, const Vec2<T>[4], T);                                            \
    template bool PolyPick::CalcEdgRayT(T&, const Vec3<T>&, const Vec3<T>&, const BRay<T>&);                   \
    template void PolyPick::AddPick(Container<GeomEventPick<T>>&, const BEvent&, int, const Vec3<T>&,          \
                                    const Vec3<T>&, GeomPick<T>*, int);
POLY_PICK_(double)
POLY_PICK_(float)
#undef POLY_PICK_
