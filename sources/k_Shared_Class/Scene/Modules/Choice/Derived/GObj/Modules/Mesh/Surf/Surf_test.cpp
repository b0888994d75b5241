#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace Surf_test {

namespace {

// Surf is abstract; the flat kind stands for it.
TEST(Surf, AttributesStartUnsetAndTravelWithCloneAndCopy)
{
    Points<double> pnts;
    pnts.AddPnt(Vec3<double>(0, 0, 0));
    pnts.AddPnt(Vec3<double>(1, 2, 3));
    DynamicArray<int> loop;
    loop.AddItemToArray(0, 2);
    loop.AddItemToArray(1, 2);
    FSurf s(pnts);
    FSurf::AllocEdgCurve(s, loop);
    EXPECT_EQ(s.Attr1, -1);
    EXPECT_EQ(s.Attr2, -1);
    EXPECT_EQ(s.Attr3, -1);

    s.SetAttrs(4, 5, 6);
    Points<double> other;
    std::unique_ptr<Surf> c(s.Clone(other));
    EXPECT_EQ(c->Attr1, 4);
    EXPECT_EQ(c->Attr2, 5);
    EXPECT_EQ(c->Attr3, 6);

    FSurf t(pnts);
    t.CopyAttrs(s);
    EXPECT_EQ(t.Attr1, 4);
    EXPECT_EQ(t.Attr3, 6);
}

}  // namespace

}  // namespace Surf_test
