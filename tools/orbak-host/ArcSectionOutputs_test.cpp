// The outputs of the script arc-section.orbs, read back by an independent
// OBJ reader: the half turn of radius 2 drawn with its creation command
// (flat, facing +z), extruded to depth 1, and the ring of width 1, each
// solid closed and facing out. The host keeps each face of more than four
// corners as triangles: a face of k corners is k - 2.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace ArcSectionOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::AreaVector;
using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::measure::ExpectBounds;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// The half turn's 16-gon half: 8 sin(pi / 8) r^2 / 2 for r 2.
const double kHalfTurnArea = 16 * std::sin(M_PI / 8);

} // namespace

TEST(ArcSectionOutputs, TheDrawnHalfTurnIsFlatAndFacesUp)
{
    const Mesh m = Read("drawn/A/Arc_Section.obj");
    EXPECT_EQ(m.v.size(), 10u);
    EXPECT_EQ(m.f.size(), 8u);
    const auto a = AreaVector(m);
    EXPECT_NEAR(a[2], kHalfTurnArea, 1e-9);
    EXPECT_NEAR(a[2], 6.1229349178, 1e-9);
    EXPECT_NEAR(a[0], 0, 1e-12);
    EXPECT_NEAR(a[1], 0, 1e-12);
    ExpectBounds(m, {-2, 0, 0}, {2, 2, 0});
}

TEST(ArcSectionOutputs, EachSolidIsClosedAndFacesOut)
{
    const struct {
        const char* rel;
        std::size_t pnts, faces;
        double volume;
        double outer;
    } cases[] = {
        {"solid/A/Arc_Section.obj", 20, 2 * 8 + 8 + 2, 6.1229349178, 2},
        {"ring/A/Arc_Section.obj", 36, 2 * 16 + 16 + 2, 7.6536686473, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = Read(c.rel);
        EXPECT_EQ(m.v.size(), c.pnts);
        EXPECT_EQ(m.f.size(), c.faces);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_EQ(EulerCharacteristic(m), 2);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-9);
        ExpectBounds(m, {-c.outer, 0, 0}, {c.outer, c.outer, 1});
    }
}

} // namespace ArcSectionOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    ArcSectionOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
