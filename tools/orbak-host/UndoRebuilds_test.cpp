// What the host rebuilds after a node over walls with windows is moved,
// undone, redone and read back into a second document: each window once
// and each wall as often as the forward step built it. An undo or a redo
// gives the windows fresh objects from their records, and so does a load;
// before, each one's first build marked it again, which dropped the mark
// of its wall's build that had just cut it, so that the wall and all its
// windows built a second time.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRebuilds_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

// A straight wall along x at the top view's row y, under a null of its own,
// with windows dragged in a front view about its middle.
std::string WallUnderNull(int row, int windows, const std::string& null)
{
    std::string s = "view top 0 0 0 0.02\ncommand 1038897\nmouse click 20 " + std::to_string(row) +
                    "\nmouse click 320 " + std::to_string(row) + "\ntool 1037972\nevaluate\n"
                    "view front -3 1.25 0 0.01\n";
    for (int k = 0; k < windows; k++)
        s += "command 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " +
             std::to_string(20 + 100 * k) + " 300 60 -100\ntool 1037972\n";
    return s + "evaluate\nadd null " + null + " above Wall\nevaluate\n";
}

// The builds of each object named in calls.log from the mark of the line
// starting with `from` to the next mark of a line starting with `to`.
std::map<std::string, int> Builds(const std::string& log, const std::string& from, const std::string& to)
{
    std::map<std::string, int> out;
    std::size_t at = log.find(": " + from);
    if (at == std::string::npos)
        return out;
    const std::size_t end = log.find(": " + to, at);
    const std::string call = "ObjectData::GetVirtualObjects(";
    for (at = log.find(call, at); at < end && at != std::string::npos; at = log.find(call, at + 1)) {
        const std::size_t name = at + call.size();
        out[log.substr(name, log.find(')', name) - name)]++;
    }
    return out;
}

TEST(UndoRebuilds, ANodeStepUndoneRedoneOrReadBackBuildsEachWindowOnceAndTheWallsAsForward)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-rebuilds");
    const struct {
        int walls, windows;
    } rows[] = {{1, 1}, {1, 4}, {3, 2}};
    for (const auto& row : rows) {
        const std::string name = std::to_string(row.walls) + "x" + std::to_string(row.windows);
        SCOPED_TRACE(name);
        std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                        "\ndoc A\nanswer question yes\ncommand 1040105\n";
        std::string nulls;
        for (int w = 0; w < row.walls; w++) {
            s += WallUnderNull(240 + 40 * w, row.windows, "U" + std::to_string(w));
            nulls += " U" + std::to_string(w);
        }
        s += "tool 1037972\nkey escape\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
             "set tool \"Grid\" 0\ntool 1037972\nsave s0.doc undoable\nselect" + nulls +
             "\nview top 0 0 0 0.02\nutil Move\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\nmouse click 320 240\n"
             "mouse click 341 249\ntool 1037972\nkey escape\nevaluate\nsave s1.doc undoable\nundo\nevaluate\n"
             "save u1.doc undoable\nredo\nevaluate\nsave r1.doc undoable\nload s1.doc into B\nevaluate\nwrite loaded\n";
        const std::string out = folder + "/" + name;
        ASSERT_TRUE(RunDriver(s, out)) << "see " << out << "/driver.txt";
        ASSERT_TRUE(FileContents(out + "/u1.doc") == FileContents(out + "/s0.doc")) << "see " << out;
        ASSERT_TRUE(FileContents(out + "/r1.doc") == FileContents(out + "/s1.doc")) << "see " << out;
        const std::string log = FileContents(out + "/calls.log");
        const auto forward = Builds(log, "mouse click 341 249", "save s1.doc");
        const int windows = row.walls * row.windows;
        ASSERT_EQ(forward.count("Window") ? forward.at("Window") : 0, windows) << "see " << out;
        ASSERT_GE(forward.count("Wall") ? forward.at("Wall") : 0, row.walls) << "see " << out;
        const struct {
            const char* what;
            std::map<std::string, int> builds;
        } phases[] = {{"undo", Builds(log, "undo", "save u1.doc")},
                      {"redo", Builds(log, "redo", "save r1.doc")},
                      {"load", Builds(log, "load s1.doc", "write loaded")}};
        for (const auto& phase : phases) {
            SCOPED_TRACE(phase.what);
            EXPECT_EQ(phase.builds.count("Window") ? phase.builds.at("Window") : 0, windows) << "see " << out;
            EXPECT_EQ(phase.builds.count("Wall") ? phase.builds.at("Wall") : 0, forward.at("Wall")) << "see " << out;
        }
    }
}

} // namespace

} // namespace UndoRebuilds_test
