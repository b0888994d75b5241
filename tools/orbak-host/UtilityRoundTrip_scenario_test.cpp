// The modify utilities' work saved and read back. A wall, a ring wall, a
// ring wall with a window, a box and a rectangle roof, each drawn in a top
// view, then mirrored (cloned or not), moved and scaled ("1D", "2D", "3D")
// in "Node" mode by seeded clicks, saved and loaded into a second document:
// every object's OBJ file is the one written before the save, byte for byte,
// and the scene in world coordinates is to rounding. A cloned mirror puts
// the copy first, so the steps after it work on the copy, whose node turns
// against the host's frames.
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

namespace UtilityRoundTrip_scenario_test {

namespace {

std::string Folder()
{
    return orbak_objcheck::ProcessFolder("orbak-utility-round-trip");
}

using orbak_driverscript::RunDriver;

// The OBJ files below dir, by name, their bytes.
std::vector<std::pair<std::string, std::string>> Objs(const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::is_directory(dir))
        return out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".obj")
            out.emplace_back(e.path().filename().string(), orbak_objcheck::FileContents(e.path().string()));
    std::sort(out.begin(), out.end());
    return out;
}

// One object as a user draws it in the top view "view top 0 0 0 0.02",
// and the node the utilities work on.
struct Obj {
    const char* name;
    const char* node;
    const char* draw;
    bool window;
};

const char kRing[] = "command 1038897\nmouse click 220 140\nmouse click 420 140\nmouse click 420 290\n"
                     "mouse click 220 290\ndescribe Wall\npress Wall \"Close\"\nevaluate\ntool 1037972\n";

const std::string kRingWindow = std::string(kRing) +
                                "view front 0 1.25 0 0.01\ncommand 1040440\ndescribe tool\nset tool \"Edg\" 0\n"
                                "set tool \"Pnt\" 0\nmouse drag 280 300 80 -100\ntool 1037972\nevaluate\n";

const Obj kObjs[] = {
    {"wall", "Wall", "command 1038897\nmouse click 220 240\nmouse click 420 240\ntool 1037972\n", false},
    {"ring", "Wall", kRing, false},
    {"ring-window", "Wall", kRingWindow.c_str(), true},
    {"box", "Box", "command 1038892\nmouse drag 220 180 200 120\ntool 1037972\n", false},
    {"roof", "\"Rect Roof\"", "command 1038904\nmouse drag 220 140 200 200\ntool 1037972\n", false},
};

std::string Click(int x, int y)
{
    return "mouse click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// One utility step in "Node" mode on the node, from the choice tool back to
// it. kind: 0 mirror cloned, 1 mirror in place, 2 move, 3 to 5 scale 1D,
// 2D, 3D. Clicks on the 10-pixel grid; the vectors never of length 0.
std::string Step(int kind, const char* node, std::mt19937& rng)
{
    const auto at = [&](int lo, int hi) { return lo + 10 * static_cast<int>(rng() % ((hi - lo) / 10 + 1)); };
    const int x = at(120, 520), y = at(80, 400);
    int dx = at(-200, 200), dy = at(-150, 150);
    if (dx == 0 && dy == 0)
        dx = 50;
    std::string s = "select " + std::string(node) + "\nview top 0 0 0 0.02\n";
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
std::string Script(const Obj& obj, const std::string& steps)
{
    return std::string("# module: orbak_2018\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.02\n") +
           obj.draw + "evaluate\nwrite drawn\n" + steps + "write saved\nsave s.doc\nload s.doc into B\nevaluate\n" +
           "write loaded\n";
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
// world coordinates through each node's matrix, to rounding. A wall cut by
// a window (cut_near) is held to rounding too: the hole's points, mapped
// from the window's frame, do not yet come back to the last bit once the
// wall has moved. The steps changed the scene.
void ExpectLoadedAsSaved(const std::string& script, const std::string& name, bool cut_near = false)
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
        if (file != "scene.obj" && !(cut_near && file.rfind("Wall", 0) == 0)) {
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

} // namespace

// The ring wall with its window mirrored into a copy, then the copy scaled
// by one and a half about the origin in "3D".
TEST(UtilityRoundTrip, ScaledMirroredCopyIsReadBackAsSaved)
{
    const std::string steps = "select Wall\nview top 0 0 0 0.02\nutil Mirror\nset tool \"Edit Mode\" 0\n" + Click(580, 60) +
                              Click(580, 300) + "tool 1037972\nevaluate\nselect Wall\nview top 0 0 0 0.02\n" +
                              "util Scale\nset tool \"Edit Mode\" 0\nset tool \"Scale Mode\" 2\n" + Click(320, 240) +
                              Click(370, 240) + Click(395, 240) + "tool 1037972\nevaluate\n";
    ExpectLoadedAsSaved(Script(kObjs[2], steps), "ring-window-mirror-scale");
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
            ExpectLoadedAsSaved(Script(obj, steps), name, obj.window);
        }
}

} // namespace UtilityRoundTrip_scenario_test
