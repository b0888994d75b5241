#include "_KTL_/Data_Structures/Cell/Derived/ContCell/DAV3DCell.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "testing/CellTesting.h"

namespace DAV3DCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Blocks of 11 bytes, so that vectors straddle block boundaries.
bool ImportFrom(Cell& cell, const Bytes& bytes, std::uint64_t* left = nullptr)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, 11, kCellStreamVersion, left);
}

Bytes Image(std::initializer_list<double> values)
{
    Bytes out;
    for (double v : values) {
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        out.insert(out.end(), raw, raw + 8);
    }
    return out;
}

std::unique_ptr<DAV3DCell> Points(std::initializer_list<Vec3<double>> points)
{
    auto cell = std::make_unique<DAV3DCell>();
    for (const Vec3<double>& p : points)
        cell->m_value.AddItemToArray(p, 1);
    return cell;
}

// Through the virtual comparison, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(DAV3DCell, CreateByKeyGivesAnEmptyArray)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x8b586ac0ff02cff2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Crc64WE("DAV3DCell"), 0x8b586ac0ff02cff2u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "DAV3DCell");
    EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0}));
}

TEST(DAV3DCell, ExportWritesCountAndThreeDoublesPerVectorAndImportRestoresThem)
{
    const auto cell = Points({{1, 2, 3}, {-4, 5.5, 0}});
    Bytes bytes = {2, 0, 0, 0};
    const Bytes reals = Image({1, 2, 3, -4, 5.5, 0});
    bytes.insert(bytes.end(), reals.begin(), reals.end());
    EXPECT_EQ(Exported(*cell), bytes);

    DAV3DCell back;
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, bytes, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(Same(back, *cell));
}

TEST(DAV3DCell, ImportOfEveryCutOrOversizedStreamFailsAndKeepsTheArray)
{
    const Bytes full = Exported(*Points({{1, 2, 3}, {4, 5, 6}}));
    std::vector<Bytes> bad = EveryCut(full);
    Bytes one_vector_for_two = {2, 0, 0, 0};
    const Bytes reals = Image({1, 2, 3});
    one_vector_for_two.insert(one_vector_for_two.end(), reals.begin(), reals.end());
    bad.push_back(one_vector_for_two);
    bad.push_back({0xFF, 0xFF, 0xFF, 0xFF});
    bad.push_back({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0});
    for (const Bytes& bytes : bad) {
        const auto cell = Points({{7, 8, 9}});
        EXPECT_FALSE(ImportFrom(*cell, bytes)) << bytes.size();
        EXPECT_TRUE(Same(*cell, *Points({{7, 8, 9}}))) << bytes.size();
    }
}

TEST(DAV3DCell, EqualityComparesVectorsInOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Same(*Points({}), *Points({})));
    EXPECT_TRUE(Same(*Points({{1, 2, 3}, {0.0, 0, 0}}), *Points({{1, 2, 3}, {-0.0, 0, 0}})));
    EXPECT_FALSE(Same(*Points({{1, 2, 3}, {4, 5, 6}}), *Points({{4, 5, 6}, {1, 2, 3}})));
    EXPECT_FALSE(Same(*Points({{1, 2, 3}}), *Points({{1, 2, 3}, {1, 2, 3}})));
    EXPECT_FALSE(Same(*Points({{1, 2, 4}}), *Points({{1, 2, 3}})));
    EXPECT_FALSE(Same(*Points({{1, nan, 3}}), *Points({{1, nan, 3}})));
    EXPECT_FALSE(Same(*Points({}), Vec3DCell()));
}

TEST(DAV3DCell, CopySetAndProcessingReplaceTheVectors)
{
    const auto src = Points({{1, 2, 3}, {4, 5, 6}});
    const auto cell = Points({{9, 9, 9}, {8, 8, 8}, {7, 7, 7}});
    cell->Copy(*src);
    EXPECT_TRUE(Same(*cell, *src));
    cell->m_value.GetM(0).x = 0;
    EXPECT_EQ(src->m_value.Get(0).x, 1.0);

    cell->Set(cell->m_value);
    EXPECT_EQ(cell->m_value.Count(), 2);

    DAV3DCell taken;
    EXPECT_TRUE(taken.Processing(*src).IsEmpty());
    EXPECT_TRUE(Same(taken, *src));
    Vec3DCell unrelated;
    EXPECT_TRUE(taken.Processing(unrelated).IsEmpty());
    EXPECT_TRUE(Same(taken, *src));
}

}  // namespace DAV3DCell_test
