#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"

#include <memory>

#include <gtest/gtest.h>

#include "testing/MeshSurfTesting.h"

namespace Surf_test {

namespace {

using orbak_testing::TestSurf;

TEST(Surf, AttributesStartUnsetAndTravelWithCloneAndCopy)
{
    Points<double> pnts;
    pnts.AddPnt(Vec3<double>(0, 0, 0));
    pnts.AddPnt(Vec3<double>(1, 2, 3));
    TestSurf s(pnts, {0, 1});
    EXPECT_EQ(s.Attr1, -1);
    EXPECT_EQ(s.Attr2, -1);
    EXPECT_EQ(s.Attr3, -1);

    s.SetAttrs(4, 5, 6);
    Points<double> other;
    std::unique_ptr<Surf> c(s.Clone(other));
    EXPECT_EQ(c->Attr1, 4);
    EXPECT_EQ(c->Attr2, 5);
    EXPECT_EQ(c->Attr3, 6);

    TestSurf t(pnts, {1});
    t.CopyAttrs(s);
    EXPECT_EQ(t.Attr1, 4);
    EXPECT_EQ(t.Attr3, 6);
}

}  // namespace

}  // namespace Surf_test
