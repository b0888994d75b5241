// Ring walls whose long side is drawn as a run of segments that turn by a
// fraction of a degree (its points up to a millimetre off the straight
// line), with windows and window-doors on both faces of the run, crowded
// against the near-straight corners: the faces of neighbouring segments
// stand that far apart at their far ends, and the cut must keep them two
// faces. Each wall is closed, with a handle per opening, of the centre
// line's length times the width and the height less the width times each
// opening's rectangle.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallOpeningsHarness.h"

namespace WallNearStraightOpening_scenario_test {

namespace {

using namespace wall_openings;

// A closed ring: its first side from (0, 0) to (L, 0) drawn through two or
// three points up to max_off off that line (either way), then two corners
// back; on each segment of the run one or two openings, each 3 to 30 mm
// clear of a run's corner (a near-straight corner's mitre is a rounding),
// on either face, window-doors among them.
WallCase NearStraightRing(std::uint32_t seed, double max_off)
{
    std::uint32_t s = seed;
    WallCase c;
    c.seed = seed;
    c.locked = true;
    c.width = Round(Uniform(s, 0.2, 0.3), 0.01);
    c.height = 2.8;
    const double length = Round(Uniform(s, 5, 8), 0.1), depth = Round(Uniform(s, 3, 5), 0.1);
    const int inner = 2 + Pick(s, 2);
    c.clicks = {{0, 0, 0}};
    for (int k = 1; k <= inner; k++) {
        const double x = length * (k + Uniform(s, -0.15, 0.15)) / (inner + 1);
        c.clicks.push_back({x, 0, Uniform(s, -max_off, max_off)});
    }
    c.clicks.push_back({length, 0, 0});
    c.clicks.push_back({length, 0, depth});
    c.clicks.push_back({0, 0, depth});
    AddSegments(c);
    const double mitre = c.width / 2;
    for (int g = 0; g <= inner; g++) {
        const Segment& seg = c.segs[std::size_t(g)];
        // Room kept from the run's square corners' mitres at the ring's ends.
        const double lo = g == 0 ? mitre + 0.05 : 0, hi = g == inner ? seg.length - mitre - 0.05 : seg.length;
        const int count = 1 + Pick(s, 2);
        double taken = lo;
        // The first from the segment's start, the second against its end.
        for (int k = 0; k < count; k++) {
            Opening o;
            o.seg = g;
            o.side = Pick(s, 2) == 0 ? 1 : -1;
            o.door = Pick(s, 3) == 0;
            const double w = Round(Uniform(s, 0.3, 0.7), 0.01);
            const double clear = Round(Uniform(s, 0.003, 0.03), 0.001);
            o.u0 = k == 0 ? lo + clear : hi - clear - w;
            o.u1 = o.u0 + w;
            o.v0 = o.door ? 0.1 : Round(Uniform(s, 0.6, 1.0), 0.01);
            o.v1 = o.door ? 2.2 : Round(o.v0 + Uniform(s, 0.8, 1.2), 0.01);
            if (o.u0 < taken || o.u1 > hi)
                continue;
            taken = o.u1 + 0.05;
            c.openings.push_back(o);
        }
    }
    return c;
}

}  // namespace

// Runs turning by 0.002 to 0.02 degrees a segment (points 0.05 to 1 mm off
// the line over segments of about two metres), and by a few hundredths of a
// millimetre, under the tolerance's sixteenth of a millimetre.
TEST(WallNearStraightOpening, OpeningsOnBothSidesOfANearStraightCornerCutTheirRectanglesAndNoMore)
{
    Library library;
    g_opt.ObjM().SnapDataM().EdgM().m_value = false;
    g_opt.ObjM().SnapDataM().PntM().m_value = false;
    g_opt.ObjM().SnapDataM().GridM().m_value = false;
    orbak_testing::TempDir dir;
    const int rows = kUnderAsan ? 40 : 400;
    for (int row = 0; row < rows; row++) {
        const double max_off = row % 4 == 3 ? 0.00004 : 0.001;
        const WallCase c = NearStraightRing(0x5e7a0000u + 7919u * std::uint32_t(row), max_off);
        SCOPED_TRACE("row " + std::to_string(row) + ": " + c.Text());
        Drawn d("near straight " + std::to_string(row));
        Draw(c, d, dir.File(std::to_string(row)), row < 4);
        ASSERT_EQ(d.openings.size(), c.openings.size());
        ExpectWall(c, d.drive.Doc(), d.Cuts(), dir.File(std::to_string(row) + "/cut"), "cut");
    }
}

}  // namespace WallNearStraightOpening_scenario_test
