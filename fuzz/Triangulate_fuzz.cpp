// Arbitrary bytes as a mesh polygon (as documents bring them): a corner
// count (16 bits, up to 256), one point number per corner (repeats allowed)
// and the points' coordinates (three signed bytes each, missing ones 0). The
// polygon is projected, oriented and triangulated; the clipping must end and
// emit at most n - 2 triples, each of corners of the polygon.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "_KTL_/Geometry/Polygon2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int n = (data[0] | (data[1] << 8)) % 257;
    std::size_t at = 2;
    const auto next = [&]() -> int { return at < size ? int(data[at++]) : 0; };
    DynamicArray<int> idx;
    int points = 0;
    for (int k = 0; k < n; k++) {
        const int p = next();
        idx.AddItemToArray(p, 16);
        points = p + 1 > points ? p + 1 : points;
    }
    Points<double> store;
    for (int i = 0; i < points; i++) {
        const double x = std::int8_t(next()) / 8.0;
        const double y = std::int8_t(next()) / 8.0;
        const double z = std::int8_t(next()) / 64.0;
        store.AddPnt(Vec3<double>(x, y, z));
    }
    Polygon2D<Points<double>, double> pol(store, idx, true, n > 2, false);
    if (!pol.orientbool)
        return 0;
    DynamicArray<Vec3<int>> tri, pos;
    Polygon2D<Points<double>, double>::Triangulate(&tri, &pos, pol, idx, pol.Orient());
    if (tri.Count() > n - 2 || pos.Count() != tri.Count())
        std::abort();
    for (int i = 0; i < tri.Count(); i++) {
        const int v[3] = {tri.Get(i).x, tri.Get(i).y, tri.Get(i).z};
        const int q[3] = {pos.Get(i).x, pos.Get(i).y, pos.Get(i).z};
        for (int c = 0; c < 3; c++)
            if (q[c] < 0 || q[c] >= n || idx.Get(q[c]) != v[c])
                std::abort();
    }
    return 0;
}
