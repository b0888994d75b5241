#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/CellTesting.h"

namespace HCellAct_test {

namespace {

// A payload with one tag, so that copies can be told from their source.
class Payload : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestActPayload"), HCell::CellSKeyStat(), "TestActPayload")
    static Cell* Create() { return new Payload(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9801, Base, Size, IntCell, 1, 1)
    TAGS_BLOCK_END(9801)

    Payload() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Payload>()});

template <class Act>
void ExpectLoadsCopies()
{
    Act msg;
    Payload source;
    source.SizeM().m_value = 5;
    source.ConnectAdd(new HCell());
    msg.Processing(source);
    source.SizeM().m_value = 6;
    msg.Processing(source);
    source.SizeM().m_value = 7;

    ASSERT_EQ(msg.ChildCount(), 2);
    for (int i = 0; i < 2; i++) {
        const Payload& copy = msg.template ChildCast<Payload>(i);
        EXPECT_NE(&copy, &source);
        EXPECT_EQ(copy.Size().m_value, 5 + i) << i;
        EXPECT_EQ(copy.ChildCount(), 1) << i;
        EXPECT_EQ(&copy.Parent(), &msg) << i;
    }
    EXPECT_TRUE(msg.IsDirt());
}

} // namespace

TEST(HCellAct, AreRegisteredTaglessHierarchicalCells)
{
    struct Case {
        std::uint64_t key;
        const char* name;
    };
    const Case cases[] = {
        {0x11c7b8f10ee5783fULL, "HCell_AddChild_Act"},
        {0xdfec713c82da2b15ULL, "HCell_Replace_Act"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cell> made(Cell::Create(c.key));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->CellSKey(), c.key);
        EXPECT_EQ(made->ParentSKey(), 0x3c9b5c209794d713ULL);
        EXPECT_STREQ(made->CellName(), c.name);
        const HCell& msg = static_cast<const HCell&>(*made);
        EXPECT_EQ(msg.ChildCount(), 0);
        EXPECT_EQ(msg.Tags().Count(), 0);
        EXPECT_TRUE(msg.IsDirt());
    }
}

// Each loading adds an independent deep copy; later changes of the source
// leave the payload alone.
TEST(HCellAct, ProcessingLoadsDeepCopiesInLoadingOrder)
{
    ExpectLoadsCopies<HCell_AddChild_Act>();
    ExpectLoadsCopies<HCell_Replace_Act>();
}

TEST(HCellAct, ProcessingIgnoresACellThatIsNoHCell)
{
    HCell_AddChild_Act add;
    HCell_Replace_Act replace;
    IntCell value;
    EXPECT_FALSE(add.Processing(value).IsObj());
    EXPECT_FALSE(replace.Processing(value).IsObj());
    EXPECT_EQ(add.ChildCount(), 0);
    EXPECT_EQ(replace.ChildCount(), 0);
    EXPECT_FALSE(add.Processing(Payload()).IsObj());
    EXPECT_EQ(add.ChildCount(), 1);
}

}  // namespace HCellAct_test
