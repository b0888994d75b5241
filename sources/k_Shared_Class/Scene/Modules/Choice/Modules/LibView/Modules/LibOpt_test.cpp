#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/LibFolderTesting.h"
#include "testing/SeedWriters.h"

namespace LibOpt_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

void SetNames(LibOpt& opt, int type, const char* dir, const char* file)
{
    opt.LTypeM().m_value = type;
    opt.DirM().m_value.SetString(dir);
    opt.FileM().m_value.SetString(file);
}

} // namespace

TEST(LibOpt, ANewOneNamesNoEntry)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xb07c44433debcfd1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ParentSKey(), 0x3c9b5c209794d713u);
    EXPECT_STREQ(cell->CellName(), "LibOpt");
    const LibOpt& opt = static_cast<const LibOpt&>(*cell);
    ASSERT_EQ(opt.Tags().Count(), 3);
    const struct {
        const char* name;
        std::uint64_t key;
    } rows[] = {{"LType", CellKey::ec_LibType}, {"Dir", CellKey::PathCell}, {"File", CellKey::PathCell}};
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(opt.Tags().Get(i).Name().String(), rows[i].name);
        EXPECT_EQ(static_cast<const Tag&>(opt.Tags().Get(i)).Get().CellSKey(), rows[i].key) << rows[i].name;
    }
    EXPECT_EQ(opt.LType().m_value, -1);
    EXPECT_TRUE(opt.Dir().m_value.IsEmpty());
    EXPECT_TRUE(opt.File().m_value.IsEmpty());
    EXPECT_FALSE(opt.HasLType());
    EXPECT_FALSE(opt.IsFile());
}

TEST(LibOpt, AFileNeedsATypeAFolderAndAName)
{
    const struct {
        int type;
        const char* dir;
        const char* file;
        bool has_type, is_file;
    } cases[] = {
        {2, "Chairs", "", true, false},   {2, "Chairs", "a.obj", true, true}, {-1, "Chairs", "a.obj", false, false},
        {0, "", "a.obj", true, false},    {10, "Tiles", "t.preset", true, true},
    };
    for (const auto& c : cases) {
        LibOpt opt;
        SetNames(opt, c.type, c.dir, c.file);
        EXPECT_EQ(opt.HasLType(), c.has_type) << c.type << c.dir << c.file;
        EXPECT_EQ(opt.IsFile(), c.is_file) << c.type << c.dir << c.file;
    }
}

// No tag has a default: owners set the type in their own steps.
TEST(LibOpt, SetDefaultKeepsTheNamesAndMarksNothing)
{
    LibOpt opt;
    SetNames(opt, 4, "Doors", "d.obj");
    opt.Refresh();
    opt.SetDefault();
    EXPECT_EQ(opt.LType().m_value, 4);
    EXPECT_STREQ(opt.Dir().m_value.String(), "Doors");
    EXPECT_STREQ(opt.File().m_value.String(), "d.obj");
    EXPECT_FALSE(opt.IsDirt());
}

TEST(LibOpt, ANewOneHasNoPositionsAndNoLinks)
{
    const LibOpt opt;
    EXPECT_EQ(opt.m_dir_index, -1);
    EXPECT_EQ(opt.m_file_index, -1);
    EXPECT_FALSE(opt.m_lib.IsObj());
    EXPECT_FALSE(opt.m_dir.IsObj());
    EXPECT_FALSE(opt.m_file.IsObj());
}

// Copies share the items, so a rescan that drops them empties both.
TEST(LibOpt, CopyValuesFollowsTheSameItemsUntilARescanDropsThem)
{
    orbak_testing::LibFolder lib;
    lib.MakeFile(4, "Front", "a.s3d");
    LibOpt opt;
    SetNames(opt, 4, "Front", "a.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    ASSERT_TRUE(opt.m_file.IsObj());
    opt.Refresh();

    LibOpt copy;
    copy.Refresh();
    copy.CopyValues(opt);
    EXPECT_EQ(copy.LType().m_value, 4);
    EXPECT_STREQ(copy.Dir().m_value.String(), "Front");
    EXPECT_STREQ(copy.File().m_value.String(), "a.s3d");
    EXPECT_EQ(copy.m_dir_index, 0);
    EXPECT_EQ(copy.m_file_index, 0);
    EXPECT_EQ(copy.m_lib.ObjP(), opt.m_lib.ObjP());
    EXPECT_EQ(copy.m_dir.ObjP(), opt.m_dir.ObjP());
    EXPECT_EQ(copy.m_file.ObjP(), opt.m_file.ObjP());
    EXPECT_FALSE(copy.IsDirt());

    std::filesystem::remove_all(lib.Folder(4, "Front"));
    LibOpt other;
    SetNames(other, 4, "", "");
    lib.Library().RefreshLibView(other, -1, -1, true, true);
    EXPECT_FALSE(opt.m_dir.IsObj());
    EXPECT_FALSE(opt.m_file.IsObj());
    EXPECT_FALSE(copy.m_dir.IsObj());
    EXPECT_FALSE(copy.m_file.IsObj());
    EXPECT_TRUE(copy.m_lib.IsObj());
}

class LibOptContCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibOpt* opt = new LibOpt();
        SetNames(*opt, 7, "Slate", "s.s3d");
        m_list.m_opts.m_array = MoveItemToCont(m_list.m_opts.m_array, m_list.m_opts.m_count,
                                               m_list.m_opts.m_count_mem, opt, 2);
        m_list.m_opts.m_array = MoveItemToCont<LibOpt>(m_list.m_opts.m_array, m_list.m_opts.m_count,
                                                       m_list.m_opts.m_count_mem, nullptr, 2);
    }

    LibOptContCell m_list;
};

TEST_F(LibOptContCellTest, ExportWritesTheCountThenEachEntryBehindItsPresenceByte)
{
    const orbak_testing::Bytes bytes = orbak_testing::Exported(m_list);
    orbak_testing::Bytes expected = {2, 0, 0, 0, 1};
    const orbak_testing::Bytes entry = orbak_testing::Exported(m_list.m_opts.Get(0));
    expected.insert(expected.end(), entry.begin(), entry.end());
    expected.push_back(0);
    EXPECT_EQ(bytes, expected);

    LibOptContCell back;
    ASSERT_TRUE(orbak_testing::ImportFrom(back, bytes));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back.m_opts.IsObj(0));
    EXPECT_FALSE(back.m_opts.IsObj(1));
    EXPECT_EQ(back.m_opts.Get(0).LType().m_value, 7);
    EXPECT_STREQ(back.ItemName(0), "s.s3d");
    EXPECT_EQ(orbak_testing::Exported(back), bytes);
}

TEST_F(LibOptContCellTest, ARefusedImportLeavesTheListAsItWas)
{
    const orbak_testing::Bytes whole = orbak_testing::Exported(m_list);
    const struct {
        const char* what;
        orbak_testing::Bytes bytes;
    } cases[] = {
        {"negative count", {0xff, 0xff, 0xff, 0xff, 1}},
        {"count above the bytes left", {200, 0, 0, 0, 0, 0}},
        {"cut inside an entry", orbak_testing::Bytes(whole.begin(), whole.begin() + 12)},
        {"missing presence byte", orbak_testing::Bytes(whole.begin(), whole.end() - 1)},
        {"no count", {1, 0}},
    };
    for (const auto& c : cases) {
        LibOptContCell list;
        list.Copy(m_list);
        EXPECT_FALSE(orbak_testing::ImportFrom(list, c.bytes)) << c.what;
        EXPECT_EQ(orbak_testing::Exported(list), whole) << c.what;
    }
}

TEST_F(LibOptContCellTest, CopiesAndMessagesReplaceTheEntriesByDeepCopies)
{
    LibOptContCell copy;
    copy.Copy(m_list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_NE(copy.m_opts.GetP(0), m_list.m_opts.GetP(0));
    EXPECT_FALSE(copy.m_opts.IsObj(1));
    EXPECT_STREQ(copy.ItemName(0), "s.s3d");

    LibOptContCell other;
    LibOpt* opt = new LibOpt();
    other.m_opts.m_array = MoveItemToCont(other.m_opts.m_array, other.m_opts.m_count, other.m_opts.m_count_mem, opt, 1);
    EXPECT_STREQ(other.ItemName(0), "");
    EXPECT_FALSE(other.Processing(m_list).IsObj());
    EXPECT_EQ(orbak_testing::Exported(other), orbak_testing::Exported(m_list));
    // Another class is ignored.
    LibOpt message;
    other.Processing(message);
    EXPECT_EQ(other.Count(), 2);
}

TEST(LibOptContCell, EqualListsHoldPairwiseEqualEntries)
{
    LibOptContCell a;
    LibOptContCell b;
    for (LibOptContCell* list : {&a, &b}) {
        LibOpt* opt = new LibOpt();
        SetNames(*opt, 2, "x", "y.s3d");
        list->m_opts.m_array = MoveItemToCont(list->m_opts.m_array, list->m_opts.m_count, list->m_opts.m_count_mem, opt, 1);
    }
    EXPECT_TRUE(a == b);
    b.m_opts.GetM(0).FileM().m_value.SetString("z.s3d");
    EXPECT_FALSE(a == b);
}

ORBAK_SEED_WRITER_F(LibOptContCellTest, LibOptContCellStreams)
{
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("LibOptContCell").c_str(),
                              {{"empty", orbak_testing::Exported(LibOptContCell())},
                               {"mixed", orbak_testing::Exported(m_list)}});
}

}  // namespace LibOpt_test
