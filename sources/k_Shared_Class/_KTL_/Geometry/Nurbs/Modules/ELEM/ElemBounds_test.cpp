#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ElemBounds.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "testing/SurfaceTesting.h"

namespace ElemBounds_test {

namespace {

// Three quads on a store of their own: the unit square at heights 0, 1
// and 2, shifted along x by 3 each.
template <class T>
struct ThreeQuads {
    ThreeQuads()
    {
        for (int k = 0; k < 3; k++) {
            const int p = pnts.AddPnt(Vec3<T>(3 * k, 0, k));
            pnts.AddPnt(Vec3<T>(3 * k + 1, 0, k));
            pnts.AddPnt(Vec3<T>(3 * k + 1, 1, k));
            pnts.AddPnt(Vec3<T>(3 * k, 1, k));
            Element<T>* q = orbak_testing::NewQuad(pnts, p, p + 1, p + 2, p + 3);
            q->CalcBubble(e_PAxis(6));
            elems.m_array = MoveItemToCont(elems.m_array, elems.m_count, elems.m_count_mem, q, 3);
        }
    }

    Points<T> pnts;
    Container<Element<T>> elems;
};

template <class T>
class ElemBoundsTable : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(ElemBoundsTable, RealTypes);

TYPED_TEST(ElemBoundsTable, CopiesEveryBoundInElementOrder)
{
    using T = TypeParam;
    ThreeQuads<T> s;
    ElemBounds<T> bounds;
    EXPECT_FALSE(bounds.IsBoxes());
    bounds.Alloc(s.elems, true, e_PAxis(7));
    ASSERT_EQ(bounds.Count(), 3);
    for (int k = 0; k < 3; k++) {
        const BBox<T>& box = bounds.Boxes()[k];
        EXPECT_TRUE(box.IsActive());
        EXPECT_EQ(box.m_min, Vec3<T>(3 * k, 0, k));
        EXPECT_EQ(box.m_max, Vec3<T>(3 * k + 1, 1, k));
        const BBubble<T>& bubble = bounds.Bubbles()[k];
        EXPECT_EQ(bubble.PAxis(), e_PAxis(6));
        EXPECT_EQ(bubble.Center(), Vec3<T>(3 * k + T(0.5), T(0.5), k));
        EXPECT_EQ(bubble.Radius(), s.elems.Get(k).Bubble().Radius());
    }
    // Bubbles belong to the view kind they were made for.
    EXPECT_TRUE(bounds.IsBubbles(e_PAxis(7)));
    EXPECT_FALSE(bounds.IsBubbles(e_PAxis(6)));
    EXPECT_TRUE(bounds.IsFor(e_PAxis(2)));
    EXPECT_FALSE(bounds.IsFor(e_PAxis(6)));
    bounds.Invalidate();
    EXPECT_FALSE(bounds.IsBoxes());
    EXPECT_FALSE(bounds.IsFor(e_PAxis(7)));
}

TYPED_TEST(ElemBoundsTable, BoxesAloneServeAxisViewsOnly)
{
    using T = TypeParam;
    ThreeQuads<T> s;
    ElemBounds<T> bounds;
    bounds.Alloc(s.elems, true, e_PAxis(6));
    // A smaller table over a larger one.
    s.elems.m_count = 2;
    bounds.Alloc(s.elems, false, e_PAxis(2));
    s.elems.m_count = 3;
    EXPECT_EQ(bounds.Count(), 2);
    EXPECT_EQ(bounds.Boxes()[1].m_min, Vec3<T>(3, 0, 1));
    for (int v : {0, 2, 5})
        EXPECT_TRUE(bounds.IsFor(e_PAxis(v))) << v;
    EXPECT_FALSE(bounds.IsFor(e_PAxis(6)));
    EXPECT_FALSE(bounds.IsFor(e_PAxis(7)));
}

// One stale bound spoils the whole table, wherever it lies.
TYPED_TEST(ElemBoundsTable, AStaleBoundLeavesTheTableInvalid)
{
    using T = TypeParam;
    for (int stale = 0; stale < 3; stale++) {
        ThreeQuads<T> boxes;
        boxes.elems.GetM(stale).Reset();
        ElemBounds<T> bounds;
        bounds.Alloc(boxes.elems, false, e_PAxis(2));
        EXPECT_FALSE(bounds.IsBoxes()) << "inactive box " << stale;

        ThreeQuads<T> bubbles;
        bubbles.elems.GetM(stale).CalcBubble(e_PAxis(2));
        bounds.Alloc(bubbles.elems, false, e_PAxis(2));
        EXPECT_TRUE(bounds.IsBoxes()) << "axis bubble " << stale;
        bounds.Alloc(bubbles.elems, true, e_PAxis(6));
        EXPECT_FALSE(bounds.IsBoxes()) << "axis bubble " << stale;
    }
}

TEST(ElemBoundsTable, NoElementsMakeAValidEmptyTable)
{
    Container<Element<double>> none;
    ElemBounds<double> bounds;
    bounds.Alloc(none, true, e_PAxis(6));
    EXPECT_TRUE(bounds.IsBubbles(e_PAxis(6)));
    EXPECT_EQ(bounds.Count(), 0);
}

} // namespace

} // namespace ElemBounds_test
