// Seeded walls, rings and open chains, each taken through a box under it
// copied, the wall carried by the Move utility, a width typed and a corner
// dragged: after each step
// one undo gives back the document saved before it and one redo the one
// saved after it, byte for byte. Before, the wall's rebuild after an undo
// or a redo wrote its chain's last length and angle back from the points,
// a bit off the ones saved.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace UndoRedoWallSteps_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;
using orbak_seededwalls::Click;
using orbak_seededwalls::Corners;
using orbak_seededwalls::Pixel;

// Corners on pixels of 1 cm about the top view's centre.
constexpr orbak_seededwalls::CornerSpread kSpread{4, 7, 2, 5, 90, 200, 0.3, 60, 120, 80, 400, 40};

std::string Saved(const std::string& name)
{
    return "save " + name + ".orb undoable\n";
}

// The step's lines, then its undo and redo, each document saved; a
// utility's options, the document's, set before it.
std::string Step(const std::string& name, const std::string& lines, const std::string& options = "")
{
    return options + Saved(name + "-before") + lines + "evaluate\n" + Saved(name + "-after") + "undo\nevaluate\n" +
           Saved(name + "-undone") + "redo\nevaluate\n" + Saved(name + "-redone");
}

const char* const kSteps[] = {"copy", "move", "width", "drag"};

std::string Script(unsigned seed, bool ring)
{
    std::mt19937 rng(seed);
    const std::vector<Pixel> p = Corners(rng, ring, kSpread);
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                    "\ndoc A\nanswer question yes\ncommand 1040105\nview top 0 0 0 0.01\ncommand 1038897\n";
    for (const Pixel& c : p)
        s += Click(c);
    // The last corner's angle typed, the last length for a chain, as
    // drawn a little off: the points then stand where no click put them.
    const std::size_t n = p.size();
    const auto length = [](const Pixel& a, const Pixel& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // A chain may have two corners; its angle is not typed.
    const Pixel& a = p[n >= 3 ? n - 3 : 0];
    const double angle = std::acos(((p[n - 1].x - p[n - 2].x) * (a.x - p[n - 2].x) +
                                    (p[n - 1].y - p[n - 2].y) * (a.y - p[n - 2].y)) /
                                   (length(p[n - 2], p[n - 1]) * length(p[n - 2], a)));
    char typed[128];
    if (ring)
        std::snprintf(typed, sizeof typed, "set Wall \"Angle\" %.17g\npress Wall \"Close\"\n", angle + 0.03);
    else
        std::snprintf(typed, sizeof typed, "set Wall \"Dist\" %.17g\n", length(p[n - 2], p[n - 1]) * 0.01 + 0.037);
    s += std::string("describe Wall\n") + typed;
    std::uniform_int_distribution<int> cm(20, 35);
    s += "set Wall \"Width\" 0." + std::to_string(cm(rng)) + "\nset Wall \"Height\" 2.8\nevaluate\ntool 1037972\n";
    // A box under the wall copied by the Move utility, then the wall picked
    // with the utility and left: the wall's build runs while it is not drawn.
    s += "add plugin 1037406 K0 under Wall\ndescribe K0\nset K0 5384 0\nset K0 5391 1\nset K0 5389 0.5\n"
         "set K0 5390 0.3\nset K0 5394 0.5\nset K0 \"Boolean Mode\" 0\nevaluate\ntool 1037972\n";
    s += Step("copy", "util Move\nset tool 6122 1\n" + Click({320, 240}) + Click({320, 200}) +
                          "tool 1037972\ntool 1037972\nselect Wall\nview top 0 0 0 0.01\nutil Move\n"
                          "set tool 6122 0\ntool 1037972\nkey escape\n",
              "select K0\nview top 0 0 0 0.01\n");
    // Carried next, so that every later build places the points through
    // the node's frame.
    std::uniform_int_distribution<int> d(-12, 12);
    const int mx = d(rng) + 20;
    const int my = d(rng);
    s += Step("move", Click(p[0]) + Click({p[0].x + mx, p[0].y + my}) + "tool 1037972\nkey escape\n",
              "select Wall\nview top 0 0 0 0.01\nutil Move\nset tool \"Edit Mode\" 0\ndescribe tool\n");
    s += Step("width", "describe Wall\nset Wall \"Width\" 0." + std::to_string(cm(rng) + 10) + "\n");
    std::uniform_int_distribution<int> corner(0, static_cast<int>(p.size()) - 1);
    const Pixel c = p[static_cast<std::size_t>(corner(rng))];
    s += Step("drag", "tool 1037972\nselect Wall\nview top 0 0 0 0.01\nmouse drag " + std::to_string(c.x + mx) + " " +
                          std::to_string(c.y + my) + " " + std::to_string(d(rng)) + " " + std::to_string(d(rng)) +
                          "\ntool 1037972\n");
    return s;
}

} // namespace

TEST(UndoRedoWallSteps, EachStepUndoneAndRedoneGivesBackItsDocuments)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-wall-steps");
    for (unsigned seed = 1; seed <= 6; seed++) {
        for (const bool ring : {true, false}) {
            const std::string name = (ring ? "ring-" : "chain-") + std::to_string(seed);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name;
            ASSERT_TRUE(RunDriver(Script(seed, ring), out)) << "see " << out << "/driver.txt";
            const auto doc = [&](const std::string& file) { return FileContents(out + "/" + file + ".orb"); };
            for (const char* step : kSteps) {
                SCOPED_TRACE(step);
                const std::string before = doc(std::string(step) + "-before");
                const std::string after = doc(std::string(step) + "-after");
                ASSERT_FALSE(before.empty());
                EXPECT_FALSE(after == before) << "the step changed nothing, see " << out;
                EXPECT_TRUE(doc(std::string(step) + "-undone") == before) << "see " << out;
                EXPECT_TRUE(doc(std::string(step) + "-redone") == after) << "see " << out;
            }
        }
    }
}

} // namespace UndoRedoWallSteps_test
