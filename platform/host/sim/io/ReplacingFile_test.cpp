#include "platform/host/sim/io/ReplacingFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace ReplacingFile_test {

using orbak_host::ReplacingFile;
using orbak_host::WriteFileReplacing;
using orbak_testing::TempDir;

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The file's bytes, read independently of the unit under test.
std::vector<std::uint8_t> Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    TempDir empty;
    ASSERT_TRUE(WriteFileReplacing(empty.File("e"), nullptr, 0));
    EXPECT_TRUE(Contents(empty.File("e")).empty());

    TempDir dir;
    const std::string path = dir.File("doc.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "old contents", 12));
    ASSERT_TRUE(WriteFileReplacing(path, "new", 3));
    EXPECT_EQ(Contents(path), Bytes("new"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A temporary that cannot be made beside the target (no file descriptor is
// left, which holds for root as well, unlike folder permissions), in a child
// process so that the limit stays there.
TEST(ReplacingFile, AFailedWriteLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.File("doc.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "old", 3));
    const int code = orbak_testing::InChildWithLimit(RLIMIT_NOFILE, 0, [&] { return WriteFileReplacing(path, "new", 3) ? 1 : 0; });
    EXPECT_EQ(code, 0) << "the write answered true";
    EXPECT_EQ(Contents(path), Bytes("old"));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// A write that fails half way (past the file size limit, which holds for
// root as well), in a child process so that the limit stays there.
TEST(ReplacingFile, AWriteFailingHalfWayLeavesTheOldFileWhole)
{
    TempDir dir;
    const std::string path = dir.File("doc.bin");
    ASSERT_TRUE(WriteFileReplacing(path, "old", 3));
    const int code = orbak_testing::InChildWithFileLimit(4, [&] { return WriteFileReplacing(path, "new contents", 12) ? 1 : 0; });
    EXPECT_EQ(code, 0) << "the write answered true";
    EXPECT_EQ(Contents(path), Bytes("old"));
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

} // namespace ReplacingFile_test
