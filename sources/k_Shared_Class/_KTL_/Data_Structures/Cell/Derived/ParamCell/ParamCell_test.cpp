#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "testing/CellTesting.h"

namespace ParamCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::Prefix;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Appends the n low bytes of bits, least significant first.
Bytes& Put(Bytes& out, std::uint64_t bits, int n)
{
    for (int i = 0; i < n; i++)
        out.push_back(std::uint8_t(bits >> (8 * i)));
    return out;
}

// Stream images of the three kinds, written field by field.
struct Image {
    Bytes bytes;
    Image& I(std::int32_t v) { return Put(bytes, std::uint32_t(v), 4), *this; }
    Image& F(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Put(bytes, bits, 4), *this;
    }
    Image& D(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Put(bytes, bits, 8), *this;
    }
};

template <class C>
std::vector<decltype(C::m_default)> Range(const C& cell)
{
    std::vector<decltype(C::m_default)> out;
    for (int i = 0; i < cell.m_range.Count(); i++)
        out.push_back(cell.m_range.Get(i));
    return out;
}

} // namespace

TEST(ParamCell, CreateByKeyIsUnboundedFromOneHundred)
{
    std::unique_ptr<Cell> i(Cell::Create(0xe09e05f504e65fb8));
    std::unique_ptr<Cell> d(Cell::Create(0x66f06d7bdd763f04));
    std::unique_ptr<Cell> f(Cell::Create(0xd5546a54be137ce8));
    ASSERT_TRUE(i && d && f);
    EXPECT_STREQ(i->CellName(), "IntParamCell");
    EXPECT_STREQ(d->CellName(), "DblParamCell");
    EXPECT_STREQ(f->CellName(), "FltParamCell");
    EXPECT_EQ(i->ParentSKey(), 0xdf95f7aa8d070204u);
    EXPECT_EQ(d->ParentSKey(), 0x8a5ac86916b5e1e4u);
    EXPECT_EQ(f->ParentSKey(), 0xe9c1212ad4c12e46u);

    const IntParamCell& ic = static_cast<const IntParamCell&>(*i);
    EXPECT_EQ(ic.m_value, 100);
    EXPECT_EQ(ic.m_default, 100);
    EXPECT_EQ(ic.m_range_type, 1);
    EXPECT_EQ(ic.m_extra, 0);
    EXPECT_EQ(Range(ic), (std::vector<int>{0, 2147483647}));
    EXPECT_EQ(Range(static_cast<const DblParamCell&>(*d)), (std::vector<double>{0.0, 1.7976931348623157e308}));
    EXPECT_EQ(Range(static_cast<const FltParamCell&>(*f)), (std::vector<float>{0.0f, 3.4028235e38f}));

    // Default, kind, extra, count, the two bounds, value.
    EXPECT_EQ(Exported(*i), (Bytes{0x64, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,
                                   0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x64, 0, 0, 0}));
    Bytes dbl;
    Put(dbl, 0x4059000000000000, 8);
    Put(dbl, 1, 4);
    Put(dbl, 0, 8);
    Put(dbl, 2, 4);
    Put(dbl, 0, 8);
    Put(dbl, 0x7FEFFFFFFFFFFFFF, 8);
    Put(dbl, 0x4059000000000000, 8);
    EXPECT_EQ(Exported(*d), dbl);
    Bytes flt;
    Put(flt, 0x42C80000, 4);
    Put(flt, 1, 4);
    Put(flt, 0, 4);
    Put(flt, 2, 4);
    Put(flt, 0, 4);
    Put(flt, 0x7F7FFFFF, 4);
    Put(flt, 0x42C80000, 4);
    EXPECT_EQ(Exported(*f), flt);
}

TEST(ParamCell, DefaultConstructedHasNoRangeYet)
{
    IntParamCell cell;
    EXPECT_EQ(cell.m_value, 0);
    EXPECT_EQ(cell.m_range_type, -1);
    EXPECT_TRUE(cell.m_range.IsEmpty());
}

TEST(ParamCell, SettersClampValueAndDefaultIntoTheRange)
{
    struct Case {
        const char* what;
        double value, min, max;
        double expected;
    };
    const Case cases[] = {
        {"inside", 2.0, -1.0, 3.0, 2.0},
        {"above", 5.0, -1.0, 3.0, 3.0},
        {"below", -7.0, -1.0, 3.0, -1.0},
        {"on the bound", 3.0, -1.0, 3.0, 3.0},
        {"min above max: the lower bound wins", 5.0, 4.0, 2.0, 4.0},
    };
    for (const Case& c : cases) {
        DblParamCell cell(c.value, c.min, c.max);
        EXPECT_EQ(cell.CellSKey(), 0x66f06d7bdd763f04u) << c.what;
        EXPECT_EQ(cell.m_value, c.expected) << c.what;
        EXPECT_EQ(cell.m_default, c.expected) << c.what;
        EXPECT_EQ(Range(cell), (std::vector<double>{c.min, c.max})) << c.what;
        EXPECT_EQ(cell.m_range_type, 1) << c.what;
    }

    DblParamCell nan(std::nan(""), 0.0, 1.0);
    EXPECT_TRUE(std::isnan(nan.m_value));
    EXPECT_TRUE(std::isnan(nan.m_default));

    IntParamCell i(7, 0, 10);
    EXPECT_EQ(i.m_value, 7);
    i.SetUnbounded(-4);
    EXPECT_EQ(i.m_value, 0);
    EXPECT_EQ(i.m_default, 0);
    EXPECT_EQ(Range(i), (std::vector<int>{0, 2147483647}));

    FltParamCell f;
    f.SetValue(2.5f);
    EXPECT_EQ(f.m_value, 2.5f);
    EXPECT_EQ(f.m_default, 2.5f);
    EXPECT_EQ(Range(f), (std::vector<float>{2.5f, 2.5f}));
    EXPECT_EQ(f.m_range_type, 0);
    EXPECT_EQ(f.m_extra, 0.0f);
}

TEST(ParamCell, SettersReplaceAnImportedRangeByExactlyTwoBoundsAndClearExtra)
{
    IntParamCell cell;
    const Image image = Image().I(4).I(3).I(9).I(3).I(1).I(4).I(8).I(4);
    ASSERT_TRUE(ImportFrom(cell, image.bytes));
    const int capacity = cell.m_range.m_count_mem;
    cell.SetUnbounded(5);
    EXPECT_EQ(Range(cell), (std::vector<int>{0, 2147483647}));
    EXPECT_EQ(cell.m_extra, 0);
    EXPECT_EQ(cell.m_range_type, 1);
    EXPECT_EQ(cell.m_range.m_count_mem, capacity);
}

TEST(ParamCell, ValueOperationsAreThoseOfTheBaseValueCell)
{
    IntParamCell cell(5, 0, 10);
    cell.Set(1000);
    EXPECT_EQ(cell.m_value, 1000);

    IntParamCell other(3, 2, 4);
    cell.Copy(other);
    EXPECT_EQ(cell.m_value, 3);
    EXPECT_EQ(cell.m_default, 5);
    EXPECT_EQ(Range(cell), (std::vector<int>{0, 10}));

    IntCell plain;
    plain.Set(3);
    EXPECT_FALSE(static_cast<const Cell&>(cell) == plain);
    EXPECT_FALSE(static_cast<const Cell&>(plain) == cell);
    EXPECT_TRUE(static_cast<const Cell&>(cell) == other);

    plain.Set(8);
    EXPECT_FALSE(cell.Processing(plain).IsObj());
    EXPECT_EQ(cell.m_value, 8);
    EXPECT_EQ(Range(cell), (std::vector<int>{0, 10}));

    FltParamCell f;
    FloatCell message;
    message.Set(0.5f);
    f.Processing(message);
    EXPECT_EQ(f.m_value, 0.5f);
}

TEST(ParamCell, CopyConstructionAndAssignmentCopyTheWholeCell)
{
    // The toolkit's fixed box size: the default cell, then a single value.
    FltParamCell size;
    size.SetUnbounded(100.0f);
    const int capacity = size.m_range.m_count_mem;
    FltParamCell fixed;
    fixed.SetValue(40.0f);
    fixed.m_extra = 1.5f;
    size = fixed;
    EXPECT_EQ(size.m_value, 40.0f);
    EXPECT_EQ(size.m_default, 40.0f);
    EXPECT_EQ(size.m_range_type, 0);
    EXPECT_EQ(size.m_extra, 1.5f);
    EXPECT_EQ(Range(size), (std::vector<float>{40.0f, 40.0f}));
    EXPECT_EQ(size.m_range.m_count_mem, capacity);

    const FltParamCell copy(size);
    EXPECT_EQ(Exported(copy), Exported(size));
    EXPECT_EQ(copy.CellSKey(), 0xd5546a54be137ce8u);

    FltParamCell& same = size;
    size = same;
    EXPECT_EQ(Exported(size), Exported(copy));
}

TEST(ParamCell, BoxSizeKindIsCopiedButNotStreamed)
{
    FltParamCell stretch;
    stretch.SetUnbounded(100.0f);
    EXPECT_EQ(stretch.SizeKind, 0);
    const FltParamCell fixed(30.0f);
    EXPECT_EQ(fixed.SizeKind, 6);
    EXPECT_EQ(fixed.m_value, 30.0f);
    EXPECT_EQ(fixed.m_default, 30.0f);
    EXPECT_EQ(fixed.m_range_type, 0);
    EXPECT_EQ(Range(fixed), (std::vector<float>{30.0f, 30.0f}));

    FltParamCell single;
    single.SetValue(30.0f);
    EXPECT_EQ(Exported(fixed), Exported(single));  // the kind adds no byte
    const FltParamCell copy(fixed);
    EXPECT_EQ(copy.SizeKind, 6);
    stretch = fixed;
    EXPECT_EQ(stretch.SizeKind, 6);
    FltParamCell imported;
    imported.SizeKind = 3;
    ASSERT_TRUE(ImportFrom(imported, Exported(fixed)));
    EXPECT_EQ(imported.SizeKind, 3);
}

TEST(ParamCell, ImportReadsWhatExportWrites)
{
    // A list of three values, kind 3, a non-zero extra, value outside the
    // range: nothing is clamped.
    const Image image = Image().D(2.0).I(3).D(0.25).I(3).D(-1.0).D(0.5).D(7.0).D(9.5);
    DblParamCell cell;
    ASSERT_TRUE(ImportFrom(cell, image.bytes));
    EXPECT_EQ(cell.m_default, 2.0);
    EXPECT_EQ(cell.m_range_type, 3);
    EXPECT_EQ(cell.m_extra, 0.25);
    EXPECT_EQ(Range(cell), (std::vector<double>{-1.0, 0.5, 7.0}));
    EXPECT_EQ(cell.m_value, 9.5);
    EXPECT_EQ(Exported(cell), image.bytes);

    std::unique_ptr<Cell> created(Cell::Create(0xd5546a54be137ce8));
    FltParamCell f;
    ASSERT_TRUE(ImportFrom(f, Exported(*created)));
    EXPECT_EQ(Exported(f), Exported(*created));
}

TEST(ParamCell, ARefusedImportAnswersFalseAndLeavesTheCellAsItWas)
{
    const Image valid = Image().I(4).I(0).I(0).I(2).I(1).I(6).I(5);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"negative count", Image().I(4).I(0).I(0).I(-1).I(5).bytes},
        {"count beyond the stream", Image().I(4).I(0).I(0).I(3).I(1).I(6).bytes},
        {"count of bytes, not of values", Image().I(4).I(0).I(0).I(12).I(1).I(6).bytes},
        {"empty range", Image().I(4).I(0).I(0).I(0).I(5).bytes},
        {"range kind none", Image().I(4).I(-1).I(0).I(2).I(1).I(6).I(5).bytes},
        {"range kind unknown", Image().I(4).I(4).I(0).I(2).I(1).I(6).I(5).bytes},
    };
    for (std::size_t n = 0; n < valid.bytes.size(); n++)
        cases.push_back({"short stream", Prefix(valid.bytes, n)});

    for (const Case& c : cases) {
        IntParamCell cell(7, 0, 9);
        const Bytes before = Exported(cell);
        EXPECT_FALSE(ImportFrom(cell, c.bytes)) << c.what << " " << c.bytes.size();
        EXPECT_EQ(Exported(cell), before) << c.what << " " << c.bytes.size();
    }
    IntParamCell cell;
    EXPECT_TRUE(ImportFrom(cell, valid.bytes));
    EXPECT_EQ(Range(cell), (std::vector<int>{1, 6}));
}

}  // namespace ParamCell_test
