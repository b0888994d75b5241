// The outputs of the script cut-inputs.orbs, read back by an independent OBJ
// reader: whatever was typed, the run went through, every coordinate is
// finite and no side blades beyond 1,000 a side cut the cube.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace CutInputsOutputs_test {

namespace {

std::string g_out;

} // namespace

// A count below 0 makes the main blade alone (the cube in two, 10 faces);
// the largest count stays as typed and makes 1,000 a side: 2,001 blades
// 0.0004 apart slice the cube into 2,002 slabs (4 faces each and the two
// ends).
TEST(CutInputsOutputs, TypedInputsKeepEveryCoordinateFiniteAndTheBladesBounded)
{
    const struct {
        const char* scene;
        std::size_t faces;
    } cases[] = {
        {"count-minus-5/C5/Cube.obj", 10},
        {"count-max/CM/Cube.obj", 4 * 2002 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const orbak_objcheck::Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.scene);
        EXPECT_EQ(m.f.size(), c.faces);
        for (const auto& v : m.v)
            for (double x : v)
                ASSERT_TRUE(std::isfinite(x));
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
