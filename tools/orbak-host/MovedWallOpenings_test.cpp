// A two-storey ring's upper ring (a clone of the lower one, lifted) with a
// window on a short segment that ends at its typed corner and one on
// another segment, a window moved, widths and a height typed; then the
// upper ring carried along x by the Move utility, that corner dragged there,
// which lengthens the short segment, and the ring carried back. However far
// it was carried, the ring and its windows are those the same drag gives
// where the ring stands: when the ring builds, each window's tool takes its
// node's move before any window places itself among its siblings (one read
// where its node no longer stood took another segment's room).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace MovedWallOpenings_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;
using orbak_objcheck::ReadObj;

// The Move utility in "Node" mode on a node, from a click to a click in a
// view, nothing snapping.
std::string Move(const std::string& node, const std::string& view, int x0, int y0, int x1, int y1)
{
    return "select " + node + "\nview " + view +
           "\nutil Move\ndescribe tool\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
           "set tool \"Grid\" 0\nmouse click " +
           std::to_string(x0) + " " + std::to_string(y0) + "\nmouse click " + std::to_string(x1) + " " +
           std::to_string(y1) + "\ntool 1037972\nevaluate\n";
}

// The steps, the ring carried away by away metres (10 pixels a metre).
std::string Script(int away)
{
    std::string s = R"(# module: orbak_2018
# library: )" + std::string(ORBAK_FIXTURE_LIBRARY) + R"(
doc A
answer question yes
command 1040105
view top 1.75 0 -1.25 0.025
command 1038897
mouse click 390 94
mouse click 350 94
mouse click 350 54
mouse click 74 54
mouse click 74 298
mouse click 354 298
mouse click 389 261
describe Wall
set Wall "Angle" 2.356194490192345
press Wall "Close"
set Wall "Width" 0.35
set Wall "Height" 2.8
set Wall "Auto Lock" 0
evaluate
tool 1037972
view top 1.75 0 -1.25 0.025
clone Wall Upper
evaluate
tool 1037972
)" + Move("Upper", "front 0 0 0 0.01", 320, 380, 320, 100) + R"(key escape
view parallel 3.1 4.305 2.865 2.5 4.305 2.865 0.005
command 1040440
describe tool
set tool "Edg" 0
set tool "Pnt" 0
mouse drag 264 349 112 -218
tool 1037972
view parallel -5.0 4.305 2.892 -4.4 4.305 2.892 0.005
command 1040440
describe tool
set tool "Edg" 0
set tool "Pnt" 0
mouse drag 254 349 132 -218
tool 1037972
add plugin 1039940 RingRoof under Upper
evaluate
describe RingRoof
set RingRoof "Slope" 0.9075712110370514
evaluate
tool 1037972
)" + Move("Window", "parallel 0.04999999999999982 1.4700000000000002 4.0 0.04999999999999982 1.4700000000000002 3.4 0.005", 320, 240, 310, 240) + R"(describe Wall
set Wall "Width" 0.27
evaluate
describe Upper
set Upper "Width" 0.27
evaluate
describe Upper
set Upper "Height" 3.06
evaluate
tool 1037972
)" + Move("Upper", "front 0 0 0 0.1", 220, 240, 220 + 10 * away, 240) + R"(tool 1037972
key escape
tool 1037972
select Upper
view top )" + std::to_string(3.500347155268457 + away) + R"( 0 -1.7996528447315447 0.01
mouse drag 320 240 10 -10
tool 1037972
evaluate
tool 1037972
)" + Move("Upper", "front 0 0 0 0.1", 220 + 10 * away, 240, 220, 240) + R"(tool 1037972
key escape
tool 1037972
select Wall
view top 3.5003471552684555 0 -1.7996528447315447 0.01
mouse drag 320 240 10 -10
tool 1037972
evaluate
write dragged
)";
    return s;
}

} // namespace

TEST(MovedWallOpenings, AWallCarriedAwayAndBackAroundADragKeepsItsWindows)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-moved-wall-openings");
    const auto run = [&](int away) {
        const std::string out = folder + "/away-" + std::to_string(away);
        EXPECT_TRUE(RunDriver(Script(away), out)) << "see " << out << "/driver.txt";
        return out + "/dragged";
    };
    const std::string here = run(0);
    const orbak_objcheck::Mesh ring = ReadObj(here + "/A/Upper.obj");
    ASSERT_TRUE(orbak_objcheck::IsClosed(ring));
    // Two windows through the ring.
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(ring), -4);
    EXPECT_EQ(FileContents(here + "/summary.txt").find("Refused"), std::string::npos);
    for (const int away : {1, 5, 10, 15, 20, 30}) {
        SCOPED_TRACE("carried " + std::to_string(away));
        const std::string there = run(away);
        EXPECT_EQ(FileContents(there + "/summary.txt").find("Refused"), std::string::npos);
        const orbak_objcheck::Mesh m = ReadObj(there + "/A/Upper.obj");
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), -4);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), orbak_objcheck::SignedVolume(ring), 1e-9);
    }
}

} // namespace MovedWallOpenings_test
