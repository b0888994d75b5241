// An opening's size typed after an undo and a redo, as a user drives them
// through the host: the undo and the redo read the opening back from its
// record, which keeps its rectangle's size, signs and frame but not which
// corner stays while the size changes. The typed size must grow the
// rectangle from the corner the press placed, as it does on the opening
// never undone: the wall's hole and the opening's mesh byte for byte the
// same in both documents.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"
#include "testing/RunProgram.h"

namespace OpeningSizeAfterUndo_test {

namespace {

bool RunDriver(const std::string& script, const std::string& out)
{
    std::filesystem::create_directories(out);
    const std::string path = out + "/steps.orbs";
    std::ofstream(path) << script;
    return orbak_testing::RunProgram({ORBAK_HOST_DRIVER, "--module", ORBAK_MODULE, "--script", path, "--out", out},
                                     out + "/driver.txt") == 0;
}

// A wall from (58, -24) to (63, -24) and an opening dragged on its front
// face; with undo_redo the opening's step undone and redone. Then the size
// typed.
std::string Document(const std::string& doc, const std::string& command, const std::string& drag, bool undo_redo,
                     const std::string& node, const std::string& row, const std::string& value)
{
    std::string s = "doc " + doc + "\nanswer question yes\ncommand 1040105\n";
    s += "view top 60 0 -24 0.02\ncommand 1038897\nmouse click 220 240\nmouse click 470 240\n";
    s += "tool 1037972\nmouse right 10 10\ntool 1037972\nselect Wall\n";
    s += "view front 60 1.25 -24 0.01\ncommand " + command + "\ndescribe tool\nset tool \"Edg\" 0\n";
    s += "set tool \"Pnt\" 0\nmouse drag " + drag + "\ntool 1037972\nmouse right 10 10\ntool 1037972\nevaluate\n";
    if (undo_redo)
        s += "undo\nevaluate\nredo\nevaluate\n";
    // The driver writes every document at each write: a label of its own.
    s += "write drawn-" + doc + "\ndescribe " + node + "\nset " + node + " \"" + row + "\" " + value + "\n";
    s += "evaluate\nwrite typed-" + doc + "\n";
    return s;
}

std::string Obj(const std::string& out, const std::string& label, const std::string& doc, const std::string& node)
{
    return orbak_objcheck::FileContents(out + "/" + label + "-" + doc + "/" + doc + "/" + node + ".obj");
}

TEST(OpeningSizeAfterUndo, ATypedSizeAfterUndoAndRedoGrowsFromThePressAsForward)
{
    const struct {
        const char* name;
        const char* command;
        const char* node;
        const char* drag;
        const char* row;
        const char* value;
    } cases[] = {
        {"window-door up right, width", "1038898", "casement", "180 290 100 -100", "Width", "1.2"},
        {"window-door up left, width", "1038898", "casement", "330 290 -100 -100", "Width", "1.2"},
        {"window-door down right, width", "1038898", "casement", "180 190 100 100", "Width", "0.7"},
        {"window-door down left, height", "1038898", "casement", "330 190 -100 100", "Height", "1.3"},
        {"window up right, width", "1040440", "Window", "180 290 100 -100", "Width", "1.2"},
        {"window down left, height", "1040440", "Window", "330 190 -100 100", "Height", "0.6"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = orbak_objcheck::ProcessFolder("orbak-opening-size-after-undo") + "/" + std::to_string(row++);
        const std::string script = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY + "\n" +
                                   Document("F", c.command, c.drag, false, c.node, c.row, c.value) +
                                   Document("U", c.command, c.drag, true, c.node, c.row, c.value);
        ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
        for (const char* node : {"Wall", c.node}) {
            SCOPED_TRACE(node);
            const std::string forward = Obj(out, "typed", "F", node);
            ASSERT_FALSE(forward.empty());
            EXPECT_TRUE(Obj(out, "drawn", "U", node) == Obj(out, "drawn", "F", node));
            EXPECT_TRUE(Obj(out, "typed", "U", node) == forward);
        }
        // The typed size changed the hole.
        EXPECT_FALSE(Obj(out, "typed", "F", "Wall") == Obj(out, "drawn", "F", "Wall"));
    }
}

} // namespace

} // namespace OpeningSizeAfterUndo_test
