// A corner window on a right-angled corner's outer face whose jamb lies on
// the plane of the next segment's inner face, or a pixel (5 mm) either
// side of it, the wall widened under it and its "Side" typed: the wall
// stays closed at every stage, with the window's tunnel where its jamb
// reaches the air beyond that face. Its drill runs through the next
// segment's wall already at that face and ends flush there; with the jamb
// on that face's plane, two faces met along the jamb's edge and the wall
// was open. On "Side" 1 the next segment's inner face stands at 7.5 less
// the width, the jamb at 7.16 from x 399 on, 5 mm further out a pixel to
// the left: a window over the corner alone, clear of that face, is a notch
// in the corner's outer edge, with no tunnel.
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace CornerWindowOnMitre_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::ReadObj;

// The ring, the corner window dragged from x pixels, the width, the side.
std::string Script(int x, const std::string& width, int side)
{
    return R"(# module: orbak_2018
# library: )" + std::string(ORBAK_FIXTURE_LIBRARY) + R"(
doc A
answer question yes
command 1040105
view top 1.75 0 -1.25 0.025
command 1038897
mouse click 82 282
mouse click 82 78
mouse click 382 78
mouse click 382 110
view top 3.9 0 2.0 0.005
mouse click 320 240
view top 1.75 0 -1.25 0.025
mouse click 406 314
mouse click 114 314
mouse click 117 282
describe Wall
set Wall "Angle" 1.5707963267948966
press Wall "Close"
set Wall "Width" 0.3
set Wall "Height" 2.8
set Wall "Auto Lock" 0
evaluate
tool 1037972
view parallel 3.3549999999999995 1.5750000000000002 3.4 3.3549999999999995 1.5750000000000002 2.8 0.005
command 1040440
describe tool
set tool "Edg" 0
set tool "Pnt" 0
mouse drag )" + std::to_string(x) + R"( 373 -158 -266
tool 1037972
tool 1037972
evaluate
write drawn
describe Wall
set Wall "Width" )" + width + R"(
evaluate
write widened
set Wall "Side" )" + std::to_string(side) + R"(
evaluate
write sided
)";
}

} // namespace

TEST(CornerWindowOnMitre, AJambOnTheNextSegmentsInnerFaceLeavesTheWallClosed)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-corner-window-on-mitre");
    for (const int x : {398, 399, 400})
        for (const char* width : {"0.3", "0.34", "0.35", "0.5"})
            for (const int side : {0, 1, 2}) {
                const std::string name = std::to_string(x) + "-" + width + "-" + std::to_string(side);
                SCOPED_TRACE(name);
                const std::string out = folder + "/" + name;
                ASSERT_TRUE(RunDriver(Script(x, width, side), out)) << "see " << out << "/driver.txt";
                for (const char* stage : {"drawn", "widened", "sided"}) {
                    SCOPED_TRACE(stage);
                    const orbak_objcheck::Mesh m = ReadObj(out + "/" + stage + "/A/Wall.obj");
                    EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << "see " << out;
                    EXPECT_GT(orbak_objcheck::SignedVolume(m), 0);
                    const bool notch = side == 1 && std::string(stage) == "sided" &&
                                       7.16 + 0.005 * (399 - x) > 7.5 - std::stod(width) + 1e-9;
                    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), notch ? 0 : -2);
                }
            }
}

} // namespace CornerWindowOnMitre_test
