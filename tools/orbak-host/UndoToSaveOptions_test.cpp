// A ring wall with a window, the snapping switches set in a seeded order on
// the choice tool's page or on the Move utility's, the grid perhaps turned
// over by its command after them, and the document saved;
// then one step (a width or a height typed, a corner dragged, another window
// drawn, the wall carried by the Move utility), saved, undone and redone. The
// undone document is the save before the step and the redone one the save
// after it, byte for byte: the objects' copies of the options follow them
// when they change, whichever page set them, and an undo takes back its
// step alone, never a switch set on the tool's page before or after it.
#include <algorithm>
#include <cstddef>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"

namespace UndoToSaveOptions_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_objcheck::FileContents;

const char* const kSwitches[] = {"Surf", "Edg", "Pnt", "Grid"};

const char* const kRing = R"(doc A
answer question yes
command 1040105
view top 1.75 0 -1.25 0.025
command 1038897
mouse click 98 322
mouse click 74 290
mouse click 74 130
mouse click 102 90
mouse click 394 90
mouse click 394 294
mouse click 364 324
describe Wall
set Wall "Angle" 2.2896263264165206
press Wall "Close"
set Wall "Width" 0.25
set Wall "Height" 2.8
set Wall "Auto Lock" 0
evaluate
tool 1037972
view parallel -0.05 1.5 3.1 -0.05 1.5 2.5 0.005
command 1040440
describe tool
set tool "Edg" 0
set tool "Pnt" 0
mouse drag 260 340 120 -200
tool 1037972
evaluate
)";

std::string SetSwitch(const char* name, bool on)
{
    return std::string("tool 1037972\ndescribe tool\nset tool \"") + name + "\" " + (on ? "1" : "0") + "\n";
}

std::string Save(const char* label)
{
    return std::string("evaluate\nsave ") + label + ".doc undoable\n";
}

enum class Step { Width, Height, Drag, Window, Move };
constexpr int kSteps = 5;

struct Row {
    unsigned seed;
    Step step;
    bool on[4];
    // The order in which the switches are set, and whether on the Move
    // utility's page (left without a press) rather than the choice tool's.
    int order[4];
    bool on_utility;
    // The grid set the other way on the page, then turned over by its
    // command to on[3].
    bool grid_command;
    // A switch turned over on the tool's page after the step, -1 for none:
    // turned so across the undo and the redo, and back before each save.
    int turned;
    std::string Script() const;
};

std::string Row::Script() const
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::ostringstream set;
    const auto paged = [&](int i) { return on[i] != (i == 3 && grid_command); };
    if (on_utility) {
        set << "tool 1037972\nselect Wall\nutil Move\ndescribe tool\n";
        for (int i : order)
            set << "set tool \"" << kSwitches[i] << "\" " << (paged(i) ? 1 : 0) << "\n";
        set << "tool 1037972\nkey escape\n";
    } else {
        for (int i : order)
            set << SetSwitch(kSwitches[i], paged(i));
    }
    if (grid_command)
        set << "tool 1037972\ncommand 1038465\n";
    std::ostringstream step;
    step.precision(17);
    switch (this->step) {
    case Step::Width:
        step << "describe Wall\nset Wall \"Width\" " << 0.15 + 0.2 * unit(rng) << "\nevaluate\n";
        break;
    case Step::Height:
        step << "describe Wall\nset Wall \"Height\" " << 2.2 + unit(rng) << "\nevaluate\n";
        break;
    case Step::Drag:
        // The corner clicked at (74, 130), at (-4.4, -4.0), 1 cm a pixel.
        step << "tool 1037972\nselect Wall\nview top -4.4 0 -4.0 0.01\nmouse drag 320 240 "
             << static_cast<int>(-30 + 60 * unit(rng)) << " " << static_cast<int>(-30 + 60 * unit(rng))
             << "\ntool 1037972\nevaluate\n";
        break;
    case Step::Window:
        step << "tool 1037972\nview parallel -0.05 1.5 3.1 -0.05 1.5 2.5 0.005\ncommand 1040440\nmouse drag "
             << 420 + static_cast<int>(40 * unit(rng)) << " 330 60 " << -120 - static_cast<int>(40 * unit(rng))
             << "\ntool 1037972\nevaluate\n";
        break;
    case Step::Move:
        // The switches set again on the utility's page as they stand, as a
        // user does before a carry: no option changes.
        step << "tool 1037972\nselect Wall\nview top 1.75 0 -1.25 0.0137\nutil Move\ndescribe tool\n";
        for (int i = 0; i < 4; i++)
            step << "set tool \"" << kSwitches[i] << "\" " << (on[i] ? 1 : 0) << "\n";
        step << "mouse click 320 240\nmouse click " << 260 + static_cast<int>(120 * unit(rng)) << " "
             << 200 + static_cast<int>(80 * unit(rng)) << "\ntool 1037972\nevaluate\ntool 1037972\nkey escape\n";
        break;
    }
    std::string s = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY + "\n" + kRing;
    s += set.str() + Save("s0") + step.str() + Save("s1");
    const auto turn = [&](bool over) { return turned < 0 ? std::string() : SetSwitch(kSwitches[turned], over != on[turned]); };
    s += turn(true) + "undo\nevaluate\n" + turn(false) + Save("u");
    s += turn(true) + "redo\nevaluate\n" + turn(false) + Save("r");
    // Undone once more with the switch turned over: the wall's row shows it
    // as the tool's page left it.
    s += turn(true) + "undo\nevaluate\ndescribe Wall\n";
    return s;
}

const char* StepName(Step s)
{
    switch (s) {
    case Step::Width:
        return "width";
    case Step::Height:
        return "height";
    case Step::Drag:
        return "drag";
    case Step::Window:
        return "window";
    case Step::Move:
        return "move";
    }
    return "";
}

// The value the description shows for the row named name.
std::string RowValue(const std::string& description, const char* name)
{
    std::istringstream in(description);
    const std::string quoted = std::string("\"") + name + "\"";
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string id, type, text;
        words >> id >> type >> text;
        if (text == quoted)
            return line.substr(line.find_last_of(' ') + 1);
    }
    return "";
}

} // namespace

TEST(UndoToSaveOptions, AnUndoGivesBackTheSaveBeforeItsStepWhateverSwitchesWereSet)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-to-save-options");
    std::mt19937 table(21122);
    std::bernoulli_distribution coin(0.5);
    for (unsigned seed = 0; seed < 20; seed++) {
        Row row{seed, static_cast<Step>(seed % kSteps), {}, {0, 1, 2, 3}, false, false, -1};
        // The first rows turn every switch off, as a user does before a
        // drag that must land where the mouse lets go.
        for (bool& on : row.on)
            on = seed < kSteps ? false : coin(table);
        std::shuffle(std::begin(row.order), std::end(row.order), table);
        row.on_utility = coin(table);
        row.grid_command = coin(table);
        if ((seed / kSteps) % 2 == 1)
            row.turned = static_cast<int>(seed % 4);
        const std::string out = folder + "/" + std::to_string(seed) + "-" + StepName(row.step);
        SCOPED_TRACE(out);
        ASSERT_TRUE(RunDriver(row.Script(), out)) << "see " << out << "/driver.txt";
        const std::string s0 = FileContents(out + "/s0.doc"), s1 = FileContents(out + "/s1.doc");
        ASSERT_FALSE(s0.empty());
        EXPECT_NE(s0, s1) << "the step changed nothing";
        EXPECT_TRUE(FileContents(out + "/u.doc") == s0) << "the undone document is not the save before the step";
        EXPECT_TRUE(FileContents(out + "/r.doc") == s1) << "the redone document is not the save after the step";
        if (row.turned >= 0) {
            const char* name = kSwitches[row.turned];
            EXPECT_EQ(RowValue(FileContents(out + "/description.txt"), name), row.on[row.turned] ? "0" : "1")
                << "the undo took back \"" << name << "\", set on the tool's page after the step";
        }
    }
}

} // namespace UndoToSaveOptions_test
