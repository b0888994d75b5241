#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"
#include "testing/CellTesting.h"

namespace TagPath_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells});

// Blocks of 64 bytes, so that a path's image straddles several.
constexpr std::uint64_t kBlockSize = 64;

Bytes Exported(const TagPath& path)
{
    return orbak_testing::Exported(path, kBlockSize);
}

bool ImportFrom(TagPath& path, const Bytes& bytes)
{
    MemBlock block(kBlockSize);
    MemBlockWriter writer(block);
    if (!bytes.empty())
        writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return path.Import(reader);
}

void AddLE(Bytes& out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; i++)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The path of the UV map's "Active" switch of an object, with its indices.
TagPath UvActivePath()
{
    TagPath path;
    path.AddItem(CellKey::GObj, 3, CellKey::UVOpt, "UV", 2);
    path.AddItem(CellKey::UVOpt, 0, CellKey::IntCell, "Active", 2);
    path.SetLastName("Active");
    path.SetText("GObj", CellKey::GObj, "UV", CellKey::UVOpt, "Active", CellKey::IntCell);
    return path;
}

// Everything a path holds, texts and names included.
void ExpectSamePath(const TagPath& a, const TagPath& b)
{
    EXPECT_TRUE(a == b);
    EXPECT_STREQ(a.Text().String(), b.Text().String());
    EXPECT_EQ(a.IsByName(), b.IsByName());
    EXPECT_STREQ(a.LastName(), b.LastName());
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); i++) {
        ASSERT_EQ(a.GetP(i) == nullptr, b.GetP(i) == nullptr);
        if (a.GetP(i) != nullptr) {
            EXPECT_STREQ(a.Get(i).m_tag_name, b.Get(i).m_tag_name);
        }
    }
}

} // namespace

TEST(TagPath, NewPathIsEmpty)
{
    const TagPath path;
    EXPECT_EQ(path.Count(), 0);
    EXPECT_FALSE(path.IsByName());
    EXPECT_STREQ(path.LastName(), "");
    EXPECT_TRUE(path.Text().IsEmpty());

    const TagPath named("Lib(1)->Dir(2)");
    EXPECT_EQ(named.Count(), 0);
    EXPECT_FALSE(named.IsByName());
    EXPECT_STREQ(named.LastName(), "");
    EXPECT_STREQ(named.Text().String(), "Lib(1)->Dir(2)");
}

TEST(TagPath, SetTextJoinsNamedLevelsWithTheirKeys)
{
    struct Case {
        const char* names[5];
        std::uint64_t keys[5];
        const char* text;
    };
    const Case cases[] = {
        {{"GObj", "UV", "Active"},
         {0xe5c5a9c57e4526ba, 0x9024a2d9309f72af, 0xdf95f7aa8d070204},
         "GObj(e5c5a9c57e4526ba)->UV(9024a2d9309f72af)->Active(df95f7aa8d070204)"},
        {{"GObj"}, {0xe5c5a9c57e4526ba}, "GObj(e5c5a9c57e4526ba)"},
        {{"StepsOpt", "RailPreset", "Offset"}, {0xeb3bf67742e92741, 0, 0},
         "StepsOpt(eb3bf67742e92741)->RailPreset(0)->Offset(0)"},
        {{"NGonRoofObj", "Sides"}, {0xdbb55dcb169c7f01, 0xdf95f7aa8d070204},
         "NGonRoofObj(dbb55dcb169c7f01)->Sides(df95f7aa8d070204)"},
        // No leading zeros; a level without a name is left out.
        {{"A", nullptr, "C", "", "E"}, {0xf, 0x10, 0x20, 0x30, 0xffffffffffffffff}, "A(f)->C(20)->E(ffffffffffffffff)"},
        {{nullptr, "UV"}, {0xe5c5a9c57e4526ba, 0x9024a2d9309f72af}, "(e5c5a9c57e4526ba)->UV(9024a2d9309f72af)"},
        {{"L0", "L1", "L2", "L3", "L4"}, {1, 2, 3, 4, 5}, "L0(1)->L1(2)->L2(3)->L3(4)->L4(5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TagPath path("old text that is replaced");
        path.SetText(c.names[0], c.keys[0], c.names[1], c.keys[1], c.names[2], c.keys[2], c.names[3], c.keys[3],
                     c.names[4], c.keys[4]);
        EXPECT_STREQ(path.Text().String(), c.text);
    }
}

TEST(TagPath, CopyMakesNewItemsSharingTheNames)
{
    TagPath src = UvActivePath();
    src.SetByName(true);

    TagPath target;
    target.AddItem(CellKey::HCell, 5, 0, "Old", 1);
    SSlave<Index> follower(&target.GetM(0).m_tag_index);
    target.Copy(src);
    // The target's own items are gone with their indices.
    EXPECT_FALSE(follower.IsObj());
    ExpectSamePath(target, src);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_NE(&target.Get(0), &src.Get(0));
    EXPECT_EQ(target.Get(1).m_tag_name, src.Get(1).m_tag_name);
    EXPECT_EQ(target.Get(1).m_tag_index.Int(), 0);

    const TagPath constructed(src);
    ExpectSamePath(constructed, src);
    TagPath assigned;
    assigned = src;
    ExpectSamePath(assigned, src);
    const TagPath& itself = assigned;
    assigned = itself;
    ExpectSamePath(assigned, src);
}

TEST(TagPath, EqualityComparesIndicesValueKeysLastNamesAndRelatedClasses)
{
    struct Item {
        std::uint64_t cell_key;
        int index;
        std::uint64_t value_key;
        const char* name;
    };
    struct Case {
        const char* what;
        std::vector<Item> a;
        std::vector<Item> b;
        const char* last_a;
        const char* last_b;
        bool equal;
    };
    const std::uint64_t unknown = 0x1234;
    const Case cases[] = {
        {"no items", {}, {}, "", "", true},
        {"no items, other last names", {}, {}, "A", "B", false},
        {"same items", {{CellKey::HCell, 1, CellKey::IntCell, "X"}}, {{CellKey::HCell, 1, CellKey::IntCell, "X"}}, "X",
         "X", true},
        {"names are not compared", {{CellKey::HCell, 1, 0, "X"}}, {{CellKey::HCell, 1, 0, "Y"}}, "", "", true},
        {"other counts", {{CellKey::HCell, 1, 0, "X"}}, {}, "", "", false},
        {"other index", {{CellKey::HCell, 1, 0, "X"}}, {{CellKey::HCell, 2, 0, "X"}}, "", "", false},
        {"undefined and unset index", {{CellKey::HCell, -1, 0, "X"}}, {{CellKey::HCell, -2, 0, "X"}}, "", "", false},
        {"other value key", {{CellKey::HCell, 1, CellKey::IntCell, "X"}},
         {{CellKey::HCell, 1, CellKey::DblCell, "X"}}, "", "", false},
        {"derived against base", {{CellKey::AngleCell, 1, 0, "X"}}, {{CellKey::DblCell, 1, 0, "X"}}, "", "", true},
        {"base against derived", {{CellKey::DblCell, 1, 0, "X"}}, {{CellKey::AngleCell, 1, 0, "X"}}, "", "", true},
        {"unrelated classes", {{CellKey::IntCell, 1, 0, "X"}}, {{CellKey::DblCell, 1, 0, "X"}}, "", "", false},
        {"unregistered class", {{unknown, 1, 0, "X"}}, {{CellKey::DblCell, 1, 0, "X"}}, "", "", false},
        {"same unregistered class", {{unknown, 1, 0, "X"}}, {{unknown, 1, 0, "X"}}, "", "", true},
        {"second item differs", {{CellKey::HCell, 1, 0, "X"}, {CellKey::HCell, 1, 0, "Y"}},
         {{CellKey::HCell, 1, 0, "X"}, {CellKey::HCell, 0, 0, "Y"}}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TagPath a("text a");
        TagPath b("text b");
        b.SetByName(true);
        for (const Item& it : c.a)
            a.AddItem(it.cell_key, it.index, it.value_key, it.name, 1);
        for (const Item& it : c.b)
            b.AddItem(it.cell_key, it.index, it.value_key, it.name, 1);
        a.SetLastName(c.last_a);
        b.SetLastName(c.last_b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
    }
}

TEST(TagPath, AnEmptySlotEqualsOnlyAnEmptySlot)
{
    TagPath a;
    TagPath b;
    a.AddItem(CellKey::HCell, 1, 0, "X", 2);
    b.AddItem(CellKey::HCell, 1, 0, "X", 2);
    Bytes stream = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(ImportFrom(a, stream));
    ASSERT_TRUE(ImportFrom(b, stream));
    ASSERT_EQ(a.Count(), 1);
    EXPECT_EQ(a.GetP(0), nullptr);
    EXPECT_TRUE(a == b);
    b.AddItem(CellKey::HCell, 1, 0, "X", 1);
    a.AddItem(CellKey::HCell, 1, 0, "X", 1);
    EXPECT_TRUE(a == b);

    TagPath c;
    c.AddItem(CellKey::HCell, 1, 0, "X", 1);
    c.AddItem(CellKey::HCell, 1, 0, "X", 1);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(c == a);
}

TEST(TagPath, ExportWritesTextThenEachSlotsKeysAndIndex)
{
    TagPath path("A(1)");
    path.AddItem(0x0102030405060708, -2, 0x1112131415161718, "A", 2);
    path.SetLastName("A");
    Bytes item;
    AddLE(item, 0x0102030405060708, 8);
    AddLE(item, 0xfffffffe, 4);
    AddLE(item, 0x1112131415161718, 8);
    Bytes expected = {4, 0, 0, 0, 'A', 0, '(', 0, '1', 0, ')', 0, 1, 0, 0, 0, 1};
    expected.insert(expected.end(), item.begin(), item.end());
    EXPECT_EQ(Exported(path), expected);

    EXPECT_EQ(Exported(TagPath()), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));

    // An empty slot, which only a stream brings in, goes out as its presence byte.
    Bytes with_empty_slot = {0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    with_empty_slot.insert(with_empty_slot.end(), item.begin(), item.end());
    TagPath read;
    ASSERT_TRUE(ImportFrom(read, with_empty_slot));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetP(0), nullptr);
    EXPECT_EQ(Exported(read), with_empty_slot);
}

TEST(TagPath, ImportTakesItemsAndTextAndKeepsLastNameAndFlag)
{
    const TagPath src = UvActivePath();
    TagPath target;
    target.SetLastName("Kept");
    target.SetByName(true);
    target.AddItem(CellKey::HCell, 7, 0, "Old", 1);
    ASSERT_TRUE(ImportFrom(target, Exported(src)));

    EXPECT_STREQ(target.Text().String(), src.Text().String());
    EXPECT_STREQ(target.LastName(), "Kept");
    EXPECT_TRUE(target.IsByName());
    ASSERT_EQ(target.Count(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(target.Get(i).m_cell_key, src.Get(i).m_cell_key);
        EXPECT_EQ(target.Get(i).m_tag_index.Int(), src.Get(i).m_tag_index.Int());
        EXPECT_EQ(target.Get(i).m_value_key, src.Get(i).m_value_key);
        EXPECT_STREQ(target.Get(i).m_tag_name, "");
    }
    target.SetLastName("Active");
    EXPECT_TRUE(target == src);
}

TEST(TagPath, ImportRefusesDamagedStreamsAndKeepsThePath)
{
    const Bytes good = Exported(UvActivePath());
    Bytes negative_count = {0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
    Bytes count_beyond_the_bytes = {0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    Bytes index_below_minus_two = {0, 0, 0, 0, 1, 0, 0, 0, 1};
    AddLE(index_below_minus_two, CellKey::HCell, 8);
    AddLE(index_below_minus_two, static_cast<std::uint32_t>(-3), 4);
    AddLE(index_below_minus_two, 0, 8);
    std::vector<Bytes> damaged = {negative_count, count_beyond_the_bytes, index_below_minus_two};
    // Every stream that ends early.
    for (const Bytes& cut : EveryCut(good))
        damaged.push_back(cut);

    TagPath original("Mine(1)->Tag(2)");
    original.AddItem(CellKey::HCell, 4, CellKey::IntCell, "Tag", 1);
    original.SetLastName("Tag");
    for (const Bytes& bytes : damaged) {
        SCOPED_TRACE(testing::Message() << "bytes: " << bytes.size());
        TagPath path(original);
        EXPECT_FALSE(ImportFrom(path, bytes));
        ExpectSamePath(path, original);
        EXPECT_EQ(path.Get(0).m_tag_index.Int(), 4);
    }

    index_below_minus_two[17] = 0xfe;
    TagPath path(original);
    EXPECT_TRUE(ImportFrom(path, index_below_minus_two));
    EXPECT_FALSE(path.Get(0).m_tag_index.Is() || path.Get(0).m_tag_index.Undefined());
}

}  // namespace TagPath_test
