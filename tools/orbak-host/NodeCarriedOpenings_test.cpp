// Seeded ring walls and open chains with windows and a window-door crowded
// a fraction of a millimetre to a few centimetres from their sides' mitres
// and ends, the wall's node then changed by a utility: the Scale utility in
// "Node" mode ("1D" or "3D", a seeded factor about a seeded point), the Move
// utility or the Rotate utility. The node's change rebuilds the chain in the
// node's frame a few last bits off; the openings go with the node as they
// stood: the wall's mesh in its own frame and every opening's place in it
// unchanged, the node moved as the utility's clicks put it, the wall closed
// with the volume of its centre line, width and height less its holes.
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace NodeCarriedOpenings_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Num;
using orbak_seededwalls::OpeningDrawn;
using orbak_seededwalls::P2;
using orbak_seededwalls::DrawnWall;
using orbak_seededwalls::DrawWall;
using V = std::array<double, 3>;

constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
constexpr double kSideScale = 0.005;
constexpr double kHeight = 2.8;

enum class Change { Move, Scale1D, Scale3D, Rotate };

// How the utility's clicks change the node: a turn about the up axis by
// phi about the point c or a move by d (a scale takes its centre and factor
// where its clicks snap).
struct NodeChange {
    Change kind;
    double phi = 0;
    V c{0, 0, 0}, d{0, 0, 0};
};

struct Opening {
    double w, h;
};

struct Case {
    std::string script;
    NodeChange change;
    double volume;
};

// The inner face of a corner turning by the angle between unit directions
// a and b starts this far along the side after it from the corner, for a
// wall of width w on its centre line.
double MitreReach(const P2& a, const P2& b, double w)
{
    const double turn = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z);
    return w / 2 * std::fabs(std::tan(turn / 2));
}

P2 Dir(const P2& a, const P2& b)
{
    const double l = std::hypot(b.x - a.x, b.z - a.z);
    return {(b.x - a.x) / l, (b.z - a.z) / l};
}

std::string Unsnapped()
{
    return "tool 1037972\nkey escape\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
           "set tool \"Grid\" 0\ntool 1037972\nkey escape\n";
}

Case Script(std::uint32_t seed, bool ring)
{
    std::mt19937 rng(seed);
    const DrawnWall wall =
        DrawWall(rng, {kTopX, kTopZ, kTopScale}, ring, kHeight, ORBAK_FIXTURE_LIBRARY, "set Wall \"Auto Lock\" 0\n");
    const std::vector<P2>& pts = wall.pts;
    const std::size_t n = pts.size();
    const P2 centre = wall.centre;
    const double width = wall.width;
    std::string s = wall.script;
    double length = 0;
    for (std::size_t k = 0; k + (ring ? 0 : 1) < n; k++)
        length += std::hypot(pts[(k + 1) % n].x - pts[k].x, pts[(k + 1) % n].z - pts[k].z);
    // How far each crowded one stands clear of the room's end, in metres.
    const double clear[] = {0.0005, 0.001, 0.002, 0.003, 0.005, 0.01, 0.02, 0.03};
    const auto crowd = [&] { return clear[rng() % 8]; };
    // An even count of pixels wide: its sides stand where its middle is put
    // less and more half its width.
    const auto wide = [&] { return kSideScale * 2 * (55 + static_cast<int>(rng() % 20)); };
    std::vector<Opening> drawn;
    const auto draw = [&](std::size_t k, double t, double w, bool door) {
        const double y0 = door ? 0.3 : 1.0, h = door ? 1.75 : 1.0;
        s += OpeningDrawn(pts[k], pts[(k + 1) % n], centre, t, w, y0, h, door, kSideScale);
        drawn.push_back({w, h});
    };
    // On the first side a window-door off its start: the ring's closing
    // corner or the chain's end; on the second a window off either corner.
    {
        const double from = ring ? MitreReach(Dir(pts[n - 1], pts[0]), Dir(pts[0], pts[1]), width) : 0;
        const double w = wide();
        draw(0, from + crowd() + w / 2, w, true);
    }
    {
        const double len = std::hypot(pts[2].x - pts[1].x, pts[2].z - pts[1].z);
        const double from = MitreReach(Dir(pts[0], pts[1]), Dir(pts[1], pts[2]), width);
        const bool end_corner = ring || n > 3;
        const double to = len - (end_corner ? MitreReach(Dir(pts[1], pts[2]), Dir(pts[2], pts[(3) % n]), width) : 0);
        const double w0 = wide(), w1 = wide();
        draw(1, from + crowd() + w0 / 2, w0, false);
        draw(1, to - crowd() - w1 / 2, w1, false);
    }
    double holes = 0;
    for (const Opening& o : drawn)
        holes += o.w * o.h;
    s += "evaluate\nwrite placed\n" + Unsnapped() + "select Wall\n";

    NodeChange change{static_cast<Change>(rng() % 4)};
    // The utility's view, centred on a seeded point near the wall.
    const P2 at{centre.x + (static_cast<int>(rng() % 801) - 400) * 0.01,
                centre.z + (static_cast<int>(rng() % 801) - 400) * 0.01};
    const double scale = change.kind == Change::Move ? 0.0173 : 0.01;
    s += "view top " + Num(at.x) + " 0 " + Num(at.z) + " " + Num(scale) + "\n";
    change.c = {at.x, 0, at.z};
    const auto click = [](int x, int y) { return "mouse click " + std::to_string(x) + " " + std::to_string(y) + "\n"; };
    switch (change.kind) {
    case Change::Move: {
        const int dx = static_cast<int>(rng() % 41) - 20, dy = static_cast<int>(rng() % 41) - 20;
        s += "util Move\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + click(320, 240) + click(320 + dx, 240 + dy);
        change.d = {dx * scale, 0, -dy * scale};
        break;
    }
    case Change::Scale1D:
    case Change::Scale3D: {
        // From half to three times: 50 pixels to the reference, 25 to 150
        // to the end, in "1D" along the view's x.
        const int ends[] = {345, 360, 380, 395, 410, 445, 470};
        const int end = ends[rng() % 7];
        s += "util Scale\nset tool \"Edit Mode\" 0\nset tool \"Scale Mode\" " +
             std::string(change.kind == Change::Scale1D ? "0" : "2") + "\n" + click(320, 240) + click(370, 240) +
             click(end, 240);
        break;
    }
    case Change::Rotate: {
        const double a = (static_cast<int>(rng() % 301) - 150) * M_PI / 180;
        const int x = 320 + static_cast<int>(std::lround(100 * std::cos(a)));
        const int y = 240 - static_cast<int>(std::lround(100 * std::sin(a)));
        s += "util Rotate\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + click(320, 240) + click(420, 240) + click(x, y);
        change.phi = std::atan2(240.0 - y, x - 320.0);
        break;
    }
    }
    s += "tool 1037972\nkey escape\nevaluate\nwrite moved\n";
    return {s, change, width * (length * kHeight - holes)};
}

// The host's point of an OBJ file's: the file's z is the host's turned
// round.
V Host(V p)
{
    p[2] = -p[2];
    return p;
}

std::vector<V> HostPoints(const orbak_objcheck::Mesh& m)
{
    std::vector<V> out;
    for (const V& p : m.v)
        out.push_back(Host(p));
    return out;
}

// The objects of a scene's OBJ file, in their order: name and host points.
std::vector<std::pair<std::string, std::vector<V>>> SceneObjects(const std::string& path)
{
    std::vector<std::pair<std::string, std::vector<V>>> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        if (tag == "o") {
            std::string name;
            l >> name;
            out.push_back({name, {}});
        } else if (tag == "v" && !out.empty()) {
            V p;
            l >> p[0] >> p[1] >> p[2];
            out.back().second.push_back(Host(p));
        }
    }
    return out;
}

// A node's frame as far as a wall takes it: turned about the up axis (the
// host's y) by phi, its origin at o.
struct Node {
    double phi;
    V o;

    V ToWorld(const V& p) const
    {
        const double c = std::cos(phi), s = std::sin(phi);
        return {o[0] + c * p[0] - s * p[2], o[1] + p[1], o[2] + s * p[0] + c * p[2]};
    }
    V ToLocal(const V& w) const
    {
        const double c = std::cos(phi), s = std::sin(phi);
        const V d{w[0] - o[0], w[1] - o[1], w[2] - o[2]};
        return {c * d[0] + s * d[2], d[1], -s * d[0] + c * d[2]};
    }
};

// The wall's node from its points in its own frame and in the world: the
// turn from its two points farthest apart in plan.
Node NodeOf(const std::vector<V>& local, const std::vector<V>& world)
{
    std::size_t a = 0, b = 0;
    double far = -1;
    for (std::size_t i = 0; i < local.size(); i++)
        for (std::size_t j = i + 1; j < local.size(); j++) {
            const double d = std::hypot(local[j][0] - local[i][0], local[j][2] - local[i][2]);
            if (d > far)
                far = d, a = i, b = j;
        }
    const double in = std::atan2(local[b][2] - local[a][2], local[b][0] - local[a][0]);
    const double out = std::atan2(world[b][2] - world[a][2], world[b][0] - world[a][0]);
    Node n{out - in, {0, 0, 0}};
    const V turned = n.ToWorld(local[a]);
    n.o = {world[a][0] - turned[0], world[a][1] - turned[1], world[a][2] - turned[2]};
    return n;
}

double Far(const V& a, const V& b)
{
    return std::fmax(std::fabs(a[0] - b[0]), std::fmax(std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])));
}

double AngleOff(double a, double b)
{
    return std::fabs(std::remainder(a - b, 2 * M_PI));
}

} // namespace

TEST(NodeCarriedOpenings, OpeningsCrowdedAtMitresGoWithTheirWallsNodeAsItStood)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-node-carried-openings");
    int held = 0, cases = 0;
    for (std::uint32_t seed = 1; seed <= 16; seed++) {
        for (const bool ring : {true, false}) {
            const std::string name = (ring ? "ring-" : "chain-") + std::to_string(seed);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name;
            const Case c = Script(seed, ring);
            ASSERT_TRUE(RunDriver(c.script, out)) << "see " << out << "/driver.txt";
            cases++;
            const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            const auto local_before = orbak_objcheck::ReadObj(out + "/placed/A/Wall.obj");
            const auto local_after = orbak_objcheck::ReadObj(out + "/moved/A/Wall.obj");
            const auto before = SceneObjects(out + "/placed/A/scene.obj");
            const auto after = SceneObjects(out + "/moved/A/scene.obj");
            ASSERT_EQ(before.size(), 4u) << "a wall and its three openings, see " << out;
            ASSERT_EQ(after.size(), before.size());
            ASSERT_EQ(before[0].first, "Wall");
            EXPECT_TRUE(orbak_objcheck::IsClosed(local_after));
            EXPECT_NEAR(orbak_objcheck::SignedVolume(local_after), c.volume, 1e-9 * c.volume);
            // The wall's mesh in its own frame is the one it had.
            ASSERT_EQ(local_after.v.size(), local_before.v.size());
            EXPECT_EQ(local_after.f, local_before.f);
            double mesh_off = 0;
            for (std::size_t i = 0; i < local_before.v.size(); i++)
                mesh_off = std::fmax(mesh_off, Far(local_before.v[i], local_after.v[i]));
            EXPECT_LE(mesh_off, 1e-9);
            // Its node moved as the clicks say.
            const Node was = NodeOf(HostPoints(local_before), before[0].second);
            const Node is = NodeOf(HostPoints(local_after), after[0].second);
            const NodeChange& k = c.change;
            V to = was.o;
            double phi = was.phi;
            if (k.kind == Change::Move) {
                to = {was.o[0] + k.d[0], was.o[1], was.o[2] + k.d[2]};
            } else if (k.kind == Change::Rotate) {
                const double x = was.o[0] - k.c[0], z = was.o[2] - k.c[2];
                const double cs = std::cos(k.phi), sn = std::sin(k.phi);
                to = {k.c[0] + cs * x - sn * z, was.o[1], k.c[2] + sn * x + cs * z};
                phi = was.phi + k.phi;
            }
            if (k.kind == Change::Scale1D || k.kind == Change::Scale3D) {
                // The scale's centre and factor are where its clicks snap:
                // its node keeps its axes, and along one axis moves along it.
                EXPECT_LE(AngleOff(is.phi, was.phi), 1e-9) << "the node's turn";
                EXPECT_GT(Far(is.o, was.o), 1e-3) << "the node's origin";
                if (k.kind == Change::Scale1D) {
                    EXPECT_LE(std::fmax(std::fabs(is.o[1] - was.o[1]), std::fabs(is.o[2] - was.o[2])), 1e-9);
                }
            } else {
                EXPECT_LE(Far(is.o, to), 1e-9) << "the node's origin";
                EXPECT_LE(AngleOff(is.phi, phi), 1e-9) << "the node's turn";
            }
            // Every opening where it stood in the wall's frame.
            double opening_off = 0;
            for (std::size_t j = 1; j < before.size(); j++) {
                ASSERT_EQ(after[j].second.size(), before[j].second.size());
                for (std::size_t i = 0; i < before[j].second.size(); i++)
                    opening_off = std::fmax(opening_off, Far(was.ToLocal(before[j].second[i]),
                                                             is.ToLocal(after[j].second[i])));
            }
            EXPECT_LE(opening_off, 1e-9) << "see " << out;
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() == failures)
                held++;
        }
    }
    std::printf("held %d of %d\n", held, cases);
}

} // namespace NodeCarriedOpenings_test
