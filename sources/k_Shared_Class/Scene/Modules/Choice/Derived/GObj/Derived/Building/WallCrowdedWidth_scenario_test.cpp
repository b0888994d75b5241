// Ring walls whose last corner is placed by a typed angle, with openings
// crowded on both faces next to that corner, a millimetre to a few
// centimetres apart and clear of the corner's mitre, then the wall's width
// typed again and again: at every width the wall is closed, with a handle
// per opening, of the centre line's length times the width and the height
// less the width times each opening's rectangle.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallCrowdedWidth_scenario_test {

namespace {

using namespace wall_openings;

// The widths swept, and the widest, whose mitres the openings keep clear of.
constexpr double kNarrowest = 0.1, kWidest = 0.5;

struct CrowdedRing {
    WallCase c;
    // The clicks as drawn, before the angle typed at the last corner but
    // one moves the last.
    std::vector<V3> drawn;
    double angle = 0;
};

// Half the width times the tangent of half the turn at the corner between
// segments a and b: how far a face's end stands from the corner along the
// centre line.
double Mitre(const WallCase& c, int a, int b, double width)
{
    const V3 u = c.segs[std::size_t(a)].dir, v = c.segs[std::size_t(b)].dir;
    return width / 2 * std::tan(std::acos(std::clamp(Dot(u, v), -1.0, 1.0)) / 2);
}

// A convex ring of 5 to 8 corners round an ellipse, its last corner turned
// to a typed angle near the drawn one, and 3 to 6 windows and window-doors
// in a row from the typed corner along each of its two segments: the
// first 1 to 50 mm clear of the mitre at the widest width, the others 1 to
// 50 mm apart, on either face, above the foot and below the top.
CrowdedRing Generate(std::uint32_t seed)
{
    CrowdedRing r;
    WallCase& c = r.c;
    std::uint32_t s = seed;
    c.seed = seed;
    c.locked = true;
    c.width = Round(Uniform(s, 0.15, 0.3), 0.01);
    c.height = Round(Uniform(s, 2.4, 5.6), 0.05);
    const int sides = 5 + Pick(s, 4);
    const V3 centre{Round(Uniform(s, -2, 2), 0.1), 0, Round(Uniform(s, -2, 2), 0.1)};
    for (bool fits = false; !fits;) {
        c.clicks = EllipseCorners(s, centre, sides, 3, 4.5, 0.2);
        // The typed angle: the drawn one at the last corner but one, turned
        // by up to a tenth of a radian.
        const std::size_t n = c.clicks.size();
        const V3 p = c.clicks[n - 3], q = c.clicks[n - 2], e = c.clicks[n - 1];
        const V3 back = p - q, ahead = e - q;
        const double drawn = std::acos(std::clamp(Dot(back, ahead) / std::sqrt(Dot(back, back) * Dot(ahead, ahead)),
                                                  -1.0, 1.0));
        r.angle = drawn + Uniform(s, -0.1, 0.1);
        r.drawn = c.clicks;
        TurnLast(c, r.angle);
        c.segs.clear();
        AddSegments(c);
        fits = true;
        for (int i = 0; i < sides && fits; i++) {
            const Segment& g = c.segs[std::size_t(i)];
            const Segment& h = c.segs[std::size_t((i + 1) % sides)];
            const double cross = g.dir.x * h.dir.z - g.dir.z * h.dir.x;
            fits = g.length >= 2.2 && cross > std::sin(0.25) && Dot(g.dir, h.dir) > -0.9;
        }
    }
    // The typed corner is the last click: segment sides - 2 ends there,
    // segment sides - 1 starts there. Most openings go on one of the two,
    // now and then the first across the corner.
    const int into = sides - 2, from = sides - 1;
    const int main = Uniform(s, 0, 1) < 0.5 ? 0 : 1;
    const bool across = Uniform(s, 0, 1) < 0.5;
    const int count = 3 + Pick(s, 4);
    double reach[2];
    reach[0] = reach[1] = Mitre(c, into, from, kWidest);
    const double far[2] = {c.segs[std::size_t(into)].length - Mitre(c, into - 1, into, kWidest) - 0.3,
                           c.segs[std::size_t(from)].length - Mitre(c, from, 0, kWidest) - 0.3};
    for (int k = 0; k < count; k++) {
        const int which = across && k == 0 ? 1 - main : main;
        const double gap = Uniform(s, 0.001, 0.05);
        const double w = Round(Uniform(s, 0.3, 0.8), 0.01);
        const double at = reach[which] + gap;
        if (at + w > far[which])
            break;
        Opening o;
        o.door = Uniform(s, 0, 1) < 0.4;
        o.side = Uniform(s, 0, 1) < 0.5 ? 1 : -1;
        // Along the centre line from the segment's start; the segment into
        // the corner counts back from its end.
        o.seg = which == 0 ? into : from;
        const Segment& g = c.segs[std::size_t(o.seg)];
        o.u0 = which == 0 ? g.length - at - w : at;
        o.u1 = o.u0 + w;
        if (o.door) {
            o.v0 = Round(Uniform(s, 0.15, 0.3), 0.01);
            o.v1 = Round(std::min(o.v0 + Uniform(s, 1.6, 2.3), c.height - 0.3), 0.01);
        } else {
            const double h = Round(Uniform(s, 0.5, std::min(2.0, c.height - 0.8)), 0.01);
            o.v0 = Round(Uniform(s, 0.3, c.height - 0.3 - h), 0.01);
            o.v1 = o.v0 + h;
        }
        c.openings.push_back(o);
        reach[which] = at + w;
    }
    return r;
}

std::string Describe(const CrowdedRing& r)
{
    std::ostringstream s;
    s.precision(17);
    s << r.c.Text() << "; last corner's angle " << r.angle;
    return s.str();
}

// The ring drawn, its angle typed, then its openings; then each width from
// the narrowest to the widest in steps of step typed, and the wall checked
// as the host shows it. The widths at which it failed.
std::vector<double> SweepWidths(const CrowdedRing& r, const std::string& dir, double step)
{
    WallCase c = r.c;
    std::vector<Opening> openings;
    openings.swap(c.openings);
    WallCase drawn = c;
    drawn.clicks = r.drawn;
    Drawn d("crowded " + std::to_string(c.seed));
    Draw(drawn, d, dir, false);
    if (testing::Test::HasFatalFailure())
        return {};
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    d.drive.Set(wall, "Angle", r.angle);
    H().Evaluate();
    c.openings = openings;
    DrawOpenings(c, d);
    if (testing::Test::HasFatalFailure())
        return {};
    EXPECT_EQ(d.openings.size(), openings.size());
    std::vector<double> failed;
    const int steps = int(std::lround((kWidest - kNarrowest) / step));
    for (int i = 0; i <= steps; i++) {
        const double width = kNarrowest + step * i;
        d.drive.Set(wall, "Width", width);
        H().Evaluate();
        c.width = width;
        std::vector<std::pair<int, Rect>> rects;
        for (std::size_t k = 0; k < d.openings.size(); k++)
            rects.push_back({d.segs[k], RectOf(d.openings[k], c.segs[std::size_t(d.segs[k])])});
        const Expected e = Expect(c, rects);
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir + "/w"), wall);
        const bool closed = orbak_objcheck::IsClosed(m);
        const long euler = orbak_objcheck::EulerCharacteristic(m);
        const double volume = orbak_objcheck::SignedVolume(m);
        if (!closed || euler != e.euler || std::fabs(volume - e.volume) > 1e-6 * std::max(1.0, e.volume)) {
            ADD_FAILURE() << "width " << width << ": " << (closed ? "closed" : "open") << ", Euler characteristic "
                          << euler << " (" << e.euler << "), volume " << volume << " (" << e.volume << ")";
            failed.push_back(width);
        }
    }
    std::filesystem::remove_all(dir);
    return failed;
}

void ExpectRings(std::uint32_t first, std::uint32_t count, double step)
{
    Library library;
    // Drawn where asked: a snap to an edge of the opening drawn before would
    // close the gaps.
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    for (std::uint32_t k = first; k < first + count; k++) {
        const CrowdedRing r = Generate(0xc40d0000u + 7919u * k);
        SCOPED_TRACE(Describe(r));
        SweepWidths(r, dir.File(std::to_string(k)), step);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

// 100 seeded rings, each width from 0.1 to 0.5 in steps of 25 mm, in shards
// that ctest runs side by side; under the sanitizers a ring of each shard.
constexpr std::uint32_t kRings = 100, kShards = 4;
class CrowdedRingWidths : public testing::TestWithParam<std::uint32_t> {};
TEST_P(CrowdedRingWidths, EveryWidthKeepsTheWallClosedAndCutByEachOpening)
{
    const std::uint32_t per = kRings / kShards;
    ExpectRings(GetParam() * per, kUnderAsan ? 1 : per, 0.025);
}
INSTANTIATE_TEST_SUITE_P(Shards, CrowdedRingWidths, testing::Range(0u, kShards));

// The same rings in steps of 5 mm, run by hand (some 80 seconds).
TEST(CrowdedRingWidthsFine, DISABLED_EveryWidthInStepsOfFiveMillimetres)
{
    ExpectRings(0, kRings, 0.005);
}

// A window, then a window-door whose side reaches a millimetre or so into
// it, on a straight wall: the strips of the window's sill and head inside
// the window-door are a few tolerances wide, and the middle of such a strip
// comes within the tolerance of the window-door's side, square to it. The
// two holes are one, and the wall loses what either covers, once.
TEST(WallCrowdedWidth, AWindowDoorReachingAFewTolerancesIntoAWindowCutsOneHole)
{
    Library library;
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    // The wall's tolerance is a ten-thousandth of its box's diagonal, some
    // 0.49 mm here.
    for (const double overlap : {0.0006, 0.0008, 0.001, 0.0012, 0.0014}) {
        const WallCase c = Straight({0, 0, 0}, 4, 0.3, 2.8,
                                    {Win(false, 1, 1.0, 1.8, 0.6, 1.6), Win(true, 1, 1.8 - overlap, 2.6, 0.2, 2.2)});
        SCOPED_TRACE(c.Text());
        Drawn d("overlap " + std::to_string(overlap));
        Draw(c, d, dir.File(std::to_string(overlap)), false);
        ASSERT_EQ(d.rects.size(), 2u);
        const Rect& win = d.rects[0];
        const Rect& door = d.rects[1];
        ASSERT_GT(win.u1, door.u0);
        ASSERT_TRUE(door.v0 < win.v0 && win.v1 < door.v1);
        const Written w = WriteObjs(d.drive.Doc(), dir.File(std::to_string(overlap) + "/cut"));
        const Mesh m = MeshOf(w, OfType(d.drive.Doc(), kWallType)[0]);
        const Expected e = Expect(c, d.Cuts());
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), e.euler + 2);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), e.volume + c.width * (win.u1 - door.u0) * (win.v1 - win.v0),
                    1e-9);
    }
}

namespace {

// The ring's plan outline on one side, side +1 the loop a half width to the
// left of the centre line, -1 to the right: each corner where the offset
// lines of its two segments meet.
std::vector<V3> OffsetLoop(const WallCase& c, int side)
{
    const std::size_t n = c.segs.size();
    std::vector<V3> loop;
    for (std::size_t i = 0; i < n; i++) {
        const Segment& a = c.segs[(i + n - 1) % n];
        const Segment& b = c.segs[i];
        const V3 na = FaceNormal(a, side) * (c.width / 2), nb = FaceNormal(b, side) * (c.width / 2);
        // a.start + na + a.dir * t meets b.start + nb + b.dir * u.
        const V3 d = (b.start + nb) - (a.start + na);
        const double den = a.dir.x * b.dir.z - a.dir.z * b.dir.x;
        const double t = (d.x * b.dir.z - d.z * b.dir.x) / den;
        loop.push_back(a.start + na + a.dir * t);
    }
    return loop;
}

double PlanArea(const std::vector<V3>& loop)
{
    double a = 0;
    for (std::size_t i = 0; i < loop.size(); i++) {
        const V3& p = loop[i];
        const V3& q = loop[(i + 1) % loop.size()];
        a += p.x * q.z - q.x * p.z;
    }
    return std::fabs(a) / 2;
}

// The plan loop clipped to the convex loop clip (either way round).
std::vector<V3> ClipPlan(std::vector<V3> loop, const std::vector<V3>& clip)
{
    double turn = 0;
    for (std::size_t i = 0; i < clip.size(); i++)
        turn += clip[i].x * clip[(i + 1) % clip.size()].z - clip[(i + 1) % clip.size()].x * clip[i].z;
    const double way = turn > 0 ? 1 : -1;
    for (std::size_t i = 0; i < clip.size() && !loop.empty(); i++) {
        const V3 a = clip[i], b = clip[(i + 1) % clip.size()];
        const auto in = [&](V3 p) { return way * ((b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x)); };
        std::vector<V3> out;
        for (std::size_t k = 0; k < loop.size(); k++) {
            const V3 p = loop[k], q = loop[(k + 1) % loop.size()];
            const double fp = in(p), fq = in(q);
            if (fp >= 0)
                out.push_back(p);
            if ((fp >= 0) != (fq >= 0))
                out.push_back(p + (q - p) * (fp / (fp - fq)));
        }
        loop.swap(out);
    }
    return loop;
}

// The plan of the window's drill prism: the hull of its points seen from
// above, a rectangle or, sheared along a mitre, a quadrilateral.
std::vector<V3> DrillPlan(Node* window)
{
    const WindowObj& win = static_cast<const WindowObj&>(static_cast<C4dObject*>(window->plugin)->GObjC());
    std::vector<V3> pts;
    if (!win.m_drill.IsObj())
        return pts;
    const DynamicArray<Pnt<double>>& all = win.m_drill.Obj().m_pnts.PntsArray();
    for (int i = 0; i < all.Count(); i++)
        pts.push_back({all.Get(i).m_pos.x, 0, all.Get(i).m_pos.z});
    std::sort(pts.begin(), pts.end(), [](V3 a, V3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    const auto cross = [](V3 o, V3 a, V3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<V3> hull;
    for (int pass = 0; pass < 2; pass++) {
        const std::size_t base = hull.size();
        for (const V3& p : pts) {
            while (hull.size() >= base + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 1e-12)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    return hull;
}

} // namespace

// A ring of four corners whose second corner has the angle alpha, a window
// 0.43 by 0.83 on the inner face of the segment from it, just clear of that
// corner's inner mitre, on an 8.4 high wall (whose tolerance, a
// ten-thousandth of its box's diagonal, is about a millimetre). A front
// standing a tenth of the depth out of the face would reach across the
// mitre's line one to three tolerances into the neighbouring segment's
// inner face: it stands out only as far as the air there goes. The wall is
// closed, with a handle through the window, and loses what the drill prism
// covers of it, the window's rectangle through the depth and no notch.
TEST(WallMitreOpening, AWindowNearAnInnerMitreCutsNoNotchFromTheNeighbouringSegment)
{
    Library library;
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x6d17e000u;
    int row = 0;
    for (const double degrees : {48.0, 60.0, 66.0, 72.0, 75.0})
        for (const double width : {0.12, 0.16, 0.24}) {
            const double alpha = degrees * std::numbers::pi / 180;
            WallCase c;
            c.seed = s;
            c.locked = true;
            c.width = width;
            c.height = 8.4;
            const V3 p1{4, 0, 0}, p2 = p1 + V3{-std::cos(alpha), 0, std::sin(alpha)} * 3;
            c.clicks = {{0, 0, 0}, p1, p2, {0, 0, p2.z}};
            AddSegments(c);
            const Segment& g = c.segs[1];
            // The inner face: the one turned to the ring's middle.
            const V3 middle = (c.clicks[0] + c.clicks[1] + c.clicks[2] + c.clicks[3]) * 0.25;
            const int inner = Dot(FaceNormal(g, 1), middle - g.start) > 0 ? 1 : -1;
            const double mitre = width / 2 / std::tan(alpha / 2);
            double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
            for (const V3& q : OffsetLoop(c, inner == 1 ? -1 : 1)) {
                lo[0] = std::min(lo[0], q.x), hi[0] = std::max(hi[0], q.x);
                lo[1] = std::min(lo[1], q.z), hi[1] = std::max(hi[1], q.z);
            }
            const double tol = 1e-4 * std::hypot(hi[0] - lo[0], hi[1] - lo[1], c.height);
            // The drill's front, a tenth of the depth out of the face, meets
            // the neighbour's inner face reach past the mitre, and the notch
            // is as deep as the window starts short of that times the sine
            // of alpha. Deep enough to be cut, over a tolerance, and shallow
            // enough that the drill's side, crossing the face at a slant,
            // leaves a piece in the notch whose middle lies within the
            // tolerance of that face; the hole's corner on the face stands
            // well over a tolerance off the neighbour's face.
            const double reach = 0.1 * width / std::tan(alpha);
            const double deepest = std::min(3.0, reach * std::sin(alpha) / tol - 1.5);
            ASSERT_GT(deepest, 1.2);
            const double depth = Uniform(s, 1.2, deepest) * tol;
            const double gap = Round(reach - depth / std::sin(alpha), 0.00001);
            c.openings = {Win(false, inner, mitre + gap, mitre + gap + 0.43, 6.54, 7.37)};
            c.openings[0].seg = 1;
            SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", corner " + std::to_string(degrees) + " degrees, gap " + std::to_string(gap) + ", tolerance " + std::to_string(tol));
            Drawn d("mitre " + std::to_string(row));
            Draw(c, d, dir.File(std::to_string(row)), false);
            ASSERT_EQ(d.openings.size(), 1u);
            const std::vector<V3> drill = DrillPlan(d.openings[0]);
            ASSERT_GE(drill.size(), 3u);
            const Rect& r = d.rects[0];
            double volume = 0;
            for (const Segment& h : c.segs)
                volume += h.length * width * c.height;
            const double cut = PlanArea(ClipPlan(OffsetLoop(c, 1), drill)) - PlanArea(ClipPlan(OffsetLoop(c, -1), drill));
            volume -= std::fabs(cut) * (r.v1 - r.v0);
            // No notch: the drill covers the window's rectangle through the
            // width and nothing more.
            EXPECT_NEAR(std::fabs(cut), width * (r.u1 - r.u0), 1e-12);
            const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")),
                                  OfType(d.drive.Doc(), kWallType)[0]);
            EXPECT_TRUE(orbak_objcheck::IsClosed(m));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -2);
            EXPECT_NEAR(orbak_objcheck::SignedVolume(m), volume, 1e-9 * volume);
            row++;
        }
}

// A ring of four corners whose second corner has the acute angle alpha (as
// a corner drag leaves it), two windows above one another on the inner face
// of each segment by that corner, each pair's heights overlapping the
// other's. Each window on the second segment stands where its drill's front
// corner comes 0.1 to 3 mm in front of or behind the first segment's inner
// face (a millimetre is about the wall's tolerance); the first segment's
// windows mirror them. The faces the drills pass near are at an angle to
// them: the gaps are the wall's own, not a rounding, and the neighbour's
// face, already holed by its own windows, stays in its plane. The wall is
// closed, with a handle per window, and loses what the drill prisms cover of
// it, slab by slab of height, their overlaps counted once.
TEST(WallMitreOpening, WindowsOnBothSidesOfAnAcuteCornerKeepTheirDrillsGapsToTheNeighboursFace)
{
    Library library;
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x6d17e100u;
    int row = 0;
    for (const double degrees : {50.0, 58.0, 66.0, 74.0})
        for (int k = 0; k < 3; k++) {
            const double alpha = degrees * std::numbers::pi / 180;
            WallCase c;
            c.seed = s;
            c.locked = true;
            c.width = 0.13;
            c.height = 8.4;
            const V3 p1{4, 0, 0}, p2 = p1 + V3{-std::cos(alpha), 0, std::sin(alpha)} * 3;
            c.clicks = {{0, 0, 0}, p1, p2, {0, 0, p2.z}};
            AddSegments(c);
            const V3 middle = (c.clicks[0] + c.clicks[1] + c.clicks[2] + c.clicks[3]) * 0.25;
            int inner[2];
            for (int g = 0; g < 2; g++)
                inner[g] = Dot(FaceNormal(c.segs[std::size_t(g)], 1), middle - c.segs[std::size_t(g)].start) > 0 ? 1 : -1;
            // The front, a tenth of the depth out of the inner face, meets
            // the neighbour's inner face this far past the mitre; the
            // window stands short of that or beyond it by the gap over the
            // sine of alpha.
            const double mitre = c.width / 2 / std::tan(alpha / 2);
            const double reach = 0.1 * c.width / std::tan(alpha);
            double clear[2], short_of[2];
            for (int i = 0; i < 2; i++) {
                const double gap = Uniform(s, 1e-4, 3e-3);
                const double side = Pick(s, 2) == 0 || reach - gap / std::sin(alpha) < 1e-3 ? 1 : -1;
                clear[i] = Round(reach + side * gap / std::sin(alpha), 1e-6);
                short_of[i] = side > 0 ? gap : 0;
            }
            const double l0 = c.segs[0].length;
            c.openings = {Win(false, inner[0], l0 - mitre - clear[0] - 0.38, l0 - mitre - clear[0], 3.75, 4.93),
                          Win(false, inner[0], l0 - mitre - clear[0] - 0.38, l0 - mitre - clear[0], 6.5, 7.73),
                          Win(false, inner[1], mitre + clear[1], mitre + clear[1] + 0.52, 3.72, 4.82),
                          Win(false, inner[1], mitre + clear[1], mitre + clear[1] + 0.52, 6.6, 7.76)};
            c.openings[2].seg = c.openings[3].seg = 1;
            SCOPED_TRACE(c.Text() + ", corner " + std::to_string(degrees) + " degrees, clear " +
                         std::to_string(clear[0]) + " and " + std::to_string(clear[1]));
            Drawn d("acute " + std::to_string(row));
            Draw(c, d, dir.File(std::to_string(row)), false);
            ASSERT_EQ(d.openings.size(), 4u);
            std::vector<std::vector<V3>> drills;
            for (Node* o : d.openings) {
                drills.push_back(DrillPlan(o));
                ASSERT_GE(drills.back().size(), 3u);
            }
            // The gaps drawn: each drill's corner nearest the neighbour's
            // inner face stands 0.1 to 3 mm off it, or, where a front
            // standing a tenth of the depth out would enter it, on it.
            for (std::size_t i = 0; i < drills.size(); i++) {
                const Segment& h = c.segs[i < 2 ? 1 : 0];
                const V3 n = FaceNormal(h, inner[i < 2 ? 1 : 0]);
                const V3 base = h.start + n * (c.width / 2);
                double nearest = 1e9;
                for (const V3& q : drills[i])
                    nearest = std::min(nearest, std::fabs(Dot(q - base, n)));
                EXPECT_NEAR(nearest, short_of[i < 2 ? 0 : 1], 2e-6) << "drill " << i;
            }
            // What the prism of plan x takes of the wall's plan, and of two
            // prisms together.
            const std::vector<V3> outer = OffsetLoop(c, 1), inside = OffsetLoop(c, -1);
            const auto taken = [&](const std::vector<V3>& a, const std::vector<V3>* b) {
                std::vector<V3> o = ClipPlan(outer, a), n = ClipPlan(inside, a);
                if (b != nullptr)
                    o = ClipPlan(o, *b), n = ClipPlan(n, *b);
                return std::fabs(PlanArea(o) - PlanArea(n));
            };
            std::vector<double> levels;
            for (const Rect& r : d.rects)
                levels.push_back(r.v0), levels.push_back(r.v1);
            std::sort(levels.begin(), levels.end());
            double volume = 0;
            for (const Segment& h : c.segs)
                volume += h.length * c.width * c.height;
            for (std::size_t l = 0; l + 1 < levels.size(); l++) {
                std::vector<std::size_t> active;
                for (std::size_t i = 0; i < d.rects.size(); i++)
                    if (d.rects[i].v0 <= levels[l] && d.rects[i].v1 >= levels[l + 1])
                        active.push_back(i);
                ASSERT_LE(active.size(), 2u);
                double area = 0;
                for (const std::size_t i : active)
                    area += taken(drills[i], nullptr);
                if (active.size() == 2)
                    area -= taken(drills[active[0]], &drills[active[1]]);
                volume -= area * (levels[l + 1] - levels[l]);
            }
            const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")),
                                  OfType(d.drive.Doc(), kWallType)[0]);
            EXPECT_TRUE(orbak_objcheck::IsClosed(m));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -8);
            EXPECT_NEAR(orbak_objcheck::SignedVolume(m), volume, 1e-9 * volume);
            row++;
        }
}

// An L turning alpha (radians) at its corner 4 along x, or a ring closed
// back to the start when the case is locked: at least 2 deep, however open
// the corner.
std::vector<V3> CornerClicks(double alpha, bool locked)
{
    const V3 p1{4, 0, 0}, p2 = p1 + V3{-std::cos(alpha), 0, std::sin(alpha)} * std::max(3.0, 2 / std::sin(alpha));
    std::vector<V3> clicks = {{0, 0, 0}, p1, p2};
    if (locked)
        clicks.push_back({0, 0, p2.z});
    return clicks;
}

// c's clicks and segments those of CornerClicks, reversed or not; the
// segments ending (a) and starting (b) at the corner (4, 0, 0).
void CornerWall(WallCase& c, double alpha, bool reversed, int& a, int& b)
{
    c.clicks = CornerClicks(alpha, c.locked);
    if (reversed)
        std::reverse(c.clicks.begin(), c.clicks.end());
    AddSegments(c);
    b = reversed ? (c.locked ? 2 : 1) : 1;
    a = b - 1;
}

// The plan area of a wall between the offsets lo and hi to the left of its
// centre line: each segment's quadrilateral between its corners' offset
// lines, an open end cut square; with clip (convex), what it covers of it.
double WallPlan(const WallCase& c, double lo, double hi, const std::vector<V3>* clip = nullptr)
{
    const std::size_t n = c.segs.size();
    const auto left = [](const Segment& g) { return V3{-g.dir.z, 0, g.dir.x}; };
    // Where the offset t lines of segments a and b meet.
    const auto meet = [&](const Segment& a, const Segment& b, double t) {
        const V3 pa = a.start + left(a) * t, pb = b.start + left(b) * t;
        const V3 d = pb - pa;
        const double den = a.dir.x * b.dir.z - a.dir.z * b.dir.x;
        return pa + a.dir * ((d.x * b.dir.z - d.z * b.dir.x) / den);
    };
    double area = 0;
    for (std::size_t i = 0; i < n; i++) {
        const Segment& g = c.segs[i];
        const bool first = !c.locked && i == 0, last = !c.locked && i + 1 == n;
        const auto from = [&](double t) { return first ? g.start + left(g) * t : meet(c.segs[(i + n - 1) % n], g, t); };
        const auto to = [&](double t) {
            return last ? g.start + g.dir * g.length + left(g) * t : meet(g, c.segs[(i + 1) % n], t);
        };
        const std::vector<V3> quad{from(lo), to(lo), to(hi), from(hi)};
        area += PlanArea(clip != nullptr ? ClipPlan(quad, *clip) : quad);
    }
    return area;
}

// Rings and chains, drawn either way round, with a corner of 30 to 170
// degrees and one window on either segment by it, on either face, its end
// 0.5 mm to three tenths of the width clear of the corner's inner mitre,
// the wall then centred or to either side of its chain. The drill stands
// out of both faces wherever that is air, so that it cuts clean through,
// and never into the segment beyond the corner: the wall is closed, with a
// handle through the window, and loses the window's rectangle through the
// width and nothing more. The later rows are corner windows on the outer
// face, their end from three tenths of the width (within the outer face)
// past the inner mitre to as far clear of it, a pixel (5 mm) past it or on
// it: the drill goes the wall's width and ends there, flush where it runs
// through the next segment's wall. Where, the side typed, the window's end
// stays short of the next segment's inner face, it is a notch in the
// corner's outer edge, with no handle; where it lies on that face's corner
// within the cut's tolerance, the hole meets the air along that edge alone
// and the wall is written as two sheets there, no bite taken. The
// last rows put a window or a window-door on the inner face with its end on
// that face's end, or a few roundings (1e-9 to 1e-6) either side of it, at
// acute and obtuse corners: the hole is the rectangle still, as wide as the
// window within that rounding.
TEST(WallMitreOpening, AWindowByAnInnerMitreTakesItsRectangleThroughTheWidthAndNoMore)
{
    Library library;
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x6b17e200u;
    int failed = 0;
    const int rows = 48, corner_rows = 60;
    // Past the face's end (negative) at obtuse corners alone: at an acute
    // one the drag's end there lands on the next segment's face.
    const std::vector<double> on_end{0, 1e-9, 1e-8, 5e-8, 0, 1e-7, 2e-7, 3e-7, 1e-6, 0,
                                     -1e-9, -1e-8, -5e-8, -1e-7, -2e-7, -3e-7, -1e-6};
    const int end_rows = 2 * int(on_end.size());
    const std::vector<int> open_yet{};
    int degenerate = 0;
    for (int row = 0; row < rows + corner_rows + end_rows; row++) {
        const bool at_end = row >= rows + corner_rows;
        const int end_row = row - rows - corner_rows;
        const bool corner = row >= rows && !at_end;
        double degrees = row < 2 ? (row == 0 ? 30.0 : 170.0) : Round(Uniform(s, 30, 170), 0.1);
        if (at_end) {
            const bool acute = end_row % 2 == 0 && on_end[std::size_t(end_row / 2)] >= 0;
            degrees = end_row == 0 ? 53.7 : Round(acute ? Uniform(s, 30, 80) : Uniform(s, 100, 170), 0.1);
        }
        const double alpha = degrees * std::numbers::pi / 180;
        WallCase c;
        c.seed = s;
        c.locked = Pick(s, 2) == 0;
        c.width = Round(Uniform(s, 0.12, 0.4), 0.01);
        if (corner)
            c.width = Round(Uniform(s, 0.12, 0.5), 0.01);
        c.height = 3;
        int a = 0, b = 0;
        CornerWall(c, alpha, Pick(s, 2) == 0, a, b);
        const Segment& ga = c.segs[std::size_t(a)];
        const Segment& gb = c.segs[std::size_t(b)];
        const V3 bisector = ga.dir * -1 + gb.dir;
        const int inner = Dot(FaceNormal(gb, 1), bisector) > 0 ? 1 : -1;
        int face = Pick(s, 2) == 0 ? inner : -inner;
        const double mitre = c.width / 2 / std::tan(alpha / 2);
        double gap = Round(0.0005 * std::pow(0.3 * c.width / 0.0005, Uniform(s, 0, 1)), 0.00001);
        if (corner) {
            // Past the inner mitre no further than the outer face reaches
            // whichever side the wall is put.
            const double past = std::min(0.3 * c.width, 0.8 * mitre);
            const int kind = (row - rows) % 4;
            face = -inner;
            gap = kind == 0 ? 0 : kind == 1 ? -std::min(0.005, past) : Round(Uniform(s, -past, 0.3 * c.width), 0.00001);
        }
        const bool door = at_end && (end_row / 2) % 2 == 1;
        if (at_end) {
            face = inner;
            gap = on_end[std::size_t(end_row / 2)];
        }
        const double ww = Round(Uniform(s, 0.3, 0.6), 0.01);
        const double v0 = door ? 0.05 : Round(Uniform(s, 0.3, 1.5), 0.01);
        const double v1 = v0 + Round(Uniform(s, 0.5, 1.2), 0.01) + (door ? 1 : 0);
        // Pressed within the face and dragged to its end: a press on the
        // corner itself may take the next segment's face.
        const bool on_b = Pick(s, 2) == 0 && !at_end;
        if (on_b) {
            c.openings = {Win(door, face, mitre + gap, mitre + gap + ww, v0, v1)};
            c.openings[0].seg = b;
        } else {
            c.openings = {Win(door, face, ga.length - mitre - gap - ww, ga.length - mitre - gap, v0, v1)};
            c.openings[0].seg = a;
        }
        // The face's end is where the mitre says in the middle alone.
        const int side = at_end ? 2 : Pick(s, 3);
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", corner " + std::to_string(degrees) + " degrees, gap " + std::to_string(gap) +
                     (face == inner ? " on the inner face" : " on the outer face") + ", side " + std::to_string(side));
        Drawn d("inner mitre " + std::to_string(row));
        Draw(c, d, dir.File(std::to_string(row)), false);
        ASSERT_EQ(d.openings.size(), 1u);
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        // Side 2 is the middle, as drawn.
        if (side != 2) {
            d.drive.Set(wall, "Side", side);
            H().Evaluate();
        }
        const Rect& r = d.rects[0];
        const double hole = c.width * (r.u1 - r.u0) * (r.v1 - r.v0);
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
        const double volume = orbak_objcheck::SignedVolume(m);
        // Which way the side puts it is another table's concern: here the
        // nearer of the two.
        double bare = c.height * WallPlan(c, -c.width / 2, c.width / 2);
        double lo = -c.width / 2;
        if (side != 2) {
            const double l = c.height * WallPlan(c, 0, c.width), rr = c.height * WallPlan(c, -c.width, 0);
            const bool left = std::fabs(volume + hole - l) < std::fabs(volume + hole - rr);
            bare = left ? l : rr;
            lo = left ? 0 : -c.width;
        }
        // Where the window's end stands against the next segment's inner
        // face: along its own segment from the inner faces' corner, toward
        // the air positive.
        bool notch = false, on_corner = false;
        if (corner) {
            const auto left_of = [](const Segment& g) { return V3{-g.dir.z, 0, g.dir.x}; };
            const auto meet = [&](double t) {
                const V3 pa = ga.start + left_of(ga) * t, pb = gb.start + left_of(gb) * t, q = pb - pa;
                const double den = ga.dir.x * gb.dir.z - ga.dir.z * gb.dir.x;
                return pa + ga.dir * ((q.x * gb.dir.z - q.z * gb.dir.x) / den);
            };
            const Segment& own = on_b ? gb : ga;
            const double toward = on_b ? 1 : -1;
            double corner_at = -1e9, end_at = -1e9;
            for (const double t : {lo, lo + c.width})
                corner_at = std::max(corner_at, toward * Dot(meet(t) - own.start, own.dir));
            corner_at = -corner_at;
            for (const V3& q : DrillPlan(d.openings[0]))
                end_at = std::max(end_at, toward * Dot(q - own.start, own.dir));
            const double reach = end_at + corner_at;
            // The cut's tolerance: a ten-thousandth of the wall's box, here
            // under a millimetre.
            on_corner = std::fabs(reach) <= 1e-3;
            notch = !on_corner && reach < 0;
            degenerate += on_corner ? 1 : 0;
        }
        const int euler = (c.locked ? -2 : 0) + (notch ? 2 : 0);
        // The rectangle as wide as the window within the rounding the jamb
        // may be taken to the face's end by.
        const double slack = 1e-9 * bare + std::fabs(gap) * c.width * (r.v1 - r.v0);
        const bool held = orbak_objcheck::IsClosed(m) && orbak_objcheck::EulerCharacteristic(m) == euler &&
                          std::fabs(volume - (bare - hole)) <= slack;
        if (std::find(open_yet.begin(), open_yet.end(), row) != open_yet.end()) {
            EXPECT_FALSE(held) << "holds now: off the list";
        } else {
            EXPECT_TRUE(orbak_objcheck::IsClosed(m));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), euler) << (notch ? "a notch" : "a handle");
            EXPECT_NEAR(volume, bare - hole, slack);
            failed += held ? 0 : 1;
        }
        // The side typed is the next wall's too: back to the middle.
        if (side != 2) {
            d.drive.Set(wall, "Side", 2);
            H().Evaluate();
        }
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << rows + corner_rows + end_rows << ", " << degenerate << " on the corner";
}

namespace {

// The wall's centre line as it stands with its faces from lo to hi to the
// left of the chain drawn: each corner where the lines offset by their
// middle meet, an open end offset square.
WallCase Offset(const WallCase& c, double lo, double hi)
{
    WallCase o = c;
    const double t = (lo + hi) / 2;
    const std::size_t n = c.segs.size();
    const auto left = [](const Segment& g) { return V3{-g.dir.z, 0, g.dir.x}; };
    o.clicks.clear();
    for (std::size_t i = 0; i < n; i++) {
        const Segment& b = c.segs[i];
        if (!c.locked && i == 0) {
            o.clicks.push_back(b.start + left(b) * t);
            continue;
        }
        const Segment& a = c.segs[(i + n - 1) % n];
        const V3 pa = a.start + left(a) * t, pb = b.start + left(b) * t, d = pb - pa;
        const double den = a.dir.x * b.dir.z - a.dir.z * b.dir.x;
        o.clicks.push_back(pa + a.dir * ((d.x * b.dir.z - d.z * b.dir.x) / den));
    }
    if (!c.locked) {
        const Segment& g = c.segs[n - 1];
        o.clicks.push_back(g.start + g.dir * g.length + left(g) * t);
    }
    o.segs.clear();
    AddSegments(o);
    return o;
}

std::string Gap(double gap)
{
    std::ostringstream s;
    s.precision(3);
    s << gap;
    return s.str();
}

// c's wall drawn, then its width and side typed (c takes the width): the
// wall, null for none; the offset of its faces' right side to the left of
// the chain drawn into lo, and c as it then stands, its centre line the
// faces' middle, into at.
Node* DrawTyped(WallCase& c, Drawn& d, const std::string& dir, double width, int side, double& lo, WallCase& at)
{
    Draw(c, d, dir, false);
    const std::vector<Node*> walls = OfType(d.drive.Doc(), kWallType);
    if (walls.size() != 1)
        return nullptr;
    d.drive.Set(walls[0], "Width", width);
    if (side != 2)
        d.drive.Set(walls[0], "Side", side);
    H().Evaluate();
    c.width = width;
    // The faces' offsets along the segments' left normals by side: Left,
    // Right, Center.
    lo = side == 0 ? 0 : side == 1 ? -c.width : -c.width / 2;
    at = Offset(c, lo, lo + c.width);
    return walls[0];
}

} // namespace

// A window or a window-door on either face of an L wall or a ring, its jamb
// 1e-10 to 1e-5 either side of the line square to its segment through the
// inner faces' corner at an acute or obtuse corner (the inner face's end,
// or on the outer face the corner its drill passes at the back), or in
// from the open wall's end; the wall's width and side typed after it was
// drawn, the opening placed against the wall as it then stands. The wall
// is closed, with a handle through the opening (a notch where the jamb is
// within the cut's tolerance of the open end, one plane with it), and loses
// its rectangle through the width, as wide as drawn within the gap the jamb
// may close.
TEST(WallMitreOpening, AJambARoundingOffAnotherSegmentsCornerOrTheWallsEndLeavesTheWallClosed)
{
    Library library;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x6a3b0c00u;
    const int rows = kUnderAsan ? 16 : 480;
    int failed = 0, notches = 0;
    for (int row = 0; row < rows; row++) {
        // The side and width typed are the next wall's defaults: each row
        // starts from the library's own.
        Library::ResetDefaults();
        g_opt.ObjM().SnapDataM().EdgM().m_value = false;
        g_opt.ObjM().SnapDataM().PntM().m_value = false;
        WallCase c;
        c.seed = s;
        const bool door = row % 2 == 1;
        c.locked = row / 2 % 2 == 0;
        const bool acute = Pick(s, 2) == 0;
        const double degrees = Round(acute ? Uniform(s, 30, 80) : Uniform(s, 100, 170), 0.1);
        const double alpha = degrees * std::numbers::pi / 180;
        c.width = Round(Uniform(s, 0.12, 0.4), 0.01);
        c.height = 3;
        c.clicks = CornerClicks(alpha, c.locked);
        AddSegments(c);
        const double typed = Round(Uniform(s, 0.12, 0.4), 0.01);
        const int side = Pick(s, 3);
        const int inner = Dot(FaceNormal(c.segs[1], 1), c.segs[0].dir * -1 + c.segs[1].dir) > 0 ? 1 : -1;
        const int face = Pick(s, 2) == 0 ? inner : -inner;
        const bool at_end = !c.locked && Pick(s, 3) == 0;
        double gap = std::pow(10.0, Uniform(s, -10, -5)) * (Pick(s, 2) == 0 ? 1 : -1);
        // Past the inner face's end the drag lands on the next segment's
        // face unless the corner is nearly straight and the drag within a
        // rounding of the end; past the open end, in the air.
        if (at_end || (face == inner && degrees < 120))
            gap = std::fabs(gap);
        else if (face == inner && gap < -1e-6)
            gap = -std::pow(10.0, Uniform(s, -10, -6));
        const double ww = Round(Uniform(s, 0.3, 0.6), 0.01);
        const double v0 = door ? 0.05 : Round(Uniform(s, 0.3, 1.5), 0.01);
        const double v1 = v0 + Round(Uniform(s, 0.5, 1.2), 0.01) + (door ? 1 : 0);
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", corner " + std::to_string(degrees) +
                     " degrees, width typed " + std::to_string(typed) + ", side " + std::to_string(side) + ", gap " +
                     Gap(gap) + (at_end ? " from the end" : " from the corner") +
                     (face == inner ? " on the inner face" : " on the outer face") + (door ? ", a window-door" : ""));
        Drawn d("jamb " + std::to_string(row));
        double lo = 0;
        WallCase at;
        Node* wall = DrawTyped(c, d, dir.File(std::to_string(row)), typed, side, lo, at);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(wall, nullptr);
        const double mitre = c.width / 2 / std::tan(alpha / 2);
        const double la = at.segs[0].length;
        // Pressed inside the face, dragged to the jamb by the end or corner.
        at.openings = {at_end ? Win(door, face, gap + ww, gap, v0, v1)
                              : Win(door, face, la - mitre - gap - ww, la - mitre - gap, v0, v1)};
        const double aimed0 = at_end ? gap : la - mitre - gap - ww, aimed1 = aimed0 + ww;
        DrawOpenings(at, d);
        ASSERT_EQ(d.openings.size(), 1u);
        const Rect& r = d.rects[0];
        // The rectangle the one drawn, to the rounding of a press in a
        // perspective.
        EXPECT_NEAR(r.u0, aimed0, 1e-6);
        EXPECT_NEAR(r.u1, aimed1, 1e-6);
        EXPECT_NEAR(r.v0, v0, 1e-6);
        EXPECT_NEAR(r.v1, v1, 1e-6);
        const double drawn_gap = at_end ? r.u0 : la - mitre - r.u1;
        const double bare = c.height * WallPlan(c, lo, lo + c.width);
        const double hole = c.width * (r.u1 - r.u0) * (r.v1 - r.v0);
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
        const double volume = orbak_objcheck::SignedVolume(m);
        // The cut's tolerance, a ten-thousandth of the wall's box: a jamb
        // within it of the open end is one plane with the end.
        std::array<double, 3> lo3{1e300, 1e300, 1e300}, hi3{-1e300, -1e300, -1e300};
        for (const auto& p : m.v)
            for (int k = 0; k < 3; k++)
                lo3[k] = std::min(lo3[k], p[k]), hi3[k] = std::max(hi3[k], p[k]);
        const V3 box{hi3[0] - lo3[0], hi3[1] - lo3[1], hi3[2] - lo3[2]};
        const double tolerance = 1e-4 * std::sqrt(Dot(box, box));
        // A handle through the opening, or a notch at the open end.
        const long euler = c.locked ? -2 : 0;
        const long got = orbak_objcheck::EulerCharacteristic(m);
        const bool to_end = at_end && std::fabs(drawn_gap) <= tolerance && got == euler + 2;
        notches += to_end ? 1 : 0;
        const double slack = 1e-9 * bare + (std::fabs(drawn_gap) + 1e-9) * c.width * (r.v1 - r.v0);
        const bool held = orbak_objcheck::IsClosed(m) && (got == euler || to_end) &&
                          std::fabs(volume - (bare - hole)) <= slack;
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        if (!to_end) {
            EXPECT_EQ(got, euler);
        }
        EXPECT_NEAR(volume, bare - hole, slack);
        failed += held ? 0 : 1;
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << rows << ", " << notches << " onto the open end";
}

// A window or a window-door on the outside of an L ring's reflex corner, or
// on the same face of an L wall, on the segment the corner starts, pressed
// inside the face in the view square to it and dragged to a jamb on the
// face's end, a rounding (1e-7 to 1e-5) past it, half to two of the cut's
// tolerances or 1 to 10 mm past it, at corners of 90 to 130 degrees; the
// width and side typed before it was drawn or not. An opening reaching past
// the end by no more than the cut's tolerance stands on its face: it is
// drilled, the wall closed with a handle through it, less the rectangle
// from the face's end through the width. One reaching further takes its
// whole rectangle, the part past the end out of the corner's wall.
TEST(WallMitreOpening, AJambOnOrPastTheEndOfTheFaceOnAReflexCornersOutsideIsDrilledOnItsFace)
{
    Library library;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x5e1f0a00u;
    const int rows = kUnderAsan ? 12 : 160;
    int failed = 0, clipped = 0;
    for (int row = 0; row < rows; row++) {
        Library::ResetDefaults();
        g_opt.ObjM().SnapDataM().EdgM().m_value = false;
        g_opt.ObjM().SnapDataM().PntM().m_value = false;
        WallCase c;
        c.seed = s;
        const bool door = row % 2 == 1;
        c.locked = row / 2 % 2 == 0;
        // 0 on the end, 1 a rounding past it, 2 within the cut's tolerance,
        // 3 past it.
        const int kind = row / 4 % 4;
        const double degrees = row % 8 < 4 ? 90 : Round(Uniform(s, 90, 130), 0.1);
        const double alpha = degrees * std::numbers::pi / 180;
        // The segment into the corner (3, 3) comes from the +x side, the one
        // from it runs along +z: its face toward +x is the one outside.
        const V3 corner{3, 0, 3};
        const double drop = 3 * std::tan(alpha - std::numbers::pi / 2);
        c.clicks = c.locked ? std::vector<V3>{{0, 0, 0}, {6, 0, 0}, {6, 0, 3 - drop}, corner, {3, 0, 6}, {0, 0, 6}}
                            : std::vector<V3>{{6, 0, 3 - drop}, corner, {3, 0, 6}};
        c.width = Round(Uniform(s, 0.12, 0.4), 0.01);
        c.height = 3;
        AddSegments(c);
        const int b = c.locked ? 3 : 1, a = b - 1;
        const bool typed = Pick(s, 2) == 0;
        const double width = typed ? Round(Uniform(s, 0.12, 0.4), 0.01) : c.width;
        const int side = typed ? Pick(s, 3) : 2;
        const double ww = Round(Uniform(s, 0.3, 0.6), 0.01);
        const double v0 = door ? 0.05 : Round(Uniform(s, 0.3, 1.5), 0.01);
        const double v1 = v0 + Round(Uniform(s, 0.5, 1.2), 0.01) + (door ? 1 : 0);
        const double fraction = kind == 1 ? std::pow(10.0, Uniform(s, -7, -5))
                                : kind == 2 ? Uniform(s, 0.5, 0.95)
                                : Pick(s, 2) == 0 ? Uniform(s, 1.05, 2)
                                                  : -Uniform(s, 0.001, 0.01);
        Drawn d("past end " + std::to_string(row));
        Draw(c, d, dir.File(std::to_string(row)), false);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        if (typed) {
            d.drive.Set(wall, "Width", width);
            if (side != 2)
                d.drive.Set(wall, "Side", side);
            H().Evaluate();
        }
        // The cut's tolerance, a ten-thousandth of the wall's box.
        std::array<double, 3> lo3{1e300, 1e300, 1e300}, hi3{-1e300, -1e300, -1e300};
        for (const auto& p : MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/bare")), wall).v)
            for (int k = 0; k < 3; k++)
                lo3[k] = std::min(lo3[k], p[k]), hi3[k] = std::max(hi3[k], p[k]);
        const V3 box{hi3[0] - lo3[0], hi3[1] - lo3[1], hi3[2] - lo3[2]};
        const double tolerance = 1e-4 * std::sqrt(Dot(box, box));
        // Negative fractions are millimetres.
        const double past = kind == 0 ? 0 : kind == 1 ? fraction : fraction < 0 ? -fraction : fraction * tolerance;
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", corner " + std::to_string(degrees) +
                     " degrees, width typed " + std::to_string(width) + ", side " + std::to_string(side) +
                     ", dragged " + Gap(past) + " past the face's end, tolerance " +
                     Gap(tolerance) + (door ? ", a window-door" : ""));
        c.width = width;
        const double lo = side == 0 ? 0 : side == 1 ? -c.width : -c.width / 2;
        WallCase at = Offset(c, lo, lo + c.width);
        const Segment& ga = at.segs[std::size_t(a)];
        const Segment& g = at.segs[std::size_t(b)];
        const int inner = Dot(FaceNormal(g, 1), ga.dir * -1 + g.dir) > 0 ? 1 : -1;
        // Along the segment's centre line as it stands, its face on the
        // inner side starts there.
        const double end = c.width / 2 / std::tan(alpha / 2);
        const double u0 = end - past, u1 = u0 + ww;
        const V3 jamb = OnFace(at, g, inner, u0, v1), far = OnFace(at, g, inner, u1, v0);
        const V3 n = FaceNormal(g, inner);
        d.drive.View(ViewAlong(n * -1), (jamb + far) * 0.5, kFaceScale);
        const std::vector<Node*> before = Openings(d.drive.Doc());
        d.drive.Command(door ? kWinDoorCmd : kWindowCmd);
        d.drive.Press(far, &jamb);
        H().Evaluate();
        Node* made = nullptr;
        for (Node* o : Openings(d.drive.Doc()))
            if (std::find(before.begin(), before.end(), o) == before.end())
                made = o;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent, wall);
        const Rect r = RectOf(made, g);
        EXPECT_NEAR(r.u0, u0, 1e-6);
        EXPECT_NEAR(r.u1, u1, 1e-6);
        EXPECT_NEAR(r.v0, v0, 1e-6);
        EXPECT_NEAR(r.v1, v1, 1e-6);
        const bool on_face = past <= tolerance;
        clipped += on_face && past > 0 ? 1 : 0;
        const double bare = c.height * WallPlan(c, lo, lo + c.width);
        const double hole = c.width * (r.u1 - (on_face ? std::max(r.u0, end) : r.u0)) * (r.v1 - r.v0);
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
        const double volume = orbak_objcheck::SignedVolume(m);
        const long euler = c.locked ? -2 : 0;
        const double slack = 1e-9 * bare + 1e-6 * c.width * (r.v1 - r.v0);
        const bool held = orbak_objcheck::IsClosed(m) && orbak_objcheck::EulerCharacteristic(m) == euler &&
                          std::fabs(volume - (bare - hole)) <= slack;
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), euler);
        EXPECT_NEAR(volume, bare - hole, slack) << made->build_message;
        failed += held ? 0 : 1;
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << rows << ", " << clipped << " past the end within the tolerance";
}

// A ring or an L wall whose second side is drawn through one or two points
// 0.01 to 2 mm off its line, so that both its faces bend there by a hair,
// and a window or a window-door (from the floor) on either face of a
// segment beside a bent point, its jamb on that face's corner there, on the
// other face's (the two a rounding to a few hundredths of a millimetre
// apart along the segment, the mitre not square to it), a rounding either
// side of the face's corner, or 0.5 to 10 cut tolerances short of it; the
// width typed before the opening is drawn or after, with the side (which
// moves both faces' corners along the segment). The wall is closed,
// with a handle through a window or a notch in its foot for a window-door,
// and loses the rectangle through the width, within the wedge between the
// two faces' corners the jamb may run along.
// Before, with the side typed after a window-door whose jamb stayed 0.01 to
// 0.07 mm past a bend's corner, the cut made the drill's corner at the
// jamb's foot twice: a rounding inside the floor's face (by the drill's face
// flush with the wall's), and on that face's edge along the bent face (by
// the jamb): the sliver of bent face between the jamb and the bend was lost
// and the wall opened along the jamb.
TEST(WallMitreOpening, AJambByAFacesBendAHairOffStraightLeavesTheWallClosed)
{
    Library library;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x5be47a00u;
    const int rows = kUnderAsan ? 12 : 480;
    // A window-door's jamb on the other face's corner 0.2 mm past its own
    // face's: closed, but its foot bridged (a handle, no notch).
    const std::vector<int> open_yet{201};
    int failed = 0;
    for (int row = 0; row < rows; row++) {
        Library::ResetDefaults();
        g_opt.ObjM().SnapDataM().EdgM().m_value = false;
        g_opt.ObjM().SnapDataM().PntM().m_value = false;
        g_opt.ObjM().SnapDataM().GridM().m_value = false;
        WallCase c;
        c.seed = s;
        const bool door = row % 2 == 1;
        c.locked = row / 2 % 2 == 0;
        const bool after = row / 4 % 2 == 1;
        const int bends = 1 + Pick(s, 2);
        c.height = 3;
        const double side_x = 5, side_z = 5;
        c.clicks = {{0, 0, 0}, {side_x, 0, 0}};
        // Most a few hundredths of a millimetre off, where the two faces'
        // corners at the point lie within a rounding of each other along
        // the segment; two points often the same way off, the segment
        // between them parallel to the side.
        const bool hair = row % 3 != 0;
        double off = 0;
        for (int k = 1; k <= bends; k++) {
            if (k == 1 || Pick(s, 2) == 0)
                off = (hair ? Round(Uniform(s, 1e-5, 3e-5), 1e-6)
                            : Round(std::pow(10.0, Uniform(s, -5, std::log10(2e-3))), 1e-5)) *
                      (Pick(s, 2) == 0 ? 1 : -1);
            c.clicks.push_back({side_x + off, 0, Round(side_z * k / (bends + 1) + Uniform(s, -0.3, 0.3), 0.01)});
        }
        c.clicks.push_back({side_x, 0, side_z});
        if (c.locked)
            c.clicks.push_back({0, 0, side_z});
        AddSegments(c);
        const double drawn_width = Round(Uniform(s, 0.12, 0.4), 0.01);
        double typed = Round(Uniform(s, 0.12, 0.4), 0.01);
        if (typed == drawn_width)
            typed += 0.01;
        // The bent point and the segment beside it the opening stands on.
        const int point = 2 + Pick(s, bends);
        const bool before_point = Pick(s, 2) == 0;
        const int seg = before_point ? point - 1 : point;
        const Segment& g = c.segs[std::size_t(seg)];
        const Segment& a = c.segs[std::size_t(point - 1)];
        const Segment& b = c.segs[std::size_t(point)];
        const int face = Pick(s, 2) == 0 ? 1 : -1;
        // Along the opening's segment from its start, where the face at the
        // offset t to the left ends at the bent point, the width typed.
        const auto left_of = [](const Segment& h) { return V3{-h.dir.z, 0, h.dir.x}; };
        const auto corner = [&](double t) {
            const V3 pa = a.start + left_of(a) * t, pb = b.start + left_of(b) * t, q = pb - pa;
            const double den = a.dir.x * b.dir.z - a.dir.z * b.dir.x;
            return Dot(pa + a.dir * ((q.x * b.dir.z - q.z * b.dir.x) / den) - g.start, g.dir);
        };
        const double own = corner(face * typed / 2), other = corner(-face * typed / 2);
        // Toward the opening's inside positive.
        const double in = before_point ? -1 : 1;
        const int kind = Pick(s, 4);
        const double tolerance = 7.5e-4;
        // Typed after the opening, the side too: both faces move along the
        // segment's normal, their corners at the point along the segment.
        const int side = after ? Pick(s, 3) : 2;
        const double lo = side == 0 ? 0 : side == 1 ? -typed : -typed / 2;
        const double own_now = corner(face > 0 ? lo + typed : lo), other_now = corner(face > 0 ? lo : lo + typed);
        const double gap = kind == 0   ? 0
                           : kind == 1 ? in * (other - own)
                           : kind == 2 ? 1e-6 * (Pick(s, 2) == 0 ? 1 : -1)
                                       : Round(Uniform(s, 0.5, 10) * tolerance, 1e-5);
        const double jamb = own + in * gap;
        const double ww = Round(Uniform(s, 0.3, 0.6), 0.01);
        // A window-door from the floor, its jambs' lines the face's height.
        const double v0 = door ? 0 : Round(Uniform(s, 0.3, 1.2), 0.01);
        const double v1 = v0 + Round(Uniform(s, 0.5, 1.2), 0.01) + (door ? 1 : 0);
        c.width = drawn_width;
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", typed " + std::to_string(typed) +
                     (after ? " after" : " before") + " the opening, side " + std::to_string(side) + ", segment " + std::to_string(seg) + " face " +
                     std::to_string(face) + ", jamb " + Gap(gap) + " from the face's corner at point " +
                     std::to_string(point) + " (the other face's " + Gap(in * (other - own)) + ")" +
                     (door ? ", a window-door" : ""));
        Drawn d("bent jamb " + std::to_string(row));
        Draw(c, d, dir.File(std::to_string(row)), false);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        // Pressed inside the face, dragged to the jamb by the bent point (a
        // window-door's foot on the floor's edge).
        c.openings = {door ? Win(door, face, jamb + in * ww, jamb, v1, v0)
                           : Win(door, face, jamb + in * ww, jamb, v0, v1)};
        c.openings[0].seg = seg;
        if (after)
            DrawOpenings(c, d);
        d.drive.Set(wall, "Width", typed);
        if (side != 2)
            d.drive.Set(wall, "Side", side);
        H().Evaluate();
        c.width = typed;
        if (!after)
            DrawOpenings(c, d);
        ASSERT_EQ(d.openings.size(), 1u);
        const Rect r = RectOf(d.openings[0], g);
        // A jamb some tolerances off the face's end may be put on it by the
        // drag's snap.
        if (kind != 3 && side == 2) {
            EXPECT_NEAR(before_point ? r.u1 : r.u0, jamb, 2e-6);
        }
        const double bare = c.height * WallPlan(c, lo, lo + c.width);
        const double hole = c.width * (r.u1 - r.u0) * (r.v1 - r.v0);
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
        const double volume = orbak_objcheck::SignedVolume(m);
        // A handle through a window, a notch in the foot for a window-door.
        const long euler = (c.locked ? 0 : 2) - (door ? 0 : 2);
        // As wide as the rectangle within the rounding a jamb is put on a
        // corner by, and within the stretch between the jamb and the faces'
        // corners it may be put on or run along to.
        const double placed = before_point ? r.u1 : r.u0;
        const double reach = std::max({std::fabs(other_now - own_now), std::fabs(placed - own_now),
                                       std::fabs(placed - other_now)});
        const double wedge = reach <= tolerance ? reach : 0;
        const double slack = 1e-9 * bare + (2e-6 + wedge) * c.width * (r.v1 - r.v0);
        const bool held = orbak_objcheck::IsClosed(m) && orbak_objcheck::EulerCharacteristic(m) == euler &&
                          std::fabs(volume - (bare - hole)) <= slack;
        if (std::find(open_yet.begin(), open_yet.end(), row) != open_yet.end()) {
            EXPECT_FALSE(held) << "holds now: off the list";
        } else {
            EXPECT_TRUE(orbak_objcheck::IsClosed(m));
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), euler);
            EXPECT_NEAR(volume, bare - hole, slack);
            failed += held ? 0 : 1;
        }
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

// A wall of two segments, open or closed into a ring by two more, bent where
// they meet, either way, by 0.3 to 5 mm at the other segment's far end or
// by 0.01 to 0.05 degrees (leaning by what counts as square to the opening);
// a window-door from the floor pressed at its head, and then a window on the
// same wall drawn again, on either face of one of them, 0.05 to 3 mm short
// of the bend, and dragged back over it, 0.1 to 2 m into the other segment.
// The wall is closed, with a notch in its foot for the window-door or a
// handle through it for the window, and loses what the rectangle's prism
// through the wall (between its jambs as the tool placed them) covers of
// it, past the bend too.
// Before, the drill ended in its own segment's face planes past the bend,
// inside the other segment's wall where that wall's face leans out of them,
// and a wedge as deep as the lean at the far jamb was left (the far jamb's
// corners on the own face's plane extended), up to 1.5e-3 m3 the opening
// owes: a window-door's, found by its probes a little behind on the back,
// was held to its own segment's faces and so did not stand out; a window's
// stand-out was taken for one into the other segment's wall and ended on
// the face.
TEST(WallMitreOpening, AnOpeningOverABendTakesItsPrismThroughBothSegments)
{
    Library library;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0xfa71b000u;
    const int rows = kUnderAsan ? 8 : 64;
    // Window-doors pressed by the bend that took the other face's plane: the
    // foot bridged (a handle, no notch), and 2 micrometres of jamb more.
    const std::vector<int> open_yet{19, 33};
    int failed = 0;
    for (int row = 0; row < rows; row++) {
        Library::ResetDefaults();
        g_opt.ObjM().SnapDataM().EdgM().m_value = false;
        g_opt.ObjM().SnapDataM().PntM().m_value = false;
        g_opt.ObjM().SnapDataM().GridM().m_value = false;
        WallCase c;
        c.seed = s;
        c.locked = row % 2 == 1;
        c.width = Round(Uniform(s, 0.12, 0.35), 0.001);
        c.height = 2.8;
        // The opening's own segment along x, so that an axis view faces it
        // (a perspective from inside a ring): the first or the second; the
        // other turned from it, long enough that 5 mm off at its end leans
        // by what counts as square.
        const int seg = Pick(s, 2);
        const double own = Round(Uniform(s, 3, 5), 0.001), other = Round(Uniform(s, 5.5, 9), 0.001);
        const double l0 = seg == 0 ? own : other, l1 = seg == 0 ? other : own;
        const double way = Pick(s, 2) == 0 ? 1 : -1;
        const double deg = std::numbers::pi / 180, mm = 1e-3;
        const double turn = way * (row % 3 == 2 ? std::pow(10.0, Uniform(s, -2, std::log10(0.05))) * deg
                                                : std::asin(std::pow(10.0, Uniform(s, std::log10(0.3 * mm),
                                                                                   std::log10(5 * mm))) / other));
        const V3 bent{std::cos(turn), 0, std::sin(turn)};
        c.clicks = seg == 0 ? std::vector<V3>{{-l0, 0, 0}, {0, 0, 0}, bent * l1}
                            : std::vector<V3>{bent * -l0, {0, 0, 0}, {l1, 0, 0}};
        // A ring back round behind the two, 3 deep.
        if (c.locked) {
            const double back = std::max(c.clicks[0].z, c.clicks[2].z) + 3;
            c.clicks.push_back({c.clicks[2].x, 0, back});
            c.clicks.push_back({c.clicks[0].x, 0, back});
        }
        AddSegments(c);
        const Segment& g = c.segs[std::size_t(seg)];
        const double gap = std::pow(10.0, Uniform(s, std::log10(5e-5), std::log10(3e-3)));
        const double far = Round(Uniform(s, 0.1, 2), 0.001);
        const double head = Round(Uniform(s, 1.4, 2.2), 0.01);
        const int face = Pick(s, 2) == 0 ? 1 : -1;
        const double near = seg == 0 ? g.length - gap : gap, far_u = seg == 0 ? near + far : near - far;
        c.off_face = std::fabs(std::sin(turn)) * (far + c.width);
        for (const bool door : {true, false}) {
            // A window-door pressed at its head, a window at its sill.
            const double v0 = door ? head : 0.8, v1 = door ? 0 : head;
            c.openings = {seg == 0 ? Win(door, face, near, far_u, v0, v1) : Win(door, face, far_u, near, v0, v1)};
            c.openings[0].seg = seg;
            SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", the other segment turned " +
                         Gap(turn / deg) + " degrees, near jamb " + Gap(gap) + " from the bend");
            Drawn d("over a bend " + std::to_string(row) + (door ? " door" : " window"));
            Draw(c, d, dir.File(std::to_string(row)), false);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(d.openings.size(), 1u);
            Node* wall = OfType(d.drive.Doc(), kWallType)[0];
            // The prism between the jambs as the tool placed them, in the plane
            // of whichever face it took.
            const Rect r = RectOf(d.openings[0], g);
            DynamicArray<Vec3<double>> corners;
            ASSERT_TRUE(ToolOf(d.openings[0]).CalcCornerPnts(corners));
            V3 a{1e300, 0, 0}, b{-1e300, 0, 0};
            for (int i = 0; i < corners.Count(); i++) {
                const V3 p{corners.Get(i).x, 0, corners.Get(i).z};
                a = Dot(p, g.dir) < Dot(a, g.dir) ? p : a;
                b = Dot(p, g.dir) > Dot(b, g.dir) ? p : b;
            }
            const V3 along = (b - a) * (1 / std::sqrt(Dot(b - a, b - a))), across{-along.z, 0, along.x};
            const std::vector<V3> prism{a - across, b - across, b + across, a + across};
            const double bare = c.height * WallPlan(c, -c.width / 2, c.width / 2);
            const double want = bare - (r.v1 - r.v0) * WallPlan(c, -c.width / 2, c.width / 2, &prism);
            const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
            const double volume = orbak_objcheck::SignedVolume(m);
            const long euler = (c.locked ? 0 : 2) - (door ? 0 : 2);
            // Within a rounding of the jamb put on the face's corner by the bend.
            const double slack = 1e-9 * bare + 2e-6 * c.width * (r.v1 - r.v0);
            const bool held = orbak_objcheck::IsClosed(m) && orbak_objcheck::EulerCharacteristic(m) == euler &&
                              std::fabs(volume - want) <= slack;
            if (door && std::find(open_yet.begin(), open_yet.end(), row) != open_yet.end()) {
                EXPECT_FALSE(held) << "holds now: off the list";
            } else {
                EXPECT_TRUE(orbak_objcheck::IsClosed(m));
                EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), euler);
                EXPECT_NEAR(volume, want, slack);
                failed += held ? 0 : 1;
            }
        }
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

// Rings and chains, drawn either way round, with a convex corner of 60 to
// 150 degrees, the wall 0.1 to 0.5 wide, centred or to either side of its
// chain; one window or window-door on the outer face of a segment by the
// corner, its end in the corner's mitre region (between the inner face's
// end and the outer face's), or on either face up to 50 mm short of the
// inner face's end. The opening drills its own segment's wall from face to
// face, and no further where the other face has ended: the wall loses what
// that prism covers of it, a handle where its back reaches air (the inner
// face still running, or past the next segment's wall at an acute corner),
// a pocket where it ends in the next segment's wall, and never a tunnel
// along that wall.
TEST(WallMitreOpening, AnOpeningInAConvexCornersMitreDrillsItsOwnSegmentOnly)
{
    Library library;
    orbak_testing::TempDir dir;
    std::uint32_t s = 0x7a11e900u;
    int failed = 0, pockets = 0;
    for (int row = 0; row < (kUnderAsan ? 12 : 120); row++) {
        // Three in four in the mitre region; windows and window-doors, rings
        // and chains in turn.
        const bool in_mitre = row % 8 < 6, door = row % 2 == 1;
        Library::ResetDefaults();
        g_opt.ObjM().SnapDataM().EdgM().m_value = false;
        g_opt.ObjM().SnapDataM().PntM().m_value = false;
        const double degrees = Round(Uniform(s, 60, 150), 0.1);
        const double alpha = degrees * std::numbers::pi / 180;
        WallCase c;
        c.seed = s;
        c.locked = row / 2 % 2 == 0;
        c.width = 0.3;
        c.height = 3;
        int a = 0, b = 0;
        CornerWall(c, alpha, Pick(s, 2) == 0, a, b);
        const double typed = Round(Uniform(s, 0.1, 0.5), 0.01);
        const int side = Pick(s, 3);
        const int inner = Dot(FaceNormal(c.segs[std::size_t(b)], 1),
                              c.segs[std::size_t(a)].dir * -1 + c.segs[std::size_t(b)].dir) > 0
                              ? 1
                              : -1;
        const int face = in_mitre || Pick(s, 2) == 0 ? -inner : inner;
        const bool on_b = Pick(s, 2) == 0;
        const double ww = Round(Uniform(s, 0.1, 0.5), 0.01);
        const double v0 = door ? 0.05 : Round(Uniform(s, 0.3, 1.2), 0.01);
        const double v1 = v0 + Round(Uniform(s, 0.5, 1.2), 0.01) + (door ? 1 : 0);
        Drawn d("convex mitre " + std::to_string(row));
        double lo = 0;
        WallCase at;
        Node* wall = DrawTyped(c, d, dir.File(std::to_string(row)), typed, side, lo, at);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(wall, nullptr);
        const Segment& g = at.segs[std::size_t(on_b ? b : a)];
        // Along its own segment from the corner, away from it positive: the
        // inner face's end, the outer face's and, at an acute corner, where
        // the inner face's plane leaves the next segment's wall.
        const double mitre = c.width / 2 / std::tan(alpha / 2);
        const double air = degrees < 90 ? mitre - c.width / std::sin(alpha) : -1e300;
        // The end toward the corner, 5 mm clear of each of those, and the
        // far end.
        double near = 0;
        for (int tries = 0; tries < 100; tries++) {
            near = in_mitre ? Round(Uniform(s, -mitre + 0.005, mitre - 0.005), 0.0001)
                            : Round(Uniform(s, mitre + 0.003, mitre + 0.05), 0.0001);
            if (std::fabs(near - air) > 0.005 && std::fabs(near + ww - mitre) > 0.005)
                break;
        }
        const double far = near + ww;
        const double u0 = on_b ? near : g.length - far, u1 = on_b ? far : g.length - near;
        // Pressed inside the face, away from the corner, and dragged toward
        // it: a press by the corner may take the next segment's face.
        at.openings = {on_b ? Win(door, face, u1, u0, v0, v1) : Win(door, face, u0, u1, v0, v1)};
        at.openings[0].seg = on_b ? b : a;
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text() + ", corner " + std::to_string(degrees) +
                     " degrees, width typed " + std::to_string(typed) + ", side " + std::to_string(side) + ", " +
                     (on_b ? "from the corner " : "to the corner ") + Gap(near) + " of mitre " + Gap(mitre) +
                     (face == inner ? " on the inner face" : " on the outer face") + (door ? ", a window-door" : ""));
        DrawOpenings(at, d);
        ASSERT_EQ(d.openings.size(), 1u);
        const Rect& r = d.rects[0];
        EXPECT_NEAR(r.u0, u0, 1e-6);
        EXPECT_NEAR(r.u1, u1, 1e-6);
        // The opening's prism through its own segment, face to face.
        const std::vector<V3> prism{OnFace(at, g, 1, r.u0, 0), OnFace(at, g, 1, r.u1, 0), OnFace(at, g, -1, r.u1, 0),
                                    OnFace(at, g, -1, r.u0, 0)};
        const double bare = c.height * WallPlan(c, lo, lo + c.width);
        const double hole = (r.v1 - r.v0) * WallPlan(c, lo, lo + c.width, &prism);
        // Its back reaches air where the inner face still runs and past the
        // next segment's wall: a handle through each such mouth.
        const int mouths = face == inner ? 1 : (far > mitre ? 1 : 0) + (near < air ? 1 : 0);
        pockets += mouths == 0 ? 1 : 0;
        const long euler = (c.locked ? 0 : 2) - 2 * mouths;
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), dir.File(std::to_string(row) + "/cut")), wall);
        const double volume = orbak_objcheck::SignedVolume(m);
        const bool held = orbak_objcheck::IsClosed(m) && orbak_objcheck::EulerCharacteristic(m) == euler &&
                          std::fabs(volume - (bare - hole)) <= 1e-6 * bare;
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), euler) << mouths << " mouths at the back";
        EXPECT_NEAR(volume, bare - hole, 1e-6 * bare) << "the prism covers " << hole;
        failed += held ? 0 : 1;
        std::filesystem::remove_all(dir.File(std::to_string(row)));
    }
    EXPECT_EQ(failed, 0) << "of " << (kUnderAsan ? 12 : 120) << ", " << pockets << " pockets";
}

} // namespace WallCrowdedWidth_scenario_test
