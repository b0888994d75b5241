// Windows and window-doors on the face outside a ring's reflex corner, by
// that face's end, drawn in the view square to it; then the wall's "Side"
// typed and a width. Each stage closed, a hole through the ring (a door a
// notch), the wall less by the width times the opening's rectangle, clipped
// to the face's end where its jamb reaches past it by no more than the cut's
// tolerance, than its twin without it; once the chain changes, the opening on
// its own face within its segment.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace ReflexCornerWindowSide_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::ReadObj;

constexpr double kHalfWide = 0.335;
constexpr double kWidth = 0.25, kTyped = 0.22;

struct P {
    double x, z;
    P operator+(const P& o) const { return {x + o.x, z + o.z}; }
    P operator-(const P& o) const { return {x - o.x, z - o.z}; }
    P operator*(double s) const { return {x * s, z * s}; }
    double Dot(const P& o) const { return x * o.x + z * o.z; }
    P Unit() const { return *this * (1 / std::hypot(x, z)); }
};

// A ring in the top view (x east, z north) and its reflex corner.
struct Ring {
    std::vector<P> pnts;
    std::size_t corner;
};

// An L, its reflex corner (3.63, -2.81) opening by angle degrees on the
// outside: the segment from it runs south, leaning west past square.
Ring LRing(double angle)
{
    const double lean = (angle - 90) * std::numbers::pi / 180;
    const P from{-std::sin(lean), -std::cos(lean)}, c{3.63, -2.81};
    const P p4 = c + from * 2.21;
    return {{{0, 0}, {5.87, 0}, {5.87, -2.81}, c, p4, {0, p4.z}, {0, -1.4}}, 3};
}

// A U, the reflex corner (4.2, -3.8) at the notch's east side opening by
// angle degrees: the segment into it comes up from the south, leaning east.
Ring URing(double angle)
{
    const double a = angle * std::numbers::pi / 180;
    const P c{4.2, -3.8};
    const P p3 = c + P{-std::cos(a), -std::sin(a)} * (1.2 / std::sin(a));
    return {{{0, 0}, {9, 0}, {9, -5}, p3, c, {1.8, -3.8}, {1.8, -5}, {0, -5}}, 4};
}

// The opening's segment by the corner, the one it starts (at_end false) or
// ends: along it from the corner (away), out of the face outside the corner
// (out), the corner's opening there, and whether that face is the
// segment's left one (the one "Side" 0 puts the width on).
struct Face {
    P corner, away, out;
    double opening;
    bool left;
    // Along the segment from the corner, where the face at offset t ends.
    double End(double t) const { return t / std::tan(opening / 2); }
};

Face FaceOf(const Ring& g, bool at_end)
{
    const std::size_t n = g.pnts.size(), c = g.corner;
    const P corner = g.pnts[c], next = g.pnts[(c + 1) % n], prev = g.pnts[(c + n - 1) % n];
    const P away = ((at_end ? prev : next) - corner).Unit(), other = ((at_end ? next : prev) - corner).Unit();
    P out{-away.z, away.x};
    if (out.Dot(other) < 0)
        out = out * -1;
    const P dir = at_end ? away * -1 : away;
    return {corner, away, out, std::acos(std::clamp(away.Dot(other), -1.0, 1.0)), out.Dot(P{-dir.z, dir.x}) > 0};
}

// The face's offset from the chain with the wall's side and width.
double Offset(const Face& f, int side, double width)
{
    return side == 2 ? width / 2 : (side == 0) == f.left ? width : 0;
}

std::string Num(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

struct Drawn {
    bool at_end = false;
    bool door = false;
    // The near jamb past the face's end (short of it when negative).
    double past = 0;
    // Pressed at the far jamb's foot, else at the near jamb (a window at
    // its foot, a window-door at its top).
    bool press_far = false;
    // The eye out from the centre line; the opening raised from its sill at
    // 0.5 (a window) or the floor.
    double eye = 0.185, lift = 0;
    double High() const { return door ? 2.0 : 1.5; }
};

// The ring drawn with the width 0.25, the openings drawn in turn, then the
// side typed and the width 0.22.
std::string Script(const Ring& g, const std::vector<Drawn>& openings, int side)
{
    std::string s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                    "\ndoc A\nanswer question yes\ncommand 1040105\ntool 1037972\nkey escape\nselect\n"
                    "view top 0 0 0 0.00001\ncommand 1038897\ndescribe tool\nset tool \"Surf\" 0\n"
                    "set tool \"Edg\" 0\nset tool \"Pnt\" 0\nset tool \"Grid\" 0\n";
    for (const P& p : g.pnts)
        s += "view top " + Num(p.x) + " 0 " + Num(p.z) + " 0.00001\nmouse click 320 240\n";
    s += "describe Wall\npress Wall \"Close\"\nset Wall \"Width\" " + Num(kWidth) +
         "\nset Wall \"Height\" 2.8\nset Wall \"Auto Lock\" 0\nevaluate\ntool 1037972\nkey escape\n";
    for (const Drawn& d : openings) {
        const Drawn* o = &d;
        const Face f = FaceOf(g, o->at_end);
        const P t = f.corner + f.away * (f.End(kWidth / 2) - o->past + kHalfWide), eye = t + f.out * o->eye;
        const std::string y = " " + Num((o->door ? 1 : 1.25) + o->lift) + " ";
        // The view's left, looking into the face.
        const P left{f.out.z, -f.out.x};
        const bool far_left = f.away.Dot(left) > 0, at_left = o->press_far == far_left;
        const std::string x = at_left ? "253 " : "387 ", dx = at_left ? " 134 " : " -134 ";
        const std::string foot = o->door ? (o->press_far ? "440" : "40") : "390";
        const std::string dy = o->door ? (o->press_far ? "-400" : "400") : "-300";
        s += "view parallel " + Num(eye.x) + y + Num(eye.z) + " " + Num(t.x) + y + Num(t.z) + " 0.005\ncommand " +
             (o->door ? "1038898" : "1040440") + "\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " +
             x + foot + dx + dy + "\ntool 1037972\nevaluate\ntool 1037972\nkey escape\n";
    }
    s += "evaluate\nwrite built\ndescribe Wall\nset Wall \"Side\" " + std::to_string(side) +
         "\ntool 1037972\nkey escape\nevaluate\nwrite sided\ndescribe Wall\nset Wall \"Width\" " + Num(kTyped) +
         "\ntool 1037972\nkey escape\nevaluate\nwrite widened\n";
    return s;
}

// The points of the scene's objects but its wall, in the top view's (x, z)
// (the scene is written with its z turned).
std::vector<P> OpeningPoints(const std::string& scene)
{
    std::ifstream in(scene);
    std::vector<P> pnts;
    bool wall = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "o") {
            std::string name;
            words >> name;
            wall = name == "Wall";
        } else if (kind == "v" && !wall) {
            double x = 0, y = 0, z = 0;
            words >> x >> y >> z;
            pnts.push_back({x, -z});
        }
    }
    return pnts;
}

// The cut's tolerance, a ten-thousandth of the wall's box.
double CutTolerance(const orbak_objcheck::Mesh& m)
{
    std::array<double, 3> lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (const auto& p : m.v)
        for (int k = 0; k < 3; k++)
            lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    return std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) / 1e4;
}

// A small generator of its own: the same table under any library.
struct Seeded {
    std::uint64_t seed;
    int Pick(int n)
    {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Pick(1 << 20) / double(1 << 20); }
};

} // namespace

// A window or a window-door on the face of an L ring's segment that runs
// off its reflex corner, pressed inside the face and dragged to its near
// jamb half a millimetre to 10 mm into the corner's body, the corner opening
// 90 to 150 degrees; then the wall's "Side" typed and a width. The probe from
// that jamb started inside the previous segment's wall and ran along it to
// its far end, which the drill took for the face in front of a plane inside
// the wall: it stood out metres ahead and drilled that wall along its
// length.
TEST(ReflexCornerWindowSide, AWindowInAReflexCornersBodyTakesItsRectangleOnceTheSideIsTyped)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-reflex-corner-window-side");
    // A small generator of its own: the same table under any library.
    std::uint64_t seed = 31030;
    const auto pick = [&](int n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    struct Row {
        double angle;  // the corner's opening on the window's side, degrees
        double into;   // the near jamb into the corner's body
        int side;
        bool door;  // a window-door, from the floor
        double High() const { return door ? 2.0 : 1.5; }
    };
    std::vector<Row> rows;
    for (const int side : {0, 1, 2})
        for (int k = 0; k < 3; k++)
            for (const bool door : {false, true})
                rows.push_back(
                    {90.0 + 30 * pick(3), std::vector<double>{0.0005, 0.003, 0.01}[std::size_t(pick(3))], side, door});
    for (std::size_t i = 0; i < rows.size(); i++) {
        const Row& r = rows[i];
        const std::string name = std::to_string(i) + "-" + Num(r.angle) + "-" + Num(r.into) + "-" +
                                 std::to_string(r.side) + (r.door ? "-door" : "");
        SCOPED_TRACE(name);
        const std::string out = folder + "/" + name, twin = out + "-twin";
        // Pressed inside the face, dragged to the jamb in the corner's body.
        const Drawn o{false, r.door, r.into, true};
        ASSERT_TRUE(RunDriver(Script(LRing(r.angle), {o}, r.side), out)) << "see " << out << "/driver.txt";
        ASSERT_TRUE(RunDriver(Script(LRing(r.angle), {}, r.side), twin)) << "see " << twin << "/driver.txt";
        for (const auto& [stage, width] :
             {std::pair("built", kWidth), std::pair("sided", kWidth), std::pair("widened", kTyped)}) {
            SCOPED_TRACE(stage);
            const orbak_objcheck::Mesh m = ReadObj(out + "/" + stage + "/A/Wall.obj");
            const orbak_objcheck::Mesh bare = ReadObj(twin + "/" + stage + "/A/Wall.obj");
            EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << "see " << out;
            // A door from the floor is a notch under its lintel.
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), r.door ? 0 : -2);
            // A jamb within the cut's tolerance (under a millimetre here)
            // of the face's end stands on it: that sliver less.
            const double hole = orbak_objcheck::SignedVolume(bare) - orbak_objcheck::SignedVolume(m);
            const double want = width * 2 * kHalfWide * r.High(), on_end = width * (2 * kHalfWide - r.into) * r.High();
            const bool fits = std::fabs(hole - want) <= 1e-6 * want ||
                              (r.into < 0.001 && std::fabs(hole - on_end) <= 1e-6 * want);
            EXPECT_TRUE(fits) << "took " << hole << " for " << want;
        }
    }
}

// A window or a window-door on an L or a U ring, at either end of a
// segment by a reflex corner opening 90 to 150 degrees, pressed at its near
// jamb up to 3 mm past or short of the face's end (within the cut's
// tolerance of it or beyond), the wall's side and width typed after. Where
// the view is square to the face, the press is on that face, not on the
// back of the next segment's wall nor on that segment's face seen aslant: a
// pixel is as near as a press aims. A jamb past the end by no more than the
// tolerance stands on it, the hole clipped there; one short of it, whose
// sliver of face the cut keeps, or further past it drills its whole
// rectangle where drawn, and once the chain changes under it goes onto its
// own face within its segment, not into the other wall.
TEST(ReflexCornerWindowSide, AnOpeningPressedByAReflexCornersFaceEndIsDrilledOnThatFaceAtEitherEnd)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-reflex-corner-face-end");
    Seeded rnd{61729};
    std::map<std::tuple<bool, double, int>, std::string> twins;
    int rows = 0, failed = 0;
    for (const bool u : {false, true})
        for (const bool at_end : {false, true})
            for (const bool door : {false, true})
                for (int k = 0; k < 9; k++) {
                    const double angle = 90 + 15 * rnd.Pick(5);
                    const int side = rnd.Pick(3);
                    const Ring g = u ? URing(angle) : LRing(angle);
                    const Face f = FaceOf(g, at_end);
                    const std::string name = std::to_string(rows++);
                    const auto key = std::make_tuple(u, angle, side);
                    if (!twins.count(key)) {
                        twins[key] = folder + "/twin-" + name;
                        ASSERT_TRUE(RunDriver(Script(g, {}, side), twins[key])) << "see " << twins[key];
                    }
                    const std::string twin = twins[key], out = folder + "/" + name;
                    const double tol = CutTolerance(ReadObj(twin + "/built/A/Wall.obj"));
                    // On the end, within the tolerance of it, or beyond to 3 mm.
                    const int kind = k % 3;
                    const double sign = rnd.Pick(2) == 0 ? 1 : -1;
                    const double past = kind == 0 ? 0
                                        : kind == 1 ? sign * tol * rnd.Uniform(0.1, 0.8)
                                                    : sign * rnd.Uniform(1.3 * tol, 0.003);
                    const Drawn o{at_end, door, past, false};
                    SCOPED_TRACE("row " + name + (u ? ": U" : ": L") + ", corner " + Num(angle) + " degrees, " +
                                 (at_end ? "the segment's end" : "the segment's start") + ", " + Num(past) +
                                 " past the face's end, tolerance " + Num(tol) + ", side " + std::to_string(side) +
                                 (door ? ", a window-door" : ", a window"));
                    ASSERT_TRUE(RunDriver(Script(g, {o}, side), out)) << "see " << out << "/driver.txt";
                    bool held = true;
                    const double drawn = f.End(kWidth / 2) - past;
                    for (const auto& [stage, width, offset] :
                         {std::tuple("built", kWidth, kWidth / 2), std::tuple("sided", kWidth, Offset(f, side, kWidth)),
                          std::tuple("widened", kTyped, Offset(f, side, kTyped))}) {
                        SCOPED_TRACE(stage);
                        const std::string at = std::string("/") + stage + "/A/";
                        const orbak_objcheck::Mesh m = ReadObj(out + at + "Wall.obj");
                        const orbak_objcheck::Mesh bare = ReadObj(twin + at + "Wall.obj");
                        // Where the opening stands: its near jamb along the
                        // segment, its face across it.
                        const std::vector<P> pnts = OpeningPoints(out + at + "scene.obj");
                        if (pnts.empty()) {
                            ADD_FAILURE() << "no opening; see " << out;
                            held = false;
                            continue;
                        }
                        double jamb = 1e300, front = -1e300;
                        for (const P& p : pnts) {
                            jamb = std::min(jamb, (p - f.corner).Dot(f.away));
                            front = std::max(front, (p - f.corner).Dot(f.out));
                        }
                        const double end = f.End(offset), short_of = jamb - end;
                        const bool changed = std::string(stage) == "widened" || (stage != std::string("built") && side != 2);
                        const bool placed = changed ? short_of >= -tol && jamb <= std::max(drawn, end) + 0.004
                                                    : std::fabs(jamb - drawn) <= 1e-6;
                        EXPECT_TRUE(placed) << "its jamb " << jamb << " along the segment, drawn at " << drawn
                                            << ", the face ends at " << end;
                        EXPECT_NEAR(front, offset, 1e-6) << "off its face";
                        // Past the end by no more than the tolerance, clipped to it.
                        const double whole = width * 2 * kHalfWide * o.High();
                        const double clipped = width * (2 * kHalfWide + short_of) * o.High();
                        const double hole = orbak_objcheck::SignedVolume(bare) - orbak_objcheck::SignedVolume(m);
                        const double near_tol = std::fabs(short_of + tol);
                        const bool fits = ((short_of < 0 && -short_of <= tol) || near_tol <= 0.03 * tol)
                                              ? std::fabs(hole - clipped) <= 1e-6 * whole ||
                                                    (near_tol <= 0.03 * tol && std::fabs(hole - whole) <= 1e-6 * whole)
                                              : std::fabs(hole - whole) <= 1e-6 * whole;
                        EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << "see " << out;
                        // A window-door from the floor is a notch under its lintel.
                        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), door ? 0 : -2);
                        EXPECT_TRUE(fits) << "took " << hole << " for " << whole << " or, clipped, " << clipped;
                        held = held && placed && std::fabs(front - offset) <= 1e-6 && orbak_objcheck::IsClosed(m) &&
                               orbak_objcheck::EulerCharacteristic(m) == (door ? 0 : -2) && fits;
                    }
                    failed += held ? 0 : 1;
                }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

// A window or a window-door on one face by a square reflex corner of an L or
// a U ring, 20 to 300 mm from that face's end, then a window on the face
// across the corner pressed at its near jamb a tenth of a pixel to most of
// one inside that face's end, in a view whose eye stands beyond the first
// opening. The first one's reveal and frame, seen square there, end a
// little short of the press, with only air past them before the face
// behind: the press is on that face, both openings drilled whole, not on
// the first one's frame (the second nested in it, nothing drilled).
TEST(ReflexCornerWindowSide, AWindowPressedBesideTheRevealOfAnotherAtASquareReflexCornerIsDrilledOnItsFace)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-reflex-corner-beside-reveal");
    Seeded rnd{52817};
    std::map<bool, std::string> twins;
    int rows = 0, failed = 0;
    for (const bool u : {false, true})
        for (const bool first_at_end : {false, true})
            for (const bool door : {false, true})
                for (int k = 0; k < 4; k++) {
                    const Ring g = u ? URing(90) : LRing(90);
                    const std::string name = std::to_string(rows++);
                    if (!twins.count(u)) {
                        twins[u] = folder + "/twin-" + name;
                        ASSERT_TRUE(RunDriver(Script(g, {}, 2), twins[u])) << "see " << twins[u];
                    }
                    Drawn first{first_at_end, door, -rnd.Uniform(0.02, 0.3), false};
                    Drawn second{!first_at_end, false, -0.005 * rnd.Uniform(0.1, 0.9), false};
                    second.eye = 1.3;
                    second.lift = rnd.Uniform(0.2, 0.5);
                    SCOPED_TRACE("row " + name + (u ? ": U" : ": L") + ", the first at " +
                                 (first_at_end ? "its segment's end" : "its segment's start") + ", " +
                                 Num(-first.past) + " from the face's end" + (door ? ", a window-door" : "") +
                                 "; the second pressed " + Num(-second.past) + " inside its face's end");
                    const std::string out = folder + "/" + name;
                    ASSERT_TRUE(RunDriver(Script(g, {first, second}, 2), out)) << "see " << out << "/driver.txt";
                    const orbak_objcheck::Mesh m = ReadObj(out + "/built/A/Wall.obj");
                    const orbak_objcheck::Mesh bare = ReadObj(twins[u] + "/built/A/Wall.obj");
                    const double want = kWidth * 2 * kHalfWide * (first.High() + second.High());
                    const double hole = orbak_objcheck::SignedVolume(bare) - orbak_objcheck::SignedVolume(m);
                    const bool closed = orbak_objcheck::IsClosed(m);
                    // A window-door from the floor is a notch under its lintel.
                    const int euler = orbak_objcheck::EulerCharacteristic(m);
                    EXPECT_TRUE(closed) << "see " << out;
                    EXPECT_EQ(euler, door ? -2 : -4) << "see " << out;
                    EXPECT_NEAR(hole, want, 1e-6 * want) << "see " << out;
                    failed += closed && euler == (door ? -2 : -4) && std::fabs(hole - want) <= 1e-6 * want ? 0 : 1;
                }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

} // namespace ReflexCornerWindowSide_test
