// Openings drawn in an axis view onto a wall segment that stands at a slant
// to the view, its wall turning back at a sharp corner so that the other
// segment lies behind it, or turning away so that nothing does. The opening's
// plane is the view's, so every ray through it leaves its own segment through
// a face turned away at a slant: the drill goes through that segment alone,
// and the wall read back from the host's OBJ files has one hole, which takes
// the opening's rectangle across the segment's width along the view.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallSlantOpening_scenario_test {

namespace {

using namespace wall_openings;

// Draws the wall, then one opening pressed at p and dragged to q in the axis
// view looking along `look`: the wall read back is closed with one hole
// more and `removed` less volume (to `rel` of its whole).
void ExpectOneHole(WallCase& c, bool door, const std::string& name, const std::string& out, V3 look, V3 p, V3 q,
                   double removed, double rel)
{
    Drawn d(name);
    Draw(c, d, out, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Mesh uncut = MeshOf(WriteObjs(d.drive.Doc(), out + "/uncut"), OfType(d.drive.Doc(), kWallType)[0]);
    const double whole = orbak_objcheck::SignedVolume(uncut);
    d.drive.View(ViewAlong(look), (p + q) * 0.5, kFaceScale);
    d.drive.Command(door ? kWinDoorCmd : kWindowCmd);
    d.drive.Press(p, &q);
    H().Evaluate();
    ASSERT_EQ(Openings(d.drive.Doc()).size(), 1u);
    const Mesh wall = MeshOf(WriteObjs(d.drive.Doc(), out + "/cut"), OfType(d.drive.Doc(), kWallType)[0]);
    EXPECT_TRUE(orbak_objcheck::IsClosed(wall));
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(wall), orbak_objcheck::EulerCharacteristic(uncut) - 2);
    EXPECT_NEAR(orbak_objcheck::SignedVolume(wall), whole - removed, rel * whole);
}

TEST(WallSlantOpening, AnOpeningOnASlantedSegmentDrillsThatSegmentAlone)
{
    Library library;
    orbak_testing::TempDir dir;
    // The angle between the two segments: below 0.6 the second runs back in
    // front of the first as the view sees it, 0.16 to 0.7 clear of it where
    // the opening is; 2.0 and 3.1 leave nothing behind the opening.
    const double angles[] = {0.2, 0.3, 0.5, 1.0, 2.0, 3.1};
    int row = 0;
    // Each also pressed at the rectangle's far end: the plane
    // through the press then lies behind the face towards the near end.
    const struct {
        bool door, far;
    } kinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const double alpha : angles)
        for (const auto [door, far] : kinds) {
            const std::string name = std::string(door ? "window-door" : "window") + " at " + std::to_string(alpha) +
                                     (far ? " pressed at its far end" : "");
            SCOPED_TRACE(name);
            WallCase c;
            c.width = 0.3;
            c.height = 2.8;
            c.clicks = {{0, 0, 0}, {4, 0, 0}, {4, 0, -4}};
            TurnLast(c, alpha);
            AddSegments(c);

            // The second segment's face that the front view sees, pressed at
            // its end nearest the eye, so that the face runs behind the
            // opening's plane, or at its far end, so that the face stands in
            // front of the plane towards the other; the rectangle 0.6 wide
            // along X, 0.8 high, over the same stretch of the face.
            const Segment& g = c.segs[1];
            const int side = FaceNormal(g, 1).z < 0 ? 1 : -1;
            const V3 n = FaceNormal(g, side);
            const double w = 0.6, h = 0.8, u1 = 3.7;
            const double along = -g.dir.x / std::fabs(g.dir.x) * w;
            const V3 p = far ? OnFace(c, g, side, u1 - w / std::fabs(g.dir.x), 0.6) : OnFace(c, g, side, u1, 0.6);
            const V3 q = p + V3{far ? -along : along, h, 0};
            // Along the view the segment is its width over the cosine of
            // its slant deep.
            ExpectOneHole(c, door, name, dir.File(std::to_string(row++)), V3{0, 0, 1}, p, q,
                          w * h * c.width / std::fabs(n.z), 1e-6);
        }
}

// A ring's side leaning by a few thousandths of a radian, the opposite side
// square to the view behind it: the rays leave the leaning side through its
// back face, so the far side is not drilled too (below 0.01 they passed that
// face and took the far side's back face for the depth).
TEST(WallSlantOpening, AnOpeningOnASideLeaningALittleDrillsThatSideAlone)
{
    Library library;
    orbak_testing::TempDir dir;
    int row = 0;
    for (const double lean : {0.0015, 0.0033, 0.0066, 0.0099})
        for (const bool door : {false, true}) {
            const std::string name = std::string(door ? "window-door" : "window") + " leaning " + std::to_string(lean);
            SCOPED_TRACE(name);
            WallCase c;
            c.width = 0.2;
            c.height = 2.5;
            c.locked = true;
            c.clicks = {{0, 0, 0}, {4, 0, 0}, {4 + 3 * std::tan(lean), 0, -3}, {0, 0, -3}};
            AddSegments(c);

            // The leaning side's outer face, seen along -X.
            const Segment& g = c.segs[1];
            const int side = FaceNormal(g, 1).x > 0 ? 1 : -1;
            const V3 n = FaceNormal(g, side);
            const double w = 0.6, h = 0.8;
            const V3 p = OnFace(c, g, side, 1.2, 0.6);
            const V3 q = p + V3{0, h, -w};
            ExpectOneHole(c, door, name, dir.File(std::to_string(row++)), V3{-1, 0, 0}, p, q,
                          w * h * c.width / std::fabs(n.x), 1e-4);
        }
}

} // namespace

} // namespace WallSlantOpening_scenario_test
