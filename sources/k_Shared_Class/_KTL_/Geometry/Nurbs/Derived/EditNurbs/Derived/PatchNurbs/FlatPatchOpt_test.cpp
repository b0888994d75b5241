#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace FlatPatchOpt_test {

using namespace orbak_testing;

[[maybe_unused]] const auto* const g_cells = UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

const std::vector<OptTagRow> kRows = {
    IntRow("Holes", 0),
    IntRow("Axis", 1),
    IntRow("ShowIndex", 1),
    IntRow("RemCur", 0),
};

TEST(FlatPatchOpt, ANewCellByKeyHoldsItsTableMarked)
{
    ExpectNewGroupByKey(0xfd385fbb4cb781bcu, "FlatPatchOpt", kRows);
}

TEST(FlatPatchOpt, SetDefaultRestoresTheTableAndTheStreamCarriesEveryValue)
{
    FlatPatchOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    FlatPatchOpt src;
    FlatPatchOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

// Any stored int is a plane: options files carry it. Codes that name no
// plane (6, 7, and what wraps onto them) take the default plane 1.
TEST(FlatPatchOpt, AxisCodeTakesEveryIntAndFallsBackToOne)
{
    struct Case {
        int stored;
        int code;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 5}, {6, 1},  {7, 1},       {8, 0},       {12, 4},
                          {-1, 1}, {-3, 5}, {-7, 1}, {-8, 0}, {-9, 1}, {INT_MAX, 1}, {INT_MIN, 0}, {-12, 4}};
    FlatPatchOpt opt;
    for (const Case& c : cases) {
        opt.AxisM().m_value = c.stored;
        EXPECT_EQ(opt.AxisCode().e, c.code) << c.stored;
    }
}

}  // namespace FlatPatchOpt_test
