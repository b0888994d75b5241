// Pol::AddPicks: the polygon's corners, edges and face under the cursor as
// snap candidates of a view event. Every candidate goes to the event's
// AddPick with the active handle, its kind, a WrapPick on the object's wrap,
// its world position and the direction: the polygon's corner normal in
// world space, turned towards the viewer when it points along the ray.
//
// The event is a template argument: what the routine reads of it is
// IntersectCSys, PixPnt, Ray, IsBehindEye and AddPick (active, kind,
// WrapPick*, point, direction), which takes the WrapPick over.
#pragma once

#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/PntInPolygon2D.h"

template <class E, class H>
void Pol::AddPicks(E& event, const H& active, const SSlave<Wrap>& wrap, const CSys<double>& cs, int polI, double r2,
                   std::uint32_t kinds) const
{
    const int n = Count();
    const double NoT = GeomPick<double>::NoT;
    const BRay<double>& ray = event.Ray();
    const Vec2<double> pix = event.PixPnt();
    DynamicArray<Vec3<double>> world;
    DynamicArray<Vec2<double>> flat;
    for (int i = 0; i < n; i++) {
        world.AddItemToArray(cs.CalcPntCsToWorld3(PntPos(i)), n);
        Vec2<double> q;
        event.IntersectCSys(q, world.Get(i));
        flat.AddItemToArray(q, n);
    }
    // A point behind the eye of a perspective view has no picture: through
    // the eye it lands mirrored on the view plane, and is near nothing.
    bool before_eye = true;
    for (int i = 0; i < n && before_eye; i++)
        before_eye = !event.IsBehindEye(world.Get(i));
    auto near = [&](const Vec2<double>& q) { return (q - pix).Dot(q - pix) <= r2; };

    Vec3<double> local;
    if (!m_pnts->CalcIndexedPolygonNormal(m_polpnt, local))
        local = Vec3<double>(0, 0, 0);
    Vec3<double> dir = cs.m_i * local.x + cs.m_j * local.y + cs.m_k * local.z;
    const Vec3<double> normal = dir;
    // 2/pi, not pi/2: the threshold the picks have always used.
    const double len = dir.Length() * ray.m_norm.Length();
    double angle = 3.141592653589793;
    if (len != 0) {
        const double c = dir.Dot(ray.m_norm) / len;
        angle = std::acos(c < -1 ? -1 : (c > 1 ? 1 : c));
    }
    if (angle < 0.6366197723675814)
        dir = -dir;

    // Corners in loop order, so ascending already.
    DynamicArray<int> corners;
    if ((kinds & 0x8000) != 0) {
        for (int i = 0; i < n; i++)
            if (near(flat.Get(i)) && !event.IsBehindEye(world.Get(i)))
                corners.AddItemToArray(i, 4);
        for (int k = 0; k < corners.Count(); k++) {
            const int c = corners.Get(k);
            // A point a joined loop visits twice is reported at its last corner.
            bool later = false;
            for (int m = k + 1; m < corners.Count() && !later; m++)
                later = PntI(corners.Get(m)) == PntI(c);
            if (later || PntI(c) == -1)
                continue;
            event.AddPick(active, 0x8000, new WrapPick(PolPick<double>(polI, 0, c, 0, NoT), wrap), world.Get(c), dir);
        }
    }
    auto is_corner = [&](int c) {
        for (int k = 0; k < corners.Count(); k++)
            if (corners.Get(k) == c)
                return true;
        return false;
    };

    DynamicArray<int> edges;
    DynamicArray<double> edges_t;
    if ((kinds & 0x4000) != 0) {
        for (int i = 0; i < n; i++) {
            const int j = (i + 1) % n;
            const Vec3<double>& A = world.Get(i);
            const Vec3<double> AB = world.Get(j) - A;
            const Vec3<double> c = AB.Cross(ray.m_norm);
            const double den = c.Dot(c);
            if (den == 0)
                continue;
            const double t = (ray.m_pnt - A).Cross(ray.m_norm).Dot(c) / den;
            if (!(t > 0 && t < 1))
                continue;
            Vec2<double> q;
            event.IntersectCSys(q, A + AB * t);
            if (!near(q) || is_corner(i) || is_corner(j) || event.IsBehindEye(A + AB * t))
                continue;
            edges.AddItemToArray(i, 4);
            edges_t.AddItemToArray(t, 4);
        }
        for (int k = 0; k < edges.Count(); k++) {
            const int i = edges.Get(k);
            const double t = edges_t.Get(k);
            const Vec3<double>& A = world.Get(i);
            const Vec3<double> P = A + (world.Get((i + 1) % n) - A) * t;
            event.AddPick(active, 0x4000, new WrapPick(PolPick<double>(polI, 0, i, -1, t), wrap), P, dir);
        }
    }

    // A point on the polygon's outline counts as on it: a press on an edge
    // that two faces share lies over the object, though inside neither. A
    // polygon that reaches behind the eye has no picture to hold the cursor
    // (its corners there land mirrored, and the picture may cover a cursor
    // whose ray passes beside the polygon): the ray's hit is tested in the
    // polygon's own plane instead.
    if ((kinds & 0x1000) != 0 && corners.Count() == 0 && edges.Count() == 0 && n > 0 &&
        (!before_eye || IsPntInPolygon2D(pix, flat, 1e-10) != 1)) {
        const double nd = normal.Dot(ray.m_norm);
        // A polygon seen edge-on has no hit to offer.
        if (std::abs(nd) > 1e-10) {
            const Vec3<double> P = ray.m_pnt + ray.m_norm * (normal.Dot(world.Get(0) - ray.m_pnt) / nd);
            DynamicArray<Vec2<double>> ring;
            const bool over =
                before_eye || (!event.IsBehindEye(P) && IsPntInPlaneRing(P, world, normal, 1e-10, ring) != 1);
            if (over)
                event.AddPick(active, 0x1000, new WrapPick(PolPick<double>(polI, -1, -1, -1, NoT), wrap), P, dir);
        }
    }
}
