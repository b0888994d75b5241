// Windows and window-doors on a segment between a slight bend and a corner,
// drawn in a view square to their face: one jamb up to 3 mm back across the
// bend, the other up to 3 mm short of or past the face's end at the corner.
// The wall loses its plan clipped to the opening's prism between its own
// segment's faces, times the opening's height, and stays closed with one
// hole or notch more.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace BendCornerOpenings_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::ReadObj;
using orbak_seededwalls::Num;

struct P {
    double x, z;
    P operator+(const P& o) const { return {x + o.x, z + o.z}; }
    P operator-(const P& o) const { return {x - o.x, z - o.z}; }
    P operator*(double s) const { return {x * s, z * s}; }
    double Cross(const P& o) const { return x * o.z - z * o.x; }
};

P Dir(double degrees)
{
    const double a = degrees * std::numbers::pi / 180;
    return {std::cos(a), std::sin(a)};
}

// Where the line through a along u meets the line through b along v.
P Meet(const P& a, const P& u, const P& b, const P& v)
{
    return a + u * ((b - a).Cross(v) / u.Cross(v));
}

double Area(const std::vector<P>& poly)
{
    double s = 0;
    for (std::size_t i = 0; i < poly.size(); i++)
        s += poly[i].Cross(poly[(i + 1) % poly.size()]);
    return s / 2;
}

// poly clipped to the half plane left of the line through a along u.
std::vector<P> ClipLeft(const std::vector<P>& poly, const P& a, const P& u)
{
    std::vector<P> out;
    const auto side = [&](const P& p) { return u.Cross(p - a); };
    for (std::size_t i = 0; i < poly.size(); i++) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % poly.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0)
            out.push_back(p);
        if ((sp >= 0) != (sq >= 0))
            out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return out;
}

// The area of poly (any simple polygon) inside the band |z| <= half, right
// of the line through a0 along u0 (upwards) and left of x1.
double AreaInBand(std::vector<P> poly, const P& a0, const P& u0, double x1, double half)
{
    poly = ClipLeft(poly, a0, u0);
    poly = ClipLeft(poly, {x1, 0}, {0, 1});
    poly = ClipLeft(poly, {0, -half}, {1, 0});
    poly = ClipLeft(poly, {0, half}, {-1, 0});
    return poly.size() < 3 ? 0 : std::fabs(Area(poly));
}

// A wall's plan from its centre line, half wide each way, mitred at its
// corners, squared at a chain's ends: its left and right outlines.
struct Plan {
    std::vector<P> left, right;
    bool closed;
    // The plan's area inside the band, from the line through a0 along u0.
    double InBand(const P& a0, const P& u0, double x1, double half) const
    {
        if (closed)
            return std::fabs(AreaInBand(left, a0, u0, x1, half) - AreaInBand(right, a0, u0, x1, half));
        std::vector<P> all = left;
        all.insert(all.end(), right.rbegin(), right.rend());
        return AreaInBand(all, a0, u0, x1, half);
    }
    double InBand(double x0, double x1, double half) const { return InBand({x0, 0}, {0, -1}, x1, half); }
    double Whole() const
    {
        if (closed)
            return std::fabs(std::fabs(Area(left)) - std::fabs(Area(right)));
        std::vector<P> all = left;
        all.insert(all.end(), right.rbegin(), right.rend());
        return std::fabs(Area(all));
    }
};

Plan PlanOf(const std::vector<P>& pts, bool closed, double half)
{
    Plan plan{{}, {}, closed};
    const std::size_t n = pts.size();
    const auto seg = [&](std::size_t i) {
        const P d = pts[(i + 1) % n] - pts[i];
        return d * (1 / std::hypot(d.x, d.z));
    };
    for (std::size_t i = 0; i < n; i++) {
        const bool first = !closed && i == 0, last = !closed && i + 1 == n;
        const P in = first ? seg(0) : seg((i + n - 1) % n), out = last ? seg(n - 2) : seg(i);
        for (const double side : {1.0, -1.0}) {
            const P nin{-in.z * side * half, in.x * side * half}, nout{-out.z * side * half, out.x * side * half};
            const P p = first || last ? pts[i] + (first ? nout : nin) : Meet(pts[i] + nin, in, pts[i] + nout, out);
            (side > 0 ? plan.left : plan.right).push_back(p);
        }
    }
    return plan;
}

// The cut's tolerance, a ten-thousandth of the wall's box.
double CutTolerance(const orbak_objcheck::Mesh& m)
{
    const orbak_objcheck::measure::Extent e = orbak_objcheck::measure::ExtentOf(m);
    return std::hypot(e.Size(0), e.Size(1), e.Size(2)) / 1e4;
}

constexpr double kHeight = 2.8, kScale = 0.0005;

// One opening between a bend and a corner, as the tables draw it.
struct Row {
    bool ring, press_at_corner, door;
    double bend;     // degrees, to the left
    bool left_turn;  // at the corner
    bool on_left;    // the face drawn on
    double corner;   // degrees
    double half;     // the wall's half width
    // Seeded lengths for the jambs' places, in [0, 1).
    double u0, u1;
    // The jamb by the corner past the face's end, at most.
    double past_lo = -0.003, past_hi = 0.003;
    double Uniform(double lo, double hi) const { return lo + (hi - lo) * (uses++ == 0 ? u0 : u1); }
    mutable int uses = 0;
};

// The row drawn and judged: true when it holds.
bool RunRow(const Row& r, const std::string& out)
{
    const bool ring = r.ring, press_at_corner = r.press_at_corner, door = r.door, left_turn = r.left_turn;
    const bool on_left = r.on_left, inside = on_left == left_turn;
    const double bend = r.bend, corner = r.corner;
    const double half = r.half;
    const P B{0, 0}, C{2.5, 0};
    const P A = B - Dir(bend) * 2.5;
    // A ring's far side 3 m off: in a parallel view a face behind the eye
    // is on the cursor's ray too.
    const double run = ring ? 3 / std::sin((180 - corner) * std::numbers::pi / 180) : 3;
    const P N = C + Dir(left_turn ? 180 - corner : corner - 180) * run;
    std::vector<P> pts{A, B, C, N};
    if (ring)
        pts.push_back({A.x, N.z});
    const Plan plan = PlanOf(pts, ring, half);
    const double side = on_left ? 1 : -1;
    // The face's corners at the bend and at the corner.
    const P bend_corner = (side > 0 ? plan.left : plan.right)[1];
    const P end = (side > 0 ? plan.left : plan.right)[2];
    // The jamb at the press and the other one by whole pixels.
    double j0 = 0, j1 = 0;
    if (press_at_corner) {
        j1 = end.x + r.Uniform(r.past_lo, std::fmin(r.past_hi, -1e-5));
        const double reach = j1 - bend_corner.x;
        j0 = j1 - kScale * std::ceil((reach + r.Uniform(0, 0.003)) / kScale);
    } else {
        // A micrometre inside the face: on the bend's edge
        // itself the press could take the face before it.
        j0 = bend_corner.x + 1e-6;
        const double reach = end.x + r.Uniform(r.past_lo, r.past_hi) - j0;
        j1 = j0 + kScale * std::round(reach / kScale);
    }
    const double sill = door ? 0 : 0.9, high = door ? 2.1 : 1.2;
    const int wide_px = int(std::lround((j1 - j0) / kScale));
    const int high_px = int(std::lround(high / kScale));
    const double press_x = press_at_corner ? j1 : j0;
    // A window pressed at its foot, a window-door at its top.
    const double press_y = door ? high : sill;
    // The view's right along x from outside the face at side.
    const int toward = (press_at_corner ? -1 : 1) * (side > 0 ? -1 : 1);
    std::string s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                    "\ndoc A\nanswer question yes\ncommand 1040105\ncommand 1038897\n";
    for (const P& p : pts)
        s += "view top " + Num(p.x) + " 0 " + Num(p.z) + " 0.0001\nmouse click 320 240\n";
    s += std::string("describe Wall\n") + (ring ? "press Wall \"Close\"\n" : "") +
         "set Wall \"Width\" " + Num(2 * half) + "\nset Wall \"Height\" " + Num(kHeight) +
         "\nevaluate\ntool 1037972\n";
    s += "view parallel " + Num(press_x) + " " + Num(press_y) + " " + Num(side * (half + 0.6)) + " " +
         Num(press_x) + " " + Num(press_y) + " " + Num(side * half) + " " + Num(kScale) +
         (door ? "\ncommand 1038898\n" : "\ncommand 1040440\n") +
         "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 320 240 " +
         std::to_string(toward * wide_px) + " " + std::to_string(door ? high_px : -high_px) +
         "\ntool 1037972\nevaluate\nwrite built\n";
    SCOPED_TRACE(std::string(ring ? "a ring" : "a chain") + ", bend " + Num(bend) + " degrees, corner " + Num(corner) +
                 (inside ? " (reflex side)" : " (tip side)") + ", width " + Num(2 * half) + ", jambs " +
                 Num(bend_corner.x - j0) + " back across the bend and " + Num(j1 - end.x) + " past the face's end" +
                 (door ? ", a window-door" : ", a window"));
    if (!RunDriver(s, out)) {
        ADD_FAILURE() << "see " << out << "/driver.txt";
        return false;
    }
    const orbak_objcheck::Mesh m = ReadObj(out + "/built/A/Wall.obj");
    const double tol = CutTolerance(m);
    const double whole = plan.Whole() * kHeight;
    const double volume = orbak_objcheck::SignedVolume(m);
    const double past = j1 - end.x;
    // By the mitre's tip, within the tolerance either way, the
    // sliver left may be welded: the jamb then stands on it.
    const bool near_end = std::fabs(past) <= 1.03 * tol && (past > 0 || !inside);
    const bool as_drawn = !(past > 0 && past < 0.97 * tol) || !inside;
    // A jamb on the bend's corner whose square line passes the
    // other face's corner by no more than the tolerance may run
    // along the bend's mitre instead.
    const P other = (side > 0 ? plan.right : plan.left)[1];
    const bool on_mitre = !press_at_corner && std::fabs(other.x - j0) <= 1.03 * tol;
    const P mitre = side > 0 ? other - bend_corner : bend_corner - other;
    bool fits = false;
    std::string wants;
    for (const bool mitred : {false, true})
        for (const bool on_end : {false, true}) {
            if ((mitred && !on_mitre) || (on_end ? !near_end : !as_drawn))
                continue;
            const double x1 = on_end ? end.x : j1;
            const double want = whole - (mitred ? plan.InBand(bend_corner, mitre, x1, half)
                                                : plan.InBand(j0, x1, half)) *
                                            high;
            fits = fits || std::fabs(volume - want) <= 1e-6 * whole;
            wants += " " + Num(want);
        }
    const bool closed = orbak_objcheck::IsClosed(m);
    // A ring is a torus; a window-door from the floor a notch. Short of a
    // sharp corner's tip a window's jamb leaves a pillar between its hole
    // and the next segment's face, onto which the hole opens too.
    const long euler = orbak_objcheck::EulerCharacteristic(m);
    const bool pillar = !door && !inside && corner < 90 && past < 0;
    const long want_euler = (ring ? 0 : 2) - (door ? 0 : 2) - (pillar ? 2 : 0);
    EXPECT_TRUE(closed) << "see " << out;
    EXPECT_EQ(euler, want_euler) << "see " << out;
    EXPECT_TRUE(fits) << "volume " << volume << " for one of" << wants << " (tolerance " << tol
                      << "); see " << out;
    return closed && euler == want_euler && fits;
}

// The row with its width and jambs' places seeded, drawn and judged as the
// next one of the table's rows, under folder.
bool RunSeeded(Row r, std::mt19937& rng, const std::string& folder, int& rows)
{
    const auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
    r.half = 0.5 * (0.2 + 0.01 * double(rng() % 16));
    r.u0 = unit();
    r.u1 = unit();
    const std::string name = std::to_string(rows++);
    SCOPED_TRACE("row " + name);
    return RunRow(r, folder + "/" + name);
}

} // namespace

// The opening's segment runs from (0, 0) to (2.5, 0) along x; the segment
// before it comes in bent 0.2 to 5 degrees either way, the one after turns
// by a corner of 60 to 150 degrees, on a chain either way, on a ring to the
// left (its inner face by the corner's reflex side, its outer face by the
// mitre's tip). The press is on a jamb at the view's centre: the one short
// of the corner (where the face runs on past the other, or a right corner
// runs along the sight), or the one on the bend's corner, the other jamb
// then up to 3 mm either side of the face's end. A jamb past the face's end
// by no more than the cut's tolerance may stand on it.
TEST(BendCornerOpenings, AnOpeningBetweenABendAndACornerTakesThePlanInItsPrism)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-bend-corner-openings");
    std::mt19937 rng(40117);
    const auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
    int rows = 0, failed = 0;
    for (const bool ring : {false, true})
        for (const bool press_at_corner : {false, true})
            for (const bool door : {false, true})
                for (int k = 0; k < 12; k++) {
                    Row r{ring, press_at_corner, door, 0.2 + 4.8 * unit(), true, true, 0, 0, 0, 0};
                    r.bend *= rng() % 2 ? 1 : -1;
                    r.left_turn = ring || rng() % 2;
                    // On a ring the inner face is the left one.
                    r.on_left = rng() % 2;
                    const bool inside = r.on_left == r.left_turn;
                    r.corner = 60 + 15 * double(rng() % 7);
                    // Pressed short of a reflex corner, whose next face leans
                    // over the sight when sharper than square.
                    if (press_at_corner && inside)
                        r.corner = std::max(r.corner, 90.0);
                    // Within the tolerance of a sharp corner's tip the pillar
                    // a window's jamb leaves may be welded or not: the next
                    // table takes those tips beyond it.
                    if (!door && !inside)
                        r.corner = std::max(r.corner, 90.0);
                    failed += RunSeeded(r, rng, folder, rows) ? 0 : 1;
                }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

// A window on the face by a sharp corner's mitre tip, its jamb 1.5 to 3 mm
// short of the tip, its other jamb by a bend: the probes there leave the
// wall through the bent neighbour's back face, off the segment's other
// face by a fraction of the cut's tolerance. That depth held for the whole
// drill stood past that face, by the tip, into the next segment's wall
// beyond the corner's inner face along the mitre's length, or stopped short
// of it, a skin of face the cut kept closed over the hole.
TEST(BendCornerOpenings, AWindowByAMitresTipEndsInItsSegmentsOtherFaceAcrossTheCorner)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-bend-corner-tip-windows");
    std::mt19937 rng(40118);
    const auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
    int rows = 0, failed = 0;
    for (const bool ring : {false, true})
        for (const bool press_at_corner : {false, true})
            for (int k = 0; k < 12; k++) {
                Row r{ring, press_at_corner, false, 0.2 + 4.8 * unit(), true, true, 0, 0, 0, 0};
                r.left_turn = ring || rng() % 2;
                // The tip's side; the bend turns the other face outwards,
                // or the face itself.
                r.on_left = !r.left_turn;
                r.bend *= (r.on_left ? 1 : -1) * (k % 2 ? 1 : -1);
                r.corner = rng() % 2 ? 60 : 75;
                r.past_lo = -0.003;
                r.past_hi = -0.0015;
                failed += RunSeeded(r, rng, folder, rows) ? 0 : 1;
            }
    EXPECT_EQ(failed, 0) << "of " << rows;
}

} // namespace BendCornerOpenings_test
