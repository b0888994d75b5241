// A ring wall with a notch at its last corner, a window-door drawn from a
// parallel view in front of the notch's short side with its jamb a pixel or
// less past the corner where the next side's outer face ends: the press
// there may take the plane of the long side's outer face beyond that
// corner, the door then standing off the face it drills, in no wall. A
// width typed, then the notch's corner dragged by a seeded vector that
// sharpens or opens the corners of the short side: the door goes onto the
// short side's face and with it, and the wall is the same walk's without
// the door less the width times the door's rectangle (nothing where the
// door is refused), closed, with the Euler characteristic of that walk; the
// drag undone gives back the document and the meshes saved before it, byte
// for byte.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace DragOffFaceDoor_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;
using orbak_objcheck::ReadObj;

// The door 82 x 392 pixels at 0.005: 0.41 x 1.96.
constexpr double kDoorArea = 0.41 * 1.96;

struct Row {
    // The parallel view's centre past 2.5655 (the jamb at 2.3605), the width
    // typed, the drag in pixels at 0.01.
    double past = 0;
    std::string width;
    int dx = 0, dy = 0;
};

std::string Save(const std::string& label)
{
    return "evaluate\nwrite " + label + "\nsave " + label + ".orb undoable\n";
}

std::string Script(const Row& r, bool door)
{
    std::string s = R"(# module: orbak_2018
# library: )" + std::string(ORBAK_FIXTURE_LIBRARY) + R"(
doc A
answer question yes
command 1040105
view top 1.75 0 -1.25 0.025
command 1038897
mouse click 338 310
mouse click 126 310
mouse click 126 82
mouse click 346 82
mouse click 346 118
mouse click 374 118
mouse click 374 278
mouse click 338 281
describe Wall
set Wall "Angle" 1.5707963267948966
press Wall "Close"
set Wall "Width" 0.32
set Wall "Height" 2.8
set Wall "Auto Lock" 0
evaluate
tool 1037972
)";
    if (door) {
        const std::string x = std::to_string(2.5655 + r.past);
        s += "view parallel " + x + " 0.98 -2.8 " + x + " 0.98 -2.2 0.005\n";
        s += "command 1038898\ndescribe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
             "mouse drag 279 436 82 -392\ntool 1037972\n";
    }
    s += "evaluate\nwrite drawn\ndescribe Wall\nset Wall \"Width\" " + r.width + "\n" + Save("before");
    s += "tool 1037972\nselect Wall\nview top 2.1968804065905783 0 -2.2 0.01\n";
    s += "mouse drag 320 240 " + std::to_string(r.dx) + " " + std::to_string(r.dy) + "\ntool 1037972\n";
    return s + Save("dragged") + "undo\n" + Save("undone");
}

} // namespace

TEST(DragOffFaceDoor, TheDoorGoesWithTheSideItDrillsAndTakesItsRectangleThroughTheWidth)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-drag-off-face-door");
    // The jamb 0.5 mm past the corner first, as drawn at the start.
    std::uint32_t s = 31021;
    const auto next = [&](int lo, int hi) {
        s = s * 1664525u + 1013904223u;
        return lo + int((s >> 8) % std::uint32_t(hi - lo + 1));
    };
    const char* widths[] = {"0.32", "0.26", "0.3", "0.36"};
    for (int k = 0; k < 16; k++) {
        Row r{k == 0 ? 0 : 0.0001 * next(0, 10), k == 0 ? "0.32" : widths[next(0, 3)], 35, 50};
        if (k > 0) {
            r.dx = next(-45, 45);
            r.dy = next(-45, 45);
        }
        const std::string name = std::to_string(k);
        SCOPED_TRACE("row " + name + ": " + std::to_string(r.past) + " past, width " + r.width + ", drag " +
                     std::to_string(r.dx) + " " + std::to_string(r.dy));
        const std::string out = folder + "/" + name, bare = folder + "/" + name + "-bare";
        ASSERT_TRUE(RunDriver(Script(r, true), out)) << "see " << out << "/driver.txt";
        ASSERT_TRUE(RunDriver(Script(r, false), bare)) << "see " << bare << "/driver.txt";
        const double width = std::stod(r.width);
        for (const char* stage : {"before", "dragged"}) {
            SCOPED_TRACE(stage);
            const orbak_objcheck::Mesh m = ReadObj(out + "/" + stage + "/A/Wall.obj");
            const orbak_objcheck::Mesh b = ReadObj(bare + "/" + stage + "/A/Wall.obj");
            ASSERT_TRUE(orbak_objcheck::IsClosed(b));
            EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << "see " << out;
            EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), orbak_objcheck::EulerCharacteristic(b));
            const bool refused = FileContents(out + "/" + stage + "/summary.txt").find("Refused") != std::string::npos;
            const double hole = refused ? 0 : width * kDoorArea;
            EXPECT_NEAR(orbak_objcheck::SignedVolume(b) - orbak_objcheck::SignedVolume(m), hole,
                        1e-6 * orbak_objcheck::SignedVolume(b))
                << "see " << out;
        }
        EXPECT_FALSE(FileContents(out + "/dragged.orb") == FileContents(out + "/before.orb"));
        EXPECT_TRUE(FileContents(out + "/undone.orb") == FileContents(out + "/before.orb"));
        EXPECT_TRUE(FileContents(out + "/undone/A/Wall.obj") == FileContents(out + "/before/A/Wall.obj"));
        EXPECT_TRUE(FileContents(out + "/undone/A/casement.obj") == FileContents(out + "/before/A/casement.obj"));
    }
}

} // namespace DragOffFaceDoor_test
