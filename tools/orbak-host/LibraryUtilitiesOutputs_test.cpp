// The outputs of the script library-utilities.orbs: the element saved into
// the library folder the options chose, read back by the shape library's
// reader (the own mesh cube in the unit frame), and the cube itself unchanged
// by the utility.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "system/TextFile.h"
#include "testing/QuadElemTesting.h"

namespace LibraryUtilitiesOutputs_test {

namespace {

std::string g_out;

std::string Contents(const std::string& rel)
{
    std::ifstream in(g_out + "/" + rel, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(LibraryUtilitiesOutputs, TheSavedElementIsTheUnitCube)
{
    const std::string text = Contents("home/library/ShapeLibElement/Test/cube.s3d");
    ASSERT_FALSE(text.empty());
    orbak_testing::TestQuadElem sink;
    Shape3D shape(&sink, 8);
    TextFile in(text.data(), text.size());
    ASSERT_TRUE(shape.ReadS3d(in));
    EXPECT_EQ(shape.m_polys.m_pnts.Count(), 8);
    EXPECT_EQ(shape.m_polys.m_pols.Count(), 6);
    // Solid kind 0 asked: a mesh without cut volumes is kept whole (mode 1).
    EXPECT_EQ(shape.m_mode, 1);
    EXPECT_EQ(shape.ShapeTypeIndex(), 0);
    for (int a = 0; a < 3; a++)
        EXPECT_DOUBLE_EQ((&shape.m_dims.x)[a], 1.0) << a;
    const auto& pnts = shape.m_polys.m_pnts.PntsArray();
    Vec3<double> lo = pnts.Get(0).m_pos, hi = lo;
    for (int i = 1; i < pnts.Count(); i++) {
        const Vec3<double>& p = pnts.Get(i).m_pos;
        lo = Vec3<double>(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vec3<double>(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    EXPECT_NEAR((hi - lo - Vec3<double>(1, 1, 1)).Length(), 0, 1e-9);
}

TEST(LibraryUtilitiesOutputs, TheUtilityChangesNoObject)
{
    const std::string before = Contents("before/A/Cube.obj");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Contents("saved/A/Cube.obj"), before);
}

} // namespace LibraryUtilitiesOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    LibraryUtilitiesOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
