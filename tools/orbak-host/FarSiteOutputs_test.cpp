// The outputs of the script far-site.orbs, read back by an independent OBJ
// reader: the small site drawn about the origin (document Near) and by the
// same clicks 1e5 m away in x and z (document Far) is the same site moved.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FarCheck.h"
#include "ObjCheck.h"

namespace FarSiteOutputs_test {

namespace {

std::string g_out;

// The near site is whole: every object built, the solids closed and facing
// outward, the wall cut by both openings.
TEST(FarSite, TheNearSiteIsWhole)
{
    const std::string near = g_out + "/site/Near/";
    for (const char* name : {"Wall", "Floor", "Window", "casement", "Line_Stair", "Rect_Roof", "Shingles", "NGon_Roof"}) {
        SCOPED_TRACE(name);
        const orbak_objcheck::Mesh m = orbak_objcheck::ReadObj(near + name + ".obj");
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_GT(orbak_objcheck::SignedVolume(m), 0);
    }
    EXPECT_FALSE(orbak_objcheck::ReadObj(near + "Stair_Rail.obj").f.empty());
    // Three sides of a box, cut through by the window and the window-door.
    const orbak_objcheck::Mesh wall = orbak_objcheck::ReadObj(near + "Wall.obj");
    EXPECT_EQ(orbak_objcheck::EulerCharacteristic(wall), -2);
}

// The far site is the near one moved by (1e5, 0, 1e5): the OBJ files' z is
// the scene's -z.
TEST(FarSite, TheFarSiteIsTheNearOneMoved)
{
    orbak_farcheck::ExpectSameMoved(g_out + "/site/Near", g_out + "/site/Far", {1e5, 0, -1e5});
}

} // namespace

} // namespace FarSiteOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    FarSiteOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
