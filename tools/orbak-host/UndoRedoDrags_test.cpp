// A handle drag with the choice tool after an undone step that read the
// object back (an opening drawn into it, a clone of it, a typed size), then
// undone and redone: the redo gives back the document and the object's mesh
// saved after the drag, byte for byte, and the undo those saved before it.
// The saved document holds the object's record and the host node's container,
// which keeps a copy of the construction tool's points beside it.
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRedoDrags_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

// What an object is, how it is drawn and how one of its handles is dragged.
struct Made {
    const char* name;
    const char* node;
    // Its mesh's file as the driver writes it.
    const char* obj;
    const char* draw;
    const char* drag;
    // The typed size: a row's id or name and its value.
    const char* size;
};

// A wall from (-2, -3) to (2, -3); its end dragged from there.
const Made kWall = {"wall", "Wall", "Wall",
                    "view top 0 0 -3 0.01\ncommand 1038897\nmouse click 120 240\nmouse click 520 240\ntool 1037972\n",
                    "view top 2 0 -3 0.01\nmouse drag 320 240 30 10\n", "\"Width\" 0.3"};
// A closed ring of four corners, its corner (2, -1.5) dragged.
const Made kRing = {"ring", "Wall", "Wall",
                    "view top 0 0 -3 0.01\ncommand 1038897\nmouse click 120 390\nmouse click 520 390\n"
                    "mouse click 520 90\nmouse click 120 90\ndescribe Wall\npress Wall \"Close\"\ntool 1037972\n",
                    "view top 2 0 -1.5 0.01\nmouse drag 320 240 30 20\n", "\"Width\" 0.3"};
// A rectangle stair from (-1, -1) to (1, 1), its corner (1, 1) dragged; the
// size typed is its height.
const Made kStair = {"stair", "Rect Stair", "Rect_Stair",
                     "view top 0 0 0 0.01\ncommand 1038908\nmouse drag 220 340 200 -200\ntool 1037972\n",
                     "view top 0 0 0 0.01\nmouse drag 420 140 30 -20\n", "5676 0.9"};

std::string Quoted(const std::string& node)
{
    return "\"" + node + "\"";
}

// The step done and undone before the drag.
std::string Undone(const std::string& step, const Made& m)
{
    std::string s;
    if (step == "opening")
        s = "view front 0 1.25 3 0.01\ncommand 1040440\nmouse drag 206 300 80 -100\ntool 1037972\n";
    else if (step == "clone")
        s = "tool 1037972\nclone " + Quoted(m.node) + " Copy\n";
    else
        s = "describe " + Quoted(m.node) + "\nset " + Quoted(m.node) + " " + m.size + "\n";
    return s + "evaluate\nundo\nevaluate\n";
}

std::string Save(const std::string& label)
{
    return "evaluate\nwrite " + label + "\nsave " + label + ".orb undoable\n";
}

std::string Script(const Made& m, const std::string& step)
{
    std::string s = "# module: orbak_2018\ndoc D\nanswer question yes\ncommand 1040105\n";
    s += std::string(m.draw) + "evaluate\n" + Undone(step, m);
    s += "key escape\n" + Save("before") + "select " + Quoted(m.node) + "\n" + m.drag + "tool 1037972\n";
    return s + Save("done") + "undo\n" + Save("undone") + "redo\n" + Save("redone");
}

TEST(UndoRedoDrags, AHandleDragAfterAnUndoneStepIsRedoneAsSavedForward)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-drags");
    for (const Made* m : {&kWall, &kRing, &kStair})
        for (const std::string step : {"opening", "clone", "size"}) {
            const std::string name = std::string(m->name) + "-" + step;
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name;
            ASSERT_TRUE(RunDriver(Script(*m, step), out)) << "see " << out << "/driver.txt";
            const auto doc = [&](const std::string& label) { return FileContents(out + "/" + label + ".orb"); };
            const auto mesh = [&](const std::string& label) {
                return FileContents(out + "/" + label + "/D/" + m->obj + ".obj");
            };
            ASSERT_FALSE(doc("done").empty());
            ASSERT_FALSE(mesh("done").empty());
            // The drag changed the object.
            EXPECT_FALSE(doc("done") == doc("before"));
            EXPECT_FALSE(mesh("done") == mesh("before"));
            EXPECT_TRUE(doc("undone") == doc("before"));
            EXPECT_TRUE(mesh("undone") == mesh("before"));
            EXPECT_TRUE(doc("redone") == doc("done"));
            EXPECT_TRUE(mesh("redone") == mesh("done"));
        }
}

} // namespace

} // namespace UndoRedoDrags_test
