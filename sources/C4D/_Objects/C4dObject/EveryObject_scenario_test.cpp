// One of every plug-in object in one document of the stand-in host, each
// under the parent its class needs, saved and loaded into a second document:
// every object stores the same record and rebuilds the same mesh.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/PluginDescList.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "platform/host/sim/Host.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/TempDir.h"

namespace EveryObject_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_testing::Bytes;
using orbak_testing::H;

struct ObjectEntry {
    const char* kind;
    const char* name;
    Int32 id;
};

#define EVERY_OBJECT_ENTRY_(KIND, CLASS, ID, ...) {#KIND, #CLASS, ID},
const ObjectEntry kEntries[] = {ORBAK_PLUGIN_DESC_LIST(EVERY_OBJECT_ENTRY_)};
#undef EVERY_OBJECT_ENTRY_

// The classes that live under another object, by their parent's class; the
// description list names each parent before its children.
const std::map<std::string, std::string> kParentOf = {
    {"FloorObj", "WallObj"},        {"WindowObj", "WallObj"},       {"WinDoorObj", "WallObj"},
    {"ExtendRoofObj", "RectRoofObj"}, {"ShinglesObj", "RectRoofObj"}, {"StairRailingObj", "RectStairObj"},
    {"AutoRoofObj", "Cube"},
};

// What the object writes into the host's stream when its document is saved.
Bytes Record(Node* n)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    C4dObject* obj = static_cast<C4dObject*>(n->plugin);
    EXPECT_TRUE(obj->Write(orbak_host::Out<GeListNode>(n), reinterpret_cast<HyperFile*>(&hf)) && !hf.Failed()) << n->name;
    return Bytes(w.Data(), w.Data() + w.Size());
}

void ExpectSameMesh(Node* a, Node* b)
{
    ASSERT_EQ(a->cache == nullptr, b->cache == nullptr);
    if (a->cache == nullptr)
        return;
    ASSERT_EQ(H().PointCount(b->cache), H().PointCount(a->cache));
    ASSERT_EQ(H().PolygonCount(b->cache), H().PolygonCount(a->cache));
    const Vector* pa = H().Points(a->cache);
    const Vector* pb = H().Points(b->cache);
    for (Int32 i = 0; i < H().PointCount(a->cache); i++) {
        EXPECT_NEAR(pb[i].x, pa[i].x, 1e-9) << i;
        EXPECT_NEAR(pb[i].y, pa[i].y, 1e-9) << i;
        EXPECT_NEAR(pb[i].z, pa[i].z, 1e-9) << i;
    }
    const CPolygon* fa = H().Polygons(a->cache);
    const CPolygon* fb = H().Polygons(b->cache);
    for (Int32 i = 0; i < H().PolygonCount(a->cache); i++) {
        EXPECT_EQ(fb[i].a, fa[i].a) << i;
        EXPECT_EQ(fb[i].b, fa[i].b) << i;
        EXPECT_EQ(fb[i].c, fa[i].c) << i;
        EXPECT_EQ(fb[i].d, fa[i].d) << i;
    }
}

// Top-level objects hang below their document's node.
std::string ParentName(const Node* n)
{
    return n->parent != nullptr && n->parent->kind == orbak_host::Kind::Object ? n->parent->name : "";
}

void FreeObjects(Document* doc)
{
    while (doc->first != nullptr) {
        Node* n = doc->first;
        H().Unlink(n);
        H().FreeNode(n);
    }
}

// doc saved into file and loaded into a new document of that name, which
// is evaluated; null when the save or the load is refused.
Document* SavedAndLoaded(Document* doc, const std::string& file, const std::string& name)
{
    if (!H().SaveDocument(doc, file))
        return nullptr;
    Document* loaded = H().NewDocument(name);
    if (!H().LoadDocument(file, loaded))
        return nullptr;
    H().Evaluate();
    return loaded;
}

} // namespace

TEST(EveryObject, ASavedAndLoadedDocumentKeepsRecordsAndMeshes)
{
    orbak_testing::Module();
    Document* doc = H().NewDocument("every object");
    std::map<std::string, Node*> made;
    made["Cube"] = H().NewObject(Ocube, "Cube");
    H().InsertObject(doc, made["Cube"], nullptr, doc->last);
    int objects = 0;
    for (const ObjectEntry& e : kEntries) {
        if (std::string(e.kind) != "OBJECT")
            continue;
        Node* n = H().NewPluginObject(e.id);
        ASSERT_NE(n, nullptr) << e.name;
        n->name = e.name;
        const auto parent = kParentOf.find(e.name);
        Node* under = parent != kParentOf.end() ? made.at(parent->second) : nullptr;
        H().InsertObject(doc, n, under, under != nullptr ? under->last : doc->last);
        made[e.name] = n;
        objects++;
    }
    ASSERT_EQ(objects, 24);
    H().Evaluate();

    orbak_testing::TempDir dir;
    Document* loaded = SavedAndLoaded(doc, dir.File("all.doc"), "loaded");
    ASSERT_NE(loaded, nullptr);
    const std::vector<Node*> before = H().Objects(doc);
    const std::vector<Node*> after = H().Objects(loaded);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); i++) {
        SCOPED_TRACE(before[i]->name);
        ASSERT_EQ(after[i]->name, before[i]->name);
        ASSERT_EQ(after[i]->type, before[i]->type);
        EXPECT_EQ(ParentName(after[i]), ParentName(before[i]));
        if (before[i]->plugin != nullptr) {
            EXPECT_EQ(Record(after[i]), Record(before[i]));
        }
        ExpectSameMesh(before[i], after[i]);
    }
    FreeObjects(doc);
    FreeObjects(loaded);
}

// Every object class under a null, a host cube generator, a host polygon
// object and an object of every class, a pair to a parent, evaluated, saved
// and loaded: nothing stops the host, the loaded objects rebuild the same
// meshes, and a stair railing under a plain host parent stays empty.
TEST(EveryObject, EveryClassUnderEveryKindOfParentBuildsOrStaysEmpty)
{
    orbak_testing::Module();
    std::vector<const ObjectEntry*> classes;
    for (const ObjectEntry& e : kEntries)
        if (std::string(e.kind) == "OBJECT")
            classes.push_back(&e);
    ASSERT_EQ(classes.size(), 24u);
    struct ParentKind {
        std::string name;
        Int32 plugin;
        Node* (*make)(const std::string&);
    };
    std::vector<ParentKind> parents = {
        {"null", 0, [](const std::string& n) { return H().NewObject(Onull, n); }},
        {"cube", 0, [](const std::string& n) { return H().NewObject(Ocube, n); }},
        {"polygon", 0, [](const std::string& n) { return H().MakeCubeMesh(n); }},
    };
    for (const ObjectEntry* e : classes)
        parents.push_back({e->name, e->id, nullptr});
    orbak_testing::TempDir dir;
    for (const ParentKind& kind : parents) {
        SCOPED_TRACE("under " + kind.name);
        Document* doc = H().NewDocument("under " + kind.name);
        for (const ObjectEntry* e : classes) {
            Node* parent = kind.make != nullptr ? kind.make("P " + std::string(e->name)) : H().NewPluginObject(kind.plugin);
            ASSERT_NE(parent, nullptr);
            parent->name = "P " + std::string(e->name);
            H().InsertObject(doc, parent, nullptr, doc->last);
            Node* child = H().NewPluginObject(e->id);
            ASSERT_NE(child, nullptr) << e->name;
            child->name = e->name;
            H().InsertObject(doc, child, parent, parent->last);
        }
        H().Evaluate();
        if (kind.make != nullptr) {
            Node* railing = H().FindObject(doc, "StairRailingObj");
            ASSERT_NE(railing, nullptr);
            EXPECT_TRUE(railing->cache == nullptr || H().PointCount(railing->cache) == 0);
        }
        Document* loaded = SavedAndLoaded(doc, dir.File(kind.name + ".doc"), "loaded under " + kind.name);
        ASSERT_NE(loaded, nullptr);
        const std::vector<Node*> before = H().Objects(doc);
        const std::vector<Node*> after = H().Objects(loaded);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); i++) {
            SCOPED_TRACE(before[i]->name);
            ExpectSameMesh(before[i], after[i]);
        }
        FreeObjects(doc);
        FreeObjects(loaded);
    }
}

} // namespace EveryObject_scenario_test
