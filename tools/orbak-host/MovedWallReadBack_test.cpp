// Seeded ring walls and open chains with windows and window-doors, carried
// by the Move utility a distance off the millimetre grid, a corner dragged,
// undone and redone, a width typed, carried again and another corner
// dragged; then saved, read into a second document and into a freshly
// started host, and the same width and drag applied in each. A dragged
// corner's point is stored in its chain's work UCS, which the move took off
// the origin: the forward meshes were built from the dragged point itself,
// the redone and read-back ones from the stored point placed back through
// that UCS, a bit apart. Every mesh redone or read back, and every one
// edited after, is the first document's byte for byte.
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
#include "SeededWalls.h"

namespace MovedWallReadBack_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Num;
using orbak_seededwalls::Objs;
using orbak_seededwalls::OpeningDrawn;
using orbak_seededwalls::P2;
using orbak_seededwalls::DrawnWall;
using orbak_seededwalls::DrawWall;

// The top view the wall is clicked in: a pixel is 2.5 cm, the host's z
// running up the screen; the side views: a pixel is 5 mm.
constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
constexpr double kSideScale = 0.005;
// The Move utility's view: a pixel is 1.73 cm, so that no move is on the
// millimetre grid.
constexpr double kMoveScale = 0.0173;

// The wall carried by the Move utility from its corner at by pixels of the
// utility's view; at follows it.
std::string Move(P2& at, int dx, int dy)
{
    const std::string s = "tool 1037972\nselect Wall\nview top " + Num(at.x) + " 0 " + Num(at.z) + " " +
                          Num(kMoveScale) + "\nutil Move\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\n" +
                          "set tool \"Pnt\" 0\nset tool \"Grid\" 0\nmouse click 320 240\nmouse click " +
                          std::to_string(320 + dx) + " " + std::to_string(240 + dy) + "\ntool 1037972\nkey escape\n";
    at = {at.x + dx * kMoveScale, at.z - dy * kMoveScale};
    return s;
}

// The corner at dragged by pixels of 1 cm in a top view centred on it.
std::string Drag(const P2& at, int dx, int dy)
{
    return "tool 1037972\nselect Wall\nview top " + Num(at.x) + " 0 " + Num(at.z) + " 0.01\nmouse drag 320 240 " +
           std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n";
}

std::string Width(double w)
{
    return "tool 1037972\ndescribe Wall\nset Wall \"Width\" " + Num(w) + "\n";
}

struct Case {
    // The edits before the save, and the one made after it in every
    // document that holds the file.
    std::string before, after;
};

Case Script(std::uint32_t seed, bool ring)
{
    std::mt19937 rng(seed);
    DrawnWall wall = DrawWall(rng, {kTopX, kTopZ, kTopScale}, ring, 2.8, ORBAK_FIXTURE_LIBRARY);
    std::vector<P2>& pts = wall.pts;
    const std::size_t n = pts.size();
    const P2 centre = wall.centre;
    const double width = wall.width;
    std::string s = wall.script;
    // A window and a window-door on each side, at a third and two thirds.
    for (std::size_t k = 0; k + (ring ? 0 : 1) < n; k++) {
        const P2 &a = pts[k], &b = pts[(k + 1) % n];
        const double len = std::hypot(b.x - a.x, b.z - a.z);
        for (int j = 0; j < 2; j++) {
            const bool door = (j + seed) % 2 == 0;
            const double w = 0.5 + 0.05 * static_cast<int>(rng() % 7);
            s += OpeningDrawn(a, b, centre, len * (j == 0 ? 0.3 : 0.7), w, door ? 0.3 : 1.0, door ? 1.75 : 1.0, door, kSideScale);
        }
    }
    // The choice tool's drags snap to nothing.
    const std::string unsnapped = "tool 1037972\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\n"
                                  "set tool \"Pnt\" 0\nset tool \"Grid\" 0\n";
    s += "evaluate\n" + unsnapped;
    // Drawn one by one: the order of an expression's operands is the
    // compiler's.
    const auto by = [&] {
        const int d = 5 + static_cast<int>(rng() % 16);
        return rng() % 2 == 0 ? d : -d;
    };
    // Every corner carried along with the wall.
    const auto move = [&] {
        const int dx = by(), dy = by();
        const std::string m = Move(pts[0], dx, dy);
        for (std::size_t k = 1; k < n; k++)
            pts[k] = {pts[k].x + dx * kMoveScale, pts[k].z - dy * kMoveScale};
        return m;
    };
    const auto drag = [&] {
        const std::size_t k = rng() % n;
        const int dx = by(), dy = by();
        const std::string d = Drag(pts[k], dx, dy);
        pts[k] = {pts[k].x + dx * 0.01, pts[k].z - dy * 0.01};
        return d;
    };
    s += move();
    // The first drag undone and redone: the redo too rebuilds the chain
    // from its record.
    s += drag() + "evaluate\nwrite dragged\nundo\nevaluate\nredo\nevaluate\nwrite redone\n";
    s += Width(width + 0.01 * static_cast<int>(1 + rng() % 5));
    s += move();
    s += drag();
    s += "evaluate\nwrite saved\nsave mid.orb\n";
    const std::string after = unsnapped + Width(width - 0.03) + drag() + "evaluate\n";
    return {s, after};
}

// The OBJ files below forward and back differ in nothing.
void ExpectSameMeshes(const std::string& forward, const std::string& back, const std::string& out)
{
    orbak_seededwalls::ExpectSameObjs(forward, back, out, 2);
}

} // namespace

TEST(MovedWallReadBack, ReadBackHereOrInAFreshHostAndEditedAlikeGiveTheSameMeshes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-moved-wall-read-back");
    for (std::uint32_t seed = 1; seed <= 12; seed++) {
        for (const bool ring : {true, false}) {
            const std::string name = (ring ? "ring-" : "chain-") + std::to_string(seed);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name, home = out + "/home";
            const Case c = Script(seed, ring);
            const std::string here = c.before + "load mid.orb into B\nevaluate\nwrite loaded\ndoc B\n" + c.after +
                                     "write edited\ndoc A\n" + c.after + "write kept\n";
            ASSERT_TRUE(RunDriver(here, out + "/here", home)) << "see " << out << "/here/driver.txt";
            const std::string fresh = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                                      "\ndoc Start\nanswer question yes\nload ../here/mid.orb into B\nevaluate\n"
                                      "write loaded\ndoc B\n" +
                                      c.after + "write edited\n";
            ASSERT_TRUE(RunDriver(fresh, out + "/fresh", home)) << "see " << out << "/fresh/driver.txt";
            ExpectSameMeshes(out + "/here/dragged/A", out + "/here/redone/A", out);
            ExpectSameMeshes(out + "/here/saved/A", out + "/here/loaded/B", out);
            ExpectSameMeshes(out + "/here/saved/A", out + "/fresh/loaded/B", out);
            // The edit after the read changed the meshes.
            EXPECT_FALSE(Objs(out + "/here/saved/A") == Objs(out + "/here/kept/A"));
            ExpectSameMeshes(out + "/here/kept/A", out + "/here/edited/B", out);
            ExpectSameMeshes(out + "/here/kept/A", out + "/fresh/edited/B", out);
        }
    }
}

} // namespace MovedWallReadBack_test
