// The outputs of the script wall-openings.orbs, read back by an independent
// OBJ reader: the wall of two clicks, then the window drawn on its front face
// in a front view, a child of the wall that cuts its opening out of it, the
// library window-door drawn beside it, then the window widened, and the
// document after save and load; then a wall of three openings, one of them
// narrowed, set to width 0 and back, and that document after save and load;
// then three windows on one face, and an arched window turned into 2 and 8
// sides per segment.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace WallOpeningsOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::ExpectBounds;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// The points of one object of a scene file, by its name.
Mesh ShapeOf(const std::string& rel, const std::string& name)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    Mesh mesh;
    EXPECT_TRUE(reader.ParseFromFile(g_out + "/" + rel, config)) << rel << ": " << reader.Error();
    const tinyobj::attrib_t& a = reader.GetAttrib();
    for (const tinyobj::shape_t& s : reader.GetShapes())
        if (s.name == name)
            for (const tinyobj::index_t& i : s.mesh.indices) {
                const std::size_t v = 3 * static_cast<std::size_t>(i.vertex_index);
                mesh.v.push_back({a.vertices[v], a.vertices[v + 1], a.vertices[v + 2]});
            }
    EXPECT_FALSE(mesh.v.empty()) << name;
    return mesh;
}

std::string ReadText(const std::string& rel)
{
    std::ifstream in(g_out + "/" + rel);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The wall (0,0) -> (4,0): one box of 8 points and 6 quads, 0.2 x 4 x 2.5.
TEST(WallOpeningsOutputs, TheWallIsOneBox)
{
    const Mesh m = Read("wall/A/Wall.obj");
    EXPECT_EQ(m.v.size(), 8u);
    ASSERT_EQ(m.f.size(), 6u);
    for (const auto& face : m.f)
        EXPECT_EQ(face.size(), 4u);
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 2);
    EXPECT_NEAR(SignedVolume(m), 2.0, 1e-9);
}

// The window pressed on the front face went under the wall and drilled it:
// the wall stays closed with one hole through it (Euler 0) and loses exactly
// the 1 x 1 x 0.2 opening; the window is a closed solid of its default
// frame and glass, on the front face (host z -0.1) and out of it.
TEST(WallOpeningsOutputs, TheWindowIsTheWallsChildAndCutsItsOpening)
{
    const std::string summary = ReadText("window/summary.txt");
    const std::size_t wall = summary.find("plugin 1037411 \"Wall\"");
    const std::size_t window = summary.find("    plugin 1040439 \"Window\"");
    ASSERT_NE(wall, std::string::npos) << summary;
    ASSERT_NE(window, std::string::npos) << summary;
    EXPECT_LT(wall, window);

    const Mesh cut = Read("window/A/Wall.obj");
    EXPECT_TRUE(IsClosed(cut));
    EXPECT_EQ(EulerCharacteristic(cut), 0);
    EXPECT_NEAR(SignedVolume(cut), 1.8, 1e-9);

    const Mesh win = Read("window/A/Window.obj");
    EXPECT_TRUE(IsClosed(win));
    EXPECT_EQ(EulerCharacteristic(win), 2);
    EXPECT_NEAR(SignedVolume(win), 0.0263744, 1e-9);
    // The scene in world points, written with z negated: the window's frame
    // in the opening over x 0.6..1.6, y 0.75..1.75, from the front face
    // (host z -0.1) 0.08 into the wall.
    ExpectBounds(ShapeOf("window/A/scene.obj", "Window"), {0.6, 0.75, 0.02}, {1.6, 1.75, 0.1});
}

// The library window-door drawn on the same face about 2.9 m along: its
// drill body is flush with both wall faces, and the wall, already cut by the
// window, stays closed with two holes (Euler -2), losing exactly the door's
// 1 x 1 x 0.2 opening. The door is the library's casement on the front face
// over x 2.4..3.4.
TEST(WallOpeningsOutputs, AWindowDoorCutsASecondOpening)
{
    const std::string summary = ReadText("door/summary.txt");
    EXPECT_NE(summary.find("    plugin 1037412 \"casement\""), std::string::npos) << summary;
    const Mesh cut = Read("door/A/Wall.obj");
    EXPECT_TRUE(IsClosed(cut));
    EXPECT_EQ(EulerCharacteristic(cut), -2);
    EXPECT_NEAR(SignedVolume(cut), 1.6, 1e-9);
    const Mesh door = Read("door/A/casement.obj");
    EXPECT_TRUE(IsClosed(door));
    EXPECT_NEAR(SignedVolume(door), 0.06, 1e-9);
    ExpectBounds(ShapeOf("door/A/scene.obj", "casement"), {2.4, 0.75, 0.04}, {3.4, 1.75, 0.1});
    ExpectBounds(ShapeOf("door/A/scene.obj", "Window"), {0.6, 0.75, 0.02}, {1.6, 1.75, 0.1});
}

// The window, no longer the object in focus once the door was drawn,
// widened to 1.4 from its left side, and the document saved and loaded into
// a second one: the opening follows (1.4 x 1 x 0.2) and the window's frame
// moves with it, both over x 0.6..2.0; the door stays; after load both
// documents hold the same solids in the same places.
TEST(WallOpeningsOutputs, AWiderWindowWidensItsOpeningAndALoadKeepsBoth)
{
    for (const std::string doc : {"wide/A", "loaded/A", "loaded/B"}) {
        SCOPED_TRACE(doc);
        const Mesh cut = Read(doc + "/Wall.obj");
        EXPECT_TRUE(IsClosed(cut));
        EXPECT_EQ(EulerCharacteristic(cut), -2);
        EXPECT_NEAR(SignedVolume(cut), 1.52, 1e-9);
        const Mesh win = Read(doc + "/Window.obj");
        EXPECT_TRUE(IsClosed(win));
        EXPECT_NEAR(SignedVolume(win), 0.0328384, 1e-9);
        EXPECT_NEAR(SignedVolume(Read(doc + "/casement.obj")), 0.06, 1e-9);
        ExpectBounds(ShapeOf(doc + "/scene.obj", "casement"), {2.4, 0.75, 0.04}, {3.4, 1.75, 0.1});
        ExpectBounds(ShapeOf(doc + "/scene.obj", "Window"), {0.6, 0.75, 0.02}, {2.0, 1.75, 0.1});
    }
}

// Every OBJ file of one document's folder is the same, byte for byte, in
// the other's.
void ExpectSameObjFiles(const std::string& from, const std::string& to)
{
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(g_out + "/" + from)) {
        if (e.path().extension() != ".obj")
            continue;
        const std::string name = e.path().filename().string();
        EXPECT_EQ(ReadText(from + "/" + name), ReadText(to + "/" + name)) << name;
        files++;
    }
    EXPECT_GT(files, 0) << from;
}

TEST(WallOpeningsOutputs, ALoadedDocumentWritesTheSavedOnesFiles)
{
    ExpectSameObjFiles("loaded/A", "loaded/B");
    ExpectSameObjFiles("reloaded/C", "reloaded/D");
}

// The wall (-2, 0) -> (3, 0), 0.3 wide and 2.8 high (4.2), with a
// window-door of 0.7 x 1.5 and windows of 0.7 x 1.3 and 0.9 x 0.6 through
// it: each opening takes its area times the wall's width, and each hole
// lowers the Euler characteristic by 2. The first window narrowed to 0.5
// makes a narrower hole; set to width 0 it has no mesh and the wall no hole
// of it; back at 0.5 the hole is there again, and after a load too.
TEST(WallOpeningsOutputs, ThreeOpeningsCutOneWallAsTheyAreNow)
{
    struct Case {
        const char* doc;
        double first_window_area;
        int holes;
    } const cases[] = {
        {"three/C", 0.7 * 1.3, 3},    {"narrow/C", 0.5 * 1.3, 3},    {"shut/C", 0, 2},
        {"reopened/C", 0.5 * 1.3, 3}, {"reloaded/C", 0.5 * 1.3, 3}, {"reloaded/D", 0.5 * 1.3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const Mesh wall = Read(std::string(c.doc) + "/Wall.obj");
        EXPECT_TRUE(IsClosed(wall));
        EXPECT_EQ(EulerCharacteristic(wall), 2 - 2 * c.holes);
        EXPECT_NEAR(SignedVolume(wall), 5 * 2.8 * 0.3 - 0.3 * (0.7 * 1.5 + c.first_window_area + 0.9 * 0.6), 1e-9);
        const Mesh door = Read(std::string(c.doc) + "/casement.obj");
        EXPECT_TRUE(IsClosed(door));
        EXPECT_GT(SignedVolume(door), 0);
        for (const char* window : {"/Window.obj", "/Window-2.obj"}) {
            const Mesh m = Read(c.doc + std::string(window));
            if (m.f.empty() && c.first_window_area == 0)
                continue;
            EXPECT_TRUE(IsClosed(m)) << window;
            EXPECT_GT(SignedVolume(m), 0) << window;
        }
    }
    EXPECT_TRUE(Read("shut/C/Window.obj").f.empty());
}

// The wall (-2, 0) -> (2, 0), 0.3 wide and 2.5 high (3.0), with windows of
// 0.6 x 0.9, 0.8 x 1.5 and 0.5 x 0.4 on its front face, the third cut after
// the other two: closed with three holes (Euler -4), less the three
// rectangles times the width.
TEST(WallOpeningsOutputs, AThirdWindowOnOneFaceLeavesTheWallClosed)
{
    const Mesh wall = Read("third/E/Wall.obj");
    EXPECT_TRUE(IsClosed(wall));
    EXPECT_EQ(EulerCharacteristic(wall), -4);
    EXPECT_NEAR(SignedVolume(wall), 3.0 - 0.3 * (0.6 * 0.9 + 0.8 * 1.5 + 0.5 * 0.4), 1e-9);
    for (const char* window : {"/Window.obj", "/Window-2.obj", "/Window-3.obj"}) {
        const Mesh m = Read(std::string("third/E") + window);
        EXPECT_TRUE(IsClosed(m)) << window;
        EXPECT_GT(SignedVolume(m), 0) << window;
    }
}

// The wall (-2, 0) -> (2, 0), 0.25 wide and 3 high (3.0), with a 0.9 x 1.0
// window under a round arch of radius 0.45 (two quarter circles). At N sides
// per segment the hole through the wall is the drill outline's polygon:
// from the half disc's N-chord inscribed polygon up to its exact outline
// (0.9 + pi 0.45^2 / 2); the wall closed with that one hole (Euler 0).
TEST(WallOpeningsOutputs, AnArchedWindowsHoleIsItsOutlineAtEveryDivision)
{
    const double r = 0.45, pi = 3.14159265358979323846;
    struct Case {
        const char* doc;
        int sides;
    } const cases[] = {{"arch-2/F", 2}, {"arch-8/F", 8}, {"arch-64/F", 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const Mesh wall = Read(std::string(c.doc) + "/Wall.obj");
        EXPECT_TRUE(IsClosed(wall));
        EXPECT_EQ(EulerCharacteristic(wall), 0);
        const double hole = (3.0 - SignedVolume(wall)) / 0.25;
        // Where a side meets the arc the corner turns by less than the
        // merge's angle and lies within the cut's tolerance (a ten-thousandth
        // of the wall's diagonal) of the edge that replaces it: the hole may
        // lose those two slivers, each at most a triangle on the 1.0 high
        // side whose apex lies that tolerance off it.
        const double sliver = 2 * 0.5 * 1.0 * 5.1e-4;
        EXPECT_GE(hole, 0.9 + c.sides * r * r * std::sin(pi / c.sides) / 2 - sliver);
        EXPECT_LE(hole, 0.9 + pi * r * r / 2 + 1e-9);
        const Mesh win = Read(std::string(c.doc) + "/Window.obj");
        EXPECT_TRUE(IsClosed(win));
        EXPECT_GT(SignedVolume(win), 0);
    }
}

// Three windows whose tops line up at 2.2 on the wall (-5, 0) to (5, 0), 0.3
// x 3: the wall closed with three holes, less the three rectangles.
TEST(WallOpeningsOutputs, ThreeWindowsWhoseTopsLineUpLeaveTheWallClosed)
{
    const Mesh wall = Read("lined-up/G/Wall.obj");
    EXPECT_TRUE(IsClosed(wall));
    EXPECT_EQ(EulerCharacteristic(wall), -4);
    EXPECT_NEAR(SignedVolume(wall), 9 - 0.3 * (0.72 + 0.72 + 0.6), 1e-9);
}

// Two windows on the ground storey and three on the second of the wall
// (-4, 0) to (4, 0), 0.25 x 5.6, each 0.8 x 1.2: five holes, less the five
// rectangles.
TEST(WallOpeningsOutputs, TwoStoreysOfWindowsEachMakeAHole)
{
    const Mesh wall = Read("two-storeys/H/Wall.obj");
    EXPECT_TRUE(IsClosed(wall));
    EXPECT_EQ(EulerCharacteristic(wall), -8);
    EXPECT_NEAR(SignedVolume(wall), 11.2 - 0.25 * 5 * 0.96, 1e-9);
}

// The x of the points of the wall's hole sides: its points inside the
// wall's length.
std::vector<double> InnerXs(const Mesh& m, double x0, double x1)
{
    std::vector<double> xs;
    for (const auto& p : m.v)
        if (p[0] > x0 + 1e-9 && p[0] < x1 - 1e-9 &&
            std::find_if(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - p[0]) < 1e-9; }) == xs.end())
            xs.push_back(p[0]);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// A window (-0.8..0, 0.65..1.45) moved 1 m along its wall by the Move
// utility takes its hole along, and a width of 0.7 typed after keeps it
// there, grown from the corner it was pressed at (its left, moved with it).
TEST(WallOpeningsOutputs, AMovedWindowTakesItsHoleAndKeepsItWhenTyped)
{
    const struct {
        const char* dir;
        double x0, x1;
    } steps[] = {{"moved", 0.2, 1.0}, {"moved-typed", 0.2, 0.9}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.dir);
        const std::string doc = std::string(c.dir) + "/I";
        const Mesh wall = Read(doc + "/Wall.obj");
        EXPECT_TRUE(IsClosed(wall));
        EXPECT_EQ(EulerCharacteristic(wall), 0);
        EXPECT_NEAR(SignedVolume(wall), 2.5 - 0.25 * 0.8 * (c.x1 - c.x0), 1e-9);
        const std::vector<double> xs = InnerXs(ShapeOf(doc + "/scene.obj", "Wall"), -2, 2);
        ASSERT_EQ(xs.size(), 2u);
        EXPECT_NEAR(xs[0], c.x0, 1e-9);
        EXPECT_NEAR(xs[1], c.x1, 1e-9);
        ExpectBounds(ShapeOf(doc + "/scene.obj", "Window"), {c.x0, 0.65, 0.045}, {c.x1, 1.45, 0.125});
    }
}

} // namespace WallOpeningsOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    WallOpeningsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
