#include <algorithm>
#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

template <class T>
bool Surface<T>::AlignNorm(const Vec3<T>& d)
{
    ASRT(!this->Pnts().IsTopo());
    // pi/2 rounded to T: a float normal exactly across d gives acos(0) = the
    // float above pi/2, and must count as aligned as it does in double.
    const double quarter = double(T(1.5707963267948966));
    const auto angle = [&d](const Vec3<T>& N) {
        const T len = N.Length() * d.Length();
        if (len == T(0))
            return 3.141592653589793;
        return double(std::acos(std::clamp(N.Dot(d) / len, T(-1), T(1))));
    };
    const int edges = this->EdgCount(0);
    for (int k = 0; k < edges; k++) {
        Vec3<T> N;
        if (CalcNorm(N)) {
            if (angle(N) <= quarter)
                return true;
            FlipNorm();
            if (CalcNorm(N) && angle(N) < quarter)
                return true;
        }
        ShiftEdg(0);
    }
    return false;
}

template bool Surface<double>::AlignNorm(const Vec3<double>&);
template bool Surface<float>::AlignNorm(const Vec3<float>&);
