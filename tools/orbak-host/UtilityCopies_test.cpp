// Copies made by the modify utilities in "Node" mode of an object under
// another: a window on its wall (Mirror with "Cloned", Move with "Clone
// <ShiftKey>"), a "Sub" box under its box (Mirror). The copy stays under the
// same parent, so the wall is drilled by both windows and the box cut by
// both cutters, of the volumes the formulas give; one undo takes the
// gesture back, the document the one before.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UtilityCopies_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;
using orbak_objcheck::ReadObj;

double VolumeOf(const std::string& path)
{
    const orbak_objcheck::Mesh m = ReadObj(path);
    EXPECT_TRUE(orbak_objcheck::IsClosed(m)) << path;
    return orbak_objcheck::SignedVolume(m);
}

// The utility's copy of the selected object, in a view about the origin at
// 1 cm a pixel: mirrored across the line along the view's y at x, or moved
// by x along the view's x. The document is saved as "before" once the
// utility's page is set, just before the presses: the switches set there are
// options, which no undo takes back.
std::string Copy(const std::string& util, double x, const std::string& view)
{
    const std::string px = std::to_string(320 + static_cast<int>(std::lround(x * 100)));
    std::string s = "view " + view + " 0.01\nutil " + util + "\nset tool \"Edit Mode\" 0\ndescribe tool\n";
    if (util == "Mirror")
        s += "save before.orb undoable\nmouse click " + px + " 100\nmouse click " + px + " 300\n";
    else
        s += "set tool \"Clone <ShiftKey>\" 1\nset tool \"Surf\" 0\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\n"
             "set tool \"Grid\" 0\nsave before.orb undoable\nmouse click 320 240\nmouse click " + px + " 240\n";
    return s + "tool 1037972\nevaluate\n";
}

// How often line stands in text: a copy's summary line is indented as its
// source's, so under the same parent both count.
int CountOf(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = 0; (at = text.find(line, at)) != std::string::npos; at += line.size())
        n++;
    return n;
}

} // namespace

TEST(UtilityCopies, ACopyOfAChildStaysUnderItsParentAndCutsIt)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-utility-copies");
    for (const char* util : {"Mirror", "Move"}) {
        for (int k = 0; k < 3; k++) {
            const std::string name = std::string(util) + "-" + std::to_string(k);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name;
            // The copy beside the source by 0.2 to 0.6 of face or solid.
            const double gap = 0.2 + 0.2 * k;
            // A 4 m wall, 0.25 x 2.5, and a window 0.8 wide at x -0.8..0.
            const double wall_x = std::string(util) == "Mirror" ? gap / 2 : 0.8 + gap;
            std::string s = "# module: orbak_2018\ndoc A\nanswer question yes\ncommand 1040105\n"
                            "view top 0 0 0 0.01\ncommand 1038897\nmouse click 120 240\nmouse click 520 240\n"
                            "describe Wall\nset Wall \"Width\" 0.25\nset Wall \"Height\" 2.5\nset Wall \"Side\" 2\n"
                            "evaluate\ntool 1037972\nwrite bare\nview front 0 1.25 0 0.01\ncommand 1040440\n"
                            "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 240 300 80 -80\n"
                            "tool 1037972\nevaluate\nwrite one\nsave one.orb undoable\nselect Window\n" +
                            Copy(util, wall_x, "front 0 1.5 0") + "write two\nundo\nevaluate\nsave undone.orb undoable\n";
            ASSERT_TRUE(RunDriver(s, out)) << "see " << out << "/driver.txt";
            const double bare = VolumeOf(out + "/bare/A/Wall.obj");
            const double one = VolumeOf(out + "/one/A/Wall.obj");
            EXPECT_NEAR(bare - one, 0.25 * 0.8 * 0.8, 1e-9);
            EXPECT_NEAR(VolumeOf(out + "/two/A/Wall.obj"), bare - 2 * (bare - one), 1e-9);
            EXPECT_EQ(CountOf(FileContents(out + "/two/summary.txt"), "\n    plugin 1040439 \"Window\""), 2)
                << "see " << out;
            EXPECT_TRUE(FileContents(out + "/undone.orb") == FileContents(out + "/before.orb"));
            if (std::string(util) != "Mirror")
                continue;
            // A 4 x 3 box, 1 deep, less a 0.6 x 0.6 "Sub" box through it at
            // x -0.3..0.3, mirrored in a top view.
            const double box_x = 0.3 + gap / 2;
            s = "# module: orbak_2018\n";
            s += "doc B\nanswer question yes\ncommand 1040105\nadd plugin 1037406 P\nadd plugin 1037406 S under P\n"
                 "select P\nevaluate\ndescribe P\npress P \"Edit\"\nset P 5384 0\nset P 5391 1\nset P 5389 4\n"
                 "set P 5390 3\nset P 5394 1\ndescribe S\nset S 5391 1\nset S 5389 0.6\nset S 5390 0.6\n"
                 "set S 5394 3\nset S \"Boolean Mode\" 2\nevaluate\nwrite box-one\nselect S\n" +
                 Copy(util, box_x, "top 0 0 0") + "write box-two\n";
            ASSERT_TRUE(RunDriver(s, out + "/box")) << "see " << out << "/box/driver.txt";
            const double box_one = VolumeOf(out + "/box/box-one/B/P.obj");
            EXPECT_NEAR(box_one, 12 - 0.36, 1e-9);
            EXPECT_NEAR(VolumeOf(out + "/box/box-two/B/P.obj"), 12 - 0.72, 1e-9) << "see " << out;
            EXPECT_EQ(CountOf(FileContents(out + "/box/box-two/summary.txt"), "\n    plugin 1037406 \"S\""), 2);
        }
    }
}

} // namespace UtilityCopies_test
