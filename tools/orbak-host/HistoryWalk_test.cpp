// A seeded history walk as a user drives the host: objects of every family
// drawn, collapsed, moved, turned, scaled, mirrored, converted, cloned and
// cut, with undo and redo at random points. Each state an undo or a redo
// reaches must write the same files, byte for byte, as when the walk first
// reached it, and where nothing is under construction save the same
// document; and the walk's last state must write the files of the one
// reached by the same steps without any undo (its document holds other
// serials: the walk made and freed more nodes), each step there counted as
// it is made, with no evaluation between the steps but the host's own.
//
//   orbak-host_history_walk_test HOST MODULE DIR
//
// HOST is the driver, MODULE the module it loads, DIR a folder for the runs.


#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/RunProgram.h"

#include "ObjCheck.h"

namespace HistoryWalk_test {

namespace {

std::string g_host;
std::string g_module;
std::string g_dir;

// The document before the walk: what the driver adds without an undo step.
constexpr const char* kSetup = R"(doc A
answer question yes
command 1040105
command 1038465
add generator Cube
add generator Block
add plugin 1039940 "Block Roof" under Block
add plugin 1037406 P
add plugin 1037406 Cut under P
add plugin 1037406 Q
add plugin 1037406 Join under Q
add plugin 1037406 Common under Q
evaluate
tool 1037972
)";

// A unit ends as a user ends a construction or a utility: a right press
// ends it, a second leaves the tool with nothing to repeat, then the choice
// tool again, which repeats the class of its options: a press then makes a
// new object, so a handle is dragged while its object is still the one
// edited.
#define kDone "tool 1037972\nmouse right 10 10\ntool 1037972\nmouse right 10 10\ntool 1037972"

// A unit is what a user does between two moments at which nothing is under
// construction; each line starting with '*' is one undo step.
using Unit = const char*;
// A family's units, done in this order; each family has its own place.
using Family = std::vector<Unit>;

const std::vector<Family> kFamilies = {
    // A rectangle roof, its shingles, the roof collapsed.
    {"view top 8 0 8 0.02\ncommand 1038904\n*mouse drag 320 240 50 -50\n" kDone,
     "view top 8 0 8 0.02\ncommand 1038906\n*mouse click 345 215\n" kDone,
     "select \"Rect Roof\"\n*command 1037975\n" kDone},
    // The host cube collapsed into the own mesh object, which is then moved:
    // one step, announced where the moved mesh is stored.
    {"select Cube\n*command 1037975\n" kDone,
     "select Cube\nview top 0 0 0 0.01\nutil Move\nmouse click 320 240\n*mouse click 340 260\n" kDone},
    // A sphere, its copy, the copy scaled.
    {"view top 8 0 0 0.01\ncommand 1038894\n*mouse drag 320 240 100 0\n" kDone,
     "*clone Sphere Twin",
     "select Twin\nview top 8 0 0 0.02\nutil Scale\nset tool \"Edit Mode\" 0\nset tool \"Scale Mode\" 2\n"
     "mouse click 320 240\nmouse click 370 240\n*mouse click 395 240\n" kDone},
    // The walls, one family, so that the wall a unit names is the one drawn
    // last. A ring wall with its floor and a window, the wall collapsed; a
    // wall dragged longer by its handle; a wall with a window-door and a
    // window, the window copied (built before the next press) and the copy
    // moved inside the wall; the wall copied with its openings, the copy
    // moved, an automatic roof picked onto it, its slope, the copy collapsed.
    {"view top -10 0 0 0.02\ncommand 1038897\n*mouse click 320 240\n*mouse click 520 240\n*mouse click 520 90\n"
     "*mouse click 320 90\n" kDone,
     "view top -10 0 0 0.02\ncommand 1038901\nmouse move 420 240\n*mouse click 420 240\n" kDone,
     "select Wall\nview front -8 1.25 0 0.01\ncommand 1040440\n*mouse drag 180 290 100 -100\n" kDone,
     "select Wall\n*command 1037975\n" kDone,
     "view top 0 0 -8 0.02\ncommand 1038897\n*mouse click 220 340\n*mouse click 470 340\ntool 1037972\n"
     "select Wall\n*mouse drag 470 340 40 0\n" kDone,
     "view top 60 0 -24 0.02\ncommand 1038897\n*mouse click 220 240\n*mouse click 470 240\n" kDone,
     "select Wall\nview front 60 1.25 -24 0.01\ncommand 1038898\n*mouse drag 180 290 100 -100\n" kDone,
     "select Wall\nview front 60 1.25 -24 0.01\ncommand 1040440\n*mouse drag 380 290 60 -60\n" kDone,
     "*clone Window Pane\nselect Pane\nview front 60 1.25 -24 0.01\nutil Move\nmouse click 410 260\n"
     "*mouse click 480 260\n" kDone,
     "select Wall\n*clone Wall Copy",
     "select Copy\nview top 60 0 -24 0.02\nutil Move\nmouse click 220 240\n*mouse click 220 340\n" kDone,
     "view top 60 0 -24 0.02\ncommand 1039941\n*mouse click 300 340\n" kDone,
     "describe \"Auto Roof\"\n*set \"Auto Roof\" \"Slope\" 0.3",
     "select Copy\n*command 1037975\n" kDone},
    // A rectangle stair with a corner dragged, its railing, the stair
    // collapsed.
    {"view top 32 0 8 0.01\ncommand 1038908\n*mouse drag 320 240 100 -100\ntool 1037972\nselect \"Rect Stair\"\n"
     "*mouse drag 420 140 40 0\n" kDone,
     "view top 32 0 8 0.01\ncommand 1041072\n*mouse click 370 190\n" kDone,
     "select \"Rect Stair\"\n*command 1037975\n" kDone},
    // A pipe, its width typed.
    {"view top 24 0 0 0.01\ncommand 1038896\n*mouse click 100 100\n*mouse click 500 100\n*mouse click 500 400\n"
     "tool 1037972",
     "describe Pipe\n*set Pipe \"Width\" 0.15"},
    // A box with a box under it that cuts a hole into it, then the hole made
    // narrower.
    {"describe P\npress P \"Edit\"\n*set P 5391 1\n*set P 5389 4\n*set P 5390 3\n*set P 5394 1",
     "describe Cut\n*set Cut 5391 1\n*set Cut 5389 2\n*set Cut 5390 1.6\n*set Cut 5394 3\n"
     "*set Cut \"Boolean Mode\" 2",
     "describe Cut\n*set Cut 5389 1.2",
     "select Cut\nview top 0 0 0 0.01\nutil Move\nmouse click 320 240\n*mouse click 330 240\n" kDone},
    // Stairs and a railing of their own.
    {"view top 0 0 16 0.02\ncommand 1038907\n*mouse click 320 240\n*mouse click 470 240\n" kDone,
     "view top 16 0 16 0.02\ncommand 1038909\n*mouse click 320 240\n*mouse click 370 240\n*mouse click 320 190\n"
     "tool 1037972",
     "view top 24 0 16 0.01\ncommand 1041070\n*mouse click 320 240\n*mouse click 520 240\n" kDone},
    // A cylinder and its sides.
    {"view top -20 0 -20 0.01\ncommand 1038893\n*mouse drag 520 240 80 0\n" kDone,
     "describe Cylinder\n*set Cylinder \"Sides\" 8"},
    // An arc section, turned inside out, turned, mirrored into a copy, the
    // copy made a host mesh.
    {"view top -20 0 -20 0.01\ncommand 1038895\n*mouse drag 320 340 100 0\n*mouse click 220 340\n" kDone,
     "describe \"Arc Section\"\n*set \"Arc Section\" \"Inverted Mode\" 1",
     "select \"Arc Section\"\nview top -20 0 -20 0.01\nutil Rotate\nmouse click 320 340\nmouse click 420 340\n"
     "*mouse click 340 240\n" kDone,
     "select \"Arc Section\"\nview top -20 0 -20 0.01\nutil Mirror\nset tool \"Edit Mode\" 0\n"
     "set tool \"Cloned\" 1\nmouse click 520 140\n*mouse click 520 440\n" kDone,
     "select \"Arc Section\"\n*command 1038168\n" kDone},
    // A fence and a library element; the fence's columns off, the element
    // another file.
    {"view top 20 0 -20 0.02\ncommand 1038899\n*mouse click 220 240\n*mouse click 420 240\n" kDone,
     "view top 20 0 -20 0.02\ncommand 1038900\n*mouse click 320 340\n" kDone,
     "describe picket\n*set picket 2009 0",
     "describe block.s3d\n*set block.s3d \"File\" 1"},
    // A regular polygon roof, its sides, a roof skin over it; a line roof
    // made hipped.
    {"view top 0 0 -40 0.02\ncommand 1038905\n*mouse drag 220 240 50 0\n" kDone,
     "describe \"NGon Roof\"\n*set \"NGon Roof\" \"Sides\" 3",
     "view top 0 0 -40 0.02\ncommand 1040090\n*mouse click 220 240\n" kDone,
     "view top 0 0 -40 0.02\ncommand 1038903\n*mouse click 320 240\n*mouse click 420 240\n" kDone,
     "describe \"Line Roof\"\n*set \"Line Roof\" 5616 1"},
    // The automatic roof of the block: its slope, flat (the base faces only)
    // and again sloped, and its cycles.
    {"describe \"Block Roof\"\n*set \"Block Roof\" \"Slope\" 0",
     "describe \"Block Roof\"\n*set \"Block Roof\" \"Slope\" 0.5",
     "describe \"Block Roof\"\n*set \"Block Roof\" \"Max. Cycles\" 3"},
    // An arc stair and its steps.
    {"view top 40 0 -40 0.02\ncommand 1038910\n*mouse click 320 240\n*mouse click 420 240\n*mouse click 320 140\n"
     kDone,
     "describe \"Arc Stair\"\n*set \"Arc Stair\" 5777 20"},
    // A box with one box under it that adds and one that keeps what is
    // common.
    {"describe Q\npress Q \"Edit\"\n*set Q 5391 1\n*set Q 5389 4\n*set Q 5390 3\n*set Q 5394 1",
     "describe Join\n*set Join 5391 1\n*set Join 5389 5\n*set Join 5390 1\n*set Join 5394 2\n"
     "*set Join \"Boolean Mode\" 1",
     "describe Common\n*set Common 5391 1\n*set Common 5389 3\n*set Common 5390 2\n*set Common 5394 3\n"
     "*set Common \"Boolean Mode\" 3"},
};

struct Step {
    std::string lines;
    bool makes_step = false;
};

std::vector<Step> StepsOf(Unit unit)
{
    std::vector<Step> out;
    std::istringstream in(unit);
    std::string line;
    while (std::getline(in, line)) {
        const bool star = !line.empty() && line[0] == '*';
        out.push_back({star ? line.substr(1) : line, star});
    }
    return out;
}

// The walk: its script, and per state written the label of the state it
// must equal (its own for a state reached forward).
struct Walk {
    std::string script;
    std::string straight;
    std::vector<std::pair<std::string, std::string>> same;
};

Walk MakeWalk(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Walk w;
    w.script = std::string("# module: orbak_2018\n# library: tools/orbak-host/library\n") + kSetup;
    w.straight = w.script;
    int label = 0;
    auto checkpoint = [&](std::string& script, const std::string& name, std::size_t undo, std::size_t redo) {
        script += "evaluate\nexpect count undo " + std::to_string(undo) + "\nexpect count redo " +
                  std::to_string(redo) + "\nwrite " + name + "\n";
    };
    // A document is compared only where nothing is under construction: a
    // tool's work in progress is no part of an undo step. A unit's state is
    // saved once the unit has ended, as undo and redo leave it.
    auto save = [&](const std::string& name) { w.script += "save " + name + "/document.orb undoable\n"; };
    // The chain of states undo can reach, each as (label, family, units of
    // that family done); the states redo can reach, latest last.
    struct State {
        std::string label;
        std::vector<std::size_t> done;
        bool boundary;
        std::string lines;
    };
    std::vector<State> chain{{"s0", std::vector<std::size_t>(kFamilies.size(), 0), true, ""}};
    std::vector<State> redo;
    checkpoint(w.script, "s0", 0, 0);
    save("s0");
    w.same.emplace_back("s0", "s0");
    for (int round = 0; round < 400; round++) {
        std::vector<std::size_t> open;
        for (std::size_t f = 0; f < kFamilies.size(); f++)
            if (chain.back().done[f] < kFamilies[f].size())
                open.push_back(f);
        if (open.empty())
            break;
        const std::size_t f = open[rng() % open.size()];
        // The unit, a state after each of its steps.
        std::vector<std::size_t> done = chain.back().done;
        const std::vector<Step> steps = StepsOf(kFamilies[f][done[f]]);
        done[f]++;
        std::size_t left = 0;
        for (const Step& s : steps)
            left += s.makes_step;
        std::string pending;
        for (const Step& s : steps) {
            w.script += s.lines + "\n";
            pending += s.lines + "\n";
            if (!s.makes_step)
                continue;
            left--;
            const std::string name = "s" + std::to_string(++label);
            redo.clear();
            chain.push_back({name, done, left == 0, pending});
            pending.clear();
            checkpoint(w.script, name, chain.size() - 1, 0);
            w.same.emplace_back(name, name);
        }
        if (!pending.empty())
            chain.back().lines += pending;
        save(chain.back().label);
        // Now and then a user goes back, and maybe forward again; a new step
        // begins only where nothing is half built.
        if (rng() % 3 != 0)
            continue;
        auto undo = [&] {
            redo.push_back(chain.back());
            chain.pop_back();
            const std::string name = "u" + std::to_string(++label);
            w.script += "undo\n";
            checkpoint(w.script, name, chain.size() - 1, redo.size());
            if (chain.back().boundary)
                save(name);
            w.same.emplace_back(name, chain.back().label);
        };
        auto again = [&] {
            chain.push_back(redo.back());
            redo.pop_back();
            const std::string name = "r" + std::to_string(++label);
            w.script += "redo\n";
            checkpoint(w.script, name, chain.size() - 1, redo.size());
            if (chain.back().boundary)
                save(name);
            w.same.emplace_back(name, chain.back().label);
        };
        const std::size_t back = 1 + rng() % std::min<std::size_t>(4, chain.size() - 1);
        for (std::size_t k = 0; k < back && chain.size() > 1; k++)
            undo();
        const std::size_t forth = rng() % (back + 1);
        for (std::size_t k = 0; k < forth && !redo.empty(); k++)
            again();
        while (!chain.back().boundary && !redo.empty() && rng() % 2 == 0)
            again();
        while (!chain.back().boundary)
            undo();
    }
    // The same steps without a way back, each counted where it is made.
    for (std::size_t i = 1; i < chain.size(); i++)
        w.straight += chain[i].lines + "expect count undo " + std::to_string(i) + "\n";
    checkpoint(w.straight, "last", chain.size() - 1, 0);
    w.script += "write last\n";
    save("last");
    w.same.emplace_back("last", chain.back().label);
    return w;
}

int RunDriver(const std::string& script, const std::string& out)
{
    std::filesystem::create_directories(out);
    const std::string path = out + "/walk.orbs";
    std::ofstream(path) << script;
    return orbak_testing::RunProgram({g_host, "--module", g_module, "--script", path, "--out", out}, out + "/driver.txt");
}

// The summary without the document's materials: a material the module makes
// while the host builds its objects is made outside every undo step, and an
// undo leaves it, as the host's own undo would.
std::string WithoutMaterials(const std::string& summary)
{
    std::istringstream in(summary);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("  material ", 0) != 0)
            out += line + "\n";
    return out;
}

constexpr const char* kDocument = "document.orb";

// Every file a state wrote but its pictures, by name below its folder.
std::vector<std::pair<std::string, std::string>> Files(const std::string& dir, bool with_document)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (!std::filesystem::is_directory(dir))
        return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() != ".png" &&
            (with_document || e.path().filename() != kDocument)) {
            std::string bytes = orbak_objcheck::FileContents(e.path().string());
            if (e.path().filename() == "summary.txt")
                bytes = WithoutMaterials(bytes);
            out.emplace_back(std::filesystem::relative(e.path(), dir).string(), std::move(bytes));
        }
    std::sort(out.begin(), out.end());
    return out;
}

void ExpectSame(const std::string& dir, const std::string& a, const std::string& other_dir, const std::string& b,
                bool with_document)
{
    const auto x = Files(dir + "/" + a, with_document);
    const auto y = Files(other_dir + "/" + b, with_document);
    ASSERT_FALSE(x.empty()) << a;
    ASSERT_EQ(x.size(), y.size()) << a << " against " << b;
    for (std::size_t i = 0; i < x.size(); i++) {
        EXPECT_EQ(x[i].first, y[i].first) << a << " against " << b;
        EXPECT_TRUE(x[i].second == y[i].second) << a << "/" << x[i].first << " differs from " << b;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Each walk takes minutes under the sanitizers: one seed there.
const std::vector<std::uint32_t> kSeeds = {1u};
#else
const std::vector<std::uint32_t> kSeeds = {1u, 2u, 3u};
#endif

// The walks of every seed and their runs without a way back, driven once
// for the tests that compare them.
class HistoryWalk : public testing::Test {
protected:
    struct Run {
        std::uint32_t seed;
        Walk walk;
        std::string dir;
        std::string straight;
        bool ran;
    };

    static void SetUpTestSuite()
    {
        for (const std::uint32_t seed : kSeeds) {
            Run r{seed, MakeWalk(seed), g_dir + "/walk-" + std::to_string(seed),
                  g_dir + "/straight-" + std::to_string(seed), false};
            std::filesystem::remove_all(r.dir);
            std::filesystem::remove_all(r.straight);
            r.ran = RunDriver(r.walk.script, r.dir) == 0 && RunDriver(r.walk.straight, r.straight) == 0;
            s_runs.push_back(std::move(r));
        }
    }
    static void TearDownTestSuite() { s_runs.clear(); }

    // Compares the states of every walk, their saved documents too when
    // with_documents.
    static void CheckWalks(bool with_documents)
    {
        for (const Run& r : s_runs) {
            SCOPED_TRACE("seed " + std::to_string(r.seed));
            ASSERT_TRUE(r.ran) << "see " << r.dir << "/driver.txt and " << r.straight << "/driver.txt";
            for (const auto& [state, forward] : r.walk.same)
                ExpectSame(r.dir, state, r.dir, forward, with_documents);
            ExpectSame(r.dir, "last", r.straight, "last", false);
        }
    }

    static std::vector<Run> s_runs;
};

std::vector<HistoryWalk::Run> HistoryWalk::s_runs;

TEST_F(HistoryWalk, EveryUndoneAndRedoneStateIsTheOneReachedForward)
{
    CheckWalks(false);
}

// The host's parameters of an object follow its cells, those no panel shows
// included: a stair's refresh, a tool's phase, a material read back.
TEST_F(HistoryWalk, EveryUndoneAndRedoneDocumentIsTheOneSavedForward)
{
    CheckWalks(true);
}

} // namespace

} // namespace HistoryWalk_test

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s HOST MODULE DIR\n", argv[0]);
        return 2;
    }
    HistoryWalk_test::g_host = argv[1];
    HistoryWalk_test::g_module = argv[2];
    HistoryWalk_test::g_dir = argv[3];
    return RUN_ALL_TESTS();
}
