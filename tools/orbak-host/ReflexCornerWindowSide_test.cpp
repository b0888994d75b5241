// A window or a window-door on the face of an L ring's segment that runs
// off its reflex corner, its near jamb half a millimetre to 10 mm into the corner's body
// (where the previous segment's wall stands), the corner opening 90 to 150
// degrees; then the wall's "Side" typed and a width. The probe from that
// jamb started inside the previous segment's wall and ran along it to its
// far end, which the drill took for the face in front of a plane inside the
// wall: it stood out metres ahead and drilled that wall along its length.
// Each stage closed, a hole through the ring (a door a notch), the wall
// less by the width times the opening's rectangle than its twin without it.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace ReflexCornerWindowSide_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::ReadObj;

constexpr double kHalfWide = 0.335;

struct Row {
    double angle;  // the corner's opening on the window's side, degrees
    double into;   // the near jamb into the corner's body
    int side;
    bool door;  // a window-door, from the floor
    double High() const { return door ? 2.0 : 1.5; }
};

std::string Num(double v)
{
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// The ring, with the window when window is set; the side typed, then the width.
std::string Script(const Row& r, bool window)
{
    const double a = r.angle * std::numbers::pi / 180, lean = a - std::numbers::pi / 2;
    const double len = 2.21, w = 0.25;
    // Off the reflex corner (3.63, -2.81) south, leaning west by the
    // corner's opening past square; x east, z north.
    const double dx = -std::sin(lean), dz = -std::cos(lean);
    const double x4 = 3.63 + dx * len, z4 = -2.81 + dz * len;
    const std::vector<std::pair<double, double>> ring{{0, 0},   {5.87, 0}, {5.87, -2.81}, {3.63, -2.81},
                                                      {x4, z4}, {0, z4},   {0, -1.4}};
    std::string s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                    "\ndoc A\nanswer question yes\ncommand 1040105\ntool 1037972\nkey escape\nselect\n"
                    "view top 0 0 0 0.00001\ncommand 1038897\ndescribe tool\nset tool \"Surf\" 0\n"
                    "set tool \"Edg\" 0\nset tool \"Pnt\" 0\nset tool \"Grid\" 0\n";
    for (const auto& [x, z] : ring)
        s += "view top " + Num(x) + " 0 " + Num(z) + " 0.00001\nmouse click 320 240\n";
    s += "describe Wall\npress Wall \"Close\"\nset Wall \"Width\" 0.25\nset Wall \"Height\" 2.8\n"
         "set Wall \"Auto Lock\" 0\nevaluate\ntool 1037972\nkey escape\n";
    if (window) {
        // Out of the face on the corner's open side: east of the segment.
        const double nx = -dz, nz = dx;
        // Along the segment the face there ends half the width over the
        // tangent of half the opening off the corner.
        const double end = w / 2 / std::tan(a / 2);
        const double c = end - r.into + kHalfWide;
        const double tx = 3.63 + dx * c, tz = -2.81 + dz * c;
        const std::string y = r.door ? " 1 " : " 1.25 ";
        s += "view parallel " + Num(tx + nx * 0.185) + y + Num(tz + nz * 0.185) + " " + Num(tx) + y + Num(tz) +
             " 0.005\ncommand " + (r.door ? "1038898" : "1040440") +
             "\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 253 " + (r.door ? "440" : "390") +
             " 134 " + (r.door ? "-400" : "-300") + "\ntool 1037972\nevaluate\ntool 1037972\nkey escape\n";
    }
    s += "evaluate\nwrite built\ndescribe Wall\nset Wall \"Side\" " + std::to_string(r.side) +
         "\ntool 1037972\nkey escape\nevaluate\nwrite sided\ndescribe Wall\nset Wall \"Width\" 0.22\n"
         "tool 1037972\nkey escape\nevaluate\nwrite widened\n";
    return s;
}

} // namespace

TEST(ReflexCornerWindowSide, AWindowInAReflexCornersBodyTakesItsRectangleOnceTheSideIsTyped)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-reflex-corner-window-side");
    // A small generator of its own: the same table under any library.
    std::uint64_t seed = 31030;
    const auto pick = [&](int n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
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
        ASSERT_TRUE(RunDriver(Script(r, true), out)) << "see " << out << "/driver.txt";
        ASSERT_TRUE(RunDriver(Script(r, false), twin)) << "see " << twin << "/driver.txt";
        for (const auto& [stage, width] :
             {std::pair("built", 0.25), std::pair("sided", 0.25), std::pair("widened", 0.22)}) {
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

} // namespace ReflexCornerWindowSide_test
