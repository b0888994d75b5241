#include "Scene/Modules/Choice/Modules/LibView/LibView.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFolderTesting.h"

namespace LibView_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

using orbak_platform::RecordingSysIO;
using orbak_testing::SetNames;

// Writes its text to the file it is saved as, or fails to.
class TextPayload : public OldLibFile {
public:
    TextPayload(const char* ext, const char* text) : OldLibFile(10), m_ext(ext), m_text(text) {}
    bool LoadFile(const char*, const char*, const char*) override { return false; }
    bool ReadText(TextFile&) override { return false; }
    bool SaveFile(const char* path) override
    {
        if (m_fails)
            return false;
        std::ofstream(path, std::ios::binary) << m_text;
        return true;
    }
    bool HasData() const override { return true; }
    const char* FileExt() const override { return m_ext; }

    bool m_fails = false;

private:
    const char* m_ext;
    std::string m_text;
};

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A view of the door type on a library of three folders a, b and c, with
// two files in b; refreshed, so that nothing is marked.
class LibViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sysio().Reset();
        for (const char* dir : {"a", "b", "c"})
            m_lib.MakeDir(4, dir);
        m_lib.MakeFile(4, "b", "x.s3d", "x");
        m_lib.MakeFile(4, "b", "y.s3d", "y");
        m_view = std::make_unique<LibTypeView>();
        const std::int32_t door = 4;
        m_view->SetLType(&door);
        SetNames(m_view->LOptM(), 4, "b", "y.s3d");
        m_view->LOptTagM().SetDirt();
        Refresh();
    }
    void TearDown() override { Sysio().Reset(); }

    static RecordingSysIO& Sysio() { return RecordingSysIO::Installed(); }
    LibOpt& Opt() { return m_view->LOptM(); }
    void Refresh()
    {
        m_view->Refresh();
        ASSERT_FALSE(m_view->IsDirt());
    }

    orbak_testing::LibFolder m_lib;
    std::unique_ptr<LibTypeView> m_view;
};

} // namespace

TEST(LibTypeView, ANewViewIsBoundToItsOwnOption)
{
    std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(0x9f7d0e96324b3c38, "LibTypeView",
                                                                       0x89fe5c5dc985a1e5);
    ASSERT_NE(cell, nullptr);
    LibTypeView& view = static_cast<LibTypeView&>(*cell);
    const char* const names[] = {"OptI", "SubType", "SubType2", "Pointer", "LOpt"};
    ASSERT_EQ(view.Tags().Count(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(view.Tags().Get(i).Name().String(), names[i]);
    EXPECT_TRUE(view.Tags().Get(3).IsExTag());
    EXPECT_EQ(view.OptI().m_value, 0);
    EXPECT_EQ(view.SubType().m_value, -1);
    EXPECT_EQ(view.SubType2().m_value, -1);
    EXPECT_EQ(&view.Pointer(), &view.LOpt());
    EXPECT_EQ(&view.PointerTag().TagC(), &view.LOptTag());
    EXPECT_EQ(Cell::Create(0x89fe5c5dc985a1e5), nullptr);

    // SetLType keeps the names; SetDefault keeps the option and resets the
    // view's own values.
    SetNames(view.LOptM(), 2, "d", "f.s3d");
    view.SubTypeM().m_value = 3;
    view.OptIM().m_value = 5;
    const std::int32_t column = 6;
    EXPECT_TRUE(view.SetLType(&column));
    EXPECT_EQ(view.LOpt().LType().m_value, 6);
    EXPECT_STREQ(view.LOpt().Dir().m_value.String(), "d");
    EXPECT_STREQ(view.LOpt().File().m_value.String(), "f.s3d");
    EXPECT_EQ(view.SubType().m_value, -1);
    view.OptIM().m_value = 5;
    view.SetDefault();
    EXPECT_EQ(view.OptI().m_value, 0);
    EXPECT_EQ(view.LOpt().LType().m_value, 6);
}

TEST(LibTypeViewDeathTest, BindingATagWithoutALibOptStops)
{
    LibTypeView view;
    EXPECT_ASRT(view.SetPointer(view.OptITagM()), "SetPointer",
                "\"EX_TAG is initalized with incompatible type!\" && tag.IsData() && tag.Get().IsInherited<LibOpt>()");
    view.ReleasePointer();
    EXPECT_ASRT(view.Pointer(), "CellT", "IsData()");
}

TEST_F(LibViewTest, RefreshRescansOnlyWhenTheBoundOptionChanged)
{
    EXPECT_EQ(Opt().m_dir_index, 1);
    EXPECT_EQ(Opt().m_file_index, 1);
    ASSERT_TRUE(Opt().m_file.IsObj());
    m_lib.MakeDir(4, "0");
    Refresh();
    EXPECT_EQ(Opt().m_dir_index, 1);

    // A change of a name reaches the view through the bound tag.
    (void)Opt().DirDirt();
    EXPECT_TRUE(m_view->IsDirt());
    Refresh();
    EXPECT_EQ(Opt().m_dir_index, 2);
    EXPECT_STREQ(Opt().File().m_value.String(), "y.s3d");
}

TEST_F(LibViewTest, SetDirIndexAndSetFileIndexWriteTheNameAtThePosition)
{
    m_view->SetDirIndex(1);
    EXPECT_FALSE(m_view->IsDirt());
    m_view->SetFileIndex(1);
    EXPECT_FALSE(m_view->IsDirt());

    m_view->SetDirIndex(2);
    EXPECT_TRUE(m_view->IsDirt());
    EXPECT_STREQ(Opt().Dir().m_value.String(), "c");
    // The position follows at the refresh, which finds no file in c.
    EXPECT_EQ(Opt().m_dir_index, 1);
    Refresh();
    EXPECT_EQ(Opt().m_dir_index, 2);
    EXPECT_STREQ(Opt().File().m_value.String(), "");

    m_view->SetDirIndex(1);
    Refresh();
    EXPECT_STREQ(Opt().File().m_value.String(), "x.s3d");
    m_view->SetFileIndex(1);
    EXPECT_STREQ(Opt().File().m_value.String(), "y.s3d");
    Refresh();
    EXPECT_EQ(Opt().m_file_index, 1);
}

TEST_F(LibViewTest, AddDirCreatesAndChoosesASafeName)
{
    EXPECT_TRUE(m_view->AddDir("new"));
    EXPECT_TRUE(m_lib.Exists(4, "new"));
    EXPECT_STREQ(Opt().Dir().m_value.String(), "new");
    EXPECT_TRUE(m_view->IsDirt());
    Refresh();
    EXPECT_EQ(Opt().m_dir_index, 3);

    // The empty answer of a cancelled input chooses no folder.
    EXPECT_TRUE(m_view->AddDir(""));
    EXPECT_STREQ(Opt().Dir().m_value.String(), "");
    Refresh();

    const std::string before = Opt().Dir().m_value.String();
    for (const char* name : {"../x", "a/b", "..", ".", "/abs"}) {
        EXPECT_FALSE(m_view->AddDir(name)) << name;
        EXPECT_FALSE(m_view->IsDirt()) << name;
    }
    EXPECT_FALSE(m_view->AddDir(nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_lib.TypeFolder(4) + "/../x"));
    EXPECT_FALSE(std::filesystem::exists(m_lib.TypeFolder(4) + "/a/b"));
    EXPECT_STREQ(Opt().Dir().m_value.String(), before.c_str());
}

TEST_F(LibViewTest, DelDirRemovesAnEmptyFolderAndChoosesTheOneBefore)
{
    // b holds files.
    EXPECT_FALSE(m_view->DelDir());
    EXPECT_TRUE(m_lib.Exists(4, "b"));
    EXPECT_FALSE(m_view->IsDirt());

    m_view->SetDirIndex(2);
    Refresh();
    EXPECT_TRUE(m_view->DelDir());
    EXPECT_FALSE(m_lib.Exists(4, "c"));
    EXPECT_STREQ(Opt().Dir().m_value.String(), "b");
    Refresh();

    m_view->SetDirIndex(0);
    Refresh();
    EXPECT_TRUE(m_view->DelDir());
    EXPECT_FALSE(m_lib.Exists(4, "a"));
    EXPECT_STREQ(Opt().Dir().m_value.String(), "");
    EXPECT_TRUE(m_view->IsDirt());
}

// "Dir" and "File" come from documents: names that leave the folder are
// never made into paths.
TEST_F(LibViewTest, NamesFromADocumentThatLeaveTheFolderChangeNothingOnDisk)
{
    for (const char* dir : {"..", ".", "b/..", "../ShapeLibDoor"}) {
        SetNames(Opt(), 4, dir, "x.s3d");
        EXPECT_FALSE(m_view->DelDir()) << dir;
        EXPECT_FALSE(m_view->DelShape()) << dir;
        Sysio().AnswerInput("saved");
        TextPayload payload(".s3d", "new");
        EXPECT_FALSE(m_view->SaveShape(payload)) << dir;
    }
    std::string with_nul("b");
    with_nul.push_back('\0');
    with_nul += "/../c";
    Opt().DirM().m_value.SetStringN(with_nul.c_str(), static_cast<int>(with_nul.size()));
    EXPECT_FALSE(m_view->DelDir());
    SetNames(Opt(), 4, "b", "../b/x.s3d");
    EXPECT_FALSE(m_view->DelShape());
    EXPECT_TRUE(m_lib.Exists(4, "c"));
    EXPECT_TRUE(m_lib.Exists(4, "b", "x.s3d"));
    EXPECT_TRUE(std::filesystem::is_directory(m_lib.TypeFolder(4)));
    EXPECT_FALSE(std::filesystem::exists(m_lib.Root() + "/saved.s3d"));
    EXPECT_FALSE(m_view->IsDirt());
}

TEST_F(LibViewTest, SaveShapeWritesTheAnsweredNameWithThePayloadsExtension)
{
    const struct {
        const char* answer;
        const char* file;
    } cases[] = {{"a.b.c", "a.b.psr"}, {"plain", "plain.psr"}, {".hidden", ".psr"}};
    for (const auto& c : cases) {
        Sysio().AnswerInput(c.answer);
        TextPayload payload(".psr", c.answer);
        // The chosen file's name is the start text.
        const std::string start = Opt().File().m_value.String();
        EXPECT_TRUE(m_view->SaveShape(payload)) << c.answer;
        EXPECT_EQ(Content(m_lib.Folder(4, "b") + "/" + c.file), c.answer);
        EXPECT_STREQ(Opt().File().m_value.String(), c.file);
        EXPECT_EQ(Sysio().Calls().back().op, "InputString");
        EXPECT_EQ(Sysio().Calls().back().text, start);
        Refresh();
    }

    const struct {
        const char* answer;
    } refused[] = {{""}, {"../x"}, {"sub/x.y"}, {".."}};
    for (const auto& c : refused) {
        Sysio().AnswerInput(c.answer);
        TextPayload payload(".psr", "no");
        EXPECT_FALSE(m_view->SaveShape(payload)) << c.answer;
        EXPECT_FALSE(m_view->IsDirt());
    }
    EXPECT_FALSE(std::filesystem::exists(m_lib.Folder(4, "x.psr")));
    EXPECT_FALSE(std::filesystem::exists(m_lib.Folder(4, "b") + "/sub"));
}

TEST_F(LibViewTest, SavingOverAFileAsksOnceAndNoKeepsItsBytes)
{
    const std::string target = m_lib.Folder(4, "b") + "/x.s3d";
    Sysio().AnswerInput("x");
    Sysio().AnswerQuestion(false);
    TextPayload payload(".s3d", "new");
    EXPECT_FALSE(m_view->SaveShape(payload));
    EXPECT_EQ(Content(target), "x");
    EXPECT_STREQ(Opt().File().m_value.String(), "y.s3d");
    ASSERT_EQ(Sysio().Calls().back().op, "Question");
    EXPECT_EQ(Sysio().Calls().back().text, "File already exists!");
    EXPECT_EQ(Sysio().Calls().back().detail, "Do you want to overwrite?");

    Sysio().AnswerInput("x");
    Sysio().AnswerQuestion(true);
    payload.m_fails = true;
    EXPECT_FALSE(m_view->SaveShape(payload));
    EXPECT_STREQ(Opt().File().m_value.String(), "y.s3d");

    Sysio().AnswerInput("x");
    Sysio().AnswerQuestion(true);
    payload.m_fails = false;
    EXPECT_TRUE(m_view->SaveShape(payload));
    EXPECT_EQ(Content(target), "new");
    EXPECT_STREQ(Opt().File().m_value.String(), "x.s3d");
}

TEST_F(LibViewTest, DelShapeKeepsTheNameUntilTheRefreshCorrectsIt)
{
    EXPECT_TRUE(m_view->DelShape());
    EXPECT_FALSE(m_lib.Exists(4, "b", "y.s3d"));
    EXPECT_STREQ(Opt().File().m_value.String(), "y.s3d");
    EXPECT_TRUE(m_view->IsDirt());
    Refresh();
    EXPECT_STREQ(Opt().File().m_value.String(), "x.s3d");
    EXPECT_EQ(Opt().m_file_index, 0);
    // Gone already: nothing to delete.
    Opt().FileM().m_value.SetString("y.s3d");
    EXPECT_FALSE(m_view->DelShape());
}

TEST_F(LibViewTest, WithoutARootOrATypeNothingIsAskedOrWritten)
{
    s_lib_root.ResetObj();
    LibTypeView orphan;
    const std::int32_t door = 4;
    orphan.SetLType(&door);
    SetNames(orphan.LOptM(), 4, "b", "x.s3d");
    orphan.LOptM().m_dir_index = 3;
    orphan.LOptTagM().SetDirt();
    orphan.Refresh();
    EXPECT_EQ(orphan.LOpt().m_dir_index, -1);
    TextPayload payload(".s3d", "new");
    EXPECT_FALSE(orphan.SaveShape(payload));
    EXPECT_FALSE(orphan.AddDir("n"));
    EXPECT_FALSE(orphan.DelDir());
    EXPECT_FALSE(orphan.DelShape());
    EXPECT_TRUE(Sysio().Calls().empty());
    EXPECT_EQ(orphan.FilePayloadP(), nullptr);
    EXPECT_EQ(orphan.ShapeDeferMP(), nullptr);
    EXPECT_EQ(orphan.PresetDeferMP(), nullptr);
    EXPECT_TRUE(m_lib.Exists(4, "b", "x.s3d"));
}

} // namespace LibView_test
