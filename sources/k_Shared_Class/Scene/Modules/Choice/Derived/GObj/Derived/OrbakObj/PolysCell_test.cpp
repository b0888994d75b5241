#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"

#include <malloc.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace PolysCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::StreamBuilder;

std::unique_ptr<PolygonRawData> Poly(std::initializer_list<int> corners, std::int32_t attr3 = -1, std::int32_t attr4 = -1)
{
    auto poly = std::make_unique<PolygonRawData>();
    for (int i : corners)
        poly->m_polpnt.AddItemToArray(i, static_cast<int>(corners.size()));
    poly->Attr3 = attr3;
    poly->Attr4 = attr4;
    return poly;
}

// The cell's records become copies of these; null stands for an empty entry.
void SetRecords(PolysCell& cell, std::initializer_list<const PolygonRawData*> records)
{
    cell.m_value.DeleteItems();
    cell.m_value.AddCopies(records.begin(), static_cast<int>(records.size()));
}

// A quad with a material and smoothing, an empty entry, then a triangle with
// neither.
void Fill(PolysCell& cell)
{
    SetRecords(cell, {Poly({0, 1, 2, 3}, 2, 1).get(), nullptr, Poly({3, 2, 4}).get()});
}

// Bytes of the heap in use, as the allocator counts them.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Through the virtual comparison, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

TEST(PolysCell, OneTriangleExports29Bytes)
{
    PolysCell cell;
    SetRecords(cell, {Poly({0, 1, 2}).get()});
    const Bytes expected = StreamBuilder()
                               .Raw(std::int32_t{1})
                               .Raw(std::uint8_t{1})
                               .Raw(std::int32_t{3})
                               .Raw(std::int32_t{0})
                               .Raw(std::int32_t{1})
                               .Raw(std::int32_t{2})
                               .Raw(std::int32_t{-1})
                               .Raw(std::int32_t{-1})
                               .Get();
    ASSERT_EQ(expected.size(), 29u);
    EXPECT_EQ(Exported(cell), expected);
}

// Export then import gives an equal cell, empty entries in their places;
// anything else in a slot or an attribute makes the cells differ.
TEST(PolysCell, ExportImportRoundTripAndEquality)
{
    PolysCell cell;
    Fill(cell);
    const Bytes bytes = Exported(cell);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[4 + 1 + 4 + 16 + 8], 0);
    PolysCell back;
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, bytes, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(Same(back, cell));
    EXPECT_TRUE(back.m_value.IsEmpty(1));
    EXPECT_EQ(Exported(back), bytes);

    back.m_value.GetM(2).Attr4 = 0;
    EXPECT_FALSE(Same(back, cell));
    back.m_value.GetM(2).Attr4 = -1;
    back.m_value.GetM(0).m_polpnt.GetM(3) = 5;
    EXPECT_FALSE(Same(back, cell));
    PolysCell empty;
    EXPECT_FALSE(Same(empty, cell));
}

// Copy, the copy message and Set each give records of their own, equal to
// the source's: the source may change or go without touching them.
TEST(PolysCell, CopiesAreDeep)
{
    struct Case {
        const char* name;
        void (*copy)(PolysCell& to, const PolysCell& from);
    } cases[] = {
        {"Copy", [](PolysCell& to, const PolysCell& from) { to.Copy(from); }},
        {"Processing", [](PolysCell& to, const PolysCell& from) { EXPECT_TRUE(to.Processing(from).IsEmpty()); }},
        {"Set", [](PolysCell& to, const PolysCell& from) { to.Set(from.m_value); }},
    };
    for (const Case& c : cases) {
        auto source = std::make_unique<PolysCell>();
        Fill(*source);
        const Bytes bytes = Exported(*source);
        PolysCell copy;
        Fill(copy);
        copy.m_value.GetM(0).Attr3 = 9;
        c.copy(copy, *source);
        EXPECT_TRUE(Same(copy, *source)) << c.name;
        ASSERT_EQ(copy.m_value.Count(), 3) << c.name;
        EXPECT_NE(copy.m_value.GetP(0), source->m_value.GetP(0)) << c.name;
        EXPECT_TRUE(copy.m_value.IsEmpty(1)) << c.name;
        source->m_value.GetM(0).m_polpnt.GetM(0) = 7;
        source.reset();
        EXPECT_EQ(Exported(copy), bytes) << c.name;
    }
    PolysCell self;
    Fill(self);
    self.Set(self.m_value);
    EXPECT_EQ(self.m_value.Count(), 3);
}

// A refused read leaves the cell as it was, also when whole records were read
// before the fault: the stream cut at every length, and counts that are
// negative or beyond the bytes.
TEST(PolysCell, RefusedReadLeavesTheCellUnchanged)
{
    PolysCell good;
    Fill(good);
    std::vector<Bytes> refused = orbak_testing::EveryCut(Exported(good));
    const auto head = [] { return StreamBuilder().Raw(std::int32_t{1}).Raw(std::uint8_t{1}); };
    refused.push_back(StreamBuilder().Raw(std::int32_t{-1}).Get());
    refused.push_back(StreamBuilder().Raw(std::int32_t{5}).Raw(std::uint8_t{0}).Raw(std::uint8_t{0}).Get());
    refused.push_back(head().Raw(std::int32_t{-2}).Get());
    refused.push_back(head().Raw(std::int32_t{3}).Raw(std::int32_t{0}).Raw(std::int32_t{1}).Get());
    for (std::size_t i = 0; i < refused.size(); i++) {
        PolysCell cell;
        Fill(cell);
        cell.m_value.GetM(2).Attr3 = 4;
        const Bytes before = Exported(cell);
        EXPECT_FALSE(ImportFrom(cell, refused[i])) << i;
        EXPECT_EQ(Exported(cell), before) << i;
    }
}

// Counts that no stream of this size could hold are refused before anything
// is allocated for them: neither the record slots nor the index list take
// memory.
TEST(PolysCell, CountBeyondTheRemainingBytesIsRefusedBeforeAllocating)
{
    const Bytes records = StreamBuilder().Raw(std::int32_t{INT32_MAX}).Raw(std::uint8_t{1}).Raw(std::int32_t{0}).Get();
    const Bytes indices = StreamBuilder().Raw(std::int32_t{1}).Raw(std::uint8_t{1}).Raw(std::int32_t{INT32_MAX}).Get();
    for (const Bytes& bytes : {records, indices}) {
        PolysCell cell;
        const std::size_t heap = HeapInUse();
        EXPECT_FALSE(ImportFrom(cell, bytes));
        EXPECT_LT(HeapInUse(), heap + (std::size_t{1} << 20));
        EXPECT_EQ(cell.m_value.Count(), 0);
    }
}

// Seeds of the own mesh object's cell readers.
ORBAK_SEED_WRITER(PolysCellStreams)
{
    const std::string folder = orbak_testing::SeedFolder("OrbakObjCells");
    PolysCell cell;
    Fill(cell);
    PolysCell triangle;
    SetRecords(triangle, {Poly({0, 1, 2}).get()});
    orbak_testing::WriteSeeds(folder.c_str(), {{"polys-quad-empty-triangle", Exported(cell)},
                                               {"polys-triangle", Exported(triangle)},
                                               {"polys-none", Exported(PolysCell())}});
}

} // namespace PolysCell_test
