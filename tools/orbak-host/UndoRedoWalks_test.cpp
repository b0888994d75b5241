// Seeded rings and open chains with a window, taken through a box under the
// wall copied by the Move utility, the wall carried by it a distance off the
// millimetre, a width typed, a corner dragged and the side typed; then, for
// each k, k undos in a row and as many redos: each document and mesh on the
// way is the one saved forward, byte for byte. Before, a corner dragged after
// the carry left the point's handle where the mouse put it, a bit off where
// the point stored in its UCS puts it back, so the wall rebuilt from the
// record (an undo of a later step, a redo) differed from the dragged one; and
// the copy's box, a modifier child, marked every tag of the wall, whose
// chain then moved its last point through its length and angle readouts,
// outside the copy's undo.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace UndoRedoWalks_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;
using orbak_seededwalls::Click;
using orbak_seededwalls::Corners;
using orbak_seededwalls::Num;
using orbak_seededwalls::Pixel;

// Corners on pixels of 1 cm about the top view's centre.
constexpr orbak_seededwalls::CornerSpread kSpread{4, 6, 2, 4, 130, 200, 0.2, 110, 160, 100, 380, 60};

// A top view about the origin at 1 cm a pixel: x to the right, z up the
// screen.
double WorldX(const Pixel& p)
{
    return (p.x - 320) * 0.01;
}

double WorldZ(const Pixel& p)
{
    return (240 - p.y) * 0.01;
}

// A window 0.4 wide from 0.9 to 2.1 high, centred on the longest segment,
// drawn square to it from the side away from the corners' centre.
std::string Window(const std::vector<Pixel>& p, bool ring)
{
    const std::size_t n = p.size();
    std::size_t seg = 0;
    double longest = 0;
    for (std::size_t k = 0; k + (ring ? 0 : 1) < n; k++) {
        const Pixel& a = p[k];
        const Pixel& b = p[(k + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len > longest) {
            longest = len;
            seg = k;
        }
    }
    const Pixel& a = p[seg];
    const Pixel& b = p[(seg + 1) % n];
    const double mx = (WorldX(a) + WorldX(b)) / 2, mz = (WorldZ(a) + WorldZ(b)) / 2;
    double nx = -(WorldZ(b) - WorldZ(a)), nz = WorldX(b) - WorldX(a);
    const double len = std::hypot(nx, nz);
    nx /= len;
    nz /= len;
    double cx = 0, cz = 0;
    for (const Pixel& c : p) {
        cx += WorldX(c) / static_cast<double>(n);
        cz += WorldZ(c) / static_cast<double>(n);
    }
    if ((mx - cx) * nx + (mz - cz) * nz < 0) {
        nx = -nx;
        nz = -nz;
    }
    return "view parallel " + Num(mx + nx * 0.6) + " 1.5 " + Num(-(mz + nz * 0.6)) + " " + Num(mx) + " 1.5 " +
           Num(-mz) + " 0.005\ncommand 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
                         "mouse drag 280 360 80 -240\ntool 1037972\n";
}

const char* const kSnapOff = "describe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
                             "set tool \"Grid\" 0\n";

// The steps after the first save, each saved and its meshes written.
constexpr int kSteps = 5;

std::string Saved(const std::string& name)
{
    return "evaluate\nwrite " + name + "\nsave " + name + ".orb undoable\n";
}

std::string Script(unsigned seed, bool ring)
{
    std::mt19937 rng(seed);
    const std::vector<Pixel> p = Corners(rng, ring, kSpread);
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.01\ncommand 1038897\n";
    for (const Pixel& c : p)
        s += Click(c);
    s += "describe Wall\n";
    if (ring)
        s += "press Wall \"Close\"\n";
    const int cm = std::uniform_int_distribution<int>(20, 30)(rng);
    s += "set Wall \"Width\" 0." + std::to_string(cm) + "\nset Wall \"Height\" 2.8\nevaluate\ntool 1037972\n";
    s += Window(p, ring) + "evaluate\ntool 1037972\n";
    s += "add plugin 1037406 K0 under Wall\ndescribe K0\nset K0 5384 0\nset K0 5391 1\nset K0 5389 0.5\n"
         "set K0 5390 0.3\nset K0 5394 0.5\nset K0 \"Boolean Mode\" 0\nevaluate\ntool 1037972\n";
    // The Move utility's snapping off once, before the first save: its
    // options are no step to undo.
    s += std::string("select Wall\nview top 0 0 0 0.01\nutil Move\n") + kSnapOff + "tool 1037972\nkey escape\n" +
         Saved("s0");
    // 1: the box copied by the Move utility.
    s += std::string("select K0\nview top 0 0 0 0.01\nutil Move\nset tool 6122 1\n") + Click({320, 240}) +
         Click({320, 200}) + "tool 1037972\ntool 1037972\nselect Wall\nview top 0 0 0 0.01\nutil Move\n"
                             "set tool 6122 0\ntool 1037972\nkey escape\n" + Saved("s1");
    // 2: the wall carried at a scale whose pixels are off the millimetre.
    const double scales[] = {0.0137, 0.0173, 0.0093};
    const double sc = scales[std::uniform_int_distribution<int>(0, 2)(rng)];
    std::uniform_int_distribution<int> far(20, 60);
    const int kx = far(rng) * (rng() % 2 ? 1 : -1), kz = far(rng) * (rng() % 2 ? 1 : -1);
    s += "tool 1037972\nselect Wall\nview top 0 0 0 " + Num(sc) + "\nutil Move\n" + Click({320, 240}) +
         Click({320 + kx, 240 + kz}) + "tool 1037972\nevaluate\ntool 1037972\nkey escape\n" + Saved("s2");
    // 3: the width typed.
    s += "describe Wall\nset Wall \"Width\" 0." + std::to_string(cm + 5) + "\n" + Saved("s3");
    // 4: a corner of the carried wall dragged.
    const Pixel c = p[std::uniform_int_distribution<std::size_t>(0, p.size() - 1)(rng)];
    const double qx = WorldX(c) + kx * sc, qz = WorldZ(c) - kz * sc;
    std::uniform_int_distribution<int> step(3, 9);
    const int dx = step(rng) * (rng() % 2 ? 1 : -1), dy = step(rng) * (rng() % 2 ? 1 : -1);
    s += "tool 1037972\nselect Wall\nview top " + Num(qx) + " 0 " + Num(-qz) + " 0.01\nmouse drag 320 240 " +
         std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n" + Saved("s4");
    // 5: the side typed.
    s += "describe Wall\nset Wall \"Side\" " + std::to_string(std::uniform_int_distribution<int>(0, 1)(rng)) + "\n" +
         Saved("s5");
    for (int k = 1; k <= kSteps; k++) {
        for (int j = 1; j <= k; j++)
            s += "undo\n" + Saved("u" + std::to_string(k) + "-" + std::to_string(j));
        for (int j = 1; j <= k; j++)
            s += "redo\n" + Saved("r" + std::to_string(k) + "-" + std::to_string(j));
    }
    return s;
}

// Every walk of one seeded wall: the forward steps changed the document, and
// each document and mesh met on the way back and forth is the forward one.
void ExpectWalksGiveBackTheForwardSteps(bool ring)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-walks");
    for (unsigned seed = 1; seed <= 24; seed++) {
        const std::string name = (ring ? "ring-" : "chain-") + std::to_string(seed);
        SCOPED_TRACE(name);
        const std::string out = folder + "/" + name;
        ASSERT_TRUE(RunDriver(Script(seed, ring), out)) << "see " << out << "/driver.txt";
        const auto doc = [&](const std::string& s) { return FileContents(out + "/" + s + ".orb"); };
        const auto mesh = [&](const std::string& s, const char* obj) {
            return FileContents(out + "/" + s + "/A/" + obj + ".obj");
        };
        ASSERT_FALSE(mesh("s0", "Window").empty()) << "the window was not drawn, see " << out;
        for (int i = 1; i <= kSteps; i++)
            EXPECT_FALSE(doc("s" + std::to_string(i)) == doc("s" + std::to_string(i - 1)))
                << "step " << i << " changed nothing, see " << out;
        for (int k = 1; k <= kSteps; k++)
            for (const bool back : {true, false})
                for (int j = 1; j <= k; j++) {
                    const std::string walked = (back ? "u" : "r") + std::to_string(k) + "-" + std::to_string(j);
                    const std::string forward = "s" + std::to_string(back ? kSteps - j : kSteps - k + j);
                    SCOPED_TRACE(walked + " against " + forward);
                    EXPECT_TRUE(doc(walked) == doc(forward)) << "see " << out;
                    for (const char* obj : {"scene", "Wall", "Window"})
                        EXPECT_TRUE(mesh(walked, obj) == mesh(forward, obj)) << obj << ", see " << out;
                }
    }
}

} // namespace

TEST(UndoRedoWalks, EveryWalkOverARingGivesBackTheForwardDocumentsAndMeshes)
{
    ExpectWalksGiveBackTheForwardSteps(true);
}

TEST(UndoRedoWalks, EveryWalkOverAChainGivesBackTheForwardDocumentsAndMeshes)
{
    ExpectWalksGiveBackTheForwardSteps(false);
}

} // namespace UndoRedoWalks_test
