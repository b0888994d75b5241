// The outputs of the script move-inputs.orbs, read back by an independent
// OBJ reader: whatever count or distance was typed, the run went through,
// every coordinate is finite and no object has more than 1,000 clones.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

namespace MoveInputsOutputs_test {

namespace {

std::string g_out;

} // namespace

// A count below 1 makes the one clone the field's minimum allows; the
// largest count stays as typed and makes 1,000; a negative distance moves by
// the vector drawn after it. Every cube, source or clone, a unit cube at a
// finite place along +x.
TEST(MoveInputsOutputs, TypedInputsKeepEveryCoordinateFiniteAndTheClonesBounded)
{
    const struct {
        const char* scene;
        std::size_t objects;
        double max_x;
    } cases[] = {
        {"count-0/C0/scene.obj", 2, 2.5},
        {"count-minus-5/C5/scene.obj", 2, 2.5},
        {"count-max/CM/scene.obj", 1001, 2000.5},
        {"distance-minus-1/D/scene.obj", 1, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        tinyobj::ObjReaderConfig config;
        config.triangulate = false;
        tinyobj::ObjReader reader;
        ASSERT_TRUE(reader.ParseFromFile(g_out + "/" + c.scene, config)) << reader.Error();
        EXPECT_EQ(reader.GetShapes().size(), c.objects);
        const std::vector<tinyobj::real_t>& v = reader.GetAttrib().vertices;
        ASSERT_EQ(v.size(), 3 * 8 * c.objects);
        double hi = -1e300;
        for (std::size_t i = 0; i < v.size(); i++) {
            ASSERT_TRUE(std::isfinite(v[i])) << i;
            if (i % 3 == 0)
                hi = std::fmax(hi, v[i]);
        }
        EXPECT_NEAR(hi, c.max_x, 1e-9);
    }
}

} // namespace MoveInputsOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    MoveInputsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
