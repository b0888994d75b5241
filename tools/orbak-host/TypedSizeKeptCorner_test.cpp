// A typed size of an opening grows it from the corner it was pressed at,
// whatever was done to its wall before: seeded straight walls, open chains
// and rings with a window or a window-door drawn on their first side, then
// one step (none, the wall's "Side" or "Width" typed, the side's end corner
// dragged, the wall moved, mirrored or scaled by the Move, Mirror or Scale
// utility, or a null put above it and moved), undone and redone; then the opening's "Width" or "Height" typed,
// then the wall's "Width" typed, each undone and redone too. After each
// typed value the opening spans, along its side and up, from the pressed
// corner's image under the step by its size, and the wall keeps a hole
// there: its volume by its centre line, width and height less the hole,
// points at the hole's corners. Every redo writes what the step wrote.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "FarCheck.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace TypedSizeKeptCorner_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Click;
using orbak_seededwalls::DrawnWall;
using orbak_seededwalls::DrawWall;
using orbak_seededwalls::MirrorGesture;
using orbak_seededwalls::Num;
using orbak_seededwalls::OpeningDrawn;
using orbak_seededwalls::P2;
using orbak_seededwalls::Unsnapped;
using V = std::array<double, 3>;

constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
constexpr double kSideScale = 0.005;
constexpr double kHeight = 2.8;

enum class Kind { Straight, Chain, Ring };
enum class Before { None, Side, Width, Corner, Move, NullMove, Mirror };
// The Mirror utility's plane: across x, y or z through the plan's centre
// (y at 1.5), across x then z, or across x on a null put above the wall.
enum class Across { X, Y, Z, XThenZ, NullX };

struct Case {
    std::string script;
    // The wall's corners (plan) after the step, closed or not, its width
    // after the step and at the end.
    std::vector<P2> pts;
    bool ring;
    // Where the wall stands beside its chain: 1 to its left, -1 to its
    // right, 0 on it.
    int side = 0;
    double width_step, width_end;
    // Where along the first side the opening spans after its typed size,
    // and from which height how high.
    double u0, u1, y0, h;
    std::string name;
};

// A step done and written, undone, redone and written again.
std::string Step(const std::string& edit, const std::string& label)
{
    return edit + "evaluate\nwrite " + label + "\nundo\nevaluate\nredo\nevaluate\nwrite " + label + "-redone\n";
}

Case Script(std::uint32_t seed, Kind kind, bool door, Before before, bool height, Across across = Across::X)
{
    std::mt19937 rng(seed);
    Case c;
    c.ring = kind == Kind::Ring;
    std::string s;
    double width;
    if (kind == Kind::Straight) {
        // Two clicks, 3 to 4.5 m apart, at a seeded slant.
        const double a = (static_cast<int>(rng() % 121) - 60) * M_PI / 180, len = 3 + 0.01 * (rng() % 151);
        const int dx = static_cast<int>(std::lround(len / 2 * std::cos(a) / kTopScale));
        const int dy = static_cast<int>(std::lround(len / 2 * std::sin(a) / kTopScale));
        const int x0 = 320 - dx, y0 = 240 + dy, x1 = 320 + dx, y1 = 240 - dy;
        c.pts = {{kTopX + (x0 - 320) * kTopScale, kTopZ - (y0 - 240) * kTopScale},
                 {kTopX + (x1 - 320) * kTopScale, kTopZ - (y1 - 240) * kTopScale}};
        width = 0.2 + 0.01 * static_cast<int>(rng() % 11);
        s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
            "\ndoc A\nanswer question yes\ncommand 1040105\nview top " + Num(kTopX) + " 0 " + Num(kTopZ) + " " +
            Num(kTopScale) + "\ncommand 1038897\n" + Click({x0, y0}) + Click({x1, y1}) + "describe Wall\nset Wall \"Width\" " +
            Num(width) + "\nset Wall \"Height\" " + Num(kHeight) + "\nevaluate\ntool 1037972\n";
    } else {
        const DrawnWall w = DrawWall(rng, {kTopX, kTopZ, kTopScale}, c.ring, kHeight, ORBAK_FIXTURE_LIBRARY);
        c.pts = w.pts;
        width = w.width;
        s = w.script;
    }
    const P2 a = c.pts[0], b = c.pts[1];
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    const P2 d{(b.x - a.x) / len, (b.z - a.z) / len};
    // The side the opening is drawn from looks away from it; a straight
    // wall's from its right.
    P2 centre{(a.x + b.x) / 2 + d.z, (a.z + b.z) / 2 - d.x};
    if (kind != Kind::Straight) {
        centre = {0, 0};
        for (const P2& p : c.pts)
            centre = {centre.x + p.x / c.pts.size(), centre.z + p.z / c.pts.size()};
    }
    // An even count of pixels wide: its sides stand half its width off its
    // middle.
    const double w = kSideScale * 2 * (60 + static_cast<int>(rng() % 40));
    const double y0 = door ? 0.0 : 1.0, h = door ? 2.0 : 1.0;
    const double t = len / 2 + (static_cast<int>(rng() % 41) - 20) * 0.01;
    s += OpeningDrawn(a, b, centre, t, w, y0, h, door, kSideScale) + "evaluate\nwrite placed\n";
    // The drag is pressed at the rectangle's left as seen from outside:
    // the side of the opening's middle opposite to where screen right runs.
    P2 out{-d.z, d.x};
    const P2 m{a.x + d.x * t, a.z + d.z * t};
    if ((m.x - centre.x) * out.x + (m.z - centre.z) * out.z < 0)
        out = {-out.x, -out.z};
    const double sigma = out.x * -d.z + out.z * d.x > 0 ? 1 : -1;
    const double pressed = t + sigma * w / 2;

    c.width_step = width;
    // The plane a mirror across y reflects the heights in; none else.
    double mirror_y = std::nan("");
    const std::string wall = "describe Wall\n";
    const auto by = [&] { return (5 + static_cast<int>(rng() % 16)) * (rng() % 2 == 0 ? 1 : -1); };
    switch (before) {
    case Before::None:
        break;
    case Before::Side:
        // "Left" or "Right": the wall's faces beside its chain on that side.
        c.side = rng() % 2 == 0 ? 1 : -1;
        s += Step(wall + "set Wall \"Side\" " + std::string(c.side > 0 ? "0" : "1") + "\n", "step");
        break;
    case Before::Width:
        c.width_step = width + (rng() % 2 == 0 ? -0.05 : 0.07);
        s += Step(wall + "set Wall \"Width\" " + Num(c.width_step) + "\n", "step");
        break;
    case Before::Corner: {
        // The first side's end corner, by up to 20 cm in a top view on it.
        const int dx = by(), dy = by();
        s += Step(Unsnapped() + "select Wall\nview top " + Num(b.x) + " 0 " + Num(b.z) + " 0.01\nmouse drag 320 240 " +
                      std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n",
                  "step");
        c.pts[1] = {b.x + dx * 0.01, b.z - dy * 0.01};
        break;
    }
    case Before::Move:
    case Before::NullMove: {
        const int dx = by(), dy = by();
        const double scale = 0.0173;
        const std::string pick =
            before == Before::Move ? "select Wall\n" : "add null Up above Wall\nselect Up\n";
        s += Step(Unsnapped() + pick + "view top " + Num(centre.x) + " 0 " + Num(centre.z) + " " + Num(scale) +
                      "\nutil Move\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + Click({320, 240}) +
                      Click({320 + dx, 240 + dy}) + "tool 1037972\nkey escape\n",
                  "step");
        for (P2& p : c.pts)
            p = {p.x + dx * scale, p.z - dy * scale};
        break;
    }
    case Before::Mirror: {
        // The opening's pressed corner, and the way its size grows from it,
        // reflected with the wall.
        constexpr double kPlaneY = 1.5;
        std::string edit = Unsnapped() + (across == Across::NullX ? "add null Up above Wall\nselect Up\n" : "select Wall\n");
        if (across == Across::Y) {
            edit += MirrorGesture('y', centre.x, kPlaneY, centre.z);
            mirror_y = kPlaneY;
        } else {
            edit += MirrorGesture(across == Across::Z ? 'z' : 'x', centre.x, 0, centre.z);
            if (across == Across::XThenZ)
                edit += MirrorGesture('z', centre.x, 0, centre.z);
        }
        s += Step(edit, "step");
        for (P2& p : c.pts) {
            if (across != Across::Y && across != Across::Z)
                p.x = 2 * centre.x - p.x;
            if (across == Across::Z || across == Across::XThenZ)
                p.z = 2 * centre.z - p.z;
        }
        break;
    }
    }
    // The typed size, from the pressed corner: along the side towards
    // screen right, or up from its foot.
    const std::string name = door ? "casement" : "Window";
    const double typed = height ? h * (rng() % 2 == 0 ? 0.6 : 1.15) : w * (rng() % 2 == 0 ? 0.45 : 1.3);
    s += Step("describe " + name + "\nset " + name + " \"" + (height ? "Height" : "Width") + "\" " + Num(typed) + "\n",
              "typed");
    const double w_end = height ? w : typed;
    c.u0 = std::min(pressed, pressed - sigma * w_end);
    c.u1 = std::max(pressed, pressed - sigma * w_end);
    c.h = height ? typed : h;
    // Across y the foot stays where the mirror put it, the opening hanging
    // from it.
    c.y0 = std::isnan(mirror_y) ? y0 : 2 * mirror_y - y0 - c.h;
    c.width_end = c.width_step + 0.031;
    s += Step(wall + "set Wall \"Width\" " + Num(c.width_end) + "\n", "wall");
    c.script = s;
    return c;
}

V Host(V p)
{
    p[2] = -p[2];
    return p;
}

// The host points of the object named in a scene's OBJ file.
std::vector<V> ScenePoints(const std::string& path, const std::string& name)
{
    std::vector<V> out;
    for (const auto& [object, pts] : orbak_farcheck::ScenePoints(path))
        if (object == name)
            for (const V& p : pts)
                out.push_back(Host(p));
    return out;
}

// What the judge asks of a write after a typed value.
void Judge(const Case& c, const std::string& dir, double width, const std::string& opening)
{
    const P2 a = c.pts[0], b = c.pts[1];
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    const P2 d{(b.x - a.x) / len, (b.z - a.z) / len};
    const auto along = [&](const V& p) { return (p[0] - a.x) * d.x + (p[2] - a.z) * d.z; };
    const auto off = [&](const V& p) { return (p[0] - a.x) * -d.z + (p[2] - a.z) * d.x; };
    const std::vector<V> o = ScenePoints(dir + "/A/scene.obj", opening);
    ASSERT_FALSE(o.empty()) << dir;
    double u0 = 1e300, u1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const V& p : o) {
        u0 = std::min(u0, along(p)), u1 = std::max(u1, along(p));
        y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
    }
    EXPECT_NEAR(u0, c.u0, 1e-6) << dir << ": the opening's jamb";
    EXPECT_NEAR(u1, c.u1, 1e-6) << dir << ": the opening's jamb";
    EXPECT_NEAR(y0, c.y0, 1e-6) << dir << ": the opening's foot";
    EXPECT_NEAR(y1, c.y0 + c.h, 1e-6) << dir << ": the opening's head";
    const orbak_objcheck::Mesh wall = orbak_objcheck::ReadObj(dir + "/A/Wall.obj");
    // The band's middle line: the chain offset by delta to its left, its
    // corners mitred.
    const double delta = c.side * width / 2;
    const std::size_t n = c.pts.size();
    const auto normal = [&](std::size_t k) {
        const P2 p = c.pts[k % n], q = c.pts[(k + 1) % n];
        const double l = std::hypot(q.x - p.x, q.z - p.z);
        return P2{-(q.z - p.z) / l, (q.x - p.x) / l};
    };
    std::vector<P2> mid;
    for (std::size_t k = 0; k < n; k++) {
        const bool end = !c.ring && (k == 0 || k + 1 == n);
        const P2 n1 = normal(k == 0 ? (c.ring ? n - 1 : 0) : k - 1), n2 = normal(k + 1 == n && !c.ring ? k - 1 : k);
        const double mitre = end ? 1 : 1 / (1 + n1.x * n2.x + n1.z * n2.z);
        const P2 m = end ? (k == 0 ? n2 : n1) : P2{n1.x + n2.x, n1.z + n2.z};
        mid.push_back({c.pts[k].x + delta * mitre * m.x, c.pts[k].z + delta * mitre * m.z});
    }
    double length = 0;
    for (std::size_t k = 0; k + (c.ring ? 0 : 1) < n; k++)
        length += std::hypot(mid[(k + 1) % n].x - mid[k].x, mid[(k + 1) % n].z - mid[k].z);
    const double volume = width * (length * kHeight - (c.u1 - c.u0) * c.h);
    EXPECT_TRUE(orbak_objcheck::IsClosed(wall)) << dir;
    EXPECT_NEAR(orbak_objcheck::SignedVolume(wall), volume, 1e-7 * volume) << dir << ": the wall's hole";
    // The hole's corners on the wall, in the world as the scene has it.
    const std::vector<V> world = ScenePoints(dir + "/A/scene.obj", "Wall");
    for (const auto& [u, y] : {std::pair{c.u0, c.y0}, std::pair{c.u1, c.y0 + c.h}}) {
        bool found = false;
        for (const V& p : world)
            found = found || (std::fabs(along(p) - u) <= 1e-6 && std::fabs(p[1] - y) <= 1e-6 &&
                              std::fabs(std::fabs(off(p) - delta) - width / 2) <= 1e-6);
        EXPECT_TRUE(found) << dir << ": no hole corner at " << u << " along, " << y << " up";
    }
}

// One seeded case run and judged: whether it held.
bool Held(const std::string& folder, std::uint32_t seed, Kind kind, bool door, Before before, bool height,
          Across across = Across::X)
{
    const std::string name = "s" + std::to_string(static_cast<int>(before)) + "-a" +
                             std::to_string(static_cast<int>(across)) + "-k" +
                             std::to_string(static_cast<int>(kind)) + (door ? "-door" : "-window") +
                             (height ? "-height-" : "-width-") + std::to_string(seed);
    SCOPED_TRACE(name);
    const std::string out = folder + "/" + name;
    const Case c = Script(seed, kind, door, before, height, across);
    const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    EXPECT_TRUE(RunDriver(c.script, out)) << "see " << out << "/driver.txt";
    const std::string opening = door ? "casement" : "Window";
    Judge(c, out + "/typed", c.width_step, opening);
    Judge(c, out + "/wall", c.width_end, opening);
    for (const char* step : {"step", "typed", "wall"})
        if (before != Before::None || std::string(step) != "step")
            orbak_seededwalls::ExpectSameObjs(out + "/" + step + "/A", out + "/" + step + "-redone/A", out, 1);
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures;
}

} // namespace

TEST(TypedSizeKeptCorner, TypedSizeGrowsFromThePressedCornerAfterAnyWallStep)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-typed-size-kept-corner");
    const Before steps[] = {Before::None, Before::Side,     Before::Width, Before::Corner,
                            Before::Move, Before::NullMove, Before::Mirror};
    int held = 0, cases = 0;
    std::uint32_t seed = 0;
    for (const Before before : steps)
        for (const Kind kind : {Kind::Straight, Kind::Chain, Kind::Ring})
            for (const bool door : {false, true}) {
                seed++;
                held += Held(folder, seed, kind, door, before, (seed / 2) % 2 == 1);
                cases++;
            }
    std::printf("held %d of %d\n", held, cases);
}

// A mirrored node turns against the host's frames, and the tool's frame
// takes it with j reversed: the corner a typed size keeps is the pressed
// one's image all the same, whichever axis the mirror reversed, twice
// mirrored, or mirrored on a null above the wall.
TEST(TypedSizeKeptCorner, TypedSizeAfterAMirrorGrowsFromThePressedCornersImage)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-typed-size-kept-corner-mirror");
    int held = 0, cases = 0;
    for (const Across across : {Across::X, Across::Y, Across::Z, Across::XThenZ, Across::NullX})
        for (const Kind kind : {Kind::Straight, Kind::Chain, Kind::Ring})
            for (const bool door : {false, true})
                for (const bool height : {false, true}) {
                    held += Held(folder, 100 + cases, kind, door, Before::Mirror, height, across);
                    cases++;
                }
    std::printf("held %d of %d\n", held, cases);
}

} // namespace TypedSizeKeptCorner_test
