#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"

namespace UVMapsCell_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::StreamBuilder;

// A map of that name and coordinates; each list of lists is one polygon's
// index list, and a null entry stands for an empty one.
std::unique_ptr<UVMapRawData> Map(const char* name, std::initializer_list<Vec2<double>> uv,
                                  std::initializer_list<const std::vector<int>*> lists)
{
    auto map = std::make_unique<UVMapRawData>();
    map->m_name.SetString(name);
    for (const Vec2<double>& p : uv)
        map->m_uv.AddItemToArray(p, static_cast<int>(uv.size()));
    for (const std::vector<int>* list : lists) {
        DynamicArray<int>* entry = nullptr;
        if (list != nullptr) {
            entry = new DynamicArray<int>();
            for (int i : *list)
                entry->AddItemToArray(i, static_cast<int>(list->size()));
        }
        map->m_pols.m_array = MoveItemToCont(map->m_pols.m_array, map->m_pols.m_count, map->m_pols.m_count_mem, entry, 4);
    }
    return map;
}

void SetRecords(UVMapsCell& cell, std::initializer_list<const UVMapRawData*> records)
{
    cell.m_value.DeleteItems();
    cell.m_value.AddCopies(records.begin(), static_cast<int>(records.size()));
}

const std::vector<int> kQuad = {0, 1, 2, 3};
const std::vector<int> kTri = {3, 2, 4};

// Two maps around an empty entry: "UVW" over a quad, a polygon without UVs
// and a triangle; a second, unnamed map with one list.
void Fill(UVMapsCell& cell)
{
    SetRecords(cell, {Map("UVW", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 1.5}}, {&kQuad, nullptr, &kTri}).get(), nullptr,
                      Map("", {{0.25, 0.75}}, {&kTri}).get()});
}

// Through the virtual comparison, as holders of cells compare them.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

// The stored layout of one map: name, coordinates, then the lists with their
// presence bytes.
TEST(UVMapsCell, ExportsTheStoredLayout)
{
    const std::vector<int> one = {0};
    UVMapsCell cell;
    SetRecords(cell, {Map("UV", {{0.25, 0.75}}, {&one, nullptr}).get()});
    const Bytes expected = StreamBuilder()
                               .Raw(std::int32_t{1})
                               .Raw(std::uint8_t{1})
                               .Text("UV")
                               .Raw(std::int32_t{1})
                               .Raw(0.25)
                               .Raw(0.75)
                               .Raw(std::int32_t{2})
                               .Raw(std::uint8_t{1})
                               .Raw(std::int32_t{1})
                               .Raw(std::int32_t{0})
                               .Raw(std::uint8_t{0})
                               .Get();
    EXPECT_EQ(Exported(cell), expected);
}

// Export then import gives an equal cell with its empty entries in place; a
// different name, coordinate or index makes the cells differ.
TEST(UVMapsCell, ExportImportRoundTripAndEquality)
{
    UVMapsCell cell;
    Fill(cell);
    const Bytes bytes = Exported(cell);
    UVMapsCell back;
    std::uint64_t left = 1;
    ASSERT_TRUE(ImportFrom(back, bytes, &left));
    EXPECT_EQ(left, 0u);
    EXPECT_TRUE(Same(back, cell));
    EXPECT_TRUE(back.m_value.IsEmpty(1));
    EXPECT_TRUE(back.m_value.Get(0).m_pols.IsEmpty(1));
    EXPECT_EQ(Exported(back), bytes);

    struct Case {
        const char* name;
        void (*change)(UVMapRawData& map);
    } changes[] = {
        {"name", [](UVMapRawData& map) { map.m_name.SetString("UVX"); }},
        {"coordinate", [](UVMapRawData& map) { map.m_uv.GetM(4).y = 1.25; }},
        {"index", [](UVMapRawData& map) { map.m_pols.GetM(2).GetM(0) = 1; }},
        {"list count", [](UVMapRawData& map) { map.m_pols.GetM(0).DeleteLast(); }},
    };
    for (const Case& c : changes) {
        UVMapsCell other;
        other.Copy(cell);
        ASSERT_TRUE(Same(other, cell)) << c.name;
        c.change(other.m_value.GetM(0));
        EXPECT_FALSE(Same(other, cell)) << c.name;
    }
}

// Copy, the copy message and Set each give maps of their own, equal to the
// source's: the source may change or go without touching them.
TEST(UVMapsCell, CopiesAreDeep)
{
    struct Case {
        const char* name;
        void (*copy)(UVMapsCell& to, const UVMapsCell& from);
    } cases[] = {
        {"Copy", [](UVMapsCell& to, const UVMapsCell& from) { to.Copy(from); }},
        {"Processing", [](UVMapsCell& to, const UVMapsCell& from) { EXPECT_TRUE(to.Processing(from).IsEmpty()); }},
        {"Set", [](UVMapsCell& to, const UVMapsCell& from) { to.Set(from.m_value); }},
    };
    for (const Case& c : cases) {
        auto source = std::make_unique<UVMapsCell>();
        Fill(*source);
        const Bytes bytes = Exported(*source);
        UVMapsCell copy;
        SetRecords(copy, {Map("old", {}, {}).get()});
        c.copy(copy, *source);
        EXPECT_TRUE(Same(copy, *source)) << c.name;
        ASSERT_EQ(copy.m_value.Count(), 3) << c.name;
        EXPECT_NE(copy.m_value.Get(0).m_pols.GetP(0), source->m_value.Get(0).m_pols.GetP(0)) << c.name;
        source->m_value.GetM(0).m_pols.GetM(0).GetM(0) = 7;
        source->m_value.GetM(0).m_name.SetString("gone");
        source.reset();
        EXPECT_EQ(Exported(copy), bytes) << c.name;
    }
}

// A refused read leaves the cell as it was: the stream cut at every length,
// and counts of each level that are negative or beyond the bytes.
TEST(UVMapsCell, RefusedReadLeavesTheCellUnchanged)
{
    UVMapsCell good;
    Fill(good);
    std::vector<Bytes> refused = orbak_testing::EveryCut(Exported(good));
    const auto map_head = [] { return StreamBuilder().Raw(std::int32_t{1}).Raw(std::uint8_t{1}); };
    refused.push_back(StreamBuilder().Raw(std::int32_t{-1}).Get());
    refused.push_back(StreamBuilder().Raw(std::int32_t{3}).Raw(std::uint8_t{0}).Get());
    refused.push_back(map_head().Raw(std::int32_t{-1}).Get());
    refused.push_back(map_head().Text("UV").Raw(std::int32_t{2}).Raw(0.0).Raw(0.0).Raw(std::int32_t{0}).Get());
    refused.push_back(map_head().Text("UV").Raw(std::int32_t{-3}).Get());
    refused.push_back(map_head().Text("UV").Raw(std::int32_t{0}).Raw(std::int32_t{9}).Raw(std::uint8_t{0}).Get());
    refused.push_back(map_head().Text("UV").Raw(std::int32_t{0}).Raw(std::int32_t{1}).Raw(std::uint8_t{1}).Raw(std::int32_t{2}).Get());
    for (std::size_t i = 0; i < refused.size(); i++) {
        UVMapsCell cell;
        Fill(cell);
        cell.m_value.GetM(2).m_name.SetString("kept");
        const Bytes before = Exported(cell);
        EXPECT_FALSE(ImportFrom(cell, refused[i])) << i;
        EXPECT_EQ(Exported(cell), before) << i;
    }
}

ORBAK_SEED_WRITER(UVMapsCellStreams)
{
    const std::string folder = orbak_testing::SeedFolder("OrbakObjCells");
    UVMapsCell cell;
    Fill(cell);
    orbak_testing::WriteSeeds(folder.c_str(), {{"uvmaps-two-maps", Exported(cell)}});
}

} // namespace UVMapsCell_test
