// The outputs of the script collapse-cube.orbs, read back by an independent
// OBJ reader: the collapsed cube, the same after a save and a load, the cube
// generator's cache after the undo, and the one undo step of the collapse.
#include <array>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include "ObjCheck.h"

namespace CollapseCubeOutputs_test {

namespace {

std::string g_out;

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

std::set<std::array<double, 3>> Corners(const Mesh& m)
{
    return {m.v.begin(), m.v.end()};
}

// The stand-in's cube: a unit cube about the origin.
std::set<std::array<double, 3>> UnitCube()
{
    std::set<std::array<double, 3>> out;
    for (int i = 0; i < 8; i++)
        out.insert({i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5});
    return out;
}

TEST(CollapseCubeOutputs, EachStageIsAClosedUnitCubeOfQuadsWithUVs)
{
    for (const char* rel : {"collapsed/A/Cube.obj", "loaded/B/Cube.obj", "undone/A/Cube.obj"}) {
        SCOPED_TRACE(rel);
        const Mesh m = Read(rel);
        EXPECT_EQ(m.v.size(), 8u);
        ASSERT_EQ(m.f.size(), 6u);
        for (const auto& face : m.f)
            EXPECT_EQ(face.size(), 4u);
        EXPECT_EQ(m.vt, 24u);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_NEAR(SignedVolume(m), 1.0, 1e-12);
        EXPECT_EQ(Corners(m), UnitCube());
    }
}

TEST(CollapseCubeOutputs, TheLoadedCubeIsTheCollapsedOne)
{
    const std::string collapsed = Contents(g_out + "/collapsed/A/Cube.obj");
    EXPECT_FALSE(collapsed.empty());
    EXPECT_EQ(Contents(g_out + "/loaded/B/Cube.obj"), collapsed);
}

// After the undo the object is the generator again: its cache is the host's
// cube, in the host's point order, not the collapsed mesh's.
TEST(CollapseCubeOutputs, TheUndoneCubeIsTheGeneratorsCache)
{
    EXPECT_NE(Contents(g_out + "/undone/A/Cube.obj"), Contents(g_out + "/collapsed/A/Cube.obj"));
    const std::string all = Contents(g_out + "/undone/summary.txt");
    const std::string a = all.substr(0, all.find("document \"B\""));
    EXPECT_NE(a.find("cube 5159 \"Cube\"\n    tag texture 5616"), std::string::npos) << a;
    EXPECT_EQ(a.find("1037423"), std::string::npos) << a;
}

// The collapse runs in one undo step: one StartUndo before the new object is
// recorded and the cube freed, one EndUndo after, none elsewhere.
TEST(CollapseCubeOutputs, TheCollapseIsOneUndoStep)
{
    std::ifstream in(g_out + "/calls.log");
    std::vector<std::string> calls;
    for (std::string line; std::getline(in, line);)
        calls.push_back(line);
    auto find = [&](const std::string& what) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < calls.size(); i++)
            if (calls[i].find(what) != std::string::npos)
                at.push_back(i);
        return at;
    };
    const auto start = find("BaseDocument::StartUndo(");
    const auto end = find("BaseDocument::EndUndo(");
    const auto command = find("CommandData::Execute(1037975)");
    const auto created = find("BaseDocument::AddUndo(44, ");
    const auto freed = find("BaseObject::Free(\"Cube\")");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    ASSERT_EQ(command.size(), 1u);
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_LT(command[0], start[0]);
    EXPECT_LT(start[0], created[0]);
    EXPECT_LT(created[0], freed[0]);
    EXPECT_LT(freed[0], end[0]);
}

} // namespace

} // namespace CollapseCubeOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    CollapseCubeOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
