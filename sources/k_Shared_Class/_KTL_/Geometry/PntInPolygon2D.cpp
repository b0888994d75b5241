#include "_KTL_/Geometry/PntInPolygon2D.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Loops.h"
#include "_KTL_/Lang/Asrt.h"

// The curve loops' test over the whole ring: the same count with the same
// half-open rule.
int IsPntInPolygon2D(const Vec2<double>& p, const DynamicArray<Vec2<double>>& ring, double tol)
{
    return IsPntInsideLoop2D(p, Interval1D(0, ring.Count()), ring, tol);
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
