#include "Scene/Modules/Lib/Lib.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/LibTypeTable.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFolderTesting.h"
#include "testing/TempDir.h"

namespace Lib_test {

namespace {

using orbak_testing::TempDir;

// Stands for the global options: a path tag and a tag of another class.
class LibPathHolder : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLibPathHolder"), HCell::CellSKeyStat(), "TestLibPathHolder")
    static Cell* Create() { return new LibPathHolder(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(9961, Base, Path, StringCell, "")
    TAG_VALUE(9962, 9961, Count, IntCell, 0, 0)
    TAGS_BLOCK_END(9962)

    LibPathHolder() { AllocTags(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells(
    {RegisterCoreCells, RegisterSceneCells}, {CellClass<LibPathHolder>()});

class LibTest : public ::testing::Test {
protected:
    void TearDown() override { s_lib_root.ResetObj(); }

    orbak_testing::TempHome m_home;
    TempDir m_dir;
};

using LibDeathTest = LibTest;

bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}

} // namespace

TEST(Lib, ANewRootHoldsItsUnboundExTag)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::Lib));
    ASSERT_NE(cell, nullptr);
    Lib& lib = static_cast<Lib&>(*cell);
    EXPECT_EQ(lib.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(lib.CellName(), "Lib");
    ASSERT_EQ(lib.Tags().Count(), 1);
    EXPECT_TRUE(lib.Tags().Get(0).IsExTag());
    EXPECT_STREQ(lib.PresetPathTag().Name().String(), "PresetPath");
    EXPECT_FALSE(lib.IsPresetPath());
    EXPECT_TRUE(lib.LibPath().IsEmpty());
    EXPECT_EQ(lib.Libs().Count(), 0);
    lib.AllocTags();
    lib.SetDefault();
    EXPECT_EQ(lib.Tags().Count(), 1);
}

// The root keeps no copy: it reads the text through the tag, and hears of
// every change of it.
TEST(Lib, TheRootReadsThePathThroughTheBoundTag)
{
    LibPathHolder holder;
    holder.PathM().m_value.SetString("/first");
    Lib lib;
    lib.SetPresetPath(holder.PathTagM());
    EXPECT_TRUE(lib.IsPresetPath());
    EXPECT_EQ(&lib.PresetPathTag().TagC(), &holder.PathTag());
    EXPECT_STREQ(lib.PresetPath().String(), "/first");
    holder.PathM().m_value.SetString("/second");
    EXPECT_STREQ(lib.PresetPath().String(), "/second");

    lib.Refresh();
    ASSERT_FALSE(lib.IsDirt());
    holder.PathDirt();
    EXPECT_TRUE(lib.IsDirt());

    // Binding again leaves the first tag.
    LibPathHolder other;
    lib.SetPresetPath(other.PathTagM());
    EXPECT_FALSE(holder.PathTag().HasConnections());
    EXPECT_TRUE(other.PathTag().HasConnections());
    lib.ReleasePresetPath();
    EXPECT_FALSE(lib.IsPresetPath());
    EXPECT_FALSE(other.PathTag().HasConnections());
    lib.ReleasePresetPath();
}

TEST(Lib, AGoneRootLeavesItsTagAndAGoneTagUnbindsTheRoot)
{
    LibPathHolder holder;
    {
        Lib lib;
        lib.SetPresetPath(holder.PathTagM());
    }
    EXPECT_FALSE(holder.PathTag().HasConnections());

    Lib lib;
    {
        LibPathHolder gone;
        lib.SetPresetPath(gone.PathTagM());
    }
    EXPECT_FALSE(lib.IsPresetPath());
    lib.ReleasePresetPath();
    lib.SetPresetPath(holder.PathTagM());
    EXPECT_TRUE(lib.IsPresetPath());
}

TEST_F(LibTest, AllocMakesTheElevenTypeFoldersBelowThePath)
{
    for (const std::string& path : {m_dir.File("lib"), m_dir.File("slash") + "/"}) {
        SCOPED_TRACE(path);
        LibPathHolder holder;
        holder.PathM().m_value.SetString(path.c_str());
        Lib lib;
        lib.SetPresetPath(holder.PathTagM());
        lib.Alloc();
        EXPECT_STREQ(lib.LibPath().String(), path.c_str());
        ASSERT_EQ(lib.Libs().Count(), 11);
        const char* const folders[] = {"/ShapeLib1D",     "/ShapeLib2D",      "/ShapeLib3D",      "/ShapeLibWindow",
                                       "/ShapeLibDoor",   "/ShapeLibFence",   "/ShapeLibColumn",  "/ShapeLibShingle",
                                       "/ShapeLibElement", "/ShapeLibFurniture", "/ShingleRoof"};
        std::string base = path;
        if (base.back() == '/')
            base.pop_back();
        for (int i = 0; i < 11; i++) {
            EXPECT_EQ(lib.Libs().Get(i).LType(), i);
            EXPECT_STREQ(lib.Libs().Get(i).Name().String(), folders[i]);
            EXPECT_STREQ(s_lib_type_table[i].m_folder, folders[i]);
            EXPECT_TRUE(IsFolder(base + folders[i])) << folders[i];
        }
    }
}

// Existing folders are no failure, and one that cannot be made leaves its
// item in place.
TEST_F(LibTest, AllocKeepsExistingFoldersAndItemsOfFoldersItCannotMake)
{
    const std::string path = m_dir.File("lib");
    std::filesystem::create_directories(path + "/ShapeLibDoor/mine");
    // A file where the 3D folder would go.
    std::filesystem::create_directories(path);
    std::FILE* file = std::fopen((path + "/ShapeLib3D").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    LibPathHolder holder;
    holder.PathM().m_value.SetString(path.c_str());
    Lib lib;
    lib.SetPresetPath(holder.PathTagM());
    lib.Alloc();
    EXPECT_EQ(lib.Libs().Count(), 11);
    EXPECT_TRUE(IsFolder(path + "/ShapeLibDoor/mine"));
    EXPECT_FALSE(IsFolder(path + "/ShapeLib3D"));
    EXPECT_TRUE(IsFolder(path + "/ShingleRoof"));
}

TEST_F(LibTest, AnEmptyPathMakesNothing)
{
    LibPathHolder holder;
    Lib lib;
    lib.SetPresetPath(holder.PathTagM());
    lib.Alloc();
    EXPECT_EQ(lib.Libs().Count(), 0);
    EXPECT_TRUE(lib.LibPath().IsEmpty());
    // Still without items, it may run again.
    holder.PathM().m_value.SetString(m_dir.File("later").c_str());
    lib.Alloc();
    EXPECT_EQ(lib.Libs().Count(), 11);
}

TEST_F(LibTest, ReplaceLibRootInstallsABoundRootAndDeletesTheOld)
{
    LibPathHolder holder;
    holder.PathM().m_value.SetString(m_dir.File("one").c_str());
    ReplaceLibRoot(holder.PathTagM());
    ASSERT_TRUE(s_lib_root.IsObj());
    const SSlave<Lib> first = s_lib_root;
    EXPECT_EQ(&s_lib_root->PresetPathTag().TagC(), &holder.PathTag());
    EXPECT_EQ(s_lib_root->Libs().Count(), 11);
    EXPECT_TRUE(IsFolder(m_dir.File("one") + "/ShapeLibElement"));

    holder.PathM().m_value.SetString(m_dir.File("two").c_str());
    ReplaceLibRoot(holder.PathTagM());
    EXPECT_FALSE(first.IsObj());
    EXPECT_STREQ(s_lib_root->LibPath().String(), m_dir.File("two").c_str());
    EXPECT_EQ(holder.PathTag().SynapserP()->Count(), 1);
}

TEST_F(LibDeathTest, ProgrammingErrorsStop)
{
    LibPathHolder holder;
    holder.PathM().m_value.SetString(m_dir.File("lib").c_str());
    Lib lib;
    EXPECT_ASRT(lib.SetPresetPath(holder.CountTagM()), "SetPresetPath",
                "\"EX_TAG is initalized with incompatible type!\" && tag.Get().IsInherited<StringCell>()");
    EXPECT_ASRT(lib.PresetPath(), "CellT", "IsData()");
    EXPECT_ASRT(lib.Alloc(), "CellT", "IsData()");
    lib.SetPresetPath(holder.PathTagM());
    lib.Alloc();
    EXPECT_ASRT(lib.Alloc(), "Alloc", "m_path.IsEmpty() && m_libs.IsEmpty()");
    EXPECT_ASRT(LibDir(ec_LibType::err, "/x").LType(), "LType", "m_lib_type!=ec_LibType::err");
}

namespace {

using orbak_testing::LibFolder;
using orbak_testing::SetNames;

std::vector<std::string> DirNames(const LibDir& lib)
{
    std::vector<std::string> names;
    for (int i = 0; i < lib.m_dirs.Count(); i++)
        names.emplace_back(lib.m_dirs.Get(i).Name().String());
    return names;
}

std::vector<std::string> FileNames(const LibDir& dir)
{
    std::vector<std::string> names;
    for (int i = 0; i < dir.m_files.Count(); i++)
        names.emplace_back(dir.m_files.Get(i).Name().String());
    return names;
}

} // namespace

TEST(LibScan, FoldersListInByteOrderAndAGoneNameFallsBackToTheFirst)
{
    LibFolder lib;
    for (const char* dir : {"b", "a", "C"})
        lib.MakeDir(4, dir);
    const struct {
        const char* dir;
        const char* chosen;
        int index;
    } cases[] = {{"a", "a", 1}, {"x", "C", 0}, {"", "C", 0}, {"b", "b", 2}};
    for (const auto& c : cases) {
        LibOpt opt;
        SetNames(opt, 4, c.dir, "f.s3d");
        opt.Refresh();
        ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, false)) << c.dir;
        EXPECT_EQ(DirNames(lib.Library().Libs().Get(4)), (std::vector<std::string>{"C", "a", "b"}));
        EXPECT_STREQ(opt.Dir().m_value.String(), c.chosen);
        EXPECT_EQ(opt.m_dir_index, c.index);
        EXPECT_EQ(opt.m_lib.ObjP(), lib.Library().Libs().GetP(4));
        EXPECT_EQ(opt.m_dir.ObjP(), lib.Library().Libs().Get(4).m_dirs.GetP(c.index));
        // Without the file step no file is chosen.
        EXPECT_STREQ(opt.File().m_value.String(), "");
        EXPECT_FALSE(opt.m_file.IsObj());
        EXPECT_FALSE(opt.IsDirt());
    }
}

TEST(LibScan, FilesOfTheTypesExtensionListInByteOrder)
{
    LibFolder lib;
    for (const char* file : {"b.s3d", "a.s3d", "c.txt", ".d.s3d"})
        lib.MakeFile(4, "Front", file);
    LibOpt opt;
    SetNames(opt, 4, "Front", "a.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    const LibDir& dir = lib.Library().Libs().Get(4).m_dirs.Get(0);
    EXPECT_EQ(FileNames(dir), (std::vector<std::string>{".d.s3d", "a.s3d", "b.s3d"}));
    EXPECT_EQ(opt.m_file_index, 1);
    EXPECT_EQ(opt.m_file.ObjP(), dir.m_files.GetP(1));

    // A vanished file falls back to the first.
    std::filesystem::remove(lib.Folder(4, "Front") + "/a.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    EXPECT_STREQ(opt.File().m_value.String(), ".d.s3d");
    EXPECT_EQ(opt.m_file_index, 0);
}

TEST(LibScan, UnchangedListsKeepTheirItemsAndGoneItemsEmptyTheLinks)
{
    LibFolder lib;
    lib.MakeFile(2, "Chairs", "a.s3d");
    lib.MakeFile(2, "Chairs", "b.s3d");
    LibOpt opt;
    SetNames(opt, 2, "Chairs", "b.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    const LibItem* file = opt.m_file.ObjP();
    const LibDir* dir = opt.m_dir.ObjP();
    LibOpt keeper;
    keeper.CopyValues(opt);

    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    EXPECT_EQ(opt.m_file.ObjP(), file);
    EXPECT_EQ(opt.m_dir.ObjP(), dir);

    std::filesystem::remove(lib.Folder(2, "Chairs") + "/b.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    EXPECT_FALSE(keeper.m_file.IsObj());
    EXPECT_EQ(keeper.m_dir.ObjP(), dir);
    EXPECT_STREQ(opt.File().m_value.String(), "a.s3d");
}

TEST(LibScan, NothingToChooseEmptiesTheNamesAndTheLinks)
{
    LibFolder lib;
    lib.MakeDir(3, "Empty");
    const struct {
        int type;
        bool point_file;
    } cases[] = {{5, true}, {3, true}, {3, false}};
    for (const auto& c : cases) {
        LibOpt opt;
        SetNames(opt, c.type, "Empty", "w.s3d");
        ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, c.point_file));
        EXPECT_STREQ(opt.File().m_value.String(), "");
        EXPECT_FALSE(opt.m_file.IsObj());
        EXPECT_EQ(opt.m_file_index, -1);
        EXPECT_STREQ(opt.Dir().m_value.String(), c.type == 5 ? "" : "Empty");
        EXPECT_EQ(opt.m_dir.IsObj(), c.type != 5);
    }
    // Without the folder step both names go.
    LibOpt opt;
    SetNames(opt, 3, "Empty", "w.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, false, false));
    EXPECT_STREQ(opt.Dir().m_value.String(), "");
    EXPECT_FALSE(opt.m_dir.IsObj());
}

// The type -1 of a new option, a root for another path and a root without
// items change no option.
TEST(LibScan, AnOptionWithoutTypeOrARootNotCurrentIsRefused)
{
    LibFolder lib;
    lib.MakeFile(2, "Chairs", "a.s3d");
    const struct {
        int type;
    } types[] = {{-1}, {11}, {-7}};
    for (const auto& t : types) {
        LibOpt opt;
        SetNames(opt, t.type, "Chairs", "a.s3d");
        EXPECT_FALSE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
        EXPECT_FALSE(lib.Library().ConnectSelection(opt));
        EXPECT_STREQ(opt.Dir().m_value.String(), "Chairs");
        EXPECT_FALSE(opt.m_lib.IsObj());
    }

    LibOpt opt;
    SetNames(opt, 2, "Chairs", "a.s3d");
    lib.PathTag().CellTM<StringCell>().m_value.SetString("/elsewhere");
    EXPECT_FALSE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    EXPECT_FALSE(opt.m_lib.IsObj());
    EXPECT_STREQ(opt.File().m_value.String(), "a.s3d");

    lib.PathTag().CellTM<StringCell>().m_value.SetString("");
    Lib empty;
    empty.SetPresetPath(lib.PathTag());
    empty.Alloc();
    EXPECT_FALSE(empty.RefreshLibView(opt, -1, -1, true, true));
    EXPECT_FALSE(empty.ConnectSelection(opt));
    EXPECT_FALSE(opt.m_lib.IsObj());
}

TEST(LibScan, ConnectSelectionPointsAtTheItemsInMemoryOnly)
{
    LibFolder lib;
    lib.MakeFile(2, "Chairs", "a.s3d");
    LibOpt scanned;
    SetNames(scanned, 2, "Chairs", "a.s3d");
    ASSERT_TRUE(lib.Library().RefreshLibView(scanned, -1, -1, true, true));
    // Made after the scan: not in memory.
    lib.MakeFile(2, "Chairs", "b.s3d");
    const struct {
        const char* dir;
        const char* file;
        bool found;
    } cases[] = {{"Chairs", "a.s3d", true}, {"Chairs", "b.s3d", false}, {"Tables", "a.s3d", false}};
    for (const auto& c : cases) {
        LibOpt opt;
        SetNames(opt, 2, c.dir, c.file);
        EXPECT_EQ(lib.Library().ConnectSelection(opt), c.found) << c.file;
        EXPECT_EQ(opt.m_file.IsObj(), c.found);
        EXPECT_STREQ(opt.File().m_value.String(), c.file);
    }
}

TEST(LibScan, RefreshRebuildsOnlyForANewPath)
{
    LibFolder lib;
    // A new root is marked; the unchanged path leaves even that.
    ASSERT_TRUE(lib.Library().IsDirt());
    const LibDir* first = lib.Library().Libs().GetP(0);
    lib.Library().Refresh();
    EXPECT_TRUE(lib.Library().IsDirt());
    EXPECT_EQ(lib.Library().Libs().GetP(0), first);

    LibOpt opt;
    SetNames(opt, 0, "", "");
    lib.MakeDir(0, "Rails");
    ASSERT_TRUE(lib.Library().RefreshLibView(opt, -1, -1, true, true));
    ASSERT_TRUE(opt.m_lib.IsObj());

    const std::string moved = lib.Root() + "2";
    lib.PathTag().CellTDirt<StringCell>().m_value.SetString(moved.c_str());
    ASSERT_TRUE(lib.Library().IsDirt());
    lib.Library().Refresh();
    EXPECT_FALSE(lib.Library().IsDirt());
    EXPECT_STREQ(lib.Library().LibPath().String(), moved.c_str());
    ASSERT_EQ(lib.Library().Libs().Count(), 11);
    EXPECT_FALSE(opt.m_lib.IsObj());
    EXPECT_TRUE(std::filesystem::is_directory(moved + "/ShingleRoof"));
}

}  // namespace Lib_test
