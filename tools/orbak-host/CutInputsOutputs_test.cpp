// The outputs of the script cut-inputs.orbs, read back by an independent OBJ
// reader: whatever width or radius was typed, the run went through and the
// cube stayed one object with every coordinate finite.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

namespace CutInputsOutputs_test {

namespace {

std::string g_out;

} // namespace

TEST(CutInputsOutputs, TypedSizesKeepEveryCoordinateFinite)
{
    const char* scenes[] = {
        "width-minus-1/WM1/scene.obj", "width-0/W0/scene.obj",         "width-max/WM/scene.obj",
        "radius-minus-1/RM1/scene.obj", "radius-nan/RN/scene.obj",
    };
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        tinyobj::ObjReaderConfig config;
        config.triangulate = false;
        tinyobj::ObjReader reader;
        ASSERT_TRUE(reader.ParseFromFile(g_out + "/" + scene, config)) << reader.Error();
        EXPECT_EQ(reader.GetShapes().size(), 1u);
        const std::vector<tinyobj::real_t>& v = reader.GetAttrib().vertices;
        ASSERT_GE(v.size(), 3u * 8);
        for (std::size_t i = 0; i < v.size(); i++)
            ASSERT_TRUE(std::isfinite(v[i])) << i;
    }
}

} // namespace CutInputsOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    CutInputsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
