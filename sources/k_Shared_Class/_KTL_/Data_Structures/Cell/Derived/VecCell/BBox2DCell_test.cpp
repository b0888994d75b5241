#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace BBox2DCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::Prefix;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Cells are compared through Cell, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

FltBox2 Box(float x0, float y0, float x1, float y1)
{
    FltBox2 box;
    box.min = Vec2<float>(x0, y0);
    box.max = Vec2<float>(x1, y1);
    box.active = true;
    return box;
}

// (1, 2)-(3, 4.5), active: flag, then the four floats.
const Bytes kActiveBytes = {0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,
                            0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x90, 0x40};

} // namespace

TEST(BBox2DCell, CreateByKeyIsAZeroInactiveBox)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x962fa6bf06d02627));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), 0x962fa6bf06d02627u);
    EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u);
    EXPECT_STREQ(cell->CellName(), "FltBox2");
    EXPECT_FALSE(static_cast<const FltBox2&>(*cell).active);
    EXPECT_EQ(Exported(*cell), Bytes(17, 0));
}

TEST(BBox2DCell, ExportWritesFlagThenCornersAndImportReadsThemBack)
{
    EXPECT_EQ(Exported(Box(1, 2, 3, 4.5f)), kActiveBytes);

    FltBox2 box;
    ASSERT_TRUE(ImportFrom(box, kActiveBytes));
    EXPECT_TRUE(Same(box, Box(1, 2, 3, 4.5f)));

    Bytes flag_two = kActiveBytes;
    flag_two[0] = 2;
    FltBox2 other;
    ASSERT_TRUE(ImportFrom(other, flag_two));
    EXPECT_TRUE(other.active);
    EXPECT_EQ(Exported(other), kActiveBytes);
}

TEST(BBox2DCell, ImportFromAShortStreamFailsAndKeepsTheBox)
{
    for (std::size_t n = 0; n < kActiveBytes.size(); n++) {
        FltBox2 box;
        EXPECT_FALSE(ImportFrom(box, Prefix(kActiveBytes, n))) << n;
        EXPECT_EQ(Exported(box), Bytes(17, 0)) << n;
    }
}

TEST(BBox2DCell, BoxOperations)
{
    const FltBox2 a = Box(0, 0, 2, 2);
    EXPECT_EQ(Box(1, 2, 4, 7).SizeX(), 3.0f);
    EXPECT_EQ(Box(1, 2, 4, 7).SizeY(), 5.0f);

    struct Point {
        float x, y;
        bool inside;
    };
    const Point points[] = {{2, 0, true}, {1, 1, true}, {0, 2, true}, {2.5f, 1, false}, {1, -0.5f, false}};
    for (const Point& p : points)
        EXPECT_EQ(a.IsPntInside(Vec2<float>(p.x, p.y)), p.inside) << p.x << " " << p.y;

    struct Pair {
        FltBox2 b;
        bool overlap;
    };
    const Pair pairs[] = {
        {Box(1, 0, 2, 1), true},  {Box(2, 2, 3, 3), true},   {Box(0.5f, 0.5f, 1, 1), true},
        {Box(3, 0, 4, 2), false}, {Box(-2, 0, -1, 2), false}, {Box(0, 3, 2, 4), false},
        {Box(0, -3, 2, -1), false},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(a.IsBoxOverlap(p.b), p.overlap) << p.b.min.x << " " << p.b.min.y;
        EXPECT_EQ(p.b.IsBoxOverlap(a), p.overlap) << p.b.min.x << " " << p.b.min.y;
    }
    EXPECT_TRUE(Box(0, 0, 1, 1).IsBoxOverlap(Box(1, 0, 2, 1)));

    const BBox2DCell<float> common = a.IntBBox(Box(1, 1, 3, 3));
    EXPECT_TRUE(common.active);
    EXPECT_EQ(common.min, Vec2<float>(1, 1));
    EXPECT_EQ(common.max, Vec2<float>(2, 2));
    const BBox2DCell<float> apart = Box(0, 0, 1, 1).IntBBox(Box(2, 2, 3, 3));
    EXPECT_TRUE(apart.active);
    EXPECT_EQ(apart.min, Vec2<float>(2, 2));
    EXPECT_EQ(apart.max, Vec2<float>(1, 1));
}

TEST(BBox2DCell, CopyAssignmentAndCompareTakeCornersAndFlag)
{
    FltBox2 target = Box(5, 5, 6, 6);
    target.Copy(Box(1, 2, 3, 4.5f));
    EXPECT_EQ(Exported(target), kActiveBytes);

    // An inactive source copies too, through Copy and through assignment.
    FltBox2 inactive;
    inactive.min = Vec2<float>(7, 8);
    target.Copy(inactive);
    EXPECT_FALSE(target.active);
    EXPECT_EQ(target.min, Vec2<float>(7, 8));
    FltBox2 assigned = Box(1, 1, 2, 2);
    assigned = inactive;
    EXPECT_TRUE(Same(assigned, inactive));

    const FltBox2 copy(Box(1, 2, 3, 4.5f));
    EXPECT_EQ(Exported(copy), kActiveBytes);

    EXPECT_TRUE(Same(Box(0, 0, 1, 1), Box(0, 0, 1, 1)));
    EXPECT_FALSE(Same(Box(0, 0, 1, 1), Box(0, 0, 1, 2)));
    FltBox2 off = Box(0, 0, 1, 1);
    off.active = false;
    EXPECT_FALSE(Same(Box(0, 0, 1, 1), off));
    EXPECT_FALSE(Same(Box(0, 0, 0, 0), FloatCell()));
}

TEST(BBox2DCellDeathTest, OperationsOnAnInactiveBoxStop)
{
    const FltBox2 off;
    const FltBox2 on = Box(0, 0, 1, 1);
    EXPECT_ASRT(off.SizeX(), "SizeX", "active");
    EXPECT_ASRT(off.SizeY(), "SizeY", "active");
    EXPECT_ASRT(off.IsPntInside(Vec2<float>(0, 0)), "IsPntInside", "active");
    EXPECT_ASRT(off.IsBoxOverlap(on), "IsBoxOverlap", "active");
    EXPECT_ASRT(on.IntBBox(off), "IntBBox", "active&&box.active");
    EXPECT_ASRT(off.IntBBox(on), "IntBBox", "active&&box.active");
    EXPECT_ASRT(FltBox2{off}, "BBox2DCell", "box_old.active");
    EXPECT_ASRT(FltBox2().Copy(FloatCell()), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace BBox2DCell_test
