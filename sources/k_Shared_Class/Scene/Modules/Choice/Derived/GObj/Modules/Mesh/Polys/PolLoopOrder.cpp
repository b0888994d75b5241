#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/BridgeGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/IhToObPolFnc/IhToObPolFnc.h"
#include "_KTL_/Geometry/PntSeg2D.h"
#include "_KTL_/Geometry/Polygon2D.h"

void PolLoopOrder::RotateByOne(DynamicArray<int>& list)
{
    const int n = list.Count();
    if (n < 2)
        return;
    const int last = list.Get(n - 1);
    for (int i = n - 1; i > 0; i--)
        list.GetM(i) = list.Get(i - 1);
    list.GetM(0) = last;
}

bool PolLoopOrder::OrientToDir(int& rot, const Points<double>& store, DynamicArray<int>& list,
                               const Vec3<double>& dir)
{
    Vec3<double> normal;
    bool valid = false;
    for (int r = 0; r < list.Count(); r++) {
        rot = r;
        if (store.CalcIndexedPolygonNormal(list, normal)) {
            valid = true;
            break;
        }
        RotateByOne(list);
    }
    if (!valid) {
        rot = -1;
        return false;
    }
    // The facing is the loop's area vector where it has one: the corner
    // normal points the other way at a reflex first corner.
    const Vec3<double> area = store.CalcIndexedAreaVector(list);
    if (area.x != 0 || area.y != 0 || area.z != 0)
        normal = area;
    const double ln = normal.Length();
    const double ld = dir.Length();
    if (ln == 0 || ld == 0)
        return false;
    double c = normal.Dot(dir) / (ln * ld);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    if (std::acos(c) > 1.5707963267948966) {
        ReverseKeepFirst(list);
        return true;
    }
    return false;
}

void PolLoopOrder::ReverseKeepFirst(DynamicArray<int>& list)
{
    const int n = list.Count();
    if (n < 3)
        return;
    int* const v = list.m_array;
    for (int i = 1; i <= (n - 1) / 2; i++) {
        const int a = v[i];
        v[i] = v[n - i];
        v[n - i] = a;
    }
}

template <class T>
bool PolLoopOrder::IntersectConnect(const Polygon2DHoles& h, const DynamicArray<HConnect<T>>& connect, int key,
                                    int key2, const Vec2<double>& a, const Vec2<double>& b, T limit, T tol,
                                    const BridgeGrid* grid, BridgeGridHit* last)
{
    using Pol2 = Polygon2D<Points<double>, double>;
    const double lim = limit;
    const double t = tol;
    // Segments that meet within t have boxes within 2 t of each other.
    const double lox = (a.x < b.x ? a.x : b.x) - 2 * t;
    const double hix = (a.x < b.x ? b.x : a.x) + 2 * t;
    const double loy = (a.y < b.y ? a.y : b.y) - 2 * t;
    const double hiy = (a.y < b.y ? b.y : a.y) + 2 * t;
    auto far_off = [&](const Vec2<double>& e0, const Vec2<double>& e1) {
        return (e0.x < lox && e1.x < lox) || (e0.x > hix && e1.x > hix) || (e0.y < loy && e1.y < loy) ||
               (e0.y > hiy && e1.y > hiy);
    };
    auto meets_edge = [&](const BridgeGrid::Edge& e) {
        if (far_off(e.e0, e.e1))
            return false;
        if (e.p0 == key || e.p0 == key2 || e.p1 == key || e.p1 == key2)
            return false;
        return PntSeg2DDetail::SegDist(a, e.e0, e.e1) <= lim && PntSeg2DDetail::SegDist(b, e.e0, e.e1) <= lim &&
               IsSegSegIntersect2D(a, b, e.e0, e.e1, t);
    };
    auto meets_bridge = [&](const HConnect<T>& c) {
        if (!c.IsConnected())
            return false;
        const Vec2<double>& s0 = Pol2::PntP(h, c.Start().IhI(), c.Start().PntI());
        const Vec2<double>& s1 = Pol2::PntP(h, c.End().IhI(), c.End().PntI());
        return IsSegSegIntersect2D(a, b, s0, s1, t);
    };
    if (grid != nullptr && grid->IsBuilt())
        return grid->AnyAlong(
            a, b, 2 * t, meets_edge, [&](int i) { return meets_bridge(connect.Get(i)); }, last);
    const int rings = 1 + (h.m_holes == nullptr ? 0 : h.m_holes->Count());
    for (int ih = 0; ih < rings; ih++) {
        const Pol2& ring = ih == 0 ? *h.m_outer : h.m_holes->Get(ih - 1);
        const int n = ring.polpntpos2D.Count();
        for (int k = 0; k < n; k++) {
            const int k1 = k + 1 == n ? 0 : k + 1;
            const Vec2<double>& e0 = ring.polpntpos2D.Get(k);
            const Vec2<double>& e1 = ring.polpntpos2D.Get(k1);
            // Far edges are passed over before their points are looked up.
            if (far_off(e0, e1))
                continue;
            if (meets_edge(BridgeGrid::Edge{e0, e1, Pol2::PolPnt(h, ih, k), Pol2::PolPnt(h, ih, k1)}))
                return true;
        }
    }
    for (int i = 0; i < connect.Count(); i++)
        if (meets_bridge(connect.Get(i)))
            return true;
    return false;
}

template bool PolLoopOrder::IntersectConnect<double>(const Polygon2DHoles&, const DynamicArray<HConnect<double>>&,
                                                     int, int, const Vec2<double>&, const Vec2<double>&, double,
                                                     double, const BridgeGrid*, BridgeGridHit*);
template bool PolLoopOrder::IntersectConnect<float>(const Polygon2DHoles&, const DynamicArray<HConnect<float>>&, int,
                                                    int, const Vec2<double>&, const Vec2<double>&, float, float,
                                                    const BridgeGrid*, BridgeGridHit*);
