// Merges between the two surface kinds.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/NurbsSurfaceTesting.h"

namespace SurfMerge_test {

namespace {

using V = Vec3<double>;

// A flat square whose corners lie 1e-4 beside those of a flat 2 x 2 net on
// the same store: the square takes the net's points, once.
TEST(SurfMerge, AFlatSurfaceMergesOntoANurbsSurfacesNet)
{
    Points<double> store;
    auto net = std::make_unique<NSurf>();
    net->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        store, 1, orbak_testing::ClampedUniformKnots(1, 2), 1, orbak_testing::ClampedUniformKnots(1, 2),
        [](int i, int j) { return V(i, j, 0); }, [](int, int) { return 1.0; }));
    net->RefreshEdgs();
    const int first = store.Count();
    for (const V& p : {V(1e-4, 0, 0), V(1, 1e-4, 0), V(1, 1, 1e-4), V(0, 1, 0)})
        store.AddPnt(p);
    Container<BaseSegment<double>> chain;
    for (int i = 0; i < 4; i++)
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       orbak_testing::NewLine(store, first + i, first + (i + 1) % 4), 4);
    FSurf square(store, chain);

    EXPECT_TRUE(square.MergePntsSurf(*net, 0.001));
    DynamicArray<int> loop;
    square.ExportPnt(loop, 0);
    for (int v : orbak_testing::IndexVals(loop))
        EXPECT_LT(v, first);
    EXPECT_FALSE(square.MergePntsSurf(*net, 0.001));
}

} // namespace

} // namespace SurfMerge_test
