#include "system/PopupCellManager.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "platform/system/PlatformScript.h"
#include "platform/system/RecordingSysIO.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/CellTesting.h"
#include "testing/TempDir.h"
#include "testing/SeedWriters.h"
#include "testing/TestOpener.h"

namespace PopupCellManager_test {

namespace fs = std::filesystem;

using orbak_platform::RecordingSysIO;
using orbak_testing::Bytes;

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterSceneCells});

std::vector<std::string> Entries(const PopupCellManager& manager)
{
    std::vector<std::string> names;
    for (int i = 0; i < manager.Count(); i++)
        names.push_back(manager.Name(i));
    return names;
}

std::vector<std::string> RegularFilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files.push_back(e.path().string());
    return files;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A preset file of chunks as the program writes them, each holding data.
void WriteChunkFile(const std::string& path, std::uint64_t key, const char* version,
                    const std::vector<Bytes>& datas)
{
    Container<Chunk> list;
    for (const Bytes& data : datas) {
        Chunk& chunk = list.AddNew(1);
        chunk.m_skey = key;
        chunk.m_version.SetString(version);
        MemBlockWriter writer(chunk.m_data);
        if (!data.empty()) {
            ASSERT_TRUE(writer.WriteNextRaw(data.data(), data.size()));
        }
    }
    HddGate gate(Path<char>(path.c_str()));
    ASSERT_TRUE(WriteChunks(gate, list));
}

// A cell whose marks are cleared, so that a load shows in them.
std::unique_ptr<PopupDistSize1D> Size(double document_units)
{
    auto size = std::make_unique<PopupDistSize1D>();
    size->DistM().m_value = document_units;
    size->Refresh();
    return size;
}

// Every test: a temporary HOME holding the preset path "<HOME>/My Presets"
// (a blank in it), a fresh option tree and the recording service.
class PresetPopup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_io.Reset();
        m_presets = m_home.Path() + "/My Presets";
        m_folder = m_presets + "/Size1D";
        g_opt.ResetObj();
        g_opt.MoveObj(new Opt());
        SetPresetPath(m_presets.c_str());
    }
    void TearDown() override
    {
        orbak_testing::ResetTestOpener();
        m_io.Reset();
        // Leave no tree behind: the next fixture in the same process (the seed
        // writers run in one) starts from none.
        g_opt.ResetObj();
    }

    static void SetPresetPath(const char* path)
    {
        GlobalOpt& global = g_opt.ObjM().GlobalM();
        global.PresetPathTypeM().m_value = 1;
        global.PresetPathM().Set(DynamicString<char>(path));
    }

    // Saves size under name through the list's "<Save Preset>".
    void Save(PopupDistSize1D& size, const char* name)
    {
        PopupCellManager& popup = size.PopupManagerM();
        popup.Refresh();
        m_io.AnswerInput(name);
        popup.Select(popup.Count() - 2);
    }

    orbak_testing::TempHome m_home;
    RecordingSysIO& m_io = RecordingSysIO::Installed();
    std::string m_presets;
    std::string m_folder;
};

} // namespace

TEST_F(PresetPopup, WithoutPresetPathTheListStaysAndSelectIsIdle)
{
    SetPresetPath("");
    PopupDistSize1D size;
    PopupCellManager& popup = size.PopupManagerM();
    popup.Refresh();
    EXPECT_EQ(popup.Count(), 0);
    EXPECT_EQ(popup.Name(0), nullptr);
    for (int index : {-1, 0, 1, 2})
        popup.Select(index);
    EXPECT_TRUE(m_io.Calls().empty());
    EXPECT_FALSE(fs::exists(m_presets));

    // A list built before keeps its entries when the path goes.
    SetPresetPath(m_presets.c_str());
    popup.Refresh();
    SetPresetPath("");
    popup.Refresh();
    EXPECT_EQ(Entries(popup), (std::vector<std::string>{"<Save Preset>", "<Open Folder>"}));
}

TEST_F(PresetPopup, ListsOnlyTheFolderOwnPresetFilesThenTheCommands)
{
    const std::vector<std::string> commands{"<Save Preset>", "<Open Folder>"};
    PopupDistSize1D size;
    PopupCellManager& popup = size.PopupManagerM();
    EXPECT_EQ(popup.Count(), 0);

    popup.Refresh();  // no folder yet
    EXPECT_EQ(Entries(popup), commands);
    EXPECT_FALSE(fs::exists(m_folder));

    fs::create_directories(m_folder + "/Sub.orbak");
    WriteAll(m_folder + "/Sub.orbak/Deep.orbak", "");
    WriteAll(m_folder + "/notes.txt", "");
    WriteAll(m_folder + "/Tall.orbak.bak", "");
    WriteAll(m_presets + "/Elsewhere.orbak", "");
    popup.Refresh();
    EXPECT_EQ(Entries(popup), commands);

    WriteAll(m_folder + "/B.orbak", "");
    WriteAll(m_folder + "/A.orbak", "");
    popup.Refresh();
    std::vector<std::string> entries = Entries(popup);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(entries.begin() + 2, entries.end()), commands);
    EXPECT_TRUE((entries[0] == "A.orbak" && entries[1] == "B.orbak") ||
                (entries[0] == "B.orbak" && entries[1] == "A.orbak"));
    EXPECT_EQ(popup.Name(popup.Count()), nullptr);
    EXPECT_EQ(popup.Name(-1), nullptr);
}

TEST_F(PresetPopup, SavingWritesOneChunkFileListedBeforeTheCommands)
{
    auto size = Size(2.0);
    Save(*size, "Tall");

    // The length proposed the name.
    ASSERT_FALSE(m_io.Calls().empty());
    EXPECT_EQ(m_io.Calls().back().op, "InputString");
    EXPECT_EQ(m_io.Calls().back().text, "2.00[m]");

    const std::string file = m_folder + "/Tall.orbak";
    EXPECT_EQ(RegularFilesBelow(m_home.Path()), std::vector<std::string>{file});
    Container<Chunk> list;
    HddGate gate(Path<char>(file.c_str()));
    ASSERT_TRUE(ReadChunks(gate, list));
    ASSERT_EQ(list.Count(), 1);
    const Chunk& chunk = list.Get(0);
    EXPECT_EQ(chunk.m_skey, 0x73680679045b384eu);
    EXPECT_STREQ(chunk.m_version.String(), "2018.3100");
    EXPECT_EQ(chunk.m_reserved, 0u);
    EXPECT_EQ(chunk.m_child_count, 0);
    EXPECT_EQ(orbak_testing::Contents(chunk.m_data), orbak_testing::Exported(*size));

    EXPECT_EQ(Entries(size->PopupManager()),
              (std::vector<std::string>{"Tall.orbak", "<Save Preset>", "<Open Folder>"}));
    // Saving is not a change of the cell.
    EXPECT_FALSE(size->IsDirt());

    // The same name again replaces the file.
    size->DistM().m_value = 3.0;
    Save(*size, "Tall");
    Container<Chunk> again;
    HddGate gate_again(Path<char>(file.c_str()));
    ASSERT_TRUE(ReadChunks(gate_again, again));
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(orbak_testing::Contents(again.Get(0).m_data), orbak_testing::Exported(*size));
    EXPECT_EQ(size->PopupManager().Count(), 3);
}

// A save that fails part way (the disk is full) leaves the preset it would
// have replaced whole, and nothing beside it.
TEST_F(PresetPopup, AFailedOverwriteLeavesTheOldPresetWhole)
{
    auto size = Size(2.0);
    Save(*size, "Tall");
    const std::string file = m_folder + "/Tall.orbak";
    const std::string old = ReadAll(file);
    ASSERT_GT(old.size(), 40u);

    size->DistM().m_value = 3.0;
    const int code = orbak_testing::InChildWithFileLimit(40, [&] {
        Save(*size, "Tall");
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_EQ(RegularFilesBelow(m_home.Path()), std::vector<std::string>{file});

    auto loaded = Size(1.0);
    PopupCellManager& popup = loaded->PopupManagerM();
    popup.Refresh();
    popup.Select(0);
    EXPECT_EQ(loaded->Dist().m_value, 2.0);
}

TEST_F(PresetPopup, TheProposedNameIsAFileNameAsItStands)
{
    RecordingSysIO::SetMasterScale(0.01);
    auto size = Size(150.0);
    Save(*size, "1.50[m]");
    EXPECT_TRUE(fs::is_regular_file(m_folder + "/1.50[m].orbak"));
    EXPECT_EQ(Entries(size->PopupManager()).front(), "1.50[m].orbak");
}

// A cancelled dialog answers the empty text; a name that is not one file of
// the folder (it would write elsewhere, or make folders) is refused too.
TEST_F(PresetPopup, ANameThatIsNotOneFileOfTheFolderWritesNothing)
{
    auto size = Size(2.0);
    for (const char* name : {"", "../Tall", "Sub/Tall", "/Tall", ".", "..", "/"}) {
        Save(*size, name);
        EXPECT_TRUE(!fs::exists(m_presets) || RegularFilesBelow(m_presets).empty()) << name;
        EXPECT_TRUE(RegularFilesBelow(m_home.Path()).empty()) << name;
        EXPECT_EQ(Entries(size->PopupManager()), (std::vector<std::string>{"<Save Preset>", "<Open Folder>"}))
            << name;
    }
    EXPECT_FALSE(size->IsDirt());
}

TEST_F(PresetPopup, APresetKeepsItsLengthAcrossCellsAndDocumentUnits)
{
    RecordingSysIO::SetMasterScale(0.01);
    auto saved = Size(150.0);
    Save(*saved, "Tall");

    auto other = Size(7.0);
    PopupCellManager& popup = other->PopupManagerM();
    popup.Refresh();
    ASSERT_STREQ(popup.Name(0), "Tall.orbak");
    popup.Select(0);
    EXPECT_EQ(other->Dist().m_value, 150.0);
    EXPECT_TRUE(other->IsDirt());
    EXPECT_TRUE(other->DistTag().IsDirt());

    // Loaded is changed, even where the value was the preset's already.
    auto same = Size(150.0);
    same->PopupManagerM().Refresh();
    same->PopupManagerM().Select(0);
    EXPECT_TRUE(same->IsDirt());
    EXPECT_TRUE(same->DistTag().IsDirt());

    // A document in millimetres gets the same 1.5 m.
    RecordingSysIO::SetMasterScale(0.001);
    auto in_mm = Size(7.0);
    in_mm->PopupManagerM().Refresh();
    in_mm->PopupManagerM().Select(0);
    EXPECT_DOUBLE_EQ(in_mm->Dist().m_value, 1500.0);
}

TEST_F(PresetPopup, TheChunkClassIsNotComparedWithTheOwner)
{
    DistSize1D plain;
    plain.DistM().m_value = 4.0;
    WriteChunkFile(m_folder + "/Plain.orbak", DistSize1D::CellSKeyStat(), "2018.3100",
                   {orbak_testing::Exported(plain)});
    auto size = Size(1.0);
    size->PopupManagerM().Refresh();
    size->PopupManagerM().Select(0);
    EXPECT_EQ(size->Dist().m_value, 4.0);
}

TEST_F(PresetPopup, ARefusedFileChangesNothing)
{
    DistSize1D source;
    source.DistM().m_value = 4.0;
    const Bytes data = orbak_testing::Exported(source);
    const std::uint64_t key = PopupDistSize1D::CellSKeyStat();

    WriteChunkFile(m_folder + "/Saved.orbak", key, "2018.3100", {data});
    const std::string saved = ReadAll(m_folder + "/Saved.orbak");
    WriteChunkFile(m_folder + "/Two.orbak", key, "2018.3100", {data, data});
    WriteChunkFile(m_folder + "/None.orbak", key, "2018.3100", {});
    WriteChunkFile(m_folder + "/NoData.orbak", key, "2018.3100", {Bytes{}});
    WriteChunkFile(m_folder + "/Newer.orbak", key, "2099.0000", {data});
    WriteAll(m_folder + "/Cut.orbak", saved.substr(0, saved.size() - 1));
    WriteAll(m_folder + "/Longer.orbak", saved + '\0');
    WriteAll(m_folder + "/Empty.orbak", "");

    auto size = Size(1.0);
    PopupCellManager& popup = size->PopupManagerM();
    popup.Refresh();
    const Bytes before = orbak_testing::Exported(*size);
    int refused = 0;
    for (int i = 0; i < popup.Count() - 2; i++) {
        const std::string name = popup.Name(i);
        if (name == "Saved.orbak")
            continue;
        refused++;
        popup.Select(i);
        EXPECT_EQ(orbak_testing::Exported(*size), before) << name;
        EXPECT_FALSE(size->IsDirt()) << name;
    }
    EXPECT_EQ(refused, 7);

    // The file itself is loadable: the refusals came from their damage.
    for (int i = 0; i < popup.Count(); i++)
        if (std::string(popup.Name(i)) == "Saved.orbak")
            popup.Select(i);
    EXPECT_EQ(size->Dist().m_value, 4.0);
}

TEST_F(PresetPopup, OpenFolderGivesTheOpenerTheFolderAsOneArgument)
{
    const std::string log = m_home.Path() + "/opener.log";
    orbak_testing::UseTestOpener(log);

    PopupDistSize1D size;
    PopupCellManager& popup = size.PopupManagerM();
    popup.Refresh();
    popup.Select(popup.Count() - 1);
    popup.Select(popup.Count() + 3);
    EXPECT_EQ(ReadAll(log), m_folder + "\n" + m_folder + "\n");

    // The path emptied since the list was built: nothing opens.
    SetPresetPath("");
    popup.Select(popup.Count() - 1);
    EXPECT_EQ(ReadAll(log), m_folder + "\n" + m_folder + "\n");
    EXPECT_TRUE(m_io.Calls().empty());
}

// The fuzz target's seed inputs are files of these tests; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER_F(PresetPopup, PresetFiles)
{
    const std::string seed_folder = orbak_testing::SeedFolder("PresetPopup");
    const char* folder = seed_folder.c_str();
    RecordingSysIO::SetMasterScale(0.01);
    auto size = Size(150.0);
    Save(*size, "Tall");
    SnapOpt snap;
    PresetPopupCellManager snap_popup(snap, "Size1D");
    snap_popup.Refresh();
    m_io.AnswerInput("Snap");
    snap_popup.Select(snap_popup.Count() - 2);
    PopupRailingObjOpt railing;
    railing.HighM().m_value = 110;
    railing.PostM() = 2;
    PresetPopupCellManager railing_popup(railing, "Size1D");
    railing_popup.Refresh();
    m_io.AnswerInput("Railing");
    railing_popup.Select(railing_popup.Count() - 2);
    PopupWindowOpt window;
    window.SidesM().m_value = 12;
    window.OutFrameM().m_value = 1;
    window.InFrameSizeM().m_value = 0.06;
    PresetPopupCellManager window_popup(window, "Size1D");
    window_popup.Refresh();
    m_io.AnswerInput("Window");
    window_popup.Select(window_popup.Count() - 2);
    for (const char* name : {"Tall", "Snap", "Railing", "Window"})
        fs::copy_file(m_folder + "/" + name + ".orbak", std::string(folder) + "/" + name,
                      fs::copy_options::overwrite_existing);
    DistSize1D source;
    WriteChunkFile(std::string(folder) + "/two-chunks", PopupDistSize1D::CellSKeyStat(), "2018.3100",
                   {orbak_testing::Exported(source), orbak_testing::Exported(source)});
}

}  // namespace PopupCellManager_test
