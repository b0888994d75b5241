// What the seeded driving tables of walls share: their corners, clicks and
// openings written as driver lines, numbers written to the last bit, and
// the OBJ files a run wrote, for comparing runs byte for byte.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace orbak_seededwalls {

// v to the last bit, as the driver reads it back.
inline std::string Num(double v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.17g", v);
    return s;
}

// The OBJ files below dir but the one named skip, by name, their bytes.
inline std::vector<std::pair<std::string, std::string>> Objs(const std::string& dir, const std::string& skip = "")
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::is_directory(dir))
        return out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".obj" && e.path().filename() != skip)
            out.emplace_back(e.path().filename().string(), orbak_objcheck::FileContents(e.path().string()));
    std::sort(out.begin(), out.end());
    return out;
}

// The OBJ files below forward and back, but the one named skip, differ in
// nothing; forward holds more than more_than of them.
inline void ExpectSameObjs(const std::string& forward, const std::string& back, const std::string& out,
                           std::size_t more_than, const std::string& skip = "")
{
    const auto a = Objs(forward, skip), b = Objs(back, skip);
    ASSERT_GT(a.size(), more_than) << forward;
    ASSERT_EQ(a.size(), b.size()) << back;
    for (std::size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].first, b[i].first);
        EXPECT_TRUE(a[i].second == b[i].second) << back << "/" << a[i].first << " differs, see " << out;
    }
}

struct Pixel {
    int x;
    int y;
};

inline std::string Click(const Pixel& p)
{
    return "mouse click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// How many corners a seeded wall has and how far they spread, in pixels.
struct CornerSpread {
    int ring_min, ring_max, chain_min, chain_max;
    double radius_min, radius_max, jitter;
    int step_min, step_max, y_min, y_max, x0;
};

// A ring's corners about the view's centre, sorted by angle so that it
// never crosses itself; a chain's from left to right.
inline std::vector<Pixel> Corners(std::mt19937& rng, bool ring, const CornerSpread& c)
{
    std::uniform_int_distribution<int> count(ring ? c.ring_min : c.chain_min, ring ? c.ring_max : c.chain_max);
    const int n = count(rng);
    std::vector<Pixel> p;
    if (ring) {
        std::uniform_real_distribution<double> radius(c.radius_min, c.radius_max);
        std::uniform_real_distribution<double> jitter(-c.jitter, c.jitter);
        const double pi = 3.141592653589793;
        for (int i = 0; i < n; i++) {
            const double a = 2 * pi * (i + jitter(rng)) / n;
            const double r = radius(rng);
            p.push_back({320 + static_cast<int>(std::lround(r * std::cos(a))),
                         240 + static_cast<int>(std::lround(r * std::sin(a)))});
        }
    } else {
        std::uniform_int_distribution<int> dx(c.step_min, c.step_max);
        std::uniform_int_distribution<int> y(c.y_min, c.y_max);
        int x = c.x0;
        for (int i = 0; i < n; i++, x += dx(rng))
            p.push_back({x, y(rng)});
    }
    return p;
}

// A point of the plan: the host's x and z.
struct P2 {
    double x, z;
};

// The top view a seeded polygon is clicked in: its centre and a pixel's size.
struct TopView {
    double x, z, scale;
};

// A seeded polygon of four to six corners about the top view's centre, each
// on a pixel; its clicks are added to clicks.
inline std::vector<P2> PolygonCorners(std::mt19937& rng, const TopView& view, std::string& clicks)
{
    const auto unit = [&] { return static_cast<double>(rng() % 1001) / 1000; };
    const int n = 4 + static_cast<int>(rng() % 3);
    const double turn = 2 * M_PI / n, start = unit() * turn;
    std::vector<P2> pts;
    for (int k = 0; k < n; k++) {
        const double a = start + k * turn + (unit() - 0.5) * 0.16, r = 3.4 + unit() * 0.4;
        const int px = static_cast<int>(std::lround(320 + r * std::cos(a) / view.scale));
        const int py = static_cast<int>(std::lround(240 - r * std::sin(a) / view.scale));
        clicks += Click({px, py});
        pts.push_back({view.x + (px - 320) * view.scale, view.z - (py - 240) * view.scale});
    }
    return pts;
}

// A seeded wall as the tables draw it: a polygon's corners clicked in the
// top view, closed into a ring or left a chain, 0.2 to 0.3 wide and height
// high, with the fixture library; extra goes before its evaluation.
struct DrawnWall {
    std::vector<P2> pts;
    P2 centre;
    double width;
    std::string script;
};

inline DrawnWall DrawWall(std::mt19937& rng, const TopView& view, bool ring, double height, const std::string& library,
                          const std::string& extra = "")
{
    DrawnWall w;
    std::string clicks;
    w.pts = PolygonCorners(rng, view, clicks);
    const std::size_t n = w.pts.size();
    w.centre = {0, 0};
    for (const P2& p : w.pts)
        w.centre = {w.centre.x + p.x / n, w.centre.z + p.z / n};
    w.width = 0.2 + 0.01 * static_cast<int>(rng() % 11);
    w.script = "# module: orbak_2018\n# library: " + library + "\ndoc A\nanswer question yes\ncommand 1040105\nview top " +
               Num(view.x) + " 0 " + Num(view.z) + " " + Num(view.scale) + "\ncommand 1038897\n" + clicks +
               "describe Wall\n" + (ring ? "press Wall \"Close\"\n" : "") + "set Wall \"Width\" " + Num(w.width) +
               "\nset Wall \"Height\" " + Num(height) + "\n" + extra + "evaluate\ntool 1037972\n";
    return w;
}

// An opening of width w and height h from y0 up, centred t along the side
// from a to b, drawn with snapping off in a view square to the side from
// away from centre, at side_scale a pixel.
inline std::string OpeningDrawn(const P2& a, const P2& b, const P2& centre, double t, double w, double y0, double h,
                                bool door, double side_scale)
{
    const double len = std::hypot(b.x - a.x, b.z - a.z);
    const P2 d{(b.x - a.x) / len, (b.z - a.z) / len};
    const P2 m{a.x + d.x * t, a.z + d.z * t};
    P2 out{-d.z, d.x};
    if ((m.x - centre.x) * out.x + (m.z - centre.z) * out.z < 0)
        out = {-out.x, -out.z};
    const double y = y0 + h / 2;
    const int wpx = static_cast<int>(std::lround(w / side_scale)), hpx = static_cast<int>(std::lround(h / side_scale));
    return "view parallel " + Num(m.x + out.x * 0.6) + " " + Num(y) + " " + Num(m.z + out.z * 0.6) + " " + Num(m.x) +
           " " + Num(y) + " " + Num(m.z) + " " + Num(side_scale) + "\n" + (door ? "command 1038898\n" : "command 1040440\n") +
           "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag " + std::to_string(320 - wpx / 2) + " " +
           std::to_string(240 + hpx / 2) + " " + std::to_string(wpx) + " " + std::to_string(-hpx) + "\ntool 1037972\n";
}

// The choice tool with snapping off, so that the clicks land where they are
// made.
inline std::string Unsnapped()
{
    return "tool 1037972\nkey escape\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
           "set tool \"Grid\" 0\ntool 1037972\nkey escape\n";
}

// The Mirror utility in node mode across a plane through (x, y, z): a line
// of clicks in a top view for x and z, in a front view for y.
inline std::string MirrorGesture(char axis, double x, double y, double z)
{
    const std::string view = axis == 'y' ? "view front " + Num(x) + " " + Num(y) + " 0 0.01\n"
                                         : "view top " + Num(x) + " 0 " + Num(z) + " 0.01\n";
    const std::string line = axis == 'x' ? Click({320, 340}) + Click({320, 140}) : Click({220, 240}) + Click({420, 240});
    return view + "util Mirror\nset tool \"Edit Mode\" 0\nset tool \"Cloned\" 0\n" + line + "tool 1037972\nkey escape\n";
}

} // namespace orbak_seededwalls
