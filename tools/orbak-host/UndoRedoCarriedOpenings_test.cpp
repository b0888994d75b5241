// Openings carried along a ring wall: seeded rings of four to six corners
// with windows and window-doors on every side, drawn square to it, then a
// width typed and a corner dragged, each undone and redone, then the
// document saved and loaded into a second one. The wall's holes come from
// its openings' frames, which the forward edit carries onto the new chain
// while the redo and the load read them back: every mesh redone or read
// back is the one the forward edit wrote, byte for byte, and every undone
// and redone document the one saved at that step.
#include <algorithm>
#include <cmath>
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

namespace UndoRedoCarriedOpenings_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

// The OBJ files below dir but the scene's, by name, their bytes.
std::vector<std::pair<std::string, std::string>> Objs(const std::string& dir)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::is_directory(dir))
        return out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".obj" && e.path().filename() != "scene.obj")
            out.emplace_back(e.path().filename().string(), FileContents(e.path().string()));
    std::sort(out.begin(), out.end());
    return out;
}

std::string Num(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// The top view the ring is clicked in: a pixel is 2.5 cm, the host's z
// running up the screen.
constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
// The views square to a side: a pixel is 5 mm.
constexpr double kSideScale = 0.005;

struct P2 {
    double x, z;
};

// Corners a seeded polygon about the top view's centre, each on a pixel.
std::vector<P2> Ring(std::mt19937& rng, std::string& clicks)
{
    const auto unit = [&] { return static_cast<double>(rng() % 1001) / 1000; };
    const int n = 4 + static_cast<int>(rng() % 3);
    const double turn = 2 * M_PI / n, start = unit() * turn;
    std::vector<P2> pts;
    for (int k = 0; k < n; k++) {
        const double a = start + k * turn + (unit() - 0.5) * 0.16, r = 3.4 + unit() * 0.4;
        const int px = static_cast<int>(std::lround(320 + r * std::cos(a) / kTopScale));
        const int py = static_cast<int>(std::lround(240 - r * std::sin(a) / kTopScale));
        clicks += "mouse click " + std::to_string(px) + " " + std::to_string(py) + "\n";
        pts.push_back({kTopX + (px - 320) * kTopScale, kTopZ - (py - 240) * kTopScale});
    }
    return pts;
}

// An opening of width w and height h from y0 up, centred t along the side
// from a to b, drawn in a view from outside the ring.
std::string Opening(const P2& a, const P2& b, const P2& centre, double t, double w, double y0, double h, bool door)
{
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    const P2 d{(b.x - a.x) / len, (b.z - a.z) / len};
    const P2 m{a.x + d.x * t, a.z + d.z * t};
    P2 out{-d.z, d.x};
    if ((m.x - centre.x) * out.x + (m.z - centre.z) * out.z < 0)
        out = {-out.x, -out.z};
    const double y = y0 + h / 2;
    const int wpx = static_cast<int>(std::lround(w / kSideScale)), hpx = static_cast<int>(std::lround(h / kSideScale));
    return "view parallel " + Num(m.x + out.x * 0.6) + " " + Num(y) + " " + Num(m.z + out.z * 0.6) + " " + Num(m.x) +
           " " + Num(y) + " " + Num(m.z) + " " + Num(kSideScale) + "\n" + (door ? "command 1038898\n" : "command 1040440\n") +
           "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " + std::to_string(320 - wpx / 2) + " " +
           std::to_string(240 + hpx / 2) + " " + std::to_string(wpx) + " " + std::to_string(-hpx) + "\ntool 1037972\n";
}

// A step done, saved and written, undone and saved, redone, saved and
// written again.
std::string Step(const std::string& edit, const std::string& label, int k)
{
    const std::string i = std::to_string(k);
    return edit + "evaluate\nwrite " + label + "\nsave s" + i + ".orb undoable\nundo\nevaluate\nsave u" + i +
           ".orb undoable\nredo\nevaluate\nsave r" + i + ".orb undoable\nwrite " + label + "-redone\n";
}

std::string Script(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string clicks;
    const std::vector<P2> pts = Ring(rng, clicks);
    const std::size_t n = pts.size();
    P2 centre{0, 0};
    for (const P2& p : pts)
        centre = {centre.x + p.x / n, centre.z + p.z / n};
    const double width = 0.2 + 0.01 * static_cast<int>(rng() % 11);
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\nview top " + Num(kTopX) + " 0 " + Num(kTopZ) +
                    " " + Num(kTopScale) + "\ncommand 1038897\n" + clicks +
                    "describe Wall\npress Wall \"Close\"\nset Wall \"Width\" " + Num(width) +
                    "\nset Wall \"Height\" 2.8\nevaluate\ntool 1037972\n";
    // Two openings on each side, at a third and two thirds, the first a
    // window-door in every other ring.
    for (std::size_t k = 0; k < n; k++) {
        const P2 &a = pts[k], &b = pts[(k + 1) % n];
        const double len = std::hypot(b.x - a.x, b.z - a.z);
        for (int j = 0; j < 2; j++) {
            const bool door = j == 0 && seed % 2 == 0;
            const double w = 0.5 + 0.05 * static_cast<int>(rng() % 7);
            s += Opening(a, b, centre, len * (j == 0 ? 0.3 : 0.7), w, door ? 0.0 : 1.0, door ? 2.0 : 1.0, door);
        }
    }
    s += "evaluate\nsave s0.orb undoable\n";
    const double widths[] = {-0.05, 0.05, 0.1};
    s += Step("describe Wall\nset Wall \"Width\" " + Num(width + widths[rng() % 3]) + "\n", "width", 1);
    // A corner dragged by up to 20 cm, in a top view centred on it.
    const P2& c = pts[rng() % n];
    const auto by = [&] { return (5 + static_cast<int>(rng() % 16)) * (rng() % 2 == 0 ? 1 : -1); };
    const int dx = by(), dy = by();
    s += Step("select Wall\nview top " + Num(c.x) + " 0 " + Num(c.z) + " 0.01\nmouse drag 320 240 " +
                  std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n",
              "dragged", 2);
    return s + "save mid.orb\nload mid.orb into B\nevaluate\nwrite loaded\n";
}

TEST(UndoRedoCarriedOpenings, SeededEditsRedoneOrReadBackGiveTheForwardMeshes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-carried-openings");
    for (std::uint32_t seed = 1; seed <= 12; seed++) {
        const std::string name = "ring-" + std::to_string(seed);
        SCOPED_TRACE(name);
        const std::string out = folder + "/" + name;
        ASSERT_TRUE(RunDriver(Script(seed), out)) << "see " << out << "/driver.txt";
        const auto doc = [&](const std::string& label) { return FileContents(out + "/" + label + ".orb"); };
        for (int k = 1; k <= 2; k++) {
            const std::string i = std::to_string(k);
            ASSERT_FALSE(doc("s" + i).empty());
            // Each edit changed the document.
            EXPECT_FALSE(doc("s" + i) == doc("s" + std::to_string(k - 1))) << "step " << k;
            EXPECT_TRUE(doc("u" + i) == doc("s" + std::to_string(k - 1))) << "undo of step " << k;
            EXPECT_TRUE(doc("r" + i) == doc("s" + i)) << "redo of step " << k;
        }
        const auto compare = [&](const std::string& forward, const std::string& back) {
            const auto a = Objs(out + "/" + forward), b = Objs(out + "/" + back);
            ASSERT_GT(a.size(), 1u) << forward;
            ASSERT_EQ(a.size(), b.size()) << back;
            for (std::size_t i = 0; i < a.size(); i++) {
                EXPECT_EQ(a[i].first, b[i].first);
                EXPECT_TRUE(a[i].second == b[i].second) << back << "/" << a[i].first << " differs, see " << out;
            }
        };
        compare("width/A", "width-redone/A");
        compare("dragged/A", "dragged-redone/A");
        compare("dragged/A", "loaded/B");
    }
}

} // namespace

} // namespace UndoRedoCarriedOpenings_test
