#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace ExplodeOpt_test {

using namespace orbak_testing;

[[maybe_unused]] const auto* const g_cells = UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

const std::vector<OptTagRow> kExplodeRows = {
    IntRow("ExplCur", 1),
    EnumRow("ExplCurTo", CellKey::ec_ExplCurTo, 0),
    IntRow("ExplSur", 1),
};

TEST(ExplodeOpt, MadeByItsKeyWithItsTable)
{
    EXPECT_EQ(CellKey::ExplodeOpt, 0x0a95ab2d4ae683cdu);
    ExpectNewGroupByKey(CellKey::ExplodeOpt, "ExplodeOpt", kExplodeRows);
}

TEST(ExplodeOpt, SetDefaultRestoresTheTableAndTheStreamKeepsEveryValue)
{
    ExplodeOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kExplodeRows);
    ExplodeOpt changed;
    ExplodeOpt fresh;
    ExpectStreamRoundTrip(changed, fresh);
}

TEST(ExplodeOpt, TheCurveModeIsAnEnumOfFourValues)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(0x024ddade2b633a85, "ec_ExplCurTo", 0x4dbae6439c1e6cabu);
    ASSERT_NE(cell, nullptr);
    const ec_ExplCurTo& mode = static_cast<const ec_ExplCurTo&>(*cell);
    EXPECT_EQ(mode.Get(), -1);
    EXPECT_EQ(mode.ValueCount(), 4);
    EXPECT_EQ(Exported(*cell), (Bytes{0xff, 0xff, 0xff, 0xff}));
}

} // namespace ExplodeOpt_test
