// The outputs of the script load-choice.orbs, read back by an independent OBJ
// reader: an object loaded from a file, selected and dragged by a handle with
// the choice tool, ends as the same drag left it in the document it was saved
// from.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace LoadChoiceOutputs_test {

namespace {

using orbak_objcheck::FileContents;
using orbak_objcheck::ReadObj;

std::string g_out;

struct Row {
    const char* run;
    // The document saved and dragged, and the one the file was loaded into.
    const char* saved_doc;
    const char* loaded_doc;
    // The object whose handle is dragged, then the others the drag changes.
    std::vector<std::string> objects;
};

const Row kRows[] = {
    {"wall", "W", "WL", {"Wall"}},
    // Loaded back into the document it was saved from.
    {"box", "X", "X", {"Box"}},
    // The window's drag moves the hole it cuts in its wall.
    {"window", "N", "NL", {"Window", "Wall"}},
};

} // namespace

// Each drag changed what it took, and the loaded document's drag made the
// same meshes, byte for byte.
TEST(LoadChoiceOutputs, HandleDragAfterALoadEditsAsBeforeTheSave)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.run);
        const std::string run = g_out + "/" + row.run;
        for (const std::string& name : row.objects) {
            const std::string file = "/" + name + ".obj";
            const std::string dragged = FileContents(run + "-dragged/" + row.saved_doc + file);
            EXPECT_FALSE(ReadObj(run + "-dragged/" + row.saved_doc + file).f.empty()) << name;
            EXPECT_NE(dragged, FileContents(run + "-saved/" + row.saved_doc + file)) << name << " unchanged by the drag";
            EXPECT_EQ(FileContents(run + "-loaded/" + row.loaded_doc + file), dragged) << name;
        }
        EXPECT_EQ(FileContents(run + "-loaded/" + row.loaded_doc + "/scene.obj"),
                  FileContents(run + "-dragged/" + row.saved_doc + "/scene.obj"));
    }
}

} // namespace LoadChoiceOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    LoadChoiceOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
