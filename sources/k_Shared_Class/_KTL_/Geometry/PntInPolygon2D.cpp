#include "_KTL_/Geometry/PntInPolygon2D.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Lang/Asrt.h"

// The curve loops' test over the whole ring: the same count with the same
// half-open rule.
int IsPntInPolygon2D(const Vec2<double>& p, const DynamicArray<Vec2<double>>& ring, double tol)
{
    return IsPntInsideLoop2D(p, Interval1D(0, ring.Count()), ring, tol);
}

int IsPntInPlaneRing(const Vec3<double>& p, const DynamicArray<Vec3<double>>& ring, const Vec3<double>& normal,
                     double tol, DynamicArray<Vec2<double>>& flat)
{
    const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    const int drop = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
    const auto seen = [drop](const Vec3<double>& q) {
        return drop == 0 ? Vec2<double>(q.y, q.z) : drop == 1 ? Vec2<double>(q.z, q.x) : Vec2<double>(q.x, q.y);
    };
    flat.ReAllocArray(ring.Count());
    for (int i = 0; i < ring.Count(); i++)
        flat[i] = seen(ring.Get(i));
    return IsPntInPolygon2D(seen(p), flat, tol);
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
