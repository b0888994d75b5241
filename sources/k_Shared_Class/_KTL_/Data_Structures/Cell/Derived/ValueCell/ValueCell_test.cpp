#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace ValueCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;

// Test classes with keys of their own. IntParam stands for a parameter cell
// below IntCell that keeps IntCell's Processing; TimeDelta for a message
// carrying a float; Unlisted has a key the table does not know.
class IntParam : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestIntParam"), IntCell::CellSKeyStat(), "TestIntParam")
    static Cell* Create() { return new IntParam(); }
};
class TimeDelta : public FloatCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestTimeDelta"), FloatCell::CellSKeyStat(), "TestTimeDelta")
    static Cell* Create() { return new TimeDelta(); }
};
class Unlisted : public IntCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestUnlisted"), IntCell::CellSKeyStat(), "TestUnlisted")
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<IntParam>(), CellClass<TimeDelta>()});

// Cells are compared through Cell, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

template <class C>
C With(decltype(C::m_value) value)
{
    C cell;
    cell.Set(value);
    return cell;
}

} // namespace

TEST(ValueCell, IdentityAndCreateByKey)
{
    struct Case {
        std::uint64_t key;
        const char* name;
        std::function<bool(const Cell&)> holds_initial;
    };
    const Case cases[] = {
        {0xdf95f7aa8d070204, "IntCell", [](const Cell& c) { return static_cast<const IntCell&>(c).m_value == 0; }},
        {0x8a5ac86916b5e1e4, "DblCell", [](const Cell& c) { return static_cast<const DblCell&>(c).m_value == 0.0; }},
        {0xe9c1212ad4c12e46, "FloatCell",
         [](const Cell& c) { return static_cast<const FloatCell&>(c).m_value == 0.0f; }},
        {0x17d0ca2cda205bee, "BoolCell", [](const Cell& c) { return !static_cast<const BoolCell&>(c).m_value; }},
        {0x2ccda987c37d1e39, "U64Cell", [](const Cell& c) { return static_cast<const U64Cell&>(c).m_value == 0u; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->CellSKey(), c.key) << c.name;
        EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u) << c.name;
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_TRUE(c.holds_initial(*cell)) << c.name;
        EXPECT_FALSE(cell->IsDirt()) << c.name;
    }
}

TEST(ValueCell, ExportWritesTheLittleEndianValueAndImportReadsItBack)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Cell>()> make;
        Bytes bytes;
        std::function<bool(const Cell&)> holds;
    };
    const Case cases[] = {
        {"int 7", [] { return std::make_unique<IntCell>(With<IntCell>(7)); }, {0x07, 0x00, 0x00, 0x00},
         [](const Cell& c) { return static_cast<const IntCell&>(c).m_value == 7; }},
        {"int -2", [] { return std::make_unique<IntCell>(With<IntCell>(-2)); }, {0xFE, 0xFF, 0xFF, 0xFF},
         [](const Cell& c) { return static_cast<const IntCell&>(c).m_value == -2; }},
        {"double 1.5", [] { return std::make_unique<DblCell>(With<DblCell>(1.5)); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F},
         [](const Cell& c) { return static_cast<const DblCell&>(c).m_value == 1.5; }},
        {"double -0.0", [] { return std::make_unique<DblCell>(With<DblCell>(-0.0)); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
         [](const Cell& c) { return std::signbit(static_cast<const DblCell&>(c).m_value); }},
        {"float 1.0", [] { return std::make_unique<FloatCell>(With<FloatCell>(1.0f)); }, {0x00, 0x00, 0x80, 0x3F},
         [](const Cell& c) { return static_cast<const FloatCell&>(c).m_value == 1.0f; }},
        {"bool true", [] { return std::make_unique<BoolCell>(With<BoolCell>(true)); }, {0x01},
         [](const Cell& c) { return static_cast<const BoolCell&>(c).m_value; }},
        {"bool false", [] { return std::make_unique<BoolCell>(With<BoolCell>(false)); }, {0x00},
         [](const Cell& c) { return !static_cast<const BoolCell&>(c).m_value; }},
        {"u64", [] { return std::make_unique<U64Cell>(With<U64Cell>(0x0102030405060708u)); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         [](const Cell& c) { return static_cast<const U64Cell&>(c).m_value == 0x0102030405060708u; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Exported(*c.make()), c.bytes) << c.what;
        std::unique_ptr<Cell> fresh(Cell::Create(c.make()->CellSKey()));
        std::uint64_t left = 1;
        EXPECT_TRUE(ImportFrom(*fresh, c.bytes, &left)) << c.what;
        EXPECT_EQ(left, 0u) << c.what;
        EXPECT_TRUE(c.holds(*fresh)) << c.what;
    }
}

TEST(ValueCell, ImportFromAShortStreamFailsAndKeepsTheValue)
{
    IntCell i = With<IntCell>(5);
    DblCell d = With<DblCell>(2.5);
    FloatCell f = With<FloatCell>(0.25f);
    BoolCell b = With<BoolCell>(true);
    U64Cell u = With<U64Cell>(9);
    EXPECT_FALSE(ImportFrom(i, {1, 2, 3}));
    EXPECT_FALSE(ImportFrom(d, {1, 2, 3, 4}));
    EXPECT_FALSE(ImportFrom(f, {}));
    EXPECT_FALSE(ImportFrom(b, {}));
    EXPECT_FALSE(ImportFrom(u, {1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(i.m_value, 5);
    EXPECT_EQ(d.m_value, 2.5);
    EXPECT_EQ(f.m_value, 0.25f);
    EXPECT_TRUE(b.m_value);
    EXPECT_EQ(u.m_value, 9u);
}

TEST(ValueCell, BoolImportReadsAnyNonZeroByteAsTrue)
{
    const struct {
        std::uint8_t byte;
        bool value;
    } cases[] = {{0, false}, {1, true}, {2, true}, {0xFF, true}};
    for (const auto& c : cases) {
        BoolCell cell = With<BoolCell>(!c.value);
        EXPECT_TRUE(ImportFrom(cell, {c.byte}));
        EXPECT_EQ(cell.m_value, c.value) << int(c.byte);
        EXPECT_EQ(Exported(cell), Bytes{std::uint8_t(c.value ? 1 : 0)});
    }
}

TEST(ValueCell, EqualWhenTheClassIsTheSameAndTheValuesCompareEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    const IntParam param = [] {
        IntParam p;
        p.Set(7);
        return p;
    }();
    struct Case {
        const char* what;
        bool equal;
        bool expected;
    };
    const Case cases[] = {
        {"int 7, int 7", Same(With<IntCell>(7), With<IntCell>(7)), true},
        {"int 7, int 8", Same(With<IntCell>(7), With<IntCell>(8)), false},
        {"int 7, derived 7", Same(With<IntCell>(7), param), false},
        {"derived 7, int 7", Same(param, With<IntCell>(7)), false},
        {"int 7, u64 7", Same(With<IntCell>(7), With<U64Cell>(7)), false},
        {"double NaN, NaN", Same(With<DblCell>(nan), With<DblCell>(nan)), false},
        {"double 0.0, -0.0", Same(With<DblCell>(0.0), With<DblCell>(-0.0)), true},
        {"double 0.1, 0.1", Same(With<DblCell>(0.1), With<DblCell>(0.1)), true},
        {"double 1.0, float 1.0", Same(With<DblCell>(1.0), With<FloatCell>(1.0f)), false},
        {"float NaN, NaN", Same(With<FloatCell>(nanf), With<FloatCell>(nanf)), false},
        {"float 0.0, -0.0", Same(With<FloatCell>(0.0f), With<FloatCell>(-0.0f)), true},
        {"bool true, true", Same(With<BoolCell>(true), With<BoolCell>(true)), true},
        {"bool true, false", Same(With<BoolCell>(true), With<BoolCell>(false)), false},
        {"u64 high bit differs", Same(With<U64Cell>(1), With<U64Cell>(1 | (1ull << 63))), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, c.expected) << c.what;
}

TEST(ValueCell, CopyTakesTheValueOfTheSameOrADerivedClass)
{
    IntCell target;
    target.Copy(With<IntCell>(3));
    EXPECT_EQ(target.m_value, 3);
    IntParam param;
    param.Set(4);
    target.CopyValue(param);
    EXPECT_EQ(target.m_value, 4);

    DblCell d;
    d.Copy(With<DblCell>(-1.25));
    EXPECT_EQ(d.m_value, -1.25);
}

TEST(ValueCellDeathTest, CopyFromABaseOrUnrelatedClassStops)
{
    const std::function<void()> copies[] = {
        [] { IntCell().Copy(DblCell()); },
        [] { DblCell().Copy(FloatCell()); },
        [] { BoolCell().Copy(IntCell()); },
        [] { IntParam().Copy(IntCell()); },
        [] { U64Cell().Copy(Cell()); },
    };
    for (const auto& copy : copies)
        EXPECT_ASRT(copy(), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

TEST(ValueCell, ProcessingTakesTheValueOfMessagesOfTheDefiningClass)
{
    FloatCell f = With<FloatCell>(1.0f);
    TimeDelta delta;
    delta.Set(0.04f);
    EXPECT_FALSE(f.Processing(delta).IsObj());
    EXPECT_EQ(f.m_value, 0.04f);

    EXPECT_FALSE(f.Processing(With<DblCell>(9.0)).IsObj());
    EXPECT_FALSE(f.Processing(Cell()).IsObj());
    EXPECT_EQ(f.m_value, 0.04f);

    // A derived cell looks for IntCell's key, not its own.
    IntParam param;
    EXPECT_FALSE(param.Processing(With<IntCell>(5)).IsObj());
    EXPECT_EQ(param.m_value, 5);

    U64Cell u;
    u.Processing(With<U64Cell>(77));
    EXPECT_EQ(u.m_value, 77u);
    BoolCell b;
    b.Processing(With<BoolCell>(true));
    EXPECT_TRUE(b.m_value);
}

TEST(ValueCellDeathTest, ProcessingAMessageOfAnUnregisteredClassStops)
{
    IntCell cell;
    EXPECT_ASRT(cell.Processing(Unlisted()), "IsInherited", "\"Cell is not in cell table!\" && false");
}

}  // namespace ValueCell_test
