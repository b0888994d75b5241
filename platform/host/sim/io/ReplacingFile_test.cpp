#include "platform/host/sim/io/ReplacingFile.h"

#include <filesystem>
#include <fstream>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace ReplacingFile_test {

using orbak_host::ReadWholeFile;
using orbak_host::ReplacingFile;
using orbak_host::WriteFileReplacing;
using orbak_testing::TempDir;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::size_t EntriesIn(const std::string& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        n++;
    return n;
}

TEST(ReplacingFile, WritesANewFileAndReplacesAnOldOneLeavingNothingBeside)
{
    TempDir dir;
    const std::string path = dir.File("doc.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "old contents", 12));
    ASSERT_TRUE(WriteFileReplacing(path, "new", 3));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(path, read, 1000));
    EXPECT_EQ(read, Bytes("new"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReplacingFile, AFailedWriteLeavesTheOldFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for root";
    TempDir dir;
    const std::string folder = dir.File("docs");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/doc.bin";
    ASSERT_TRUE(WriteFileReplacing(path, "old", 3));
    // A folder that cannot take the temporary file beside the target.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(WriteFileReplacing(path, "new", 3));
    ::chmod(folder.c_str(), 0755);
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(path, read, 1000));
    EXPECT_EQ(read, Bytes("old"));
    EXPECT_EQ(EntriesIn(folder), 1u);
}

// A write that fails half way (past the file size limit, which holds for
// root as well), in a child process so that the limit stays there.
TEST(ReplacingFile, AWriteFailingHalfWayLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.File("doc.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "old", 3));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteFileReplacing(path, "new contents", 12) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write answered true";
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(path, read, 1000));
    EXPECT_EQ(read, Bytes("old"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReplacingFile, AnUncommittedOrFailedRenameRemovesTheTemporary)
{
    TempDir dir;
    {
        ReplacingFile file;
        ASSERT_TRUE(file.Open(dir.File("a.bin")));
        ASSERT_TRUE(file.Write("abc", 3));
        EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
    // The target is a folder that is not empty: the rename fails.
    const std::string target = dir.File("busy");
    std::filesystem::create_directory(target);
    std::ofstream(target + "/inside") << "x";
    ReplacingFile file;
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write("abc", 3));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST(ReplacingFile, ReadRefusesWhatIsNoRegularFileOrTooLargeAndKeepsTheTarget)
{
    TempDir dir;
    const std::string path = dir.File("f.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "12345", 5));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::uint8_t> keep = Bytes("keep");
    std::vector<std::uint8_t> out = keep;
    EXPECT_FALSE(ReadWholeFile(dir.File("missing"), out, 1000));
    EXPECT_FALSE(ReadWholeFile(dir.Path(), out, 1000));
    EXPECT_FALSE(ReadWholeFile(fifo, out, 1000));
    EXPECT_FALSE(ReadWholeFile(path, out, 4));
    EXPECT_EQ(out, keep);
    EXPECT_TRUE(ReadWholeFile(path, out, 5));
    EXPECT_EQ(out, Bytes("12345"));
}

TEST(ReplacingFile, AnEmptyFileIsWrittenAndRead)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileReplacing(dir.File("e"), nullptr, 0));
    std::vector<std::uint8_t> out = Bytes("x");
    ASSERT_TRUE(ReadWholeFile(dir.File("e"), out, 0));
    EXPECT_TRUE(out.empty());
}

} // namespace ReplacingFile_test
