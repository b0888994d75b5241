#include "platform/host/sim/io/MappedFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/host/sim/io/ReplacingFile.h"
#include "testing/TempDir.h"

namespace MappedFile_test {

using orbak_host::MappedFile;
using orbak_testing::TempDir;

std::string Text(const MappedFile& file)
{
    return {reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size()};
}

TEST(MappedFile, MapsAWholeFileAndAnEmptyOne)
{
    TempDir dir;
    ASSERT_TRUE(orbak_host::WriteFileReplacing(dir.File("f"), "12345", 5));
    ASSERT_TRUE(orbak_host::WriteFileReplacing(dir.File("e"), nullptr, 0));
    MappedFile file;
    ASSERT_TRUE(file.Open(dir.File("f"), 5));
    EXPECT_EQ(Text(file), "12345");
    ASSERT_TRUE(file.Open(dir.File("e"), 0));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Bytes().empty());
}

TEST(MappedFile, RefusesWhatIsNoRegularFileOrTooLargeAndDropsTheEarlierMapping)
{
    TempDir dir;
    const std::string path = dir.File("f");
    ASSERT_TRUE(orbak_host::WriteFileReplacing(path, "12345", 5));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string refused[] = {dir.File("missing"), dir.Path(), fifo, "/dev/null"};
    for (const std::string& name : refused) {
        MappedFile file;
        ASSERT_TRUE(file.Open(path, 100));
        EXPECT_FALSE(file.Open(name, 100)) << name;
        EXPECT_FALSE(file.IsOpen()) << name;
        EXPECT_TRUE(file.Bytes().empty()) << name;
    }
    MappedFile file;
    EXPECT_FALSE(file.Open(path, 4));
    EXPECT_TRUE(file.Open(path, 5));
}

} // namespace MappedFile_test
