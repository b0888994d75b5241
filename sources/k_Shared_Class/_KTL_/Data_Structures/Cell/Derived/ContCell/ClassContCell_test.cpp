#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace ClassContCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Blocks of 5 bytes, so that texts straddle block boundaries.
bool ImportFrom(Cell& cell, const Bytes& bytes, std::uint64_t* left = nullptr)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, 5, kCellStreamVersion, left);
}

// Texts, a null pointer standing for an empty slot.
std::unique_ptr<StringContCell> Texts(std::initializer_list<const char*> texts)
{
    Container<DynamicString<char>> list;
    for (const char* t : texts) {
        DynamicString<char>& s = list.AddNew(1);
        if (t == nullptr) {
            delete &s;
            list.m_array[list.m_count - 1] = nullptr;
        } else {
            s.SetString(t);
        }
    }
    auto cell = std::make_unique<StringContCell>();
    cell->Set(list);
    return cell;
}

// "a" and an empty text.
const Bytes kTwoTexts = {2, 0, 0, 0, 1, 1, 0, 0, 0, 97, 0, 1, 0, 0, 0, 0};

// Through the virtual comparison, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(ClassContCell, IsRegisteredWithoutCreateAndStringContCellDerivesFromIt)
{
    EXPECT_EQ(ClassContCell::CellSKeyStat(), 0x0fa4d0f53f2bf1b8u);
    EXPECT_EQ(Crc64WE("ClassContCell"), 0x0fa4d0f53f2bf1b8u);
    EXPECT_EQ(Cell::Create(0x0fa4d0f53f2bf1b8), nullptr);

    std::unique_ptr<Cell> cell(Cell::Create(0xf9bd38de375c5bbd));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Crc64WE("StringContCell"), 0xf9bd38de375c5bbdu);
    EXPECT_EQ(cell->ParentSKey(), 0x0fa4d0f53f2bf1b8u);
    EXPECT_STREQ(cell->CellName(), "StringContCell");
    EXPECT_TRUE(cell->IsInherited<ClassContCell>());
    EXPECT_EQ(static_cast<ClassContCell&>(*cell).Count(), 0);
    EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0}));
}

TEST(StringContCell, ExportWritesPresenceBytesAndTextsAndImportRestoresThem)
{
    const auto cell = Texts({"a", ""});
    EXPECT_EQ(Exported(*cell), kTwoTexts);

    StringContCell back;
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, kTwoTexts, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(Same(back, *cell));
    const ClassContCell& items = back;
    ASSERT_EQ(items.Count(), 2);
    EXPECT_STREQ(items.ItemName(0), "a");
    EXPECT_STREQ(items.ItemName(1), "");
}

TEST(StringContCell, NullSlotsStreamAsAbsentAndAreNamedEmpty)
{
    const auto cell = Texts({nullptr, "xy"});
    const Bytes bytes = {2, 0, 0, 0, 0, 1, 2, 0, 0, 0, 'x', 0, 'y', 0};
    EXPECT_EQ(Exported(*cell), bytes);
    StringContCell back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    EXPECT_TRUE(back.m_value.IsEmpty(0));
    EXPECT_STREQ(back.ItemName(0), "");
    EXPECT_STREQ(back.ItemName(1), "xy");
    EXPECT_TRUE(Same(back, *cell));
}

TEST(StringContCell, ItemNameOutOfRangeStops)
{
    const auto cell = Texts({"a"});
    EXPECT_ASRT(cell->ItemName(1), "ItemName", "index>=0 && index<Count() && m_array[index]!=nullptr");
    EXPECT_ASRT(cell->ItemName(-1), "ItemName", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

TEST(StringContCell, ImportOfEveryCutOrOversizedStreamFailsAndKeepsTheTexts)
{
    std::vector<Bytes> bad = EveryCut(kTwoTexts);
    bad.push_back({5, 0, 0, 0, 1, 0, 0});
    bad.push_back({0xFF, 0xFF, 0xFF, 0xFF});
    bad.push_back({1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0});
    for (const Bytes& bytes : bad) {
        const auto cell = Texts({"keep", nullptr});
        EXPECT_FALSE(ImportFrom(*cell, bytes)) << bytes.size();
        EXPECT_TRUE(Same(*cell, *Texts({"keep", nullptr}))) << bytes.size();
    }
}

TEST(StringContCell, CopySetAndProcessingMakeTextsOfTheirOwn)
{
    const auto src = Texts({"one", nullptr, "three"});
    StringContCell copy;
    copy.Copy(*src);
    EXPECT_TRUE(Same(copy, *src));
    EXPECT_NE(copy.m_value.m_array[0], src->m_value.m_array[0]);
    copy.m_value.GetM(0).SetString("changed");
    EXPECT_STREQ(src->ItemName(0), "one");

    copy.Set(copy.m_value);
    EXPECT_STREQ(copy.ItemName(0), "changed");

    StringContCell taken;
    EXPECT_TRUE(taken.Processing(*src).IsEmpty());
    EXPECT_TRUE(Same(taken, *src));

    StringCell unrelated;
    unrelated.Set(DynamicString<char>("x"));
    EXPECT_TRUE(taken.Processing(unrelated).IsEmpty());
    EXPECT_TRUE(Same(taken, *src));
}

TEST(StringContCell, EqualityComparesCountsAndTexts)
{
    // An empty text set from "" equals one read from the stream.
    StringContCell read;
    ASSERT_TRUE(ImportFrom(read, kTwoTexts));
    EXPECT_TRUE(Same(*Texts({"a", ""}), read));
    EXPECT_FALSE(Same(*Texts({"a"}), read));
    EXPECT_FALSE(Same(*Texts({"a", "b"}), read));
    EXPECT_FALSE(Same(*Texts({"a", nullptr}), read));
    EXPECT_TRUE(Same(*Texts({}), *Texts({})));
    StringCell other;
    EXPECT_FALSE(Same(*Texts({}), other));
}

}  // namespace ClassContCell_test
