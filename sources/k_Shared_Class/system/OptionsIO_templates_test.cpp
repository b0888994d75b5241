#include "system/OptionsIO_templates.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/RecordingSysIO.h"
#include "testing/TempDir.h"

namespace OptionsIO_templates_test {

namespace {

using orbak_testing::TempDir;
using orbak_testing::TempHome;
using orbak_testing::InChildWithFileLimit;

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(OptionsFilePath, IsTheRecordFileInTheDataFolderMadeOnlyWhenAsked)
{
    TempHome home;
    DynamicString<char> path;
    OptionsFilePath(orbak_platform::RecordingSysIO::Installed(), path, false);
    const std::string folder = home.Path() + "/Library/Preferences/Kelvoran/Cinema 4D/ver2018.3";
    EXPECT_EQ(std::string(path.String()), folder + "/options.cfg");
    EXPECT_FALSE(std::filesystem::exists(home.Path() + "/Library"));
    OptionsFilePath(orbak_platform::RecordingSysIO::Installed(), path, true);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(WriteFileReplacing, ReplacesTheTargetWithTheBytesAndLeavesNothingBeside)
{
    TempDir dir;
    const std::string target = dir.File("options.cfg");
    Put(target, "an older and longer content");
    ASSERT_EQ(WriteFileReplacing(target.c_str(), "new", 3), FileWrite::written);
    EXPECT_EQ(Content(target), "new");

    // Blocks joined in order, the last one as far as it is filled.
    MemBlock bytes(7);
    MemBlockWriter writer(bytes);
    const std::string text = "twenty bytes of text";
    writer.WriteNextRaw(text.data(), text.size());
    ASSERT_EQ(WriteFileReplacing(target.c_str(), bytes), FileWrite::written);
    EXPECT_EQ(Content(target), text);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"options.cfg"});

    // Blocks of 16 bytes lie one after the other within a slab, not across
    // slabs: the runs of them, and where they end, keep the bytes in order.
    MemBlock runs(16);
    MemBlockWriter runs_writer(runs);
    std::string long_text;
    for (int i = 0; i < 300; i++)
        long_text.push_back(static_cast<char>('a' + i % 26));
    for (std::size_t at = 0; at < long_text.size(); at += 5)
        runs_writer.WriteNextRaw(long_text.data() + at, 5);
    ASSERT_EQ(WriteFileReplacing(target.c_str(), runs), FileWrite::written);
    EXPECT_EQ(Content(target), long_text);

    MemBlock empty(1024);
    ASSERT_EQ(WriteFileReplacing(target.c_str(), empty), FileWrite::written);
    EXPECT_EQ(Content(target), "");
}

TEST(WriteFileReplacing, AFailingWriteStepLeavesTheTargetAndNothingBeside)
{
    TempDir dir;
    const std::string target = dir.File("options.cfg");
    Put(target, "old");
    SetFileWriteStep([](std::FILE*, const unsigned char*, std::uint64_t) { return false; });
    const FileWrite result = WriteFileReplacing(target.c_str(), "new", 3);
    SetFileWriteStep(nullptr);
    EXPECT_EQ(result, FileWrite::failed);
    EXPECT_EQ(Content(target), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"options.cfg"});
}

TEST(WriteFileReplacing, FailsWithoutHarmToTheOldFile)
{
    TempDir dir;
    EXPECT_EQ(WriteFileReplacing(dir.File("missing/options.cfg").c_str(), "x", 1), FileWrite::not_opened);

    const std::string target = dir.File("options.cfgg");
    const std::string old(300, 'o');
    Put(target, old);
    const std::string big(5000, 'n');
    // The child may write 1000 bytes into any file: the new content's writes
    // fail part way.
    const int code = InChildWithFileLimit(1000, [&] {
        return WriteFileReplacing(target.c_str(), big.data(), big.size()) == FileWrite::failed ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Content(target), old);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"options.cfgg"});

    // A folder of the target's name cannot be replaced by a file.
    std::filesystem::create_directory(dir.File("options.cfg"));
    EXPECT_EQ(WriteFileReplacing(dir.File("options.cfg").c_str(), "x", 1), FileWrite::failed);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("options.cfg")));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"options.cfg", "options.cfgg"}));
}

TEST(ReadFile, TakesRegularFilesOnlyAndNeverOpensAPipe)
{
    TempDir dir;
    Put(dir.File("ten"), "0123456789");
    Put(dir.File("empty"), "");
    std::filesystem::create_directory(dir.File("folder"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);

    char head[8] = {};
    EXPECT_EQ(ReadFileStart(dir.File("ten").c_str(), head, sizeof(head)), 8);
    EXPECT_EQ(std::string(head, 8), "01234567");
    char all[16] = {};
    EXPECT_EQ(ReadFileStart(dir.File("ten").c_str(), all, sizeof(all)), 10);
    EXPECT_EQ(ReadFileStart(dir.File("empty").c_str(), all, sizeof(all)), 0);

    FileBytes bytes;
    ASSERT_TRUE(ReadWholeFile(dir.File("ten").c_str(), bytes));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.m_data.get()), bytes.m_size), "0123456789");

    // A pipe without a writer would block whoever opens it for reading.
    for (const char* name : {"missing", "folder", "pipe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFileStart(dir.File(name).c_str(), all, sizeof(all)), -1);
        EXPECT_FALSE(ReadWholeFile(dir.File(name).c_str(), bytes));
        EXPECT_EQ(bytes.m_size, 0u);
    }
    EXPECT_FALSE(ReadWholeFile(dir.File("empty").c_str(), bytes));
}

TEST(KeepRefusedFile, ReplacesAnOlderBackup)
{
    TempDir dir;
    Put(dir.File("options.cfgg"), "refused");
    Put(dir.File("options.cfgg.bak"), "older");
    EXPECT_TRUE(KeepRefusedFile(dir.File("options.cfgg").c_str()));
    EXPECT_EQ(Content(dir.File("options.cfgg.bak")), "refused");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"options.cfgg.bak"});
    EXPECT_FALSE(KeepRefusedFile(dir.File("options.cfgg").c_str()));
}

} // namespace OptionsIO_templates_test
