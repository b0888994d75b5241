// The outputs of the script leaning-openings.orbs, read back by an independent
// OBJ reader: ring walls drawn by clicks whose last corner is placed by a
// typed angle, so that the closing segment leans from the axis of the view
// by a few ten-thousandths to a few thousandths of a radian, each with one
// window-door drawn on that segment in a view square to the axis (a notch at
// the foot of the wall, or a hole above it). Each wall must come out closed,
// with one hole more for a hole, its volume the centre line's length times
// the width and the height less the width times the opening's rectangle.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace LeaningOpenings_scenario_test {

namespace {

std::string g_out;

namespace oc = orbak_objcheck;

double RingLength(const std::vector<std::pair<double, double>>& pts)
{
    double len = 0;
    for (std::size_t i = 0; i < pts.size(); i++) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        len += std::hypot(b.first - a.first, b.second - a.second);
    }
    return len;
}

} // namespace

// The house cases of the seeds named: the ring's centre line (x, z) with its
// typed last corner, the width and height, the opening's width and height and
// whether it stands above the wall's foot.
TEST(LeaningOpenings, AWindowDoorOnALeaningClosingSegmentCutsJustItsRectangle)
{
    struct Case {
        const char* doc;
        std::vector<std::pair<double, double>> ring;
        double w, h, ow, oh;
        bool hole;
    } const cases[] = {
        // leaning 0.0006 rad, a notch: the drill's end grazed the far face
        {"Seed41", {{-2.9, 2.9}, {-2.9, 1.9}, {-3.5, 1.9}, {-3.5, -3.4}, {4.5, -3.4}, {4.5, 2.2}, {3.5, 2.2}, {3.5, 2.9040063920164365}},
         0.23, 2.8, 0.78, 2.0, false},
        // leaning 0.0017 rad: the probes passed the segment's back to the far side of the ring
        {"Seed99", {{3.1, -2.7}, {3.9, -1.9}, {3.9, 1.9}, {2.9, 2.6}, {-2.9, 2.6}, {-3.6, 1.8}, {-3.6, -1.7}, {-2.7919611214376547, -2.710048598202932}},
         0.27, 2.8, 0.6, 1.94, false},
        {"Seed3", {{3.2, 3.0}, {-3.9, 3.0}, {-3.9, -2.7}, {-3.2, -3.4}, {2.2, -3.4}, {3.207593123457591, -2.5939255012339273}},
         0.26, 2.8, 0.66, 1.94, true},
        // leaning 0.0003 rad, less than the cut's own tolerance across the opening
        {"Seed109", {{-2.3, 2.7}, {-2.3, 2.0}, {-3.3, 2.0}, {-3.3, -2.6}, {3.7, -2.6}, {3.7, 1.9}, {2.801553064142504, 2.6986194985399967}},
         0.25, 2.8, 0.7, 2.02, false},
        {"Seed333", {{4.5, 3.0}, {-2.6, 3.0}, {-3.5, 2.1}, {-3.5, -2.6}, {3.7, -2.6}, {3.7, -1.9}, {4.50350793399941, -1.9}},
         0.34, 5.6, 0.82, 2.06, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const oc::Mesh wall = oc::ReadObj(g_out + "/openings/" + c.doc + "/Wall.obj");
        EXPECT_TRUE(oc::IsClosed(wall));
        EXPECT_EQ(oc::EulerCharacteristic(wall), c.hole ? -2 : 0);
        const double want = RingLength(c.ring) * c.w * c.h - c.w * c.ow * c.oh;
        EXPECT_NEAR(oc::SignedVolume(wall), want, 1e-6 * want);
    }
}

} // namespace LeaningOpenings_scenario_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    LeaningOpenings_scenario_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
