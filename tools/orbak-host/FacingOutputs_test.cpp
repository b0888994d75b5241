// The facing rule over every OBJ file the driver scripts wrote (the scenes
// aside): each mesh is consistently oriented, no edge used twice in one
// direction, and closed, and it and each of its connected parts whose edges
// are all shared enclose a positive signed volume. A mesh that is open by
// design is named by its script on a line "# open: NAME REASON", NAME its OBJ
// file's name without ".obj": it need not be closed, but its faces still run
// one way, its closed parts still face outward, and each open part, closed
// over its holes, faces outward too (a rail or post faces away from its
// axis). OUT holds a folder per
// script (the main job's outputs, or ctest's).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace FacingOutputs_test {

namespace fs = std::filesystem;
using orbak_objcheck::Mesh;

std::string g_out;
std::string g_scripts;

// The nodes a script names open by design.
std::set<std::string> OpenNodes(const fs::path& script)
{
    std::set<std::string> names;
    std::ifstream in(script);
    const std::string tag = "# open:";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(tag, 0) != 0)
            continue;
        std::istringstream words(line.substr(tag.size()));
        std::string name;
        if (words >> name)
            names.insert(name);
    }
    return names;
}

// The directed edges used more than once, and the undirected edges used once.
struct EdgeUse {
    int doubled = 0;
    int boundary = 0;
};

EdgeUse Edges(const Mesh& m)
{
    std::map<std::pair<int, int>, int> uses;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++)
            uses[{face[k], face[(k + 1) % face.size()]}]++;
    EdgeUse e;
    for (const auto& [edge, count] : uses) {
        if (count > 1)
            e.doubled++;
        if (uses.count({edge.second, edge.first}) == 0)
            e.boundary++;
    }
    return e;
}

TEST(Facing, EveryMeshOfEveryScript)
{
    int meshes = 0;
    for (const fs::directory_entry& run : fs::directory_iterator(g_out)) {
        // The main job names a script's folder after it, ctest after its test.
        std::string name = run.path().filename().string();
        if (name.rfind("orbak-host.", 0) == 0)
            name = name.substr(11);
        const fs::path script = fs::path(g_scripts) / (name + ".orbs");
        if (!run.is_directory() || !fs::exists(script))
            continue;
        const std::set<std::string> open = OpenNodes(script);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(run.path())) {
            if (!e.is_regular_file() || e.path().extension() != ".obj" || e.path().filename() == "scene.obj")
                continue;
            const Mesh m = orbak_objcheck::ReadObj(e.path().string());
            if (m.f.empty())
                continue;
            meshes++;
            const std::string rel = fs::relative(e.path(), g_out).string();
            const EdgeUse use = Edges(m);
            EXPECT_EQ(use.doubled, 0) << rel << ": edges used twice in one direction (a face turned)";
            if (open.count(e.path().stem().string()) == 0) {
                EXPECT_EQ(use.boundary, 0) << rel << ": open, and its script does not name it open";
            }
            if (use.boundary == 0 && use.doubled == 0) {
                EXPECT_GT(orbak_objcheck::SignedVolume(m), 0) << rel << ": a closed mesh faces inward";
            }
            for (const Mesh& part : orbak_objcheck::measure::Parts(m)) {
                if (orbak_objcheck::IsClosed(part)) {
                    EXPECT_GT(orbak_objcheck::SignedVolume(part), 0) << rel << ": a closed part faces inward";
                } else if (use.doubled == 0) {
                    // An open part closed over its holes: a tube that faces
                    // its axis, or a skin turned down, encloses a negative
                    // volume; a flat sheet about none.
                    const orbak_objcheck::measure::Extent e = orbak_objcheck::measure::ExtentOf(part);
                    const double size = std::max({e.Size(0), e.Size(1), e.Size(2)});
                    EXPECT_GT(orbak_objcheck::SignedVolume(orbak_objcheck::measure::Capped(part)),
                              -1e-6 * size * size * size)
                        << rel << ": an open part faces what it wraps";
                }
            }
        }
    }
    EXPECT_GT(meshes, 0) << "no OBJ file under " << g_out;
}

} // namespace FacingOutputs_test

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR SCRIPTS_DIR\n", argv[0]);
        return 2;
    }
    FacingOutputs_test::g_out = argv[1];
    FacingOutputs_test::g_scripts = argv[2];
    return RUN_ALL_TESTS();
}
