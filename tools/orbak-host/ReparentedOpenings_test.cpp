// Seeded windows and window-doors on a wall A beside a wall B, put under a
// null (A's child), then a second null between, typed a new width there,
// then taken up by the choice tool and put back on A's face, the steps
// undone and redone, saved and loaded. An opening drills only the parent it
// stands under: under a null both walls stand whole and the opening's note
// says why; under A, A alone holds the hole, its volume the box's less the
// opening's outline through its width, closed. Each undo and redo gives back
// the save of the state it returns to, byte for byte, and a load what was
// saved.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace ReparentedOpenings_test {

namespace {

using orbak_objcheck::FileContents;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::ReadObj;
using orbak_objcheck::SignedVolume;

constexpr double kWidth = 0.298, kHeight = 2.8;
// Wall B runs from x 8 to 12 along A's line.
constexpr double kLengthB = 4;
const char* const kNote = "Cuts nothing: its parent is no ORBAK object.";

struct Row {
    bool door = false;
    double length = 0;  // wall A from x 0
    int w = 0, h = 0;   // the opening's drag in pixels at 0.001, up from 1.601
    double typed = 0;   // its width typed under the nulls
};

enum Where { kUnderA, kUnderNull };

struct Stage {
    const char* label;
    Where where;
};

// In the order the script writes them; the undone and redone ones and the
// loads return to the states named after them.
const Stage kStages[] = {
    {"drawn", kUnderA}, {"null", kUnderNull},  {"nulls", kUnderNull}, {"typed", kUnderNull},
    {"back", kUnderA},  {"undo1", kUnderNull}, {"undo2", kUnderNull}, {"redo1", kUnderNull},
    {"redo2", kUnderA}, {"loadnulls", kUnderNull}, {"loaddrawn", kUnderA},
};
const std::map<std::string, std::string> kSameSave = {
    {"undo1", "typed"}, {"undo2", "nulls"}, {"redo1", "typed"}, {"redo2", "back"},
    {"loadnulls", "nulls"}, {"loaddrawn", "drawn"},
};

std::string Write(const std::string& label)
{
    return "evaluate\nwrite " + label + "\nsave " + label + ".orb undoable\n";
}

// The choice tool's drag of the opening, pressed at its middle, by dx pixels
// at the scale.
std::string Drag(const std::array<double, 2>& middle, double scale, int dx)
{
    const std::string x = std::to_string(middle[0]), y = std::to_string(middle[1]);
    return "tool 1037972\nselect " + std::string("OPENING") + "\nview parallel " + x + " " + y + " 0.749 " + x + " " +
           y + " 0.149 " + std::to_string(scale) + "\nmouse drag 320 240 " + std::to_string(dx) +
           " 0\ntool 1037972\n";
}

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string Script(const Row& r, const std::string& name)
{
    const std::string len = std::to_string(r.length);
    std::string s = "# module: orbak_2018\n# library: " + std::string(ORBAK_FIXTURE_LIBRARY) +
                    "\ndoc A\nanswer question yes\ncommand 1040105\ncommand 1038897\n"
                    "view top 0.0 0 0.0 0.0001\nmouse click 320 240\nview top " + len +
                    " 0 0.0 0.0001\nmouse click 320 240\ndescribe Wall\nset Wall \"Width\" 0.298\n"
                    "set Wall \"Height\" 2.8\nevaluate\ntool 1037972\n"
                    "command 1038897\nview top 8.0 0 0.0 0.0001\nmouse click 320 240\n"
                    "view top 12.0 0 0.0 0.0001\nmouse click 320 240\ntool 1037972\nevaluate\n"
                    "view parallel 1.579 1.601 0.749 1.579 1.601 0.149 0.001\n";
    s += r.door ? "command 1038898\n" : "command 1040440\n";
    s += "describe tool\nset tool \"Edg\" 0\nset tool \"Pnt\" 0\nmouse drag 320 240 " + std::to_string(r.w) + " -" +
         std::to_string(r.h) + "\ntool 1037972\n" + Write("drawn");
    s += "add null N1 above OPENING\n" + Write("null");
    s += "add null N2 above OPENING\n" + Write("nulls");
    s += "describe OPENING\nset OPENING \"Width\" " + std::to_string(r.typed) + "\n" + Write("typed");
    // Pressed at its middle without moving: the choice tool takes it up
    // again and puts it on the face under the press, A's.
    const std::array<double, 2> middle{1.579 - r.w * 0.0005, 1.601 + r.h * 0.0005};
    s += Drag(middle, 0.005, 0) + Write("back");
    s += "undo\n" + Write("undo1") + "undo\n" + Write("undo2");
    s += "redo\n" + Write("redo1") + "redo\n" + Write("redo2");
    s += "load nulls.orb\n" + Write("loadnulls") + "load drawn.orb\n" + Write("loaddrawn");
    return Replace(s, "OPENING", name);
}

// The opening's outline in its own frame: the extent of its mesh in x and y.
double OutlineArea(const Mesh& m)
{
    std::array<double, 2> lo{1e300, 1e300}, hi{-1e300, -1e300};
    for (const auto& p : m.v)
        for (int i = 0; i < 2; i++) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    return (hi[0] - lo[0]) * (hi[1] - lo[1]);
}

double LengthX(const Mesh& m)
{
    double lo = 1e300, hi = -1e300;
    for (const auto& p : m.v) {
        lo = std::min(lo, p[0]);
        hi = std::max(hi, p[0]);
    }
    return hi - lo;
}

// The opening's message in a write's summary; empty when it has none.
std::string Message(const std::string& summary, const std::string& name)
{
    const std::size_t at = summary.find("\"" + name + "\"");
    if (at == std::string::npos)
        return "<no " + name + ">";
    const std::size_t end = summary.find('\n', at);
    const std::string line = summary.substr(at, end - at);
    const std::size_t message = line.find(" message \"");
    if (message == std::string::npos)
        return "";
    return line.substr(message + 10, line.size() - message - 11);
}

TEST(ReparentedOpenings, AnOpeningDrillsTheWallItStandsUnderAndNotesWhyUnderANull)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-reparented-openings");
    for (unsigned seed = 1; seed <= 12; seed++) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> length(5, 8);
        std::uniform_int_distribution<int> w(500, 1200), h(400, 1000);
        Row r;
        r.door = seed % 2 == 0;
        // To the millimetre, as the view's centre is written.
        r.length = std::round(length(rng) * 1000) / 1000;
        r.w = w(rng);
        r.h = h(rng);
        r.typed = std::round(r.w * 0.8) / 1000;
        const std::string name = r.door ? "casement" : "Window";
        const std::string out = folder + "/" + std::to_string(seed);
        SCOPED_TRACE(out);
        ASSERT_TRUE(orbak_driverscript::RunDriver(Script(r, name), out)) << "see " << out << "/driver.txt";
        const double whole_a = r.length * kWidth * kHeight, whole_b = kLengthB * kWidth * kHeight;
        for (const Stage& st : kStages) {
            SCOPED_TRACE(st.label);
            const std::string dir = out + "/" + st.label + "/A/";
            // The two walls' files share the name: A is the longer.
            Mesh a = ReadObj(dir + "Wall.obj"), b = ReadObj(dir + "Wall-2.obj");
            if (LengthX(a) < LengthX(b))
                std::swap(a, b);
            const double hole = OutlineArea(ReadObj(dir + name + ".obj")) * kWidth;
            EXPECT_TRUE(IsClosed(a));
            EXPECT_TRUE(IsClosed(b));
            EXPECT_NEAR(SignedVolume(a), whole_a - (st.where == kUnderA ? hole : 0), 1e-9);
            EXPECT_NEAR(SignedVolume(b), whole_b, 1e-9);
            EXPECT_EQ(Message(FileContents(out + "/" + st.label + "/summary.txt"), name),
                      st.where == kUnderNull ? name + ": " + kNote : "");
            if (const auto same = kSameSave.find(st.label); same != kSameSave.end()) {
                if (std::string(st.label).rfind("load", 0) != 0) {
                    EXPECT_TRUE(FileContents(out + "/" + st.label + ".orb") ==
                                FileContents(out + "/" + same->second + ".orb"));
                }
                for (const char* file : {"Wall.obj", "Wall-2.obj"})
                    EXPECT_TRUE(FileContents(dir + file) == FileContents(out + "/" + same->second + "/A/" + file))
                        << file;
            }
        }
    }
}

// A boolean child cuts its parent as an opening drills it: put under a null
// and then under a second one, it cuts nothing and says why at each.
TEST(ReparentedOpenings, ABooleanChildPutUnderNullsCutsNothingAndSaysWhy)
{
    const std::string out = orbak_objcheck::ProcessFolder("orbak-reparented-boolean");
    // P a 4 x 3 x 1 box, K a cutting unit cube standing in it.
    std::string s = "doc A\nanswer question yes\ncommand 1040105\nadd plugin 1037406 P\n"
                    "add plugin 1037406 K under P\nselect P\nevaluate\ndescribe P\npress P \"Edit\"\n";
    for (const char* node : {"P", "K"}) {
        const std::string n = node, x = n == "P" ? "4" : "1", y = n == "P" ? "3" : "1";
        s += "describe " + n + "\nset " + n + " 5384 0\nset " + n + " 5391 1\nset " + n + " 5389 " + x + "\nset " + n +
             " 5390 " + y + "\nset " + n + " 5394 1\n";
    }
    s += "describe K\nset K \"Boolean Mode\" 2\nevaluate\nwrite cut\n";
    s += "add null N1 above K\nevaluate\nwrite null\nadd null N2 above K\nevaluate\nwrite nulls\n";
    ASSERT_TRUE(orbak_driverscript::RunDriver(s, out)) << "see " << out << "/driver.txt";
    const struct {
        const char* label;
        double volume;
        std::string note;
    } stages[] = {
        {"cut", 12 - 1, ""},
        {"null", 12, std::string("K: ") + kNote},
        {"nulls", 12, std::string("K: ") + kNote},
    };
    for (const auto& st : stages) {
        SCOPED_TRACE(st.label);
        const Mesh p = ReadObj(out + "/" + st.label + "/A/P.obj");
        EXPECT_TRUE(IsClosed(p));
        EXPECT_NEAR(SignedVolume(p), st.volume, 1e-9);
        EXPECT_EQ(Message(FileContents(out + "/" + st.label + "/summary.txt"), "K"), st.note);
    }
}

} // namespace

} // namespace ReparentedOpenings_test
