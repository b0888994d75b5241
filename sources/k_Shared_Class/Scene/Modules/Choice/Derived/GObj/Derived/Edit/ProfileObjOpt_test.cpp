#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/ProfileObjOpt.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace ProfileObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kProfileRows = {
    EnumRow("Placement", CellKey::ec_ProfHndPlace, 0),
    Vec2Row("Pivot", 0.5, 0.5),
};

} // namespace

TEST(ProfileObjOpt, ANewBlockHoldsPlacementAndPivotMarked)
{
    EXPECT_EQ(ProfileObjOpt::CellSKeyStat(), 0xce0a54621a4f1eb0u);
    ExpectNewGroupByKey(CellKey::ProfileObjOpt, "ProfileObjOpt", kProfileRows);
}

TEST(ProfileObjOpt, SetDefaultRestoresTheTable)
{
    ProfileObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kProfileRows);
}

// The enum streams as its four bytes, the pivot as its two doubles.
TEST(ProfileObjOpt, TheStreamIsPlacementThenPivotAndReadsBack)
{
    ProfileObjOpt opt;
    opt.PlacementM() = 2;
    opt.PivotM().m_value = Vec2<double>(0.25, 1.5);
    const Bytes expected = StreamBuilder()
                               .Count(2)
                               .Record("Placement", 0xac7c8580498468f0, ValueBytes(std::int32_t{2}))
                               .Record("Pivot", CellKey::Vec2DCell, StreamBuilder().Raw(0.25).Raw(1.5).Get())
                               .Get();
    EXPECT_EQ(Exported(opt), expected);
    ProfileObjOpt back;
    ASSERT_TRUE(ImportFrom(back, expected));
    ExpectSameValues(opt, back);
}

TEST(ProfileObjOpt, PlacementIsAnEnumOfThreeUnsetWhenMadeByKey)
{
    ExpectNewEnumByKey(0xac7c8580498468f0, "ec_ProfHndPlace", 3);
}

} // namespace ProfileObjOpt_test
