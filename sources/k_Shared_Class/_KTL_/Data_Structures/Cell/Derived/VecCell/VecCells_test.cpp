#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace VecCells_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::Prefix;

// A message carrying a 2D vector, as a class derived from Vec2DCell.
class Pivot : public Vec2DCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestPivot"), Vec2DCell::CellSKeyStat(), "TestPivot")
    static Cell* Create() { return new Pivot(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Pivot>()});

// The little-endian images of the given numbers, one after the other.
template <class R>
Bytes Image(std::initializer_list<R> values)
{
    Bytes out;
    for (R v : values) {
        std::uint8_t raw[sizeof(R)];
        std::memcpy(raw, &v, sizeof(R));
        out.insert(out.end(), raw, raw + sizeof(R));
    }
    return out;
}

template <class C>
std::unique_ptr<Cell> With(const decltype(C::m_value)& value)
{
    auto cell = std::make_unique<C>();
    cell->Set(value);
    return cell;
}

bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

const BRay<double> kRay(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6));
const CSys<double> kFrame(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6), Vec3<double>(7, 8, 9),
                          Vec3<double>(10, 11, 12));

// Each class with a value whose components all differ, and its bytes.
struct Case {
    const char* name;
    std::uint64_t key;
    Bytes initial;
    std::function<std::unique_ptr<Cell>()> make;
    Bytes bytes;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"Vec2DCell", 0x359bfa2941168b32, Image<double>({0, 0}),
         [] { return With<Vec2DCell>(Vec2<double>(1.5, -2.25)); }, Image<double>({1.5, -2.25})},
        {"Vec2FCell", 0xdb8f2b38a85355d2, Image<float>({0, 0}),
         [] { return With<Vec2FCell>(Vec2<float>(1.5f, -2.25f)); }, {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10, 0xC0}},
        {"Vec2ICell", 0xa30ab71291fccf24, Image<std::int32_t>({0, 0}),
         [] { return With<Vec2ICell>(Vec2<int>(3, -1)); }, {0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"Vec3DCell", 0xc193bdb14ccbe346, Image<double>({0, 0, 0}),
         [] { return With<Vec3DCell>(Vec3<double>(1, 2, 3)); }, Image<double>({1, 2, 3})},
        {"Vec4DCell", 0x884ba8ae3e0d972c, Image<double>({0, 0, 0, 1}),
         [] { return With<Vec4DCell>(Vec4<double>(1, 2, 3, 4)); }, Image<double>({1, 2, 3, 4})},
        {"RayDCell", 0xf986b6428afe2ff8, Bytes(48, 0), [] { return With<RayDCell>(kRay); },
         Image<double>({1, 2, 3, 4, 5, 6})},
        {"CSysDCell", 0x7a008fb33b5f0e10, Bytes(96, 0), [] { return With<CSysDCell>(kFrame); },
         Image<double>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
    };
    return cases;
}

} // namespace

TEST(VecCells, CreateByKeyGivesTheInitialValue)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->CellSKey(), c.key) << c.name;
        EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u) << c.name;
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_EQ(Exported(*cell), c.initial) << c.name;
    }
    // 1.0 as a double: the weight of the fourth component.
    const Bytes vec4 = Exported(*std::unique_ptr<Cell>(Cell::Create(0x884ba8ae3e0d972c)));
    EXPECT_EQ(Bytes(vec4.begin() + 24, vec4.end()), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(VecCells, ExportWritesTheComponentsInOrderAndImportReadsThemBack)
{
    for (const Case& c : Cases()) {
        const std::unique_ptr<Cell> cell = c.make();
        EXPECT_EQ(Exported(*cell), c.bytes) << c.name;

        std::unique_ptr<Cell> fresh(Cell::Create(c.key));
        std::uint64_t left = 1;
        EXPECT_TRUE(ImportFrom(*fresh, c.bytes, &left)) << c.name;
        EXPECT_EQ(left, 0u) << c.name;
        EXPECT_TRUE(Same(*fresh, *cell)) << c.name;
    }
}

TEST(VecCells, ImportFromAShortStreamFailsAndKeepsTheValue)
{
    for (const Case& c : Cases()) {
        for (std::size_t n = 0; n < c.bytes.size(); n++) {
            std::unique_ptr<Cell> cell(Cell::Create(c.key));
            EXPECT_FALSE(ImportFrom(*cell, Prefix(c.bytes, n))) << c.name << n;
            EXPECT_EQ(Exported(*cell), c.initial) << c.name << " " << n;
        }
    }
}

TEST(VecCells, CopyAndSetTakeEveryComponent)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        cell->Copy(*c.make());
        EXPECT_EQ(Exported(*cell), c.bytes) << c.name;
        std::unique_ptr<Cell> by_value(Cell::Create(c.key));
        by_value->CopyValue(*c.make());
        EXPECT_EQ(Exported(*by_value), c.bytes) << c.name;
    }
}

TEST(VecCells, EqualWhenTheClassIsTheSameAndEveryComponentCompareEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CSys<double> frame_other_origin = kFrame;
    frame_other_origin.m_o.z = 13;
    BRay<double> ray_other_dir = kRay;
    ray_other_dir.m_norm.z = 7;
    Pivot pivot;
    pivot.Set(Vec2<double>(1.5, -2.25));
    struct Row {
        const char* what;
        bool equal;
        bool expected;
    };
    const Row rows[] = {
        {"vec3 equal", Same(*With<Vec3DCell>({1, 2, 3}), *With<Vec3DCell>({1, 2, 3})), true},
        {"vec3 NaN", Same(*With<Vec3DCell>({1, 2, nan}), *With<Vec3DCell>({1, 2, nan})), false},
        {"vec3 -0.0", Same(*With<Vec3DCell>({0, 0, -0.0}), *With<Vec3DCell>({0, 0, 0})), true},
        {"vec4 w differs", Same(*With<Vec4DCell>({1, 2, 3, 4}), *With<Vec4DCell>({1, 2, 3, 5})), false},
        {"vec2i y differs", Same(*With<Vec2ICell>({3, -1}), *With<Vec2ICell>({3, 1})), false},
        {"ray equal", Same(*With<RayDCell>(kRay), *With<RayDCell>(kRay)), true},
        {"ray last real differs", Same(*With<RayDCell>(kRay), *With<RayDCell>(ray_other_dir)), false},
        {"frame equal", Same(*With<CSysDCell>(kFrame), *With<CSysDCell>(kFrame)), true},
        {"frame last real differs", Same(*With<CSysDCell>(kFrame), *With<CSysDCell>(frame_other_origin)), false},
        {"vec2 double, float", Same(*With<Vec2DCell>({1, 2}), *With<Vec2FCell>({1, 2})), false},
        {"vec2, derived", Same(*With<Vec2DCell>({1.5, -2.25}), pivot), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.equal, r.expected) << r.what;
}

TEST(VecCells, ProcessingTakesTheValueOfMessagesOfTheDefiningClass)
{
    Vec2DCell cell;
    cell.Set(Vec2<double>(1, 1));
    EXPECT_FALSE(cell.Processing(*With<Vec3DCell>({5, 6, 7})).IsObj());
    EXPECT_EQ(cell.m_value, Vec2<double>(1, 1));

    Pivot pivot;
    pivot.Set(Vec2<double>(8, 9));
    EXPECT_FALSE(cell.Processing(pivot).IsObj());
    EXPECT_EQ(cell.m_value, Vec2<double>(8, 9));

    // A derived cell looks for Vec2DCell's key, not its own.
    pivot.Processing(*With<Vec2DCell>({-1, -2}));
    EXPECT_EQ(pivot.m_value, Vec2<double>(-1, -2));

    CSysDCell frame;
    frame.Processing(*With<CSysDCell>(kFrame));
    EXPECT_EQ(Exported(frame), Cases().back().bytes);
}

TEST(VecCellsDeathTest, CopyFromABaseOrUnrelatedClassStops)
{
    const std::function<void()> copies[] = {
        [] { Vec2DCell().Copy(Vec2FCell()); },
        [] { Vec3DCell().Copy(Vec4DCell()); },
        [] { Pivot().Copy(Vec2DCell()); },
        [] { RayDCell().Copy(Cell()); },
    };
    for (const auto& copy : copies)
        EXPECT_ASRT(copy(), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

}  // namespace VecCells_test
