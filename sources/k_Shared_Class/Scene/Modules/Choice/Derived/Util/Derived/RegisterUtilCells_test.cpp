#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "testing/HostModule.h"

namespace RegisterUtilCells_test {

// Each utility made by its key answers its key, parent and name; the cut
// base is a record that makes nothing.
TEST(RegisterUtilCells, EachUtilityMadeByKeyAnswersItsRecord)
{
    orbak_testing::Module();
    const struct {
        std::uint64_t key;
        const char* name;
        std::uint64_t parent;
    } rows[] = {
        {0xb49342ffdde0766e, "MoveUtil", CellKey::Util},
        {0x74f68345fb5b226b, "ExplodeUtil", CellKey::Util},
        {0xe91429d091a56840, "OrbakOptUtil", CellKey::Util},
        {0x0c035c668a4b0dc7, "KnifeUtil", 0x1dca746d5580bf76},
        {0xf127c6655a641d67, "PointCutUtil", 0x1dca746d5580bf76},
        {0x11ab09d20fb6abd0, "LineCutUtil", 0x1dca746d5580bf76},
        {0x6cc253a3af0c1dc5, "RectCutUtil", 0x1dca746d5580bf76},
        {0xd364f99d76bc90e8, "CircCutUtil", 0x1dca746d5580bf76},
        {0xf08ceca5ceb5f2b6, "ArcCutUtil", 0x1dca746d5580bf76},
        {0xf3731c44d43fbc12, "HCellVerTestUtil", CellKey::Util},
        {0x41737ae689841b6d, "AddToLibUtil", CellKey::Util},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<Cell> made(Cell::Create(r.key));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), r.key);
        EXPECT_EQ(made->ParentSKey(), r.parent);
        EXPECT_STREQ(made->CellName(), r.name);
        EXPECT_TRUE(made->IsInherited(CellKey::Util));
    }
    EXPECT_TRUE(Cell::IsInherited(0x1dca746d5580bf76, CellKey::Util));
    EXPECT_EQ(CutUtil::Create(), nullptr);
}

} // namespace RegisterUtilCells_test
