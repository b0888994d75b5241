#include "_KTL_/Geometry/Collinear.h"

template <class R>
bool ArePntsCollinear(const DynamicArray<Vec3<R> >& pnts, R angle)
{
    if (pnts.Count() < 3)
        return true;
    const Vec3<R>& p0 = pnts.Get(0);
    Vec3<R> d = pnts.Get(1) - p0;
    d.Normalize();
    for (int i = 2; i < pnts.Count(); i++) {
        Vec3<R> e = pnts.Get(i) - p0;
        e.Normalize();
        // A zero direction (a point on p0, or p1 on p0) has no angle: -1.
        const R a = e.Length() * d.Length() == 0 ? R(-1) : e.Angle(d);
        if (a > angle)
            return false;
    }
    return true;
}

template bool ArePntsCollinear<double>(const DynamicArray<Vec3<double> >&, double);
template bool ArePntsCollinear<float>(const DynamicArray<Vec3<float> >&, float);
