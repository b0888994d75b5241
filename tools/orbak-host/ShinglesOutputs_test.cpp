// The outputs of the script shingles.orbs, read back by an independent OBJ
// reader: the fixture box laid over both faces of the 1 x 1 gabled roof,
// four columns and three rows a face, then four rows once the rows overlap
// by 0.05; every box whole (none reaches past the face's outline, so none is
// cut), closed and facing outward, all of them inside the roof's box grown
// by the box's thickness and more.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace ShinglesOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::Mesh;

// The mesh's pieces joined by shared points, as their face lists.
std::vector<Mesh> Pieces(const Mesh& m)
{
    std::vector<int> root(m.v.size());
    for (std::size_t i = 0; i < root.size(); i++)
        root[i] = static_cast<int>(i);
    const auto find = [&](int a) {
        while (root[static_cast<std::size_t>(a)] != a)
            a = root[static_cast<std::size_t>(a)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(a)])];
        return a;
    };
    for (const auto& face : m.f)
        for (int i : face)
            root[static_cast<std::size_t>(find(i))] = find(face[0]);
    std::map<int, Mesh> by_root;
    for (const auto& face : m.f) {
        Mesh& piece = by_root[find(face[0])];
        piece.v = m.v;
        piece.f.push_back(face);
    }
    std::vector<Mesh> out;
    for (auto& [r, piece] : by_root)
        out.push_back(piece);
    return out;
}

} // namespace

TEST(ShinglesOutputs, WholeBoxesOverBothFaces)
{
    const Mesh roof = orbak_objcheck::ReadObj(g_out + "/covered/S/Rect_Roof.obj");
    ASSERT_FALSE(roof.v.empty());
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    std::array<double, 3> hi{-1e300, -1e300, -1e300};
    for (const auto& p : roof.v)
        for (int i = 0; i < 3; i++) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    const struct {
        const char* rel;
        int boxes;
        double volume;
    } cases[] = {{"covered/S/Shingles.obj", 24, 0.03}, {"overlaid/S/Shingles.obj", 32, 0.04}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.rel);
        EXPECT_EQ(m.v.size(), static_cast<std::size_t>(8 * c.boxes));
        ASSERT_EQ(m.f.size(), static_cast<std::size_t>(6 * c.boxes));
        for (const auto& face : m.f)
            EXPECT_EQ(face.size(), 4u);
        EXPECT_TRUE(orbak_objcheck::IsClosed(m));
        EXPECT_EQ(orbak_objcheck::EulerCharacteristic(m), 2 * c.boxes);
        EXPECT_NEAR(orbak_objcheck::SignedVolume(m), c.volume, 1e-9);
        const std::vector<Mesh> pieces = Pieces(m);
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>(c.boxes));
        for (const Mesh& box : pieces) {
            EXPECT_EQ(box.f.size(), 6u);
            EXPECT_NEAR(orbak_objcheck::SignedVolume(box), 0.25 * 0.25 * 0.02, 1e-12);
        }
        for (const auto& p : m.v)
            for (int i = 0; i < 3; i++) {
                EXPECT_GE(p[i], lo[i] - 0.03);
                EXPECT_LE(p[i], hi[i] + 0.03);
            }
    }
}

} // namespace ShinglesOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    ShinglesOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
