#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/AsrtDeath.h"

namespace CRailSweep_test {

namespace {

using V3 = Vec3<double>;
using V2 = Vec2<double>;

// Frames along +X at x = 0, 1, 2, ...: X the world Z, Y the world Y.
CRail StraightRail(int frames, bool closed)
{
    CRail rail;
    rail.m_closed = closed ? 1 : 0;
    rail.m_frames.AllocArray(frames);
    rail.m_miters.AllocArray(frames);
    for (int i = 0; i < frames; i++) {
        rail.m_frames.GetM(i) = CSys<double>(V3(0, 0, 1), V3(0, 1, 0), V3(1, 0, 0), V3(i, 0, 0));
        rail.m_miters.GetM(i) = V3();
    }
    rail.FillOffsets(V2(1, 1));
    return rail;
}

DynamicArray<V2> Profile(std::initializer_list<V2> pnts)
{
    DynamicArray<V2> out;
    for (const V2& p : pnts)
        out.AddItemToArray(p, 4);
    return out;
}

DynamicArray<V2> UnitSquare()
{
    return Profile({V2(0, 0), V2(1, 0), V2(1, 1), V2(0, 1)});
}

const V3& PntPos(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

// Newell's normal of polygon polI, not normalised.
V3 Normal(const Polys& mesh, int polI)
{
    const DynamicArray<int>& loop = mesh.m_pols.Get(polI).m_polpnt;
    V3 n;
    for (int k = 0; k < loop.Count(); k++) {
        const V3& a = PntPos(mesh, loop.Get(k));
        const V3& b = PntPos(mesh, loop.Get((k + 1) % loop.Count()));
        n = n + V3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return n;
}

struct Sweep {
    Polys mesh{nullptr};
    DynamicGrid<int> grid;
    DynamicArray<PlanarUVFrame> caps;
};

void SweepInto(Sweep& s, const CRail& rail, const DynamicArray<V2>& profile, bool caps, bool smooth = false)
{
    rail.SweepProfile(s.mesh, s.grid, s.caps, profile, true, V2(0.5, 0.5), caps, smooth);
}

} // namespace

TEST(CRailSweep, OpenRailOfSquaresIsCappedAtBothEnds)
{
    const CRail rail = StraightRail(3, false);
    Sweep s;
    SweepInto(s, rail, UnitSquare(), true);
    EXPECT_EQ(s.mesh.m_pnts.Count(), 12);
    ASSERT_EQ(s.grid.CountU(), 3);
    ASSERT_EQ(s.grid.CountV(), 5);
    for (int i = 0; i < 3; i++) {
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(s.grid.Get(i, k), 4 * i + k);
        EXPECT_EQ(s.grid.Get(i, 4), s.grid.Get(i, 0));
    }
    // The profile point q lands at origin + (q - pivot).x X + (q - pivot).y Y.
    EXPECT_EQ(PntPos(s.mesh, 5), V3(1, -0.5, 0.5));
    EXPECT_EQ(PntPos(s.mesh, 11), V3(2, 0.5, -0.5));

    ASSERT_EQ(s.mesh.m_pols.Count(), 10);
    for (int q = 0; q < 8; q++) {
        SCOPED_TRACE(q);
        const Pol& pol = s.mesh.m_pols.Get(q);
        ASSERT_EQ(pol.m_polpnt.Count(), 4);
        EXPECT_EQ(pol.Attr4, 1);
        // The right-handed normal of every face points out of the tube.
        const V3 n = Normal(s.mesh, q);
        V3 c;
        for (int k = 0; k < 4; k++)
            c = c + PntPos(s.mesh, pol.m_polpnt.Get(k)) * 0.25;
        EXPECT_GT(n.Dot(V3(0, c.y, c.z)), 0);
        EXPECT_EQ(n.x, 0);
    }
    const int firstQuad[4] = {0, 4, 5, 1};
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(s.mesh.m_pols.Get(0).m_polpnt.Get(k), firstQuad[k]);

    ASSERT_EQ(s.caps.Count(), 2);
    const struct {
        int polI;
        double x;
        double facing;
    } caps[2] = {{8, 0, -1}, {9, 2, 1}};
    for (int c = 0; c < 2; c++) {
        SCOPED_TRACE(c);
        const PlanarUVFrame& rec = s.caps.Get(c);
        EXPECT_EQ(rec.m_polI, caps[c].polI);
        EXPECT_EQ(s.mesh.m_pols.Get(rec.m_polI).Attr4, 1);
        EXPECT_GT(Normal(s.mesh, rec.m_polI).x * caps[c].facing, 0);
        EXPECT_EQ(rec.m_corner, V3(caps[c].x, -0.5, -0.5));
        EXPECT_EQ(rec.m_endU, V3(caps[c].x, -0.5, 0.5));
        EXPECT_EQ(rec.m_endV, V3(caps[c].x, 0.5, -0.5));
    }
}

TEST(CRailSweep, ClosedRailRepeatsItsFirstRingAndHasNoCaps)
{
    const CRail rail = StraightRail(4, true);
    Sweep s;
    SweepInto(s, rail, UnitSquare(), true);
    EXPECT_EQ(s.mesh.m_pnts.Count(), 16);
    ASSERT_EQ(s.grid.CountU(), 5);
    ASSERT_EQ(s.grid.CountV(), 5);
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(s.grid.Get(4, k), s.grid.Get(0, k));
    EXPECT_EQ(s.mesh.m_pols.Count(), 16);
    EXPECT_EQ(s.caps.Count(), 0);
    // The last ring of quads joins the last frame back to the first.
    const DynamicArray<int>& last = s.mesh.m_pols.Get(15).m_polpnt;
    EXPECT_EQ(last.Get(0), 15);
    EXPECT_EQ(last.Get(2), 0);
}

// Turning the profile the other way turns every quad; smooth marks the quads
// only.
TEST(CRailSweep, ClockwiseProfileWindsTheQuadsTheOtherWay)
{
    const CRail rail = StraightRail(2, false);
    Sweep ccw;
    SweepInto(ccw, rail, UnitSquare(), true, true);
    Sweep cw;
    SweepInto(cw, rail, Profile({V2(0, 0), V2(0, 1), V2(1, 1), V2(1, 0)}), true, true);
    ASSERT_EQ(ccw.mesh.m_pols.Count(), 6);
    ASSERT_EQ(cw.mesh.m_pols.Count(), 6);
    for (int q = 0; q < 4; q++) {
        SCOPED_TRACE(q);
        EXPECT_EQ(ccw.mesh.m_pols.Get(q).Attr4, 8);
        EXPECT_EQ(cw.mesh.m_pols.Get(q).Attr4, 8);
        // The clockwise profile's quad q covers the counter-clockwise one's
        // side 3 - q.
        const V3 a = Normal(ccw.mesh, 3 - q);
        const V3 b = Normal(cw.mesh, q);
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(ccw.mesh.m_pols.Get(4).Attr4, 1);
    EXPECT_EQ(cw.mesh.m_pols.Get(5).Attr4, 1);
}

// A stretch vector of length 2 doubles the offsets along it; one along Z,
// where the profile has no offset, changes nothing.
TEST(CRailSweep, StretchLengthensTheOffsetsAlongItsAxis)
{
    const struct {
        V3 miter;
        V3 pnt2;
    } cases[] = {
        {V3(), V3(0, 0.5, 0.5)},
        {V3(0, 0, 2), V3(0, 0.5, 1)},
        {V3(0, 2, 0), V3(0, 1, 0.5)},
        {V3(2, 0, 0), V3(0, 0.5, 0.5)},
    };
    for (const auto& c : cases) {
        CRail rail = StraightRail(2, false);
        rail.m_miters.GetM(0) = c.miter;
        Sweep s;
        SweepInto(s, rail, UnitSquare(), false);
        EXPECT_EQ(PntPos(s.mesh, 2), c.pnt2) << c.miter.x << " " << c.miter.y << " " << c.miter.z;
        EXPECT_EQ(PntPos(s.mesh, 6), V3(1, 0.5, 0.5));
    }
}

TEST(CRailSweep, SizeAndTwistPlaceTheProfile)
{
    CRail rail = StraightRail(1, false);
    rail.m_sizes.GetM(0) = V2(2, 4);
    rail.m_twists.GetM(0) = 1.5707963267948966;
    Sweep s;
    SweepInto(s, rail, Profile({V2(1, 0.5), V2(0.5, 1)}), false);
    // (0.5, 0) scaled to (1, 0), turned a quarter to (0, 1): along Y.
    const V3& a = PntPos(s.mesh, 0);
    EXPECT_NEAR(a.y, 1, 1e-15);
    EXPECT_NEAR(a.z, 0, 1e-15);
    // (0, 0.5) scaled to (0, 2), turned to (-2, 0): along -X.
    const V3& b = PntPos(s.mesh, 1);
    EXPECT_NEAR(b.y, 0, 1e-15);
    EXPECT_NEAR(b.z, -2, 1e-15);
    EXPECT_EQ(s.mesh.m_pols.Count(), 0);
}

TEST(CRailSweep, WithoutMatchingSizesNothingIsBuilt)
{
    CRail rail = StraightRail(3, false);
    rail.m_sizes.DeleteLast();
    Sweep s;
    SweepInto(s, rail, UnitSquare(), true);
    EXPECT_EQ(s.grid.CountU(), 0);
    EXPECT_EQ(s.mesh.m_pnts.Count(), 0);
    EXPECT_EQ(s.mesh.m_pols.Count(), 0);
    EXPECT_EQ(s.caps.Count(), 0);
    CRail empty;
    empty.SweepProfile(s.mesh, s.grid, s.caps, UnitSquare(), true, V2(0.5, 0.5), true, false);
    EXPECT_EQ(s.mesh.m_pnts.Count(), 0);
}

// A profile of one point closes into no cap polygon: both records keep -1.
TEST(CRailSweep, SinglePointProfileGetsNoCaps)
{
    const CRail rail = StraightRail(2, false);
    Sweep s;
    SweepInto(s, rail, Profile({V2(0.5, 0.5)}), true);
    EXPECT_EQ(s.mesh.m_pnts.Count(), 2);
    ASSERT_EQ(s.caps.Count(), 2);
    EXPECT_EQ(s.caps.Get(0).m_polI, -1);
    EXPECT_EQ(s.caps.Get(1).m_polI, -1);
}

TEST(CRailSweepDeathTest, GridAndCapsMustBeEmpty)
{
    const CRail rail = StraightRail(2, false);
    Sweep used;
    used.grid.Alloc(1, 1);
    EXPECT_ASRT(SweepInto(used, rail, UnitSquare(), true), "Alloc", "CountU() == 0 && CountV() == 0");
    Sweep capped;
    capped.caps.AllocArray(1);
    EXPECT_ASRT(SweepInto(capped, rail, UnitSquare(), true), "AllocArray", "m_count==0 && m_count_mem==0");
}

} // namespace CRailSweep_test
