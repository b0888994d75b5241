// The outputs of the script choice-tool.orbs, read back: the cage the
// choice tool draws about the edited object's parent (Base's box, grown by
// 4 pixels, strokes of 20 at each corner) in red, and its label below it,
// where the script's front camera (the origin at (320, 240), 0.005 units a
// pixel) puts the box of the scene's OBJ file; the click's one undo step
// with Top still under Base, and one hover for two cursor requests at one
// place.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"
#include "PictureCheck.h"

namespace ChoiceToolOutputs_test {

namespace {

std::string g_out;

using orbak_picturecheck::Rgb;
constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kBackground = {128, 128, 128};
constexpr double kScale = 0.005;

struct Picture : orbak_picturecheck::Picture {
    explicit Picture(const std::string& label) : orbak_picturecheck::Picture(g_out + "/" + label + "/view-1.png") {}
};

// The box of the scene's points in pixels: left, top, right, bottom.
std::array<int, 4> ScreenBox(const std::string& obj)
{
    const orbak_objcheck::Mesh mesh = orbak_objcheck::ReadObj(obj);
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    for (const auto& p : mesh.v)
        for (int c = 0; c < 2; c++) {
            lo[c] = std::min(lo[c], p[std::size_t(c)]);
            hi[c] = std::max(hi[c], p[std::size_t(c)]);
        }
    return {int(320 + lo[0] / kScale), int(240 - hi[1] / kScale), int(320 + hi[0] / kScale), int(240 - lo[1] / kScale)};
}

// The calls of the script line that starts with verb, the n-th such line.
std::vector<std::string> CallsOfLine(const std::string& line_text, int n)
{
    std::ifstream in(g_out + "/calls.log");
    std::vector<std::string> out;
    int seen = 0;
    bool in_line = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" mark(line ") != std::string::npos) {
            in_line = line.find(": " + line_text + ")") != std::string::npos && seen++ == n;
            continue;
        }
        if (in_line)
            out.push_back(line);
    }
    return out;
}

std::size_t Count(const std::vector<std::string>& calls, const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.find(text) != std::string::npos; }));
}

TEST(ChoiceToolOutputs, TheParentsCageAndLabelStandAboutItsBox)
{
    const Picture picture("edit");
    ASSERT_TRUE(picture.Ok());
    const std::array<int, 4> box = ScreenBox(g_out + "/edit/A/scene.obj");
    ASSERT_LT(box[0], box[2]);
    const int left = box[0] - 4, top = box[1] - 4, right = box[2] + 4, bottom = box[3] + 4;
    // Each corner: a horizontal and a vertical stroke of 20 pixels.
    for (int i = 1; i < 19; i++) {
        for (int y : {top, bottom}) {
            EXPECT_EQ(picture.At(left + i, y), kRed) << "row " << y << " from the left " << i;
            EXPECT_EQ(picture.At(right - i, y), kRed) << "row " << y << " from the right " << i;
        }
        for (int x : {left, right}) {
            EXPECT_EQ(picture.At(x, top + i), kRed) << "column " << x << " from the top " << i;
            EXPECT_EQ(picture.At(x, bottom - i), kRed) << "column " << x << " from the bottom " << i;
        }
    }
    // The strokes stop: the middle of each side has no cage.
    EXPECT_NE(picture.At((left + right) / 2, top), kRed);
    EXPECT_NE(picture.At(left, (top + bottom) / 2), kRed);
    // The label: text pixels in the band 30 pixels below the box, under its
    // middle, and none of them far below (the rows below the cage's strokes).
    int label = 0, below = 0;
    for (int y = bottom + 1; y < 480; y++)
        for (int x = box[0]; x <= box[2]; x++)
            if (picture.At(x, y) != kBackground)
                (y < box[3] + 30 + 16 ? label : below)++;
    EXPECT_GT(label, 20);
    EXPECT_EQ(below, 0);
}

// The click while editing: one undo step, and Top stays under Base.
TEST(ChoiceToolOutputs, AClickWhileEditingKeepsTheParentInOneUndoStep)
{
    const std::vector<std::string> click = CallsOfLine("mouse click 320 240", 0);
    EXPECT_EQ(Count(click, "BaseDocument::StartUndo"), 1u);
    EXPECT_EQ(Count(click, "BaseDocument::EndUndo"), 1u);
    std::ifstream summary(g_out + "/clicked/summary.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(summary, line);)
        lines.push_back(line);
    const auto base = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("\"Base\"") != std::string::npos; });
    const auto top = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("plugin 1037423 \"Top\"") != std::string::npos; });
    ASSERT_NE(base, lines.end());
    ASSERT_NE(top, lines.end());
    EXPECT_GT(top->find_first_not_of(' '), base->find_first_not_of(' '));
}

TEST(ChoiceToolOutputs, TwoCursorRequestsAtOnePlaceHoverOnce)
{
    EXPECT_EQ(Count(CallsOfLine("mouse move 400 300", 0), "DrawViews(1026)"), 1u);
    EXPECT_EQ(Count(CallsOfLine("mouse move 400 300", 1), "DrawViews(1026)"), 0u);
    EXPECT_EQ(Count(CallsOfLine("mouse move 400 300", 1), "ToolData::GetCursorInfo"), 1u);
}

} // namespace

} // namespace ChoiceToolOutputs_test

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT (the choice tool script's output folder)\n", argv[0]);
        return 2;
    }
    ChoiceToolOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
