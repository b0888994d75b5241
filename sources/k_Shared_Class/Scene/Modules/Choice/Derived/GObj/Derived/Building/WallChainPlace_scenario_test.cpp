// Openings on every segment of an L or U wall while the wall's chain changes
// under them, on the stand-in host: a corner dragged, the last corner's
// angle typed, then undone. Each opening stays on its segment at its place
// along it, and the wall read back from the host's OBJ files is closed, with
// one handle per opening, and loses what the rectangles cover.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallChainPlace_scenario_test {

namespace {

using namespace wall_openings;

constexpr Int32 kChoiceTool = 1037972;

// An L (three clicks) or U (four) wall along the axes, turning left or right
// at each corner, with one to three openings on every segment, clear of the
// corners and of each other.
WallCase LOrU(std::uint32_t& s, int points)
{
    WallCase c = SeededWall(s, 0.2, 0.3, 2.5, 2.9);
    V3 p{Round(Uniform(s, -1, 1), 0.1), 0, Round(Uniform(s, -1, 1), 0.1)};
    int heading = Pick(s, 4);
    c.clicks.push_back(p);
    for (int k = 1; k < points; k++) {
        p = p + kHeading[heading] * Round(Uniform(s, 3.2, 4.4), 0.1);
        c.clicks.push_back(p);
        heading = (heading + (Uniform(s, 0, 1) < 0.5 ? 1 : 3)) % 4;
    }
    AddSegments(c);
    AddOpeningsInSlots(c, s, 0.8, 0, 1e300);
    return c;
}

// Every opening on its segment as drawn: the same place along it and up.
void ExpectInPlace(const WallCase& c, const Drawn& d)
{
    for (std::size_t i = 0; i < d.openings.size(); i++) {
        SCOPED_TRACE("opening " + std::to_string(i) + " on segment " + std::to_string(d.segs[i]));
        const Segment& g = c.segs[std::size_t(d.segs[i])];
        const Rect r = RectOf(d.openings[i], g);
        EXPECT_NEAR(r.u0, d.rects[i].u0, 1e-6);
        EXPECT_NEAR(r.u1, d.rects[i].u1, 1e-6);
        EXPECT_NEAR(r.v0, d.rects[i].v0, 1e-6);
        EXPECT_NEAR(r.v1, d.rects[i].v1, 1e-6);
        // Still on the face's plane of its segment.
        DynamicArray<Vec3<double>> corners;
        ASSERT_TRUE(ToolOf(d.openings[i]).CalcCornerPnts(corners));
        const Opening& o = c.openings[i];
        for (int k = 0; k < corners.Count(); k++)
            EXPECT_NEAR(Dot(V3{corners.Get(k).x, corners.Get(k).y, corners.Get(k).z} - g.start, FaceNormal(g, o.side)),
                        c.width / 2, 1e-6);
    }
}

} // namespace

// A seeded table of L and U walls with windows and window-doors on both
// faces of every segment: a corner dragged outward along the segment before
// it, or the last corner's angle typed; then the edit undone. The openings of
// the changed segments go with them, the others stay, and every state is the
// wall the rectangles give.
TEST(WallChainPlace, OpeningsStayOnTheirSegmentsWhenTheChainChanges)
{
    Library library;
    orbak_testing::TempDir dir;
    const int cases = kUnderAsan ? 2 : 8;
    for (int k = 0; k < cases; k++) {
        std::uint32_t s = 9100u + std::uint32_t(k) * 7919u;
        WallCase c = LOrU(s, k % 2 == 0 ? 3 : 4);
        const bool turn = k % 4 < 2;
        const double alpha = (1 + Pick(s, 4)) * std::numbers::pi / 6 + std::numbers::pi / 6;
        const int corner = 1 + Pick(s, int(c.clicks.size()) - 1);
        SCOPED_TRACE(c.Text() + (turn ? "; last corner turned to " + std::to_string(alpha)
                                      : "; point " + std::to_string(corner) + " dragged"));
        const std::string at = dir.File(std::to_string(k));
        Drawn d("chain " + std::to_string(k));
        Draw(c, d, at, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(d.openings.size(), c.openings.size());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/drawn", "drawn");
        const WallCase drawn = c;
        if (turn) {
            d.drive.Set(wall, "Angle", alpha);
            TurnLast(c, alpha);
        } else {
            // Outward along the segment before it: no opening leaves its
            // segment, which only grows.
            const Segment& before = c.segs[std::size_t(corner - 1)];
            const V3 to = c.clicks[std::size_t(corner)] + before.dir * Round(Uniform(s, 0.3, 0.7), 0.1);
            d.drive.Tool(kChoiceTool);
            d.drive.Select(wall);
            d.drive.View(CAMERA_TOP, c.clicks[std::size_t(corner)], 0.01);
            d.drive.Press(c.clicks[std::size_t(corner)], &to);
            c.clicks[std::size_t(corner)] = to;
        }
        H().Evaluate();
        c.segs.clear();
        AddSegments(c);
        ExpectInPlace(c, d);
        ExpectWall(c, d.drive.Doc(), d.Cuts(), at + "/edited", "edited");
        d.drive.Undo();
        H().Evaluate();
        SCOPED_TRACE("undone");
        ExpectInPlace(drawn, d);
        ExpectWall(drawn, d.drive.Doc(), d.Cuts(), at + "/undone", "undone");
    }
}

namespace {

// The corners of an opening's rectangle in a segment's terms: along it from
// its start, out of its line towards n, and up.
std::vector<V3> InSegment(Node* opening, const Segment& g, V3 n)
{
    DynamicArray<Vec3<double>> corners;
    EXPECT_TRUE(ToolOf(opening).CalcCornerPnts(corners));
    std::vector<V3> out;
    for (int k = 0; k < corners.Count(); k++) {
        const V3 p = V3{corners.Get(k).x, corners.Get(k).y, corners.Get(k).z} - g.start;
        out.push_back({Dot(p, g.dir), p.y, Dot(p, n)});
    }
    return out;
}

} // namespace

// A seeded table of rectangle rings whose last corner's angle is typed a
// few tenths of a degree off square, so that the side it turns leans a few
// thousandths from the axis view that faces it: openings drawn on that
// side's outer face in that view stand square to the view, askew of the
// side. A corner of that side dragged a few centimetres turns it by over a
// hundredth: each opening goes with it, its corners where they were in the
// side's terms, and the wall is closed with a handle per opening and loses
// width x height x path length less width x each rectangle over the cosine
// of the side's lean as drawn.
TEST(WallChainPlace, OpeningsDrawnSquareToAViewOnALeaningSideGoWithIt)
{
    Library library;
    orbak_testing::TempDir dir;
    const int cases = kUnderAsan ? 2 : 6;
    for (int k = 0; k < cases; k++) {
        std::uint32_t s = 12210u + std::uint32_t(k) * 7919u;
        WallCase c = SeededWall(s, 0.2, 0.3, 2.5, 2.9);
        c.locked = true;
        const double a = Round(Uniform(s, 4.5, 6.5), 0.1), b = Round(Uniform(s, 3.2, 4.4), 0.1);
        c.clicks = {{0, 0, 0}, {a, 0, 0}, {a, 0, b}, {0, 0, b}};
        AddSegments(c);
        const double off = (1 + Pick(s, 4)) * 0.1 * (Uniform(s, 0, 1) < 0.5 ? -1 : 1);
        const double alpha = (90 + off) * std::numbers::pi / 180;
        const int corner = Uniform(s, 0, 1) < 0.5 ? 2 : 3;
        const double shift = Round(Uniform(s, 0.04, 0.08), 0.01) * (Uniform(s, 0, 1) < 0.5 ? -1 : 1);
        SCOPED_TRACE(c.Text() + "; last corner typed to " + std::to_string(90 + off) + " degrees, point " +
                     std::to_string(corner) + " dragged " + std::to_string(shift) + " along z");
        const std::string at = dir.File(std::to_string(k));
        Drawn d("leaning " + std::to_string(k));
        Draw(c, d, at, false);
        ASSERT_FALSE(HasFatalFailure());
        Node* wall = OfType(d.drive.Doc(), kWallType)[0];
        d.drive.Set(wall, "Angle", alpha);
        H().Evaluate();
        TurnLast(c, alpha);
        c.segs.clear();
        AddSegments(c);
        // The turned side, its outer face looking along +z.
        const Segment side = c.segs[2];
        const int face = FaceNormal(side, 1).z > 0 ? 1 : -1;
        const V3 n = FaceNormal(side, face);
        const int count = 1 + Pick(s, 2);
        const double slot = (side.length - 1.6) / count;
        std::vector<Node*> made;
        std::vector<std::vector<V3>> drawn;
        double cut = 0;
        for (int i = 0; i < count; i++) {
            const double w = Round(Uniform(s, 0.4, slot - 0.4), 0.01), h = Round(Uniform(s, 0.6, 1.4), 0.01);
            const double u = Round(0.8 + slot * i + 0.2 + Uniform(s, 0, slot - w - 0.4), 0.01);
            const double v = Round(Uniform(s, 0.3, c.height - 0.3 - h), 0.01);
            const V3 p = OnFace(c, side, face, u, v);
            const V3 q = p + V3{side.dir.x < 0 ? -w : w, h, 0};
            d.drive.View(ViewAlong(V3{0, 0, -1}), (p + q) * 0.5, kFaceScale);
            const std::vector<Node*> before = Openings(d.drive.Doc());
            d.drive.Command(Uniform(s, 0, 1) < 0.35 ? kWinDoorCmd : kWindowCmd);
            d.drive.Press(p, &q);
            H().Evaluate();
            for (Node* o : Openings(d.drive.Doc()))
                if (std::find(before.begin(), before.end(), o) == before.end())
                    made.push_back(o);
            ASSERT_EQ(made.size(), std::size_t(i + 1));
            EXPECT_EQ(made.back()->parent, wall);
            drawn.push_back(InSegment(made.back(), side, n));
            // The rectangle as the tool holds it (its drag may have snapped),
            // in the view's plane.
            DynamicArray<Vec3<double>> corners;
            ASSERT_TRUE(ToolOf(made.back()).CalcCornerPnts(corners));
            ASSERT_EQ(corners.Count(), 4);
            const auto point = [&](int j) { return V3{corners.Get(j).x, corners.Get(j).y, corners.Get(j).z}; };
            const V3 across = point(1) - point(0), up = point(2) - point(1);
            EXPECT_NEAR(across.z, 0, 1e-9);
            EXPECT_NEAR(up.z, 0, 1e-9);
            cut += std::sqrt(Dot(across, across) * Dot(up, up)) * c.width / std::fabs(n.z);
        }
        d.drive.Tool(kChoiceTool);
        d.drive.Select(wall);
        const V3 from = c.clicks[std::size_t(corner)], to = from + V3{0, 0, shift};
        d.drive.View(CAMERA_TOP, from, 0.002);
        d.drive.Press(from, &to);
        H().Evaluate();
        c.clicks[std::size_t(corner)] = to;
        c.segs.clear();
        AddSegments(c);
        const Segment& now = c.segs[2];
        const V3 n_now = FaceNormal(now, face);
        double path = 0;
        for (const Segment& g : c.segs)
            path += g.length;
        for (std::size_t i = 0; i < made.size(); i++) {
            const std::vector<V3> r = InSegment(made[i], now, n_now);
            ASSERT_EQ(r.size(), drawn[i].size());
            double moved = 0;
            for (std::size_t j = 0; j < r.size(); j++) {
                const V3 e = r[j] - drawn[i][j];
                moved = std::max(moved, std::sqrt(Dot(e, e)));
            }
            EXPECT_LT(moved, 1e-9) << "opening " << i << "'s corners off where they were in the side's terms";
        }
        const Mesh m = MeshOf(WriteObjs(d.drive.Doc(), at + "/dragged"), wall);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -2 * long(made.size()));
        const double whole = c.width * c.height * path;
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), whole - cut, 1e-9 * whole);
        std::filesystem::remove_all(at);
    }
}

// The carry itself: an opening facing a segment of the chain goes with that
// segment, turned about the wall's up axis and moved with its start; one
// facing no segment stays; one whose segment the new chain lacks (the last
// point taken, the closing segment of a ring that gained a point) is told so.
TEST(WallChainPlace, CarriesAFrameWithTheSegmentItFaces)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(10, 0, 0));
    const WallChain before{{P(0, 0, 0), P(4, 0, 0), P(4, 3, 0)}, false};
    // The end point turned about the corner by 90 degrees, to the left.
    const WallChain after{{P(0, 0, 0), P(4, 0, 0), P(1, 0, 0)}, false};
    // On the second segment, 1 along it, 0.1 off its line, 1.2 up, facing +x.
    CSys<double> frame;
    frame.m_o = P(14.1, 1, 1.2);
    frame.m_i = P(0, 1, 0);
    frame.m_j = P(0, 0, 1);
    frame.m_k = P(1, 0, 0);
    CSys<double> carried = frame;
    ASSERT_EQ(CarryOnWallChain(before, after, node, carried), WallCarry::Carried);
    EXPECT_NEAR((carried.m_o - P(13, 0.1, 1.2)).Length(), 0, 1e-12);
    EXPECT_NEAR((carried.m_i - P(-1, 0, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((carried.m_j - P(0, 0, 1)).Length(), 0, 1e-12);
    EXPECT_NEAR((carried.m_k - P(0, 1, 0)).Length(), 0, 1e-12);
    // The first segment did not change: a frame on it stays where it is.
    CSys<double> first = frame;
    first.m_o = P(12, -0.1, 1.2);
    first.m_i = P(-1, 0, 0);
    first.m_k = P(0, -1, 0);
    const WallChain ring{{P(0, 0, 0), P(4, 0, 0), P(4, 3, 0)}, true};
    // On the closing segment of the ring, from (4, 3) back to (0, 0).
    CSys<double> closing = frame;
    closing.m_o = P(12, 1.5, 1.2);
    closing.m_k = P(-0.6, 0.8, 0);
    closing.m_i = P(-0.8, -0.6, 0);
    const struct {
        const char* name;
        WallChain before, now;
        CSys<double> frame;
        WallCarry carry;
    } rows[] = {
        {"an unchanged segment", before, after, first, WallCarry::Carried},
        {"the same chain", before, before, frame, WallCarry::Stays},
        {"a point added", before, WallChain{{P(0, 0, 0), P(4, 0, 0), P(4, 3, 0), P(0, 3, 0)}, false}, frame,
         WallCarry::Carried},
        {"closed now", before, ring, frame, WallCarry::Carried},
        {"facing along the segment", before, after, [&] {
             CSys<double> f = frame;
             f.m_k = P(0, 1, 0);
             f.m_i = P(-1, 0, 0);
             return f;
         }(), WallCarry::Stays},
        {"beyond the segment's end", before, after, [&] {
             CSys<double> f = frame;
             f.m_o = P(14.1, 3.5, 1.2);
             return f;
         }(), WallCarry::Stays},
        {"the last point taken", before, WallChain{{P(0, 0, 0), P(4, 0, 0)}, false}, frame, WallCarry::SegmentGone},
        {"the ring opened", ring, before, closing, WallCarry::SegmentGone},
        {"the ring with a point more", ring, WallChain{{P(0, 0, 0), P(4, 0, 0), P(4, 3, 0), P(2, 4, 0)}, true},
         closing, WallCarry::SegmentGone},
    };
    for (const auto& row : rows) {
        CSys<double> f = row.frame;
        EXPECT_EQ(CarryOnWallChain(row.before, row.now, node, f), row.carry) << row.name;
        // Bit for bit: what does not move is not recomputed.
        EXPECT_EQ(f.m_o, row.frame.m_o) << row.name;
        EXPECT_EQ(f.m_k, row.frame.m_k) << row.name;
    }
}

// A ring whose right side leans by a typed angle, an opening on it drawn
// square to a parallel view (facing +x, not quite across its segment), and
// a corner of the far, upright side dragged: the opening stands in the right
// side's wall, which did not change, so it stays where it is; the far side
// it faces squarely carries it nowhere. An opening on the far side goes
// with it.
TEST(WallChainPlace, AFarSegmentAFrameFacesDoesNotCarryIt)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    WallChain ring{{P(0, 0, 0), P(4, 0, 0), P(4.01, 3, 0), P(0, 3, 0)}, true, -0.12, 0.12};
    for (std::size_t i = 0; i < ring.pnts.size(); i++)
        ring.mitres.push_back(P(0, 0, 0));
    WallChain dragged = ring;
    dragged.pnts[3] = P(-0.1, 3.05, 0);
    CSys<double> right;
    right.m_o = P(4.125, 1.5, 1.2);
    right.m_i = P(0, 1, 0);
    right.m_j = P(0, 0, 1);
    right.m_k = P(1, 0, 0);
    CSys<double> f = right;
    EXPECT_EQ(CarryOnWallChain(ring, dragged, node, f, -0.4, 0.4), WallCarry::Carried);
    EXPECT_EQ(f.m_o, right.m_o);
    EXPECT_EQ(f.m_k, right.m_k);
    CSys<double> far = right;
    far.m_o = P(-0.12, 1.5, 1.2);
    far.m_i = P(0, -1, 0);
    far.m_k = P(-1, 0, 0);
    f = far;
    ASSERT_EQ(CarryOnWallChain(ring, dragged, node, f, -0.4, 0.4), WallCarry::Carried);
    // Turned with the far side, 1.5 from its dragged start still, 0.12
    // outside its line.
    const double len = std::hypot(0.1, 3.05), c = 3.05 / len, sn = 0.1 / len;
    const P dir(sn, -c, 0);
    EXPECT_NEAR((f.m_k - P(-c, -sn, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((f.m_o - (P(-0.1, 3.05, 1.2) + dir * 1.5 - P(c, sn, 0) * 0.12)).Length(), 0, 1e-12);
}

// The same ring, a corner of its leaning right side dragged: an opening
// standing in that side's wall, drawn square to the view and so a few
// thousandths askew of the side, goes with it, at the same place along it
// and off its line and as askew of it as it was. One outside the side's wall
// (beyond the drill's depth of its faces) or facing along it stays.
TEST(WallChainPlace, AnOpeningInASidesWallGoesWithItThoughDrawnAskew)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    WallChain ring{{P(0, 0, 0), P(4, 0, 0), P(4.01, 3, 0), P(0, 3, 0)}, true, -0.12, 0.12};
    for (std::size_t i = 0; i < ring.pnts.size(); i++)
        ring.mitres.push_back(P(0, 0, 0));
    const auto square = [](double x, double y) {
        CSys<double> f;
        f.m_o = P(x, y, 1.2);
        f.m_i = P(0, 1, 0);
        f.m_j = P(0, 0, 1);
        f.m_k = P(1, 0, 0);
        return f;
    };
    // In the side's own terms: along it from its start, off its line, and
    // the out axis's angle to its direction.
    const auto terms = [](const WallChain& c, const P& o, const P& k) {
        const P d = c.pnts[2] - c.pnts[1];
        const double l = d.Length();
        const P e = d / l, left(-e.y, e.x, 0), r = o - c.pnts[1];
        return P(r.Dot(e), r.Dot(left), std::atan2(k.Dot(left), k.Dot(e)));
    };
    const struct {
        const char* name;
        int corner;
        P to;
        CSys<double> frame;
        WallCarry carry;
    } rows[] = {
        {"its outer face, the side's end dragged out", 2, P(4.06, 3.02, 0), square(4.125, 1.5), WallCarry::Carried},
        {"its outer face, the side's start dragged in", 1, P(3.95, -0.03, 0), square(4.125, 1.1), WallCarry::Carried},
        {"its inner face, the side's end dragged in", 2, P(3.96, 3, 0), square(3.885, 2.1), WallCarry::Carried},
        {"on its centre line, the side's start dragged out", 1, P(4.04, 0.02, 0), square(4.006, 0.8), WallCarry::Carried},
        {"beyond the drill's depth", 2, P(4.06, 3.02, 0), square(4.16, 1.5), WallCarry::Stays},
        {"facing along the side", 2, P(4.06, 3.02, 0),
         [&] {
             CSys<double> f = square(4.125, 1.5);
             f.m_k = P(0, 1, 0);
             f.m_i = P(-1, 0, 0);
             return f;
         }(),
         WallCarry::Stays},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WallChain dragged = ring;
        dragged.pnts[std::size_t(row.corner)] = row.to;
        CSys<double> f = row.frame;
        ASSERT_EQ(CarryOnWallChain(ring, dragged, node, f, -0.4, 0.4), row.carry);
        if (row.carry != WallCarry::Carried) {
            EXPECT_EQ(f.m_o, row.frame.m_o);
            EXPECT_EQ(f.m_k, row.frame.m_k);
            continue;
        }
        const P was = terms(ring, row.frame.m_o, row.frame.m_k), now = terms(dragged, f.m_o, f.m_k);
        EXPECT_NEAR(now.x, was.x, 1e-12);
        EXPECT_NEAR(now.y, was.y, 1e-12);
        EXPECT_NEAR(now.z, was.z, 1e-12);
        EXPECT_NEAR(f.m_o.z, 1.2, 1e-12);
        EXPECT_NEAR(f.m_j.Dot(P(0, 0, 1)), 1, 1e-12);
    }
}

// An opening 0.6 wide, its middle 2.6 along a segment 4 long (room 3.4,
// 2.3 of it before it), the segment's end pulled back: while it still holds
// the opening, the opening keeps its distance from the start; past that it
// keeps its share of the room, and with no room it is refused, untouched.
TEST(WallChainPlace, AShortenedSegmentKeepsItsOpeningWithinIt)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const CSys<double> frame(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(2.6, -0.1, 1.2));
    const WallChain before{{P(0, 0, 0), P(4, 0, 0)}, false};
    const struct {
        double end, middle;
        WallCarry carry;
    } rows[] = {
        {5, 2.6, WallCarry::Carried},
        {2.9, 2.6, WallCarry::Carried},
        {2.6, 2.3 / 3.4 * 2 + 0.3, WallCarry::Carried},
        {0.6, 0.3, WallCarry::Carried},
        {0.5, 2.6, WallCarry::NoRoom},
    };
    for (const auto& row : rows) {
        CSys<double> f = frame;
        EXPECT_EQ(CarryOnWallChain(before, WallChain{{P(0, 0, 0), P(row.end, 0, 0)}, false}, node, f, -0.3, 0.3),
                  row.carry)
            << row.end;
        EXPECT_NEAR((f.m_o - P(row.middle, -0.1, 1.2)).Length(), 0, 1e-12) << row.end;
        EXPECT_EQ(f.m_k, frame.m_k) << row.end;
    }
}

// An open chain with its faces 0.15 either side and the mitre of each
// point where its faces' offset lines meet, (n0 + n1) / (1 + n0 . n1) for
// the unit left normals of the segments before and after, the end ones
// square.
WallChain Faced(const std::vector<Vec3<double>>& pnts)
{
    using P = Vec3<double>;
    const auto left = [&](std::size_t k) {
        const P d = pnts[k + 1] - pnts[k];
        return P(-d.y, d.x, 0) / d.Length();
    };
    WallChain c{pnts, false, -0.15, 0.15};
    for (std::size_t i = 0; i < pnts.size(); i++) {
        const P n0 = left(i == 0 ? 0 : i - 1), n1 = left(i + 1 == pnts.size() ? i - 1 : i);
        c.mitres.push_back((n0 + n1) / (1 + n0.Dot(n1)));
    }
    return c;
}

// A chain with its faces at offsets right and left of it and the mitre of
// each point where its faces' offset lines meet, (n0 + n1) / (1 + n0 . n1)
// for the unit left normals of the segments before and after; an open
// chain's end ones square.
WallChain Sided(const std::vector<Vec3<double>>& pnts, bool closed, double right, double left)
{
    using P = Vec3<double>;
    const std::size_t n = pnts.size();
    const auto normal = [&](std::size_t k) {
        const P d = pnts[(k + 1) % n] - pnts[k];
        return P(-d.y, d.x, 0) / d.Length();
    };
    WallChain c{pnts, closed, right, left};
    for (std::size_t i = 0; i < n; i++) {
        const P n0 = normal(closed ? (i + n - 1) % n : i == 0 ? 0 : i - 1);
        const P n1 = normal(closed || i + 1 < n ? i : i - 1);
        c.mitres.push_back((n0 + n1) / (1 + n0.Dot(n1)));
    }
    return c;
}

// Two openings 0.6 wide on a segment 4 long, 1.0..1.6 and 2.4..3.0 along
// it, the segment's end pulled back. On one storey they go as a run: where
// they still stand on it, where they are; where it holds them with their
// gap of 0.8, the run keeps its share of the room beside it (1.0 of 2.0);
// where it does not, the gap takes what is left; where it holds one, the
// second is refused, untouched, and the first keeps its share as one
// opening does. A storey apart (their heights touching), each goes on its
// own, the first staying while it stands on the segment, else keeping its
// share (1.0 of 3.4), the second its share (2.4 of 3.4), though they then
// overlap along it. Given either way round, the same.
TEST(WallChainPlace, OpeningsOfOneStoreyOfASegmentGoAsARun)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const WallChain before{{P(0, 0, 0), P(4, 0, 0)}, false};
    const auto frame = [](double middle, double up) {
        return CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(middle, -0.1, up));
    };
    const struct {
        double end, up;
        WallCarry first, second;
        double at0, at1;
    } rows[] = {
        {3.5, 1.2, WallCarry::Carried, WallCarry::Carried, 1.0, 2.4},
        {2.5, 1.2, WallCarry::Carried, WallCarry::Carried, 0.25, 1.65},
        {1.6, 1.2, WallCarry::Carried, WallCarry::Carried, 0, 1.0},
        {1.0, 1.2, WallCarry::Carried, WallCarry::NoRoom, 1.0 / 3.4 * 0.4, 2.4},
        {0.5, 1.2, WallCarry::NoRoom, WallCarry::NoRoom, 1.0, 2.4},
        {2.5, 2.4, WallCarry::Carried, WallCarry::Carried, 1.0, 2.4 / 3.4 * 1.9},
        {1.0, 2.4, WallCarry::Carried, WallCarry::Carried, 1.0 / 3.4 * 0.4, 2.4 / 3.4 * 0.4},
    };
    for (const auto& row : rows) {
        const WallChain now{{P(0, 0, 0), P(row.end, 0, 0)}, false};
        for (const bool reversed : {false, true}) {
            std::vector<WallOpening> all{{&before, frame(1.3, 1.2), -0.3, 0.3, -0.6, 0.6},
                                         {&before, frame(2.7, row.up), -0.3, 0.3, -0.6, 0.6}};
            if (reversed)
                std::swap(all[0], all[1]);
            CarryOnWallChain(now, node, all);
            if (reversed)
                std::swap(all[0], all[1]);
            const std::string name = std::to_string(row.end) + (reversed ? " reversed" : "");
            EXPECT_EQ(all[0].carry, row.first) << name;
            EXPECT_EQ(all[1].carry, row.second) << name;
            EXPECT_NEAR((all[0].frame.m_o - P(row.at0 + 0.3, -0.1, 1.2)).Length(), 0, 1e-12) << name;
            EXPECT_NEAR((all[1].frame.m_o - P(row.at1 + 0.3, -0.1, row.up)).Length(), 0, 1e-12) << name;
        }
    }
    // On a segment 9 long that does not change, a third segment brought
    // back across it at 6 (its slope 2/3): the one standing on the crossing
    // wall, at 5.8, moves out to its nearer free side, whose edge is where
    // the wall's centre line meets the face behind the opening (y = 0.15),
    // plus 0.15 / sin of its slope; the one after it, 0.5 wide,
    // which stood 0.5 beyond it, would go against it, the two one hole: it
    // is refused and stays as it stood.
    const WallChain crossed_before = Faced({P(0, 0, 0), P(9, 0, 0), P(9, 2, 0), P(10, 2, 0)});
    const WallChain crossed = Faced({P(0, 0, 0), P(9, 0, 0), P(9, 2, 0), P(3, -2, 0)});
    const double clear = 9 - 1.85 * 1.5 + 0.15 * std::sqrt(13.0) / 2;
    for (const bool reversed : {false, true}) {
        std::vector<WallOpening> all{{&crossed_before, frame(6.1, 1.2), -0.3, 0.3, -0.6, 0.6},
                                     {&crossed_before, frame(7.15, 1.2), -0.25, 0.25, -0.6, 0.6}};
        if (reversed)
            std::swap(all[0], all[1]);
        CarryOnWallChain(crossed, node, all);
        if (reversed)
            std::swap(all[0], all[1]);
        const std::string name = std::string("crossed") + (reversed ? " reversed" : "");
        EXPECT_EQ(all[0].carry, WallCarry::Carried) << name;
        EXPECT_EQ(all[1].carry, WallCarry::NoRoom) << name;
        EXPECT_NEAR((all[0].frame.m_o - P(clear + 0.3, -0.1, 1.2)).Length(), 0, 1e-12) << name;
        EXPECT_NEAR((all[1].frame.m_o - P(7.15, -0.1, 1.2)).Length(), 0, 1e-12) << name;
    }
}

// A wall's tolerance of 0.01: openings 0.6 wide on a segment 4 long, its
// end pulled back. One still standing on it, or carried to its share of the
// room, within the tolerance of the room's end goes flush to it; one that
// leaves room to spare within the tolerance, with no gap to take it, is
// refused, untouched; a run whose room is within the tolerance of its
// widths and gap fills it, the gap taking the rest. A piece of face that
// narrow at the end is one the cut's rounding folds into the face beyond.
TEST(WallChainPlace, ARunLeavesNoSliverOfFaceAtItsRoomsEnds)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const WallChain before{{P(0, 0, 0), P(4, 0, 0)}, false};
    const auto frame = [](double middle) {
        return CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(middle, -0.1, 1.2));
    };
    const struct {
        const char* name;
        double end;
        std::vector<double> middles, carried;
        WallCarry last;
    } rows[] = {
        {"standing, the end within the tolerance", 2.904, {2.6}, {2.604}, WallCarry::Carried},
        {"standing, the end beyond it", 2.92, {2.6}, {2.6}, WallCarry::Carried},
        {"its share short of the end", 0.615, {2.6}, {0.315}, WallCarry::Carried},
        {"its share within the tolerance of both ends", 0.612, {2.6}, {0.3}, WallCarry::Carried},
        {"standing within the tolerance of both ends", 0.612, {0.305}, {0.3}, WallCarry::Carried},
        {"room to spare within the tolerance", 0.605, {2.6}, {2.6}, WallCarry::NoRoom},
        {"a run, its room within the tolerance of it", 2.005, {1.3, 2.7}, {0.3, 1.705}, WallCarry::Carried},
        {"a run, its room flush", 2.0, {1.3, 2.7}, {0.3, 1.7}, WallCarry::Carried},
    };
    for (const auto& row : rows) {
        std::vector<WallOpening> all;
        for (const double m : row.middles)
            all.push_back({&before, frame(m), -0.3, 0.3, -0.6, 0.6});
        CarryOnWallChain(WallChain{{P(0, 0, 0), P(row.end, 0, 0)}, false}, node, all, 0.01);
        for (std::size_t i = 0; i < all.size(); i++) {
            EXPECT_EQ(all[i].carry, i + 1 < all.size() ? WallCarry::Carried : row.last) << row.name << " " << i;
            EXPECT_NEAR((all[i].frame.m_o - P(row.carried[i], -0.1, 1.2)).Length(), 0, 1e-12) << row.name << " " << i;
        }
    }
    // At a corner turning by 45 degrees, whose inner face ends 0.15 tan
    // 22.5 short of it, the face beyond folds in a piece of face whose far
    // edge lies within the tolerance of its plane: one 0.012 wide (0.0085
    // from it) goes, one 0.016 wide (0.0113) stays. The segment after the
    // corner grew, which leaves the first as it was.
    const double s = std::sqrt(0.5), end = 4 - 0.15 * std::tan(std::acos(-1.0) / 8);
    const WallChain bent = Faced({P(0, 0, 0), P(4, 0, 0), P(4 + 3 * s, 3 * s, 0)});
    const WallChain longer = Faced({P(0, 0, 0), P(4, 0, 0), P(4 + 4 * s, 4 * s, 0)});
    for (const double gap : {0.012, 0.016}) {
        std::vector<WallOpening> all{{&bent, frame(end - gap - 0.3), -0.3, 0.3, -0.6, 0.6}};
        CarryOnWallChain(longer, node, all, 0.01);
        EXPECT_EQ(all[0].carry, WallCarry::Carried) << gap;
        EXPECT_NEAR(all[0].frame.m_o.x, gap < 0.0141 ? end - 0.3 : end - gap - 0.3, 1e-12) << gap;
    }
}

// A wall's tolerance of 0.01 and a corner turning by 45 degrees, whose
// inner face ends 0.15 tan 22.5 short of it: openings crowded within a
// sliver of that face's end (which a carry onto a changed chain takes flush
// to it), alone or as a run, on the chain a node's change gives back a few
// last bits off, in any node. They stay where they stand, to the bit.
TEST(WallChainPlace, OpeningsWithinASliverOfAMitreStayOnTheirChainALastBitOff)
{
    using P = Vec3<double>;
    const double s = std::sqrt(0.5), end = 4 - 0.15 * std::tan(std::acos(-1.0) / 8);
    const WallChain bent = Faced({P(0, 0, 0), P(4, 0, 0), P(4 + 3 * s, 3 * s, 0)});
    WallChain off = bent;
    off.pnts[1].x = std::nextafter(off.pnts[1].x, 5.0);
    off.pnts[2].y = std::nextafter(off.pnts[2].y, 0.0);
    off.mitres[1].y = std::nextafter(off.mitres[1].y, 1.0);
    const auto frame = [](const CSys<double>& node, double middle) {
        return CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), node.CalcPntCsToWorld3(P(middle, -0.15, 1.2)));
    };
    const CSys<double> nodes[] = {CSys<double>(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0)),
                                  CSys<double>(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(3.55, -2.1, 0))};
    const struct {
        const char* name;
        std::vector<double> gaps;
    } rows[] = {
        {"half a millimetre", {0.0005}},
        {"three millimetres", {0.003}},
        {"within the sliver", {0.012}},
        {"a run, the last within the sliver", {0.9, 0.003}},
    };
    for (const CSys<double>& node : nodes) {
        for (const auto& row : rows) {
            std::vector<WallOpening> all;
            double at = end;
            for (std::size_t i = row.gaps.size(); i-- > 0;) {
                at -= row.gaps[i] + 0.3;
                all.insert(all.begin(), {&bent, frame(node, at), -0.3, 0.3, -0.6, 0.6});
                at -= 0.3;
            }
            const std::vector<WallOpening> was = all;
            CarryOnWallChain(off, node, all, 0.01);
            for (std::size_t i = 0; i < all.size(); i++) {
                EXPECT_EQ(all[i].carry, WallCarry::Carried) << row.name << " " << i;
                EXPECT_TRUE(all[i].frame.m_o == was[i].frame.m_o) << row.name << " " << i;
            }
        }
    }
}

// A wall's tolerance of 0.01: three openings 0.6 wide on a segment 4 long,
// from 0.7 on, its end pulled back until the run with its gaps no longer
// fits. The gaps share what is left, each keeping a pillar of two
// tolerances of face (a narrower one the cut folds away, the two holes
// merged), or the gap it had where that was narrower; where the room holds
// no more pillars, the last is refused, untouched, and the others keep their
// share of the room as a run that fits does.
TEST(WallChainPlace, ASqueezedRunKeepsAPillarOfFaceBetweenItsOpenings)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const WallChain before{{P(0, 0, 0), P(4, 0, 0)}, false};
    const auto frame = [](double middle) {
        return CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(middle, -0.1, 1.2));
    };
    // Two kept of a run that then fits: their share of the free room.
    const double share = (1.835 - 1.24) * 0.7 / (4 - 1.24);
    const struct {
        const char* name;
        double end;
        std::vector<double> middles, carried;
        WallCarry last;
    } rows[] = {
        {"gaps halved, both wider than a pillar", 2.05, {1.0, 1.7, 2.7}, {0.3, 0.95, 1.75}, WallCarry::Carried},
        {"a quartered gap held at a pillar", 1.91, {1.0, 1.64, 2.64}, {0.3, 0.92, 1.61}, WallCarry::Carried},
        {"a gap narrower than a pillar kept", 1.905, {1.0, 1.605, 2.605}, {0.3, 0.905, 1.605}, WallCarry::Carried},
        {"no room for the last one's pillar", 1.835, {1.0, 1.64, 2.64}, {0.3 + share, 0.94 + share, 2.64},
         WallCarry::NoRoom},
    };
    for (const auto& row : rows) {
        for (const bool reversed : {false, true}) {
            std::vector<WallOpening> all;
            for (const double m : row.middles)
                all.push_back({&before, frame(m), -0.3, 0.3, -0.6, 0.6});
            if (reversed)
                std::reverse(all.begin(), all.end());
            CarryOnWallChain(WallChain{{P(0, 0, 0), P(row.end, 0, 0)}, false}, node, all, 0.01);
            if (reversed)
                std::reverse(all.begin(), all.end());
            for (std::size_t i = 0; i < all.size(); i++) {
                const std::string name = std::string(row.name) + (reversed ? " reversed " : " ") + std::to_string(i);
                EXPECT_EQ(all[i].carry, i + 1 < all.size() ? WallCarry::Carried : row.last) << name;
                EXPECT_NEAR((all[i].frame.m_o - P(row.carried[i], -0.1, 1.2)).Length(), 0, 1e-12) << name;
            }
        }
    }
}

// An opening 0.6 wide, its middle 3.5 along the first segment of an L 4
// long, 0.3 from where the inner face of its square corner ends (at
// 4 - 0.15). The corner made acute, its turn phi: the inner face ends
// 0.15 tan(phi / 2) short of the corner, where the other segment's wall
// begins between the faces, and the opening keeps its share of what is
// left beside it (its drill stands out of the faces only into the air, and
// takes no room); narrower than the opening, it is refused. The last
// segment brought back across the first, which does not change: an opening
// in the middle of the stretch the crossing wall covers between the faces
// moves out of it to the nearer free side.
TEST(WallChainPlace, AnOpeningKeepsOffAnAcuteCornersMitreAndACrossingWall)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const double pi = std::acos(-1.0);
    const auto turned = [&](double phi) { return P(4 + 3 * std::cos(phi), 3 * std::sin(phi), 0); };
    // Its share of the room then, 3.2 of 4 - 0.15 - 0.6, of the room now.
    const auto kept = [&](double phi) { return 3.2 / 3.25 * (4 - 0.15 * std::tan(phi / 2) - 0.6) + 0.3; };
    const WallChain before = Faced({P(0, 0, 0), P(4, 0, 0), turned(pi / 2)});
    // The crossing wall's centre line meets the face behind the opening
    // (y = 0.15) at x = (8 + 2 * 0.15) / 3, and covers 0.15 / sin of its
    // slope either side; the free side beyond it is the nearer.
    const double clear = (8 + 2 * 0.15) / 3 + 0.15 * std::sqrt(13.0) / 3 + 0.3;
    const struct {
        const char* name;
        WallChain before, now;
        double at;
        WallCarry carry;
        double middle;
    } rows[] = {
        {"a corner opened", before, Faced({P(0, 0, 0), P(4, 0, 0), turned(pi / 3)}), 3.5, WallCarry::Carried, 3.5},
        {"made acute", before, Faced({P(0, 0, 0), P(4, 0, 0), turned(pi * 5 / 6)}), 3.5, WallCarry::Carried,
         kept(pi * 5 / 6)},
        {"made acuter", before, Faced({P(0, 0, 0), P(4, 0, 0), turned(pi * 17 / 18)}), 3.5, WallCarry::Carried,
         kept(pi * 17 / 18)},
        {"folded back", before, Faced({P(0, 0, 0), P(4, 0, 0), turned(pi * 179 / 180)}), 3.5, WallCarry::NoRoom,
         3.5},
        {"crossed", Faced({P(0, 0, 0), P(4, 0, 0), P(4, 2, 0), P(5, 2, 0)}),
         Faced({P(0, 0, 0), P(4, 0, 0), P(4, 2, 0), P(2, -1, 0)}), 2.7, WallCarry::Carried, clear},
    };
    for (const auto& row : rows) {
        const CSys<double> frame(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(row.at, -0.15, 1.2));
        CSys<double> f = frame;
        EXPECT_EQ(CarryOnWallChain(row.before, row.now, node, f, -0.3, 0.3), row.carry) << row.name;
        EXPECT_NEAR((f.m_o - P(row.middle, -0.15, 1.2)).Length(), 0, 1e-12) << row.name;
        EXPECT_EQ(f.m_k, frame.m_k) << row.name;
    }
}

// A wall's tolerance of 0.01: an opening 0.6 wide flush with where the
// inner face of an L's square corner ends (4 - 0.15). The first segment
// then ends at e, where a short segment of c turns the corner by 60
// degrees and the next by 60 more: this one's inner face ends at
// e - 0.15 tan(30 degrees), 3.86, past the opening, and the next
// segment's wall, the short one's inner face closed up, reaches into the
// room, over the opening, from d short of that end, where its inner face
// meets the line two tolerances past this one's (at b = 0.17, the least of
// the drill's stand-out the room keeps): c = (b / 2 + 0.15) / sin(60
// degrees) - 0.15 tan(30 degrees) - d. Within the sliver of
// 0.01 / sin(60 degrees) that the cut folds, the opening goes twice that
// sliver short of the face's end; beyond it, against the other wall.
TEST(WallChainPlace, AnOpeningKeptClearOfANeighboursWallLeavesNoSliverOfFace)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const double pi = std::acos(-1.0);
    const WallChain before = Faced({P(0, 0, 0), P(4, 0, 0), P(4, 3, 0)});
    const CSys<double> frame(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(3.55, -0.15, 1.2));
    const double face = 3.86, e = face + 0.15 * std::tan(pi / 6), sliver = 0.01 / std::sin(pi / 3);
    for (const double d : {0.3 * sliver, 0.8 * sliver, 1.5 * sliver, 3 * sliver}) {
        const double c = (0.17 / 2 + 0.15) / std::sin(pi / 3) - 0.15 * std::tan(pi / 6) - d;
        const P short_end = P(e, 0, 0) + P(std::cos(pi / 3), std::sin(pi / 3), 0) * c;
        const double end = d < sliver ? face - 2 * sliver : face - d;
        std::vector<WallOpening> all{{&before, frame, -0.3, 0.3, -0.6, 0.6}};
        CarryOnWallChain(Faced({P(0, 0, 0), P(e, 0, 0), short_end, short_end + P(-1.5, 1.5 * std::sqrt(3.0), 0)}),
                         node, all, 0.01);
        EXPECT_EQ(all[0].carry, WallCarry::Carried) << d;
        EXPECT_NEAR((all[0].frame.m_o - P(end - 0.3, -0.15, 1.2)).Length(), 0, 1e-12) << d;
    }
}

// A seeded table of L walls, the corner at the end of the segment 4 long
// or (mirrored) at its start, turning phi of 120..160 degrees, cut by a
// short segment of c (5..20 mm) turning it by half, with two or three
// columns of openings on that segment's outer face, each column a window in
// each of two storeys, the gaps between columns 5..50 mm: the column nearest
// the corner stands clear of the inner face's mitre with the short segment
// (at 4 - 0.15 tan(phi / 4)), but either in the wall of the segment beyond,
// the short one's inner face closed up, or clear of it too. That wall's
// inner face meets the line two tolerances of 0.01 past this one's (b =
// 0.17, the least of the drill's stand-out the room keeps) at
// 4 + (b cos phi - 0.15) / sin phi + c / (2 cos(phi / 2)). The other
// segment then grows. Clear of it, every opening stays to the bit; in it,
// every storey's run goes back together off that wall, the nearest edge
// against it, each keeping its place in the run: none is refused nor moved
// past its neighbour.
TEST(WallChainPlace, ARunNearAnAcuteCornerGoesOffTheOtherWallTogether)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const double pi = std::acos(-1.0);
    std::uint32_t s = 20270101;
    int held = 0;
    const int rows = 40;
    for (int row = 0; row < rows; row++) {
        const double phi = Uniform(s, 120, 160) * pi / 180;
        const bool mirrored = Pick(s, 2) == 1, bites = Pick(s, 2) == 1;
        const int columns = 2 + Pick(s, 2);
        const double cut = Uniform(s, 0.005, 0.02);
        const double face = 4 - 0.15 * std::tan(phi / 4);
        const double wall = 4 + (0.17 * std::cos(phi) - 0.15) / std::sin(phi) + cut / (2 * std::cos(phi / 2));
        // Along the segment from the corner's far end, as if it were at 4.
        const double last = bites ? Uniform(s, wall + 0.001, face - 0.001) : Uniform(s, wall - 0.3, wall - 0.001);
        std::vector<double> lo(static_cast<std::size_t>(columns)), width(static_cast<std::size_t>(columns));
        double at = last;
        for (int k = columns - 1; k >= 0; k--) {
            width[std::size_t(k)] = Uniform(s, 0.3, 0.6);
            lo[std::size_t(k)] = at - width[std::size_t(k)];
            at = lo[std::size_t(k)] - Uniform(s, 0.005, 0.05);
        }
        const double grow = Uniform(s, 0.3, 1.5);
        const P short_end(4 + cut * std::cos(phi / 2), cut * std::sin(phi / 2), 0);
        const auto corner = [&](double length) { return short_end + P(std::cos(phi), std::sin(phi), 0) * length; };
        const auto chain = [&](double length) {
            if (!mirrored)
                return Faced({P(0, 0, 0), P(4, 0, 0), short_end, corner(length)});
            const P q = corner(length);
            return Faced({P(4 - q.x, q.y, 0), P(4 - short_end.x, short_end.y, 0), P(0, 0, 0), P(4, 0, 0)});
        };
        const auto x = [&](double along) { return mirrored ? 4 - along : along; };
        const WallChain before = chain(3), now = chain(3 + grow);
        std::vector<WallOpening> all;
        for (int k = 0; k < columns; k++)
            for (const double up : {1.2, 3.9}) {
                const double middle = x(lo[std::size_t(k)] + width[std::size_t(k)] / 2), half = width[std::size_t(k)] / 2;
                all.push_back({&before, CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(middle, -0.15, up)), -half,
                               half, -0.6, 0.6});
            }
        const std::vector<WallOpening> drawn = all;
        CarryOnWallChain(now, node, all, 0.01);
        const double shift = bites ? wall - last : 0;
        bool ok = true;
        for (std::size_t i = 0; i < all.size(); i++) {
            const std::string name = "row " + std::to_string(row) + " opening " + std::to_string(i);
            const P want = drawn[i].frame.m_o + P(mirrored ? -shift : shift, 0, 0);
            ok &= all[i].carry == WallCarry::Carried && (all[i].frame.m_o - want).Length() < 1e-9 &&
                  (bites || all[i].frame.m_o == drawn[i].frame.m_o);
            EXPECT_EQ(all[i].carry, WallCarry::Carried) << name;
            EXPECT_NEAR((all[i].frame.m_o - want).Length(), 0, 1e-9) << name;
            if (!bites) {
                EXPECT_EQ(all[i].frame.m_o, drawn[i].frame.m_o) << name;
            }
        }
        held += ok ? 1 : 0;
    }
    EXPECT_EQ(held, rows);
}

namespace {

using Plan = std::vector<Vec3<double>>;

// plan clipped to where (p - o) . n >= 0.
Plan Clipped(const Plan& plan, const Vec3<double>& o, const Vec3<double>& n)
{
    Plan kept;
    for (std::size_t i = 0; i < plan.size(); i++) {
        const Vec3<double> p = plan[i], q = plan[(i + 1) % plan.size()];
        const double dp = (p - o).Dot(n), dq = (q - o).Dot(n);
        if (dp >= 0)
            kept.push_back(p);
        if ((dp < 0) != (dq < 0))
            kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    return kept;
}

// The plan of segment j's wall: between its faces and past neither mitre
// line, the one through each of its points along that point's mitre. A
// segment whose inner face closed up keeps the triangle its outer face
// still bounds, or nothing.
Plan Body(const WallChain& c, std::size_t j)
{
    using P = Vec3<double>;
    const std::size_t j1 = (j + 1) % c.pnts.size();
    const P a = c.pnts[j], b = c.pnts[j1], e = (b - a) / (b - a).Length(), v(-e.y, e.x, 0);
    Plan plan{a - e * 100 + v * c.right, b + e * 100 + v * c.right, b + e * 100 + v * c.left,
              a - e * 100 + v * c.left};
    const auto side = [&](const P& at, const P& mitre, const P& toward) {
        const P n(-mitre.y, mitre.x, 0);
        plan = Clipped(plan, at, (toward - at).Dot(n) > 0 ? n : n * -1.0);
    };
    side(a, c.mitres[j], b);
    side(b, c.mitres[j1], a);
    return plan;
}

// Whether two convex plans overlap by more than tol: no edge of either
// separates them.
bool Overlap(const Plan& a, const Plan& b, double tol)
{
    if (a.size() < 3 || b.size() < 3)
        return false;
    for (const Plan* p : {&a, &b})
        for (std::size_t i = 0; i < p->size(); i++) {
            const Vec3<double> e = (*p)[(i + 1) % p->size()] - (*p)[i];
            if (e.Length() == 0)
                continue;
            const Vec3<double> n = Vec3<double>(-e.y, e.x, 0) / e.Length();
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const auto& q : a)
                a0 = std::fmin(a0, q.Dot(n)), a1 = std::fmax(a1, q.Dot(n));
            for (const auto& q : b)
                b0 = std::fmin(b0, q.Dot(n)), b1 = std::fmax(b1, q.Dot(n));
            if (std::fmin(a1, b1) - std::fmax(a0, b0) <= tol)
                return false;
        }
    return true;
}

// The first segment of c runs along +x from the origin. Whether a hole
// through its wall over u0..u1 (from face to face) stands where both its
// faces run and out of every other segment's wall.
bool HoleFits(const WallChain& c, double u0, double u1)
{
    using P = Vec3<double>;
    const double end = c.pnts[1].x + std::fmin(c.right * c.mitres[1].x, c.left * c.mitres[1].x);
    const double start = std::fmax(c.right * c.mitres[0].x, c.left * c.mitres[0].x);
    if (u0 < start - 1e-9 || u1 > end + 1e-9)
        return false;
    const Plan hole{P(u0, c.right, 0), P(u1, c.right, 0), P(u1, c.left, 0), P(u0, c.left, 0)};
    const std::size_t segs = c.closed ? c.pnts.size() : c.pnts.size() - 1;
    for (std::size_t j = 1; j < segs; j++)
        if (Overlap(hole, Body(c, j), 1e-9))
            return false;
    return true;
}

// How far from u a hole through that wall reaches toward far, found by
// halving.
double HoleReach(const WallChain& c, double u, double far)
{
    const auto fits = [&](double t) { return t < u ? HoleFits(c, t, u) : HoleFits(c, u, t); };
    if (fits(far))
        return far;
    double in = u, out = far;
    for (int i = 0; i < 60; i++)
        ((fits((in + out) / 2)) ? in : out) = (in + out) / 2;
    return in;
}

} // namespace

// A seeded table of L walls and rings, the first segment 4 long or short
// (0.5..1.3) along +x from the origin, its end's corner turning phi of
// 120..160 degrees, or that corner cut into one to three short segments
// (1..20 mm) turning it in steps; drawn mirrored too. Columns of openings on
// the first segment's outer face, each a window in two storeys (one column
// on a short segment), the last one's edge within 40 mm of where the other
// segments' walls let a hole through the wall reach, or beyond it up to the
// inner face's end. Then the segment after the corner grows, or a width is
// typed. Judged by the plans of the segments' walls, between their faces and
// mitre lines: every opening kept where each of its storey's holes still
// stands out of the other walls, in it each kept off them, none over
// another, and one refused only where its storey's widths do not fit the
// stretch clear of them.
TEST(WallChainPlace, OpeningsNearACutAcuteCornerKeepTheRoomTheirHolesNeed)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(0, 0, 0));
    const double pi = std::acos(-1.0);
    std::uint32_t s = 20270102;
    int held = 0, refused = 0;
    const int rows = 200;
    for (int row = 0; row < rows; row++) {
        const double phi = Uniform(s, 120, 160) * pi / 180;
        const bool mirrored = Pick(s, 2) == 1, ring = Pick(s, 2) == 1, widen = Pick(s, 2) == 1;
        const bool short_segment = Pick(s, 4) == 0;
        const int cuts = Pick(s, 4), columns = short_segment ? 1 : 2 + Pick(s, 2);
        const double w = Uniform(s, 0.2, 0.3);
        const double length = short_segment ? Uniform(s, 0.45, 1.2) + w / 2 * std::tan(phi / 2) : 4;
        std::vector<double> steps;
        for (int k = 0; k < cuts; k++)
            steps.push_back(Uniform(s, 0.001, 0.02));
        const double far = Uniform(s, 2.5, 3.5), grow = widen ? 0 : Uniform(s, 0.3, 1.5);
        const double w_now = widen ? w + Uniform(s, 0.01, 0.1) : w;
        // The chain as drawn, unmirrored: the judge's.
        const auto plain = [&](double reach, double width) {
            std::vector<P> pnts{P(0, 0, 0), P(length, 0, 0)};
            for (int k = 0; k < cuts; k++) {
                const double heading = phi * (k + 1) / (cuts + 1);
                pnts.push_back(pnts.back() + P(std::cos(heading), std::sin(heading), 0) * steps[std::size_t(k)]);
            }
            pnts.push_back(pnts.back() + P(std::cos(phi), std::sin(phi), 0) * reach);
            return Sided(pnts, ring, -width / 2, width / 2);
        };
        const auto chain = [&](double reach, double width) {
            std::vector<P> pnts = plain(reach, width).pnts;
            if (mirrored) {
                for (P& p : pnts)
                    p = P(length - p.x, p.y, 0);
                std::reverse(pnts.begin(), pnts.end());
            }
            return Sided(pnts, ring, -width / 2, width / 2);
        };
        const auto x = [&](double along) { return mirrored ? length - along : along; };
        const WallChain judge_then = plain(far, w), judge_now = plain(far + grow, w_now);
        const WallChain before = chain(far, w), now = chain(far + grow, w_now);
        const double end = length + std::fmin(-w / 2 * judge_then.mitres[1].x, w / 2 * judge_then.mitres[1].x);
        const double start = std::fmax(-w / 2 * judge_then.mitres[0].x, w / 2 * judge_then.mitres[0].x);
        const double reach = HoleReach(judge_then, std::fmin(length / 2, end - 0.31), end);
        const double last = Uniform(s, std::fmax(reach - 0.04, start + 0.32), end - 0.001);
        std::vector<double> lo(static_cast<std::size_t>(columns)), width(static_cast<std::size_t>(columns));
        double at = last;
        for (int k = columns - 1; k >= 0; k--) {
            width[std::size_t(k)] = Uniform(s, 0.3, short_segment ? std::fmin(0.6, last - start - 0.01) : 0.6);
            lo[std::size_t(k)] = at - width[std::size_t(k)];
            at = lo[std::size_t(k)] - Uniform(s, 0.005, 0.05);
        }
        std::vector<WallOpening> all;
        for (int k = 0; k < columns; k++)
            for (const double up : {1.2, 3.9}) {
                const double middle = x(lo[std::size_t(k)] + width[std::size_t(k)] / 2), half = width[std::size_t(k)] / 2;
                all.push_back({&before, CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), P(middle, -w / 2, up)),
                               -half, half, -0.6, 0.6});
            }
        const std::vector<WallOpening> drawn = all;
        // Without a tolerance, which would keep slivers of face clear too.
        CarryOnWallChain(now, node, all);
        // The judge's: the stretch clear of the other walls about the
        // segment's middle now, and whether every drawn hole still fits.
        const double end_now = length + std::fmin(-w_now / 2 * judge_now.mitres[1].x, w_now / 2 * judge_now.mitres[1].x);
        const double u = std::fmin(length / 2, end_now - 0.31);
        const double room = HoleReach(judge_now, u, end_now) - HoleReach(judge_now, u, 0);
        bool stand = true;
        for (int k = 0; k < columns; k++)
            stand &= HoleFits(judge_now, lo[std::size_t(k)], lo[std::size_t(k)] + width[std::size_t(k)]);
        double widths = 0;
        for (const double v : width)
            widths += v;
        bool ok = true;
        std::string why;
        std::vector<std::pair<double, double>> kept[2];
        for (std::size_t i = 0; i < all.size(); i++) {
            const std::size_t column = i / 2;
            const double half = width[column] / 2;
            const double mid = mirrored ? length - all[i].frame.m_o.x : all[i].frame.m_o.x;
            if (all[i].carry != WallCarry::Carried) {
                refused++;
                if (all[i].carry != WallCarry::NoRoom || widths <= room - 1e-9)
                    ok = false, why += " refused " + std::to_string(i);
                continue;
            }
            if (!HoleFits(judge_now, mid - half, mid + half))
                ok = false, why += " in a wall " + std::to_string(i);
            if (std::fabs(all[i].frame.m_o.y + w_now / 2) > 1e-9 || all[i].frame.m_k != drawn[i].frame.m_k)
                ok = false, why += " off its face " + std::to_string(i);
            if (stand && std::fabs(all[i].frame.m_o.x - drawn[i].frame.m_o.x) > 1e-9)
                ok = false, why += " moved " + std::to_string(i);
            for (const auto& [a, b] : kept[i % 2])
                if (mid - half < b - 1e-9 && a + 1e-9 < mid + half)
                    ok = false, why += " over another " + std::to_string(i);
            kept[i % 2].push_back({mid - half, mid + half});
        }
        EXPECT_TRUE(ok) << "row " << row << ":" << why << " (room " << room << " for " << widths << ")";
        held += ok ? 1 : 0;
    }
    EXPECT_EQ(held, rows);
    // Most fit, and some on a short segment widened do not: the table
    // tries both.
    EXPECT_LT(refused, rows / 4);
    EXPECT_GT(refused, 0);
}

// An L wall whose two segments are as long, its corner typed to an angle of
// 0: its end comes back onto its start and the chain closes on two points,
// which fold the wall onto itself. Nothing is built, and the note says so.
TEST(WallChainPlace, ACornerTypedToZeroThatClosesTheChainIsRefusedWithANote)
{
    Library library;
    WallCase c;
    c.width = 0.3;
    c.height = 2.8;
    c.clicks = {{-3, 0, 0}, {0, 0, 0}, {0, 0, 3}};
    AddSegments(c);
    Drawn d("zero angle");
    orbak_testing::TempDir dir;
    Draw(c, d, dir.File("0"), false);
    ASSERT_FALSE(HasFatalFailure());
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    d.drive.Set(wall, "Angle", -1.0);
    H().Evaluate();
    EXPECT_EQ(H().PointCount(wall->cache), 0);
    EXPECT_NE(wall->build_message.find("closed chain has only 2 points, which fold it onto itself (an angle of 0)"),
              std::string::npos)
        << wall->build_message;
}

// A window 1.2 wide and 0.0003 high on a 4 x 2.5 wall: its height is above
// its own tolerance, so it stands, closed and outward, but within the wall's
// (a ten-thousandth of the wall's diagonal), whose cut would merge it away.
// The wall stays whole and its note says why.
TEST(WallChainPlace, AWindowWithinTheWallsToleranceLeavesItWholeWithANote)
{
    Library library;
    orbak_testing::TempDir dir;
    const WallCase c = Straight({-2, 0, 0}, 4, 0.25, 2.5, {Win(false, 1, 0.2, 1.0, 0.9, 1.7)});
    Drawn d("thin");
    Draw(c, d, dir.File("drawn"), false);
    ASSERT_FALSE(HasFatalFailure());
    Node* win = d.openings[0];
    Node* wall = OfType(d.drive.Doc(), kWallType)[0];
    d.drive.Set(win, "Width", 1.2);
    d.drive.Set(win, "Height", 0.0003);
    H().Evaluate();
    ExpectWall(c, d.drive.Doc(), {}, dir.File("thin"), "thin");
    EXPECT_NE(wall->build_message.find("height 0.0003 is no more than the wall's tolerance 0.000472"), std::string::npos)
        << wall->build_message;
    // A height above the wall's tolerance drills, and says nothing.
    d.drive.Set(win, "Height", 0.0006);
    H().Evaluate();
    EXPECT_EQ(wall->build_message.find("tolerance"), std::string::npos) << wall->build_message;
}

} // namespace WallChainPlace_scenario_test

namespace WallChainPlace_scenario_test {

// A wall's node moved away and back leaves its chain a few last bits apart
// in the node's frame. Seeded L chains, each with a window on either
// segment and a corner window on the first one's outer face past the
// corner, each point of the chain then moved by up to four units in its
// last place: every opening stays where it stood, to a nanometre, and none
// is refused.
TEST(WallChainPlace, AChainALastBitApartKeepsItsOpeningsWhereTheyStand)
{
    using P = Vec3<double>;
    std::uint32_t s = 4242;
    const auto jitter = [&](double v) {
        for (int n = Pick(s, 5); n > 0; n--)
            v = std::nextafter(v, Uniform(s, 0, 1) < 0.5 ? -1e300 : 1e300);
        return v;
    };
    int kept = 0;
    for (int k = 0; k < 300; k++) {
        SCOPED_TRACE("row " + std::to_string(k));
        const double a = Round(Uniform(s, 3, 6), 0.01), b = Round(Uniform(s, 2, 5), 0.01);
        const P o(Round(Uniform(s, -30, 30), 0.01), Round(Uniform(s, -30, 30), 0.01), 0);
        const WallChain before = Faced({o, o + P(a, 0, 0), o + P(a, b, 0)});
        std::vector<P> moved = before.pnts;
        for (P& p : moved)
            p = P(jitter(p.x), jitter(p.y), 0);
        const WallChain now = Faced(moved);
        const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1),
                                P(Round(Uniform(s, -20, 20), 0.01), Round(Uniform(s, -20, 20), 0.01), 0));
        const P at = node.m_o + o;
        const double u = Round(Uniform(s, 1, a - 1.5), 0.01), v = Round(Uniform(s, 0.8, b - 0.8), 0.01);
        const struct {
            CSys<double> frame;
            double x0, x1;
        } openings[] = {
            // On the first segment's outer face, facing -y.
            {CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), at + P(u, -0.15, 1.2)), -0.4, 0.4},
            // Across the corner on that face: to 0.3 past the centre line's end.
            {CSys<double>(P(1, 0, 0), P(0, 0, 1), P(0, -1, 0), at + P(a - 0.25, -0.15, 1.2)), -0.3, 0.55},
            // On the second segment's inner face, facing -x.
            {CSys<double>(P(0, 1, 0), P(0, 0, 1), P(-1, 0, 0), at + P(a - 0.15, v, 1.2)), -0.3, 0.3},
        };
        for (const auto& one : openings) {
            CSys<double> f = one.frame;
            const WallCarry carry = CarryOnWallChain(before, now, node, f, one.x0, one.x1);
            EXPECT_TRUE(carry == WallCarry::Carried || carry == WallCarry::Stays) << int(carry);
            EXPECT_NEAR((f.m_o - one.frame.m_o).Length(), 0, 1e-9);
            EXPECT_NEAR((f.m_k - one.frame.m_k).Length(), 0, 1e-12);
            kept += carry == WallCarry::Carried;
        }
    }
    EXPECT_GT(kept, 0);
}


// A seeded table: rings drawn either way round and open chains drawn either
// way, their walls on the chain's left, its right or centred on it, in a
// node turned, mirrored (as the Mirror utility's node mode leaves it) or
// both; an opening on either face of a segment, square to it or drawn a
// little askew (so that only its drill through the wall ties it to the
// segment); then a width and side typed, a corner at the segment's end
// dragged, or both. Each goes with its segment and stays on its face: the
// same distance along the segment, at the face's new offset, as square or
// as askew of it as it was.
TEST(WallChainPlace, AnOpeningStaysOnItsFaceOfAWallOfAnySideInAnyNode)
{
    using P = Vec3<double>;
    std::uint32_t s = 5150;
    const double kTurn = std::numbers::pi / 6;
    const CSys<double> nodes[] = {
        CSys<double>(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(2, -3, 0)),
        CSys<double>(P(std::cos(kTurn), std::sin(kTurn), 0), P(-std::sin(kTurn), std::cos(kTurn), 0), P(0, 0, 1),
                     P(-5, 1, 0.5)),
        CSys<double>(P(-1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(7, 2, 0)),
        CSys<double>(P(-std::cos(kTurn), -std::sin(kTurn), 0), P(-std::sin(kTurn), std::cos(kTurn), 0), P(0, 0, 1),
                     P(1, 4, 0)),
    };
    const char* node_names[] = {"plain", "turned", "mirrored", "turned and mirrored"};
    // Its faces' offsets by side: Left, Right, Center.
    const auto faces = [](int side, double w) {
        return side == 0 ? std::pair(0.0, w) : side == 1 ? std::pair(-w, 0.0) : std::pair(-w / 2, w / 2);
    };
    const auto world = [](const CSys<double>& node, const P& v) {
        return node.CalcPntCsToWorld3(v) - node.CalcPntCsToWorld3(P());
    };
    int rows = 0;
    std::vector<std::string> wrong;
    for (int k = 0; k < 24; k++) {
        // A quadrilateral about a rectangle, or an open chain of three
        // segments of it, drawn one way or the other.
        const double a = Round(Uniform(s, 3, 5), 0.01), b = Round(Uniform(s, 3, 5), 0.01);
        std::vector<P> pnts{P(0, 0, 0), P(a, Round(Uniform(s, -0.4, 0.4), 0.01), 0),
                            P(a + Round(Uniform(s, -0.4, 0.4), 0.01), b, 0), P(Round(Uniform(s, -0.4, 0.4), 0.01), b, 0)};
        const bool closed = k % 2 == 0, reversed = k % 4 >= 2;
        if (reversed)
            std::reverse(pnts.begin(), pnts.end());
        const int segs = closed ? 4 : 3;
        const double w = Round(Uniform(s, 0.12, 0.34), 0.01), w_now = Round(Uniform(s, 0.12, 0.34), 0.01);
        for (int side = 0; side < 3; side++)
            for (int ni = 0; ni < 4; ni++)
                for (int edit = 0; edit < 3; edit++)
                    for (int on_left = 0; on_left < 2; on_left++)
                        for (int askew = 0; askew < 2; askew++) {
                            const CSys<double>& node = nodes[ni];
                            const int seg = Pick(s, segs), side_now = edit == 1 ? side : Pick(s, 3);
                            const auto [r0, l0] = faces(side, w);
                            const auto [r1, l1] = faces(side_now, edit == 1 ? w : w_now);
                            const WallChain before = Sided(pnts, closed, r0, l0);
                            std::vector<P> moved = pnts;
                            if (edit != 0) {
                                const std::size_t end = std::size_t(seg + 1) % pnts.size();
                                moved[end] = moved[end] + P(Round(Uniform(s, -0.3, 0.3), 0.01),
                                                            Round(Uniform(s, -0.3, 0.3), 0.01), 0);
                            }
                            const WallChain now = Sided(moved, closed, r1, l1);
                            // Its middle along the segment, out of the face it
                            // stands on, turned from square by the skew.
                            const double along = Round(Uniform(s, 0.4, 0.6), 0.01);
                            const double skew = askew ? 0.005 * (Uniform(s, 0, 1) < 0.5 ? -1 : 1) : 0;
                            const auto frame_on = [&](const WallChain& c, double length) {
                                const P p0 = c.pnts[std::size_t(seg)], p1 = c.pnts[std::size_t(seg + 1) % c.pnts.size()];
                                const P e = (p1 - p0) / (p1 - p0).Length(), left(-e.y, e.x, 0);
                                const P square = on_left ? left : left * -1;
                                const P out = square * std::cos(skew) + P(0, 0, 1).Cross(square) * std::sin(skew);
                                const P at = p0 + e * length + left * (on_left ? c.left : c.right) + P(0, 0, 1.2);
                                return CSys<double>(world(node, P(0, 0, 1).Cross(out)), world(node, P(0, 0, 1)),
                                                    world(node, out), node.CalcPntCsToWorld3(at));
                            };
                            const double length = along * (before.pnts[std::size_t(seg + 1) % pnts.size()] -
                                                           before.pnts[std::size_t(seg)])
                                                              .Length();
                            const CSys<double> placed = frame_on(before, length), want = frame_on(now, length);
                            CSys<double> f = placed;
                            const WallCarry carry = CarryOnWallChain(before, now, node, f, -0.3, 0.3);
                            rows++;
                            const double off = std::max({(f.m_o - want.m_o).Length(), (f.m_i - want.m_i).Length(),
                                                         (f.m_j - want.m_j).Length(), (f.m_k - want.m_k).Length()});
                            // The same chain (the same width and side typed) leaves it as it is.
                            const WallCarry carries = before == now ? WallCarry::Stays : WallCarry::Carried;
                            if (carry != carries || !(off < 1e-9)) {
                                std::ostringstream row;
                                row << "chain " << k << (closed ? " ring" : " open") << (reversed ? " reversed" : "")
                                    << ", side " << side << " to " << side_now << ", " << node_names[ni] << " node, "
                                    << (edit == 0 ? "typed" : edit == 1 ? "dragged" : "typed and dragged")
                                    << ", segment " << seg << (on_left ? " left" : " right") << " face"
                                    << (askew ? " askew" : "") << ": carry " << int(carry) << ", " << off << " off";
                                wrong.push_back(row.str());
                            }
                        }
    }
    EXPECT_EQ(rows, 24 * 3 * 4 * 3 * 2 * 2);
    std::ostringstream first;
    for (std::size_t i = 0; i < std::min<std::size_t>(wrong.size(), 8); i++)
        first << "\n  " << wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << rows << " off their face or segment:" << first.str();
}


// A ring with a notch: its first side up from (0, 0) to (0, 4), a step of 1
// to the right, and the next side up from (1, 4), parallel to the first. A
// corner window on the first side's outer face reaching 0.45 past its end
// stands beside the notch's side, facing it from 1 away and more, beyond
// its wall: a drag of the notch's corner leaves it where it is, for a wall
// on either side of its chain or centred on it.
TEST(WallChainPlace, ACornerWindowFacingAParallelSegmentFromBeyondItsWallStaysOnItsOwn)
{
    using P = Vec3<double>;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(3, -2, 0));
    const std::vector<P> ring{P(0, 0, 0), P(0, 4, 0), P(1, 4, 0), P(1, 5, 0), P(5, 5, 0), P(5, 0, 0)};
    std::vector<P> dragged = ring;
    dragged[3] = P(1.1, 5.2, 0);
    const double w = 0.24;
    for (const auto& [right, left] : {std::pair(0.0, w), std::pair(-w, 0.0), std::pair(-w / 2, w / 2)}) {
        SCOPED_TRACE("faces at " + std::to_string(right) + " and " + std::to_string(left));
        const WallChain before = Sided(ring, true, right, left), now = Sided(dragged, true, right, left);
        // The first side's left face is its outer one, facing -x.
        const CSys<double> corner(P(0, -1, 0), P(0, 0, 1), P(-1, 0, 0), node.m_o + P(-left, 4.05, 1.2));
        CSys<double> f = corner;
        const WallCarry carry = CarryOnWallChain(before, now, node, f, -0.41, 0.41);
        EXPECT_TRUE(carry == WallCarry::Carried || carry == WallCarry::Stays) << int(carry);
        EXPECT_EQ(f.m_o, corner.m_o);
        EXPECT_EQ(f.m_k, corner.m_k);
    }
}


// A seeded table of rings with a notch beside a corner window: up the first
// side from (0, 0) to (0, a), a step of c across, up again by h and round;
// drawn either way round (the notch to the right of the first side or, the
// ring mirrored, to its left), in a plain or a mirrored node. A corner
// window on the first side's outer face reaching 0.45 past its end faces the
// notch's side, parallel to its own, from beyond that side's wall. The
// wall's side and width typed, the notch's far corner dragged, one after the
// other in either order or both at once: the window stays on its own
// segment, the same distance along it, on its outer face's new plane.
TEST(WallChainPlace, ACornerWindowBesideANotchStaysOnItsFaceWhateverIsTypedOrDragged)
{
    using P = Vec3<double>;
    std::uint32_t s = 22030;
    const CSys<double> nodes[] = {CSys<double>(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(3, -2, 0)),
                                  CSys<double>(P(-1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(-1, 4, 0.5))};
    const auto faces = [](int side, double w) {
        return side == 0 ? std::pair(0.0, w) : side == 1 ? std::pair(-w, 0.0) : std::pair(-w / 2, w / 2);
    };
    const auto world = [](const CSys<double>& node, const P& v) {
        return node.CalcPntCsToWorld3(v) - node.CalcPntCsToWorld3(P());
    };
    const char* edits[] = {"typed", "dragged", "typed then dragged", "dragged then typed", "typed and dragged"};
    int rows = 0;
    std::vector<std::string> wrong;
    for (int k = 0; k < 12; k++) {
        const double a = Round(Uniform(s, 3, 5), 0.01), c = Round(Uniform(s, 0.6, 1.2), 0.01);
        const double h = Round(Uniform(s, 0.6, 1.2), 0.01), x = Round(Uniform(s, 4, 6), 0.01);
        const double cw = Round(Uniform(s, 0.3, 0.5), 0.01), w = Round(Uniform(s, 0.2, 0.3), 0.01);
        const double w_now = Round(Uniform(s, 0.12, 0.34), 0.01);
        const P drag(Round(Uniform(s, -0.08, 0.08), 0.01), Round(Uniform(s, -0.08, 0.08), 0.01), 0);
        for (const double way : {1.0, -1.0})
            for (int ni = 0; ni < 2; ni++)
                for (int side = 0; side < 3; side++)
                    for (int side_now = 0; side_now < 3; side_now++)
                        for (int e = 0; e < 5; e++) {
                            const std::vector<P> ring{P(0, 0, 0),          P(0, a, 0),          P(way * c, a, 0),
                                                      P(way * c, a + h, 0), P(way * x, a + h, 0), P(way * x, 0, 0)};
                            std::vector<P> dragged = ring;
                            dragged[3] = dragged[3] + drag;
                            const auto [r0, l0] = faces(side, w);
                            const auto [r1, l1] = faces(side_now, w_now);
                            const WallChain drawn = Sided(ring, true, r0, l0);
                            const WallChain typed = Sided(ring, true, r1, l1), moved = Sided(dragged, true, r0, l0);
                            const WallChain both = Sided(dragged, true, r1, l1);
                            std::vector<std::pair<const WallChain*, const WallChain*>> steps;
                            if (e == 0)
                                steps = {{&drawn, &typed}};
                            else if (e == 1)
                                steps = {{&drawn, &moved}};
                            else if (e == 2)
                                steps = {{&drawn, &typed}, {&typed, &both}};
                            else if (e == 3)
                                steps = {{&drawn, &moved}, {&moved, &both}};
                            else
                                steps = {{&drawn, &both}};
                            const WallChain& last = *steps.back().second;
                            // Out of the first side's outer face: its left one
                            // (-x) drawn one way, its right one (+x) mirrored.
                            const CSys<double>& node = nodes[ni];
                            const auto on = [&](const WallChain& ch) {
                                const P out(-way, 0, 0);
                                const double face = way > 0 ? ch.left : ch.right;
                                return CSys<double>(world(node, P(0, 0, 1).Cross(out)), world(node, P(0, 0, 1)),
                                                    world(node, out),
                                                    node.CalcPntCsToWorld3(P(-face, a + (0.45 - cw) / 2, 1.2)));
                            };
                            CSys<double> f = on(drawn);
                            const CSys<double> want = on(last);
                            bool lost = false;
                            for (const auto& [from, to] : steps) {
                                const WallCarry carry =
                                    CarryOnWallChain(*from, *to, node, f, -(cw + 0.45) / 2, (cw + 0.45) / 2);
                                lost = lost || carry == WallCarry::SegmentGone || carry == WallCarry::NoRoom;
                            }
                            rows++;
                            const double off = std::max({(f.m_o - want.m_o).Length(), (f.m_i - want.m_i).Length(),
                                                         (f.m_j - want.m_j).Length(), (f.m_k - want.m_k).Length()});
                            if (lost || !(off < 1e-9)) {
                                std::ostringstream row;
                                row << "ring " << k << (way > 0 ? "" : " mirrored") << (ni ? ", mirrored node" : "")
                                    << ", side " << side << " to " << side_now << ", " << edits[e]
                                    << (lost ? ": refused" : "") << ", " << off << " off";
                                wrong.push_back(row.str());
                            }
                        }
    }
    EXPECT_EQ(rows, 12 * 2 * 2 * 3 * 3 * 5);
    std::ostringstream first;
    for (std::size_t i = 0; i < std::min<std::size_t>(wrong.size(), 8); i++)
        first << "\n  " << wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << rows << " off their face or segment:" << first.str();
}


// How deep an opening's drill reaches through a wall 0.3 wide along a
// segment 4 long (then a corner turning left): from either face to the
// other, for a wall on either side of its chain or centred, in a plain or a
// mirrored node; the same for a corner window past the segment's end; none
// for one drawn askew of the segment or standing beyond its wall.
TEST(WallChainPlace, ADrillReachesFromItsFaceToTheOtherFaceOfItsSegment)
{
    using P = Vec3<double>;
    const std::vector<P> chain{P(0, 0, 0), P(4, 0, 0), P(4, 3, 0)};
    const CSys<double> nodes[] = {CSys<double>(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(2, 1, 0)),
                                  CSys<double>(P(-1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(2, 1, 0))};
    const double w = 0.3;
    for (const CSys<double>& node : nodes)
        for (const auto& [right, left] : {std::pair(0.0, w), std::pair(-w, 0.0), std::pair(-w / 2, w / 2)})
            for (const bool on_left : {false, true}) {
                SCOPED_TRACE(std::string(node.m_i.x < 0 ? "mirrored" : "plain") + " node, faces " +
                             std::to_string(right) + ".." + std::to_string(left) + (on_left ? ", left" : ", right"));
                const WallChain c = Sided(chain, false, right, left);
                // In the node's frame: out of the face it stands on.
                const auto at = [&](double along, double off, double skew) {
                    const P out = P(-std::sin(skew), 1, 0) * (on_left ? 1 : -1);
                    const P k = out / out.Length();
                    const auto vec = [&](const P& v) {
                        return node.CalcPntCsToWorld3(v) - node.CalcPntCsToWorld3(P());
                    };
                    return CSys<double>(vec(P(0, 0, 1).Cross(k)), vec(P(0, 0, 1)), vec(k),
                                        node.CalcPntCsToWorld3(P(along, off, 1.2)));
                };
                const double face = on_left ? left : right;
                EXPECT_NEAR(WallDrillReach(c, node, at(2, face, 0), -0.4, 0.4), w, 1e-12);
                EXPECT_NEAR(WallDrillReach(c, node, at(4.2, face, 0), -0.4, 0.4), w, 1e-12);
                EXPECT_EQ(WallDrillReach(c, node, at(2, face, 0.005), -0.4, 0.4), 0);
                EXPECT_EQ(WallDrillReach(c, node, at(2, face + (on_left ? 0.1 : -0.1), 0), -0.4, 0.4), 0);
            }
}

// A seeded table of L walls and rings, an opening standing off a face of a
// segment, past the drill's reach beyond it (drawn on the plane of another
// face, in front of a wall set back from it), facing it on either face, its
// jamb 0..30 mm clear of where that segment's faces end at a corner; a
// width typed, and that corner or the next one dragged by a vector that
// sharpens or opens it. The opening goes with the segment it drills: turned
// with it, onto that face at its offset now, and its stretch within where
// both faces run (the offset lines of the segment and its neighbours met),
// where it was along the segment when it still fits.
TEST(WallChainPlace, AnOpeningStandingOffTheFaceItDrillsGoesWithItsSegment)
{
    using P = Vec3<double>;
    std::uint32_t s = 32117;
    const CSys<double> node(P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(-2, 1, 0));
    const auto unit = [](const P& v) { return v / v.Length(); };
    const auto left_of = [&](const P& a, const P& b) {
        const P d = unit(b - a);
        return P(-d.y, d.x, 0);
    };
    // Along segment k of pnts, where the face at offset t meets the face at
    // t of the segment before (at its start) or after (at its end): the two
    // offset lines crossed.
    const auto face_end = [&](const std::vector<P>& pnts, bool closed, int k, double t, bool at_end) {
        const std::size_t n = pnts.size(), a = std::size_t(k), b = (a + 1) % n;
        if (!closed && (at_end ? b == n - 1 : a == 0))
            return at_end ? (pnts[b] - pnts[a]).Length() : 0.0;
        const std::size_t c = at_end ? b : a, o = at_end ? (b + 1) % n : (a + n - 1) % n;
        const P e = unit(pnts[b] - pnts[a]), q0 = pnts[a] + left_of(pnts[a], pnts[b]) * t;
        const P f = unit(pnts[at_end ? o : c] - pnts[at_end ? c : o]);
        const P q1 = pnts[c] + (at_end ? left_of(pnts[c], pnts[o]) : left_of(pnts[o], pnts[c])) * t;
        const double den = e.x * f.y - e.y * f.x;
        return ((q1.x - q0.x) * f.y - (q1.y - q0.y) * f.x) / den;
    };
    int rows = 0;
    std::vector<std::string> wrong;
    for (int r = 0; r < 64; r++) {
        const bool closed = r % 2 == 1;
        const double a = Round(Uniform(s, 3, 4.5), 0.01), b = Round(Uniform(s, 3, 4.5), 0.01);
        std::vector<P> pnts{P(0, 0, 0), P(a, Round(Uniform(s, -0.3, 0.3), 0.01), 0),
                            P(a + Round(Uniform(s, -0.3, 0.3), 0.01), b, 0)};
        if (closed)
            pnts.push_back(P(Round(Uniform(s, -0.3, 0.3), 0.01), b, 0));
        if (r % 4 >= 2)
            std::reverse(pnts.begin(), pnts.end());
        const std::size_t n = pnts.size();
        const double w0 = Round(Uniform(s, 0.2, 0.34), 0.01), w1 = Round(Uniform(s, 0.2, 0.34), 0.01);
        // The segment, and the corner its opening stands by: its end's.
        const int seg = closed ? Pick(s, 4) : Pick(s, 2);
        const bool by_end = closed || seg == 0;
        const int on_left = Pick(s, 2), dragged = Pick(s, 2);
        const double face0 = on_left ? w0 / 2 : -w0 / 2, face1 = on_left ? w1 / 2 : -w1 / 2;
        const double stand = Round(Uniform(s, 0.1, 1.0), 0.01), clear = Round(Uniform(s, 0, 0.03), 0.001);
        const double half = Round(Uniform(s, 0.2, 0.45), 0.01);
        // The corner dragged: the segment's own end (it turns) or the next
        // point (the corner at its end sharpens or opens).
        const std::size_t end = by_end ? std::size_t(seg + 1) % n : std::size_t(seg);
        const std::size_t moved_at = dragged ? end : by_end ? (end + 1) % n : (end + n - 1) % n;
        std::vector<P> moved = pnts;
        moved[moved_at] = moved[moved_at] + P(Round(Uniform(s, -0.5, 0.5), 0.01), Round(Uniform(s, -0.5, 0.5), 0.01), 0);
        const WallChain before = Sided(pnts, closed, -w0 / 2, w0 / 2), now = Sided(moved, closed, -w1 / 2, w1 / 2);
        const auto room = [&](const std::vector<P>& q, double w) {
            return std::pair(std::max(face_end(q, closed, seg, w / 2, false), face_end(q, closed, seg, -w / 2, false)),
                             std::min(face_end(q, closed, seg, w / 2, true), face_end(q, closed, seg, -w / 2, true)));
        };
        const auto [from0, to0] = room(pnts, w0);
        const double mid = by_end ? to0 - clear - half : from0 + clear + half;
        // The frame at mid along the segment of q, stand off the face at t.
        const auto frame_on = [&](const std::vector<P>& q, double along, double t) {
            const P p0 = q[std::size_t(seg)], p1 = q[std::size_t(seg + 1) % n];
            const P e = unit(p1 - p0), left = left_of(p0, p1), out = on_left ? left : left * -1;
            return CSys<double>(P(0, 0, 1).Cross(out), P(0, 0, 1), out,
                                node.CalcPntCsToWorld3(p0 + e * along + out * std::fabs(t) + out * stand + P(0, 0, 1.1)));
        };
        const CSys<double> placed = frame_on(pnts, mid, face0);
        CSys<double> f = placed;
        const WallCarry carry = CarryOnWallChain(before, now, node, f, -half, half);
        rows++;
        // Where it stands now: turned with the segment, out of the same face.
        const P p0 = moved[std::size_t(seg)], p1 = moved[std::size_t(seg + 1) % n];
        const P e = unit(p1 - p0), out = on_left ? left_of(p0, p1) : left_of(p0, p1) * -1;
        const P rel = f.m_o - node.CalcPntCsToWorld3(p0);
        const double along = rel.Dot(e), off = rel.Dot(out) - std::fabs(face1);
        const auto [from1, to1] = room(moved, w1);
        const double want = mid - half >= from1 && mid + half <= to1 ? mid : along;
        const double turn = std::max((f.m_k - out).Length(), (f.m_i - P(0, 0, 1).Cross(out)).Length());
        if (carry != WallCarry::Carried || !(std::fabs(off) < 1e-9) || !(turn < 1e-9) ||
            !(std::fabs(along - want) < 1e-9) || along - half < from1 - 1e-9 || along + half > to1 + 1e-9 ||
            std::fabs(rel.z - 1.1) > 1e-9) {
            std::ostringstream row;
            row << "row " << r << (closed ? " ring" : " L") << ", segment " << seg << (on_left ? " left" : " right")
                << " face, " << stand << " off it, " << clear << " clear of the " << (by_end ? "end" : "start")
                << ", point " << moved_at << " dragged, width " << w0 << " to " << w1 << ": carry " << int(carry)
                << ", " << off << " off the face, turned " << turn << ", at " << along << " of " << from1 << ".."
                << to1 << " (wanted " << want << ")";
            wrong.push_back(row.str());
        }
    }
    std::ostringstream first;
    for (std::size_t i = 0; i < std::min<std::size_t>(wrong.size(), 8); i++)
        first << "\n  " << wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << rows << " not on their segment:" << first.str();
}

} // namespace WallChainPlace_scenario_test
