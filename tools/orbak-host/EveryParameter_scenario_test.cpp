// Every numeric parameter of every object class typed through the stand-in's
// attribute manager, as a user types it (clamped where the element writes
// its limits), as NaN, +inf, -inf, -1, 0, 1e308 and 2147483647, one value
// after another with an evaluation after each, and then typed back: nothing
// stops the host, no output holds a point that is not finite, and every
// document saved and loaded rebuilds the same OBJ bytes. The rows come from
// each object's own description. The objects are those of the 24-object
// document the everything script saves, each class in a document of its own
// with its parents and children.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AttributeManager.h"
#include "C4D/PlatfC4d/PluginDescList.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/Views.h"
#include "testing/TempDir.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace EveryParameter_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;

// The module started once in the process (a second start of the core would
// stop it), as the host starts a plug-in installed with the fixture shape
// library in its folder's "Presets": the window-door, the fence and the
// shingles of the document build their library shapes.
orbak_host::Host& H()
{
    struct Started {
        orbak_testing::TempHome home;
        orbak_testing::TempDir plugin;
        orbak_host::Host host;
        bool started = false;
        Started()
        {
            std::error_code ec;
            std::filesystem::copy(ORBAK_FIXTURE_LIBRARY, plugin.File("Presets"), std::filesystem::copy_options::recursive, ec);
            host.module_folder = plugin.Path();
            started = !ec && c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr) != 0 &&
                      c4d_main(2, nullptr, nullptr, nullptr) != 0;
        }
    };
    // Never stopped; its folders go with the run's temporary folder.
    static Started* started = new Started();
    EXPECT_TRUE(started->started);
    return started->host;
}

struct ObjectClass {
    const char* name;
    Int32 id;
};

void PrintTo(const ObjectClass& c, std::ostream* os)
{
    *os << c.name;
}

#define EVERY_PARAMETER_ENTRY_(KIND, CLASS, ID, ...) {#KIND, {#CLASS, ID}},
const std::pair<const char*, ObjectClass> kEntries[] = {ORBAK_PLUGIN_DESC_LIST(EVERY_PARAMETER_ENTRY_)};
#undef EVERY_PARAMETER_ENTRY_

std::vector<ObjectClass> ObjectClasses()
{
    std::vector<ObjectClass> out;
    for (const auto& [kind, entry] : kEntries)
        if (std::string(kind) == "OBJECT")
            out.push_back(entry);
    return out;
}

const char* const kHostile[] = {"nan", "inf", "-inf", "-1", "0", "1e308", "2147483647"};

constexpr Int32 kTypeLong = 15;
constexpr Int32 kTypeReal = 19;
constexpr Int32 kDescCycle = 14;

// The value as the user would type it back: exactly the one stored.
std::string Typed(const GeData& d)
{
    char buf[64];
    if (d.GetType() == DA_LONG)
        return std::to_string(d.GetInt32());
    std::snprintf(buf, sizeof buf, "%.17g", d.GetFloat());
    return buf;
}

bool AllFinite(Node* op)
{
    const Vector* p = H().Points(op);
    for (Int32 i = 0; i < H().PointCount(op); i++)
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z))
            return false;
    for (Node* c = op->first; c != nullptr; c = c->next)
        if (!AllFinite(c))
            return false;
    return true;
}

// The nodes of the document whose outputs hold a point that is not finite.
std::vector<std::string> NonFinite(const Document* doc)
{
    std::vector<std::string> out;
    for (Node* op : H().Objects(doc))
        if ((op->type == Opolygon && !AllFinite(op)) || (op->cache != nullptr && !AllFinite(op->cache)))
            out.push_back(op->name);
    return out;
}

// Each shown mesh of the document with its OBJ file's bytes, as `write`
// writes them.
std::vector<std::pair<std::string, std::string>> ObjFiles(const Document* doc, const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const orbak_host::Shown& s : orbak_host::ShownObjects(H(), doc)) {
        const orbak_host::ObjMesh mesh = orbak_host::ShownObjMesh(H(), s);
        // A new file each time: a file written over another is flushed to
        // the disk on some file systems, which would take most of the time.
        static int written = 0;
        const std::string path = file + "-" + std::to_string(++written) + ".obj";
        std::ostringstream bytes;
        if (orbak_host::WriteObj(path, mesh))
            bytes << std::ifstream(path, std::ios::binary).rdbuf();
        else
            bytes << "(not written)";
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        out.emplace_back(s.source->name, bytes.str());
    }
    return out;
}

// The node and every object below it.
void Keep(const Node* n, std::set<const Node*>& keep)
{
    keep.insert(n);
    for (const Node* c = n->first; c != nullptr; c = c->next)
        Keep(c, keep);
}

// Frees every object of doc but those kept.
void Trim(Document* doc, const std::set<const Node*>& keep)
{
    // Children before their parents.
    std::vector<Node*> all = H().Objects(doc);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (keep.count(*it) == 0) {
            H().Unlink(*it);
            H().FreeNode(*it);
        }
}

// Whether the last typed value was refused (the manager logs why).
bool Refused()
{
    for (const orbak_host::CallEntry& c : H().Calls())
        if (c.name == "AttributeManager::set" && c.result.rfind("refused", 0) == 0)
            return true;
    return false;
}

// A document of its own holding the object of one class from the 24-object
// document, with its parents and the objects below it.
class ClassDocument : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(H().StreamLog(m_dir.File("calls.log"))); }

    void TearDown() override
    {
        m_am.Close();
        H().FreeNode(m_loaded);
        H().FreeNode(m_doc);
        H().FinishLog();
    }

    // With its siblings, the object's parent is kept whole: the other
    // openings of a wall cut it too.
    Node* Load(const ObjectClass& cls, bool with_siblings = false)
    {
        m_doc = H().NewDocument(cls.name);
        std::string reason;
        EXPECT_TRUE(H().LoadDocument(ORBAK_EVERY_OBJECT_DOC, m_doc, &reason)) << reason;
        Node* node = nullptr;
        for (Node* op : H().Objects(m_doc))
            if (op->plugin != nullptr && op->type == cls.id)
                node = op;
        if (node == nullptr)
            return nullptr;
        std::set<const Node*> keep;
        Keep(with_siblings && node->parent != nullptr ? node->parent : node, keep);
        for (const Node* p = node->parent; p != nullptr && p->kind == orbak_host::Kind::Object; p = p->parent)
            keep.insert(p);
        Trim(m_doc, keep);
        H().SetActive(m_doc);
        H().Evaluate();
        return node;
    }

    // The document saved and loaded into a document of its own, which
    // rebuilds the same OBJ files. The file's bytes go from the save to the
    // load in memory (the host's file routines have tests of their own).
    void ExpectRoundTrip()
    {
        const std::vector<std::uint8_t> saved = H().EncodeDocument(m_doc);
        ASSERT_TRUE(H().EncodedWhole());
        H().FreeNode(m_loaded);
        m_loaded = H().NewDocument(std::string("loaded ") + m_doc->name);
        std::string reason;
        ASSERT_TRUE(H().DecodeDocument(saved.data(), saved.size(), m_loaded, &reason)) << reason;
        H().Evaluate();
        EXPECT_EQ(ObjFiles(m_loaded, m_dir.File("row")), ObjFiles(m_doc, m_dir.File("row")));
    }

    // The value typed into the element (an id or a name), then evaluated.
    bool Set(const std::string& node, const std::string& element, const std::string& value)
    {
        std::string error;
        bool handled = false;
        const bool ok = m_am.Run({"set", node, element, value}, error, handled);
        EXPECT_TRUE(ok) << error;
        H().Evaluate();
        return ok;
    }

    orbak_testing::TempDir m_dir;
    orbak_host::AttributeManager m_am{H(), m_dir.Path()};
    Document* m_doc = nullptr;
    Document* m_loaded = nullptr;
};

class EveryParameter : public ClassDocument, public ::testing::WithParamInterface<ObjectClass> {};

TEST_P(EveryParameter, HostileValuesStopNothingAndRoundTrip)
{
    Node* node = Load(GetParam());
    ASSERT_NE(node, nullptr);
    std::string error;
    bool handled = false;
    const std::string name = node->name;
    ASSERT_TRUE(m_am.Run({"describe", name}, error, handled)) << error;
    std::vector<std::pair<Int32, std::string>> rows;
    for (const auto& e : m_am.Described(node)) {
        const Int32 type = e.desc.id[0].dtype;
        if (type == kTypeReal || (type == kTypeLong && e.desc.settings.GetContainerInstance(kDescCycle) == nullptr))
            rows.emplace_back(e.desc.id[0].id, e.desc.settings.GetString(1).Text());
    }
    for (const auto& [id, label] : rows) {
        const std::string was = Typed(node->data.GetData(id));
        const std::string row = name + " " + std::to_string(id) + " \"" + label + "\" ";
        for (const char* value : kHostile) {
            SCOPED_TRACE(row + value);
            H().Mark(row + value);
            ASSERT_TRUE(Set(name, std::to_string(id), value));
            EXPECT_EQ(NonFinite(m_doc), std::vector<std::string>());
            // A refused value leaves the document as it was round-tripped.
            if (!Refused())
                ExpectRoundTrip();
        }
        SCOPED_TRACE(row + "typed back " + was);
        H().Mark(row + was);
        ASSERT_TRUE(Set(name, std::to_string(id), was));
        EXPECT_EQ(NonFinite(m_doc), std::vector<std::string>());
        ExpectRoundTrip();
    }
}

// An arched window's sides per segment beyond the point limit freeze
// nothing: the window is empty, its wall shows no opening of it, and the
// count typed back builds the window and its opening again.
TEST_F(ClassDocument, AnArchedWindowBeyondThePointLimitBuildsNothing)
{
    Node* window = Load({"WindowObj", 1040439});
    ASSERT_NE(window, nullptr);
    std::string error;
    bool handled = false;
    ASSERT_TRUE(m_am.Run({"describe", window->name}, error, handled)) << error;
    ASSERT_TRUE(Set(window->name, "Top", "2"));
    const auto arched = ObjFiles(m_doc, m_dir.File("arched"));
    ASSERT_EQ(arched.size(), 2u);
    for (const char* sides : {"100000", "2147483647"}) {
        SCOPED_TRACE(sides);
        ASSERT_TRUE(Set(window->name, "Sides per Seg", sides));
        EXPECT_EQ(H().PointCount(window->cache), 0);
        const auto refused = ObjFiles(m_doc, m_dir.File("refused"));
        ASSERT_EQ(refused.size(), 2u);
        EXPECT_NE(refused[0].second, arched[0].second) << "the wall keeps the opening";
        ExpectRoundTrip();
        ASSERT_TRUE(Set(window->name, "Sides per Seg", "8"));
        EXPECT_EQ(ObjFiles(m_doc, m_dir.File("back")), arched);
    }
}

// Divided finely, the arch beside the window-door leaves slivers of no area
// along the cut edges of the wall; the cut gives them no side instead of
// stopping.
TEST_F(ClassDocument, AFinelyDividedArchedWindowCutsWithoutAStop)
{
    Node* window = Load({"WindowObj", 1040439}, true);
    ASSERT_NE(window, nullptr);
    std::string error;
    bool handled = false;
    ASSERT_TRUE(m_am.Run({"describe", window->name}, error, handled)) << error;
    ASSERT_TRUE(Set(window->name, "Top", "2"));
    ASSERT_TRUE(Set(window->name, "Sides per Seg", "1000"));
    EXPECT_GT(H().PointCount(window->cache), 0);
    ExpectRoundTrip();
}

INSTANTIATE_TEST_SUITE_P(EveryObjectClass, EveryParameter, ::testing::ValuesIn(ObjectClasses()),
                         [](const ::testing::TestParamInfo<ObjectClass>& info) { return std::string(info.param.name); });

} // namespace

} // namespace EveryParameter_scenario_test
