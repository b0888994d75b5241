// The modify utilities' work saved and read back. A wall, a ring wall, a
// ring wall with a window, a box and a rectangle roof, each drawn in a top
// view, then mirrored (cloned or not), moved and scaled ("1D", "2D", "3D")
// in "Node" mode by seeded clicks, saved and loaded into a second document:
// every object's OBJ file is the one written before the save, byte for byte,
// and the scene in world coordinates is to rounding. A cloned mirror puts
// the copy first, so the steps after it work on the copy, whose node turns
// against the host's frames. Then walls and ring walls with windows and
// window-doors, a floor and an automatic roof, the steps on the wall, an
// opening or a null above the wall: the holes are mapped into the wall
// through the frames the host composes from the stored matrices, whatever
// path the session took to them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace UtilityRoundTrip_scenario_test {

namespace {

std::string Folder()
{
    return orbak_objcheck::ProcessFolder("orbak-utility-round-trip");
}

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Objs;

// One object as a user draws it in the top view "view top 0 0 0 0.02",
// and the node the utilities work on.
struct Obj {
    const char* name;
    const char* node;
    const char* draw;
};

const char kRing[] = "command 1038897\nmouse click 220 140\nmouse click 420 140\nmouse click 420 290\n"
                     "mouse click 220 290\ndescribe Wall\npress Wall \"Close\"\nevaluate\ntool 1037972\n";

const std::string kRingWindow = std::string(kRing) +
                                "view front 0 1.25 0 0.01\ncommand 1040440\ndescribe tool\nset tool \"Edg\" 0\n"
                                "set tool \"Pnt\" 0\nmouse drag 280 300 80 -100\ntool 1037972\nevaluate\n";

const Obj kObjs[] = {
    {"wall", "Wall", "command 1038897\nmouse click 220 240\nmouse click 420 240\ntool 1037972\n"},
    {"ring", "Wall", kRing},
    {"ring-window", "Wall", kRingWindow.c_str()},
    {"box", "Box", "command 1038892\nmouse drag 220 180 200 120\ntool 1037972\n"},
    {"roof", "\"Rect Roof\"", "command 1038904\nmouse drag 220 140 200 200\ntool 1037972\n"},
};

std::string Click(int x, int y)
{
    return "mouse click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

const char kTop[] = "view top 0 0 0 0.02";

// One utility step in "Node" mode on the node in the view, from the choice
// tool back to it. kind: 0 mirror cloned, 1 mirror in place, 2 move, 3 to 5
// scale 1D, 2D, 3D. Clicks on the 10-pixel grid; the vectors never of
// length 0.
std::string Step(int kind, const std::string& node, std::mt19937& rng, const char* view = kTop)
{
    const auto at = [&](int lo, int hi) { return lo + 10 * static_cast<int>(rng() % ((hi - lo) / 10 + 1)); };
    const int x = at(120, 520), y = at(80, 400);
    int dx = at(-200, 200), dy = at(-150, 150);
    if (dx == 0 && dy == 0)
        dx = 50;
    std::string s = "select " + node + "\n" + view + "\n";
    if (kind <= 1) {
        s += "util Mirror\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" " + std::to_string(kind == 0 ? 1 : 0) + "\n";
        s += Click(x, y) + Click(x + dx, y + dy);
    } else if (kind == 2) {
        s += "util Move\nset tool \"Edit Mode\" 0\n" + Click(x, y) + Click(x + dx, y + dy);
    } else {
        // The scale point at a half, one and a half or twice the vector.
        const int halves = std::vector<int>{1, 3, 4}[rng() % 3];
        s += "util Scale\nset tool \"Edit Mode\" 0\nset tool \"Scale Mode\" " + std::to_string(kind - 3) + "\n";
        s += Click(x, y) + Click(x + dx, y + dy) + Click(x + dx * halves / 2, y + dy * halves / 2);
    }
    return s + "tool 1037972\nevaluate\n";
}

// The document drawn, worked on by the steps, saved and loaded into B.
std::string Script(const std::string& draw, const std::string& steps)
{
    return std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
           "\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.02\n" + draw + "evaluate\nwrite drawn\n" +
           steps + "write saved\nsave s.doc\nload s.doc into B\nevaluate\nwrite loaded\n";
}

// The points of an OBJ file, in order.
std::vector<double> Coords(const std::string& text)
{
    std::vector<double> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("v ", 0) == 0) {
            std::istringstream v(line.substr(2));
            for (double c; v >> c;)
                out.push_back(c);
        }
    return out;
}

// Every object read back is the one saved, byte for byte; the scene, in
// world coordinates through each node's matrix, to rounding. The steps
// changed the scene.
void ExpectLoadedAsSaved(const std::string& script, const std::string& name)
{
    const std::string out = Folder() + "/" + name;
    ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
    const auto saved = Objs(out + "/saved/A");
    const auto loaded = Objs(out + "/loaded/B");
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(saved.size(), loaded.size());
    for (std::size_t i = 0; i < saved.size(); i++) {
        const std::string& file = saved[i].first;
        EXPECT_EQ(file, loaded[i].first);
        if (file != "scene.obj") {
            EXPECT_TRUE(saved[i].second == loaded[i].second) << file << " read back differs, see " << out;
            continue;
        }
        const std::vector<double> a = Coords(saved[i].second);
        const std::vector<double> b = Coords(loaded[i].second);
        ASSERT_EQ(a.size(), b.size()) << file;
        for (std::size_t k = 0; k < a.size(); k++)
            ASSERT_NEAR(a[k], b[k], 1e-12) << file << " coordinate " << k;
    }
    EXPECT_NE(orbak_objcheck::FileContents(out + "/drawn/A/scene.obj"),
              orbak_objcheck::FileContents(out + "/saved/A/scene.obj"));
}

// A wall (straight or a ring with a floor on its first side and an
// automatic roof) with one to three openings, windows or window-doors, in
// slots along its front face, drawn in "view front 0 1.25 0 0.01"; the
// first opening's name in first.
std::string OpeningWall(bool ring, std::mt19937& rng, std::string& first)
{
    std::string draw = ring ? std::string(kRing) + "command 1038901\nmouse move 320 140\nmouse click 320 140\n" +
                                  "tool 1037972\nadd plugin 1039940 RingRoof under Wall\n"
                            : std::string(kObjs[0].draw);
    draw += "view front 0 1.25 0 0.01\n";
    const int openings = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < openings; k++) {
        const bool door = rng() % 2 == 0;
        if (k == 0)
            first = door ? "casement" : "Window";
        // The slots' middles 1.3 apart, from x -1.3; each 0.6 by 1.
        draw += std::string(door ? "command 1038898\n" : "command 1040440\n") +
                "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " + std::to_string(160 + 130 * k) +
                " 300 60 -100\ntool 1037972\n";
    }
    return draw + "evaluate\n";
}

} // namespace

// The ring wall with its window mirrored into a copy, then the copy scaled
// by one and a half about the origin in "3D".
TEST(UtilityRoundTrip, ScaledMirroredCopyIsReadBackAsSaved)
{
    const std::string steps = "select Wall\nview top 0 0 0 0.02\nutil Mirror\nset tool \"Edit Mode\" 0\n" + Click(580, 60) +
                              Click(580, 300) + "tool 1037972\nevaluate\nselect Wall\nview top 0 0 0 0.02\n" +
                              "util Scale\nset tool \"Edit Mode\" 0\nset tool \"Scale Mode\" 2\n" + Click(320, 240) +
                              Click(370, 240) + Click(395, 240) + "tool 1037972\nevaluate\n";
    ExpectLoadedAsSaved(Script(kObjs[2].draw, steps), "ring-window-mirror-scale");
}

// Each object under one to three seeded steps, a mirror first in every
// other row so that the steps after it often meet a reflected node.
TEST(UtilityRoundTrip, SeededModifyStepsAreReadBackAsSaved)
{
    for (const Obj& obj : kObjs)
        for (std::uint32_t seed = 1; seed <= 16; seed++) {
            const std::string name = std::string(obj.name) + "-" + std::to_string(seed);
            SCOPED_TRACE(name);
            std::mt19937 rng(seed);
            const int count = 1 + static_cast<int>(rng() % 3);
            std::string steps;
            for (int k = 0; k < count; k++) {
                const int kind = k == 0 && seed % 2 == 1 ? static_cast<int>(rng() % 2) : static_cast<int>(rng() % 6);
                steps += Step(kind, obj.node, rng);
            }
            ExpectLoadedAsSaved(Script(obj.draw, steps), name);
        }
}

// The wall with its openings, a null above it in every other pair of rows.
// Then one to three seeded steps, each on the wall or the null in the top
// view or on the first opening in the front view, where its moves keep it
// on the face; the first on the null where there is one, and a mirror in
// every third row.
TEST(UtilityRoundTrip, SeededStepsOnAWallItsOpeningsOrItsNullAreReadBackAsSaved)
{
    const char kFront[] = "view front 0 1.25 0 0.002";
    for (std::uint32_t seed = 1; seed <= 24; seed++) {
        const bool ring = seed % 2 == 0, null = seed % 4 >= 2;
        const std::string name = std::string(ring ? "ring-" : "wall-") + (null ? "null-" : "") + std::to_string(seed);
        SCOPED_TRACE(name);
        std::mt19937 rng(seed);
        std::string first;
        std::string draw = OpeningWall(ring, rng, first);
        if (null)
            draw += "add null Group above Wall\n";
        const int count = 1 + static_cast<int>(rng() % 3);
        std::string steps;
        for (int k = 0; k < count; k++) {
            const int target = k == 0 && null ? 2 : static_cast<int>(rng() % 3);
            const int kind = k == 0 && seed % 3 == 0 ? static_cast<int>(rng() % 2) : static_cast<int>(rng() % 6);
            if (target == 0)
                steps += Step(kind, "Wall", rng);
            else if (target == 1 || !null)
                steps += Step(kind, first, rng, kFront);
            else
                steps += Step(kind, "Group", rng);
        }
        ExpectLoadedAsSaved(Script(draw, steps), name);
    }
}

// The wall with its openings, then one to three seeded handle drags of the
// first opening's top right corner in the front view, by up to 0.2, and in
// every other pair of rows one of the wall's first point in the top view;
// a seeded step on the wall after them in every third row. A drag's build
// runs before the refresh that moves the node to the tool's frame.
TEST(UtilityRoundTrip, SeededHandleDragsOfAnOpeningOrItsWallAreReadBackAsSaved)
{
    const auto by = [](std::mt19937& rng, int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    for (std::uint32_t seed = 1; seed <= 32; seed++) {
        const bool ring = seed % 2 == 0;
        const std::string name = std::string(ring ? "drag-ring-" : "drag-wall-") + std::to_string(seed);
        SCOPED_TRACE(name);
        std::mt19937 rng(seed);
        std::string first;
        const std::string draw = OpeningWall(ring, rng, first);
        // The corner stays clear of the opening's other side and of the
        // next slot.
        int x = 220, y = 200;
        std::string steps;
        const int drags = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < drags; k++) {
            int dx = by(rng, -10, 20);
            const int dy = by(rng, -20, 20);
            if (dx == 0 && dy == 0)
                dx = 10;
            steps += "select " + first + "\nview front 0 1.25 0 0.01\nmouse drag " + std::to_string(x) + " " +
                     std::to_string(y) + " " + std::to_string(dx) + " " + std::to_string(dy) + "\nevaluate\n";
            x += dx;
            y += dy;
        }
        if (seed % 4 >= 2) {
            const int dx = by(rng, 5, 20) * (rng() % 2 == 0 ? 1 : -1);
            steps += "select Wall\nview top 0 0 0 0.02\nmouse drag 220 " + std::string(ring ? "140 " : "240 ") +
                     std::to_string(dx) + " " + std::to_string(by(rng, -10, 10)) + "\nevaluate\n";
        }
        if (seed % 3 == 0)
            steps += Step(static_cast<int>(rng() % 6), "Wall", rng);
        ExpectLoadedAsSaved(Script(draw, steps), name);
    }
}

} // namespace UtilityRoundTrip_scenario_test
