// Ring walls whose first side is drawn through a point 0.5 mm off its line,
// so that both faces bend there by a hair, and a window-door from the floor
// pressed just past the bend on the next segment's face and dragged a metre
// back over it: the wall loses what the door's prism through the wall
// covers of its plan, past the bend too. The prism is taken between the
// door's jambs as its casement stands in the scene, the plan from the
// bottom faces of the same wall drawn without the door.
// Before, the door's drill was held to the faces of the segment it was
// pressed on and stood flush with them: past the bend its back cap lay
// inside the other segment's wall, and the wall kept a wedge there, its far
// jamb's corners on the pressed segment's back face extended.
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace BendFarJambDoor_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::ReadObj;

using P = std::array<double, 2>;

struct Row {
    std::string name;
    // The ring's clicks (top view x, z), the wall's width and height.
    std::vector<P> clicks;
    std::string width, height;
    // The parallel view the door is pressed in and the drag, in pixels at
    // 0.001.
    std::string view;
    int dx = 0, dy = 0;
};

std::string Script(const Row& r, bool door)
{
    std::ostringstream s;
    s.precision(17);
    s << "# module: orbak_2018\n# library: " << ORBAK_FIXTURE_LIBRARY
      << "\ndoc A\nanswer question yes\ncommand 1040105\ncommand 1038897\n";
    for (const P& c : r.clicks)
        s << "view top " << c[0] << " 0 " << c[1] << " 0.0001\nmouse click 320 240\n";
    s << "describe Wall\npress Wall \"Close\"\nset Wall \"Width\" " << r.width << "\nset Wall \"Height\" " << r.height
      << "\nevaluate\ntool 1037972\n";
    if (door)
        s << "view parallel " << r.view << " 0.001\ncommand 1038898\ndescribe tool\nset tool \"Edg\" 0\n"
          << "set tool \"Pnt\" 0\nmouse drag 320 240 " << r.dx << " " << r.dy << "\ntool 1037972\n";
    s << "evaluate\nwrite built\n";
    return s.str();
}

// The scene's points in double and each object's faces, by its name.
struct Scene {
    std::vector<std::array<double, 3>> v;
    std::map<std::string, std::vector<std::vector<int>>> f;
    std::map<std::string, int> first;
};

Scene ReadScene(const std::string& path)
{
    Scene s;
    std::ifstream in(path);
    std::string line, name;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        if (tag == "o") {
            l >> name;
            s.first[name] = int(s.v.size());
        } else if (tag == "v") {
            std::array<double, 3> p{};
            l >> p[0] >> p[1] >> p[2];
            s.v.push_back(p);
        } else if (tag == "f") {
            std::vector<int> face;
            for (std::string corner; l >> corner;)
                face.push_back(std::stoi(corner.substr(0, corner.find('/'))) - 1);
            s.f[name].push_back(face);
        }
    }
    return s;
}

double Area(const std::vector<P>& poly)
{
    double a = 0;
    for (std::size_t i = 0; i < poly.size(); i++)
        a += poly[i][0] * poly[(i + 1) % poly.size()][1] - poly[(i + 1) % poly.size()][0] * poly[i][1];
    return std::fabs(a) / 2;
}

// poly clipped to the convex polygon clip, either way round.
std::vector<P> Clip(std::vector<P> poly, const std::vector<P>& clip)
{
    double turn = 0;
    for (std::size_t i = 0; i < clip.size(); i++)
        turn += clip[i][0] * clip[(i + 1) % clip.size()][1] - clip[(i + 1) % clip.size()][0] * clip[i][1];
    for (std::size_t e = 0; e < clip.size() && !poly.empty(); e++) {
        const P a = clip[e], b = clip[(e + 1) % clip.size()];
        const auto in = [&](P p) {
            return (turn > 0 ? 1 : -1) * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]));
        };
        std::vector<P> out;
        for (std::size_t k = 0; k < poly.size(); k++) {
            const P p = poly[k], q = poly[(k + 1) % poly.size()];
            const double fp = in(p), fq = in(q);
            if (fp >= 0)
                out.push_back(p);
            if ((fp >= 0) != (fq >= 0))
                out.push_back({p[0] + (q[0] - p[0]) * fp / (fp - fq), p[1] + (q[1] - p[1]) * fp / (fp - fq)});
        }
        poly.swap(out);
    }
    return poly;
}

} // namespace

TEST(BendFarJambDoor, TheDoorTakesItsPrismThroughTheWallPastTheBend)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-bend-far-jamb-door");
    const std::vector<Row> rows = {
        {"wide",
         {{0, 0}, {3.799, 0.0005}, {8.35, 0}, {8.35, 4.38}, {0, 4.38}},
         "0.309",
         "2.8",
         "3.799400697548517 0.0 0.7550000592720153 3.7994796656973464 0.0 0.15500006446865577",
         1057,
         -1197},
        {"narrow",
         {{0, 0}, {2.573, 0.0005}, {6.82, 0}, {6.8199000000000005, 1.799}, {6.82, 4.17}, {4.617000000000001, 4.171},
          {0, 4.17}, {0.001, 1.939}},
         "0.152",
         "2.73",
         "0.6770003802215324 0.0 1.9383032273223357 0.077000440494427 0.0 1.9380342896532514",
         899,
         -860},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string out = folder + "/" + r.name, bare = out + "-bare";
        ASSERT_TRUE(RunDriver(Script(r, true), out)) << "see " << out << "/driver.txt";
        ASSERT_TRUE(RunDriver(Script(r, false), bare)) << "see " << bare << "/driver.txt";
        const orbak_objcheck::Mesh m = ReadObj(out + "/built/A/Wall.obj");
        const orbak_objcheck::Mesh b = ReadObj(bare + "/built/A/Wall.obj");
        ASSERT_TRUE(orbak_objcheck::IsClosed(b));
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        // A notch in the ring's foot: the ring's handle and no more.
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 0);
        // The jambs: the casement's points at its least and greatest x in its
        // own frame, through its depth, as they stand in the scene.
        const orbak_objcheck::Mesh own = ReadObj(out + "/built/A/casement.obj");
        const Scene door = ReadScene(out + "/built/A/scene.obj");
        ASSERT_EQ(door.first.count("casement"), 1u);
        double x0 = 1e300, x1 = -1e300;
        for (const auto& p : own.v)
            x0 = std::fmin(x0, p[0]), x1 = std::fmax(x1, p[0]);
        std::vector<P> jamb[2];
        double lo = 1e300, hi = -1e300;
        for (std::size_t i = 0; i < own.v.size(); i++) {
            const std::array<double, 3>& w = door.v[std::size_t(door.first.at("casement")) + i];
            lo = std::fmin(lo, w[1]), hi = std::fmax(hi, w[1]);
            if (own.v[i][0] == x0 || own.v[i][0] == x1)
                jamb[own.v[i][0] == x1 ? 1 : 0].push_back({w[0], w[2]});
        }
        ASSERT_GE(jamb[0].size(), 2u);
        ASSERT_GE(jamb[1].size(), 2u);
        // Each jamb's line across the wall, a metre either side.
        const P a0 = jamb[0][0], a1 = jamb[1][0];
        P d{};
        for (const P& q : jamb[0])
            if (std::hypot(q[0] - a0[0], q[1] - a0[1]) > std::hypot(d[0], d[1]))
                d = {q[0] - a0[0], q[1] - a0[1]};
        const P n{d[0] / std::hypot(d[0], d[1]), d[1] / std::hypot(d[0], d[1])};
        const std::vector<P> prism{{a0[0] - n[0], a0[1] - n[1]},
                                   {a1[0] - n[0], a1[1] - n[1]},
                                   {a1[0] + n[0], a1[1] + n[1]},
                                   {a0[0] + n[0], a0[1] + n[1]}};
        // What the prism covers of the bare wall's plan, its bottom faces.
        const Scene wall = ReadScene(bare + "/built/A/scene.obj");
        double covered = 0;
        for (const std::vector<int>& f : wall.f.at("Wall")) {
            std::vector<P> plan;
            bool bottom = true;
            for (const int i : f) {
                bottom = bottom && std::fabs(wall.v[std::size_t(i)][1]) < 1e-9;
                plan.push_back({wall.v[std::size_t(i)][0], wall.v[std::size_t(i)][2]});
            }
            if (bottom)
                covered += Area(Clip(plan, prism));
        }
        EXPECT_NEAR(orbak_objcheck::SignedVolume(b) - orbak_objcheck::SignedVolume(m), covered * (hi - lo), 1e-6)
            << "see " << out;
    }
}

} // namespace BendFarJambDoor_test
