#include "Scene/Modules/Opt/OptionsIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/TempDir.h"
#include "testing/SeedWriters.h"

namespace OptionsIO_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

Bytes FileContent(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes RecordImage(const s_C4Options& record)
{
    const auto* image = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(image, image + sizeof(record));
}

// Marked cells and tags anywhere in the tree.
int CountMarks(const HCell& cell)
{
    int marks = cell.IsDirt() ? 1 : 0;
    for (int i = 0; i < cell.Tags().Count(); i++) {
        const BTag& btag = cell.Tags().Get(i);
        marks += btag.IsDirt() ? 1 : 0;
        if (!btag.IsTag() || !static_cast<const Tag&>(btag).IsData())
            continue;
        const Cell& value = static_cast<const Tag&>(btag).Get();
        if (Cell::IsInherited(value.CellSKey(), CellKey::HCell))
            marks += CountMarks(static_cast<const HCell&>(value));
    }
    return marks;
}

// ------------------------------------------------------ stored tag streams

// One record of a tag stream as read back: its name, value key, version text
// and the value's own bytes (a group's: its tag stream).
struct StoredRecord {
    std::string name;
    std::uint64_t key = 0;
    std::string version;
    Bytes value;
};

template <class T>
T Take(const Bytes& in, std::size_t& pos)
{
    T value{};
    EXPECT_LE(pos + sizeof(T), in.size());
    if (pos + sizeof(T) <= in.size())
        std::memcpy(&value, in.data() + pos, sizeof(T));
    pos += sizeof(T);
    return value;
}

std::string TakeText(const Bytes& in, std::size_t& pos)
{
    const std::int32_t count = Take<std::int32_t>(in, pos);
    std::string text;
    for (std::int32_t i = 0; i < count; i++)
        text += static_cast<char>(Take<std::int16_t>(in, pos));
    return text;
}

// The records of a whole tag stream.
std::vector<StoredRecord> Records(const Bytes& stream)
{
    std::size_t pos = 0;
    const std::int32_t count = Take<std::int32_t>(stream, pos);
    std::vector<StoredRecord> records;
    for (std::int32_t i = 0; i < count && pos < stream.size(); i++) {
        StoredRecord record;
        record.name = TakeText(stream, pos);
        record.key = Take<std::uint64_t>(stream, pos);
        const std::uint64_t size = Take<std::uint64_t>(stream, pos);
        const std::size_t end = pos + size;
        record.version = TakeText(stream, pos);
        if (pos >= end || end > stream.size()) {
            ADD_FAILURE() << "a record runs past its size or the stream";
            break;
        }
        record.value.assign(stream.begin() + static_cast<std::ptrdiff_t>(pos),
                            stream.begin() + static_cast<std::ptrdiff_t>(end - 1));
        records.push_back(record);
        pos = end;
    }
    EXPECT_EQ(records.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(pos, stream.size());
    return records;
}

Bytes Stream(const std::vector<StoredRecord>& records)
{
    StreamBuilder stream;
    stream.Count(static_cast<std::int32_t>(records.size()));
    for (const StoredRecord& record : records)
        stream.Record(record.name.c_str(), record.key, record.value, record.version.c_str());
    return stream.Get();
}

StoredRecord& Named(std::vector<StoredRecord>& records, const std::string& name)
{
    for (StoredRecord& record : records)
        if (record.name == name)
            return record;
    ADD_FAILURE() << "no record " << name;
    return records.front();
}

// ------------------------------------------------------ start-up and shut-down

// Every test under a HOME of its own, with the options replayed as the host
// adapter's start-up and shut-down run them.
class OptionsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordingSysIO::Installed().Reset();
        ASSERT_FALSE(g_c4options.IsObj() || g_opt.IsObj() || s_lib_root.IsObj());
    }
    void TearDown() override { DeleteAll(); }

    // A new record, a new tree, then the files.
    bool StartUp()
    {
        g_c4options.Alloc();
        g_opt.MoveObj(new Opt());
        return LoadOptions(g_c4options, g_opt);
    }
    // The last save, then the library root, the tree and the record.
    void ShutDown()
    {
        SaveOptions(g_c4options, g_opt);
        DeleteAll();
    }
    static void DeleteAll()
    {
        s_lib_root.ResetObj();
        g_opt.ResetObj();
        g_c4options.ResetObj();
    }

    std::string Folder() const { return m_home.Path() + "/Library/Preferences/Kelvoran/Cinema 4D/ver2018.3"; }
    std::string RecordFile() const { return Folder() + "/options.cfg"; }
    std::string TreeFile() const { return Folder() + "/options.cfgg"; }
    void MakeFolder() const { std::filesystem::create_directories(Folder()); }

    // The library root follows the live tree's preset path.
    static void ExpectLibraryRootOfTheTree()
    {
        ASSERT_TRUE(s_lib_root.IsObj());
        ASSERT_TRUE(s_lib_root->IsPresetPath());
        EXPECT_EQ(&s_lib_root->PresetPath(), &g_opt->Global().PresetPath().m_value);
    }
    // Start-up refreshes the tree it built, as the add-to-library view's
    // shape-type list shows.
    static void ExpectInitialTree()
    {
        Opt fresh;
        fresh.Refresh();
        EXPECT_EQ(Exported(g_opt.Obj()), Exported(fresh));
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    }

    // The stream SaveOptions writes for the tree as start-up builds it.
    Bytes SavedInitialTree()
    {
        StartUp();
        ShutDown();
        return FileContent(TreeFile());
    }

    TempHome m_home;
};

TEST_F(OptionsFiles, FirstStartInAnEmptyHomeKeepsTheNewRecordAndTheBuiltTree)
{
    EXPECT_FALSE(StartUp());
    Bytes expected(488, 0);
    const std::uint8_t version[8] = {0x0a, 0xd7, 0xa3, 0x70, 0x3d, 0x89, 0x9f, 0x40};
    std::memcpy(expected.data(), version, 8);
    for (int at : {312, 360, 408, 456})
        std::memset(expected.data() + at, 0xff, 4);
    EXPECT_EQ(RecordImage(g_c4options.Obj()), expected);
    ExpectInitialTree();
    ExpectLibraryRootOfTheTree();
    // Reading makes no folder.
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/Library"));
}

TEST_F(OptionsFiles, RecordFileGivesTheWholeRecordItsHeadOrNothingByLength)
{
    // A file unlike a new record in every byte, with the version 5.5.
    Bytes file(488);
    for (std::size_t i = 0; i < file.size(); i++)
        file[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const double v55 = 5.5;
    std::memcpy(file.data(), &v55, 8);

    s_C4Options built;
    built.version = s_C4Options::kVersion;
    const Bytes new_record = RecordImage(built);
    struct Case {
        std::size_t length;
        std::size_t taken;
        bool answer;
    } cases[] = {{0, 0, false}, {20, 0, false}, {32, 32, false}, {100, 32, false}, {487, 32, false}, {488, 488, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        MakeFolder();
        PutFile(RecordFile(), Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(c.length)));
        EXPECT_EQ(StartUp(), c.answer);
        Bytes expected = new_record;
        for (std::size_t i = 8; i < c.taken; i++)
            expected[i] = file[i];
        // The blocks' empty bytes stay zero whatever the file holds.
        for (int block = 0; block < 4; block++)
            std::memset(expected.data() + 296 + 48 * block + 8, 0, 8);
        EXPECT_EQ(RecordImage(g_c4options.Obj()), expected);
        // Written back as loaded, with the version 2018.31.
        ShutDown();
        EXPECT_EQ(FileContent(RecordFile()), expected);
        std::filesystem::remove_all(Folder());
    }
}

TEST_F(OptionsFiles, SaveWritesTheRecordAndTheTreeAndClearsEveryMark)
{
    // Folders made with 0775 whatever the process's mask.
    const mode_t mask = ::umask(0);
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    ASSERT_GT(CountMarks(g_opt.Obj()), 0);
    EXPECT_TRUE(SaveOptions(g_c4options, g_opt));
    ::umask(mask);
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);

    for (const std::string& level : {m_home.Path() + "/Library/Preferences/Kelvoran",
                                     m_home.Path() + "/Library/Preferences/Kelvoran/Cinema 4D", Folder()}) {
        struct stat st {};
        ASSERT_EQ(::stat(level.c_str(), &st), 0) << level;
        EXPECT_EQ(st.st_mode & 07777, 0775u) << level;
    }
    EXPECT_EQ(FileContent(RecordFile()), RecordImage(g_c4options.Obj()));

    const Bytes tree = FileContent(TreeFile());
    const Bytes head = {0x5a, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x47, 0x00, 0x6c, 0x00, 0x6f, 0x00,
                        0x62, 0x00, 0x61, 0x00, 0x6c, 0x00, 0x18, 0xb8, 0x93, 0xca, 0x1d, 0xe3, 0xb8, 0x43};
    ASSERT_GE(tree.size(), head.size());
    EXPECT_EQ(Bytes(tree.begin(), tree.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    EXPECT_EQ(tree, Exported(g_opt.Obj()));
    const std::vector<StoredRecord> records = Records(tree);
    ASSERT_EQ(records.size(), 90u);
    for (int i = 0; i < 90; i++) {
        SCOPED_TRACE(i);
        const Tag& tag = static_cast<const Tag&>(g_opt->Tags().Get(i));
        EXPECT_EQ(records[i].name, tag.Name().String());
        EXPECT_EQ(records[i].key, tag.Get().CellSKey());
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"options.cfg", "options.cfgg"}));
}

TEST_F(OptionsFiles, SaveWithAnEmptyHolderWritesNothing)
{
    g_opt.MoveObj(new Opt());
    EXPECT_FALSE(SaveOptions(g_c4options, g_opt));
    g_c4options.Alloc();
    g_opt.ResetObj();
    EXPECT_FALSE(SaveOptions(g_c4options, g_opt));
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() + "/Library"));
}

TEST_F(OptionsFiles, SavedTreeComesBackUnmarkedWithEveryChangedValue)
{
    const std::string presets = m_home.Path() + "/my presets";
    StartUp();
    Opt& opt = g_opt.ObjM();
    opt.SnapDataM().SnapPixDirt().m_value = 25;
    opt.CloneRailM().GapDirt().Set(2.5);
    opt.GlobalM().PresetPathTypeDirt() = 1;
    opt.GlobalM().PresetPathDirt().Set(presets.c_str());
    ShutDown();

    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
    EXPECT_DOUBLE_EQ(g_opt->CloneRail().Gap().m_value, 2.5);
    EXPECT_EQ(g_opt->Global().PresetPathType().Get(), 1);
    EXPECT_STREQ(g_opt->Global().PresetPath().m_value.String(), presets.c_str());
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    ExpectLibraryRootOfTheTree();
    EXPECT_STREQ(s_lib_root->LibPath().String(), presets.c_str());
}

// Each record of the tree file stands alone: what the root lacks is skipped,
// what the file lacks keeps its built value, and a group whose record cannot
// be read keeps all of its built values.
TEST_F(OptionsFiles, TreeFileRecordsLoadEachOnItsOwn)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().AutoLockDirt().m_value = 0;
    g_opt.ObjM().FixDirt().m_value = 1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());

    struct Case {
        const char* what;
        void (*edit)(std::vector<StoredRecord>&);
        int snap_pix, auto_lock, fix;
    } cases[] = {
        {"the file lacks \"Fix\"",
         [](std::vector<StoredRecord>& r) { r.erase(r.begin() + Opt::TagIndexByName("Fix")); }, 25, 0, 0},
        {"a tag the root does not know",
         [](std::vector<StoredRecord>& r) {
             r.insert(r.begin() + 3, StoredRecord{"NoSuchTag", CellKey::IntCell, kCurrentText, {5, 0, 0, 0}});
         },
         25, 0, 1},
        {"\"Fix\" under another value key",
         [](std::vector<StoredRecord>& r) { Named(r, "Fix").key = CellKey::DblCell; }, 25, 0, 0},
        {"SnapData with Mode 7",
         [](std::vector<StoredRecord>& r) {
             StoredRecord& snap = Named(r, "SnapData");
             std::vector<StoredRecord> tags = Records(snap.value);
             const std::int32_t seven = 7;
             std::memcpy(Named(tags, "Mode").value.data(), &seven, 4);
             snap.value = Stream(tags);
         },
         10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StoredRecord> records = Records(saved);
        c.edit(records);
        MakeFolder();
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, c.snap_pix);
        EXPECT_EQ(g_opt->AutoLock().m_value, c.auto_lock);
        EXPECT_EQ(g_opt->Fix().m_value, c.fix);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
        DeleteAll();
    }
}

// Files written before the debug object had options hold "Doctor" as an
// empty block: they load, and the block keeps the values it was built with.
TEST_F(OptionsFiles, DoctorIsSavedAndAnOlderEmptyDoctorLoadsAsBuilt)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().DoctorM().DivCountDirt().m_value = 4;
    g_opt.ObjM().DoctorM().IsoDirt() = 3;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Doctor().DivCount().m_value, 4);
    EXPECT_EQ(g_opt->Doctor().Iso().Get(), 3);
    DeleteAll();

    std::vector<StoredRecord> records = Records(saved);
    Named(records, "Doctor").value = StreamBuilder().Count(0).Get();
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
    const DocObjData built;
    EXPECT_EQ(Exported(g_opt->Doctor()), Exported(built));
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
}

// Files written before the round and profile edits had options hold "Round"
// and "Profile" as empty blocks: they load with the blocks' defaults.
TEST_F(OptionsFiles, RoundAndProfileAreSavedAndOlderEmptyBlocksLoadWithDefaults)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().RoundM().ModeDirt() = 2;
    g_opt.ObjM().RoundM().AngleThreshDirt().m_value = 0.5;
    g_opt.ObjM().RoundM().ShowHndDirt().m_value = 0;
    g_opt.ObjM().ProfileM().PlacementDirt() = 1;
    g_opt.ObjM().ProfileM().PivotDirt().m_value = Vec2<double>(0.25, 0.75);
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Round().Mode().Get(), 2);
    EXPECT_EQ(g_opt->Round().AngleThresh().m_value, 0.5);
    EXPECT_EQ(g_opt->Round().ShowHnd().m_value, 0);
    EXPECT_EQ(g_opt->Round().ShowRadius().m_value, 1);
    EXPECT_EQ(g_opt->Profile().Placement().Get(), 1);
    EXPECT_EQ(g_opt->Profile().Pivot().m_value, Vec2<double>(0.25, 0.75));
    DeleteAll();

    std::vector<StoredRecord> records = Records(saved);
    Named(records, "Round").value = StreamBuilder().Count(0).Get();
    Named(records, "Profile").value = StreamBuilder().Count(0).Get();
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
    EXPECT_EQ(g_opt->Round().Mode().Get(), 0);
    EXPECT_EQ(g_opt->Round().AngleThresh().m_value, 0.0349);
    EXPECT_EQ(g_opt->Round().ShowHnd().m_value, 1);
    EXPECT_EQ(g_opt->Round().ShowRadius().m_value, 1);
    EXPECT_EQ(g_opt->Profile().Placement().Get(), 0);
    EXPECT_EQ(g_opt->Profile().Pivot().m_value, Vec2<double>(0.5, 0.5));
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
}

// Files written before the boolean objects had options hold "BoolOpt" as an
// empty block: it loads with the defaults; a block's tags read by name.
TEST_F(OptionsFiles, BoolOptIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().BoolOptM().BoolModeDirt() = 3;
    g_opt.ObjM().BoolOptM().ReduceDirt().m_value = 0;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->BoolOpt().BoolMode().Get(), 3);
    EXPECT_EQ(g_opt->BoolOpt().Reduce().m_value, 0);
    DeleteAll();

    // An older version's block finds its tags by name, in any order.
    const struct {
        Bytes block;
        const char* version;
        std::int32_t mode;
        std::int32_t reduce;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 0, 1},
        {StreamBuilder()
             .Count(2)
             .Record("Reduce", CellKey::IntCell, ValueBytes(std::int32_t{0}))
             .Record("BoolMode", CellKey::ec_BoolMode, ValueBytes(std::int32_t{2}))
             .Get(),
         "2017.0 c4d", 2, 0},
    };
    for (const auto& c : cases) {
        std::vector<StoredRecord> records = Records(saved);
        Named(records, "BoolOpt").value = c.block;
        if (c.version != nullptr)
            Named(records, "BoolOpt").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->BoolOpt().BoolMode().Get(), c.mode);
        EXPECT_EQ(g_opt->BoolOpt().Reduce().m_value, c.reduce);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
        DeleteAll();
    }
}

// The railing block is stored as its 36 tags, distances in metres; files
// written before it had tags hold an empty block, which loads with the
// defaults, and an older block's tags read by name, in any order.
TEST_F(OptionsFiles, RailingIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().RailingM().HighDirt().m_value = 1.1;
    g_opt.ObjM().RailingM().FillHDirt() = 4;
    g_opt.ObjM().RailingM().SubRailCountDirt().m_value = 3;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> railing = Records(Named(records, "Railing").value);
    ASSERT_EQ(railing.size(), 36u);
    EXPECT_EQ(railing[0].name, "SidesPerSeg");
    EXPECT_EQ(railing[1].name, "High");
    EXPECT_EQ(railing[1].key, CellKey::DistCell);
    EXPECT_EQ(railing[1].value, ValueBytes(1.1));
    EXPECT_EQ(railing[4].key, CellKey::ec_RailProfile);
    EXPECT_EQ(railing[4].value, ValueBytes(std::int32_t{3}));
    EXPECT_EQ(railing[12].value, ValueBytes(std::int32_t{3}));
    EXPECT_EQ(railing[31].name, "FillH");
    EXPECT_EQ(railing[31].value, ValueBytes(std::int32_t{4}));
    EXPECT_EQ(railing[35].name, "FillStartEndDrift");
    EXPECT_EQ(railing[35].value, ValueBytes(0.02));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Railing().High().m_value, 1.1);
    EXPECT_EQ(g_opt->Railing().FillH().Get(), 4);
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        double high;
        std::int32_t fill_h;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 0.9, 2},
        {StreamBuilder()
             .Count(2)
             .Record("FillH", CellKey::ec_RailFillingH, ValueBytes(std::int32_t{1}))
             .Record("High", CellKey::DistCell, ValueBytes(1.25))
             .Get(),
         "2017.0 c4d", 1.25, 1},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Railing").value = c.block;
        if (c.version != nullptr)
            Named(records, "Railing").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Railing().High().m_value, c.high);
        EXPECT_EQ(g_opt->Railing().FillH().Get(), c.fill_h);
        EXPECT_EQ(g_opt->Railing().SubRailCount().m_value, 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
        DeleteAll();
    }
}

// The line railing block is stored as its four tags; files written before it
// had tags hold an empty block, which loads with the defaults.
TEST_F(OptionsFiles, LineRailingIsSavedAndAnOlderEmptyBlockLoads)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().LineRailingM().ModeDirt() = 2;
    g_opt.ObjM().LineRailingM().ShowAngDirt().m_value = 1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> line = Records(Named(records, "LineRailing").value);
    const struct {
        const char* name;
        std::uint64_t key;
        std::int32_t value;
    } expected[] = {{"Mode", CellKey::ec_LineType, 2},
                    {"ShowDist", CellKey::IntCell, 0},
                    {"ShowAng", CellKey::IntCell, 1},
                    {"ShowWght", CellKey::IntCell, 0}};
    ASSERT_EQ(line.size(), std::size(expected));
    for (std::size_t i = 0; i < line.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line[i].name, expected[i].name);
        EXPECT_EQ(line[i].key, expected[i].key);
        EXPECT_EQ(line[i].value, ValueBytes(expected[i].value));
    }
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->LineRailing().Mode().m_value, 2);
    DeleteAll();

    Named(records, "LineRailing").value = StreamBuilder().Count(0).Get();
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
    EXPECT_EQ(g_opt->LineRailing().Mode().m_value, 0);
    EXPECT_EQ(g_opt->LineRailing().ShowAng().m_value, 0);
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    DeleteAll();
}

// The extrude and info groups are stored as their integer tags at the tree's
// indices 62 and 64; a changed "ShowPntId" comes back and a reset clears it.
TEST_F(OptionsFiles, ExtrudeAndInfoAreSavedAndAResetGivesTheirDefaults)
{
    StartUp();
    g_opt.ObjM().InfoM().ShowPntIdDirt().m_value = 1;
    ShutDown();
    std::vector<StoredRecord> records = Records(FileContent(TreeFile()));
    ASSERT_EQ(records.size(), 90u);
    const struct {
        int index;
        const char* group;
        std::uint64_t key;
        std::vector<std::pair<const char*, std::int32_t>> tags;
    } groups[] = {
        {62, "Extrude", 0x69717645f7c58f6d,
         {{"Grouping", 1}, {"Thickness", 1}, {"AutoSurf", 1}, {"ShowHnd", 1}, {"ShowDim", 1}}},
        {64, "Info", 0x456211a81dc8d50e, {{"ShowGeom", 1}, {"ShowMat", 1}, {"ShowPolId", 0}, {"ShowPntId", 1}}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        EXPECT_EQ(Opt::TagIndexByName(g.group), g.index);
        EXPECT_EQ(records[g.index].name, g.group);
        EXPECT_EQ(records[g.index].key, g.key);
        const std::vector<StoredRecord> tags = Records(records[g.index].value);
        ASSERT_EQ(tags.size(), g.tags.size());
        for (std::size_t i = 0; i < tags.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tags[i].name, g.tags[i].first);
            EXPECT_EQ(tags[i].key, CellKey::IntCell);
            EXPECT_EQ(tags[i].value, ValueBytes(g.tags[i].second));
        }
    }

    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Info().ShowPntId().m_value, 1);
    EXPECT_EQ(g_opt->Info().ShowPolId().m_value, 0);
    ASSERT_TRUE(g_opt.ObjM().ResetToDefaults());
    EXPECT_EQ(g_opt->Info().ShowPntId().m_value, 0);
    EXPECT_EQ(g_opt->Info().ShowGeom().m_value, 1);
    EXPECT_EQ(g_opt->Extrude().ShowDim().m_value, 1);
    ShutDown();
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Info().ShowPntId().m_value, 0);
}

// The cut group is stored as its 17 tags at the tree's index of "Cut"; a
// changed "CutMode" comes back and a reset gives every default again.
TEST_F(OptionsFiles, CutIsSavedAndAResetGivesItsDefaults)
{
    StartUp();
    g_opt.ObjM().CutM().CutModeDirt() = 2;
    g_opt.ObjM().CutM().CurDivDirt().m_value = 7;
    ShutDown();
    std::vector<StoredRecord> records = Records(FileContent(TreeFile()));
    const int index = Opt::TagIndexByName("Cut");
    ASSERT_GE(index, 0);
    ASSERT_LT(static_cast<std::size_t>(index), records.size());
    EXPECT_EQ(records[index].key, 0x2f9714cf7a2b60d5u);
    const std::vector<StoredRecord> tags = Records(records[index].value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"CutMode", CellKey::ec_CutMode, ValueBytes(std::int32_t{2})},
        {"SlcType", CellKey::ec_2D3D, ValueBytes(std::int32_t{0})},
        {"CurDiv", CellKey::IntCell, ValueBytes(std::int32_t{7})},
        {"KnifeBlades", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"KnifeBladeCount", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"KnifeBladeDist", CellKey::DistCell, ValueBytes(0.1)},
        {"LineMode", CellKey::ec_LineType, ValueBytes(std::int32_t{0})},
        {"RectMode", CellKey::ec_TRectMode, ValueBytes(std::int32_t{1})},
        {"CircMode", CellKey::ec_TCirMode, ValueBytes(std::int32_t{0})},
        {"ArcMode", CellKey::ec_TArcMode, ValueBytes(std::int32_t{1})},
        {"RectShowDim", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"LineShowDist", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"LineShowAng", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"LineShowWght", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"CircShowDim", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"ArcShowDim", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"ArcShowAng", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
    };
    ASSERT_EQ(tags.size(), std::size(expected));
    for (std::size_t i = 0; i < tags.size(); i++) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(tags[i].name, expected[i].name);
        EXPECT_EQ(tags[i].key, expected[i].key);
        EXPECT_EQ(tags[i].value, expected[i].value);
    }

    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Cut().CutMode().m_value, 2);
    EXPECT_EQ(g_opt->Cut().CurDiv().m_value, 7);
    ASSERT_TRUE(g_opt.ObjM().ResetToDefaults());
    EXPECT_EQ(g_opt->Cut().CutMode().m_value, 0);
    EXPECT_EQ(g_opt->Cut().CurDiv().m_value, 4);
    ShutDown();
}

// The four UV groups are stored as their tags at the tree's indices 28 to
// 31, the materials by name and colour, the sizes as their own blocks;
// changed values come back and a reset gives the defaults again.
TEST_F(OptionsFiles, UVGroupsAreSavedAndAResetGivesTheirDefaults)
{
    StartUp();
    g_opt.ObjM().UtilUVM().UvMapPointerDirt().m_value.SetString("Wood");
    g_opt.ObjM().UtilUVM().ApplyDirt().m_value = true;
    g_opt.ObjM().UtilUVM().ApplyMatDirt().m_value.SetString("Brick");
    g_opt.ObjM().RectUVM().UvModeDirt() = 2;
    g_opt.ObjM().QuadUVM().FlipUDirt().m_value = 1;
    g_opt.ObjM().RandUVM().ScaleDirt().m_value = 0.25;
    ShutDown();
    std::vector<StoredRecord> records = Records(FileContent(TreeFile()));
    using Row = std::pair<const char*, std::uint64_t>;
    const struct {
        int index;
        const char* group;
        std::uint64_t key;
        std::vector<Row> tags;
    } groups[] = {
        {28, "UtilUV", 0x0d3614514e036ba7,
         {{"UvMapPointer", CellKey::StringCell}, {"Apply", CellKey::BoolCell}, {"Only", CellKey::BoolCell},
          {"ApplyMat", CellKey::BMaterial}, {"OnlyMat", CellKey::BMaterial}, {"UvSize", CellKey::PopupUvSize},
          {"ShowDim", CellKey::BoolCell}}},
        {29, "RectUV", 0xe34b58dc6d50e3ed,
         {{"UvMode", CellKey::ec_UVRectMode}, {"DistPerc", CellKey::DblCell}, {"Align", CellKey::BoolCell},
          {"Angle", CellKey::AngleCell}, {"Back", CellKey::BoolCell}, {"Linked", CellKey::IntCell},
          {"Size", CellKey::PopupUvSize}, {"RectMode", CellKey::ec_TRectMode}, {"OrientHV", CellKey::ec_HV},
          {"Fix", CellKey::IntCell}, {"ShowDim", CellKey::IntCell}}},
        {30, "QuadUV", 0x54fd6d362d46dc51,
         {{"Mode", CellKey::ec_TQuadMode}, {"QuadTri", CellKey::IntCell}, {"OrientHV", CellKey::ec_HV},
          {"FlipU", CellKey::IntCell}, {"FlipV", CellKey::IntCell}, {"StretchU", CellKey::IntCell},
          {"StretchV", CellKey::IntCell}}},
        {31, "RandUV", 0xa916608b09070bda,
         {{"PosU", CellKey::DblCell}, {"PosV", CellKey::DblCell}, {"Rotate", CellKey::DblCell},
          {"Scale", CellKey::DblCell}}},
    };
    std::vector<std::vector<StoredRecord>> stored;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        EXPECT_EQ(Opt::TagIndexByName(g.group), g.index);
        ASSERT_LT(static_cast<std::size_t>(g.index), records.size());
        EXPECT_EQ(records[g.index].name, g.group);
        EXPECT_EQ(records[g.index].key, g.key);
        stored.push_back(Records(records[g.index].value));
        ASSERT_EQ(stored.back().size(), g.tags.size());
        for (std::size_t i = 0; i < g.tags.size(); i++) {
            SCOPED_TRACE(g.tags[i].first);
            EXPECT_EQ(stored.back()[i].name, g.tags[i].first);
            EXPECT_EQ(stored.back()[i].key, g.tags[i].second);
        }
    }
    EXPECT_EQ(stored[0][0].value.size(), 12u);
    EXPECT_EQ(stored[0][1].value, ValueBytes(std::uint8_t{1}));
    EXPECT_EQ(Records(stored[0][5].value).size(), 4u);
    EXPECT_EQ(stored[1][0].value, ValueBytes(std::int32_t{2}));
    EXPECT_EQ(stored[1][1].value, ValueBytes(0.01));
    EXPECT_EQ(stored[1][3].value, ValueBytes(0.017453292519943295));
    EXPECT_EQ(stored[1][7].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(stored[2][3].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(stored[3][3].value, ValueBytes(0.25));

    EXPECT_TRUE(StartUp());
    EXPECT_STREQ(g_opt->UtilUV().UvMapPointer().m_value.String(), "Wood");
    EXPECT_STREQ(g_opt->UtilUV().ApplyMat().Name(), "Brick");
    EXPECT_EQ(g_opt->RectUV().UvMode().m_value, 2);
    EXPECT_EQ(g_opt->QuadUV().FlipU().m_value, 1);
    ASSERT_TRUE(g_opt.ObjM().ResetToDefaults());
    EXPECT_FALSE(g_opt->UtilUV().Apply().m_value);
    EXPECT_EQ(g_opt->RectUV().UvMode().m_value, 0);
    EXPECT_EQ(g_opt->QuadUV().FlipU().m_value, 0);
    EXPECT_EQ(g_opt->RandUV().Scale().m_value, 0.0);
    ShutDown();
}

// The wall block is stored as its ten tags, Width as its size cell's
// stream; files written before it had tags hold an empty block, which loads
// with the defaults, and an older block's tags read by name, in any order.
TEST_F(OptionsFiles, WallIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().WallM().HeightDirt().m_value = 3.0;
    g_opt.ObjM().WallM().SideDirt() = 0;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> wall = Records(Named(records, "Wall").value);
    const struct {
        const char* name;
        std::uint64_t key;
    } expected[] = {
        {"CustSurf", CellKey::IntCell},     {"RightSurf", CellKey::StringCell},
        {"LeftSurf", CellKey::StringCell},  {"Side", CellKey::ec_LRC},
        {"Width", CellKey::PopupDistSize1D}, {"HeightType", CellKey::ec_2D3D},
        {"Height", CellKey::DistCell},      {"ShowId", CellKey::IntCell},
        {"ShowDist", CellKey::IntCell},     {"ShowAng", CellKey::IntCell},
    };
    ASSERT_EQ(wall.size(), std::size(expected));
    for (std::size_t i = 0; i < wall.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wall[i].name, expected[i].name);
        EXPECT_EQ(wall[i].key, expected[i].key);
    }
    EXPECT_EQ(wall[3].value, ValueBytes(std::int32_t{0}));
    EXPECT_EQ(wall[5].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(wall[6].value, ValueBytes(3.0));
    const std::vector<StoredRecord> width = Records(wall[4].value);
    ASSERT_EQ(width.size(), 1u);
    EXPECT_EQ(width[0].name, "Dist");
    EXPECT_EQ(width[0].value, ValueBytes(0.2));
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        double height;
        std::int32_t side;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 2.5, 2},
        {StreamBuilder()
             .Count(2)
             .Record("Height", CellKey::DistCell, ValueBytes(1.75))
             .Record("Side", CellKey::ec_LRC, ValueBytes(std::int32_t{1}))
             .Get(),
         "2017.0 c4d", 1.75, 1},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Wall").value = c.block;
        if (c.version != nullptr)
            Named(records, "Wall").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Wall().Height().m_value, c.height);
        EXPECT_EQ(g_opt->Wall().Side().Get(), c.side);
        EXPECT_EQ(g_opt->Wall().Width().Dist().m_value, 0.2);
        EXPECT_EQ(g_opt->Wall().HeightType().Get(), 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The roofs' groups ("Roof", "RectRoof", "NGonRoof") are stored as their
// tags; files written before the
// groups had tags hold empty blocks, which load with the defaults, and an
// older block's tags read by name, in any order.
TEST_F(OptionsFiles, RoofGroupsAreSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().RoofM().TypeDirt() = 2;
    g_opt.ObjM().RoofM().BackSlopeDirt().m_value = 0.5;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const struct {
        const char* name;
        std::uint64_t key;
    } roof_expected[] = {
        {"Type", CellKey::ec_RoofType},   {"SideSlope", CellKey::DblCell},   {"CustFrontBack", CellKey::IntCell},
        {"FrontSlope", CellKey::DblCell}, {"BackSlope", CellKey::DblCell},   {"RectShowDim", CellKey::IntCell},
        {"NGonShowDim", CellKey::IntCell}, {"LineShowId", CellKey::IntCell}, {"LineShowDist", CellKey::IntCell},
        {"LineShowAng", CellKey::IntCell}, {"Unify", CellKey::IntCell},
    };
    const std::vector<StoredRecord> roof = Records(Named(records, "Roof").value);
    ASSERT_EQ(roof.size(), std::size(roof_expected));
    for (std::size_t i = 0; i < roof.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(roof[i].name, roof_expected[i].name);
        EXPECT_EQ(roof[i].key, roof_expected[i].key);
    }
    EXPECT_EQ(roof[0].value, ValueBytes(std::int32_t{2}));
    EXPECT_EQ(roof[1].value, ValueBytes(0.7853981633974483));
    EXPECT_EQ(roof[4].value, ValueBytes(0.5));
    const std::vector<StoredRecord> rect = Records(Named(records, "RectRoof").value);
    ASSERT_EQ(rect.size(), 3u);
    EXPECT_EQ(rect[0].name, "Mode");
    EXPECT_EQ(rect[0].key, CellKey::ec_TRectMode);
    EXPECT_EQ(rect[0].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(rect[1].name, "Size");
    EXPECT_EQ(rect[1].key, CellKey::PopupRectToolSize);
    EXPECT_EQ(Records(rect[1].value).size(), 4u);
    EXPECT_EQ(rect[2].name, "OrientHV");
    EXPECT_EQ(rect[2].key, CellKey::ec_HV);
    const std::vector<StoredRecord> ngon = Records(Named(records, "NGonRoof").value);
    ASSERT_EQ(ngon.size(), 3u);
    EXPECT_EQ(ngon[0].name, "Mode");
    EXPECT_EQ(ngon[0].key, CellKey::ec_TCirMode);
    EXPECT_EQ(ngon[1].name, "TipEdge");
    EXPECT_EQ(ngon[1].key, CellKey::ec_RoofTipEdge);
    EXPECT_EQ(ngon[2].name, "Sides");
    EXPECT_EQ(ngon[2].key, CellKey::IntCell);
    EXPECT_EQ(ngon[2].value, ValueBytes(std::int32_t{8}));
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t type;
        double side, back;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 0, 0.7853981633974483, 0.7853981633974483},
        {StreamBuilder()
             .Count(2)
             .Record("BackSlope", CellKey::DblCell, ValueBytes(0.25))
             .Record("Type", CellKey::ec_RoofType, ValueBytes(std::int32_t{1}))
             .Get(),
         "2017.0 c4d", 1, 0.7853981633974483, 0.25},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Roof").value = c.block;
        if (c.version != nullptr)
            Named(records, "Roof").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Roof().Type().Get(), c.type);
        EXPECT_EQ(g_opt->Roof().SideSlope().m_value, c.side);
        EXPECT_EQ(g_opt->Roof().BackSlope().m_value, c.back);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The line roof's block is stored as its two tags; an empty block of older
// files loads with the defaults, an older block's tags read by name.
TEST_F(OptionsFiles, LineRoofIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().LineRoofM().SideDirt() = 0;
    g_opt.ObjM().LineRoofM().WidthDirt().m_value = 2.5;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> line = Records(Named(records, "LineRoof").value);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].name, "Side");
    EXPECT_EQ(line[0].key, CellKey::ec_LRC);
    EXPECT_EQ(line[0].value, ValueBytes(std::int32_t{0}));
    EXPECT_EQ(line[1].name, "Width");
    EXPECT_EQ(line[1].key, CellKey::DistCell);
    EXPECT_EQ(line[1].value, ValueBytes(2.5));
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t side;
        double width;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 2, 1.0},
        {StreamBuilder()
             .Count(2)
             .Record("Width", CellKey::DistCell, ValueBytes(0.75))
             .Record("Side", CellKey::ec_LRC, ValueBytes(std::int32_t{1}))
             .Get(),
         "2017.0 c4d", 1, 0.75},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "LineRoof").value = c.block;
        if (c.version != nullptr)
            Named(records, "LineRoof").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->LineRoof().Side().Get(), c.side);
        EXPECT_EQ(g_opt->LineRoof().Width().m_value, c.width);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The pipe block is stored as its twelve tags; files written before it had
// tags hold an empty block, which loads with the defaults, and an older
// block's tags read by name, in any order.
TEST_F(OptionsFiles, PipeIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().PipeM().RailDivDirt().m_value = 6;
    g_opt.ObjM().PipeM().ShapeTypeDirt() = 1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> pipe = Records(Named(records, "Pipe").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"Mode", CellKey::ec_PipePrim, ValueBytes(std::int32_t{0})},
        {"RailDiv", CellKey::IntCell, ValueBytes(std::int32_t{6})},
        {"ShapeType", CellKey::ec_PipeShape, ValueBytes(std::int32_t{1})},
        {"Sides", CellKey::IntCell, ValueBytes(std::int32_t{4})},
        {"Width", CellKey::DistCell, ValueBytes(0.1)},
        {"OfsMode", CellKey::ec_PipeOffset, ValueBytes(std::int32_t{0})},
        {"Offset", CellKey::DblCell, ValueBytes(0.5)},
        {"ShowId", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ShowDist", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ShowAng", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ShowWght", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ShowRad", CellKey::IntCell, ValueBytes(std::int32_t{0})},
    };
    ASSERT_EQ(pipe.size(), std::size(expected));
    for (std::size_t i = 0; i < pipe.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pipe[i].name, expected[i].name);
        EXPECT_EQ(pipe[i].key, expected[i].key);
        EXPECT_EQ(pipe[i].value, expected[i].value);
    }
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t rail_div;
        std::int32_t shape;
        double width;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 4, 0, 0.1},
        {StreamBuilder()
             .Count(2)
             .Record("Width", CellKey::DistCell, ValueBytes(0.25))
             .Record("ShapeType", CellKey::ec_PipeShape, ValueBytes(std::int32_t{1}))
             .Get(),
         "2017.0 c4d", 4, 1, 0.25},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Pipe").value = c.block;
        if (c.version != nullptr)
            Named(records, "Pipe").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Pipe().RailDiv().m_value, c.rail_div);
        EXPECT_EQ(g_opt->Pipe().ShapeType().Get(), c.shape);
        EXPECT_EQ(g_opt->Pipe().Width().m_value, c.width);
        EXPECT_EQ(g_opt->Pipe().Mode().Get(), 0);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The automatic roof's block is stored as its two tags, the direction as its
// group's one tag; files written before it had tags hold an empty block,
// which loads with the defaults, and an older block's tags read by name.
TEST_F(OptionsFiles, AutoRoofIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().AutoRoofM().MaxIterDirt().m_value = 300;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> block = Records(Named(records, "AutoRoof").value);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0].name, "ObjPortAxis");
    EXPECT_EQ(block[0].key, CellKey::PortAxisOpt);
    const std::vector<StoredRecord> axis = Records(block[0].value);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].name, "PortAxis");
    EXPECT_EQ(axis[0].key, CellKey::IntCell);
    EXPECT_EQ(axis[0].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(block[1].name, "MaxIter");
    EXPECT_EQ(block[1].key, CellKey::IntCell);
    EXPECT_EQ(block[1].value, ValueBytes(std::int32_t{300}));
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t max_iter;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 10000},
        {StreamBuilder().Count(1).Record("MaxIter", CellKey::IntCell, ValueBytes(std::int32_t{7})).Get(),
         "2017.0 c4d", 7},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "AutoRoof").value = c.block;
        if (c.version != nullptr)
            Named(records, "AutoRoof").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->AutoRoof().MaxIter().m_value, c.max_iter);
        EXPECT_EQ(g_opt->AutoRoof().ObjPortAxis().PortAxis().m_value, 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The extended roof's block is stored as its four tags, the direction as
// its group's one tag; files written before it had tags hold an empty
// block, which loads with the defaults, and an older block's tags read by
// name.
TEST_F(OptionsFiles, ExtendRoofIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().ExtendRoofM().ThicknessDirt().m_value = 0.25;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> block = Records(Named(records, "ExtendRoof").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } want[] = {
        {"ObjPortAxis", CellKey::PortAxisOpt, {}},
        {"Extend", CellKey::DistCell, ValueBytes(0.5)},
        {"Thickness", CellKey::DistCell, ValueBytes(0.25)},
        {"Reduce", CellKey::IntCell, ValueBytes(std::int32_t{1})},
    };
    ASSERT_EQ(block.size(), std::size(want));
    for (std::size_t i = 0; i < block.size(); i++) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(block[i].name, want[i].name);
        EXPECT_EQ(block[i].key, want[i].key);
        if (i > 0) {
            EXPECT_EQ(block[i].value, want[i].value);
        }
    }
    const std::vector<StoredRecord> axis = Records(block[0].value);
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].name, "PortAxis");
    EXPECT_EQ(axis[0].value, ValueBytes(std::int32_t{1}));
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        double extend;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 0.5},
        {StreamBuilder().Count(1).Record("Extend", CellKey::DistCell, ValueBytes(0.75)).Get(), "2017.0 c4d", 0.75},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "ExtendRoof").value = c.block;
        if (c.version != nullptr)
            Named(records, "ExtendRoof").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->ExtendRoof().Extend().m_value, c.extend);
        EXPECT_EQ(g_opt->ExtendRoof().Thickness().m_value, 0.1);
        EXPECT_EQ(g_opt->ExtendRoof().Reduce().m_value, 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The cylinder block is stored as its five tags; files written before it had
// tags hold an empty block, which loads with the defaults, and an older
// block's tags read by name, in any order.
TEST_F(OptionsFiles, CylIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().CylM().SidesDirt().m_value = 8;
    g_opt.ObjM().CylM().PrimDirt() = 2;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> cyl = Records(Named(records, "Cyl").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"Mode", CellKey::ec_TCirMode, ValueBytes(std::int32_t{0})},
        {"Prim", CellKey::ec_CylPrim, ValueBytes(std::int32_t{2})},
        {"Sides", CellKey::IntCell, ValueBytes(std::int32_t{8})},
        {"Offset", CellKey::DistCell, ValueBytes(0.1)},
        {"ShowDim", CellKey::IntCell, ValueBytes(std::int32_t{0})},
    };
    ASSERT_EQ(cyl.size(), std::size(expected));
    for (std::size_t i = 0; i < cyl.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cyl[i].name, expected[i].name);
        EXPECT_EQ(cyl[i].key, expected[i].key);
        EXPECT_EQ(cyl[i].value, expected[i].value);
    }
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t sides;
        std::int32_t prim;
        double offset;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 4, 0, 0.1},
        {StreamBuilder()
             .Count(2)
             .Record("Offset", CellKey::DistCell, ValueBytes(0.25))
             .Record("Prim", CellKey::ec_CylPrim, ValueBytes(std::int32_t{1}))
             .Get(),
         "2017.0 c4d", 4, 1, 0.25},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Cyl").value = c.block;
        if (c.version != nullptr)
            Named(records, "Cyl").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Cyl().Sides().m_value, c.sides);
        EXPECT_EQ(g_opt->Cyl().Prim().Get(), c.prim);
        EXPECT_EQ(g_opt->Cyl().Offset().m_value, c.offset);
        EXPECT_EQ(g_opt->Cyl().Mode().Get(), 0);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The floor block is stored as its seven tags, distances in metres; files
// written before it had tags hold an empty block, which loads with the
// defaults, and an older block's tags read by name, in any order.
TEST_F(OptionsFiles, FloorIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().FloorM().CountDirt().m_value = 3;
    g_opt.ObjM().FloorM().ModeDirt() = 0;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> floor = Records(Named(records, "Floor").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"Mode", CellKey::ec_FloorMode, ValueBytes(std::int32_t{0})},
        {"Reduce", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"Offset", CellKey::DistCell, ValueBytes(0.0)},
        {"Count", CellKey::IntCell, ValueBytes(std::int32_t{3})},
        {"Mode2D3D", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"Thickness", CellKey::DistCell, ValueBytes(0.2)},
        {"ShowDim", CellKey::IntCell, ValueBytes(std::int32_t{1})},
    };
    ASSERT_EQ(floor.size(), std::size(expected));
    for (std::size_t i = 0; i < floor.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(floor[i].name, expected[i].name);
        EXPECT_EQ(floor[i].key, expected[i].key);
        EXPECT_EQ(floor[i].value, expected[i].value);
    }
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t count;
        double thickness;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 1, 0.2},
        {StreamBuilder()
             .Count(2)
             .Record("Thickness", CellKey::DistCell, ValueBytes(0.35))
             .Record("Count", CellKey::IntCell, ValueBytes(std::int32_t{4}))
             .Get(),
         "2017.0 c4d", 4, 0.35},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Floor").value = c.block;
        if (c.version != nullptr)
            Named(records, "Floor").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Floor().Count().m_value, c.count);
        EXPECT_EQ(g_opt->Floor().Thickness().m_value, c.thickness);
        EXPECT_EQ(g_opt->Floor().Mode().Get(), 1);
        EXPECT_EQ(g_opt->Floor().Mode2D3D().m_value, 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The primitives' depth block and the box block are stored as their tags;
// files written before they had tags hold empty blocks, which load with the
// initial values, and an older block's tags read by name, in any order.
TEST_F(OptionsFiles, PrimAndBoxAreSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().PrimM().DepthTypeDirt() = 1;
    g_opt.ObjM().PrimM().DepthDirt().m_value = 1.5;
    g_opt.ObjM().BoxM().PrimDirt() = 1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const struct {
        const char* group;
        std::vector<std::pair<const char*, std::uint64_t>> tags;
    } groups[] = {
        {"Prim",
         {{"CurPolBoolean", CellKey::IntCell},
          {"CurBoolean", CellKey::IntCell},
          {"CurUcsPol", CellKey::IntCell},
          {"DepthType", CellKey::ec_2D3D},
          {"Depth", CellKey::DistCell}}},
        {"Box",
         {{"Mode", CellKey::ec_TRectMode},
          {"OrientHV", CellKey::ec_HV},
          {"Prim", CellKey::ec_BoxPrim},
          {"ShowDim", CellKey::IntCell}}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        const std::vector<StoredRecord> block = Records(Named(records, g.group).value);
        ASSERT_EQ(block.size(), g.tags.size());
        for (std::size_t i = 0; i < block.size(); i++) {
            EXPECT_EQ(block[i].name, g.tags[i].first);
            EXPECT_EQ(block[i].key, g.tags[i].second);
        }
    }
    const std::vector<StoredRecord> prim = Records(Named(records, "Prim").value);
    EXPECT_EQ(prim[3].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(prim[4].value, ValueBytes(1.5));
    const std::vector<StoredRecord> box = Records(Named(records, "Box").value);
    EXPECT_EQ(box[0].value, ValueBytes(std::int32_t{1}));
    EXPECT_EQ(box[2].value, ValueBytes(std::int32_t{1}));

    const struct {
        Bytes prim;
        Bytes box;
        const char* version;
        std::int32_t depth_type;
        double depth;
        std::int32_t kind;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), StreamBuilder().Count(0).Get(), nullptr, 0, 0.0, 0},
        {StreamBuilder()
             .Count(2)
             .Record("Depth", CellKey::DistCell, ValueBytes(0.75))
             .Record("DepthType", CellKey::ec_2D3D, ValueBytes(std::int32_t{1}))
             .Get(),
         StreamBuilder().Count(1).Record("Prim", CellKey::ec_BoxPrim, ValueBytes(std::int32_t{1})).Get(), "2017.0 c4d",
         1, 0.75, 1},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Prim").value = c.prim;
        Named(records, "Box").value = c.box;
        if (c.version != nullptr) {
            Named(records, "Prim").version = c.version;
            Named(records, "Box").version = c.version;
        }
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Prim().DepthType().Get(), c.depth_type);
        EXPECT_EQ(g_opt->Prim().Depth().m_value, c.depth);
        EXPECT_EQ(g_opt->Box().Prim().Get(), c.kind);
        EXPECT_EQ(g_opt->Box().Mode().Get(), 1);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The sphere block is stored as its three tags; an empty block of older
// files loads with the defaults, an older block's tags read by name.
TEST_F(OptionsFiles, SphIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().SphM().SidesDirt().m_value = 7;
    g_opt.ObjM().SphM().ModeDirt() = 3;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> sph = Records(Named(records, "Sph").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"Mode", CellKey::ec_TCirMode, ValueBytes(std::int32_t{3})},
        {"Sides", CellKey::IntCell, ValueBytes(std::int32_t{7})},
        {"ShowRad", CellKey::IntCell, ValueBytes(std::int32_t{0})},
    };
    ASSERT_EQ(sph.size(), std::size(expected));
    for (std::size_t i = 0; i < sph.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sph[i].name, expected[i].name);
        EXPECT_EQ(sph[i].key, expected[i].key);
        EXPECT_EQ(sph[i].value, expected[i].value);
    }
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        std::int32_t sides;
        std::int32_t show;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 4, 0},
        {StreamBuilder()
             .Count(2)
             .Record("ShowRad", CellKey::IntCell, ValueBytes(std::int32_t{1}))
             .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{9}))
             .Get(),
         "2017.0 c4d", 9, 1},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Sph").value = c.block;
        if (c.version != nullptr)
            Named(records, "Sph").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Sph().Sides().m_value, c.sides);
        EXPECT_EQ(g_opt->Sph().ShowRad().m_value, c.show);
        EXPECT_EQ(g_opt->Sph().Mode().Get(), 0);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The arc section block is stored as its six tags; an older block's tags
// read by name.
TEST_F(OptionsFiles, ArcsecIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().ArcsecM().SidesDirt().m_value = 5;
    g_opt.ObjM().ArcsecM().InvRadDirt().m_value = 0.5;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> arc = Records(Named(records, "Arcsec").value);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } expected[] = {
        {"Mode", CellKey::ec_TArcMode, ValueBytes(std::int32_t{2})},
        {"Sides", CellKey::IntCell, ValueBytes(std::int32_t{5})},
        {"Invert", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"InvRad", CellKey::DistCell, ValueBytes(0.5)},
        {"ShowDim", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ShowAng", CellKey::IntCell, ValueBytes(std::int32_t{0})},
    };
    ASSERT_EQ(arc.size(), std::size(expected));
    for (std::size_t i = 0; i < arc.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arc[i].name, expected[i].name);
        EXPECT_EQ(arc[i].key, expected[i].key);
        EXPECT_EQ(arc[i].value, expected[i].value);
    }
    DeleteAll();

    records = Records(saved);
    Named(records, "Arcsec").value = StreamBuilder()
                                         .Count(2)
                                         .Record("Invert", CellKey::IntCell, ValueBytes(std::int32_t{1}))
                                         .Record("Sides", CellKey::IntCell, ValueBytes(std::int32_t{8}))
                                         .Get();
    Named(records, "Arcsec").version = "2017.0 c4d";
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Arcsec().Sides().m_value, 8);
    EXPECT_EQ(g_opt->Arcsec().Invert().m_value, 1);
    EXPECT_EQ(g_opt->Arcsec().InvRad().m_value, 1.0);
    EXPECT_EQ(g_opt->Arcsec().Mode().Get(), 2);
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    DeleteAll();
}

// The step and stair blocks are stored as their tags, the railing preset as
// its own block; an older block's tags read by name.
TEST_F(OptionsFiles, StepsAndStairsAreSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().StepsM().StepDepthDirt().m_value = 0.25;
    g_opt.ObjM().StepsM().BeamDirt() = 2;
    g_opt.ObjM().StairsM().ArcModeDirt() = 1;
    g_opt.ObjM().StairsM().ShowHeightDirt().m_value = false;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } steps_expected[] = {
        {"Geometry", CellKey::ec_PolysType, ValueBytes(std::int32_t{0})},
        {"Reduce", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"SidesPerSeg", CellKey::IntCell, ValueBytes(std::int32_t{4})},
        {"Type", CellKey::ec_StepsType, ValueBytes(std::int32_t{0})},
        {"Platf", CellKey::ec_StairPlatf, ValueBytes(std::int32_t{0})},
        {"StepDepth", CellKey::DistCell, ValueBytes(0.25)},
        {"StepOffset", CellKey::DistCell, ValueBytes(0.0)},
        {"StepHeight", CellKey::DistCell, ValueBytes(0.15)},
        {"Thickness", CellKey::DistCell, ValueBytes(0.05)},
        {"Rail", CellKey::ec_StairRail, ValueBytes(std::int32_t{0})},
        {"LeftRail", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"RightRail", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"RailPreset", CellKey::PopupRailingObjOpt, {}},
        {"Beam", CellKey::ec_StairBeam, ValueBytes(std::int32_t{2})},
        {"BeamCount", CellKey::IntCell, ValueBytes(std::int32_t{1})},
        {"BeamOffset", CellKey::DistCell, ValueBytes(0.0)},
    };
    const std::vector<StoredRecord> steps = Records(Named(records, "Steps").value);
    ASSERT_EQ(steps.size(), std::size(steps_expected));
    for (std::size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].name, steps_expected[i].name);
        EXPECT_EQ(steps[i].key, steps_expected[i].key);
        if (!steps_expected[i].value.empty()) {
            EXPECT_EQ(steps[i].value, steps_expected[i].value);
        }
    }
    EXPECT_EQ(Records(steps[12].value).size(), 36u);
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
    } stairs_expected[] = {
        {"Snap", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"OrientHV", CellKey::ec_HV, ValueBytes(std::int32_t{0})},
        {"HeightType", CellKey::ec_2D3D, ValueBytes(std::int32_t{1})},
        {"Height", CellKey::DistCell, ValueBytes(0.0)},
        {"RectMode", CellKey::ec_TRectMode, ValueBytes(std::int32_t{1})},
        {"RectShowDim", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ChainWidth", CellKey::DistCell, ValueBytes(1.0)},
        {"ChainSide", CellKey::ec_LRC, ValueBytes(std::int32_t{0})},
        {"ChainShowDist", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ChainShowAng", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ChainShowId", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"SpiralShowDim", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"SpiralShowAng", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ArcMode", CellKey::ec_TArcMode, ValueBytes(std::int32_t{1})},
        {"ArcShowDim", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"ArcShowAng", CellKey::IntCell, ValueBytes(std::int32_t{0})},
        {"AutoHeight", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"ShowHeight", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
        {"ForceHeight", CellKey::BoolCell, ValueBytes(std::uint8_t{0})},
    };
    const std::vector<StoredRecord> stairs = Records(Named(records, "Stairs").value);
    ASSERT_EQ(stairs.size(), std::size(stairs_expected));
    for (std::size_t i = 0; i < stairs.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stairs[i].name, stairs_expected[i].name);
        EXPECT_EQ(stairs[i].key, stairs_expected[i].key);
        EXPECT_EQ(stairs[i].value, stairs_expected[i].value);
    }
    DeleteAll();

    records = Records(saved);
    Named(records, "Steps").value = StreamBuilder()
                                        .Count(2)
                                        .Record("Type", CellKey::ec_StepsType, ValueBytes(std::int32_t{2}))
                                        .Record("StepHeight", CellKey::DistCell, ValueBytes(0.2))
                                        .Get();
    Named(records, "Steps").version = "2017.0 c4d";
    Named(records, "Stairs").value =
        StreamBuilder().Count(1).Record("ChainWidth", CellKey::DistCell, ValueBytes(2.0)).Get();
    Named(records, "Stairs").version = "2017.0 c4d";
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->Steps().Type().Get(), 2);
    EXPECT_EQ(g_opt->Steps().StepHeight().m_value, 0.2);
    EXPECT_EQ(g_opt->Steps().StepDepth().m_value, 0.3);
    EXPECT_EQ(g_opt->Steps().Beam().Get(), 0);
    EXPECT_EQ(g_opt->Stairs().ChainWidth().m_value, 2.0);
    EXPECT_EQ(g_opt->Stairs().ArcMode().Get(), 2);
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    DeleteAll();
}

// The tool sizes are stored as their tag streams, distances in metres;
// files written before the sizes had tags hold empty blocks, which load as
// built, and a block's tags read by name, in any order.
TEST_F(OptionsFiles, ToolSizesAreSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().ArcSizeM().RadiusDirt().m_value = 2.5;
    g_opt.ObjM().CircSizeM().RadiusBDirt().m_value = 0.75;
    g_opt.ObjM().RectSizeM().SignXDirt().m_value = -1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const Bytes zero = ValueBytes(0.0);
    const Bytes one = ValueBytes(1.0);
    EXPECT_EQ(Named(records, "ArcSize").value, StreamBuilder()
                                                   .Count(4)
                                                   .Record("Radius", CellKey::DistCell, ValueBytes(2.5))
                                                   .Record("Angle", CellKey::DblCell, zero)
                                                   .Record("Spiral", CellKey::IntCell, ValueBytes(std::int32_t{0}))
                                                   .Record("RadiusEnd", CellKey::DblCell, zero)
                                                   .Get());
    EXPECT_EQ(Named(records, "CircSize").value, StreamBuilder()
                                                    .Count(2)
                                                    .Record("RadiusA", CellKey::DistCell, zero)
                                                    .Record("RadiusB", CellKey::DistCell, ValueBytes(0.75))
                                                    .Get());
    EXPECT_EQ(Named(records, "RectSize").value, StreamBuilder()
                                                    .Count(4)
                                                    .Record("X", CellKey::DistCell, one)
                                                    .Record("Y", CellKey::DistCell, one)
                                                    .Record("SignX", CellKey::DblCell, ValueBytes(-1.0))
                                                    .Record("SignY", CellKey::DblCell, one)
                                                    .Get());

    for (const char* name : {"ArcSize", "CircSize", "RectSize"})
        Named(records, name).value = StreamBuilder().Count(0).Get();
    Named(records, "RectSize").value = StreamBuilder()
                                           .Count(2)
                                           .Record("SignY", CellKey::DblCell, ValueBytes(-1.0))
                                           .Record("Y", CellKey::DistCell, ValueBytes(3.0))
                                           .Get();
    Named(records, "RectSize").version = "2017.0 c4d";
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
    EXPECT_EQ(g_opt->ArcSize().Radius().m_value, 0.0);
    EXPECT_EQ(g_opt->CircSize().RadiusB().m_value, 0.0);
    const RectToolSize& rect = g_opt->RectSize();
    EXPECT_EQ(rect.X().m_value, 1.0);
    EXPECT_EQ(rect.Y().m_value, 3.0);
    EXPECT_EQ(rect.SignX().m_value, 1.0);
    EXPECT_EQ(rect.SignY().m_value, -1.0);
    EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
    EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
}

// The add-to-library view holds its view values, its shape types and one
// library option per type; files written before it had its own tags hold
// "AddLib" as an empty block or the view's three values, which load by name.
TEST_F(OptionsFiles, AddLibIsSavedAndAnOlderEmptyBlockLoads)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().AddLibM().SubTypeDirt().m_value = 2;
    g_opt.ObjM().AddLibM().OptIDirt().m_value = 1;
    g_opt.ObjM().AddLibM().LibIDirt().m_value = 1;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(g_opt->AddLib().SubType().m_value, 2);
    EXPECT_EQ(g_opt->AddLib().OptI().m_value, 1);
    EXPECT_EQ(g_opt->AddLib().SubType2().m_value, -1);
    EXPECT_EQ(g_opt->AddLib().LibI().m_value, 1);
    EXPECT_EQ(&g_opt->AddLib().Pointer(), &g_opt->AddLib().DoorOpt());
    DeleteAll();

    StringContCell walls;
    walls.m_value.AddNew(2).SetString("Front Wall");
    walls.m_value.AddNew(2).SetString("Front-Back Wall");
    const auto lib_opt = [](std::int32_t type) {
        LibOpt opt;
        opt.LTypeM().m_value = type;
        return Exported(opt);
    };
    std::vector<StoredRecord> records = Records(saved);
    // The link to the shown option is never written.
    EXPECT_EQ(Named(records, "AddLib").value,
              StreamBuilder()
                  .Count(12)
                  .Record("OptI", CellKey::IntCell, ValueBytes(std::int32_t{1}))
                  .Record("SubType", CellKey::IntCell, ValueBytes(std::int32_t{2}))
                  .Record("SubType2", CellKey::IntCell, ValueBytes(std::int32_t{-1}))
                  .Record("ShapeTypeList", CellKey::StringContCell, Exported(walls))
                  .Record("ShapeTypeI", CellKey::IntCell, ValueBytes(std::int32_t{0}))
                  .Record("LibI", CellKey::ec_AddLibType, ValueBytes(std::int32_t{1}))
                  .Record("WinOpt", CellKey::LibOpt, lib_opt(3))
                  .Record("DoorOpt", CellKey::LibOpt, lib_opt(4))
                  .Record("FenOpt", CellKey::LibOpt, lib_opt(5))
                  .Record("ColOpt", CellKey::LibOpt, lib_opt(6))
                  .Record("ShinOpt", CellKey::LibOpt, lib_opt(7))
                  .Record("ElemOpt", CellKey::LibOpt, lib_opt(8))
                  .Get());
    // Blocks of an older version, read by tag name.
    const struct {
        Bytes block;
        std::int32_t sub_type, opt_i;
    } older[] = {
        {StreamBuilder().Count(0).Get(), -1, 0},
        {StreamBuilder()
             .Count(3)
             .Record("OptI", CellKey::IntCell, ValueBytes(std::int32_t{1}))
             .Record("SubType", CellKey::IntCell, ValueBytes(std::int32_t{2}))
             .Record("SubType2", CellKey::IntCell, ValueBytes(std::int32_t{-1}))
             .Get(),
         2, 1},
    };
    for (const auto& c : older) {
        Named(records, "AddLib").value = c.block;
        Named(records, "AddLib").version = "2017.0 c4d";
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->AddLib().SubType().m_value, c.sub_type);
        EXPECT_EQ(g_opt->AddLib().OptI().m_value, c.opt_i);
        EXPECT_EQ(g_opt->AddLib().LibI().m_value, 0);
        EXPECT_EQ(&g_opt->AddLib().Pointer(), &g_opt->AddLib().WinOpt());
        EXPECT_FALSE(std::filesystem::exists(TreeFile() + ".bak"));
        DeleteAll();
    }
}

// The fence block is stored as its twelve tags, the two library views as
// their own tag streams of types 5 and 6; files written before it had tags
// hold an empty block, which loads with the defaults, and an older block's
// tags read by name, in any order.
TEST_F(OptionsFiles, FenceIsSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().FenceM().HeightFenDirt().m_value = 0.8;
    g_opt.ObjM().FenceM().EnabledColDirt().m_value = false;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> fence = Records(Named(records, "Fence").value);
    const struct {
        const char* name;
        std::uint64_t key;
    } expected[] = {
        {"FenceStep", CellKey::IntCell},      {"FenceStepDist", CellKey::DistCell},
        {"FenceStepOffset", CellKey::DistCell}, {"EnabledFen", CellKey::BoolCell},
        {"HeightFen", CellKey::DistCell},     {"FenView", CellKey::LibTypeView},
        {"EnabledCol", CellKey::BoolCell},    {"HeightCol", CellKey::DistCell},
        {"ColView", CellKey::LibTypeView},    {"ShowId", CellKey::IntCell},
        {"ShowDist", CellKey::IntCell},       {"ShowAng", CellKey::IntCell},
    };
    ASSERT_EQ(fence.size(), std::size(expected));
    for (std::size_t i = 0; i < fence.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fence[i].name, expected[i].name);
        EXPECT_EQ(fence[i].key, expected[i].key);
    }
    EXPECT_EQ(fence[4].value, ValueBytes(0.8));
    EXPECT_EQ(fence[6].value, Bytes{0});
    EXPECT_EQ(fence[7].value, ValueBytes(1.2));
    for (const std::size_t v : {std::size_t{5}, std::size_t{8}}) {
        std::vector<StoredRecord> view = Records(fence[v].value);
        std::vector<StoredRecord> lopt = Records(Named(view, "LOpt").value);
        EXPECT_EQ(Named(lopt, "LType").value, ValueBytes(std::int32_t(v == 5 ? 5 : 6)));
    }
    DeleteAll();

    const struct {
        Bytes block;
        const char* version;
        double height_col;
        bool enabled_fen;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), nullptr, 1.2, true},
        {StreamBuilder()
             .Count(2)
             .Record("HeightCol", CellKey::DistCell, ValueBytes(1.5))
             .Record("EnabledFen", CellKey::BoolCell, Bytes{0})
             .Get(),
         "2017.0 c4d", 1.5, false},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Fence").value = c.block;
        if (c.version != nullptr)
            Named(records, "Fence").version = c.version;
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Fence().HeightCol().m_value, c.height_col);
        EXPECT_EQ(g_opt->Fence().EnabledFen().m_value, c.enabled_fen);
        EXPECT_EQ(g_opt->Fence().HeightFen().m_value, 1.0);
        EXPECT_EQ(g_opt->Fence().FenView().LOpt().LType().m_value, 5);
        EXPECT_EQ(g_opt->Fence().ColView().LOpt().LType().m_value, 6);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

// The window's block is its seven tags with the preset's 25 and the shape's
// four inside; the window-door's its 18 with a library view per layer, each
// holding its window and door selections. Files written before they had tags
// hold empty blocks, which load with the defaults; older tags read by name.
TEST_F(OptionsFiles, WindowAndWinDoorAreSavedAndOlderBlocksReadByTagName)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    g_opt.ObjM().WindowM().DrillModeDirt() = 2;
    g_opt.ObjM().WindowM().PresetM().WindowShapeM().HCountDirt().m_value = 3;
    g_opt.ObjM().WinDoorM().Offset1Dirt().m_value = 0.05;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    std::vector<StoredRecord> records = Records(saved);
    const std::vector<StoredRecord> window = Records(Named(records, "Window").value);
    const struct {
        const char* name;
        std::uint64_t key;
    } expected[] = {
        {"Name", CellKey::StringCell},  {"DrillMode", CellKey::ec_DrillMode}, {"DrillDepth", CellKey::DistCell},
        {"Offset", CellKey::DblCell},   {"Size", CellKey::PopupRectToolSize}, {"ShowDim", CellKey::IntCell},
        {"Preset", CellKey::PopupWindowOpt},
    };
    ASSERT_EQ(window.size(), std::size(expected));
    for (std::size_t i = 0; i < window.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window[i].name, expected[i].name);
        EXPECT_EQ(window[i].key, expected[i].key);
    }
    EXPECT_EQ(window[1].value, ValueBytes(std::int32_t{2}));
    std::vector<StoredRecord> preset = Records(window[6].value);
    ASSERT_EQ(preset.size(), 25u);
    EXPECT_EQ(preset[0].name, "GeomType");
    EXPECT_EQ(preset[24].name, "GlassThick");
    EXPECT_EQ(preset[24].value, ValueBytes(0.004));
    const std::vector<StoredRecord> shape = Records(Named(preset, "WindowShape").value);
    ASSERT_EQ(shape.size(), 4u);
    EXPECT_EQ(shape[0].name, "HCount");
    EXPECT_EQ(shape[0].value, ValueBytes(std::int32_t{3}));

    const std::vector<StoredRecord> windoor = Records(Named(records, "WinDoor").value);
    ASSERT_EQ(windoor.size(), 18u);
    EXPECT_EQ(windoor[0].name, "Mode");
    EXPECT_EQ(windoor[12].name, "Offset1");
    EXPECT_EQ(windoor[12].value, ValueBytes(0.05));
    EXPECT_EQ(windoor[17].name, "Rot2");
    for (const std::size_t v : {std::size_t{7}, std::size_t{11}, std::size_t{15}}) {
        EXPECT_EQ(windoor[v].key, CellKey::WinDoorView);
        std::vector<StoredRecord> view = Records(windoor[v].value);
        ASSERT_EQ(view.size(), 6u);
        std::vector<StoredRecord> win = Records(Named(view, "WinOpt").value);
        std::vector<StoredRecord> door = Records(Named(view, "DoorOpt").value);
        EXPECT_EQ(Named(win, "LType").value, ValueBytes(std::int32_t{3}));
        EXPECT_EQ(Named(door, "LType").value, ValueBytes(std::int32_t{4}));
    }
    DeleteAll();

    const struct {
        Bytes window;
        Bytes windoor;
        const char* version;
        std::int32_t drill_mode;
        double offset1;
    } cases[] = {
        {StreamBuilder().Count(0).Get(), StreamBuilder().Count(0).Get(), nullptr, 1, 0.0},
        {StreamBuilder().Count(1).Record("DrillMode", CellKey::ec_DrillMode, ValueBytes(std::int32_t{0})).Get(),
         StreamBuilder().Count(1).Record("Offset1", CellKey::DistCell, ValueBytes(0.25)).Get(), "2017.0 c4d", 0,
         0.25},
    };
    for (const auto& c : cases) {
        records = Records(saved);
        Named(records, "Window").value = c.window;
        Named(records, "WinDoor").value = c.windoor;
        if (c.version != nullptr) {
            Named(records, "Window").version = c.version;
            Named(records, "WinDoor").version = c.version;
        }
        PutFile(TreeFile(), Stream(records));
        EXPECT_TRUE(StartUp());
        EXPECT_EQ(g_opt->SnapData().SnapPix().m_value, 25);
        EXPECT_EQ(g_opt->Window().DrillMode().Get(), c.drill_mode);
        EXPECT_EQ(g_opt->Window().Preset().WindowShape().HCount().m_value, 1);
        EXPECT_EQ(g_opt->Window().Size().X().m_value, 1.0);
        EXPECT_EQ(g_opt->WinDoor().Offset1().m_value, c.offset1);
        EXPECT_EQ(g_opt->WinDoor().View2().DoorOpt().LType().m_value, 4);
        EXPECT_EQ(CountMarks(g_opt.Obj()), 0);
        DeleteAll();
    }
}

TEST_F(OptionsFiles, ModifyRecordUnderAnotherKeyIsSkipped)
{
    StartUp();
    g_opt.ObjM().ModifyM().DragShowDimDirt().m_value = 1;
    ShutDown();
    std::vector<StoredRecord> records = Records(FileContent(TreeFile()));
    ASSERT_EQ(records[33].name, "Modify");
    // The record of another group's key: its bytes would read into Modify's tags.
    records[33].key = records[65].key;
    PutFile(TreeFile(), Stream(records));
    EXPECT_TRUE(StartUp());
    Opt fresh;
    EXPECT_EQ(Exported(g_opt->Modify()), Exported(fresh.Modify()));
}

TEST_F(OptionsFiles, TreeFileThatIsEmptyOrNoFileLeavesTheBuiltTree)
{
    MakeFolder();
    PutFile(TreeFile(), {});
    EXPECT_FALSE(StartUp());
    ExpectInitialTree();
    ExpectLibraryRootOfTheTree();
    DeleteAll();

    std::filesystem::remove(TreeFile());
    std::filesystem::create_directory(TreeFile());
    EXPECT_FALSE(StartUp());
    ExpectInitialTree();
    ExpectLibraryRootOfTheTree();
    DeleteAll();

    // A pipe without a writer would block the start-up.
    std::filesystem::remove(TreeFile());
    ASSERT_EQ(::mkfifo(TreeFile().c_str(), 0600), 0);
    EXPECT_FALSE(StartUp());
    ExpectInitialTree();
}

// A refused stream gives a fresh tree and is kept aside, so that the next
// save cannot overwrite the only copy of the user's settings.
TEST_F(OptionsFiles, RefusedTreeFileGivesAFreshTreeAndIsKeptAside)
{
    const Bytes saved = SavedInitialTree();
    const Bytes cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(saved.size() / 2));
    PutFile(TreeFile() + ".bak", {1, 2, 3});
    PutFile(TreeFile(), cut);
    EXPECT_TRUE(StartUp());
    ExpectInitialTree();
    ExpectLibraryRootOfTheTree();
    EXPECT_FALSE(std::filesystem::exists(TreeFile()));
    EXPECT_EQ(FileContent(TreeFile() + ".bak"), cut);
}

// Each refused cut builds a fresh tree, a few thousand allocations, which the
// address sanitizer makes fifty times as costly: its build takes every 29th
// cut, still every kind of place in the stream.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kCutStep = 29;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kCutStep = 29;
#else
constexpr std::size_t kCutStep = 1;
#endif
#else
constexpr std::size_t kCutStep = 1;
#endif

TEST_F(OptionsFiles, TreeFileCutAtEveryLengthNeverStopsTheLoad)
{
    StartUp();
    g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
    ShutDown();
    const Bytes saved = FileContent(TreeFile());
    const Opt built;
    const Bytes fresh = Exported(built);
    SObject<Opt> tree;
    tree.MoveObj(new Opt());
    for (std::size_t n = 0; n < saved.size(); n += kCutStep) {
        // A refused stream leaves exactly the built tree: the same stored
        // bytes (the tree holds library views, whose links are never
        // compared).
        if (!ImportOptionsTree(tree, saved.data(), n)) {
            ASSERT_EQ(Exported(tree.Obj()), fresh) << n;
        }
    }
    EXPECT_TRUE(ImportOptionsTree(tree, saved.data(), saved.size()));
    EXPECT_EQ(tree->SnapData().SnapPix().m_value, 25);
}

TEST_F(OptionsFiles, SaveWhoseWritesFailLeavesBothOldFiles)
{
    StartUp();
    ShutDown();
    const Bytes old_record = FileContent(RecordFile());
    const Bytes old_tree = FileContent(TreeFile());
    ASSERT_GT(old_tree.size(), 2000u);

    // A limit below the record stops the save at the record; one above it
    // lets the record be replaced and fails the tree.
    for (rlim_t limit : {rlim_t{100}, rlim_t{1000}}) {
        SCOPED_TRACE(limit);
        const int code = orbak_testing::InChildWithFileLimit(limit, [] {
            g_c4options.Alloc();
            g_opt.MoveObj(new Opt());
            LoadOptions(g_c4options, g_opt);
            g_c4options.ObjM().uv[0].active = 1;
            g_opt.ObjM().SnapDataM().SnapPixDirt().m_value = 25;
            return SaveOptions(g_c4options, g_opt) ? 1 : 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(FileContent(TreeFile()), old_tree);
        const Bytes record = FileContent(RecordFile());
        if (limit < 488) {
            EXPECT_EQ(record, old_record);
        } else {
            ASSERT_EQ(record.size(), 488u);
            EXPECT_EQ(record[296], 1);
            PutFile(RecordFile(), old_record);
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"options.cfg", "options.cfgg"}));
    }
}

// The fuzz targets' seed inputs are files of these tests; fuzz/make-seeds
// writes them into the OptionsRecord and OptionsTree folders.
ORBAK_SEED_WRITER_F(OptionsFiles, OptionsFileImages)
{
    const std::string root = orbak_testing::SeedFolder("");
    const char* folder = root.c_str();
    s_C4Options record;
    record.version = 5.5;
    record.uv[0].active = 1;
    record.uv[0].stretch_mode = 2;
    record.uv[0].size_u = 0.5;
    const Bytes whole = RecordImage(record);

    StartUp();
    Opt& opt = g_opt.ObjM();
    opt.SnapDataM().SnapPixDirt().m_value = 25;
    opt.CloneRailM().GapDirt().Set(2.5);
    opt.GlobalM().PresetPathTypeDirt() = 1;
    opt.GlobalM().PresetPathDirt().Set("/presets");
    opt.DoctorM().SurfEdgIDirt() = 2;
    opt.DoctorM().DivCountDirt().m_value = 6;
    opt.RoundM().ModeDirt() = 1;
    opt.RoundM().AngleThreshDirt().m_value = 0.1;
    opt.ProfileM().PlacementDirt() = 2;
    opt.ProfileM().PivotDirt().m_value = Vec2<double>(0.25, 0.75);
    opt.InfoM().ShowPntIdDirt().m_value = 1;
    opt.CutM().CutModeDirt() = 1;
    opt.RectUVM().UvModeDirt() = 1;
    const Bytes changed = Exported(opt);
    std::vector<StoredRecord> records = Records(changed);
    records.erase(records.begin() + Opt::TagIndexByName("Fix"));
    records[3].name = "NoSuchTag";
    Opt fresh;

    struct Seed {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"OptionsRecord/whole", whole},
        {"OptionsRecord/head", Bytes(whole.begin(), whole.begin() + 100)},
        {"OptionsRecord/short", Bytes(whole.begin(), whole.begin() + 20)},
        {"OptionsTree/initial", Exported(fresh)},
        {"OptionsTree/changed", changed},
        {"OptionsTree/foreign", Stream(records)},
    };
    for (const Seed& seed : seeds) {
        const std::string path = std::string(folder) + "/" + seed.name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        PutFile(path, seed.bytes);
        ASSERT_EQ(FileContent(path), seed.bytes) << seed.name;
    }
}

} // namespace

} // namespace OptionsIO_test
