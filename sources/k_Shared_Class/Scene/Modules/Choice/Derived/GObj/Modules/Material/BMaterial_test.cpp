#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TestMaterial.h"

namespace BMaterial_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::TestMaterial;

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

// "Brick" (0.5, 0.25, 1) as the record: the name's count and its characters
// as 16-bit values, then the colour as little-endian doubles.
const Bytes kBrick = {0x05, 0x00, 0x00, 0x00, 0x42, 0x00, 0x72, 0x00, 0x69, 0x00, 0x63, 0x00, 0x6B,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0xD0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};

Bytes Cat(std::vector<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The list's stream, as the cell stream writes it.
struct List {
    const Container<BMaterial>& mats;
    bool Export(MemBlockWriter& writer) const { return WriteMaterialList(mats, writer); }
};

bool ReadList(Container<BMaterial>& mats, const Bytes& bytes)
{
    MemBlock block(orbak_testing::kOneBlock);
    MemBlockWriter writer(block);
    if (!bytes.empty())
        writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return ReadMaterialList(mats, reader, kCellStreamVersion);
}

void Add(Container<BMaterial>& mats, BMaterial* mat)
{
    mats.m_array = MoveItemToCont(mats.m_array, mats.m_count, mats.m_count_mem, mat, 4);
}

// [Brick, empty, Glass]
void FillMixed(Container<BMaterial>& mats)
{
    Add(mats, new TestMaterial("Brick", {0.5, 0.25, 1}));
    Add(mats, nullptr);
    Add(mats, new TestMaterial("Glass", {0, 0.5, 0.75}));
}

TEST(BMaterial, RecordIsNameThenColour)
{
    const TestMaterial brick("Brick", {0.5, 0.25, 1});
    EXPECT_EQ(orbak_testing::Exported(brick), kBrick);

    TestMaterial read;
    ASSERT_TRUE(orbak_testing::ImportFrom(read, kBrick));
    EXPECT_TRUE(read.IsEqual(brick));
    EXPECT_TRUE(read == static_cast<const StringCell&>(brick));
}

TEST(BMaterial, RefusedRecordLeavesTheMaterial)
{
    for (const Bytes& cut : orbak_testing::EveryCut(kBrick)) {
        TestMaterial mat("Kept", {0.1, 0.2, 0.3});
        EXPECT_FALSE(orbak_testing::ImportFrom(mat, cut)) << cut.size();
        EXPECT_STREQ(mat.Name(), "Kept");
        EXPECT_EQ(mat.m_color.z, 0.3);
    }
}

TEST(BMaterial, CreatedByKeyIsNothingButItsFormsInheritTheKey)
{
    EXPECT_EQ(Cell::Create(CellKey::BMaterial), nullptr);
    const TestMaterial mat;
    EXPECT_EQ(mat.CellSKey(), CellKey::BMaterial);
    EXPECT_TRUE(mat.IsInherited(CellKey::BMaterial));
    EXPECT_TRUE(mat.IsInherited(CellKey::StringCell));
}

TEST(BMaterialList, EmptyEntriesKeepTheirPlace)
{
    Container<BMaterial> mats;
    FillMixed(mats);
    const Bytes glass = orbak_testing::Exported(mats.Get(2));
    EXPECT_EQ(orbak_testing::Exported(List{mats}), Cat({{3, 0, 0, 0, 1}, kBrick, {0}, {1}, glass}));

    Container<BMaterial> read;
    ASSERT_TRUE(ReadList(read, orbak_testing::Exported(List{mats})));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_TRUE(read.Get(0).IsEqual(mats.Get(0)));
    EXPECT_FALSE(read.IsObj(1));
    EXPECT_TRUE(read.Get(2).IsEqual(mats.Get(2)));
}

// Any non-zero presence byte is a material; the list written back says 1.
TEST(BMaterialList, AnyPresenceByteButZeroIsAMaterial)
{
    Container<BMaterial> read;
    ASSERT_TRUE(ReadList(read, Cat({{1, 0, 0, 0, 7}, kBrick})));
    EXPECT_EQ(orbak_testing::Exported(List{read}), Cat({{1, 0, 0, 0, 1}, kBrick}));
}

// A refused read answers false and leaves the list as it was, whatever was
// read before the refusal.
TEST(BMaterialList, RefusedReadChangesNothing)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"no bytes", {}},
        {"count cut short", {2, 0}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1}},
        {"count beyond the bytes", {5, 0, 0, 0, 1, 0}},
        {"second presence byte missing", Cat({{2, 0, 0, 0, 1}, kBrick})},
        {"second record cut short", Cat({{2, 0, 0, 0, 1}, kBrick, {1}, orbak_testing::Prefix(kBrick, 37)})},
        {"name count beyond the bytes", {1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        Container<BMaterial> mats;
        FillMixed(mats);
        const Bytes before = orbak_testing::Exported(List{mats});
        EXPECT_FALSE(ReadList(mats, c.bytes)) << c.what;
        EXPECT_EQ(orbak_testing::Exported(List{mats}), before) << c.what;
    }
}

ORBAK_SEED_WRITER(MaterialListStreams)
{
    Container<BMaterial> mats;
    FillMixed(mats);
    Container<BMaterial> none;
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("MaterialList").c_str(),
                              {{"brick-record", kBrick},
                               {"mixed-list", orbak_testing::Exported(List{mats})},
                               {"empty-list", orbak_testing::Exported(List{none})}});
}

TEST(BMaterialList, SortsByName)
{
    Container<BMaterial> mats;
    Add(mats, new TestMaterial("b", {0, 0, 0}));
    Add(mats, new TestMaterial("a", {0, 0, 0}));
    Add(mats, new TestMaterial("c", {0, 0, 0}));
    Add(mats, new TestMaterial("", {0, 0, 0}));
    SortNetworkP<BMaterial>(mats.m_array, 0, mats.Count() - 1);
    std::vector<std::string> names;
    for (int i = 0; i < mats.Count(); i++)
        names.push_back(mats[i].Name());
    EXPECT_EQ(names, (std::vector<std::string>{"", "a", "b", "c"}));
}

} // namespace

} // namespace BMaterial_test
