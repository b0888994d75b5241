#include "_KTL_/Geometry/CSysOffset.h"

#include <algorithm>
#include <cmath>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Geometry/VecUnit.h"
#include "_KTL_/Lang/Asrt.h"

double MiterDirScale(const Vec3<double>& prev, const Vec3<double>& point, const Vec3<double>& next,
                     Vec3<double>& dir)
{
    const Vec3<double> d1 = Unit(point - prev);
    const Vec3<double> d2 = Unit(next - point);
    dir = Unit(d1 + d2);
    const Vec3<double> zero;
    double turn = -1;
    if (d1 != zero && d2 != zero)
        turn = std::acos(std::clamp(d1.Dot(d2), -1.0, 1.0));
    const double scale = 1 / std::cos(turn / 2);
    // cos(turn / 2) is never negative for turns in [-1, pi], so the cap also
    // catches the infinity of an exact cos 0.
    return std::min(scale, kMiterScaleMax);
}

void SlidePntToLineStart(std::array<Vec3<double>, 3>& rec)
{
    const Vec3<double>& a = rec[0];
    const Vec3<double>& b = rec[1];
    const Vec3<double> d = b - a;
    const double dd = d.Dot(d);
    const double t = dd == 0 ? 0 : (rec[2] - a).Dot(d) / dd;
    rec[2] -= d * t;
}

template <class T>
void CSys<T>::Offset(DynamicArray<Vec3<T>>& first, DynamicArray<Vec3<T>>& second, const DynamicArray<Vec3<T>>& path,
                     const ec_LRC& side, T width) const
{
    const int n = path.Count();
    ASRT(n>=2);
    const bool closed = n >= 3 && path.First() == path.Last();
    first.ReAllocArray(n);
    second.ReAllocArray(n);
    for (int v = 0; v < n; ++v) {
        Vec3<T> dir;
        T scale = 1;
        if (v == 0 || v == n - 1) {
            if (closed)
                scale = MiterDirScale(path[n - 2], path[v], path[1], dir);
            else
                dir = v == 0 ? Unit(path[1] - path[0]) : Unit(path[n - 1] - path[n - 2]);
        } else {
            scale = MiterDirScale(path[v - 1], path[v], path[v + 1], dir);
        }
        const Vec3<T> p = Unit(dir.Cross(m_k));
        const Vec3<T>& pnt = path[v];
        switch (side.Get()) {
        case 0:
            first[v] = pnt;
            second[v] = pnt - p * (width * scale);
            break;
        case 1:
            first[v] = pnt + p * (width * scale);
            second[v] = pnt;
            break;
        case 2:
            first[v] = pnt + p * (width / 2 * scale);
            second[v] = pnt - p * (width / 2 * scale);
            break;
        default:
            // No border to shift: both stay on the path rather than on
            // whatever the resized arrays held.
            first[v] = pnt;
            second[v] = pnt;
            break;
        }
    }
}

template void CSys<double>::Offset(DynamicArray<Vec3<double>>&, DynamicArray<Vec3<double>>&,
                                   const DynamicArray<Vec3<double>>&, const ec_LRC&, double) const;
