#include "Scene/Modules/Lib/Modules/OldLibFile.h"

#include <gtest/gtest.h>

namespace OldLibFile_test {

TEST(OldLibFile, FilePathJoinsRootTypeFolderFolderAndFile)
{
    Path<char> path;
    ASSERT_TRUE(OldLibFile::FilePath(5, "mine", "a.s3d", "/lib/", path));
    EXPECT_STREQ(path.String(), "/lib/ShapeLibFence/mine/a.s3d");
    ASSERT_TRUE(OldLibFile::FilePath(10, "x", "p.psr", "/lib", path));
    EXPECT_STREQ(path.String(), "/lib/ShingleRoof/x/p.psr");
    // Names that could leave the type folder, and types the library lacks.
    const struct {
        int type;
        const char* folder;
        const char* file;
    } refused[] = {{2, "..", "a"}, {2, ".", "a"}, {2, "a", ".."}, {2, "a/b", "c"}, {2, "a", "/c"}, {-1, "a", "b"}, {11, "a", "b"}};
    for (const auto& r : refused) {
        path.SetString("kept");
        EXPECT_FALSE(OldLibFile::FilePath(r.type, r.folder, r.file, "/lib", path)) << r.folder << " " << r.file;
        EXPECT_STREQ(path.String(), "");
    }
    // Dots inside a name are only a name.
    EXPECT_TRUE(OldLibFile::FilePath(2, "..a", "b..", "/lib", path));
}

} // namespace OldLibFile_test
