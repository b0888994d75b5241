// The outputs of the script element-fence.orbs, read back by an independent
// OBJ reader: the block and the slab placed at the origin, the fence of two
// posts and six pickets from (0, 0) to (3, 0), and its pickets alone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace ElementFenceOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

struct Extent {
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    std::array<double, 3> hi{-1e300, -1e300, -1e300};
};

Extent ExtentOf(const Mesh& m)
{
    Extent e;
    for (const auto& v : m.v)
        for (int i = 0; i < 3; i++) {
            e.lo[i] = std::min(e.lo[i], v[i]);
            e.hi[i] = std::max(e.hi[i], v[i]);
        }
    return e;
}

constexpr double kScale = 15.0 / 14.0;

} // namespace

TEST(ElementFenceOutputs, TheElementsAreClosedBoxesOfTheirFilesSize)
{
    const struct {
        const char* rel;
        double volume;
        std::array<double, 3> size;
    } cases[] = {
        {"element/E/block.s3d.obj", 1.0, {1, 2, 0.5}},
        {"slab/E/slab.s3d.obj", 0.4, {2, 0.2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), 8u);
        ASSERT_EQ(m.f.size(), 6u);
        for (const auto& face : m.f)
            EXPECT_EQ(face.size(), 4u);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(EulerCharacteristic(m), 2);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
        const Extent e = ExtentOf(m);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(e.hi[i] - e.lo[i], c.size[i], 1e-9) << i;
    }
}

// Two posts 0.2 x 1.2 x 0.2 centred on the points and six pickets of
// 0.1 x 1 x 0.05 at scale 1 between them.
TEST(ElementFenceOutputs, TheFenceIsTwoPostsAndSixPickets)
{
    const Mesh m = Read("fence/F/picket.obj");
    EXPECT_EQ(m.f.size(), 48u);
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 16);
    EXPECT_NEAR(SignedVolume(m), 2 * 0.048 + 6 * 0.005, 1e-9);
    const Mesh scene = Read("fence/F/scene.obj");
    EXPECT_NEAR(SignedVolume(scene), 0.126, 1e-9);
    const Extent e = ExtentOf(scene);
    EXPECT_NEAR(e.lo[0], -0.1, 1e-9);
    EXPECT_NEAR(e.hi[0], 3.1, 1e-9);
    EXPECT_NEAR(e.lo[1], 0.0, 1e-9);
    EXPECT_NEAR(e.hi[1], 1.2, 1e-9);
}

// Without columns the bay spans the whole 3 m: its six pickets stretched
// along the fence by 3 / 2.8.
TEST(ElementFenceOutputs, WithoutColumnsThePicketsStretchOverTheWholeLength)
{
    const Mesh m = Read("panels/F/picket.obj");
    EXPECT_EQ(m.f.size(), 36u);
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 12);
    EXPECT_NEAR(SignedVolume(m), 0.03 * kScale, 1e-9);
    const Extent e = ExtentOf(Read("panels/F/scene.obj"));
    EXPECT_NEAR(e.lo[0], 0.05 * kScale, 1e-9);
    EXPECT_NEAR(e.hi[0], 3 - 0.05 * kScale, 1e-9);
    EXPECT_NEAR(e.hi[1], 1.0, 1e-9);
}

} // namespace ElementFenceOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    ElementFenceOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
