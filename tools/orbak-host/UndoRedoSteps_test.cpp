// Undo and redo as a user drives them through the host. A box with one to
// three box children that add, cut or keep what is common, their sizes
// typed one value a step: undoing some steps and redoing them gives back,
// at every step on the way, the document and the meshes written forward,
// byte for byte. A Move, a Scale or a Mirror of the own mesh object or of a
// host polygon object, moving the node or the mesh, is one undo step, which
// gives back the document as it was before, and its redo the one after. An
// opening's size typed after an undo and a redo makes what it makes typed
// forward.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRedoSteps_test {

namespace {

std::string Folder()
{
    return orbak_objcheck::ProcessFolder("orbak-undo-redo");
}

using orbak_driverscript::RunDriver;

// A state as the driver writes it: its document without what undo never
// gives back, and its objects' meshes.
std::string Save(const std::string& label)
{
    return "evaluate\nwrite " + label + "\nsave " + label + "/document.orb undoable\n";
}

// Every file below dir, by name, its bytes.
std::vector<std::pair<std::string, std::string>> Files(const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::is_directory(dir))
        return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() != ".png")
            out.emplace_back(std::filesystem::relative(e.path(), dir).string(),
                             orbak_objcheck::FileContents(e.path().string()));
    std::sort(out.begin(), out.end());
    return out;
}

void ExpectSame(const std::string& out, const std::string& a, const std::string& b)
{
    const auto x = Files(out + "/" + a);
    const auto y = Files(out + "/" + b);
    ASSERT_FALSE(x.empty()) << a;
    ASSERT_EQ(x.size(), y.size()) << a << " against " << b;
    for (std::size_t i = 0; i < x.size(); i++) {
        EXPECT_EQ(x[i].first, y[i].first) << a << " against " << b;
        EXPECT_TRUE(x[i].second == y[i].second) << a << "/" << x[i].first << " differs from " << b;
    }
}

// A script that saves the states "before", "done" (one undo step later),
// "undone" and "redone": the undo gives back the first, the redo the second,
// and the step changed something.
void ExpectUndoneAndRedone(const std::string& script, const std::string& name)
{
    const std::string out = Folder() + "/" + name;
    ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
    ExpectSame(out, "undone", "before");
    ExpectSame(out, "redone", "done");
    EXPECT_NE(orbak_objcheck::FileContents(out + "/done/document.orb"),
              orbak_objcheck::FileContents(out + "/before/document.orb"));
}

// One seeded row: the target P and its children, the steps typed, how many
// are undone and redone; the states each undo and redo must equal.
struct Row {
    std::string script;
    std::vector<std::pair<std::string, std::string>> same;
};

Row MakeRow(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const std::string doc = "row" + std::to_string(seed);
    const int children = 1 + static_cast<int>(rng() % 3);
    // Sizes that leave children apart from, nested in and flush with P.
    const char* sizes[] = {"0.25", "0.5", "0.8", "1", "1.6", "2", "3", "4", "5"};
    auto size = [&] { return std::string(sizes[rng() % 9]); };
    std::string s = "doc " + doc + "\nanswer question yes\ncommand 1040105\nadd plugin 1037406 P\n";
    for (int c = 0; c < children; c++)
        s += "add plugin 1037406 K" + std::to_string(c) + " under P\n";
    // The press changes P: a step of its own, never undone here.
    s += "select P\nevaluate\ndescribe P\npress P \"Edit\"\nexpect count undo 1\n";
    std::vector<std::string> steps = {"set P 5384 0", "set P 5391 1", "set P 5389 " + size(), "set P 5390 " + size(),
                                      "set P 5394 " + size()};
    for (int c = 0; c < children; c++) {
        const std::string k = "K" + std::to_string(c);
        const std::string mode = "set " + k + " \"Boolean Mode\" " + std::to_string(1 + rng() % 3);
        // The mode typed before the sizes or after them.
        const bool mode_first = rng() % 2 == 0;
        steps.push_back("describe " + k + "\nset " + k + " 5391 1");
        if (mode_first)
            steps.push_back(mode);
        for (const char* id : {" 5389 ", " 5390 ", " 5394 "})
            steps.push_back("set " + k + id + size());
        if (!mode_first)
            steps.push_back(mode);
    }
    Row row;
    const std::string base = doc + "-f";
    s += Save(base + "0");
    for (std::size_t i = 0; i < steps.size(); i++) {
        s += steps[i] + "\nexpect count undo " + std::to_string(i + 2) + "\n";
        s += Save(base + std::to_string(i + 1));
    }
    const std::size_t n = steps.size();
    const std::size_t back = 1 + rng() % n;
    for (std::size_t k = 1; k <= back; k++) {
        const std::string label = doc + "-u" + std::to_string(k);
        s += "undo\n" + Save(label);
        row.same.emplace_back(label, base + std::to_string(n - k));
    }
    for (std::size_t k = 1; k <= back; k++) {
        const std::string label = doc + "-r" + std::to_string(k);
        s += "redo\n" + Save(label);
        row.same.emplace_back(label, base + std::to_string(n - back + k));
    }
    row.script = s;
    return row;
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

// Each row in a host of its own: a host that keeps every row's document
// evaluates them all at every step.
TEST(UndoRedoSteps, UndoneAndRedoneBooleanChildrenAreTheStatesReachedForward)
{
    for (std::uint32_t seed = 1; seed <= 64; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Row row = MakeRow(seed);
        const std::string out = Folder() + "/booleans-" + std::to_string(seed);
        ASSERT_TRUE(RunDriver("# module: orbak_2018\n" + row.script, out)) << "see " << out << "/driver.txt";
        for (const auto& [state, forward] : row.same)
            ExpectSame(out, state, forward);
    }
}

// A Move, a Scale or a Mirror in place by the clicks of its utility, moving
// the node or the mesh, of the host's cube collapsed into the own mesh
// object (one undo step) or of a host polygon cube. The mirror line misses
// the cube's centre: a mirror onto itself would leave the mesh as it was.
TEST(UndoRedoSteps, AModifyOfAnEditableMeshIsOneUndoStep)
{
    const std::string own = "add generator Cube\nevaluate\ntool 1037972\nselect Cube\ncommand 1037975\ntool 1037972\n"
                            "expect count undo 1\n";
    // The tool as the utility leaves it: the host's mode it sets is no undo step.
    const std::string host = "add polygon Cube\nevaluate\ntool 1037972\nexpect count undo 0\n";
    struct Made {
        const char* name;
        const std::string& script;
        int steps;
    };
    struct Util {
        const char* name;
        const char* lines;
    };
    const Made made[] = {{"own", own, 1}, {"host", host, 0}};
    const Util utils[] = {
        {"move", "util Move\nEDIT\nmouse click 320 240\nmouse click 340 260\n"},
        {"scale", "util Scale\nEDIT\nset tool \"Scale Mode\" 2\nmouse click 320 240\nmouse click 370 240\n"
                  "mouse click 395 240\n"},
        {"mirror", "util Mirror\nEDIT\nset tool \"Cloned\" 0\nmouse click 350 140\nmouse click 350 340\n"},
    };
    for (const Made& m : made)
        for (const Util& u : utils)
            for (const char* mode : {"0", "1"}) {
                const std::string name = std::string(m.name) + "-" + u.name + "-" + (mode[0] == '0' ? "node" : "mesh");
                SCOPED_TRACE(name);
                std::string lines = u.lines;
                lines.replace(lines.find("EDIT"), 4, std::string("set tool \"Edit Mode\" ") + mode);
                const std::string before = std::to_string(m.steps);
                const std::string after = std::to_string(m.steps + 1);
                const std::string script = "# module: orbak_2018\ndoc A\nanswer question yes\ncommand 1040105\n" +
                                           m.script + Save("before") + "select Cube\nview top 0 0 0 0.01\n" + lines +
                                           "tool 1037972\nmouse right 10 10\ntool 1037972\nexpect count undo " + after +
                                           "\n" + Save("done") + "undo\nexpect count undo " + before + "\n" +
                                           Save("undone") + "redo\nexpect count undo " + after + "\n" + Save("redone");
                ExpectUndoneAndRedone(script, name);
            }
}

// A closed 4-corner ring wall, mirrored in place first or not, its corner
// (2, -1.5) dragged by its handle with the choice tool, undone and redone.
void RingCornerDragIsUndoneByteForByte(const std::string& name, const std::string& first)
{
    const std::string script = "# module: orbak_2018\ndoc N\nanswer question yes\n"
                               "command 1040105\nview top 0 0 0 0.01\ncommand 1038897\nmouse click 120 390\n"
                               "mouse click 520 390\nmouse click 520 90\nmouse click 120 90\ndescribe Wall\n"
                               "press Wall \"Close\"\nset Wall \"Width\" 0.25\nset Wall \"Auto Lock\" 0\nevaluate\n"
                               "tool 1037972\n" +
                               first + Save("before") + "select Wall\nview top 2 0 -1.5 0.01\nmouse drag 320 240 30 20\n" +
                               "tool 1037972\n" + Save("done") + "undo\n" + Save("undone") + "redo\n" + Save("redone");
    ExpectUndoneAndRedone(script, name);
}

TEST(UndoRedoSteps, ARingWallsCornerDragIsUndoneByteForByte)
{
    RingCornerDragIsUndoneByteForByte("ring", "");
}

// A ring mirrored in place first: its node's matrix is reflected, and the
// press that takes it up, its drag, the undo and the redo each place its work
// UCS from that matrix as a read does.
TEST(UndoRedoSteps, AMirroredRingWallsCornerDragIsUndoneByteForByte)
{
    RingCornerDragIsUndoneByteForByte("mirrored-ring",
                                      "select Wall\nview top 0 0 0 0.01\nutil Mirror\nset tool \"Edit Mode\" 0\n"
                                      "set tool \"Cloned\" 0\nmouse click 320 340\nmouse click 320 140\ntool 1037972\n"
                                      "key escape\n");
}

// An opening's size typed after an undo and a redo: they read the opening
// back from its record, which keeps its rectangle's size, signs and frame
// but not which corner stays while the size changes. The typed size grows
// the rectangle from the corner the press placed, as on the opening never
// undone: the wall's hole and the opening's mesh byte for byte the same.
TEST(UndoRedoSteps, AnOpeningsSizeTypedAfterUndoAndRedoGrowsFromThePressAsForward)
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
        const std::string out = Folder() + "/opening-" + std::to_string(row++);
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

// A ring or an open wall from (-2, -1.5), mirrored in place first (its node
// reflected) or not, taken up by the choice tool with a press on a corner
// that does not move, or a drag of that corner's handle: the press leaves the
// document as it was, the drag is one step, its undo gives back the state
// before and its redo the state after, documents and meshes byte for byte.
TEST(UndoRedoSteps, APressOrDragOfAMirroredOrPlainWallIsUndoneByteForByte)
{
    struct Made {
        const char* name;
        const char* lines;
    };
    const Made made[] = {
        {"ring", "mouse click 120 90\ndescribe Wall\npress Wall \"Close\"\n"},
        {"wall", "tool 1037972\ndescribe Wall\n"},
    };
    const std::string mirror = "select Wall\nview top 0 0 0 0.01\nutil Mirror\nset tool \"Edit Mode\" 0\n"
                               "set tool \"Cloned\" 0\nmouse click 320 340\nmouse click 320 140\ntool 1037972\n"
                               "key escape\n";
    for (const Made& m : made)
        for (const bool mirrored : {false, true})
            for (const bool drag : {false, true}) {
                const std::string name =
                    std::string(m.name) + (mirrored ? "-mirrored" : "-plain") + (drag ? "-drag" : "-press");
                SCOPED_TRACE(name);
                const std::string script =
                    "# module: orbak_2018\ndoc N\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.01\n"
                    "command 1038897\nmouse click 120 390\nmouse click 520 390\nmouse click 520 90\n" +
                    std::string(m.lines) + "set Wall \"Width\" 0.25\nset Wall \"Auto Lock\" 0\nevaluate\n" +
                    "tool 1037972\n" + (mirrored ? mirror : "") + Save("before") +
                    "select Wall\nview top 2 0 -1.5 0.01\n" +
                    (drag ? "mouse drag 320 240 30 20\n" : "mouse click 320 240\n") + "tool 1037972\n" +
                    Save("done") + "undo\n" + Save("undone") + "redo\n" + Save("redone");
                const std::string out = Folder() + "/press-" + name;
                ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
                ExpectSame(out, "undone", "before");
                ExpectSame(out, "redone", "done");
                const std::string doc = "/document.orb";
                const bool same = orbak_objcheck::FileContents(out + "/done" + doc) ==
                                  orbak_objcheck::FileContents(out + "/before" + doc);
                EXPECT_EQ(same, !drag);
                if (!drag)
                    ExpectSame(out, "done", "before");
            }
}

} // namespace

} // namespace UndoRedoSteps_test
