// Walls drawn by clicks in a top view of the stand-in host, open and closed,
// of their own widths and heights, with windows and window-doors drawn by
// drags in the axis views that face the wall at seeded random places of its
// faces, some on an edge or at a corner, some past a free end. Every wall
// and every opening is read back from the OBJ files the host writes, by an
// independent reader: each wall closed, one handle per opening through it,
// its volume the uncut wall's less what the openings' rectangles cover; each
// opening's solids closed and facing out; a saved and loaded document writes
// the same bytes; an opening resized, set to width 0 and back, and typed far
// wider than its wall, leaves the wall right at each step.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallOpenings_scenario_test {

namespace {

using namespace wall_openings;


// A wall of seeded clicks whose segments run along the axes and never cross:
// an open one heads only +X, +Z and -X, so each of its runs along X lies
// beyond the last; a closed one is a ring of four or an L of six corners.
WallCase MakeCase(std::uint32_t seed)
{
    std::uint32_t s = seed;
    WallCase c = SeededWall(s, 0.12, 0.45, 2.2, 3.4);
    c.locked = Uniform(s, 0, 1) < 0.35;
    V3 p{Round(Uniform(s, -3, 3), 0.1), 0, Round(Uniform(s, -3, 3), 0.1)};
    c.clicks.push_back(p);
    if (c.locked) {
        const double a = Round(Uniform(s, 3, 6), 0.1), b = Round(Uniform(s, 2.5, 5), 0.1);
        if (Uniform(s, 0, 1) < 0.5) {
            c.clicks.push_back({p.x + a, 0, p.z});
            c.clicks.push_back({p.x + a, 0, p.z + b});
            c.clicks.push_back({p.x, 0, p.z + b});
        } else {
            const double a2 = Round(Uniform(s, 1.6, a - 1.6), 0.1), b2 = Round(Uniform(s, 1.6, 3.5), 0.1);
            c.clicks.push_back({p.x + a, 0, p.z});
            c.clicks.push_back({p.x + a, 0, p.z + b});
            c.clicks.push_back({p.x + a2, 0, p.z + b});
            c.clicks.push_back({p.x + a2, 0, p.z + b + b2});
            c.clicks.push_back({p.x, 0, p.z + b + b2});
        }
    } else {
        const int n = 2 + Pick(s, 5);
        int heading = Pick(s, 3);
        for (int i = 1; i < n; i++) {
            const double l = Round(Uniform(s, 1.8, 4.5), 0.1);
            p = p + kHeading[heading] * l;
            c.clicks.push_back(p);
            // Turn a quarter either way, staying within +X, +Z and -X.
            heading = heading == 1 ? (Uniform(s, 0, 1) < 0.5 ? 0 : 2) : 1;
        }
    }
    AddSegments(c);
    const int segs = int(c.segs.size());
    // Openings in slots of their segments, apart from each other and from
    // the corners' mitres by a margin, a few of them on an edge, at a corner
    // or past a free end.
    const int count = 1 + Pick(s, 5);
    std::vector<int> per_seg(std::size_t(segs), 0);
    std::vector<int> seg_of;
    for (int k = 0; k < count; k++) {
        seg_of.push_back(Pick(s, segs));
        per_seg[std::size_t(seg_of.back())]++;
    }
    std::vector<int> slot(std::size_t(segs), 0);
    for (int k = 0; k < count; k++) {
        const int i = seg_of[std::size_t(k)];
        const Segment& g = c.segs[std::size_t(i)];
        const double lo = g.free_start ? 0.0 : c.width / 2 + 0.05;
        const double hi = g.length - (g.free_end ? 0.0 : c.width / 2 + 0.05);
        const int m = per_seg[std::size_t(i)];
        const int j = slot[std::size_t(i)]++;
        const double a = lo + (hi - lo) * j / m, b = lo + (hi - lo) * (j + 1) / m;
        const double gap_a = j == 0 ? 0.0 : 0.15, gap_b = j == m - 1 ? 0.0 : 0.15;
        if (b - a - gap_a - gap_b < 0.45)
            continue;
        Opening o;
        o.door = Uniform(s, 0, 1) < 0.4;
        o.seg = i;
        o.side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
        const double w = Round(Uniform(s, 0.35, std::min(1.6, b - a - gap_a - gap_b)), 0.01);
        const double at = Uniform(s, 0, 1);
        if (j == 0 && at < 0.2)
            o.u0 = a + Round(Uniform(s, 0.02, 0.06), 0.01);  // at the corner or end
        else if (j == m - 1 && at > 0.8)
            o.u0 = b - w - Round(Uniform(s, 0.02, 0.06), 0.01);
        else
            o.u0 = a + gap_a + 0.1 + Uniform(s, 0, std::max(0.0, b - a - gap_a - gap_b - w - 0.2));
        o.u0 = Round(o.u0, 0.01);
        o.u1 = o.u0 + w;
        // Past a free end: the rectangle reaches beyond the wall.
        if (g.free_end && j == m - 1 && Uniform(s, 0, 1) < 0.45) {
            o.u1 = g.length + Round(Uniform(s, 0.1, 0.6), 0.01);
            o.u0 = std::max(o.u0, o.u1 - 1.6);
        } else if (g.free_start && j == 0 && Uniform(s, 0, 1) < 0.45) {
            o.u0 = -Round(Uniform(s, 0.1, 0.6), 0.01);
            o.u1 = std::min(o.u1, o.u0 + 1.6);
        }
        const double h = Round(Uniform(s, 0.5, std::min(2.1, c.height - 0.4)), 0.01);
        const double up = Uniform(s, 0, 1);
        if (o.door || up < 0.15)
            o.v0 = Round(Uniform(s, 0.02, 0.06), 0.01);  // on the floor's edge
        else if (up > 0.85)
            o.v0 = c.height - h - Round(Uniform(s, 0.02, 0.06), 0.01);  // on the top's
        else
            o.v0 = Round(Uniform(s, 0.2, c.height - h - 0.2), 0.01);
        o.v1 = o.v0 + h;
        if (!Visible(c, o))
            o.side = -o.side;
        if (Visible(c, o))
            c.openings.push_back(o);
    }
    return c;
}


std::vector<WallCase> Cases()
{
    std::vector<WallCase> cases;
    for (std::uint32_t k = 0; k < 12; k++)
        cases.push_back(MakeCase(0x5eed0000u + 7919u * k));
    return cases;
}
// A straight wall with 3 to 6 openings side by side on one face, apart by
// 0.3 at least, at seeded heights inside the face; after the first, some
// take a neighbour's top or bottom height, or start at the height of its top
// corners, so that their edges line up with its corners. Every opening makes
// a hole.
WallCase RowCase(std::uint32_t seed)
{
    std::uint32_t s = seed;
    WallCase c = SeededWall(s, 0.15, 0.4, 2.4, 3.2);
    const int count = 3 + Pick(s, 4);
    const double length = Round(count * Uniform(s, 1.0, 1.4) + 0.6, 0.1);
    const V3 start{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
    c.clicks = {start, start + (Uniform(s, 0, 1) < 0.5 ? V3{length, 0, 0} : V3{0, 0, length})};
    AddSegments(c);
    const int side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
    const double slot = (length - 0.6) / count;
    const double lo = 0.25, hi = c.height - 0.25;
    for (int k = 0; k < count; k++) {
        Opening o;
        o.door = Uniform(s, 0, 1) < 0.25;
        o.side = side;
        const double a = 0.45 + slot * k, b = 0.15 + slot * (k + 1);
        const double w = Round(Uniform(s, 0.3, b - a), 0.01);
        o.u0 = Round(a + Uniform(s, 0, b - a - w), 0.01);
        o.u1 = o.u0 + w;
        const double h = Round(Uniform(s, 0.3, std::min(2.0, hi - lo - 0.1)), 0.01);
        o.v0 = Round(Uniform(s, lo, hi - h), 0.01);
        if (k > 0) {
            const Opening& prev = c.openings.back();
            const double line = Uniform(s, 0, 1);
            const double tops = prev.v1 - h, bottoms = prev.v0, above = prev.v1;
            if (line < 0.3 && tops >= lo)
                o.v0 = tops;
            else if (line < 0.5 && bottoms + h <= hi)
                o.v0 = bottoms;
            else if (line < 0.7 && above + h <= hi)
                o.v0 = above;
        }
        o.v1 = o.v0 + h;
        c.openings.push_back(o);
    }
    return c;
}

// A rectangular room of seeded sides, its wall closed, and the segment from
// whose inner face the eye looks across at the opposite one.
struct Room {
    WallCase c;
    int near = 0, far = 0;
};
Room RoomCase(std::uint32_t seed)
{
    Room r;
    std::uint32_t s = seed;
    r.c = SeededWall(s, 0.15, 0.35, 2.4, 3.0);
    r.c.locked = true;
    const double a = Round(Uniform(s, 3, 5), 0.1), b = Round(Uniform(s, 3, 5), 0.1);
    const V3 p{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
    r.c.clicks = {p, p + V3{a, 0, 0}, p + V3{a, 0, b}, p + V3{0, 0, b}};
    AddSegments(r.c);
    r.near = Pick(s, 4);
    r.far = (r.near + 2) % 4;
    return r;
}

// The side of a room's segment whose face looks into the room.
int InnerSide(const WallCase& c, const Segment& g)
{
    V3 centre;
    for (const V3& p : c.clicks)
        centre = centre + p * (1.0 / double(c.clicks.size()));
    return Dot(centre - (g.start + g.dir * (g.length / 2)), FaceNormal(g, 1)) > 0 ? 1 : -1;
}

} // namespace

// Each case drawn, checked, saved and loaded into a new document: the
// loaded one writes every OBJ file byte for byte as the drawn one.
TEST(WallOpenings, SeededWallsAreCutByTheirOpeningsAndLoadTheSame)
{
    Library library;
    orbak_testing::TempDir dir;
    // What the table reaches: closed walls, window-doors, openings past an
    // end and openings on an edge of their face.
    int closed = 0, doors = 0, past_end = 0, on_edge = 0;
    for (const WallCase& c : Cases()) {
        SCOPED_TRACE(c.Text());
        const std::string at = dir.File(std::to_string(c.seed));
        Drawn d("drawn " + std::to_string(c.seed));
        Draw(c, d, at);
        if (HasFatalFailure())
            return;
        closed += c.locked;
        for (std::size_t i = 0; i < d.rects.size(); i++) {
            const Rect& r = d.rects[i];
            doors += d.openings[i]->type == kWinDoorType;
            past_end += r.u0 < 0 || r.u1 > c.segs[std::size_t(d.segs[i])].length;
            on_edge += r.v0 == 0 || r.v1 == c.height;
        }
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/drawn", "drawn");
        ASSERT_TRUE(H().SaveDocument(d.drive.Doc(), at + "/wall.doc"));
        Document* loaded = H().NewDocument("loaded " + std::to_string(c.seed));
        ASSERT_TRUE(H().LoadDocument(at + "/wall.doc", loaded));
        H().Evaluate();
        const Written a = WriteObjs(d.drive.Doc(), at + "/before");
        const Written b = WriteObjs(loaded, at + "/after");
        ASSERT_EQ(b.files.size(), a.files.size());
        for (std::size_t i = 0; i < a.files.size(); i++)
            EXPECT_EQ(orbak_objcheck::FileContents(b.files[i]), orbak_objcheck::FileContents(a.files[i])) << i;
        FreeObjects(loaded);
    }
    EXPECT_GE(closed, 3);
    EXPECT_GE(doors, 6);
    EXPECT_GE(past_end, 2);
    EXPECT_GE(on_edge, 6);
}

// One opening of each case resized, set to width 0 and back: the wall
// follows at each step. Then typed far wider than its wall, with a bounded
// number of draw calls: at 1e9 the build's tolerance, a ten-thousandth of
// the rectangle's diagonal, exceeds the wall's depth, so the opening drills
// nothing (a window's frame parts vanish beside it: it is refused), and
// 1e308 gives no finite outline; the wall stands as without it.
TEST(WallOpenings, AResizedOpeningOfNoWidthOrOfAnyWidthCutsWhatItCovers)
{
    Library library;
    orbak_testing::TempDir dir;
    for (const WallCase& c : Cases()) {
        SCOPED_TRACE(c.Text());
        const std::string at = dir.File(std::to_string(c.seed));
        Drawn d("resized " + std::to_string(c.seed));
        Draw(c, d, at);
        if (HasFatalFailure())
            return;
        if (d.openings.empty())
            continue;
        std::uint32_t s = c.seed ^ 0x9e3779b9u;
        const std::size_t k = std::size_t(Pick(s, int(d.openings.size())));
        Node* n = d.openings[k];
        const Segment& g = c.segs[std::size_t(d.segs[k])];
        const double width = d.rects[k].u1 - d.rects[k].u0;
        d.drive.Set(n, "Width", Round(width * Uniform(s, 0.5, 0.9), 0.01));
        d.rects[k] = RectOf(n, g);
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/narrow", "narrowed");
        d.drive.Set(n, "Width", 0);
        std::vector<std::pair<int, Rect>> without = d.Cuts();
        without.erase(without.begin() + std::ptrdiff_t(k));
        ExpectWall(c, d.drive.Doc(), without, at + "/shut", "width 0");
        d.drive.Set(n, "Width", width);
        d.rects[k] = RectOf(n, g);
        EXPECT_NEAR(d.rects[k].u1 - d.rects[k].u0, width, 1e-9);
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/back", "back");
        for (const double huge : {1e9, 1e308}) {
            SCOPED_TRACE(huge);
            d.drive.Set(n, "Width", huge);
            ExpectWall(c, d.drive.Doc(), without, at + "/huge", "huge");
            orbak_host::Redraw(H(), d.drive.Doc());
            const orbak_host::ViewOverlay& kept = orbak_host::ViewOf(H(), d.drive.Doc()).kept;
            EXPECT_LT(kept.lines.size() + kept.handles.size(), 20000u);
            // Typed back, the opening is where it was.
            d.drive.Set(n, "Width", width);
            const Rect again = RectOf(n, g);
            EXPECT_NEAR(again.u0, d.rects[k].u0, 1e-6);
            EXPECT_NEAR(again.u1, d.rects[k].u1, 1e-6);
            EXPECT_NEAR(again.v0, d.rects[k].v0, 1e-6);
            ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/again", "back from huge");
        }
    }
}

// One row of openings drawn and checked; how many of them line up with the
// one before.
int ExpectRowCut(std::uint32_t seed, orbak_testing::TempDir& dir)
{
    const WallCase c = RowCase(seed);
    SCOPED_TRACE(c.Text());
    int lined_up = 0;
    for (std::size_t i = 1; i < c.openings.size(); i++) {
        const Opening &o = c.openings[i], &p = c.openings[i - 1];
        lined_up += o.v0 == p.v0 || o.v1 == p.v1 || o.v0 == p.v1;
    }
    const std::string at = dir.File(std::to_string(c.seed));
    Drawn d("row " + std::to_string(c.seed));
    Draw(c, d, at);
    if (testing::Test::HasFatalFailure())
        return lined_up;
    EXPECT_EQ(Expect(c, d.Cuts()).euler, 2 - 2 * long(c.openings.size()));
    ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/drawn", "drawn");
    return lined_up;
}

std::uint32_t RowSeed(std::uint32_t k) { return 0x0b5e0000u + 104729u * k; }

// Three to six openings on one face, some lined up with a neighbour's
// corners: each cut leaves the points of the holes cut before it where the
// lining of those holes has them, so the wall stays closed with a hole per
// opening (Euler 2 - 2k) and loses exactly what the rectangles cover.
TEST(WallOpenings, OpeningsSideBySideOnOneFaceEachMakeAHole)
{
    Library library;
    orbak_testing::TempDir dir;
    int lined_up = 0;
    for (const std::uint32_t k : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        lined_up += ExpectRowCut(RowSeed(k), dir);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(lined_up, 6);
}

// In this row the third opening's hole is bridged to the second's corner
// along the top edge both share, and the face read back from the host's
// triangles before the last cut has a bridge from that corner that runs
// across the second hole: the cut goes by the face's rings, not by its
// bridges, and the wall keeps a hole per opening.
TEST(WallOpenings, ARowWhoseBridgeRunsAlongAnEdgeTwoHolesShare)
{
    Library library;
    orbak_testing::TempDir dir;
    ExpectRowCut(RowSeed(41), dir);
}

// A window typed smaller than twice its inner frame (0.08 a side, 0.08 deep,
// the glass 0.004 thick): a pane that leaves room inside the frame holds its
// glass there, one that does not is filled by the frame. Either way the
// window is closed, facing out, of the volume its frame and glass give, and
// the wall keeps its one hole.
TEST(WallOpenings, AWindowSmallerThanItsFramesIsSolidAndCutsItsHole)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c;
    c.width = 0.25;
    c.height = 3;
    c.clicks = {{-2, 0, 0}, {2, 0, 0}};
    AddSegments(c);
    Opening o;
    o.u0 = 1.5, o.u1 = 2.5, o.v0 = 1, o.v1 = 2;
    c.openings = {o};
    Drawn d("small");
    Draw(c, d, dir.File("drawn"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(d.openings.size(), 1u);
    Node* win = d.openings[0];
    const double f = 0.08, depth = 0.08, glass = 0.004;
    const struct {
        double w, h;
    } sizes[] = {{0.12, 0.10}, {0.10, 0.12}, {0.05, 0.04}, {0.15, 0.6}, {0.6, 0.15},
                 {0.159, 0.3}, {0.165, 0.165}, {0.2, 0.17}, {0.5, 0.4}};
    for (const auto& z : sizes) {
        SCOPED_TRACE(testing::Message() << z.w << " x " << z.h);
        d.drive.Set(win, "Width", z.w);
        d.drive.Set(win, "Height", z.h);
        const Rect r = RectOf(win, c.segs[0]);
        ASSERT_NEAR(r.u1 - r.u0, z.w, 1e-9);
        ASSERT_NEAR(r.v1 - r.v0, z.h, 1e-9);
        const std::string at = dir.File(std::to_string(z.w) + "x" + std::to_string(z.h));
        ExpectWall(c, d.drive.Doc(), {{0, r}}, at, "typed");
        const double pane = z.w > 2 * f && z.h > 2 * f ? (z.w - 2 * f) * (z.h - 2 * f) : 0;
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), at + "/window"), win);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), (z.w * z.h - pane) * depth + pane * glass, 1e-12);
    }
}

// A window pressed in perspective from inside a closed room, with the eye
// 0.9 in front of one side's inner face, towards the opposite one: the
// inner face behind the eye, which the cursor's line meets too, is never
// taken; the window lands on the face ahead, the wall's child, and cuts its
// one hole there.
TEST(WallOpenings, APressInPerspectiveFromInsideARoomLandsAhead)
{
    Library library;
    orbak_testing::TempDir dir;
    for (std::uint32_t k = 0; k < 4; k++) {
        const Room room = RoomCase(0x1ee70000u + 7907u * k);
        const WallCase& c = room.c;
        SCOPED_TRACE(c.Text() + "; looking from segment " + std::to_string(room.near));
        const std::string at = dir.File(std::to_string(c.seed));
        Drawn d("room " + std::to_string(c.seed));
        Draw(c, d, at);
        if (HasFatalFailure())
            return;
        const Segment &gn = c.segs[std::size_t(room.near)], &gf = c.segs[std::size_t(room.far)];
        const int in_n = InnerSide(c, gn), in_f = InnerSide(c, gf);
        const double v = c.height / 2;
        const V3 eye = OnFace(c, gn, in_n, gn.length / 2, v) + FaceNormal(gn, in_n) * 0.9;
        d.drive.Perspective(eye, OnFace(c, gf, in_f, gf.length / 2, v));
        std::uint32_t s = c.seed;
        const double u0 = gf.length / 2 - Uniform(s, 0.2, 0.6), u1 = u0 + Uniform(s, 0.5, 0.9);
        const double v0 = v - Uniform(s, 0.3, 0.6), v1 = v0 + Uniform(s, 0.5, 0.9);
        const V3 p = OnFace(c, gf, in_f, u0, v0), q = OnFace(c, gf, in_f, u1, v1);
        d.drive.Command(kWindowCmd);
        d.drive.Press(p, &q);
        H().Evaluate();
        const std::vector<Node*> made = Openings(d.drive.Doc());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->parent, OfType(d.drive.Doc(), kWallType)[0]);
        // Every corner on the face ahead, the rectangle within it.
        DynamicArray<Vec3<double>> corners;
        ASSERT_TRUE(ToolOf(made[0]).CalcCornerPnts(corners));
        const V3 n = FaceNormal(gf, in_f), face = OnFace(c, gf, in_f, 0, 0);
        for (int i = 0; i < corners.Count(); i++) {
            const V3 x{corners.Get(i).x, corners.Get(i).y, corners.Get(i).z};
            EXPECT_NEAR(Dot(x - face, n), 0, 1e-6) << i;
        }
        const Rect r = RectOf(made[0], gf);
        EXPECT_NEAR(r.u0, u0, 0.1);
        EXPECT_NEAR(r.v1, v1, 0.1);
        ExpectWall(c, d.drive.Doc(), {{room.far, r}}, at + "/drawn", "pressed");
        EXPECT_EQ(Expect(c, {{room.far, r}}).euler, -2);
    }
}

// The area of a window's outline of width w and height h (the rectangle
// below the springing line) under a top of the given kind and slope, the
// exact one and the one of its inscribed polygon of sides chords in each arc
// piece (an Arch above 60 degrees comes as two pieces).
struct OutlineArea {
    double exact = 0, polygon = 0, rise = 0;
};
OutlineArea TopOutlineArea(int top, double slope, double w, double h, int sides)
{
    OutlineArea a;
    a.exact = a.polygon = w * h;
    const double t = w * std::tan(slope);
    // The circular piece between a chord over the angle phi and its arc of
    // radius rho, and the same with n chords.
    const auto piece = [](double rho, double phi, double n) {
        return std::pair{rho * rho / 2 * (phi - std::sin(phi)), rho * rho / 2 * (n * std::sin(phi / n) - std::sin(phi))};
    };
    a.rise = top == 1 ? t / 2 : top == 3 || top == 4 ? t : top == 2 ? w / 2 * std::tan(slope / 2) : w * std::tan(slope / 2);
    if (top == 1) {
        a.exact += w * t / 4;
        a.polygon += w * t / 4;
    } else if (top == 3 || top == 4) {
        a.exact += w * t / 2;
        a.polygon += w * t / 2;
    } else if (top == 2) {
        const double pieces = slope > 1.0471975511965979 ? 2 : 1;
        const auto [exact, poly] = piece(w / 2 / std::sin(slope), 2 * slope, pieces * sides);
        a.exact += exact;
        a.polygon += poly;
    } else if (top == 5 || top == 6) {
        const double rise = w * std::tan(slope / 2);
        const auto [exact, poly] = piece(w / std::sin(slope), slope, sides);
        a.exact += w * rise / 2 + exact;
        a.polygon += w * rise / 2 + poly;
    }
    return a;
}

// Windows of every raised top at seeded sizes, slopes and places on a
// straight wall, at divisions of their curved pieces from 2 to 1,024: the
// wall closed with one hole through it, the hole the drill outline's
// polygon (at least the inscribed polygon of the fewest chords, at most the
// exact outline), and the window's solids closed and facing out.
TEST(WallOpenings, RaisedTopsOfAnyDivisionCutTheirOutline)
{
    Library library;
    orbak_testing::TempDir dir;
    struct Top {
        int top;
        std::vector<int> sides;
    };
    const Top tops[] = {
        {1, {2}}, {3, {2}}, {4, {2}}, {2, {2, 3, 8, 9, 16, 64, 256, 1024}}, {5, {2, 5, 9, 64, 1024}}, {6, {2, 7, 16, 300}},
    };
    std::uint32_t s = 0x70b5eed5u;
    for (const Top& top : tops)
        for (const int sides : top.sides) {
            // Arches the whole range of slopes, a half disc among them;
            // triangles below their steepest.
            const bool arch = top.top == 2 || top.top >= 5;
            const double slope = arch && Uniform(s, 0, 1) < 0.4 ? std::numbers::pi / 2
                                 : arch                        ? Round(Uniform(s, 0.2, 1.5), 0.01)
                                                               : Round(Uniform(s, 0.3, 1.1), 0.01);
            WallCase c;
            c.seed = s;
            c.width = Round(Uniform(s, 0.15, 0.4), 0.01);
            c.height = 3;
            c.clicks = {{-2, 0, 0}, {2, 0, 0}};
            Segment g;
            g.start = c.clicks[0];
            g.dir = {1, 0, 0};
            g.length = 4;
            c.segs.push_back(g);
            Opening o;
            o.side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
            o.u0 = Round(Uniform(s, 0.5, 2), 0.01);
            o.u1 = o.u0 + Round(Uniform(s, 0.5, 1.2), 0.01);
            o.v0 = Round(Uniform(s, 0.3, 1.0), 0.01);
            o.v1 = o.v0 + Round(Uniform(s, 0.5, 1.0), 0.01);
            // The top stays below the wall's.
            const double rise = TopOutlineArea(top.top, slope, o.u1 - o.u0, 1, sides).rise;
            o.v1 = std::min(o.v1, Round(c.height - 0.15 - rise, 0.01));
            c.openings.push_back(o);
            std::ostringstream what;
            what << c.Text() << "; top " << top.top << " slope " << slope << " sides " << sides;
            SCOPED_TRACE(what.str());
            // The finest arches take minutes under the sanitizer; the draws
            // above keep the other rows' cases.
            if (kUnderAsan && sides > 256)
                continue;
            const std::string at = dir.File(std::to_string(top.top) + "-" + std::to_string(sides));
            Drawn d("top " + std::to_string(top.top) + " sides " + std::to_string(sides));
            Draw(c, d, at);
            if (HasFatalFailure())
                return;
            ASSERT_EQ(d.openings.size(), 1u);
            Node* win = d.openings[0];
            d.drive.Set(win, "Top", top.top);
            d.drive.Set(win, "Top Slope", slope);
            d.drive.Set(win, "Sides per Seg", sides);
            const Rect& r = d.rects[0];
            const OutlineArea area = TopOutlineArea(top.top, slope, r.u1 - r.u0, r.v1 - r.v0, sides);
            const Written w = WriteObjs(d.drive.Doc(), at + "/cut");
            const Mesh wall = MeshOf(w, OfType(d.drive.Doc(), kWallType)[0]);
            EXPECT_TRUE(orbak_objcheck::IsClosed(wall));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(wall), 0);
            const double hole = (c.width * c.height * 4 - orbak_objcheck::SignedVolume(wall)) / c.width;
            // The merge of the cut's pieces may move the outline by the cut's
            // tolerance, a ten-thousandth of the wall's diagonal.
            const double tol = std::sqrt(16 + c.height * c.height + c.width * c.width) / 10000;
            const double slack = tol * 2 * (r.u1 - r.u0 + r.v1 - r.v0 + area.rise);
            EXPECT_GE(hole, area.polygon - slack);
            EXPECT_LE(hole, area.exact + slack);
            for (const Mesh& part : orbak_objcheck::measure::Parts(MeshOf(w, win))) {
                EXPECT_TRUE(orbak_objcheck::IsClosed(part));
                EXPECT_GT(orbak_objcheck::SignedVolume(part), 0);
            }
        }
}

namespace {

// The wall's mesh as the host holds it, in its own frame, read in place.
Mesh HostMesh(Document* doc)
{
    Mesh m;
    for (const orbak_host::Shown& shown : orbak_host::ShownObjects(H(), doc)) {
        if (shown.source == nullptr || shown.source->type != kWallType)
            continue;
        const orbak_host::ObjMesh o = orbak_host::ShownObjMesh(H(), shown);
        const std::size_t base = m.v.size();
        for (std::int32_t i = 0; i < o.point_count; i++)
            m.v.push_back({o.points[3 * i], o.points[3 * i + 1], o.points[3 * i + 2]});
        for (std::int32_t i = 0; i < o.polygon_count; i++) {
            const std::int32_t* q = o.polygons + 4 * i;
            std::vector<int> face{int(base) + q[0], int(base) + q[1], int(base) + q[2]};
            if (q[3] != q[2])
                face.push_back(int(base) + q[3]);
            m.f.push_back(face);
        }
    }
    return m;
}

// The mesh's points, rounded, in order, and its faces as sorted lists of
// rounded corners: equal for equal meshes whatever their numbering.
std::pair<std::vector<std::array<long long, 3>>, std::vector<std::vector<std::array<long long, 3>>>>
MeshKey(const Mesh& m)
{
    const auto key = [&](int i) {
        const auto& p = m.v[std::size_t(i)];
        return std::array<long long, 3>{std::llround(p[0] * 1e7), std::llround(p[1] * 1e7), std::llround(p[2] * 1e7)};
    };
    std::vector<std::array<long long, 3>> pnts;
    for (std::size_t i = 0; i < m.v.size(); i++)
        pnts.push_back(key(int(i)));
    std::sort(pnts.begin(), pnts.end());
    std::vector<std::vector<std::array<long long, 3>>> faces;
    for (const std::vector<int>& f : m.f) {
        std::vector<std::array<long long, 3>> c;
        for (const int i : f)
            c.push_back(key(i));
        std::sort(c.begin(), c.end());
        faces.push_back(c);
    }
    std::sort(faces.begin(), faces.end());
    return {pnts, faces};
}

// The kinds of crowded layouts on one straight wall.
enum LayoutKind { kTopsLined, kSillsLined, kTwoStoreys, kThreeStoreys, kBothFaces, kMixedRow, kKinds };

// 3 to 12 openings: a row whose tops or sills line up (window-doors among
// the windows take the row's top), a grid of two or three storeys whose
// columns line up their sides, a row on both faces, or a row whose
// neighbours take each other's top or sill height. Every opening lies
// inside the face, 0.3 at least from its neighbours on its face. raised:
// the opening that gets a raised top, -1 for none; top: which one, a
// triangle (1) or a triangle to the right or left (3, 4), of the default
// slope, 45 degrees.
struct Layout {
    WallCase c;
    int kind = 0;
    int raised = -1;
    int top = 1;
};
// How far the top rises above a window of width w, and the area it adds.
double TopRise(int top, double w) { return top == 1 ? w / 2 : w; }
double TopArea(int top, double w) { return top == 1 ? w * w / 4 : w * w / 2; }
Layout CrowdedLayout(std::uint32_t seed)
{
    Layout l;
    std::uint32_t s = seed;
    l.kind = int(seed % kKinds);
    const int storeys = l.kind == kTwoStoreys ? 2 : l.kind == kThreeStoreys ? 3 : 1;
    const int count = 3 + Pick(s, 10);
    const int cols = storeys == 1 ? count : std::max(2, (count + storeys - 1) / storeys);
    WallCase& c = l.c;
    c.seed = seed;
    c.width = Round(Uniform(s, 0.12, 0.4), 0.01);
    const double storey = Round(Uniform(s, 2.4, 3.0), 0.05);
    c.height = storey * storeys;
    const double slot = Round(Uniform(s, 0.9, 1.4), 0.05);
    const double length = Round(cols * slot + 0.8, 0.1);
    const V3 start{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
    c.clicks = {start, start + (Uniform(s, 0, 1) < 0.5 ? V3{length, 0, 0} : V3{0, 0, length})};
    AddSegments(c);
    const int side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
    const double w = Round(Uniform(s, 0.3, slot - 0.3), 0.01);
    const double h = Round(Uniform(s, 0.5, std::min(1.6, storey - 0.9)), 0.01);
    const double sill = Round(Uniform(s, 0.3, storey - h - 0.4), 0.01);
    for (int k = 0; k < count; k++) {
        Opening o;
        o.side = l.kind == kBothFaces && k % 2 == 1 ? -side : side;
        const int col = storeys == 1 ? k : k % cols, row = storeys == 1 ? 0 : k / cols;
        if (row >= storeys)
            break;
        const double ow = storeys > 1 ? w : Round(Uniform(s, 0.3, slot - 0.3), 0.01);
        o.u0 = Round(0.4 + slot * col + Uniform(s, 0, slot - 0.3 - ow), 0.01);
        if (storeys > 1)
            o.u0 = Round(0.4 + slot * col + (slot - 0.3 - w) / 2, 0.01);
        o.u1 = o.u0 + ow;
        const double oh = storeys > 1 ? h : Round(Uniform(s, 0.4, std::min(1.6, storey - 0.9)), 0.01);
        o.door = storeys == 1 && l.kind != kSillsLined && Uniform(s, 0, 1) < 0.2;
        if (storeys > 1)
            o.v0 = row * storey + sill;
        else if (l.kind == kTopsLined)
            o.v0 = std::max(0.3, sill + h - oh);
        else if (l.kind == kSillsLined)
            o.v0 = sill;
        else
            o.v0 = Round(Uniform(s, 0.3, storey - oh - 0.4), 0.01);
        if (l.kind == kMixedRow && k > 0 && Uniform(s, 0, 1) < 0.6) {
            const Opening& prev = c.openings.back();
            const double v0 = Uniform(s, 0, 1) < 0.5 ? prev.v1 - oh : prev.v0;
            if (v0 >= 0.3 && v0 + oh <= storey - 0.4)
                o.v0 = v0;
        }
        o.v1 = std::min(o.v0 + oh, (row + 1) * storey - 0.3);
        if (o.door) {
            // A window-door reaches from a step above the floor (beyond the
            // snap to the floor's edge) to the row's top.
            o.v0 = Round(Uniform(s, 0.15, 0.25), 0.01);
            o.v1 = std::max(o.v1, std::min(o.v0 + 1.2, storey - 0.3));
        }
        o.v0 = Round(o.v0, 0.01);
        o.v1 = Round(o.v1, 0.01);
        c.openings.push_back(o);
    }
    // Below the wall's top and the sill of the storey above.
    const auto fits = [&](const Opening& o, double rise) {
        return o.v1 + rise < c.height - 0.2 &&
               (storeys == 1 || o.v1 + rise < std::floor(o.v0 / storey + 1) * storey + sill - 0.2);
    };
    if (Uniform(s, 0, 1) < 0.3) {
        const int k = Pick(s, int(c.openings.size()));
        const Opening& o = c.openings[std::size_t(k)];
        if (!o.door && fits(o, TopRise(1, o.u1 - o.u0)))
            l.raised = k;
    }
    // Drawn last, so that the layouts before are those of the same seeds.
    if (l.raised != -1) {
        const int top = 1 + Pick(s, 3);
        const Opening& o = c.openings[std::size_t(l.raised)];
        l.top = top == 1 || !fits(o, TopRise(top + 1, o.u1 - o.u0)) ? 1 : top + 1;
    }
    return l;
}

// The layout drawn in the given order of its openings: the wall closed,
// with a hole per opening and the volume its rectangles (and the triangle
// top) leave; the mesh and the rectangles the tools hold, in layout order.
struct DrawnLayout {
    Mesh wall;
    std::vector<Rect> rects;
};
DrawnLayout DrawLayout(const Layout& l, const std::vector<int>& order, const std::string& dir, bool check_uncut = false)
{
    DrawnLayout out;
    WallCase c = l.c;
    c.openings.clear();
    for (const int k : order)
        c.openings.push_back(l.c.openings[std::size_t(k)]);
    // A top typed on a window becomes the default of the next ones.
    Library::ResetDefaults();
    Drawn d("layout " + std::to_string(c.seed));
    Draw(c, d, dir, check_uncut);
    if (testing::Test::HasFatalFailure())
        return out;
    out.rects.resize(order.size());
    for (std::size_t i = 0; i < order.size(); i++) {
        out.rects[std::size_t(order[i])] = d.rects[i];
        if (order[i] == l.raised)
            d.drive.Set(d.openings[i], "Top", l.top);
    }
    // Settled: an evaluation with nothing changed builds nothing again.
    EXPECT_EQ(H().Evaluate(), 1);
    out.wall = HostMesh(d.drive.Doc());
    Expected e = Expect(c, d.Cuts());
    if (l.raised != -1) {
        const Rect& r = out.rects[std::size_t(l.raised)];
        e.volume -= c.width * TopArea(l.top, r.u1 - r.u0);
    }
    EXPECT_EQ(e.euler, (c.locked ? 0 : 2) - 2 * long(order.size()));
    EXPECT_TRUE(orbak_objcheck::IsClosed(out.wall));
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(out.wall), e.euler);
    EXPECT_NEAR(orbak_objcheck::SignedVolume(out.wall), e.volume, 1e-6 * std::max(1.0, e.volume));
    return out;
}

std::uint32_t LayoutSeed(std::uint32_t k) { return 0x1a70u * 65536u + 7919u * k; }

// The host's call log, kept whole, would grow by megabytes a layout: each
// layout's mark forgets the calls before it.
struct DroppedLog {
    DroppedLog() { H().DropLog(); }
    ~DroppedLog() { H().KeepLog(); }
    DroppedLog(const DroppedLog&) = delete;
    DroppedLog& operator=(const DroppedLog&) = delete;
};

// The layout drawn in its order (the uncut wall checked first with
// check_uncut) and in the reverse order, each checked; where both drew the
// same rectangles, the same points, and true.
bool DrawInBothOrders(const Layout& l, const std::string& at, bool check_uncut)
{
    std::vector<int> order(l.c.openings.size());
    std::iota(order.begin(), order.end(), 0);
    const DrawnLayout a = DrawLayout(l, order, at, check_uncut);
    std::reverse(order.begin(), order.end());
    const DrawnLayout b = DrawLayout(l, order, at + "r");
    if (testing::Test::HasFatalFailure())
        return false;
    for (std::size_t i = 0; i < a.rects.size(); i++)
        if (std::fabs(a.rects[i].u0 - b.rects[i].u0) >= 1e-9 || std::fabs(a.rects[i].u1 - b.rects[i].u1) >= 1e-9 ||
            std::fabs(a.rects[i].v0 - b.rects[i].v0) >= 1e-9 || std::fabs(a.rects[i].v1 - b.rects[i].v1) >= 1e-9)
            return false;
    EXPECT_EQ(MeshKey(a.wall).first, MeshKey(b.wall).first) << "the points of the two orders";
    return true;
}

// The layouts from first on, count of them, each drawn in its order and in
// the reverse order: each wall closed, with a hole per opening and the
// volume its rectangles leave, whatever the bridges of its faces; where
// both orders drew the same rectangles, the same points.
void ExpectCrowdedLayouts(std::uint32_t first, std::uint32_t count)
{
    orbak_testing::TempDir dir;
    std::vector<int> kinds(kKinds, 0);
    int same_rects = 0, doors = 0, raised = 0, leaning = 0;
    const DroppedLog dropped;
    for (std::uint32_t k = first; k < first + count; k++) {
        H().Mark("layout " + std::to_string(k));
        const Layout l = CrowdedLayout(LayoutSeed(k));
        SCOPED_TRACE(l.c.Text() + "; kind " + std::to_string(l.kind) + ", raised " + std::to_string(l.raised) +
                     ", top " + std::to_string(l.top));
        const bool same = DrawInBothOrders(l, dir.File(std::to_string(k)), false);
        if (testing::Test::HasFatalFailure())
            return;
        kinds[std::size_t(l.kind)]++;
        raised += l.raised != -1;
        leaning += l.top != 1;
        for (const Opening& o : l.c.openings)
            doors += o.door;
        same_rects += same;
    }
    for (int kind = 0; kind < kKinds; kind++)
        EXPECT_GE(kinds[std::size_t(kind)], int(count) / kKinds - 1) << kind;
    // A press within the snap of a neighbour's corner lands there in one
    // order only: those layouts draw other rectangles in the other.
    EXPECT_GE(same_rects, int(count) / 4);
    EXPECT_GE(doors, int(count) / 10);
    EXPECT_GE(raised, int(count) / 10);
    EXPECT_GE(leaning, int(count) / 30);
}

} // namespace

// Crowded faces: seeded layouts of 3 to 12 openings on one straight wall
// (rows with tops or sills lined up, grids of two and three storeys, rows
// on both faces, window-doors among windows, raised tops), each drawn in
// two orders.
TEST(WallOpenings, CrowdedLayoutsInEitherOrderCutAHolePerOpening)
{
    const std::uint32_t count = kUnderAsan ? 12 : 50;
    Library library;
    ExpectCrowdedLayouts(0, count);
}

// Holes in rows and grids, the new one level with its neighbours' edges:
// the test whether a ring lies in a hole already taken runs from the ring's
// corner along those edges, and the new hole was taken for one inside its
// neighbour and left out of the face.
TEST(WallOpenings, ANewHoleLevelWithItsNeighboursIsCutBesideThem)
{
    Library library;
    for (const std::uint32_t k : {54u, 69u, 73u})
        ExpectCrowdedLayouts(k, 1);
}

// A seeded walk of widths and heights typed into a row of openings, and of
// undos of them, one or two before the host evaluates: at every state the
// wall is closed with a hole per opening, loses what the rectangles cover,
// and has the points of the wall on which the same rectangles are drawn
// afresh.
TEST(WallOpenings, EveryStateOfAWalkOfEditsAndUndosHasTheMeshOfItsOpeningsDrawnAfresh)
{
    Library library;
    orbak_testing::TempDir dir;
    WallCase c;
    c.width = 0.25;
    c.height = 2.8;
    c.clicks = {{-3, 0, 0}, {3, 0, 0}};
    AddSegments(c);
    // In slots of 1.5, so that what a walk types keeps them apart; a
    // window-door among them.
    for (int k = 0; k < 4; k++) {
        Opening o;
        o.door = k == 2;
        o.u0 = 0.45 + 1.5 * k, o.u1 = o.u0 + 0.7;
        o.v0 = o.door ? 0.25 : 0.9, o.v1 = o.door ? 2.05 : 1.9;
        c.openings.push_back(o);
    }
    Drawn d("walk");
    Draw(c, d, dir.File("drawn"), false);
    ASSERT_FALSE(HasFatalFailure());
    std::uint32_t s = 0x5a1c0de5u;
    int edits = 0, undos = 0;
    for (int step = 0; step < 16; step++) {
        std::string what;
        if (edits > undos && Uniform(s, 0, 1) < 0.35) {
            what = UndoOnceOrTwice(d.drive, s, edits, undos);
        } else {
            const std::size_t k = std::size_t(Pick(s, 4));
            const bool width = Uniform(s, 0, 1) < 0.5;
            const double value = width ? Round(Uniform(s, 0.4, 0.9), 0.01)
                                       : Round(c.openings[k].door ? Uniform(s, 1.2, 1.8) : Uniform(s, 0.5, 1.2), 0.01);
            d.drive.Set(d.openings[k], width ? "Width" : "Height", value);
            edits++;
            what = "opening " + std::to_string(k) + (width ? " width " : " height ") + std::to_string(value);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        WallCase f = c;
        for (std::size_t i = 0; i < d.openings.size(); i++) {
            d.rects[i] = RectOf(d.openings[i], c.segs[0]);
            f.openings[i].u0 = d.rects[i].u0, f.openings[i].u1 = d.rects[i].u1;
            f.openings[i].v0 = d.rects[i].v0, f.openings[i].v1 = d.rects[i].v1;
        }
        const Mesh walked = HostMesh(d.drive.Doc());
        const Expected e = Expect(c, d.Cuts());
        EXPECT_EQ(e.euler, -6);
        EXPECT_TRUE(orbak_objcheck::IsClosed(walked));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(walked), e.euler);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(walked), e.volume, 1e-9);
        Drawn fresh("fresh " + std::to_string(step));
        Draw(f, fresh, dir.File("fresh" + std::to_string(step)), false);
        ASSERT_FALSE(HasFatalFailure());
        for (std::size_t i = 0; i < d.rects.size(); i++) {
            ASSERT_NEAR(fresh.rects[i].u0, d.rects[i].u0, 1e-9) << i;
            ASSERT_NEAR(fresh.rects[i].u1, d.rects[i].u1, 1e-9) << i;
            ASSERT_NEAR(fresh.rects[i].v0, d.rects[i].v0, 1e-9) << i;
            ASSERT_NEAR(fresh.rects[i].v1, d.rects[i].v1, 1e-9) << i;
        }
        EXPECT_EQ(MeshKey(walked).first, MeshKey(HostMesh(fresh.drive.Doc())).first);
        H().SetActive(d.drive.Doc());
    }
    EXPECT_GE(undos, 3);
}

// The table of crowded layouts after the first ones above, 2,000 of them,
// in shards that ctest runs side by side; under the sanitizers a few of
// each shard.
constexpr std::uint32_t kTableFirst = 50, kTableLayouts = 2000, kTableShards = 8;
class CrowdedLayoutTable : public testing::TestWithParam<std::uint32_t> {};
TEST_P(CrowdedLayoutTable, InEitherOrderCutAHolePerOpening)
{
    const std::uint32_t per = kTableLayouts / kTableShards;
    Library library;
    ExpectCrowdedLayouts(kTableFirst + GetParam() * per, kUnderAsan ? 3 : per);
}
INSTANTIATE_TEST_SUITE_P(Shards, CrowdedLayoutTable, testing::Range(0u, kTableShards));

namespace {

// A closed wall round a convex ring of 4 to 8 corners (a third of the rings
// of four a rectangle along the axes, the others at a slant; without slant
// every ring a rectangle along the axes), with 3 to 12
// windows and window-doors on the faces of its segments, either face, some
// within 0.12 to 0.3 of the end of a corner's mitre on their face (beyond
// the snap): there a hole through the wall still misses the mitre. On one
// segment the openings lie 0.3 apart whatever their faces, since each drills
// through the wall; some take the top or the sill of the one before.
Layout RingLayout(std::uint32_t seed, bool slant)
{
    Layout l;
    std::uint32_t s = seed;
    WallCase& c = l.c;
    c.seed = seed;
    c.locked = true;
    c.width = Round(Uniform(s, 0.12, 0.4), 0.01);
    c.height = Round(Uniform(s, 2.4, 3.0), 0.05);
    const int drawn = 4 + Pick(s, 5);
    const bool square = !slant || (drawn == 4 && Uniform(s, 0, 1) < 0.35);
    const int sides = square ? 4 : drawn;
    l.kind = sides;
    const V3 centre{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
    if (square) {
        const double a = Round(Uniform(s, 3, 5.5), 0.1), b = Round(Uniform(s, 3, 5.5), 0.1);
        c.clicks = {centre, centre + V3{a, 0, 0}, centre + V3{a, 0, b}, centre + V3{0, 0, b}};
    } else {
        // Corners round an ellipse, drawn again until the ring turns the
        // same way at every corner, by 0.2 at least, on sides of 1.6 or more.
        for (bool fits = false; !fits;) {
            c.clicks = EllipseCorners(s, centre, sides, 2.4, 4.5, 0.25);
            fits = true;
            for (int i = 0; i < sides && fits; i++) {
                const V3 p = c.clicks[std::size_t(i)], q = c.clicks[std::size_t((i + 1) % sides)],
                         r = c.clicks[std::size_t((i + 2) % sides)];
                const V3 e = q - p, f = r - q;
                const double le = std::sqrt(Dot(e, e)), lf = std::sqrt(Dot(f, f));
                fits = le >= 1.6 && (e.x * f.z - e.z * f.x) / (le * lf) > std::sin(0.2) && Dot(e, f) > -0.98 * le * lf;
            }
        }
    }
    AddSegments(c);
    // Each segment's stretch clear of its corners' mitres by 0.12, on both
    // faces: half the width times the tangent of half the turn.
    const std::size_t n = std::size_t(sides);
    std::vector<double> lo(n, 0.0), hi(n, 0.0);
    std::vector<int> room(n, 0), per(n, 0);
    const auto mitre = [&](int i) {
        const V3 a = c.segs[std::size_t((i + sides - 1) % sides)].dir, b = c.segs[std::size_t(i)].dir;
        return c.width / 2 * std::tan(std::acos(std::clamp(Dot(a, b), -1.0, 1.0)) / 2);
    };
    for (int i = 0; i < sides; i++) {
        lo[std::size_t(i)] = mitre(i) + 0.12;
        hi[std::size_t(i)] = c.segs[std::size_t(i)].length - mitre((i + 1) % sides) - 0.12;
        room[std::size_t(i)] = int((hi[std::size_t(i)] - lo[std::size_t(i)] + 0.3) / 0.6);
    }
    const int count = 3 + Pick(s, 10);
    for (int k = 0, at = Pick(s, sides), placed = 0; placed < count && k < count * sides; k++, at = (at + 1) % sides)
        if (per[std::size_t(at)] < room[std::size_t(at)]) {
            per[std::size_t(at)]++;
            placed++;
        }
    for (int g = 0; g < sides; g++) {
        const int m = per[std::size_t(g)];
        const double slot = (hi[std::size_t(g)] - lo[std::size_t(g)] + 0.3) / std::max(m, 1);
        for (int k = 0; k < m; k++) {
            Opening o;
            o.seg = g;
            o.side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
            o.door = Uniform(s, 0, 1) < 0.2;
            const double a = lo[std::size_t(g)] + slot * k, b = a + slot - 0.3;
            const double w = std::floor(Uniform(s, 0.3, std::min(1.6, b - a)) * 100) / 100;
            const double where = Uniform(s, 0, 1);
            if (k == 0 && where < 0.4)
                o.u0 = a + Uniform(s, 0, std::min(0.18, b - a - w));  // near the start's corner
            else if (k == m - 1 && where > 0.6)
                o.u0 = b - w - Uniform(s, 0, std::min(0.18, b - a - w));  // near the end's
            else
                o.u0 = a + Uniform(s, 0, b - a - w);
            o.u0 = std::clamp(Round(o.u0, 0.01), a, b - w);
            o.u1 = o.u0 + w;
            const double h = Round(Uniform(s, 0.4, std::min(1.8, c.height - 0.9)), 0.01);
            o.v0 = Round(Uniform(s, 0.3, c.height - 0.3 - h), 0.01);
            if (!c.openings.empty() && c.openings.back().seg == g && Uniform(s, 0, 1) < 0.4) {
                const Opening& prev = c.openings.back();
                const double v0 = Uniform(s, 0, 1) < 0.5 ? prev.v1 - h : prev.v0;
                if (v0 >= 0.3 && v0 + h <= c.height - 0.3)
                    o.v0 = v0;
            }
            o.v1 = o.v0 + h;
            if (o.door) {
                o.v0 = Round(Uniform(s, 0.15, 0.25), 0.01);
                o.v1 = std::min(std::max(o.v1, o.v0 + 1.6), c.height - 0.3);
            }
            o.v0 = Round(o.v0, 0.01);
            o.v1 = Round(o.v1, 0.01);
            c.openings.push_back(o);
        }
    }
    return l;
}

// The ring layouts from first on, count of them, each drawn in its order
// (the uncut ring checked first) and in the reverse order: each wall
// closed, a hole per opening through the ring and the volume the
// rectangles leave; where both orders drew the same rectangles, the same
// points.
void ExpectRingLayouts(std::uint32_t first, std::uint32_t count, bool slant)
{
    orbak_testing::TempDir dir;
    std::vector<int> sides(9, 0);
    int same_rects = 0, doors = 0, inner = 0, slanted = 0, near = 0;
    const DroppedLog dropped;
    for (std::uint32_t k = first; k < first + count; k++) {
        H().Mark("ring " + std::to_string(k));
        const Layout l = RingLayout(0x41a60000u + 7919u * k, slant);
        SCOPED_TRACE(l.c.Text());
        same_rects += DrawInBothOrders(l, dir.File(std::to_string(k)), true);
        if (testing::Test::HasFatalFailure())
            return;
        sides[std::size_t(l.kind)]++;
        for (const Opening& o : l.c.openings) {
            const Segment& g = l.c.segs[std::size_t(o.seg)];
            doors += o.door;
            inner += o.side == InnerSide(l.c, g);
            slanted += std::fabs(g.dir.x) < 0.999 && std::fabs(g.dir.z) < 0.999;
            near += o.u0 < 0.35 + l.c.width || o.u1 > g.length - 0.35 - l.c.width;
        }
    }
    // A few layouts (under the sanitizers) are too few to hold the mix the
    // table is drawn to cover; each of them is still checked above.
    if (count < 20)
        return;
    for (int n = 4; n <= 8; n++)
        EXPECT_GE(sides[std::size_t(n)], slant || n == 4 ? int(count) / 10 : 0) << n;
    EXPECT_GE(same_rects, int(count) / 4);
    EXPECT_GE(doors, int(count) / 2);
    EXPECT_GE(inner, int(count));
    EXPECT_GE(slanted, slant ? int(count) * 2 : 0);
    EXPECT_GE(near, int(count) / 2);
}

} // namespace

// A window-door, then a window beside it on the same face of a ring's
// segment at a slant: the window's frame leans off the level by round-off,
// and the rays that measure the wall from its corners run along the wall's
// top. Met there 1e15 away, the top was taken for the face the ray leaves
// through, and the drill reached as far: the wall came out open or with a
// hole too many.
TEST(WallOpenings, AWindowBesideAWindowDoorOnASlantedFaceDrillsOnlyItsHole)
{
    Library library;
    orbak_testing::TempDir dir;
    Layout l = RingLayout(0x41a60000u + 7919u * 13, true);
    const std::vector<Opening> all = l.c.openings;
    ASSERT_GE(all.size(), 5u);
    l.c.openings = {all[3], all[4]};
    ASSERT_TRUE(l.c.openings[0].door && !l.c.openings[1].door);
    ASSERT_EQ(l.c.openings[0].seg, l.c.openings[1].seg);
    SCOPED_TRACE(l.c.Text());
    DrawInBothOrders(l, dir.File("pair"), true);
}

// Crowded rings along the axes: 100 seeded rectangular closed walls with 3
// to 12 openings on both faces of their segments, the inner ones drawn from
// inside the room, some near a corner, each drawn in two orders, in shards
// that ctest runs side by side; under the sanitizers a few of each shard.
constexpr std::uint32_t kSquareRings = 100, kSquareRingShards = 4;
class CrowdedSquareRingTable : public testing::TestWithParam<std::uint32_t> {};
TEST_P(CrowdedSquareRingTable, InEitherOrderCutAHolePerOpening)
{
    const std::uint32_t per = kSquareRings / kSquareRingShards;
    Library library;
    ExpectRingLayouts(GetParam() * per, kUnderAsan ? 2 : per, false);
}
INSTANTIATE_TEST_SUITE_P(Shards, CrowdedSquareRingTable, testing::Range(0u, kSquareRingShards));

// The same on rings of 4 to 8 corners at a slant, 400 of them.
constexpr std::uint32_t kRingLayouts = 400, kRingShards = 8;
class CrowdedRingTable : public testing::TestWithParam<std::uint32_t> {};
TEST_P(CrowdedRingTable, InEitherOrderCutAHolePerOpening)
{
    const std::uint32_t per = kRingLayouts / kRingShards;
    Library library;
    ExpectRingLayouts(GetParam() * per, kUnderAsan ? 2 : per, true);
}
INSTANTIATE_TEST_SUITE_P(Shards, CrowdedRingTable, testing::Range(0u, kRingShards));

} // namespace WallOpenings_scenario_test
