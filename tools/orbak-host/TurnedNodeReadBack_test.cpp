// A wall mirrored by the Mirror utility in node mode about planes through the
// world's origin, two or three of them (a half turn, or a reflection through
// a point), with a Move there and back or a Scale about the origin between,
// on the wall itself or on a null above it; then saved, read into a second
// document and, after a restart with the same HOME, into a fresh host. Each
// read document stands where the saved one stood, every point within 1e-9,
// the saved one where the mirrors put the drawn one; and a window's width
// typed after the read still grows from one of its jambs.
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

namespace TurnedNodeReadBack_test {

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
using Scene = std::vector<std::pair<std::string, std::vector<V>>>;

constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
constexpr double kSideScale = 0.005;
constexpr double kHeight = 2.5;
constexpr double kTol = 1e-9;

enum class Kind { Straight, Chain, Ring };
enum class Between { None, Move, Scale };

struct Row {
    Kind kind;
    std::string axes;  // the mirrors' planes, in order: x, y or z = 0
    Between between;   // after the first mirror
    bool null;         // the mirrors on a null above the wall
};

struct Case {
    std::string script, restart;
    // The drawn wall's first side's direction in the plan (host x, z) and
    // the window's drawn width.
    P2 d;
    double w, typed;
};

std::string Move(const orbak_seededwalls::Pixel& from, const orbak_seededwalls::Pixel& to)
{
    return "view top 0 0 0 0.0173\nutil Move\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + Click(from) +
           Click(to) + "tool 1037972\nkey escape\n";
}

Case Script(std::uint32_t seed, const Row& r)
{
    std::mt19937 rng(seed);
    Case c;
    std::string s;
    std::vector<P2> pts;
    if (r.kind == Kind::Straight) {
        // Two clicks on exact points, as a user's snapped ones.
        const P2 a{1 + 0.5 * (rng() % 5), 1 + 0.5 * (rng() % 5)};
        const P2 b{a.x + 3 + 0.5 * (rng() % 3), a.z + 0.5 * (rng() % 3)};
        pts = {a, b};
        s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
            "\ndoc A\nanswer question yes\ncommand 1040105\ncommand 1038897\nview top " + Num(a.x) + " 0 " + Num(a.z) +
            " 0.0001\nmouse click 320 240\nview top " + Num(b.x) + " 0 " + Num(b.z) +
            " 0.0001\nmouse click 320 240\ndescribe Wall\nset Wall \"Width\" 0.2\nset Wall \"Height\" " + Num(kHeight) +
            "\nevaluate\ntool 1037972\n";
    } else {
        const DrawnWall dw = DrawWall(rng, {kTopX, kTopZ, kTopScale}, r.kind == Kind::Ring, kHeight, ORBAK_FIXTURE_LIBRARY);
        pts = dw.pts;
        s = dw.script;
    }
    const P2 a = pts[0], b = pts[1];
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    c.d = {(b.x - a.x) / len, (b.z - a.z) / len};
    P2 centre{(a.x + b.x) / 2 + c.d.z, (a.z + b.z) / 2 - c.d.x};
    if (r.kind != Kind::Straight) {
        centre = {0, 0};
        for (const P2& p : pts)
            centre = {centre.x + p.x / pts.size(), centre.z + p.z / pts.size()};
    }
    // An even count of pixels wide: its jambs stand half its width off its
    // middle.
    c.w = kSideScale * 2 * (60 + static_cast<int>(rng() % 40));
    const double t = len / 2 + (static_cast<int>(rng() % 41) - 20) * 0.01;
    s += OpeningDrawn(a, b, centre, t, c.w, 1.0, 1.0, false, kSideScale) + "evaluate\nwrite placed\n";
    s += Unsnapped() + (r.null ? "add null Up above Wall\n" : "");
    const std::string pick = r.null ? "select Up\n" : "select Wall\n";
    for (std::size_t k = 0; k < r.axes.size(); k++) {
        s += pick + MirrorGesture(r.axes[k], 0, 0, 0);
        if (k > 0 || r.between == Between::None)
            continue;
        if (r.between == Between::Move) {
            // There and back: the node's origin comes back to the world's.
            const int dx = 20 + static_cast<int>(rng() % 60), dy = -30 + static_cast<int>(rng() % 61);
            s += pick + Move({320, 240}, {320 + dx, 240 + dy}) + pick + Move({320 + dx, 240 + dy}, {320, 240});
        } else {
            const int to[] = {345, 390, 410};
            s += pick + "view top 0 0 0 0.01\nutil Scale\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n"
                 "set tool \"Scale Mode\" 2\nmouse click 320 240\nmouse click 370 240\nmouse click " +
                 std::to_string(to[rng() % 3]) + " 240\ntool 1037972\nkey escape\n";
        }
    }
    c.typed = c.w * (rng() % 2 == 0 ? 0.55 : 1.3);
    const std::string typed = "describe Window\nset Window \"Width\" " + Num(c.typed) + "\nevaluate\nwrite ";
    s += "evaluate\nwrite mirrored\nsave two.doc\nload two.doc into L\nevaluate\nwrite loaded\n" + typed + "typed\n";
    c.script = s;
    c.restart = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                "\ndoc A\nload two.doc\nevaluate\nwrite restarted\n" + typed + "retyped\n";
    return c;
}

// The mirrors' map of a world point as the scene's OBJ file has it (host z
// negated: a reflection through z = 0 either way).
V Mirrored(V p, const std::string& axes)
{
    for (const char a : axes)
        p[a - 'x'] = -p[a - 'x'];
    return p;
}

bool Near(const V& a, const V& b)
{
    return std::fabs(a[0] - b[0]) <= kTol && std::fabs(a[1] - b[1]) <= kTol && std::fabs(a[2] - b[2]) <= kTol;
}

// Each object of got at the points of want, each within kTol of one of the
// other's: a mirror may rebuild an object's mesh in another order.
void ExpectSameScene(const Scene& want, const Scene& got, const std::string& what)
{
    ASSERT_EQ(want.size(), got.size()) << what;
    const auto in = [](const V& p, const std::vector<V>& pts) {
        return std::any_of(pts.begin(), pts.end(), [&](const V& q) { return Near(p, q); });
    };
    for (std::size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(want[i].first, got[i].first) << what;
        ASSERT_EQ(want[i].second.size(), got[i].second.size()) << what << " " << want[i].first;
        std::size_t off = 0;
        for (std::size_t k = 0; k < want[i].second.size(); k++)
            off += (in(want[i].second[k], got[i].second) && in(got[i].second[k], want[i].second)) ? 0 : 1;
        EXPECT_EQ(off, 0U) << what << ": " << want[i].first << " has " << off << " points moved";
    }
}

std::vector<V> Points(const Scene& scene, const std::string& name)
{
    for (const auto& [object, pts] : scene)
        if (object == name)
            return pts;
    return {};
}

// The window's span along its side, in the world, and where it starts.
std::pair<double, double> Span(const std::vector<V>& pts, const P2& d)
{
    double lo = 1e300, hi = -1e300;
    for (const V& p : pts) {
        const double u = p[0] * d.x + p[2] * d.z;
        lo = std::min(lo, u), hi = std::max(hi, u);
    }
    return {lo, hi};
}

// The typed width after a read: the span grows by typed / drawn in the
// node's scale, one jamb staying.
void ExpectTypedFromAJamb(const Case& c, const Row& r, const std::string& before, const std::string& after)
{
    // The side's direction in the world: the mirrors' plan part (host z is
    // OBJ -z, and a reflection keeps that).
    const V dir = Mirrored({c.d.x, 0, -c.d.z}, r.axes);
    const P2 d{dir[0], dir[2]};
    const std::vector<V> w0 = Points(orbak_farcheck::ScenePoints(before), "Window");
    const std::vector<V> w1 = Points(orbak_farcheck::ScenePoints(after), "Window");
    ASSERT_FALSE(w0.empty()) << before;
    ASSERT_FALSE(w1.empty()) << after;
    const auto [lo0, hi0] = Span(w0, d);
    const auto [lo1, hi1] = Span(w1, d);
    EXPECT_NEAR((hi1 - lo1) / (hi0 - lo0), c.typed / c.w, kTol) << after;
    EXPECT_TRUE(std::fabs(lo1 - lo0) <= kTol || std::fabs(hi1 - hi0) <= kTol)
        << after << ": no jamb kept, " << lo0 << " " << hi0 << " to " << lo1 << " " << hi1;
}

bool Held(const std::string& folder, std::uint32_t seed, const Row& r)
{
    const std::string name = "k" + std::to_string(static_cast<int>(r.kind)) + "-" + r.axes + "-b" +
                             std::to_string(static_cast<int>(r.between)) + (r.null ? "-null-" : "-") +
                             std::to_string(seed);
    SCOPED_TRACE(name);
    const std::string out = folder + "/" + name, home = out + "/home";
    const Case c = Script(seed, r);
    const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    // Both runs write into one folder: the second reads what the first saved.
    if (!RunDriver(c.script, out, home) || !RunDriver(c.restart, out, home)) {
        ADD_FAILURE() << orbak_objcheck::FileContents(out + "/driver.txt");
        return false;
    }
    const Scene placed = orbak_farcheck::ScenePoints(out + "/placed/A/scene.obj");
    const Scene saved = orbak_farcheck::ScenePoints(out + "/mirrored/A/scene.obj");
    if (r.between != Between::Scale) {
        Scene want = placed;
        for (auto& [object, pts] : want)
            for (V& p : pts)
                p = Mirrored(p, r.axes);
        ExpectSameScene(want, saved, "mirrored");
    }
    ExpectSameScene(saved, orbak_farcheck::ScenePoints(out + "/loaded/L/scene.obj"), "loaded");
    ExpectSameScene(saved, orbak_farcheck::ScenePoints(out + "/restarted/A/scene.obj"), "restarted");
    ExpectTypedFromAJamb(c, r, out + "/loaded/L/scene.obj", out + "/typed/L/scene.obj");
    ExpectTypedFromAJamb(c, r, out + "/restarted/A/scene.obj", out + "/retyped/A/scene.obj");
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures;
}

} // namespace

TEST(TurnedNodeReadBack, AWallMirroredAboutSeveralAxesIsReadBackWhereItStood)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-turned-node-read-back");
    std::vector<Row> rows;
    const char* const turns[] = {"xy", "yx", "xz", "zx", "yz", "zy", "xyz", "zyx", "xx"};
    for (const Kind kind : {Kind::Straight, Kind::Chain, Kind::Ring}) {
        for (const char* axes : turns)
            rows.push_back({kind, axes, Between::None, false});
        rows.push_back({kind, "xz", Between::Move, false});
        rows.push_back({kind, "xy", Between::Scale, false});
        rows.push_back({kind, "yxz", Between::Move, false});
        rows.push_back({kind, "xz", Between::None, true});
        rows.push_back({kind, "yz", Between::Scale, true});
    }
    int held = 0;
    std::uint32_t seed = 0;
    for (const Row& r : rows)
        held += Held(folder, ++seed, r) ? 1 : 0;
    EXPECT_EQ(held, static_cast<int>(rows.size())) << "see " << folder;
}

} // namespace TurnedNodeReadBack_test
