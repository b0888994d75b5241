#include "_KTL_/Lang/EnumFlag/Enum.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Enum_test {

TEST(Enum, BuildingTakesTheValueModuloCount)
{
    EXPECT_EQ(e_PAxis(-1).e, 7);
    EXPECT_EQ(e_PAxis(4).OrthoAxis(), 1);
    EXPECT_EQ(e_BoundShape(-1).e, 8);
    EXPECT_EQ(e_BoundShape(-9).e, 0);
    EXPECT_EQ(e_Corn4(-4).e, 0);
    EXPECT_EQ(e_Edg4(3).e, 3);
    EXPECT_EQ(e_Edg4().e, e_Edg4::err);

    EXPECT_ASRT(e_BoundShape(-10), "e_BoundShape", "v>=(-e_BoundShape::count)");
    EXPECT_ASRT(e_Corn4(-5), "e_Corn4", "v>=(-e_Corn4::count)");
    EXPECT_ASRT(e_Edg4(-5), "e_Edg4", "v>=(-e_Edg4::count)");
}

TEST(Enum, ExtendedSidesMapBothWays)
{
    const struct {
        int v, set, cleared;
    } cases[] = {
        {0, 0, 0}, {1, 5, 1}, {4, 8, 4}, {5, 5, 1}, {6, 6, 2}, {8, 8, 4},
    };
    for (const auto& k : cases) {
        e_BoundShape set(k.v);
        e_BoundShape cleared(k.v);
        EXPECT_EQ(set.SetExt().e, k.set) << k.v;
        EXPECT_EQ(cleared.ClearExt().e, k.cleared) << k.v;
    }
    e_BoundShape unset;
    EXPECT_ASRT(unset.SetExt(), "SetExt", "e!=err");
    EXPECT_ASRT(unset.ClearExt(), "ClearExt", "e!=err");
}

TEST(Enum, CornerStepsWrapAround)
{
    const struct {
        int v, r, after;
    } cases[] = {{0, -1, 3}, {0, -4, 0}, {3, 1, 0}, {2, 7, 1}, {1, 0, 1}};
    for (const auto& k : cases)
        EXPECT_EQ((e_Corn4(k.v) + k.r).e, k.after) << k.v << "+" << k.r;

    const char* expr = "m_value>=0 && m_value<e_Corn4::count && r>=(-e_Corn4::count)";
    EXPECT_ASRT(e_Corn4(1) + (-5), "operator+", expr);
    EXPECT_ASRT(e_Corn4() + 1, "operator+", expr);
}

TEST(Enum, EdgeStepsWrapAround)
{
    e_Edg4 edge(3);
    EXPECT_EQ((++edge).e, 0);
    EXPECT_EQ((++edge).e, 1);

    const struct {
        int v, r, after;
    } back[] = {{0, 1, 3}, {1, -4, 1}, {2, -1, 3}, {1, 6, 3}, {3, 4, 3}};
    for (const auto& k : back)
        EXPECT_EQ((e_Edg4(k.v) - k.r).e, k.after) << k.v << "-" << k.r;

    EXPECT_EQ(e_Edg4(3) % 2, 1);
    EXPECT_EQ(e_Edg4(2) % 4, 2);

    e_Edg4 unset;
    EXPECT_ASRT(++unset, "operator++", "m_value>=0 && m_value<e_Edg4::count");
    EXPECT_ASRT(e_Edg4(1) - (-5), "operator-", "m_value>=0 && m_value<e_Edg4::count && r>=(-e_Edg4::count)");
    EXPECT_ASRT(e_Edg4(1) % 0, "operator%", "m_value>=0 && m_value<e_Edg4::count && r> 0");
    EXPECT_ASRT(unset % 2, "operator%", "m_value>=0 && m_value<e_Edg4::count && r> 0");
}

}  // namespace Enum_test
