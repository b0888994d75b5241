#include "_KTL_/Data_Structures/Cell/Derived/VecCell/Vec3DIoCell.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace Vec3DIoCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// A point of a chain: the vector and one tag of its own.
class ChainPnt : public Vec3DIoCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestChainPnt"), Vec3DIoCell::CellSKeyStat(), "TestChainPnt")
    static Cell* Create() { return new ChainPnt(); }

    TAGS_BLOCK(Vec3DIoCell)
    TAG_VALUE(9101, Base, Size, IntCell, 7, 7)
    TAGS_BLOCK_END(9101)

    ChainPnt() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<ChainPnt>()});

bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

Bytes Doubles(std::initializer_list<double> values)
{
    Bytes out;
    for (double v : values) {
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        out.insert(out.end(), raw, raw + 8);
    }
    return out;
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(Vec3DIoCell, CreateByKeyIsAZeroVectorWithoutTags)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xe473959e9d44a400));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0xe473959e9d44a400u);
    EXPECT_EQ(cell->ParentSKey(), 0x3c9b5c209794d713u);
    EXPECT_STREQ(cell->CellName(), "Vec3DIoCell");
    const Vec3DIoCell& io = static_cast<const Vec3DIoCell&>(*cell);
    EXPECT_EQ(io.m_value, Vec3<double>(0, 0, 0));
    EXPECT_EQ(io.Tags().Count(), 0);
    EXPECT_EQ(io.ChildCount(), 0);
    EXPECT_TRUE(io.IsRoot());
}

TEST(Vec3DIoCell, ExportWritesTheVectorBeforeTheTags)
{
    Vec3DIoCell cell;
    cell.Set(Vec3<double>(1.5, -2, 4));
    // The vector, then a tag stream of no tags: the count 0.
    const Bytes bytes = Concat(Doubles({1.5, -2, 4}), {0, 0, 0, 0});
    EXPECT_EQ(Exported(cell), bytes);
    // 1.5 as a double, for an image independent of memcpy.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));

    Vec3DIoCell back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    EXPECT_TRUE(Same(back, cell));

    ChainPnt pnt;
    pnt.Set(Vec3<double>(1, 2, 3));
    pnt.SizeM().Set(9);
    const Bytes pnt_bytes = Exported(pnt);
    EXPECT_EQ(Bytes(pnt_bytes.begin(), pnt_bytes.begin() + 24), Doubles({1, 2, 3}));
    EXPECT_EQ(Bytes(pnt_bytes.begin() + 24, pnt_bytes.begin() + 28), (Bytes{1, 0, 0, 0}));
    ChainPnt pnt_back;
    ASSERT_TRUE(ImportFrom(pnt_back, pnt_bytes));
    EXPECT_EQ(pnt_back.m_value, Vec3<double>(1, 2, 3));
    EXPECT_EQ(pnt_back.Size().m_value, 9);
}

TEST(Vec3DIoCell, ARefusedImportLeavesVectorAndTagsAsTheyWere)
{
    ChainPnt src;
    src.Set(Vec3<double>(1, 2, 3));
    src.SizeM().Set(9);
    const Bytes bytes = Exported(src);
    struct Case {
        const char* what;
        Bytes bytes;
        double version;
    };
    const Case cases[] = {
        {"ends inside the vector", Bytes(bytes.begin(), bytes.begin() + 20), 2018.31},
        {"ends after the vector", Bytes(bytes.begin(), bytes.begin() + 24), 2018.31},
        {"ends inside the tags", Bytes(bytes.begin(), bytes.end() - 1), 2018.31},
        {"newer version, passed on to the tags", bytes, 2019.0},
    };
    for (const Case& c : cases) {
        ChainPnt cell;
        cell.Set(Vec3<double>(-1, -1, -1));
        EXPECT_FALSE(ImportFrom(cell, c.bytes, c.version)) << c.what;
        EXPECT_EQ(cell.m_value, Vec3<double>(-1, -1, -1)) << c.what;
        EXPECT_EQ(cell.Size().m_value, 7) << c.what;
    }
}

TEST(Vec3DIoCell, CopyTakesTagsAndVectorCopyValueOnlyTheTags)
{
    ChainPnt src;
    src.Set(Vec3<double>(1, 2, 3));
    src.SizeM().Set(9);

    ChainPnt copy;
    copy.Copy(src);
    EXPECT_EQ(copy.m_value, Vec3<double>(1, 2, 3));
    EXPECT_EQ(copy.Size().m_value, 9);
    EXPECT_TRUE(Same(copy, src));

    ChainPnt value;
    value.CopyValue(src);
    EXPECT_EQ(value.m_value, Vec3<double>(0, 0, 0));
    EXPECT_EQ(value.Size().m_value, 9);
    EXPECT_FALSE(Same(value, src));

    copy.SizeM().Set(8);
    EXPECT_FALSE(Same(copy, src));

    Vec3DIoCell plain;
    plain.Set(Vec3<double>(1, 2, 3));
    EXPECT_FALSE(Same(plain, src));
    Vec3DIoCell other;
    other.Set(Vec3<double>(1, 2, 3.5));
    EXPECT_FALSE(Same(plain, other));
}

TEST(Vec3DIoCell, ProcessingChangesNothing)
{
    Vec3DIoCell cell;
    cell.Set(Vec3<double>(1, 2, 3));
    Vec3DCell message;
    message.Set(Vec3<double>(4, 5, 6));
    EXPECT_FALSE(cell.Processing(message).IsObj());
    Vec3DIoCell same;
    same.Set(Vec3<double>(7, 8, 9));
    EXPECT_FALSE(cell.Processing(same).IsObj());
    EXPECT_EQ(cell.m_value, Vec3<double>(1, 2, 3));
}

TEST(Vec3DIoCellDeathTest, CopyFromABaseClassStops)
{
    EXPECT_ASRT(Vec3DIoCell().Copy(HCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(ChainPnt().Copy(Vec3DIoCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace Vec3DIoCell_test
