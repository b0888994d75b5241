#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContVecCells.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/CellTesting.h"

namespace ContVecCells_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::Prefix;

// An element of a class derived from Vec2DCell.
class Pivot : public Vec2DCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestContPivot"), Vec2DCell::CellSKeyStat(), "TestContPivot")
    static Cell* Create() { return new Pivot(); }
};

// A message carrying a list, as a class derived from ContVec2DCell.
class PivotsMsg : public ContVec2DCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestContPivotsMsg"), ContVec2DCell::CellSKeyStat(), "TestContPivotsMsg")
    static Cell* Create() { return new PivotsMsg(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Pivot>(), CellClass<PivotsMsg>()});

// Small blocks, so that elements straddle block boundaries.
bool ImportFrom(Cell& cell, const Bytes& bytes, std::uint64_t* left = nullptr)
{
    return orbak_testing::ImportFromBlocks(cell, bytes, 7, kCellStreamVersion, left);
}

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

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Appends item (null for an empty slot), which the list then owns.
template <class E>
void Put(Container<E>& list, E* item)
{
    list.AddNew(1);
    delete list.m_array[list.m_count - 1];
    list.m_array[list.m_count - 1] = item;
}

template <class E>
E* Elem(const decltype(E::m_value)& value)
{
    E* e = new E();
    e->Set(value);
    return e;
}

// (1, 2), null, (3, 4)
std::unique_ptr<ContVec2DCell> TwoWithGap()
{
    auto cell = std::make_unique<ContVec2DCell>();
    Put(cell->m_value, Elem<Vec2DCell>(Vec2<double>(1, 2)));
    Put<Vec2DCell>(cell->m_value, nullptr);
    Put(cell->m_value, Elem<Vec2DCell>(Vec2<double>(3, 4)));
    return cell;
}

struct Case {
    const char* name;
    std::uint64_t key;
    std::function<std::unique_ptr<Cell>()> make;
    Bytes bytes;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"ContVec2DCell", 0xe96702ee8ae27d99, [] { return std::unique_ptr<Cell>(TwoWithGap()); },
         Cat({{3, 0, 0, 0}, {1}, Image<double>({1, 2}), {0}, {1}, Image<double>({3, 4})})},
        {"ContVec2FCell", 0x0773d3ff63a7a379,
         [] {
             auto cell = std::make_unique<ContVec2FCell>();
             Put(cell->m_value, Elem<Vec2FCell>(Vec2<float>(1.5f, -2.25f)));
             return std::unique_ptr<Cell>(std::move(cell));
         },
         Cat({{1, 0, 0, 0}, {1}, {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x10, 0xC0}})},
        {"ContVec3DCell", 0x1d6f4576873f15ed,
         [] {
             auto cell = std::make_unique<ContVec3DCell>();
             Put<Vec3DCell>(cell->m_value, nullptr);
             Put(cell->m_value, Elem<Vec3DCell>(Vec3<double>(1, 2, 3)));
             return std::unique_ptr<Cell>(std::move(cell));
         },
         Cat({{2, 0, 0, 0}, {0}, {1}, Image<double>({1, 2, 3})})},
        {"ContVec4DCell", 0x54b75069f5f96187,
         [] {
             auto cell = std::make_unique<ContVec4DCell>();
             Put(cell->m_value, Elem<Vec4DCell>(Vec4<double>(1, 2, 3, 4)));
             return std::unique_ptr<Cell>(std::move(cell));
         },
         Cat({{1, 0, 0, 0}, {1}, Image<double>({1, 2, 3, 4})})},
    };
    return cases;
}

// A list of the case's class holding one element, to see that failed
// imports leave it alone.
std::unique_ptr<Cell> Sentinel(const Case& c)
{
    std::unique_ptr<Cell> cell(Cell::Create(c.key));
    const Bytes one = Exported(*c.make());
    std::unique_ptr<Cell> full(Cell::Create(c.key));
    EXPECT_TRUE(ImportFrom(*full, one));
    cell->Copy(*full);
    return cell;
}

// Through the virtual comparison, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(ContVecCells, CreateByKeyGivesAnEmptyListThatExportsACountOfZero)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->CellSKey(), c.key) << c.name;
        EXPECT_EQ(Crc64WE(c.name), c.key) << c.name;
        EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7u) << c.name;
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_EQ(Exported(*cell), (Bytes{0, 0, 0, 0})) << c.name;
        std::unique_ptr<Cell> back(Cell::Create(c.key));
        EXPECT_TRUE(ImportFrom(*back, {0, 0, 0, 0})) << c.name;
        EXPECT_TRUE(Same(*back, *cell)) << c.name;
    }
}

TEST(ContVecCells, ExportWritesCountPresenceBytesAndElementBytesAndImportRestoresThem)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<Cell> cell = c.make();
        EXPECT_EQ(Exported(*cell), c.bytes) << c.name;
        std::unique_ptr<Cell> back(Cell::Create(c.key));
        std::uint64_t left = 1;
        ASSERT_TRUE(ImportFrom(*back, c.bytes, &left)) << c.name;
        EXPECT_EQ(left, 0u) << c.name;
        EXPECT_TRUE(Same(*back, *cell)) << c.name;
    }
    EXPECT_EQ(Cases()[0].bytes.size(), 39u);
    ContVec2DCell back;
    ASSERT_TRUE(ImportFrom(back, Cases()[0].bytes));
    ASSERT_EQ(back.m_value.Count(), 3);
    EXPECT_TRUE(back.m_value.IsEmpty(1));
    EXPECT_EQ(back.m_value.Get(2).m_value.y, 4.0);
}

TEST(ContVecCells, ImportOfEveryCutStreamFailsAndKeepsTheList)
{
    for (const Case& c : Cases()) {
        for (std::size_t n = 0; n < c.bytes.size(); n++) {
            std::unique_ptr<Cell> cell = Sentinel(c);
            std::unique_ptr<Cell> before = Sentinel(c);
            const Bytes cut = Prefix(c.bytes, n);
            EXPECT_FALSE(ImportFrom(*cell, cut)) << c.name << " cut at " << n;
            EXPECT_TRUE(Same(*cell, *before)) << c.name << " cut at " << n;
        }
    }
}

TEST(ContVecCells, ImportRefusesCountsTheStreamCannotHold)
{
    const Bytes streams[] = {
        {5, 0, 0, 0, 0, 0, 0},          // five slots, three bytes left
        {0xFF, 0xFF, 0xFF, 0xFF, 0},    // negative
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 0}, // the largest count
    };
    for (const Bytes& bytes : streams) {
        ContVec2DCell empty;
        EXPECT_FALSE(ImportFrom(empty, bytes));
        EXPECT_EQ(empty.m_value.Count(), 0);
        EXPECT_EQ(empty.m_value.CountMem(), 0);
        std::unique_ptr<ContVec2DCell> cell = TwoWithGap();
        EXPECT_FALSE(ImportFrom(*cell, bytes));
        EXPECT_TRUE(Same(*cell, *TwoWithGap()));
    }
}

TEST(ContVecCells, DerivedElementsCopyAsTheirClassAndStreamAsTheBaseClass)
{
    ContVec2DCell src;
    Put(src.m_value, static_cast<Vec2DCell*>(Elem<Pivot>(Vec2<double>(5, 6))));
    Put<Vec2DCell>(src.m_value, nullptr);

    ContVec2DCell copy;
    copy.Copy(src);
    ASSERT_EQ(copy.m_value.Count(), 2);
    EXPECT_EQ(copy.m_value.Get(0).CellSKey(), Pivot::CellSKeyStat());
    EXPECT_TRUE(copy.m_value.IsEmpty(1));
    EXPECT_TRUE(Same(copy, src));

    ContVec2DCell back;
    ASSERT_TRUE(ImportFrom(back, Exported(src)));
    EXPECT_EQ(back.m_value.Get(0).CellSKey(), Vec2DCell::CellSKeyStat());
    EXPECT_EQ(back.m_value.Get(0).m_value.x, 5.0);
    // The element's own comparison tells the classes apart.
    EXPECT_FALSE(Same(back, src));
}

TEST(ContVecCells, CopyMakesNewElementsIndependentOfTheSource)
{
    ContVec4DCell src;
    Put(src.m_value, Elem<Vec4DCell>(Vec4<double>(1, 2, 3, 4)));
    ContVec4DCell copy;
    Put(copy.m_value, Elem<Vec4DCell>(Vec4<double>(9, 9, 9, 9)));
    Put(copy.m_value, Elem<Vec4DCell>(Vec4<double>(8, 8, 8, 8)));
    copy.Copy(src);
    ASSERT_EQ(copy.m_value.Count(), 1);
    EXPECT_NE(&copy.m_value.Get(0), &src.m_value.Get(0));
    copy.m_value.GetM(0).m_value.x = 7;
    EXPECT_EQ(src.m_value.Get(0).m_value.x, 1.0);

    // Copying a list onto itself keeps it.
    copy.Copy(copy);
    copy.Set(copy.m_value);
    ASSERT_EQ(copy.m_value.Count(), 1);
    EXPECT_EQ(copy.m_value.Get(0).m_value.x, 7.0);
}

TEST(ContVecCells, ProcessingTakesListsOfItsFamilyOnly)
{
    PivotsMsg msg;
    Put(msg.m_value, Elem<Vec2DCell>(Vec2<double>(1, 2)));
    ContVec2DCell cell;
    EXPECT_TRUE(cell.Processing(msg).IsEmpty());
    ASSERT_EQ(cell.m_value.Count(), 1);
    EXPECT_EQ(cell.m_value.Get(0).m_value.y, 2.0);

    ContVec3DCell other;
    Put(other.m_value, Elem<Vec3DCell>(Vec3<double>(1, 2, 3)));
    Put(other.m_value, Elem<Vec3DCell>(Vec3<double>(1, 2, 3)));
    EXPECT_TRUE(cell.Processing(other).IsEmpty());
    EXPECT_EQ(cell.m_value.Count(), 1);
}

TEST(ContVecCells, EqualityWantsTheSameClassCountsAndElements)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto list = [](std::initializer_list<const Vec2DCell*> items) {
        auto cell = std::make_unique<ContVec2DCell>();
        for (const Vec2DCell* e : items)
            Put(cell->m_value, e != nullptr ? Elem<Vec2DCell>(e->m_value) : nullptr);
        return cell;
    };
    Vec2DCell a, b, n;
    a.Set(Vec2<double>(1, 2));
    b.Set(Vec2<double>(1, 3));
    n.Set(Vec2<double>(nan, 2));
    EXPECT_TRUE(Same(*list({}), *list({})));
    EXPECT_TRUE(Same(*list({&a, nullptr}), *list({&a, nullptr})));
    EXPECT_FALSE(Same(*list({&a}), *list({&a, &a})));
    EXPECT_FALSE(Same(*list({&a, &a}), *list({&a, &b})));
    EXPECT_FALSE(Same(*list({&a, nullptr}), *list({&a, &a})));
    EXPECT_FALSE(Same(*list({nullptr}), *list({&a})));
    EXPECT_FALSE(Same(*list({&n}), *list({&n})));

    PivotsMsg msg;
    EXPECT_FALSE(Same(*list({}), msg));
}

}  // namespace ContVecCells_test
