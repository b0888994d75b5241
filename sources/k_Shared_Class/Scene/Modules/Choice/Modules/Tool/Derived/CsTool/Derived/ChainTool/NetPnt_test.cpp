#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetPnt.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace NetPnt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kRows = {VecRow("Pos", 0, 0, 0), VecRow("Norm", 0, 0, 0),
                                      DblRow("Weight", CellKey::DblCell, 1), DblRow("Radius", CellKey::DistCell, 0)};

// Through Cell, whose comparison the points answer.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(NetPnt, MadeByKeyItHoldsItsFourTagsAndNoToolOrHandle)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(0x98ee43d227981640, "NetPnt", 0xe473959e9d44a400u);
    ASSERT_NE(cell, nullptr);
    NetPnt& pnt = static_cast<NetPnt&>(*cell);
    ExpectTable(pnt, kRows);
    ExpectAllocTagsKeepsTheBlock(pnt, kRows);
    EXPECT_EQ(pnt.m_value, Vec3<double>(0, 0, 0));
    EXPECT_TRUE(pnt.m_tool.IsEmpty());
    EXPECT_TRUE(pnt.m_hnd.IsEmpty());
    ExpectSetDefaultRestoresTheTable(pnt, kRows);
}

// Equal coordinates and equal tags compare equal; a difference in either
// does not. A copy carries both.
TEST(NetPnt, ComparesAndCopiesCoordinatesAndTags)
{
    NetPnt a;
    NetPnt b;
    a.Set(Vec3<double>(1, 2, 3));
    b.Set(Vec3<double>(1, 2, 3));
    a.WeightM().m_value = 0.5;
    b.WeightM().m_value = 0.5;
    EXPECT_TRUE(Same(a, b));
    b.Set(Vec3<double>(1, 2, 4));
    EXPECT_FALSE(Same(a, b));
    b.Set(Vec3<double>(1, 2, 3));
    b.RadiusM().m_value = 2;
    EXPECT_FALSE(Same(a, b));

    NetPnt c;
    c.Copy(a);
    EXPECT_TRUE(Same(c, a));
    EXPECT_EQ(c.Weight().m_value, 0.5);
}

}  // namespace NetPnt_test
