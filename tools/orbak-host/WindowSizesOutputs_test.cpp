// The outputs of the script window-sizes.orbs, read back by an independent
// OBJ reader: a window on a 3 x 2.5 x 0.2 wall whose inner frame's size and
// then whose width are typed out of the finite range. A window of no finite
// outline is empty and its wall stays as it was; the script's run is the
// check that the host does not stop.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace WindowSizesOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

std::string Bytes(const std::string& rel)
{
    std::ifstream in(g_out + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(WindowSizesOutputs, TheWindowCutsItsOpening)
{
    const Mesh wall = Read("before/A/Wall.obj");
    EXPECT_TRUE(IsClosed(wall));
    EXPECT_NEAR(SignedVolume(wall), 1.5 - 0.9 * 0.8 * 0.2, 1e-9);
    const Mesh win = Read("before/A/Window.obj");
    EXPECT_TRUE(IsClosed(win));
    EXPECT_GT(SignedVolume(win), 0);
}

TEST(WindowSizesOutputs, NoFiniteOutlineBuildsNoWindowAndCutsNothing)
{
    struct Case {
        const char* label;
        bool empty;  // the window builds nothing
    };
    const Case cases[] = {
        {"frame-1e308", true}, {"frame-inf", true},  // the host clamps inf to the largest double
        {"frame-back", false}, {"width-1e308", true}, {"width-inf", true}, {"width-nan", true},
    };
    const std::string before = Bytes("before/A/Wall.obj");
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string dir = std::string(c.label) + "/A/";
        const Mesh win = Read(dir + "Window.obj");
        EXPECT_EQ(win.f.empty(), c.empty);
        for (const auto& p : win.v)
            EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
        if (!c.empty) {
            EXPECT_EQ(Bytes(dir + "Wall.obj"), before);
            continue;
        }
        // A window that builds nothing cuts nothing: its wall shows itself
        // uncut, as it does after a reload.
        const Mesh wall = Read(dir + "Wall.obj");
        EXPECT_TRUE(IsClosed(wall));
        EXPECT_NEAR(SignedVolume(wall), 3 * 0.2 * 2.5, 1e-9);
        EXPECT_EQ(wall.f.size(), 6u);
    }
    // Set back, the window is the one it was.
    EXPECT_EQ(Bytes("frame-back/A/Window.obj"), Bytes("before/A/Window.obj"));
}

} // namespace WindowSizesOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    WindowSizesOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
