// The outputs of the script move-drag.orbs, read back by an independent OBJ
// reader: a ring wall's corner dragged after the Move utility took the wall
// changes it as the same drag changes the wall left where it was drawn.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

namespace MoveDragOutputs_test {

namespace {

std::string g_out;

using Point = std::array<double, 3>;

// The scene's points in world coordinates, sorted, each moved by shift.
std::vector<Point> ScenePoints(const std::string& run, const Point& shift)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    tinyobj::ObjReader reader;
    EXPECT_TRUE(reader.ParseFromFile(g_out + "/" + run + "/scene.obj", config)) << run << ": " << reader.Error();
    const std::vector<tinyobj::real_t>& v = reader.GetAttrib().vertices;
    std::vector<Point> points;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        points.push_back({v[i] + shift[0], v[i + 1] + shift[1], v[i + 2] + shift[2]});
    // Rounded to a grid far below the drag, so that the order does not hang
    // on the last bits.
    const auto key = [](const Point& p) {
        return std::array<long long, 3>{std::llround(p[0] * 1e6), std::llround(p[1] * 1e6), std::llround(p[2] * 1e6)};
    };
    std::sort(points.begin(), points.end(), [&](const Point& a, const Point& b) { return key(a) < key(b); });
    return points;
}

void ExpectSamePoints(const std::vector<Point>& a, const std::vector<Point>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); i++)
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(a[i][k], b[i][k], 1e-9) << "point " << i << " axis " << k;
}

} // namespace

// The corner under the press at the wall's new place follows the drag: the
// moved wall ends as the unmoved one dragged the same way, one move vector
// (0.8, 0, -0.6) away, and not as it stood before the drag.
TEST(MoveDragOutputs, CornerDraggedAfterAMoveChangesTheWallAsWithoutTheMove)
{
    const Point none{0, 0, 0};
    const std::vector<Point> dragged = ScenePoints("moved-dragged/M", none);
    ASSERT_EQ(dragged.size(), 16u);
    // The OBJ writer negates z.
    ExpectSamePoints(dragged, ScenePoints("dragged/N", {0.8, 0, 0.6}));
    const std::vector<Point> before = ScenePoints("moved/M", none);
    ASSERT_EQ(before.size(), dragged.size());
    double moved_most = 0;
    for (std::size_t i = 0; i < before.size(); i++)
        for (int k = 0; k < 3; k++)
            moved_most = std::max(moved_most, std::fabs(before[i][k] - dragged[i][k]));
    EXPECT_GT(moved_most, 0.1);
}

} // namespace MoveDragOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    MoveDragOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
