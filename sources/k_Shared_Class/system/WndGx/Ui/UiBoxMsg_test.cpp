#include "system/WndGx/Ui/UiBoxMsg.h"

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"

namespace UiBoxMsg_test {

namespace {

orbak_testing::Bytes Exported(const Cell& cell)
{
    MemBlock block(orbak_testing::kOneBlock);
    MemBlockWriter writer(block);
    EXPECT_TRUE(cell.Export(writer));
    return orbak_testing::Contents(block);
}

bool ImportFrom(Cell& cell, const orbak_testing::Bytes& bytes)
{
    MemBlock block(orbak_testing::kOneBlock);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return cell.Import(reader, 2018.31);
}

} // namespace

TEST(UiEnumButtonStateAct, StoresTheIndexAndTheAnswer)
{
    UiEnum_Button_Visibility_Act act;
    act.m_index.Set(2);
    act.m_value = true;
    const orbak_testing::Bytes bytes = Exported(act);
    EXPECT_EQ(bytes, (orbak_testing::Bytes{2, 0, 0, 0, 1}));
    UiEnum_Button_State_Act read;
    ASSERT_TRUE(ImportFrom(read, bytes));
    EXPECT_EQ(read.m_index.Int(), 2);
    EXPECT_TRUE(read.m_value);
    EXPECT_EQ(Exported(UiEnum_Button_State_Act()), (orbak_testing::Bytes{0xff, 0xff, 0xff, 0xff, 0}));

    const orbak_testing::Bytes refused[] = {{2, 0, 0, 0}, {}, {0xfd, 0xff, 0xff, 0xff, 1}};
    for (const orbak_testing::Bytes& r : refused) {
        EXPECT_FALSE(ImportFrom(read, r));
        EXPECT_EQ(read.m_index.Int(), 2);
        EXPECT_TRUE(read.m_value);
    }
}

TEST(UiEnumButtonStateAct, AnswersABoolSourcesValueAndLeavesOthers)
{
    UiEnum_Button_State_Act act;
    BoolCell source;
    source.m_value = true;
    act.Processing(source);
    EXPECT_TRUE(act.m_value);
    IntCell other;
    other.m_value = 0;
    act.Processing(other);
    EXPECT_TRUE(act.m_value);
    source.m_value = false;
    act.Processing(source);
    EXPECT_FALSE(act.m_value);
}

TEST(UiBoxVisibility, StreamsTheValueAsTheEnumerationDoes)
{
    UiBox_Visibility hidden(0);
    EXPECT_EQ(Exported(hidden), (orbak_testing::Bytes{0, 0, 0, 0}));
    UiBox_Visibility read;
    EXPECT_EQ(read.m_value.m_value, -1);
    ASSERT_TRUE(ImportFrom(read, {1, 0, 0, 0}));
    EXPECT_EQ(read.m_value.m_value, 1);
    EXPECT_FALSE(ImportFrom(read, {1, 0}));
    EXPECT_EQ(read.m_value.m_value, 1);
}

} // namespace UiBoxMsg_test
