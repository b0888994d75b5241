// A wall with a child (a window, a window-door, a floor and a roof): one of
// its values typed, undone and redone, then another typed, then a corner
// dragged and the drag undone. Each document saved is the one the same
// values typed without the undo and redo give, byte for byte: the redo
// reads the wall anew, and the value typed next must still reach each copy
// the wall keeps of it (its options, its tool, the host's container).
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRedoTypedValues_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

// A wall along (-1.25, 1.75) .. (3.75, 1.75), or the ring of four corners
// from (-1.25, -2.25) to (3.75, 1.75).
const char* const kStraight = "mouse click 200 360\nmouse click 400 360\n";
const char* const kRing = "mouse click 200 200\nmouse click 400 200\nmouse click 400 360\nmouse click 200 360\n"
                          "describe Wall\npress Wall \"Close\"\n";

// The child, drawn on the side at z = 1.75 (the floor and roof on the ring).
const char* const kWindow = "view parallel 1.75 1.4 3.2 1.75 1.4 -1.0 0.005\ncommand 1040440\n"
                            "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 220 320 200 -160\n";
const char* const kWinDoor = "view parallel 1.75 1.4 3.2 1.75 1.4 -1.0 0.01\ncommand 1038898\n"
                             "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 270 360 100 -180\n";
const char* const kFloorRoof = "view top 1.75 0 -1.25 0.025\ncommand 1038901\nmouse move 300 200\nmouse click 300 200\n"
                               "tool 1037972\nadd plugin 1039940 RingRoof under Wall\nevaluate\n";

struct Case {
    const char* name;
    const char* wall;
    const char* child;
};

const Case kCases[] = {
    {"wall-window", kStraight, kWindow},  {"wall-windoor", kStraight, kWinDoor}, {"ring-window", kRing, kWindow},
    {"ring-windoor", kRing, kWinDoor},    {"ring-floor-roof", kRing, kFloorRoof},
};

// The values typed: the first, then the second.
struct Typed {
    const char* first;
    const char* second;
};

const Typed kTyped[] = {{"\"Width\" 0.3", "\"Height\" 2.5"}, {"\"Height\" 2.5", "\"Width\" 0.3"}};

std::string Save(const std::string& label)
{
    return "evaluate\nsave " + label + ".orb undoable\n";
}

std::string Set(const char* value)
{
    return std::string("describe Wall\nset Wall ") + value + "\nevaluate\n";
}

// With redone, the first value is undone and redone before the second.
std::string Script(const Case& c, const Typed& t, bool redone)
{
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\nview top 1.75 0 -1.25 0.025\ncommand 1038897\n";
    s += std::string(c.wall) + "set Wall \"Height\" 2.8\nevaluate\ntool 1037972\n" + c.child + "tool 1037972\nevaluate\n";
    s += "tool 1037972\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nset tool \"Grid\" 0\n";
    s += Set(t.first);
    if (redone)
        s += "undo\nevaluate\nredo\nevaluate\n";
    s += Set(t.second) + Save("typed");
    // The corner at (3.75, 1.75).
    s += "tool 1037972\nselect Wall\nview top 3.75 0 -1.75 0.01\nmouse drag 320 240 10 -20\ntool 1037972\n";
    return s + Save("dragged") + "undo\n" + Save("undone");
}

TEST(UndoRedoTypedValues, AValueTypedAfterARedoReachesTheDocumentAsTypedForward)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-typed-values");
    for (const Case& c : kCases)
        for (const Typed& t : kTyped) {
            const std::string name = std::string(c.name) + "-" + (t.first[1] == 'W' ? "width" : "height");
            SCOPED_TRACE(name);
            const std::string forward = folder + "/" + name + "-forward";
            const std::string redone = folder + "/" + name + "-redone";
            ASSERT_TRUE(RunDriver(Script(c, t, false), forward)) << "see " << forward << "/driver.txt";
            ASSERT_TRUE(RunDriver(Script(c, t, true), redone)) << "see " << redone << "/driver.txt";
            const auto doc = [](const std::string& out, const char* label) {
                return FileContents(out + "/" + label + ".orb");
            };
            ASSERT_FALSE(doc(forward, "typed").empty());
            // The drag changed the wall.
            EXPECT_FALSE(doc(forward, "dragged") == doc(forward, "typed"));
            EXPECT_TRUE(doc(forward, "undone") == doc(forward, "typed"));
            for (const char* label : {"typed", "dragged", "undone"})
                EXPECT_TRUE(doc(redone, label) == doc(forward, label)) << label;
        }
}

} // namespace

} // namespace UndoRedoTypedValues_test
