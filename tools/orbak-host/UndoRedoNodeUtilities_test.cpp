// Nodes placed by the Move, Rotate, Scale and Mirror utilities in "Node"
// mode, then undone and redone, then the document saved and read into a
// second one: a boolean child cutting its box parent, and a window in a wall.
// A parent's cut and a wall's holes are built from where the nodes stand, so
// what the forward step built is what the redo and the read build from the
// same stored matrices, byte for byte, whichever object the tools had in
// hand on the way there.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoRedoNodeUtilities_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

std::string Px(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// The utility's clicks in a front view of 1 cm a pixel about the point the
// view centres: a mirror line near the centre, upright or leaning; a move; a
// turn about a point near the centre; a scale in 3D from the centre.
std::string UtilityClicks(const std::string& util, std::mt19937& rng)
{
    const auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    std::string s = "util " + util + "\nset tool \"Edit Mode\" 0\n";
    if (util == "Mirror") {
        const int x = 320 + in(-70, 70);
        const int lean[] = {0, 0, 13, -29};
        return s + "set tool \"Cloned\" 0\nmouse click " + Px(x, 100) + "\nmouse click " + Px(x + lean[rng() % 4], 300) +
               "\n";
    }
    if (util == "Move")
        return s + "set tool \"Cloned\" 0\nmouse click 320 240\nmouse click " + Px(320 + in(-90, 90), 240 + in(-40, 40)) +
               "\n";
    if (util == "Rotate") {
        const int cx = 320 + in(-30, 30), cy = 240 + in(-30, 30);
        return s + "set tool \"Cloned\" 0\nmouse click " + Px(cx, cy) + "\nmouse click " + Px(cx + 100, cy) +
               "\nmouse click " + Px(cx + in(-80, 80), cy + in(-90, 90)) + "\n";
    }
    const int to[] = {345, 390, 410};
    return s + "set tool \"Scale Mode\" 2\nmouse click 320 240\nmouse click 370 240\nmouse click " + Px(to[rng() % 3], 240) + "\n";
}

// The placed step written forward, undone and redone, then read into B.
const char* const kAfter = "tool 1037972\nevaluate\nsave s.orb undoable\nwrite forward\nundo\nevaluate\nredo\n"
                           "evaluate\nsave r.orb undoable\nwrite redone\nsave m.orb\nload m.orb into B\nevaluate\n"
                           "write loaded\n";

// A box parent P with a "Sub" box child X at its origin, both of seeded
// sizes; X placed by the utility.
std::string BooleanChild(const std::string& util, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    const char* const big[] = {"3.6", "2.4", "3"};
    const char* const deep[] = {"1.2", "1.5"};
    const char* const high[] = {"1.7", "1.1"};
    const char* const small[] = {"0.2", "0.35", "0.5"};
    const char* const narrow[] = {"0.6", "0.45", "0.3"};
    const char* const low[] = {"0.9", "0.6", "0.75"};
    const auto box = [](const std::string& n, const char* w, const char* d, const char* h) {
        return "set " + n + " 5384 0\nset " + n + " 5391 1\nset " + n + " 5389 " + w + "\nset " + n + " 5390 " + d +
               "\nset " + n + " 5394 " + h + "\n";
    };
    std::string s = "doc A\nanswer question yes\ncommand 1040105\nadd plugin 1037406 P\nadd plugin 1037406 X under P\n"
                    "select P\nevaluate\ndescribe P\npress P \"Edit\"\n";
    s += box("P", big[rng() % 3], deep[rng() % 2], high[rng() % 2]);
    s += "describe X\n";
    s += box("X", small[rng() % 3], narrow[rng() % 3], low[rng() % 3]);
    s += "set X \"Boolean Mode\" 2\nevaluate\nevaluate\nwrite before\nselect X\nview front 0 0 0 0.01\n";
    return s + UtilityClicks(util, rng) + kAfter;
}

// A wall of two or three clicks with one window drawn in a front view; the
// window or the wall placed by the utility.
std::string WindowInWall(const std::string& util, const std::string& target, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 -3 0.01\ncommand 1038897\n"
                    "mouse click 120 240\nmouse click 520 240\n";
    if (rng() % 2 != 0)
        s += "mouse click 520 100\n";
    s += "tool 1037972\ndescribe Wall\nset Wall \"Width\" 0.25\nevaluate\nview front 0 1.25 3 0.01\ncommand 1040440\n"
         "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " +
         Px(180 + static_cast<int>(rng() % 60), 300) + " 80 -100\ntool 1037972\nevaluate\nwrite before\n" +
         "tool 1037972\nkey escape\nselect " + target + "\nview front 0 0 0 0.01\n";
    return s + UtilityClicks(util, rng) + kAfter;
}

struct Row {
    const char* util;
    const char* target;  // null: the boolean child
    std::uint32_t seed;
};

TEST(UndoRedoNodeUtilities, RedoneAndReadBackMeshesAreTheForwardOnes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-node-utilities");
    std::vector<Row> rows;
    const char* const utils[] = {"Mirror", "Move", "Rotate", "Scale"};
    for (std::uint32_t seed = 1; seed <= 32; seed++)
        rows.push_back({utils[seed % 4], nullptr, seed});
    for (std::uint32_t seed = 1; seed <= 8; seed++)
        rows.push_back({seed % 2 != 0 ? "Mirror" : "Move", seed % 4 < 2 ? "Window" : "Wall", seed});
    for (const Row& row : rows) {
        const std::string name = std::string(row.target != nullptr ? row.target : "child") + "-" + row.util + "-" +
                                 std::to_string(row.seed);
        SCOPED_TRACE(name);
        const std::string out = folder + "/" + name;
        const std::string script = row.target != nullptr ? WindowInWall(row.util, row.target, row.seed)
                                                         : BooleanChild(row.util, row.seed);
        ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
        const std::string doc = FileContents(out + "/s.orb");
        ASSERT_FALSE(doc.empty());
        EXPECT_TRUE(FileContents(out + "/r.orb") == doc) << "the redone document";
        const char* const built[] = {"P.obj", "Wall.obj", "Window.obj"};
        for (const char* obj : built) {
            const std::string forward = FileContents(out + "/forward/A/" + obj);
            if (row.target == nullptr ? std::string(obj) != "P.obj" : std::string(obj) == "P.obj")
                continue;
            ASSERT_FALSE(forward.empty()) << obj;
            EXPECT_TRUE(FileContents(out + "/redone/A/" + obj) == forward) << obj << " redone, see " << out;
            EXPECT_TRUE(FileContents(out + "/loaded/B/" + obj) == forward) << obj << " read back, see " << out;
        }
        // The utility placed something: the cut or the holes moved.
        const std::string cut = row.target != nullptr ? "Wall.obj" : "P.obj";
        EXPECT_FALSE(FileContents(out + "/before/A/" + cut) == FileContents(out + "/forward/A/" + cut)) << cut;
    }
}

} // namespace

} // namespace UndoRedoNodeUtilities_test
