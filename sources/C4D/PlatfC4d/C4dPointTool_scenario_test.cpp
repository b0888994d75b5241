// The point tool as its holders keep it: in a choice's tag, handed the
// scene's host events (C4dEvent) in a front view of the stand-in host over a
// unit cube, and drawn by the choice into the host view, whose picture the
// test writes under test-pictures/ and reads back at the handle's pixel.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"
#include "platform/host/sim/io/ViewPicture.h"
#include "testing/HostCubeFront.h"
#include "testing/TestPictures.h"

namespace C4dPointTool_scenario_test {

namespace {

using orbak_testing::H;

// A choice that holds a point tool in its tag, as the cut utility does.
class PointChoice : public Choice {
    CELL_HEAD_IDENTITY(0x7e57000000000731, Choice::CellSKeyStat(), "PointChoice")
    static Cell* Create() { return new PointChoice(); }

    TAGS_BLOCK(Choice)
    TAG_GROUP(9731, Base, PointT, PointTool)
    TAGS_BLOCK_END(9731)

    PointChoice() { AllocTags(); }

    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return PointT(); }
    BTool& ToolM() override { return PointTM(); }
};

constexpr double kScale = 0.005;

// The cube in a front view at kScale units a pixel.
struct CubeFront : orbak_testing::HostCubeFront {
    CubeFront() : HostCubeFront("point tool", kScale) {}
    int Gesture(const Vec3<double>& pixel, int kind) { return HostCubeFront::Gesture(choice, pixel, kind); }
    std::vector<std::uint8_t> Picture() { return HostCubeFront::Picture(choice); }

    PointChoice choice;
};

using orbak_testing::HostCubeFront;

TEST(C4dPointTool, APressAndADragTwentyPixelsRightHoldTheHandleThere)
{
    CubeFront v;
    const std::vector<double> cube_before = v.CubePoints();
    const std::vector<std::uint8_t> empty = v.Picture();

    EXPECT_EQ(v.Gesture(v.Pixel(0.2, 0.1), 0), 7);
    const PointTool& tool = v.choice.PointT();
    ASSERT_TRUE(tool.PointHnd().IsObj());
    const Hnd& h = tool.PointHnd().Obj();
    EXPECT_NEAR(h.Pos().x, 0.2, 1e-9);
    EXPECT_NEAR(h.Pos().y, 0.1, 1e-9);
    EXPECT_NEAR(h.Pos().z, 0, 1e-9);
    EXPECT_EQ(v.Gesture(v.Pixel(0.2, 0.1) + Vec3<double>(20, 0, 0), 2), 0);
    EXPECT_EQ(v.Gesture(v.Pixel(0.3, 0.1), 1), 10);
    EXPECT_NEAR(h.Pos().x, 0.3, 1e-9);
    EXPECT_NEAR(h.Pos().y, 0.1, 1e-9);
    EXPECT_NEAR(h.Pos().z, 0, 1e-9);

    const std::vector<std::uint8_t> drawn = v.Picture();
    const std::vector<std::uint8_t> rgb = HostCubeFront::Rgb(drawn);
    orbak_testing::SavePictureRgb("C4dPointTool-front", rgb.data(), orbak_host::ViewPicture::kWidth,
                                  orbak_host::ViewPicture::kHeight);
    // The handle's mark on its pixel, and nothing else changed far from it.
    const Vec3<double> at = v.Pixel(0.3, 0.1);
    const int hx = int(std::lround(at.x)), hy = int(std::lround(at.y));
    EXPECT_NE(HostCubeFront::PixelAt(drawn, hx, hy), HostCubeFront::PixelAt(empty, hx, hy));
    int changed_far = 0;
    for (int y = 0; y < orbak_host::ViewPicture::kHeight; y++)
        for (int x = 0; x < orbak_host::ViewPicture::kWidth; x++)
            if ((std::abs(x - hx) > 4 || std::abs(y - hy) > 4) && HostCubeFront::PixelAt(drawn, x, y) != HostCubeFront::PixelAt(empty, x, y))
                changed_far++;
    EXPECT_EQ(changed_far, 0);
    EXPECT_EQ(v.CubePoints(), cube_before) << "the cube is left as it was";
}

} // namespace

}  // namespace C4dPointTool_scenario_test
