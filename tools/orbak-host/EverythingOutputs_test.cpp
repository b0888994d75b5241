// The outputs of the script everything.orbs, read back by an independent OBJ
// reader: the document of one of every object as built and as loaded from
// its file into a second document.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/PluginDescList.h"
#include "ObjCheck.h"

namespace EverythingOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::FileContents;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::Parts;

struct Entry {
    const char* kind;
    int id;
    const char* name;
};

#define EVERYTHING_ENTRY_(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, ...) {#KIND, ID, #CLASS},
const Entry kEntries[] = {ORBAK_PLUGIN_DESC_LIST(EVERYTHING_ENTRY_)};
#undef EVERYTHING_ENTRY_

// Every OBJ of a document's folder but the whole scene, by file name.
std::map<std::string, Mesh> Meshes(const std::string& folder)
{
    std::map<std::string, Mesh> out;
    for (const auto& file : std::filesystem::directory_iterator(g_out + "/" + folder)) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() == ".obj" && name != "scene.obj")
            out.emplace(name, orbak_objcheck::ReadObj(file.path().string()));
    }
    return out;
}

// The summary's lines from the document's line up to the next document's.
std::string DocumentPart(const std::string& summary, const std::string& doc)
{
    const std::size_t from = summary.find("document \"" + doc + "\"\n");
    if (from == std::string::npos)
        return "";
    const std::size_t to = summary.find("document \"", from + 1);
    return summary.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

} // namespace

// Every object entry, in the document as built and, after the load, in
// both documents.
TEST(EverythingOutputs, BothDocumentsHoldEveryObjectClass)
{
    const struct {
        const char* label;
        const char* doc;
    } cases[] = {{"built", "A"}, {"loaded", "A"}, {"loaded", "B"}};
    for (const auto& c : cases) {
        const std::string part = DocumentPart(FileContents(g_out + "/" + c.label + "/summary.txt"), c.doc);
        int objects = 0;
        for (const Entry& e : kEntries) {
            if (std::string(e.kind) != "OBJECT")
                continue;
            objects++;
            EXPECT_NE(part.find("plugin " + std::to_string(e.id) + " \""), std::string::npos) << c.label << " " << c.doc << " " << e.name;
        }
        EXPECT_EQ(objects, 24);
    }
}

// The loaded document rebuilds the same meshes: the same nodes, each with
// the same counts and points.
TEST(EverythingOutputs, TheLoadedDocumentRebuildsTheSameMeshes)
{
    const std::map<std::string, Mesh> built = Meshes("built/A");
    const std::map<std::string, Mesh> loaded = Meshes("loaded/B");
    std::vector<std::string> built_names, loaded_names;
    for (const auto& [name, mesh] : built)
        built_names.push_back(name);
    for (const auto& [name, mesh] : loaded)
        loaded_names.push_back(name);
    ASSERT_EQ(loaded_names, built_names);
    EXPECT_GE(built.size(), 24u);
    for (const auto& [name, a] : built) {
        SCOPED_TRACE(name);
        const Mesh& b = loaded.at(name);
        ASSERT_EQ(b.v.size(), a.v.size());
        ASSERT_EQ(b.f, a.f);
        for (std::size_t i = 0; i < a.v.size(); i++)
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(b.v[i][k], a.v[i][k], 1e-9) << i;
    }
}

// Every closed solid faces outward: positive signed volume.
TEST(EverythingOutputs, EveryClosedSolidFacesOutward)
{
    int closed = 0;
    for (const auto& [name, mesh] : Meshes("built/A"))
        for (const Mesh& part : Parts(mesh)) {
            if (!IsClosed(part))
                continue;
            closed++;
            EXPECT_GT(SignedVolume(part), 0) << name;
        }
    EXPECT_GT(closed, 20);
}

} // namespace EverythingOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    EverythingOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
