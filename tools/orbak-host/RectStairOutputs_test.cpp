// The outputs of the script rect-stair.orbs, read back by an independent OBJ
// reader: the default stair a closed solid of three steps facing outward in
// its object's frame (z up), the typed height doubling it, the loaded copy
// the same bytes, and the 2D stair without a face.
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace RectStairOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::Mesh;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

} // namespace

// Three Box steps of 1/3 by 0.15 over the 1 by 1 rectangle, and with the
// typed height of 0.9 three of 0.3.
TEST(RectStairOutputs, TheStairIsAClosedSolidOfItsStepsAndHeight)
{
    const struct {
        const char* rel;
        double volume, top;
    } cases[] = {
        {"default/S/Rect_Stair.obj", 0.3, 0.45},
        {"height/S/Rect_Stair.obj", 0.6, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2);
        EXPECT_EQ(m.v.size(), 26u);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.volume, 1e-9 * c.volume);
        orbak_objcheck::measure::ExpectBounds(m, {-0.5, -0.5, 0}, {0.5, 0.5, c.top});
    }
}

TEST(RectStairOutputs, TheLoadedStairKeepsItsBytesAndTheFlatOneHasNoFace)
{
    const std::string bytes = orbak_objcheck::FileContents(g_out + "/height/S/Rect_Stair.obj");
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(orbak_objcheck::FileContents(g_out + "/loaded/T/Rect_Stair.obj"), bytes);
    EXPECT_TRUE(Read("flat/T/Rect_Stair.obj").f.empty());
}

} // namespace RectStairOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    RectStairOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
