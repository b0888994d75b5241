#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/Xx.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"
#include "testing/CellTesting.h"

namespace Xx_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

} // namespace

TEST(Xx, OneRegisteredClassPerRealType)
{
    const struct {
        std::uint64_t key;
        const char* name;
    } cases[] = {{0xb2c7cbadc7cd86bd, "XXD"}, {0x3726087a9419eb9b, "XXF"}};
    for (const auto& c : cases) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->CellSKey(), c.key);
        EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
        EXPECT_STREQ(cell->CellName(), c.name);
    }
    static_assert(Xx<double>::CellSKeyStat() == 0xb2c7cbadc7cd86bd);
    static_assert(Xx<float>::CellSKeyStat() == 0x3726087a9419eb9b);
}

TEST(Xx, StreamsNoBytes)
{
    Xx<double> xd;
    Xx<float> xf;
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(xd.Export(writer));
    EXPECT_TRUE(xf.Export(writer));
    EXPECT_EQ(block.Size(), 0u);

    MemBlockReader reader(block);
    EXPECT_TRUE(xd.Import(reader, 2018.31));
    EXPECT_TRUE(xf.Import(reader, 0.0));
}

TEST(Xx, EqualExactlyWhenTheClassesAre)
{
    EXPECT_TRUE(Xx<double>() == Xx<double>());
    EXPECT_FALSE(Xx<double>() == Xx<float>());
    EXPECT_FALSE(Xx<float>() == Cell());
}

}  // namespace Xx_test
