#include "Scene/Modules/Choice/Derived/Util/Derived/RegisterUtilCells.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "testing/HostModule.h"

namespace RegisterUtilCells_test {

// Each utility made by its key answers its key, parent Util and name.
TEST(RegisterUtilCells, EachUtilityMadeByKeyAnswersItsRecord)
{
    orbak_testing::Module();
    const struct {
        std::uint64_t key;
        const char* name;
    } rows[] = {
        {0xb49342ffdde0766e, "MoveUtil"},
        {0x74f68345fb5b226b, "ExplodeUtil"},
        {0xe91429d091a56840, "OrbakOptUtil"},
        {0xf3731c44d43fbc12, "HCellVerTestUtil"},
        {0x41737ae689841b6d, "AddToLibUtil"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<Cell> made(Cell::Create(r.key));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), r.key);
        EXPECT_EQ(made->ParentSKey(), CellKey::Util);
        EXPECT_STREQ(made->CellName(), r.name);
        EXPECT_TRUE(made->IsInherited(CellKey::Util));
    }
}

} // namespace RegisterUtilCells_test
