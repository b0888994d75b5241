#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <cmath>

namespace {

void RotateByOne(DynamicArray<int>& list)
{
    const int n = list.Count();
    if (n < 2)
        return;
    const int last = list.Get(n - 1);
    for (int i = n - 1; i > 0; i--)
        list.GetM(i) = list.Get(i - 1);
    list.GetM(0) = last;
}

} // namespace

bool Pol::OrientToDir(int& rot, const Points<double>& store, DynamicArray<int>& list, const Vec3<double>& dir)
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

void Pol::ReverseKeepFirst(DynamicArray<int>& list)
{
    const int n = list.Count();
    if (n < 3)
        return;
    for (int i = 1; i <= (n - 1) / 2; i++) {
        const int a = list.Get(i);
        list.GetM(i) = list.Get(n - i);
        list.GetM(n - i) = a;
    }
}
