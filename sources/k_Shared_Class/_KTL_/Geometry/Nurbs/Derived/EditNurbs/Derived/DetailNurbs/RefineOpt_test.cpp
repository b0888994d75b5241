#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace RefineOpt_test {

using namespace orbak_testing;

[[maybe_unused]] const auto* const g_cells = UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

const std::vector<OptTagRow> kRows = {
    DblRow("ReduceTOL", CellKey::DblCell, 1e-7),
    IntRow("NormKnot", 0),
    IntRow("ShowCP", 1),
    IntRow("ShowKnotVal", 1),
};

TEST(RefineOpt, ANewGroupByKeyHoldsItsTable)
{
    ExpectNewGroupByKey(0xafd8ee6fdc876394u, "RefineOpt", kRows);
    RefineOpt opt;
    EXPECT_EQ(opt.ParentSKey(), 0x3c9b5c209794d713u);
    EXPECT_EQ(RefineOpt::TagIndexByNameInBlock("ShowKnotVal"), 3);
}

TEST(RefineOpt, SetDefaultRestoresTheTableAndTheStreamKeepsEveryValue)
{
    RefineOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    RefineOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
}

}  // namespace RefineOpt_test
