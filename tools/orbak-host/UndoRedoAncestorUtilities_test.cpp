// The Move, Mirror, Rotate and Scale utilities in "Node" mode on what holds
// walls with openings: a null above the wall, two nulls nested, or two nulls
// each above a wall, picked together. The walls (a ring, an L, one straight
// segment) and their openings (windows, window-doors, a ring's automatic
// roof) go with the node as one. Undone, the document is the one before,
// byte for byte, and so are the meshes; redone, the one after; after the
// step every opening stands where the utility's map of the view's clicks
// takes it. A move that takes an opening along with its wall is none of its
// own: it keeps where it was placed on the wall.
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace UndoRedoAncestorUtilities_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

using P3 = std::array<double, 3>;

// The top view the walls are drawn in and the utilities clicked in:
// 2 cm a pixel, x to the right and z down from the centre (320, 240).
const double kPx = 0.02;

P3 World(int x, int y)
{
    return {(x - 320) * kPx, 0, (y - 240) * kPx};
}

std::string Click(int x, int y)
{
    return "mouse click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A map of world points: p -> a p + b.
struct Affine {
    std::array<P3, 3> a{P3{1, 0, 0}, P3{0, 1, 0}, P3{0, 0, 1}};
    P3 b{0, 0, 0};

    P3 operator()(const P3& p) const
    {
        P3 q = b;
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++)
                q[r] += a[r][c] * p[c];
        return q;
    }
};

// A map in the xz plane about the world point c (y kept): q = c + m (p - c).
Affine AboutPoint(const P3& c, double xx, double xz, double zx, double zz, double yy = 1)
{
    Affine t;
    t.a = {P3{xx, 0, xz}, P3{0, yy, 0}, P3{zx, 0, zz}};
    t.b = {c[0] - xx * c[0] - xz * c[2], c[1] - yy * c[1], c[2] - zx * c[0] - zz * c[2]};
    return t;
}

// The utility's clicks about a seeded point, and the map they stand for.
std::string UtilityStep(const std::string& util, std::mt19937& rng, Affine& t)
{
    const auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const int cx = 320 + in(-60, 60), cy = 240 + in(-60, 60);
    const P3 c = World(cx, cy);
    std::string s = "util " + util + "\nset tool \"Edit Mode\" 0\n";
    if (util == "Move") {
        int dx = in(-40, 40), dy = in(-40, 40);
        if (dx == 0 && dy == 0)
            dx = 15;
        const P3 to = World(cx + dx, cy + dy);
        t.b = {to[0] - c[0], 0, to[2] - c[2]};
        return s + "set tool \"Cloned\" 0\n" + Click(cx, cy) + Click(cx + dx, cy + dy);
    }
    if (util == "Mirror") {
        // The line through c along (ux, uz), upright or leaning.
        const int lean[] = {0, 13, -29, 40};
        const int ex = cx + lean[rng() % 4], ey = cy + 150;
        const P3 e = World(ex, ey);
        const double ux = e[0] - c[0], uz = e[2] - c[2], n = std::sqrt(ux * ux + uz * uz);
        const double x = ux / n, z = uz / n;
        t = AboutPoint(c, 2 * x * x - 1, 2 * x * z, 2 * x * z, 2 * z * z - 1);
        return s + "set tool \"Cloned\" 0\n" + Click(cx, cy) + Click(ex, ey);
    }
    if (util == "Rotate") {
        // From c + (100, 0) to c + (ex, ey): the turn that takes the one
        // direction into the other.
        int ex = in(-90, 90), ey = in(-90, 90);
        if (ey == 0)
            ey = 35;
        const P3 e = World(cx + ex, cy + ey);
        const double a = std::atan2(e[2] - c[2], e[0] - c[0]), co = std::cos(a), si = std::sin(a);
        t = AboutPoint(c, co, -si, si, co);
        return s + "set tool \"Cloned\" 0\n" + Click(cx, cy) + Click(cx + 100, cy) + Click(cx + ex, cy + ey);
    }
    // In 3D, by the ratio of the third click's distance to the second's; in
    // "Node" mode a node's origin scales about c and its axes stay, so what
    // hangs below a null at the world's origin moves by (1 - f) c.
    const int to[] = {75, 90, 25};
    const int d = to[rng() % 3];
    const double f = d / 50.0;
    t.b = {(1 - f) * c[0], 0, (1 - f) * c[2]};
    return s + "set tool \"Scale Mode\" 2\n" + Click(cx, cy) + Click(cx + 50, cy) + Click(cx + d, cy);
}

enum class WallKind { Ring, L, Open };
enum class Holder { Null, Nested, TwoNulls };

// A wall drawn in the top view, its openings in a front view at centre_x:
// a window (1), a window-door (2) or both (3) in slots 1.3 apart.
std::string DrawWall(WallKind kind, int openings, int x0, double centre_x, bool roof)
{
    std::string s = "view top 0 0 0 0.02\ncommand 1038897\n";
    if (kind == WallKind::Open)
        s += Click(x0, 240) + Click(x0 + 150, 240);
    else
        s += Click(x0, 140) + Click(x0 + 200, 140) + Click(x0 + 200, 290);
    if (kind == WallKind::Ring)
        s += Click(x0, 290) + "describe Wall\npress Wall \"Close\"\n";
    s += "tool 1037972\nevaluate\n";
    if (roof)
        s += "add plugin 1039940 Roof under Wall\nevaluate\n";
    s += "view front " + orbak_seededwalls::Num(centre_x) + " 1.25 0 0.01\n";
    if (openings & 1)
        s += "command 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 200 300 60 -100\n"
             "tool 1037972\n";
    if (openings & 2)
        s += "command 1038898\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 330 300 60 -100\n"
             "tool 1037972\n";
    return s + "evaluate\n";
}

// The world points of the openings in a scene's OBJ file, object by object
// in the document's order.
std::vector<std::vector<P3>> OpeningPoints(const std::string& text)
{
    std::vector<std::vector<P3>> out;
    std::istringstream in(text);
    std::string line;
    bool opening = false;
    while (std::getline(in, line)) {
        if (line.rfind("o ", 0) == 0) {
            const std::string name = line.substr(2);
            opening = name == "Window" || name == "casement";
            if (opening)
                out.emplace_back();
        } else if (opening && line.rfind("v ", 0) == 0) {
            std::istringstream v(line.substr(2));
            P3 p{};
            v >> p[0] >> p[1] >> p[2];
            out.back().push_back(p);
        }
    }
    return out;
}

struct Row {
    const char* util;
    Holder holder;
    WallKind wall;
    int openings;
    std::uint32_t seed;
};

std::string Script(const Row& row, Affine& t)
{
    std::mt19937 rng(row.seed);
    const bool roof = row.wall == WallKind::Ring && row.seed % 2 == 0;
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\n" +
                    DrawWall(row.wall, row.openings, 220, 0, roof) + "add null Up above Wall\nevaluate\n";
    std::string pick = "Up";
    if (row.holder == Holder::Nested) {
        s += "add null Top above Up\nevaluate\n";
        pick = "Top";
    }
    if (row.holder == Holder::TwoNulls) {
        // Right of the first, x 3 to 6: the front view meets it alone.
        s += DrawWall(WallKind::Open, 1, 470, 4.5, false) + "add null Up2 above Wall\nevaluate\n";
        pick = "Up Up2";
    }
    // No snapping, the document's setting: each click is on the ground plane
    // where it is.
    s += "tool 1037972\nkey escape\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
         "set tool \"Grid\" 0\ntool 1037972\nwrite before\nsave s0.doc undoable\nselect " + pick +
         "\nview top 0 0 0 0.02\n";
    s += UtilityStep(row.util, rng, t);
    return s + "tool 1037972\nkey escape\nevaluate\nsave s1.doc undoable\nwrite after\nundo\nevaluate\n"
               "save u1.doc undoable\nwrite undone\nredo\nevaluate\nsave r1.doc undoable\nwrite redone\n";
}

// One row run and judged.
void ExpectRow(const Row& row, const std::string& out)
{
    Affine t;
    ASSERT_TRUE(RunDriver(Script(row, t), out)) << "see " << out << "/driver.txt";
    const std::string before = FileContents(out + "/s0.doc"), after = FileContents(out + "/s1.doc");
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(FileContents(out + "/u1.doc") == before) << "the undone document, see " << out;
    EXPECT_TRUE(FileContents(out + "/r1.doc") == after) << "the redone document, see " << out;
    orbak_seededwalls::ExpectSameObjs(out + "/before/A", out + "/undone/A", out, 1);
    orbak_seededwalls::ExpectSameObjs(out + "/after/A", out + "/redone/A", out, 1);
    const auto was = OpeningPoints(FileContents(out + "/before/A/scene.obj"));
    const auto now = OpeningPoints(FileContents(out + "/after/A/scene.obj"));
    ASSERT_EQ(was.size(), now.size());
    ASSERT_EQ(was.size(), static_cast<std::size_t>((row.openings & 1) + (row.openings >> 1) +
                                                    (row.holder == Holder::TwoNulls ? 1 : 0)));
    // Each point's image among the opening's points after the step: a mirror
    // may build the same mesh from its points in another order.
    for (std::size_t k = 0; k < was.size(); k++) {
        ASSERT_EQ(was[k].size(), now[k].size()) << "opening " << k;
        for (const P3& p : was[k]) {
            const P3 q = t(p);
            double best = 1e9;
            for (const P3& r : now[k])
                best = std::fmin(best, std::fmax(std::fabs(q[0] - r[0]),
                                                 std::fmax(std::fabs(q[1] - r[1]), std::fabs(q[2] - r[2]))));
            ASSERT_LT(best, 1e-9) << "opening " << k << " point " << p[0] << " " << p[1] << " " << p[2];
        }
    }
}

TEST(UndoRedoAncestorUtilities, UndoneAndRedoneAsBeforeAndAfterTheOpeningsCarriedWithTheirWalls)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-ancestor-utilities");
    const char* const utils[] = {"Move", "Mirror", "Rotate", "Scale"};
    const Holder holders[] = {Holder::Null, Holder::Nested, Holder::TwoNulls};
    const WallKind walls[] = {WallKind::Ring, WallKind::L, WallKind::Open};
    std::uint32_t seed = 1;
    for (const char* util : utils)
        for (const Holder holder : holders)
            for (const WallKind wall : walls) {
                const Row row{util, holder, wall, 1 + static_cast<int>(seed % 3), seed};
                const std::string name = std::string(util) + "-" + std::to_string(static_cast<int>(holder)) + "-" +
                                         std::to_string(static_cast<int>(wall)) + "-" + std::to_string(seed);
                SCOPED_TRACE(name);
                ExpectRow(row, folder + "/" + name);
                seed++;
            }
}

// A window near the end of a straight wall, the end pulled in so that the
// window keeps its share of the shorter wall; then the wall, its null or two
// nulls above it moved by the utility, and the end pulled back out where it
// went. The window stands where it was drawn, moved with the rest: the move
// took it along with its wall, and it keeps where it was placed.
TEST(UndoRedoAncestorUtilities, AnOpeningMovedWithItsWallKeepsWhereItWasPlaced)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-ancestor-utilities");
    const struct {
        const char* above;  // the nulls put above the wall, outermost last
        const char* pick;
        int dx, dy;
    } rows[] = {
        {"", "Wall", 10, 5}, {"Up", "Up", 10, 5}, {"Up Top", "Top", -15, 20}, {"Up", "Up", 25, -10},
    };
    for (const auto& row : rows) {
        const std::string name = std::string("squeezed-") + row.pick + "-" + std::to_string(row.dx);
        SCOPED_TRACE(name);
        std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                        "\ndoc A\nanswer question yes\ncommand 1040105\ntool 1037972\nkey escape\ndescribe tool\n"
                        "set tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nset tool \"Grid\" 0\n"
                        "tool 1037972\n" +
                        DrawWall(WallKind::Open, 0, 220, 0, false) +
                        "command 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
                        "mouse drag 340 300 60 -100\ntool 1037972\nevaluate\n";
        std::istringstream above(row.above);
        std::string child = "Wall";
        for (std::string null; above >> null; child = null)
            s += "add null " + null + " above " + child + "\nevaluate\n";
        // The end from x 1 to 0.4 and back, 0.6 more than the window's
        // share of the room needs.
        const auto pull = [](int x, int y, int by) {
            return "select Wall\nview top 0 0 0 0.02\nmouse drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(by) + " 0\nevaluate\ntool 1037972\nkey escape\n";
        };
        s += "write drawn\n" + pull(370, 240, -30) + "write short\nselect " + row.pick +
             "\nview top 0 0 0 0.02\nutil Move\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + Click(320, 240) +
             Click(320 + row.dx, 240 + row.dy) + "tool 1037972\nkey escape\nevaluate\n" +
             pull(340 + row.dx, 240 + row.dy, 30) + "write long\n";
        const std::string out = folder + "/" + name;
        ASSERT_TRUE(RunDriver(s, out)) << "see " << out << "/driver.txt";
        const auto drawn = OpeningPoints(FileContents(out + "/drawn/A/scene.obj"));
        const auto shortened = OpeningPoints(FileContents(out + "/short/A/scene.obj"));
        const auto back = OpeningPoints(FileContents(out + "/long/A/scene.obj"));
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(back.size(), 1u);
        ASSERT_EQ(shortened.size(), 1u);
        ASSERT_EQ(back[0].size(), drawn[0].size());
        // Pulled in, it went along the wall.
        EXPECT_GT(std::fabs(shortened[0][0][0] - drawn[0][0][0]), 0.1);
        for (std::size_t k = 0; k < drawn[0].size(); k++)
            for (int c = 0; c < 3; c++) {
                const double moved = c == 0 ? row.dx * kPx : c == 2 ? row.dy * kPx : 0;
                ASSERT_NEAR(back[0][k][c], drawn[0][k][c] + moved, 1e-9) << "point " << k << " axis " << c;
            }
    }
}

} // namespace

} // namespace UndoRedoAncestorUtilities_test
