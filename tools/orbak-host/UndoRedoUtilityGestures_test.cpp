// One gesture of a modify utility in "Node" mode, its copy on or off, on a
// box, a wall with a window and a line roof: however many presses the
// gesture takes, one undo gives back the document saved before it, byte for
// byte, and one redo the one saved after it, with the meshes built forward.
// Before, the Move and Rotate utilities made their copies at the first press
// and placed them at the last, two undo steps, the first of which left the
// copy on its source.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRedoUtilityGestures_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

// The objects, each selected at its end in a front view about the origin
// at 1 cm a pixel.
struct Object {
    const char* name;
    const char* steps;
};

const Object kObjects[] = {
    {"box", "add plugin 1037406 Box\nselect Box\nevaluate\ndescribe Box\nset Box 5384 0\nset Box 5391 1\n"
            "set Box 5389 1.2\nset Box 5390 0.8\nset Box 5394 0.6\nevaluate\ntool 1037972\nselect Box\n"},
    {"wall", "view top 0 0 -3 0.01\ncommand 1038897\nmouse click 120 240\nmouse click 520 240\nmouse click 520 100\n"
             "tool 1037972\ndescribe Wall\nset Wall \"Width\" 0.25\nevaluate\nview front 0 1.25 3 0.01\n"
             "command 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 200 300 80 -100\n"
             "tool 1037972\nevaluate\ntool 1037972\nkey escape\nselect Wall\n"},
    {"roof", "view top 0 0 0 0.01\ncommand 1038903\nmouse click 220 240\nmouse click 420 240\ntool 1037972\n"
             "mouse right 10 10\ntool 1037972\nmouse right 10 10\ntool 1037972\nevaluate\nselect \"Line Roof\"\n"},
};

// The gestures: each utility's presses, its copy set by its own option; a
// turn's angle may be typed after its start ray instead of pressed.
struct Gesture {
    const char* name;
    const char* util;
    const char* copy;  // the option that copies; null: the utility does not copy
    const char* clicks;
};

const Gesture kGestures[] = {
    {"Move", "Move", "\"Clone <ShiftKey>\"", "mouse click 320 240\nmouse click 410 200\n"},
    {"Rotate", "Rotate", "\"Clone <ShiftKey>\"", "mouse click 300 250\nmouse click 400 250\nmouse click 360 160\n"},
    {"Rotate-typed", "Rotate", "\"Clone <ShiftKey>\"",
     "mouse click 300 250\nmouse click 400 250\nset tool \"Angle\" 0.7\n"},
    {"Mirror", "Mirror", "\"Cloned\"", "mouse click 380 100\nmouse click 393 300\n"},
    {"Scale", "Scale", nullptr,
     "set tool \"Scale Mode\" 2\nmouse click 300 250\nmouse click 350 250\nmouse click 400 250\n"},
};

std::string Script(const Object& object, const Gesture& gesture, bool copy)
{
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\n" + object.steps +
                    "view front 0 0 0 0.01\nutil " + gesture.util +
                    "\nset tool \"Edit Mode\" 0\ndescribe tool\n";
    if (gesture.copy != nullptr)
        s += std::string("set tool ") + gesture.copy + (copy ? " 1\n" : " 0\n");
    // The copy option is the document's: the one before is saved with it.
    return s + "save before.orb undoable\nwrite before\n" + gesture.clicks +
           "tool 1037972\nevaluate\nsave after.orb undoable\nwrite forward\nundo\nevaluate\nsave undone.orb undoable\n"
           "redo\nevaluate\nsave redone.orb undoable\nwrite redone\n";
}

// How many objects the driver's summary lists.
int PluginCount(const std::string& summary)
{
    int n = 0;
    for (std::size_t at = 0; (at = summary.find("plugin ", at)) != std::string::npos; at++)
        n++;
    return n;
}

} // namespace

TEST(UndoRedoUtilityGestures, OneUndoTakesBackAGestureAndOneRedoGivesItBack)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-utility-gestures");
    for (const Gesture& gesture : kGestures) {
        for (const bool copy : {true, false}) {
            if (copy && gesture.copy == nullptr)
                continue;
            for (const Object& object : kObjects) {
                const std::string name = std::string(gesture.name) + (copy ? "-copy-" : "-") + object.name;
                SCOPED_TRACE(name);
                const std::string out = folder + "/" + name;
                ASSERT_TRUE(RunDriver(Script(object, gesture, copy), out)) << "see " << out << "/driver.txt";
                const std::string before = FileContents(out + "/before.orb");
                const std::string after = FileContents(out + "/after.orb");
                ASSERT_FALSE(before.empty());
                EXPECT_FALSE(after == before) << "the gesture changed nothing, see " << out;
                EXPECT_TRUE(FileContents(out + "/undone.orb") == before) << "one undo, see " << out;
                EXPECT_TRUE(FileContents(out + "/redone.orb") == after) << "one redo, see " << out;
                // The copy adds the object and its children; a move adds none.
                const int was = PluginCount(FileContents(out + "/before/summary.txt"));
                const int now = PluginCount(FileContents(out + "/forward/summary.txt"));
                EXPECT_TRUE(copy ? now > was : now == was) << was << " objects, then " << now << ", see " << out;
                int meshes = 0;
                for (const auto& entry : std::filesystem::directory_iterator(out + "/forward/A")) {
                    const std::string file = entry.path().filename().string();
                    EXPECT_TRUE(FileContents(out + "/redone/A/" + file) == FileContents(entry.path().string()))
                        << file << " redone, see " << out;
                    meshes++;
                }
                EXPECT_GT(meshes, 0);
            }
        }
    }
}

} // namespace UndoRedoUtilityGestures_test
