// A press and drag of the choice tool on empty ground after an undo that took
// away the object just drawn, or read it back: the press starts no object,
// and the document stays as it was. After Escape, a press on an object
// selected since edits that object.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace ChoicePressAfterUndo_test {

namespace {

// What is drawn after the wall from (-2, -3) to (2, -3), and what is undone.
struct Case {
    const char* name;
    const char* drawn;
    const char* undone;
};

const char* const kWindow = "view front 0 1.25 3 0.01\ncommand 1040440\ndescribe tool\nset tool \"Edg\" 0\n"
                            "set tool \"Pnt\" 0\nmouse drag 200 300 80 -100\n";

const Case kCases[] = {
    {"window-undone", kWindow, "undo\n"},
    {"box-undone", "view top 0 0 0 0.01\ncommand 1038892\nmouse drag 220 380 100 60\n", "undo\n"},
    {"stair-undone", "view top 0 0 0 0.01\ncommand 1038908\nmouse drag 220 440 100 -100\n", "undo\n"},
    {"width-undone", kWindow, "describe Wall\nset Wall \"Width\" 0.4\nevaluate\nundo\n"},
    // Nothing undone: the window stays in its edit.
    {"window-kept", kWindow, ""},
};

std::string Script(const Case& c)
{
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\n"
                    "view top 0 0 -3 0.01\ncommand 1038897\nmouse click 120 240\nmouse click 520 240\ntool 1037972\n"
                    "evaluate\n";
    s += std::string(c.drawn) + "tool 1037972\nevaluate\n" + c.undone;
    s += "evaluate\ntool 1037972\nwrite before\nview top 30 0 -30 0.01\nmouse drag 320 240 40 35\ntool 1037972\n";
    return s + "evaluate\nwrite after\n";
}

TEST(ChoicePressAfterUndo, APressOnEmptyGroundAfterAnUndoMakesNoObject)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-choice-press-after-undo");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string out = folder + "/" + c.name;
        ASSERT_TRUE(orbak_driverscript::RunDriver(Script(c), out)) << "see " << out << "/driver.txt";
        const std::string before = orbak_objcheck::FileContents(out + "/before/summary.txt");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(orbak_objcheck::FileContents(out + "/after/summary.txt"), before);
    }
}

// An object drawn, the choice tool taken, Escape (which ends the edit and
// leaves the tool ready for another of its class), then the wall selected
// in the object manager and its end's handle dragged 0.3 along it: the
// selection is the host's change the tool hears of, so the press edits the
// wall, and no object of the drawn class is made.
TEST(ChoicePressAfterUndo, AnObjectSelectedAfterEscapeIsWhatThePressEdits)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-choice-press-after-escape");
    // A window, a box and a stair.
    for (const Case& c : {kCases[0], kCases[1], kCases[2]}) {
        const std::string kind = std::string(c.name).substr(0, std::string(c.name).find('-'));
        SCOPED_TRACE(kind);
        const std::string out = folder + "/" + kind;
        std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                        "\ndoc A\nanswer question yes\ncommand 1040105\n"
                        "view top 0 0 -3 0.01\ncommand 1038897\nmouse click 120 240\nmouse click 520 240\n"
                        "tool 1037972\nevaluate\n";
        s += std::string(c.drawn) + "tool 1037972\nevaluate\nwrite before\nkey escape\nselect Wall\n"
             "view top 2 0 -3 0.01\nmouse drag 320 240 30 0\ntool 1037972\nevaluate\nwrite after\n";
        ASSERT_TRUE(orbak_driverscript::RunDriver(s, out)) << "see " << out << "/driver.txt";
        const std::string before = orbak_objcheck::FileContents(out + "/before/summary.txt");
        const std::string after = orbak_objcheck::FileContents(out + "/after/summary.txt");
        ASSERT_FALSE(before.empty());
        // The same objects, none added.
        const auto plugins = [](const std::string& text) {
            int n = 0;
            for (std::size_t at = 0; (at = text.find("plugin ", at)) != std::string::npos; at++)
                n++;
            return n;
        };
        EXPECT_EQ(plugins(after), plugins(before));
        // The wall 4.3 long now, along its own x axis.
        const orbak_objcheck::Mesh wall = orbak_objcheck::ReadObj(out + "/after/A/Wall.obj");
        double x0 = 1e300, x1 = -1e300;
        for (const auto& p : wall.v) {
            x0 = std::min(x0, p[0]);
            x1 = std::max(x1, p[0]);
        }
        EXPECT_NEAR(x1 - x0, 4.3, 1e-9);
    }
}

} // namespace

} // namespace ChoicePressAfterUndo_test
