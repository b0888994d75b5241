// The outputs of the script cut-inputs.orbs, read back by an independent OBJ
// reader: whatever width, radius, side-blade count or curve division was
// typed, the run went through and the cube stayed one object with every
// coordinate finite (or none, where the cutter held it whole); no side
// blades beyond 1,000 a side cut it.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace CutInputsOutputs_test {

namespace {

std::string g_out;

} // namespace

// The knife's count below 0 makes the main blade alone (the cube in two, 10
// faces); the largest count stays as typed and makes 1,000 a side: 2,001
// blades 0.0004 apart slice the cube into 2,002 slabs (4 faces each and the
// two ends), closed, of the cube's volume. The click after a typed width,
// radius or division leaves a cutter that holds the whole cube (the
// rectangle from its corner at (-1, -1) or further out to (3, 3), the
// circle about the centre through (3, 3)), so "Sub" takes all of it: the
// object stays, without points.
TEST(CutInputsOutputs, TypedInputsKeepEveryCoordinateFiniteAndTheBladesBounded)
{
    const struct {
        const char* dir;
        std::size_t faces;
        bool held = false;
    } rows[] = {
        {"width-minus-1/WM1", 0, true}, {"width-0/W0", 0, true}, {"width-max/WM", 0, true},
        {"radius-minus-1/RM1", 0, true}, {"radius-nan/RN", 0, true}, {"count-minus-5/C5", 10},
        {"count-max/CM", 4 * 2002 + 2}, {"div-0/D0", 0, true}, {"div-max/DM", 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dir);
        if (r.held) {
            const orbak_objcheck::Mesh m = orbak_objcheck::ReadObj(g_out + "/" + r.dir + "/Cube.obj");
            EXPECT_TRUE(m.v.empty());
            EXPECT_TRUE(m.f.empty());
            continue;
        }
        tinyobj::ObjReaderConfig config;
        config.triangulate = false;
        tinyobj::ObjReader reader;
        ASSERT_TRUE(reader.ParseFromFile(g_out + "/" + r.dir + "/scene.obj", config)) << reader.Error();
        EXPECT_EQ(reader.GetShapes().size(), 1u);
        const std::vector<tinyobj::real_t>& v = reader.GetAttrib().vertices;
        ASSERT_GE(v.size(), 3u * 8);
        for (std::size_t i = 0; i < v.size(); i++)
            ASSERT_TRUE(std::isfinite(v[i])) << i;
        if (r.faces == 0)
            continue;
        const orbak_objcheck::Mesh m = orbak_objcheck::ReadObj(g_out + "/" + r.dir + "/Cube.obj");
        EXPECT_EQ(m.f.size(), r.faces);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), 1, 1e-9);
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
