// A restart of the host between two steps of a user's work changes nothing
// that the next object depends on: each class's object is drawn, edited in
// its panel while it is being edited, perhaps copied and edited again, and
// then a second one is drawn; once in one host, and once with the host
// stopped and started again (the same HOME, so the module's options files
// carry over, the document saved and loaded) before a seeded step. After the
// restart the user takes up the edit of the first object again ("Edit" in
// its panel), since a loaded object is not being edited, and its edits reach
// the options' defaults only while it is. Every OBJ file of the document must
// be the same byte for byte.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>


#include <gtest/gtest.h>

#include "ObjCheck.h"
#include "testing/RunProgram.h"

namespace Restart_test {

namespace {

// One class: how it is drawn in a top view centred on the given point (the
// lines' pixels are relative to that view), its node's name and one value
// typed into its panel.
struct Cls {
    const char* name;
    std::vector<const char*> draw;
    const char* element;
    const char* values[2];
};

const Cls kClasses[] = {
    {"Wall", {"command 1038897", "mouse click 220 240", "mouse click 420 240"}, "\"Height\"", {"2.7", "3.1"}},
    {"Pipe", {"command 1038896", "mouse click 150 150", "mouse click 450 150", "mouse click 450 330"}, "\"Width\"", {"0.15", "0.3"}},
    {"Box", {"command 1038892", "mouse drag 220 180 200 120"}, "5389", {"1.5", "0.7"}},
    {"Sphere", {"command 1038894", "mouse drag 320 240 100 0"}, "\"Radius A\"", {"1.4", "0.6"}},
    {"Arc Section", {"command 1038895", "mouse drag 320 240 200 0", "mouse click 120 240"}, "\"Radius\"", {"1.5", "2.5"}},
    {"Fence", {"command 1038899", "mouse click 170 240", "mouse click 470 240"}, "2004", {"0.2", "0.05"}},
    {"NGon Roof", {"command 1038905", "mouse drag 320 240 100 0"}, "5601", {"1.5", "0.8"}},
    {"Line Roof", {"command 1038903", "mouse click 220 240", "mouse click 420 240"}, "\"Width\"", {"3", "1.5"}},
    {"Rect Roof", {"command 1038904", "mouse drag 220 140 200 200"}, "5573", {"2.5", "1.2"}},
    {"Rect Stair", {"command 1038908", "mouse drag 220 140 100 -100"}, "5659", {"1.5", "0.8"}},
    {"Line Stair", {"command 1038907", "mouse click 170 240", "mouse click 470 240"}, "5723", {"1.5", "0.7"}},
    {"Arc Stair", {"command 1038910", "mouse click 320 240", "mouse click 420 240", "mouse click 320 140"}, "5778", {"1.5", "2.5"}},
    {"Spiral Stair", {"command 1038909", "mouse click 320 240", "mouse click 420 240", "mouse click 320 140"}, "5832", {"1.5", "2.5"}},
    {"Line Rail", {"command 1041070", "mouse click 170 240", "mouse click 470 240"}, "\"High\"", {"1.2", "0.7"}},
};

// The runs' scripts and outputs, removed when the process ends.
std::string Folder()
{
    return orbak_objcheck::ProcessFolder("orbak-restart");
}

// The driver started without a shell, its output into log; true when it
// exited with 0.
bool RunDriver(const std::string& script, const std::string& out, const std::string& home, const std::string& log)
{
    return orbak_testing::RunProgram(
               {ORBAK_HOST_DRIVER, "--module", ORBAK_MODULE, "--script", script, "--out", out, "--home", home}, log) == 0;
}

// The user's steps, each a few script lines; a restart may come before any
// of them but the first.
std::vector<std::vector<std::string>> Steps(const Cls& c, std::mt19937& rng)
{
    const std::string name = std::string("\"") + c.name + "\"";
    std::vector<std::vector<std::string>> steps;
    auto draw = [&](double x) {
        std::vector<std::string> lines = {"view top " + std::to_string(x) + " 0 0 0.01"};
        lines.insert(lines.end(), c.draw.begin(), c.draw.end());
        lines.push_back("tool 1037972");
        return lines;
    };
    steps.push_back(draw(0));
    steps.push_back({"describe " + name, std::string("set ") + name + " " + c.element + " " + c.values[0]});
    if (rng() % 2 != 0)
        steps.push_back({"clone " + name + " Copy"});
    if (rng() % 2 != 0)
        steps.push_back({"describe " + name, std::string("set ") + name + " " + c.element + " " + c.values[1]});
    steps.push_back(draw(12));
    return steps;
}

const char* kHead = "# module: orbak_2018\n";
const char* kStart = "doc A\nanswer question yes\ncommand 1040105\n";

struct Runs {
    std::string alone, restarted;
};

// The steps run in one host, and again with a restart before step k.
Runs RunBoth(const Cls& c, const std::vector<std::vector<std::string>>& steps, std::size_t k, const std::string& tag,
             bool resume_edit = true)
{
    const std::string dir = Folder() + "/" + tag;
    std::filesystem::create_directories(dir);
    const std::string name = std::string("\"") + c.name + "\"";
    // After the restart the user takes up the first object's edit again,
    // which the restart ended: the "Edit" of its panel, shown while another
    // tool (here the host's own) is active.
    const std::string resume = "tool 200000083\nselect " + name + "\ndescribe " + name + "\npress " + name + " \"Edit\"\n";
    std::ostringstream alone, first, second;
    alone << kHead << kStart;
    first << kHead << kStart;
    second << kHead << "doc A\nload restart.doc\n" << (resume_edit ? resume : "");
    for (std::size_t i = 0; i < steps.size(); i++) {
        for (const std::string& line : steps[i])
            (i < k ? first : second) << line << "\n";
        for (const std::string& line : steps[i])
            alone << line << "\n";
    }
    first << "evaluate\nsave restart.doc\n";
    alone << "evaluate\nwrite end\n";
    second << "evaluate\nwrite end\n";
    std::ofstream(dir + "/alone.orbs") << alone.str();
    std::ofstream(dir + "/first.orbs") << first.str();
    std::ofstream(dir + "/second.orbs") << second.str();
    Runs r;
    if (!RunDriver(dir + "/alone.orbs", dir + "/alone", dir + "/home-alone", dir + "/alone.txt")) {
        ADD_FAILURE() << "the run in one host failed:\n" << orbak_objcheck::FileContents(dir + "/alone.txt");
        return r;
    }
    // Both halves write into one folder: the second loads what the first saved.
    if (!RunDriver(dir + "/first.orbs", dir + "/restarted", dir + "/home", dir + "/first.txt") ||
        !RunDriver(dir + "/second.orbs", dir + "/restarted", dir + "/home", dir + "/second.txt")) {
        ADD_FAILURE() << "a run of the restart failed:\n"
                      << orbak_objcheck::FileContents(dir + "/first.txt") << orbak_objcheck::FileContents(dir + "/second.txt");
        return r;
    }
    // Every edit of the steps taken: a refused one would test nothing.
    for (const char* log : {"/alone/calls.log", "/restarted/calls.log"}) {
        const std::string calls = orbak_objcheck::FileContents(dir + log);
        EXPECT_EQ(calls.find("refused"), std::string::npos) << dir + log;
    }
    r.alone = dir + "/alone/end/A";
    r.restarted = dir + "/restarted/end/A";
    return r;
}

std::string Bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Restart : public ::testing::TestWithParam<int> {};

TEST_P(Restart, GivesTheNextObjectOfTheSameOptions)
{
    const int seed = GetParam();
    for (const Cls& c : kClasses) {
        SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 7919 + 17));
        const auto steps = Steps(c, rng);
        const std::size_t k = 1 + rng() % (steps.size() - 1);
        std::string tag = std::string(c.name) + "-" + std::to_string(seed);
        for (char& ch : tag)
            if (ch == ' ')
                ch = '_';
        const Runs r = RunBoth(c, steps, k, tag);
        if (r.alone.empty())
            continue;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(r.alone))
            if (e.path().extension() == ".obj" && e.path().filename() != "scene.obj")
                names.push_back(e.path().filename().string());
        EXPECT_GE(names.size(), 2u) << "two objects of the class at least";
        for (const std::string& n : names) {
            SCOPED_TRACE(n + ", restart before step " + std::to_string(k));
            ASSERT_TRUE(std::filesystem::exists(r.restarted + "/" + n));
            EXPECT_TRUE(Bytes(r.alone + "/" + n) == Bytes(r.restarted + "/" + n)) << "differs after the restart";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Restart, ::testing::Range(1, 5));

// A wall drawn, copied and typed higher, and the next wall drawn at once, or
// after a restart without another edit: the defaults took the typed height
// while the wall was edited, and both next walls have it.
TEST(Restart, KeepsTheHeightTypedIntoACopiedWall)
{
    const Cls wall = {"Wall", {"command 1038897", "mouse click 120 240", "mouse click 520 240"}, "\"Height\"", {"2.7", "2.7"}};
    std::vector<std::vector<std::string>> steps = {
        {"view top 60 0 0 0.01", "command 1038897", "mouse click 120 240", "mouse click 520 240", "tool 1037972"},
        {"clone Wall C1", "describe Wall", "set Wall \"Height\" 2.7"},
        {"view top 48 0 0 0.01", "command 1038897", "mouse click 70 240", "mouse click 570 240", "tool 1037972"}};
    const Runs r = RunBoth(wall, steps, 2, "copied-wall", false);
    ASSERT_FALSE(r.alone.empty());
    for (const char* n : {"Wall.obj", "Wall-2.obj", "C1.obj"})
        EXPECT_TRUE(Bytes(r.alone + "/" + n) == Bytes(r.restarted + "/" + n)) << n << " differs after the restart";
    // The next wall, 5 long and 0.2 wide, has the typed height.
    EXPECT_NEAR(orbak_objcheck::SignedVolume(orbak_objcheck::ReadObj(r.alone + "/Wall.obj")), 5 * 0.2 * 2.7, 1e-9);
}

// A pipe drawn and saved, the host restarted, the loaded pipe's Width typed:
// a loaded object is connected to the options as a drawn one is, and once its
// edit is taken up again the typed width reaches the defaults; the next pipe
// (3 + 2.3 long, 0.15 wide) is the one of a single host.
TEST(Restart, APipeLoadedAndTypedWiderGivesTheNextPipeItsWidth)
{
    const Cls pipe = {"Pipe", {}, "\"Width\"", {"0.15", "0.15"}};
    std::vector<std::vector<std::string>> steps = {
        {"view top 36 0 12 0.01", "command 1038896", "mouse click 150 150", "mouse click 450 150", "mouse click 450 330",
         "tool 1037972"},
        {"describe Pipe", "set Pipe \"Width\" 0.15"},
        {"view top 0 0 12 0.01", "command 1038896", "mouse click 150 150", "mouse click 450 150", "mouse click 450 380",
         "tool 1037972"}};
    const Runs r = RunBoth(pipe, steps, 1, "loaded-pipe");
    ASSERT_FALSE(r.alone.empty());
    for (const char* n : {"Pipe.obj", "Pipe-2.obj"})
        EXPECT_TRUE(Bytes(r.alone + "/" + n) == Bytes(r.restarted + "/" + n)) << n << " differs after the restart";
    EXPECT_NEAR(orbak_objcheck::SignedVolume(orbak_objcheck::ReadObj(r.restarted + "/Pipe.obj")), 0.11925, 1e-6);
}

} // namespace

} // namespace Restart_test
