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

}  // namespace Lib_test
