// A press and drag of the choice tool on empty ground after an undo that took
// away the object just drawn, or read it back: the press starts no object,
// and the document stays as it was.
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

} // namespace

} // namespace ChoicePressAfterUndo_test
