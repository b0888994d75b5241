// The vector tool as its holders keep it: in a choice's tag, handed the
// scene's host events (C4dEvent) in a top view of the stand-in host with
// the grid on, beside a unit cube, and drawn by the choice with its vector
// and distances into the host view, whose picture the test writes under
// test-pictures/ and reads back along the vector.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostCubeFront.h"
#include "testing/TestPictures.h"

namespace C4dVectorTool_scenario_test {

namespace {

using orbak_testing::HostCubeFront;

// A choice that holds a vector tool in its tag in mode 1, as the move
// utility does, and draws it with its distances.
class VectorChoice : public Choice {
    CELL_HEAD_IDENTITY(0x7e57000000001201, Choice::CellSKeyStat(), "VectorChoice")
    static Cell* Create() { return new VectorChoice(); }

    TAGS_BLOCK(Choice)
    TAG_GROUP(9732, Base, VecT, VectorTool)
    TAGS_BLOCK_END(9732)

    VectorChoice()
    {
        AllocTags();
        VecTM().AssignMode(ec_TVecMode(1));
    }

    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    void Draw(Viewport& vp, Scene& scene) override
    {
        Choice::Draw(vp, scene);
        VecTM().DrawVec(vp, true);
    }
};

// The grid the test turns on, back as it was afterwards.
struct GridOn {
    GridOn() : snap(g_opt.ObjM().SnapDataM()), grid(snap.Grid().m_value), unit(snap.GridUnit().m_value)
    {
        snap.GridM().m_value = true;
        snap.GridUnitM().m_value = 0.25;
    }
    ~GridOn()
    {
        snap.GridM().m_value = grid;
        snap.GridUnitM().m_value = unit;
    }
    SnapOpt& snap;
    bool grid;
    double unit;
};

struct CubeTop : HostCubeFront {
    CubeTop() : HostCubeFront("vector tool", 0.01, CAMERA_TOP) {}
    // A press and its release at the top plane's point (x, z), the choice
    // refreshed after each as the scene does; the press's answer.
    int Click(double x, double z)
    {
        const int r = Gesture(choice, Pixel(x, z), 0);
        choice.Refresh();
        Gesture(choice, Pixel(x, z), 1);
        choice.Refresh();
        return r;
    }

    VectorChoice choice;
};

TEST(C4dVectorTool, TwoPressesOnTheGridGiveTheVectorBetweenItsNodes)
{
    CubeTop v;
    GridOn grid;
    const std::vector<double> cube_before = v.CubePoints();
    const std::vector<std::uint8_t> empty = v.Picture(v.choice);

    EXPECT_EQ(v.Click(1.1, 0.1), 7);
    EXPECT_EQ(v.Click(2.1, 0.6), 8);
    const VectorTool& tool = v.choice.VecT();
    ASSERT_TRUE(tool.StartHnd().IsObj());
    ASSERT_TRUE(tool.EndHnd().IsObj());
    const Vec3<double> s = tool.StartHnd().Obj().Pos();
    EXPECT_NEAR(s.x, 1.0, 1e-9) << "on the grid node";
    EXPECT_NEAR(s.y, 0.0, 1e-9);
    EXPECT_NEAR(s.z, 0.0, 1e-9);
    const Vec3<double> d = tool.Vec();
    EXPECT_NEAR(d.x, 1.0, 1e-9);
    EXPECT_NEAR(d.y, 0.0, 1e-9);
    EXPECT_NEAR(d.z, 0.5, 1e-9);
    EXPECT_NEAR(tool.Dist().m_value, std::sqrt(1.25), 1e-9);

    const std::vector<std::uint8_t> drawn = v.Picture(v.choice);
    const std::vector<std::uint8_t> rgb = HostCubeFront::Rgb(drawn);
    orbak_testing::SavePictureRgb("C4dVectorTool-top", rgb.data(), orbak_host::ViewPicture::kWidth,
                                  orbak_host::ViewPicture::kHeight);
    // The arrow's shaft across the picture between the two nodes, and the
    // end handle's mark.
    for (double t : {0.25, 0.5}) {
        const Vec3<double> at = v.Pixel(1.0 + t, 0.5 * t);
        const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
        bool hit = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                hit = hit || HostCubeFront::PixelAt(drawn, x + dx, y + dy) != HostCubeFront::PixelAt(empty, x + dx, y + dy);
        EXPECT_TRUE(hit) << "the shaft at " << t;
    }
    const Vec3<double> end = v.Pixel(2.0, 0.5);
    EXPECT_NE(HostCubeFront::PixelAt(drawn, int(std::lround(end.x)), int(std::lround(end.y))),
              HostCubeFront::PixelAt(empty, int(std::lround(end.x)), int(std::lround(end.y))));
    EXPECT_EQ(v.CubePoints(), cube_before) << "the cube is left as it was";
}

} // namespace

}  // namespace C4dVectorTool_scenario_test
