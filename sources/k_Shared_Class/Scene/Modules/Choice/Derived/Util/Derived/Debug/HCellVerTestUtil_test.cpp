#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/C4DNumPanel_HCellVerTestUtil.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "platform/system/PlatformScript.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "testing/HostModule.h"
#include "testing/LibFileTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/PanelRowTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace HCellVerTestUtil_test {

using namespace orbak_testing;
namespace fs = std::filesystem;

const std::string G = "Opt(b6b7589b51233f08)->Global(43b8e31dca93b818)->";
const std::string I = "(df95f7aa8d070204)";
const std::string kAllLoaded = "MessageDialog(\"All cell successfully loaded!\n\")";
const std::string kErrors = "MessageDialog(\"Error(s) found!\nSee log for details.\")";

std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void ReadFile(const std::string& path, Container<Chunk>& chunks)
{
    HddGate gate{Path<char>(path.c_str())};
    EXPECT_TRUE(ReadChunks(gate, chunks)) << path;
}

void WriteFile(const std::string& path, const Container<Chunk>& chunks)
{
    fs::create_directories(fs::path(path).parent_path());
    HddGate gate{Path<char>(path.c_str())};
    ASSERT_TRUE(WriteChunks(gate, chunks)) << path;
}

// Every registered class of the list that is an object and makes a cell.
std::vector<std::string> ObjectClassesWithCreate()
{
    std::vector<std::string> names;
#define ORBAK_OBJECT_CLASS(NAME, KEY)                                                       \
    if (s_cell_table.FindP(CellTableKey{KEY}) != nullptr && IsInheritedKnown(KEY, CellKey::GObj)) { \
        std::unique_ptr<Cell> made(Cell::CreateFromStream(KEY));                            \
        if (made != nullptr)                                                                 \
            names.push_back(#NAME);                                                          \
    }
    CELL_CLASS_LIST(ORBAK_OBJECT_CLASS)
#undef ORBAK_OBJECT_CLASS
    return names;
}

// The sample tree of the started module's HOME, empty before each case and
// gone after it.
class HCellVerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module();
        m_root = HCellVerTestUtil::SampleFolder().String();
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The run through the start button's message; its calls.
    std::vector<std::string> Run()
    {
        const std::size_t mark = H().Calls().size();
        HCellVerTestUtil util;
        EXPECT_FALSE(util.Processing(HCellVerTestUtil_ExecuteTest()).IsObj());
        return CallsSince(mark);
    }
    std::string Sample(const std::string& name) const { return m_root + "/2018.31 c4d/" + name + ".orbak"; }
    std::vector<std::string> Log() const { return Lines(m_root + "/HCellVerTest.log"); }

    std::string m_root;
};

TEST(HCellVerTestUtil, ThePanelStartsTheTestAndShowsTheNineSwitches)
{
    Module();
    HCellVerTestUtil util;
    const std::uint64_t grp = CellKey::C4dGroupControl, btn = CellKey::C4dBtnControl, box = CellKey::C4dBoolControl;
    const std::string self = "HCellVerTestUtil(f3731c44d43fbc12)";
    ExpectPanelRows(util.Pan(), 0,
                    {{grp, "Testing", "", 0, 0, false},
                     {btn, "HCellVerTestUtil Start!", self, 0, 0, false},
                     {grp, "Stat Left", "", 0, 0, false},
                     {box, "GObj", G + "StatGObj" + I, 0, 0, false},
                     {box, "Panel", G + "StatPan" + I, 0, 0, false},
                     {box, "Materials", G + "StatMaterials" + I, 0, 0, false},
                     {grp, "Stat Right", "", 0, 0, false},
                     {box, "SceneWraps", G + "StatSceneWraps" + I, 0, 0, false},
                     {grp, "Helpers", "", 0, 0, false},
                     {box, "MouseRay", G + "MouseRay" + I, 0, 0, false},
                     {box, "Wrap SnapBuff", G + "WrapSnapBuff" + I, 0, 0, false},
                     {grp, "Stat Log", "", 0, 0, false},
                     {btn, "Open Log File", self, 0, 0, false},
                     {box, "Build", G + "LogBuild" + I, 0, 0, false},
                     {box, "Undo", G + "LogUndo" + I, 0, 0, false},
                     {box, "Wrap-Hierarchy", G + "LogWrapHierarchy" + I, 0, 0, false}});
    // The template's rows, then the hidden ones of every panel.
    EXPECT_EQ(C4DNumPanel_HCellVerTestUtil::Instance().ChildCount(), 16);
    ASSERT_EQ(util.Tags().Count(), 2);
    EXPECT_STREQ(TagAt(util, 0).Name().String(), "SetSuggest");
    EXPECT_STREQ(TagAt(util, 1).Name().String(), "Pan");
    EXPECT_FALSE(util.IsTool());
}

// The two message cells made by key answer their rows and hold nothing.
TEST(HCellVerTestUtil, TheMessageCellsAreMadeByKey)
{
    Module();
    const struct {
        std::uint64_t key;
        const char* name;
    } rows[] = {{0x96b44ab4f6ace72b, "HCellVerTestUtil_ExecuteTest"}, {0x0fb2a371828cb2a6, "HCellVerTestUtil_OpenLogFile"}};
    for (const auto& r : rows) {
        std::unique_ptr<Cell> made(Cell::Create(r.key));
        ASSERT_NE(made, nullptr) << r.name;
        EXPECT_EQ(made->CellSKey(), r.key);
        EXPECT_EQ(made->ParentSKey(), CellKey::Cell);
        EXPECT_STREQ(made->CellName(), r.name);
    }
}

// From an empty tree: one sample per object class that makes a cell, each a
// single chunk of its key at "2018.310000", all read back; the log is empty.
TEST_F(HCellVerTest, AnEmptyTreeGetsEverySampleAndLoadsThem)
{
    EXPECT_EQ(CountCalls(Run(), kAllLoaded), 1u);
    const std::vector<std::string> names = ObjectClassesWithCreate();
    ASSERT_GT(names.size(), 20u);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_root))
        files += entry.is_regular_file() && entry.path().extension() == ".orbak";
    EXPECT_EQ(files, names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Container<Chunk> chunks;
        ReadFile(Sample(name), chunks);
        ASSERT_EQ(chunks.Count(), 1);
        EXPECT_STREQ(chunks.Get(0).m_version.String(), "2018.310000");
        EXPECT_EQ(chunks.Get(0).m_child_count, 0);
        EXPECT_EQ(chunks.Get(0).m_reserved, 0u);
    }
    Container<Chunk> box;
    ReadFile(Sample("BoxObj"), box);
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.Get(0).m_skey, CellKey::BoxObj);
    EXPECT_TRUE(fs::exists(m_root + "/HCellVerTest.log"));
    EXPECT_TRUE(Log().empty());
}

// Samples of an older version folder that cannot be read or imported each
// fail with one log line naming the file and never stop the run; a key of
// an abstract object class and an empty version text read.
TEST_F(HCellVerTest, EveryBadSampleFailsWithItsLogLine)
{
    TempDir scratch;
    HCellVerTestUtil writer;
    ASSERT_TRUE(writer.WriteSamples(Path<char>(scratch.Path().c_str())));
    const std::string box = scratch.File("BoxObj.orbak");
    const auto with_version = [&](const char* version) {
        return [=](const std::string& path) {
            Container<Chunk> chunks;
            ReadFile(box, chunks);
            chunks.GetM(0).m_version.SetString(version);
            WriteFile(path, chunks);
        };
    };
    const auto with_key = [](std::uint64_t key) {
        return [=](const std::string& path) {
            Container<Chunk> chunks;
            Chunk& c = chunks.AddNew(1);
            c.m_skey = key;
            c.m_version.SetString("2018.310000");
            MemBlockWriter w(c.m_data);
            ASSERT_TRUE(IntCell().Export(w));
            WriteFile(path, chunks);
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool ok;
    } cases[] = {
        {"newer version", with_version("2018.32"), false},
        {"empty version", with_version(""), true},
        {"truncated",
         [&](const std::string& path) {
             fs::create_directories(fs::path(path).parent_path());
             const std::string bytes = FileBytes(box);
             PutFile(path, bytes.substr(0, bytes.size() / 2));
         },
         false},
        {"no chunk", [](const std::string& path) { WriteFile(path, Container<Chunk>()); }, false},
        {"unknown key", with_key(0x123456789abcdef1), false},
        {"value cell key", with_key(CellKey::IntCell), false},
        {"abstract object key", with_key(CellKey::GObj), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_root);
        const std::string path = m_root + "/2018.2 c4d/" + c.name + ".orbak";
        c.make(path);
        EXPECT_EQ(CountCalls(Run(), c.ok ? kAllLoaded : kErrors), 1u);
        const std::vector<std::string> log = Log();
        ASSERT_EQ(log.size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_EQ(log[0].rfind(path + ": ", 0), 0u) << log[0];
        }
    }
}

// Only files below a version folder load, a sub-folder's once for each
// folder above it; a failure leaves the other folders to load.
TEST_F(HCellVerTest, TheTreeLoadsBelowVersionFoldersOnly)
{
    Container<Chunk> bad;
    Chunk& c = bad.AddNew(1);
    c.m_skey = CellKey::IntCell;
    WriteFile(m_root + "/top.orbak", bad);
    EXPECT_EQ(CountCalls(Run(), kAllLoaded), 1u);

    fs::remove_all(m_root);
    WriteFile(m_root + "/a/first.orbak", bad);
    WriteFile(m_root + "/b/sub/second.orbak", bad);
    EXPECT_EQ(CountCalls(Run(), kErrors), 1u);
    int first = 0, second = 0;
    for (const std::string& line : Log()) {
        first += line.find("/a/first.orbak: ") != std::string::npos;
        second += line.find("/b/sub/second.orbak: ") != std::string::npos;
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Log().size(), 3u);
}

// "Open Log File" hands the log's path to the "open" command, here a
// program that shows it by removing the file; without a log it starts none.
TEST_F(HCellVerTest, OpenLogFileOpensTheLogOfTheLastRun)
{
    orbak_platform::SetOpenCommandProgram("rm");
    HCellVerTestUtil util;
    const std::string log = m_root + "/HCellVerTest.log";
    EXPECT_FALSE(util.Processing(HCellVerTestUtil_OpenLogFile()).IsObj());
    Run();
    ASSERT_TRUE(fs::exists(log));
    EXPECT_FALSE(util.Processing(HCellVerTestUtil_OpenLogFile()).IsObj());
    EXPECT_FALSE(fs::exists(log));
    orbak_platform::SetOpenCommandProgram(nullptr);
}

// The sample file target's seeds: the samples of every object class.
ORBAK_SEED_WRITER(SampleFiles)
{
    Module();
    HCellVerTestUtil util;
    ASSERT_TRUE(util.WriteSamples(Path<char>(SeedFolder("SampleFile").c_str())));
}

} // namespace HCellVerTestUtil_test
