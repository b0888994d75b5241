#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"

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

}  // namespace LibOpt_test
