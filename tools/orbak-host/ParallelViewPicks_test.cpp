// A press picks the face the view's picture shows there. Seeded ring walls
// with a window dragged on the inner face of one side from an eye 0.05 to
// 5 m before it (the far side's inner face behind the eye, nearer or
// farther than the face in front) or on the outer face from outside, in a
// parallel view and in a perspective one from the same eye. The picture of
// a parallel view starts at its eye as its ray does: the window lands on the
// face in front of the eye, drilled through its side, and no note says
// otherwise.
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "FarCheck.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace ParallelViewPicks_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Num;

constexpr double kHeight = 2.8;

struct Seeded {
    std::uint64_t seed;
    double Uniform(double lo, double hi)
    {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(seed >> 11) / 9007199254740992.0;
    }
};

// The host's perspective focal length in pixels: 45 degrees over 480.
double Focal()
{
    return 240 / std::tan(22.5 * M_PI / 180);
}

// The wall's corners clicked one by one, edge and point snapping off.
std::string Wall(const std::vector<std::array<double, 2>>& pts, bool ring, double width)
{
    std::string s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                    "\ndoc A\nanswer question yes\ncommand 1040105\ntool 1037972\nkey escape\nselect\n"
                    "view top 0 0 0 0.0001\ncommand 1038897\ndescribe tool\nset tool \"Surf\" 0\n"
                    "set tool \"Edg\" 0\nset tool \"Pnt\" 0\nset tool \"Grid\" 0\n";
    for (const auto& p : pts)
        s += "view top " + Num(p[0]) + " 0 " + Num(p[1]) + " 0.0001\nmouse click 320 240\n";
    return s + "describe Wall\n" + (ring ? "press Wall \"Close\"\n" : "") + "set Wall \"Width\" " + Num(width) +
           "\nset Wall \"Height\" " + Num(kHeight) + "\nevaluate\ntool 1037972\nkey escape\n";
}

// The window tool's drag from (x, y) by (dx, dy) pixels in the view, then
// the scene written as "built".
std::string Drag(int x, int y, int dx, int dy)
{
    return "command 1040440\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " + std::to_string(x) +
           " " + std::to_string(y) + " " + std::to_string(dx) + " " + std::to_string(dy) +
           "\ntool 1037972\nevaluate\ntool 1037972\nkey escape\nevaluate\nwrite built\n";
}

// The points of the scene's objects but the wall, in host coordinates (the
// scene is written with its z turned).
std::vector<std::array<double, 3>> OpeningPoints(const std::string& scene)
{
    std::vector<std::array<double, 3>> pnts;
    for (const auto& [object, pts] : orbak_farcheck::ScenePoints(scene))
        if (object != "Wall")
            for (const auto& p : pts)
                pnts.push_back({p[0], p[1], -p[2]});
    return pnts;
}

// Whether a line of the summary holds a note (a message) on the wall or the
// opening.
bool Noted(const std::string& summary)
{
    std::ifstream in(summary);
    for (std::string line; std::getline(in, line);)
        if (line.find(" message ") != std::string::npos)
            return true;
    return false;
}

// The opening's points within [z0, z1] across, the wall closed with the
// Euler characteristic and the volume expected, no note.
bool Judge(const std::string& out, double z0, double z1, int euler, double volume)
{
    const std::vector<std::array<double, 3>> pnts = OpeningPoints(out + "/built/A/scene.obj");
    bool held = !pnts.empty();
    EXPECT_FALSE(pnts.empty()) << "no opening; see " << out;
    for (const auto& p : pnts)
        if (p[2] < z0 - 1e-6 || p[2] > z1 + 1e-6) {
            ADD_FAILURE() << "an opening's point at z " << p[2] << ", off the side from " << z0 << " to " << z1;
            held = false;
            break;
        }
    const orbak_objcheck::Mesh m = orbak_objcheck::ReadObj(out + "/built/A/Wall.obj");
    const bool closed = orbak_objcheck::IsClosed(m);
    const int chi = orbak_objcheck::EulerCharacteristic(m);
    const double v = orbak_objcheck::SignedVolume(m);
    EXPECT_TRUE(closed) << "see " << out;
    EXPECT_EQ(chi, euler) << "see " << out;
    EXPECT_NEAR(v, volume, 1e-6 * volume) << "see " << out;
    const bool noted = Noted(out + "/built/summary.txt");
    EXPECT_FALSE(noted) << "see " << out << "/built/summary.txt";
    return held && closed && chi == euler && std::fabs(v - volume) <= 1e-6 * volume && !noted;
}

} // namespace

// A rectangle ring L x D on its centre line, w wide; the window on its side
// z = 0, pressed at the view's middle and dragged up and to screen right,
// from inside (the inner face z = w / 2, the far side's inner face behind
// the eye) or from outside (the outer face z = -w / 2).
TEST(ParallelViewPicks, AWindowPressedInARingLandsOnTheFaceBeforeTheEye)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-parallel-view-picks-ring");
    Seeded rnd{80417};
    int rows = 0, failed = 0;
    for (const bool parallel : {true, false})
        for (const bool inside : {true, false})
            for (int k = 0; k < 8; k++) {
                const double eye = 0.05 * std::pow(100.0, rnd.Uniform(0, 1));
                const double w = rnd.Uniform(0.15, 0.3), length = rnd.Uniform(3, 6);
                // Inside, the far inner face 0.05 to 2 m behind the eye:
                // nearer to it than the face in front in about half the rows.
                const double behind = rnd.Uniform(0.05, 2);
                const double depth = inside ? eye + w + behind : rnd.Uniform(1.3, 4);
                const double x = rnd.Uniform(1, length - 1), y = rnd.Uniform(0.6, 1.8);
                const double face = inside ? w / 2 : -w / 2, ez = inside ? face + eye : face - eye;
                // About 0.3 x 0.25 on the face: in a parallel view at 2 mm a
                // pixel, in perspective at the face's depth.
                const double pixel = parallel ? 0.002 : eye / Focal();
                const int dx = static_cast<int>(std::lround(0.3 / pixel)), dy = static_cast<int>(std::lround(0.25 / pixel));
                const std::string view = std::string("view ") + (parallel ? "parallel " : "perspective ") + Num(x) + " " +
                                         Num(y) + " " + Num(ez) + " " + Num(x) + " " + Num(y) + " " + Num(face) +
                                         (parallel ? " 0.002" : "") + "\n";
                const std::string name = std::to_string(rows++);
                SCOPED_TRACE("row " + name + (parallel ? ": parallel" : ": perspective") +
                             (inside ? ", inside, the far face " + Num(behind) + " behind the eye" : ", outside") +
                             ", the eye " + Num(eye) + " from the face");
                const std::string out = folder + "/" + name;
                const std::string s = Wall({{0, 0}, {length, 0}, {length, depth}, {0, depth}}, true, w) + view +
                                      Drag(320, 240, dx, -dy);
                ASSERT_TRUE(RunDriver(s, out)) << "see " << out << "/driver.txt";
                const double a = dx * pixel, b = dy * pixel;
                failed += Judge(out, -w / 2, w / 2, -2, w * kHeight * 2 * (length + depth) - w * a * b) ? 0 : 1;
            }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

// A ring of four sides, w wide, its corner at the origin bent by beta from
// square (the side from the origin leaning to -x as it runs up z); the
// window on the inner face of the side z = 0, pressed gap from its corner
// with the leaning side's inner face and dragged away from the corner. The
// eye is delta within the leaning side (0: on the plane of its inner face),
// the view tilted to the press: the sight leaves that side through its
// inner face seen from behind at a graze, which is no face the picture
// shows. The mitred ring holds w x height x its centre line's length.
TEST(ParallelViewPicks, APressBesideAnInnerCornerLandsOnTheFaceSeenSquare)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-parallel-view-picks-corner");
    Seeded rnd{46037};
    int rows = 0, failed = 0;
    for (int k = 0; k < 16; k++) {
        const double beta = rnd.Uniform(-5, 5) * M_PI / 180;
        const double eye = 0.05 * std::pow(40.0, rnd.Uniform(0, 1));
        const double gap = k % 4 == 0 ? 0 : rnd.Uniform(0, 0.003);
        const double delta = k % 3 == 0 ? 0 : rnd.Uniform(0.0005, 0.003);
        const double w = rnd.Uniform(0.15, 0.4), length = rnd.Uniform(3, 6), depth = rnd.Uniform(3, 6);
        const double y = rnd.Uniform(0.6, 1.8), pixel = 0.002;
        const double s = std::sin(beta), c = std::cos(beta);
        const std::vector<std::array<double, 2>> corners{{0, 0}, {length, 0}, {length, depth}, {-depth * s / c, depth}};
        const double face = w / 2, at = face * (1 - s) / c + gap, ez = face + eye;
        // On the leaning side's inner face at the eye's distance, less delta.
        const double ex = (face - ez * s) / c - delta;
        const double tilt = std::atan2(at - ex, eye);
        const int dx = static_cast<int>(std::lround(0.3 / pixel)), dy = static_cast<int>(std::lround(0.25 / pixel));
        const std::string name = std::to_string(rows++);
        SCOPED_TRACE("row " + name + ": the eye " + Num(delta) + " within the side, bent " + Num(beta * 180 / M_PI) +
                     " degrees, the press " + Num(gap) + " from the corner, the eye " + Num(eye) + " from the face");
        const std::string out = folder + "/" + name;
        const std::string view = "view parallel " + Num(ex) + " " + Num(y) + " " + Num(ez) + " " + Num(at) + " " +
                                 Num(y) + " " + Num(face) + " " + Num(pixel) + "\n";
        // Screen left runs away from the corner.
        ASSERT_TRUE(RunDriver(Wall(corners, true, w) + view + Drag(320, 240, -dx, -dy), out))
            << "see " << out << "/driver.txt";
        double centre = 0;
        for (size_t i = 0; i < corners.size(); i++) {
            const auto& p = corners[i];
            const auto& q = corners[(i + 1) % corners.size()];
            centre += std::hypot(q[0] - p[0], q[1] - p[1]);
        }
        // The drag across the tilted sight stretches by its cosine on the face.
        const double a = dx * pixel / std::cos(tilt), b = dy * pixel;
        failed += Judge(out, -w / 2, w / 2, -2, w * kHeight * centre - w * a * b) ? 0 : 1;
    }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

} // namespace ParallelViewPicks_test
