#include "system/SysIO.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Vec.h"
#include "platform/system/PlatformScript.h"
#include "platform/system/RecordingSysIO.h"
#include "system/TextFile.h"
#include "system/WDIR.h"
#include "testing/AsrtDeath.h"
#include "testing/TempDir.h"
#include "testing/TestOpener.h"

namespace SysIO_test {

namespace fs = std::filesystem;

namespace {

void Touch(const std::string& path, const std::string& text = "")
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class R>
std::vector<std::string> Names(const Container<R>& records)
{
    std::vector<std::string> names;
    for (int i = 0; i < records.Count(); i++)
        names.push_back(records.Get(i).name);
    return names;
}

template <class R>
std::set<std::string> NameSet(const Container<R>& records)
{
    std::vector<std::string> names = Names(records);
    return std::set<std::string>(names.begin(), names.end());
}

template <class R>
int IndexOfPath(const Container<R>& records, const std::string& path)
{
    for (int i = 0; i < records.Count(); i++)
        if (path == records.Get(i).path)
            return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------- folders

TEST(SysIO, PluginDataFolderLiesUnderHomeAndIsMadeLevelByLevel)
{
    orbak_testing::TempHome home;
    const std::string expected = home.Path() + "/Library/Preferences/Kelvoran/Cinema 4D/ver2018.3";

    DynamicString<char> folder;
    SysIO::GetPluginDataFolder(GetSysIO(), folder, false);
    EXPECT_STREQ(folder.String(), expected.c_str());
    EXPECT_FALSE(fs::exists(home.Path() + "/Library"));

    SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
    EXPECT_STREQ(folder.String(), expected.c_str());
    EXPECT_TRUE(fs::is_directory(expected));

    SysIO::GetPreferencesFolder(folder, false);
    EXPECT_STREQ(folder.String(), (home.Path() + "/Library/Preferences/Kelvoran").c_str());
    EXPECT_STREQ(SysIO::GetVersionFolderName().String(), "ver2018.3");
}

TEST(SysIO, PreferencesFolderWithoutHomeStartsAtTheRoot)
{
    orbak_testing::TempHome home;
    unsetenv("HOME");
    DynamicString<char> folder;
    SysIO::GetPreferencesFolder(folder, false);
    EXPECT_STREQ(folder.String(), "/Library/Preferences/Kelvoran");
}

TEST(SysIO, CreateDirectoriesMakesEveryMissingLevel)
{
    orbak_testing::TempDir dir;
    const std::string deep = dir.File("a/b/c");
    EXPECT_TRUE(SysIO::CreateDirectories(deep.c_str()));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::others_write, fs::perms::none);

    // All there already; a trailing slash and a doubled one change nothing.
    EXPECT_TRUE(SysIO::CreateDirectories(deep.c_str()));
    EXPECT_TRUE(SysIO::CreateDirectories((dir.File("a//b/c") + "/").c_str()));

    EXPECT_FALSE(SysIO::CreateDirectories(""));
}

TEST(SysIO, CreateDirectoriesStopsAtAFileInTheWay)
{
    orbak_testing::TempDir dir;
    Touch(dir.File("f"));
    EXPECT_FALSE(SysIO::CreateDirectories(dir.File("f").c_str()));
    EXPECT_FALSE(SysIO::CreateDirectories(dir.File("f/g").c_str()));

    // The levels made before the failure stay.
    EXPECT_FALSE(SysIO::CreateDirectories(dir.File("n/../f/g").c_str()));
    EXPECT_TRUE(fs::is_directory(dir.File("n")));
}

// ---------------------------------------------------------------- scans

TEST(SysIO, ScanFilesMatchesWholeNamesCaseSensitively)
{
    orbak_testing::TempDir dir;
    Touch(dir.File("a.orbak"));
    Touch(dir.File("b.ORBAK"));
    Touch(dir.File(".orbak"));
    fs::create_directory(dir.File("c.orbak"));

    Container<WFILE> files;
    SysIO::ScanFiles(files, dir.Path().c_str(), "*.orbak", false);
    EXPECT_EQ(NameSet(files), (std::set<std::string>{"a.orbak", ".orbak"}));
    const int i = IndexOfPath(files, dir.File("a.orbak"));
    ASSERT_GE(i, 0);
    EXPECT_STREQ(files.Get(i).name, "a.orbak");
    // Room for 64 pointers at the first growth.
    EXPECT_EQ(files.CountMem(), 64);

    // Appends to what the list holds.
    SysIO::ScanFiles(files, dir.Path().c_str(), "b.*", false);
    EXPECT_EQ(files.Count(), 3);
    EXPECT_STREQ(files.Get(2).name, "b.ORBAK");
}

TEST(SysIO, ScanMaskWildcards)
{
    orbak_testing::TempDir dir;
    for (const char* name : {"abc", "ac", "abbc", "x.s1d", "x.S1D", "a.b.s1d"})
        Touch(dir.File(name));

    struct Case {
        const char* mask;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"a?c", {"abc"}},
        {"a*c", {"abc", "ac", "abbc"}},
        {"*", {"abc", "ac", "abbc", "x.s1d", "x.S1D", "a.b.s1d"}},
        {"*.s1d", {"x.s1d", "a.b.s1d"}},
        {"*b*", {"abc", "abbc", "a.b.s1d"}},
        {"??", {"ac"}},
        {"a", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Container<WFILE> files;
        SysIO::ScanFiles(files, dir.Path().c_str(), c.mask, false);
        EXPECT_EQ(NameSet(files), c.names) << "mask " << c.mask;
    }
}

TEST(SysIO, ScanFilesRecursesAfterOwnFilesAndSkipsAppBundles)
{
    orbak_testing::TempDir dir;
    Touch(dir.File("top.s3d"));
    fs::create_directories(dir.File("app/deeper"));
    fs::create_directory(dir.File("Tool.app"));
    Touch(dir.File("app/in_app.s3d"));
    Touch(dir.File("app/deeper/deep.s3d"));
    Touch(dir.File("Tool.app/bundled.s3d"));

    Container<WFILE> files;
    SysIO::ScanFiles(files, dir.Path().c_str(), "*.s3d", true);
    EXPECT_EQ(NameSet(files), (std::set<std::string>{"top.s3d", "in_app.s3d", "deep.s3d"}));
    EXPECT_EQ(IndexOfPath(files, dir.File("top.s3d")), 0);
    EXPECT_LT(IndexOfPath(files, dir.File("app/in_app.s3d")), IndexOfPath(files, dir.File("app/deeper/deep.s3d")));

    Container<WFILE> flat;
    SysIO::ScanFiles(flat, dir.Path().c_str(), "*.s3d", false);
    EXPECT_EQ(Names(flat), std::vector<std::string>{"top.s3d"});
}

TEST(SysIO, ScanDirectoriesListsEachFolderBeforeItsContent)
{
    orbak_testing::TempDir dir;
    fs::create_directories(dir.File("a/x/y"));
    fs::create_directories(dir.File("a/Lib.app/inner"));
    Touch(dir.File("a/file"));

    Container<WDIR> dirs;
    SysIO::ScanDirectories(dirs, dir.File("a").c_str(), "*", true);
    EXPECT_EQ(NameSet(dirs), (std::set<std::string>{"x", "y", "Lib.app"}));
    const int x = IndexOfPath(dirs, dir.File("a/x"));
    ASSERT_GE(x, 0);
    EXPECT_EQ(IndexOfPath(dirs, dir.File("a/x/y")), x + 1);

    // A folder given with its slash gets no second one; the mask filters the
    // records but every folder is entered.
    Container<WDIR> only_y;
    SysIO::ScanDirectories(only_y, (dir.File("a") + "/").c_str(), "y", true);
    ASSERT_EQ(only_y.Count(), 1);
    EXPECT_STREQ(only_y.Get(0).path, dir.File("a/x/y").c_str());
}

TEST(SysIO, ScansOfAMissingFolderAddNothing)
{
    orbak_testing::TempDir dir;
    Container<WFILE> files;
    Container<WDIR> dirs;
    SysIO::ScanFiles(files, dir.File("none").c_str(), "*", true);
    SysIO::ScanDirectories(dirs, dir.File("none").c_str(), "*", true);
    EXPECT_EQ(files.Count(), 0);
    EXPECT_EQ(dirs.Count(), 0);
}

TEST(SysIO, ScanMaskMustBeGiven)
{
    orbak_testing::TempDir dir;
    Container<WFILE> files;
    Container<WDIR> dirs;
    EXPECT_ASRT(SysIO::ScanFiles(files, dir.Path().c_str(), nullptr, false), "ScanFiles", "search_mask != nullptr");
    EXPECT_ASRT(SysIO::ScanDirectories(dirs, dir.Path().c_str(), nullptr, false), "ScanDirectories",
                "search_mask != nullptr");
}

// A path of 259 characters or more does not fit a record: the entry is left
// out and the scan goes on.
TEST(SysIO, ScansSkipEntriesWhosePathDoesNotFit)
{
    orbak_testing::TempDir dir;
    const size_t base = dir.Path().size() + 1;
    ASSERT_LT(base + 10, 200u);
    const std::string folder = dir.File(std::string(200 - base, 'd'));
    ASSERT_EQ(folder.size(), 200u);
    fs::create_directory(folder);
    const std::string fits = std::string(57, 'f');
    const std::string too_long = std::string(58, 'g');
    Touch(folder + "/" + fits);
    Touch(folder + "/" + too_long);
    fs::create_directory(folder + "/" + std::string(57, 'F'));
    fs::create_directory(folder + "/" + std::string(58, 'G'));
    Touch(folder + "/" + std::string(58, 'G') + "/x");

    Container<WFILE> files;
    SysIO::ScanFiles(files, folder.c_str(), "*", true);
    ASSERT_EQ(Names(files), std::vector<std::string>{fits});
    EXPECT_EQ(std::string(files.Get(0).path).size(), 258u);

    Container<WDIR> dirs;
    SysIO::ScanDirectories(dirs, dir.Path().c_str(), "*", true);
    EXPECT_EQ(NameSet(dirs), (std::set<std::string>{std::string(200 - base, 'd'), std::string(57, 'F')}));
}

// ---------------------------------------------------------------- files

TEST(SysIO, FileStatus)
{
    orbak_testing::TempDir dir;
    Touch(dir.File("five"), "12345");
    fs::create_directory(dir.File("sub"));

    uint64_t size = 77;
    EXPECT_EQ(SysIO::GetFileSize(dir.File("sub").c_str(), size), 1);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(SysIO::GetFileSize(dir.File("missing").c_str(), size), 1);
    EXPECT_EQ(SysIO::GetFileSize(dir.File("five/below").c_str(), size), 1);
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(SysIO::GetFileSize(dir.File(std::string(300, 'n')).c_str(), size), 2);
    EXPECT_EQ(SysIO::GetFileSize(dir.File("five").c_str(), size), 0);
    EXPECT_EQ(size, 5u);

    EXPECT_TRUE(SysIO::IsFile(dir.File("five").c_str()));
    EXPECT_FALSE(SysIO::IsFile(dir.File("sub").c_str()));
    EXPECT_FALSE(SysIO::IsFile(dir.File("missing").c_str()));
    EXPECT_TRUE(SysIO::IsDirectory(dir.File("sub").c_str()));
    EXPECT_FALSE(SysIO::IsDirectory(dir.File("five").c_str()));
    EXPECT_FALSE(SysIO::IsDirectory(dir.File("missing").c_str()));
}

TEST(SysIO, RemoveFilesAndEmptyFolders)
{
    orbak_testing::TempDir dir;
    fs::create_directories(dir.File("full/inner"));
    fs::create_directory(dir.File("empty"));
    Touch(dir.File("f"));

    EXPECT_FALSE(SysIO::RemoveDirectory(dir.File("full").c_str()));
    EXPECT_FALSE(SysIO::RemoveDirectory(dir.File("f").c_str()));
    EXPECT_TRUE(SysIO::RemoveDirectory(dir.File("empty").c_str()));
    EXPECT_FALSE(fs::exists(dir.File("empty")));

    EXPECT_FALSE(SysIO::RemoveFile(dir.File("full").c_str()));
    EXPECT_TRUE(SysIO::RemoveFile(dir.File("f").c_str()));
    EXPECT_FALSE(fs::exists(dir.File("f")));
    EXPECT_FALSE(SysIO::RemoveFile(dir.File("f").c_str()));
}

TEST(SysIO, OpenFileForWritingMakesTheMissingFolders)
{
    orbak_testing::TempDir dir;
    const std::string path = dir.File("new/folders/file.orbak");
    std::FILE* file = SysIO::OpenFile(path.c_str(), true);
    ASSERT_NE(file, nullptr);
    std::fputs("data", file);
    std::fclose(file);
    EXPECT_EQ(ReadAll(path), "data");

    file = SysIO::OpenFile(path.c_str(), false);
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    EXPECT_EQ(SysIO::OpenFile(dir.File("missing/file").c_str(), false), nullptr);
    EXPECT_FALSE(fs::exists(dir.File("missing")));
    Touch(dir.File("plain"));
    EXPECT_EQ(SysIO::OpenFile(dir.File("plain/file").c_str(), true), nullptr);
}

// ---------------------------------------------------------------- the "open" command

class SysIOOpenCommand : public ::testing::Test {
protected:
    // An opener that writes each argument it gets on a line of its own.
    void SetUp() override
    {
        m_log = m_dir.File("opener.log");
        orbak_testing::UseTestOpener(m_log);
    }
    void TearDown() override { orbak_testing::ResetTestOpener(); }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(m_log));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    orbak_testing::TempDir m_dir;
    std::string m_log;
};

TEST_F(SysIOOpenCommand, DefaultOpenerIsXdgOpen)
{
    orbak_platform::SetOpenCommandProgram(nullptr);
    EXPECT_STREQ(orbak_platform::OpenCommandProgram(), "xdg-open");
}

TEST_F(SysIOOpenCommand, PathIsOneArgumentThatNoShellReads)
{
    const std::string marker = m_dir.File("X");
    const std::string hostile = m_dir.File("x'; touch " + marker + "; '");
    EXPECT_TRUE(SysIO::OpenPath(hostile.c_str()));
    EXPECT_FALSE(fs::exists(marker));

    const std::string presets = m_dir.File("Bob's Presets");
    EXPECT_TRUE(SysIO::OpenPath(presets.c_str()));
    EXPECT_EQ(Arguments(), (std::vector<std::string>{hostile, presets}));
}

TEST_F(SysIOOpenCommand, ArgumentsFollowAsSeparateWords)
{
    const std::string host = m_dir.File("Cinema 4D.app");
    EXPECT_TRUE(SysIO::OpenWithSystemCmd(host.c_str(), "-drop  -window_pos 120 $(true)"));
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{host, "--args", "-drop", "-window_pos", "120", "$(true)"}));

    EXPECT_TRUE(SysIO::OpenWithSystemCmd(host.c_str(), ""));
    EXPECT_EQ(Arguments().size(), 7u);
}

TEST_F(SysIOOpenCommand, FailsOnlyWhenTheCommandCannotRun)
{
    orbak_platform::SetOpenCommandProgram(m_dir.File("no-such-opener").c_str());
    EXPECT_FALSE(SysIO::OpenPath("/"));

    orbak_testing::UseTestOpener(m_log, 127);
    EXPECT_FALSE(SysIO::OpenPath("/"));

    // The command ran; what it made of the path is its own affair.
    orbak_testing::UseTestOpener(m_log, 1);
    EXPECT_TRUE(SysIO::OpenPath("/"));
}

TEST(SysIO, AppBundleIsTheNearestAppFolderAboveTheExecutable)
{
    struct Case {
        const char* executable;
        const char* bundle;  // none: no bundle
    };
    const Case cases[] = {
        {"/Applications/Cinema 4D.app/Contents/MacOS/Cinema 4D", "/Applications/Cinema 4D.app"},
        {"/a/Outer.app/Contents/c.d/Inner.app/bin/x", "/a/Outer.app/Contents/c.d/Inner.app"},
        {"/x/y.app//z", "/x/y.app"},
        {"/x/y.app/", "/x/y.app"},
        {"/x.app.d/z", nullptr},
        {"/usr/bin/tool", nullptr},
        {"tool", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        orbak_platform::SetExecutablePath(c.executable);
        DynamicString<char> out("unchanged");
        EXPECT_EQ(SysIO::GetAppBundlePath(out), c.bundle != nullptr) << c.executable;
        EXPECT_STREQ(out.String(), c.bundle != nullptr ? c.bundle : "unchanged") << c.executable;
    }
    // This test program lies in no bundle.
    orbak_platform::SetExecutablePath(nullptr);
    DynamicString<char> out;
    EXPECT_FALSE(SysIO::GetAppBundlePath(out));
}

// ---------------------------------------------------------------- keys, clock, filters

TEST(SysIO, ModifierKeysAskTheirVirtualKeyCodes)
{
    struct Case {
        int key;
        CGKeyCode code;
    };
    const Case cases[] = {{SysIO::KEY_SHIFT, 56}, {SysIO::KEY_CONTROL, 59}, {SysIO::KEY_OPTION, 58}};
    for (const Case& pressed : cases) {
        orbak_platform::ReleaseAllKeys();
        orbak_platform::SetKeyDown(pressed.code, true);
        for (const Case& c : cases)
            EXPECT_EQ(SysIO::IsKeyPressed(c.key), c.key == pressed.key) << pressed.code << " " << c.key;
    }
    orbak_platform::ReleaseAllKeys();
    EXPECT_ASRT(SysIO::IsKeyPressed(3), "IsKeyPressed", "key>=0 && key<=2");
    EXPECT_ASRT(SysIO::IsKeyPressed(-1), "IsKeyPressed", "key>=0 && key<=2");
}

TEST(SysIO, ClockCountsWholeMilliseconds)
{
    const double t0 = GetTimeSec();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double t1 = GetTimeSec();
    EXPECT_GE(t1 - t0, 0.019);
    EXPECT_LT(t1 - t0, 5.0);
    EXPECT_NEAR(t1 * 1000, std::round(t1 * 1000), 1e-6);
}

// A set clock stands still at the set time, in whole milliseconds.
TEST(SysIO, ClockFollowsTheTimeTestsSet)
{
    SetTestTimeMs(5100);
    EXPECT_EQ(GetTimeSec(), 5.1);
    EXPECT_EQ(GetTimeSec(), 5.1);
    SetTestTimeMs(5101);
    EXPECT_EQ(GetTimeSec(), 5.101);
    ClearTestTime();
    const double t0 = GetTimeSec();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(GetTimeSec(), t0);
}

TEST(SysIO, FileFilterMasks)
{
    const char* const expected[] = {nullptr, "txt", "s1d", "s2d", "s3d", "orbak", "nurbs"};
    SysIO& io = GetSysIO();
    for (int filter = 0; filter <= 6; filter++) {
        if (expected[filter] == nullptr)
            EXPECT_EQ(io.FileFilterToMask(filter), nullptr);
        else
            EXPECT_STREQ(io.FileFilterToMask(filter), expected[filter]);
    }
    EXPECT_ASRT(io.FileFilterToMask(7), "FileFilterToMask", "filter>=0 && filter<=6");
    EXPECT_ASRT(io.FileFilterToMask(-1), "FileFilterToMask", "filter>=0 && filter<=6");
    EXPECT_ASRT(io.FileFilterToName(SysIO::FILTER_ORBAK), "FileFilterToName", "\"No file filter has a name!\" && false");
    Vec3<double> colour;
    EXPECT_ASRT(io.ColorDialog(colour), "ColorDialog", "\"ColorDialog is not provided!\" && false");
}

TEST(SysIO, InstanceIsMadeOnceOnFirstUse)
{
    SysIO& io = GetSysIO();
    EXPECT_EQ(&GetSysIO(), &io);
    EXPECT_TRUE(g_sysio.IsObj());
    EXPECT_STREQ(io.HostName(), "Cinema 4D");
}

// ---------------------------------------------------------------- lengths as text

class SysIOLengths : public ::testing::Test {
protected:
    void SetUp() override { orbak_platform::RecordingSysIO::SetMasterScale(0.01); }
    void TearDown() override { orbak_platform::RecordingSysIO::SetMasterScale(1.0); }

    orbak_testing::TempDir m_dir;
};

TEST_F(SysIOLengths, WrittenInMetres)
{
    TextFile out;
    SysIO::WriteDbl(&out, 250);
    SysIO::WriteVec3(&out, Vec3<double>(100, -50, 0));
    EXPECT_EQ(out.Written(), "2.500000\n1.000000 -0.500000 0.000000\n");
    // Without a file nothing is written.
    SysIO::WriteDbl(nullptr, 250);
    SysIO::WriteVec3(nullptr, Vec3<double>(1, 2, 3));
}

TEST_F(SysIOLengths, ReadInDocumentUnits)
{
    const std::string text = "2.5\n1 -0.5 0\nx\n";
    TextFile in(text.data(), text.size());
    double d = 0;
    Vec3<double> v;
    ASSERT_TRUE(SysIO::ReadDbl(&in, d));
    EXPECT_DOUBLE_EQ(d, 250);
    ASSERT_TRUE(SysIO::ReadVec3(&in, v));
    EXPECT_EQ(v, Vec3<double>(100, -50, 0));
    // No number, the end, no file: false and the value kept.
    EXPECT_FALSE(SysIO::ReadDbl(&in, d));
    in.m_pos = in.m_end;
    EXPECT_FALSE(SysIO::ReadDbl(&in, d));
    EXPECT_FALSE(SysIO::ReadVec3(nullptr, v));
    EXPECT_DOUBLE_EQ(d, 250);
}

}  // namespace SysIO_test
