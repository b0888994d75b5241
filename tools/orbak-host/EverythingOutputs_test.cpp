// The outputs of the script everything.orbs, read back by an independent OBJ
// reader: the document of one of every object as built and as loaded from
// its file into a second document.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/PluginDescList.h"
#include "ObjCheck.h"
#include "platform/host/sdk/HostTypes.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/io/Records.h"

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

// A saved document file read as far as its plug-in objects' records: per
// object in tree order its name and the bytes its own Write gave. Serials
// (the nodes' and their links') differ from document to document and are
// passed over.
class DocumentRecords {
public:
    explicit DocumentRecords(const std::string& path) : m_bytes(ReadFile(path)), m_in(m_bytes.data(), m_bytes.size())
    {
        char magic[8];
        std::int32_t mode = 0, action = 0, unit = 0, materials = 0, top = 0;
        double scale = 0;
        ok = m_in.ReadRaw(magic, sizeof magic) && m_in.ReadInt32(mode) && m_in.ReadInt32(action) && m_in.ReadDouble(scale) &&
             m_in.ReadInt32(unit) && m_in.ReadInt32(materials);
        for (std::int32_t i = 0; ok && i < materials; i++)
            ok = Node(false);
        ok = ok && m_in.ReadInt32(top);
        for (std::int32_t i = 0; ok && i < top; i++)
            ok = Node(true);
        ok = ok && m_in.Remaining() == 0;
    }

    bool ok = false;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> records;

private:
    static std::vector<std::uint8_t> ReadFile(const std::string& path)
    {
        const std::string text = FileContents(path);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    bool Container()
    {
        std::int32_t id = 0, count = 0;
        if (!m_in.ReadInt32(id) || !m_in.ReadInt32(count))
            return false;
        for (std::int32_t i = 0; i < count; i++) {
            std::int32_t key = 0, type = 0;
            std::int32_t i32 = 0;
            double real = 0;
            std::uint64_t serial = 0;
            std::vector<std::uint8_t> bytes;
            Vector v;
            if (!m_in.ReadInt32(key) || !m_in.ReadInt32(type))
                return false;
            const bool read = type == DA_NIL || (type == DA_LONG && m_in.ReadInt32(i32)) || (type == DA_REAL && m_in.ReadDouble(real)) ||
                              (type == DA_VECTOR && m_in.ReadRaw(&v, sizeof v)) ||
                              ((type == DA_STRING || type == DA_BYTEARRAY) && m_in.ReadBytes(bytes, INT32_MAX)) ||
                              (type == DA_CONTAINER && Container()) || (type == DA_ALIASLINK && m_in.ReadUInt64(serial));
            if (!read)
                return false;
        }
        return true;
    }

    bool Selection()
    {
        std::vector<std::int32_t> indices;
        return m_in.ReadArray(indices, INT32_MAX);
    }

    bool Node(bool with_children)
    {
        std::uint8_t kind = 0;
        std::int32_t type = 0;
        std::uint64_t serial = 0;
        std::string name;
        if (!m_in.ReadUInt8(kind) || !m_in.ReadInt32(type) || !m_in.ReadUInt64(serial) || !m_in.ReadBytes(name, INT32_MAX) || !Container())
            return false;
        if (kind == static_cast<std::uint8_t>(orbak_host::Kind::Tag)) {
            std::int32_t count = 0, elem = 0;
            std::vector<std::uint8_t> bytes;
            return m_in.ReadInt32(count) && m_in.ReadInt32(elem) && m_in.ReadBytes(bytes, INT32_MAX) && m_in.ReadUInt64(serial) && Selection();
        }
        if (kind != static_cast<std::uint8_t>(orbak_host::Kind::Object))
            return true;
        Matrix ml;
        std::uint8_t flags = 0;
        std::int32_t bits = 0;
        bool plugin = false;
        if (!m_in.ReadRaw(&ml, sizeof ml) || !m_in.ReadUInt8(flags) || !m_in.ReadInt32(bits) || !Selection() || !Selection() || !Selection() ||
            !m_in.ReadBool(plugin))
            return false;
        if (plugin) {
            bool written = false;
            std::vector<std::uint8_t> record;
            if (!m_in.ReadBool(written) || !written || !m_in.ReadBytes(record, INT32_MAX))
                return false;
            records.emplace_back(name, std::move(record));
        }
        std::int32_t tags = 0, children = 0;
        if (!m_in.ReadInt32(tags))
            return false;
        for (std::int32_t i = 0; i < tags; i++)
            if (!Node(false))
                return false;
        if (!m_in.ReadInt32(children))
            return false;
        for (std::int32_t i = 0; i < children; i++)
            if (!Node(with_children))
                return false;
        return true;
    }

    std::vector<std::uint8_t> m_bytes;
    orbak_host::RecordReader m_in;
};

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

// Saved again from the loaded document, every object stores the record it
// was loaded from, byte for byte.
TEST(EverythingOutputs, EveryObjectStoresTheSameRecordAgain)
{
    const DocumentRecords built(g_out + "/all.doc");
    const DocumentRecords loaded(g_out + "/loaded.doc");
    ASSERT_TRUE(built.ok);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(built.records.size(), 24u);
    ASSERT_EQ(loaded.records.size(), built.records.size());
    for (std::size_t i = 0; i < built.records.size(); i++) {
        const auto& [name, record] = built.records[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(loaded.records[i].first, name);
        EXPECT_EQ(loaded.records[i].second, record);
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

// Each first length typed as 1e308 and back in the loaded document B: no
// coordinate that is not finite on the way, every object whose length was
// typed shows what its new value builds (another mesh, or none), every object's OBJ as built
// again, byte for byte, and the document loaded from the file rebuilds the
// same meshes.
TEST(EverythingOutputs, AHugeFirstLengthAndBackLeavesEveryMeshAsBuilt)
{
    const std::map<std::string, Mesh> huge = Meshes("huge/B");
    for (const auto& [name, mesh] : huge)
        for (std::size_t i = 0; i < mesh.v.size(); i++)
            for (int k = 0; k < 3; k++)
                ASSERT_TRUE(std::isfinite(mesh.v[i][k])) << name << " " << i;
    const std::map<std::string, Mesh> built = Meshes("built/A");
    // The host cube, the own mesh object and the library element have no
    // number of their own typed; the automatic roof's cycles at their limit
    // build the same roof. The pipe and the wall, far wider than their
    // segments, build nothing.
    const std::set<std::string> untyped = {"Block.obj", "Cube.obj", "block.s3d.obj", "Auto_Roof.obj"};
    for (const char* refused : {"Pipe", "Wall"}) {
        ASSERT_EQ(huge.count(std::string(refused) + ".obj"), 1u) << refused;
        EXPECT_TRUE(huge.at(std::string(refused) + ".obj").v.empty()) << refused;
    }
    ASSERT_EQ(huge.size(), built.size());
    for (const auto& [name, mesh] : built) {
        if (untyped.count(name) == 0) {
            EXPECT_NE(FileContents(g_out + "/huge/B/" + name), FileContents(g_out + "/built/A/" + name)) << name;
        }
    }
    const std::map<std::string, Mesh> restored = Meshes("restored/B");
    const std::map<std::string, Mesh> loaded = Meshes("restored-loaded/C");
    ASSERT_EQ(restored.size(), built.size());
    ASSERT_EQ(loaded.size(), built.size());
    for (const auto& [name, a] : built) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileContents(g_out + "/restored/B/" + name), FileContents(g_out + "/built/A/" + name));
        ASSERT_EQ(loaded.count(name), 1u);
        const Mesh& b = loaded.at(name);
        ASSERT_EQ(b.v.size(), a.v.size());
        ASSERT_EQ(b.f, a.f);
        for (std::size_t i = 0; i < a.v.size(); i++)
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(b.v[i][k], a.v[i][k], 1e-9) << i;
    }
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
