#include "_KTL_/Geometry/PntInPolygon2D.h"

#include "_KTL_/Lang/Asrt.h"

int IsPntInPolygon2D(const Vec2<double>& p, const DynamicArray<Vec2<double>>& ring, double tol)
{
    const int n = ring.Count();
    if (n == 0)
        return 1;
    const double px = p.x;
    const double py = p.y;
    const double tol2 = tol * tol;
    const Vec2<double>* r = ring.m_array;
    bool inside = false;
    for (int i = 0; i < n; i++) {
        const Vec2<double>& a = r[i];
        const Vec2<double>& b = r[i + 1 == n ? 0 : i + 1];
        if ((a.y > py + tol && b.y > py + tol) || (a.y < py - tol && b.y < py - tol) ||
            (a.x < px - tol && b.x < px - tol))
            continue;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double dd = dx * dx + dy * dy;
        if (dd > 0) {
            double t = ((px - a.x) * dx + (py - a.y) * dy) / dd;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double ex = a.x + t * dx - px;
            const double ey = a.y + t * dy - py;
            if (ex * ex + ey * ey <= tol2)
                return 2;
        }
        // Half-open: an end at py counts as above, so the two edges at a
        // corner on the ray's line count it once when the ring passes
        // through it and an even number of times when it only touches.
        if ((a.y >= py) != (b.y >= py)) {
            const double x = a.x + (py - a.y) * dx / dy;
            if (px <= x)
                inside = !inside;
        }
    }
    return inside ? 0 : 1;
}

int NearestPnt2DI(const DynamicArray<Vec2<double>>& ring, const Vec2<double>& p)
{
    ASRT(ring.Count()>0);
    int best = 0;
    double best_d = (ring.Get(0) - p).Length();
    for (int i = 1; i < ring.Count(); i++) {
        const double d = (ring.Get(i) - p).Length();
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}
