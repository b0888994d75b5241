#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/TagPathCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "testing/CellTesting.h"

namespace TagPathCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Prefix;

class ControlPath : public TagPathCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestControlPath"), TagPathCell::CellSKeyStat(), "TestControlPath")
    static Cell* Create() { return new ControlPath(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<ControlPath>()});

// Blocks of 64 bytes, so that a path's image straddles several.
constexpr std::uint64_t kBlockSize = 64;

Bytes Exported(const Cell& cell)
{
    return orbak_testing::Exported(cell, kBlockSize);
}

bool ImportFrom(Cell& cell, const Bytes& bytes)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, kBlockSize);
}

// The "Active" switch of an object's UV options.
template <class C = TagPathCell>
C UvActive(const char* last_name)
{
    TagPath path;
    path.AddItem(CellKey::GObj, 3, CellKey::UVOpt, "UV", 2);
    path.AddItem(CellKey::UVOpt, 0, CellKey::IntCell, "Active", 2);
    path.SetLastName(last_name);
    path.SetText("GObj", CellKey::GObj, "UV", CellKey::UVOpt, "Active", CellKey::IntCell);
    C cell;
    cell.Set(path);
    return cell;
}

// Through the virtual operator of Cell, the form code compares cells in.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(TagPathCell, MadeByKeyHoldsAnEmptyPathThatExportsEightZeroBytes)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x41f4a378256c8694));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0x41f4a378256c8694u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "TagPathCell");
    const TagPath& path = static_cast<const TagPathCell&>(*cell).m_value;
    EXPECT_EQ(path.Count(), 0);
    EXPECT_FALSE(path.IsByName());
    EXPECT_STREQ(path.LastName(), "");
    EXPECT_TRUE(path.Text().IsEmpty());
    EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TagPathCell, ARoundTripIsEqualOnlyWithoutALastName)
{
    for (const char* last_name : {"", "Active"}) {
        SCOPED_TRACE(last_name);
        const TagPathCell sent = UvActive(last_name);
        TagPathCell received;
        ASSERT_TRUE(ImportFrom(received, Exported(sent)));
        EXPECT_STREQ(received.m_value.Text().String(), sent.m_value.Text().String());
        EXPECT_EQ(Same(received, sent), last_name[0] == 0);
    }
}

TEST(TagPathCell, ImportRefusesADamagedStreamAndKeepsThePath)
{
    const Bytes good = Exported(UvActive(""));
    TagPathCell cell = UvActive("Active");
    const TagPathCell before = UvActive("Active");
    for (std::size_t n = 0; n < good.size(); n++) {
        EXPECT_FALSE(ImportFrom(cell, Prefix(good, n)));
        EXPECT_TRUE(Same(cell, before));
        EXPECT_STREQ(cell.m_value.Get(1).m_tag_name, "Active");
    }
}

TEST(TagPathCell, CopyProcessingAndSetTakeTheWholePath)
{
    const ControlPath source = UvActive<ControlPath>("Active");
    TagPathCell copied;
    copied.Copy(source);
    EXPECT_TRUE(Same(copied, UvActive("Active")));
    EXPECT_STREQ(copied.m_value.Text().String(), source.m_value.Text().String());
    EXPECT_STREQ(copied.m_value.LastName(), "Active");

    TagPathCell processed;
    EXPECT_FALSE(processed.Processing(source).IsObj());
    EXPECT_TRUE(Same(processed, UvActive("Active")));
    StringCell unrelated;
    processed.Processing(unrelated);
    EXPECT_TRUE(Same(processed, UvActive("Active")));
    processed.Processing(TagPathCell());
    EXPECT_EQ(processed.m_value.Count(), 0);
}

TEST(TagPathCell, EqualWhenTheClassAndThePathsAre)
{
    EXPECT_TRUE(Same(UvActive("Active"), UvActive("Active")));
    EXPECT_FALSE(Same(UvActive("Active"), UvActive("")));
    EXPECT_FALSE(Same(UvActive("Active"), UvActive<ControlPath>("Active")));
    EXPECT_FALSE(Same(UvActive(""), TagPathCell()));
}

}  // namespace TagPathCell_test
