#include "Scene/Modules/Lib/Presets/ParamPreset.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"

namespace ParamPresetList_test {

namespace {

std::vector<std::string> Entries(const ParamPreset& p)
{
    std::vector<std::string> out;
    for (int i = 0; i < p.ListCount(); i++) {
        const PFile& f = p.m_list.Get(i);
        out.push_back(std::to_string(f.m_lib_type) + ":" + f.m_dir_name.String() + "/" + f.m_file_name.String());
    }
    return out;
}

} // namespace

TEST(ParamPresetList, AddTakesTheLastTwoNamesAndSelectsTheEntry)
{
    const struct {
        const char* path;
        bool refuse;
        bool added;
        std::vector<std::string> entries;
    } cases[] = {
        {"/lib/ShapeLibShingle/Default/box.s3d", true, true, {"7:Default/box.s3d"}},
        {"lib/Default//box.s3d", true, true, {"7:Default/box.s3d"}},
        {"Default/box.s3d", true, false, {}},
        {"box.s3d", false, false, {}},
        {nullptr, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path != nullptr ? c.path : "null");
        ShinglesPreset p(10);
        EXPECT_EQ(p.AddListFile(c.path, 7, c.refuse), c.added);
        EXPECT_EQ(Entries(p), c.entries);
        EXPECT_EQ(p.ListSel(), c.added ? 0 : -1);
    }
    ShinglesPreset p(10);
    ASSERT_TRUE(p.AddListFile("r/A/a.s3d", 7, true));
    ASSERT_TRUE(p.AddListFile("r/A/b.s3d", 7, true));
    EXPECT_FALSE(p.AddListFile("r/A/a.s3d", 7, true));
    EXPECT_EQ(p.ListSel(), 1);
    // Another type is another entry; without the refusal a twin is added.
    EXPECT_TRUE(p.AddListFile("r/A/a.s3d", 2, true));
    EXPECT_TRUE(p.AddListFile("r/A/a.s3d", 7, false));
    EXPECT_EQ(Entries(p), (std::vector<std::string>{"7:A/a.s3d", "7:A/b.s3d", "2:A/a.s3d", "7:A/a.s3d"}));
    EXPECT_EQ(p.ListSel(), 3);
}

TEST(ParamPresetList, ReplaceOverwritesTheSelectedEntry)
{
    ShinglesPreset p(10);
    EXPECT_FALSE(p.ReplaceListFile("r/A/a.s3d", 7, false));
    ASSERT_TRUE(p.AddListFile("r/A/a.s3d", 7, true));
    ASSERT_TRUE(p.AddListFile("r/A/b.s3d", 7, true));
    p.m_index.IdxM().Set(0);
    EXPECT_FALSE(p.ReplaceListFile("r/A/b.s3d", 7, true));
    EXPECT_FALSE(p.ReplaceListFile("A/c.s3d", 7, true));
    EXPECT_TRUE(p.ReplaceListFile("r/B/c.s3d", 2, true));
    EXPECT_EQ(Entries(p), (std::vector<std::string>{"2:B/c.s3d", "7:A/b.s3d"}));
    p.m_index.IdxM().Set(5);
    EXPECT_FALSE(p.IsListSelValid());
    EXPECT_FALSE(p.ReplaceListFile("r/B/d.s3d", 2, false));
}

TEST(ParamPresetList, DeleteClosesTheGapAndSelectsThePrevious)
{
    const struct {
        int index;
        std::vector<std::string> entries;
        int sel;
    } cases[] = {
        {0, {"7:A/b.s3d", "7:A/c.s3d"}, -1},
        {1, {"7:A/a.s3d", "7:A/c.s3d"}, 0},
        {2, {"7:A/a.s3d", "7:A/b.s3d"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ShinglesPreset p(10);
        for (const char* f : {"r/A/a.s3d", "r/A/b.s3d", "r/A/c.s3d"})
            ASSERT_TRUE(p.AddListFile(f, 7, true));
        p.DeleteListFile(c.index);
        EXPECT_EQ(Entries(p), c.entries);
        EXPECT_EQ(p.ListSel(), c.sel);
    }
}

} // namespace ParamPresetList_test
