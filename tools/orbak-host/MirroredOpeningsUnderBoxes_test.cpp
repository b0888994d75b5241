// Seeded walls, rings and open chains, with windows and window-doors and
// one or two "Sub" boxes under the wall, each box a band across the whole
// plan; then a window, a box, the wall and the other box reflected by the
// Mirror utility in "Node" mode, some of them twice. A reflection anywhere
// in the chain of node matrices (the opening's, the box's, the wall's) moves
// nothing that cuts: after each step the wall is the one cut before it, and
// that one is the bare wall's prism less the boxes' bands and width x each
// opening's area, with a tunnel for each opening that stands clear of the
// floor.
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace MirroredOpeningsUnderBoxes_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::ReadObj;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::Parts;
using orbak_seededwalls::Click;
using orbak_seededwalls::Corners;
using orbak_seededwalls::Num;
using orbak_seededwalls::OpeningDrawn;
using orbak_seededwalls::P2;
using orbak_seededwalls::Pixel;

// Corners on pixels of 1 cm about the top view's centre.
constexpr orbak_seededwalls::CornerSpread kSpread{4, 6, 3, 5, 140, 210, 0.2, 110, 160, 120, 360, 60};
constexpr double kHeight = 3.0, kSideScale = 0.005;
// The boxes' bands: the lower one between the openings' tops and the wall's
// top, the upper one over the wall's top.
constexpr double kLowFoot = 2.3, kLowTall = 0.3, kHighFoot = 2.8, kHighTall = 0.4;

double SegDist(const P2& p, const P2& a, const P2& b)
{
    const double dx = b.x - a.x, dz = b.z - a.z, l2 = dx * dx + dz * dz;
    const double t = std::fmax(0, std::fmin(1, ((p.x - a.x) * dx + (p.z - a.z) * dz) / l2));
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

using World = std::vector<std::array<double, 3>>;

// The points of the faces of the object named name in a scene's OBJ file,
// where the host stands them.
World WorldPoints(const std::string& path, const std::string& name)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    EXPECT_TRUE(reader.ParseFromFile(path, config)) << path;
    const std::vector<double>& v = reader.GetAttrib().vertices;
    World out;
    for (const tinyobj::shape_t& shape : reader.GetShapes())
        if (shape.name == name)
            for (const tinyobj::index_t& i : shape.mesh.indices)
                out.push_back({v[3 * i.vertex_index], v[3 * i.vertex_index + 1], v[3 * i.vertex_index + 2]});
    return out;
}

// Every point of a has one of b within 1e-7, and the other way round.
bool SamePoints(const World& a, const World& b)
{
    const auto covered = [](const World& x, const World& y) {
        for (const auto& p : x) {
            bool found = false;
            for (const auto& q : y)
                found = found || std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) < 1e-7;
            if (!found)
                return false;
        }
        return true;
    };
    return !a.empty() && covered(a, b) && covered(b, a);
}

// The points reflected across the upright plane through the plan's line
// from a to b (the host's x and z).
World Reflected(World w, const P2& a, const P2& b)
{
    const double len = std::hypot(b.x - a.x, b.z - a.z), ux = (b.x - a.x) / len, uz = (b.z - a.z) / len;
    for (auto& p : w) {
        const double t = (p[0] - a.x) * ux + (p[2] - a.z) * uz;
        p[0] = 2 * (a.x + t * ux) - p[0];
        p[2] = 2 * (a.z + t * uz) - p[2];
    }
    return w;
}

struct Opening {
    bool door;
    double w, h;
    std::string view;
};

struct Case {
    std::string script;
    std::vector<Opening> openings;
    bool two_boxes;
    double width;
    std::vector<std::string> steps;
    // The wall's mirror line, the OBJ files' x and z.
    P2 line_a, line_b;
};

// A box under the wall: w along x and d along z about the wall's origin, t
// up from its foot, lifted to foot by the Move utility.
std::string Box(const std::string& name, double w, double d, double t, double foot)
{
    const int up = static_cast<int>(std::lround(foot / 0.01));
    return "add plugin 1037406 " + name + " under Wall\ndescribe " + name + "\nset " + name + " 5384 0\nset " + name +
           " 5391 1\nset " + name + " 5389 " + Num(w) + "\nset " + name + " 5390 " + Num(d) + "\nset " + name +
           " 5394 " + Num(t) + "\nset " + name + " \"Boolean Mode\" 2\nevaluate\ntool 1037972\nselect " + name +
           "\nview front 0 0 0 0.005\nutil Move\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\n"
           "set tool \"Pnt\" 0\nset tool \"Grid\" 0\n" +
           Click({320, 240 + up}) + Click({320, 240 - up}) + "tool 1037972\nevaluate\n";
}

// The Mirror utility in "Node" mode, no copy, on a node along the line
// between two clicks in a view.
std::string Mirror(const std::string& node, const std::string& view, const Pixel& a, const Pixel& b,
                   const std::string& written)
{
    return "tool 1037972\nkey escape\nselect " + node + "\n" + view +
           "util Mirror\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + Click(a) + Click(b) +
           "tool 1037972\nkey escape\nevaluate\nwrite " + written + "\n";
}

Case MakeCase(unsigned seed, bool ring)
{
    std::mt19937 rng(seed);
    Case c;
    const std::vector<Pixel> px = Corners(rng, ring, kSpread);
    std::vector<P2> p;
    for (const Pixel& q : px)
        p.push_back({(q.x - 320) * 0.01, -(q.y - 240) * 0.01});
    std::uniform_int_distribution<int> cm(20, 34);
    c.width = cm(rng) / 100.0;
    std::string& s = c.script;
    s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
        "\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.01\ncommand 1038897\n";
    for (const Pixel& q : px)
        s += Click(q);
    s += std::string("describe Wall\n") + (ring ? "press Wall \"Close\"\n" : "") + "set Wall \"Width\" " +
         Num(c.width) + "\nset Wall \"Height\" " + Num(kHeight) + "\nset Wall \"Auto Lock\" 0\nevaluate\n"
         "tool 1037972\nwrite bare\n";
    P2 centre{0, -50};
    if (ring) {
        centre = {0, 0};
        for (const P2& q : p)
            centre = {centre.x + q.x / p.size(), centre.z + q.z / p.size()};
    }
    // One opening in the middle of every long side, clear of the others'
    // walls where it is drawn from and where its jambs stand.
    const std::size_t sides = ring ? p.size() : p.size() - 1;
    for (std::size_t i = 0; i < sides && c.openings.size() < 3; i++) {
        const P2 a = p[i], b = p[(i + 1) % p.size()];
        const double len = std::hypot(b.x - a.x, b.z - a.z);
        const bool door = rng() % 3 == 0;
        const double w = (50 + 2 * static_cast<int>(rng() % 15)) / 100.0;
        if (len < w + 1.2)
            continue;
        const P2 d{(b.x - a.x) / len, (b.z - a.z) / len};
        P2 out{-d.z, d.x};
        const P2 m{(a.x + b.x) / 2, (a.z + b.z) / 2};
        if ((m.x - centre.x) * out.x + (m.z - centre.z) * out.z < 0)
            out = {-out.x, -out.z};
        bool clear = true;
        for (const double along : {-w / 2, 0.0, w / 2})
            for (const double off : {0.6, c.width / 2 + 0.06, -c.width / 2 - 0.06}) {
                const P2 e{m.x + d.x * along + out.x * off, m.z + d.z * along + out.z * off};
                for (std::size_t j = 0; j < sides; j++)
                    if (j != i && SegDist(e, p[j], p[(j + 1) % p.size()]) < c.width / 2 + 0.05)
                        clear = false;
            }
        if (!clear)
            continue;
        const double y0 = door ? 0.2 : 0.9, h = door ? 1.9 : 1.0;
        const std::string drawn = OpeningDrawn(a, b, centre, len / 2, w, y0, h, door, kSideScale);
        s += drawn;
        c.openings.push_back({door, w, h, drawn.substr(0, drawn.find('\n') + 1)});
    }
    s += "evaluate\nwrite openings\n";
    c.two_boxes = rng() % 2 == 0;
    s += Box("K0", 20, 20, kLowTall, kLowFoot);
    if (c.two_boxes)
        s += Box("K1", 20, 20, kHighTall, kHighFoot);
    s += "evaluate\nwrite cut\n";
    c.steps.push_back("cut");
    // The first window about its own upright centre line, clicked on its
    // glass, twice.
    for (std::size_t k = 0; k < c.openings.size(); k++)
        if (!c.openings[k].door) {
            s += Mirror("Window", c.openings[k].view, {320, 220}, {320, 260}, "window");
            s += Mirror("Window", c.openings[k].view, {320, 225}, {320, 255}, "window-twice");
            c.steps.push_back("window");
            c.steps.push_back("window-twice");
            break;
        }
    // The lower box about the level line through its middle: onto itself,
    // its node turned upside down.
    const double middle = kLowFoot + kLowTall / 2;
    s += Mirror("K0", "view front 0 " + Num(middle) + " 0 0.005\n", {200, 240}, {440, 240}, "box");
    c.steps.push_back("box");
    // The wall, boxes and openings with it, about a seeded line of the plan,
    // then about it again.
    std::uniform_int_distribution<int> near(-60, 60), turn(0, 179);
    const double angle = turn(rng) * M_PI / 180;
    const Pixel o{320 + near(rng), 240 + near(rng)};
    const Pixel e{o.x + static_cast<int>(std::lround(100 * std::cos(angle))),
                  o.y + static_cast<int>(std::lround(100 * std::sin(angle)))};
    // In the OBJ files' frame, which turns the host's z.
    c.line_a = {(o.x - 320) * 0.01, (o.y - 240) * 0.01};
    c.line_b = {(e.x - 320) * 0.01, (e.y - 240) * 0.01};
    s += Mirror("Wall", "view top 0 0 0 0.01\n", o, e, "wall");
    s += Mirror("Wall", "view top 0 0 0 0.01\n", o, e, "wall-twice");
    c.steps.push_back("wall");
    c.steps.push_back("wall-twice");
    if (c.two_boxes) {
        s += Mirror("K1", "view top 0 0 0 0.01\n", e, o, "upper-box");
        c.steps.push_back("upper-box");
    }
    return c;
}

} // namespace

TEST(MirroredOpeningsUnderBoxes, EveryReflectedNodeCutsWhatItCutBefore)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-mirrored-openings-under-boxes");
    int openings = 0, doors = 0;
    for (unsigned seed = 1; seed <= 5; seed++) {
        for (const bool ring : {true, false}) {
            const std::string name = (ring ? "ring-" : "chain-") + std::to_string(seed);
            SCOPED_TRACE(name);
            const Case c = MakeCase(seed, ring);
            const std::string out = folder + "/" + name;
            ASSERT_TRUE(RunDriver(c.script, out)) << "see " << out << "/driver.txt";
            const Mesh bare = ReadObj(out + "/bare/A/Wall.obj");
            ASSERT_TRUE(IsClosed(bare));
            const double plan = std::fabs(SignedVolume(bare)) / kHeight;
            double holes = 0;
            long tunnels = 0;
            for (const Opening& k : c.openings) {
                holes += c.width * k.w * k.h;
                tunnels++;
                doors += k.door;
            }
            openings += static_cast<int>(c.openings.size());
            const Mesh cut = ReadObj(out + "/openings/A/Wall.obj");
            EXPECT_TRUE(IsClosed(cut));
            EXPECT_NEAR(std::fabs(SignedVolume(cut)), plan * kHeight - holes, 1e-6);
            EXPECT_EQ(EulerCharacteristic(cut), (ring ? 0 : 2) - 2 * tunnels);
            // Below the lower band the openings' tunnels; above it the
            // wall's top, a ring or a bar.
            const double kept = kHeight - kLowTall - (c.two_boxes ? kHeight - kHighFoot : 0);
            for (const std::string& step : c.steps) {
                SCOPED_TRACE(step);
                const Mesh m = ReadObj(out + "/" + step + "/A/Wall.obj");
                EXPECT_TRUE(IsClosed(m)) << "see " << out;
                EXPECT_EQ(Parts(m).size(), 2u);
                EXPECT_EQ(EulerCharacteristic(m), (ring ? 0 : 4) - 2 * tunnels);
                EXPECT_NEAR(std::fabs(SignedVolume(m)), plan * kept - holes, 1e-6) << "see " << out;
            }
            // Where the host stands them: the wall across the line after
            // one reflection and back after the second, the window on
            // itself.
            const auto world = [&](const std::string& step, const char* name) {
                return WorldPoints(out + "/" + step + "/A/scene.obj", name);
            };
            const World wall = world("cut", "Wall");
            EXPECT_TRUE(SamePoints(world("box", "Wall"), wall));
            EXPECT_TRUE(SamePoints(world("wall", "Wall"), Reflected(wall, c.line_a, c.line_b))) << "see " << out;
            EXPECT_TRUE(SamePoints(world("wall-twice", "Wall"), wall)) << "see " << out;
            if (c.steps.size() > 2 && c.steps[1] == "window")
                for (const char* step : {"window", "window-twice"})
                    EXPECT_TRUE(SamePoints(world(step, "Window"), world("cut", "Window"))) << step;
        }
    }
    // The seeds draw both kinds of opening.
    EXPECT_GT(openings - doors, 3);
    EXPECT_GT(doors, 0);
}

} // namespace MirroredOpeningsUnderBoxes_test
