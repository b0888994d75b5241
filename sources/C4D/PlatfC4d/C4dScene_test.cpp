#include "C4D/PlatfC4d/C4dScene.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"

namespace C4dScene_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

// A document of host nodes:
//   A (null)
//     A1 (polygon object)
//       A1a (cube)
//     A2 (polygon object)
//   B (polygon object)
//     B1 (polygon object)
struct Tree {
    Document* doc = Module().host.NewDocument("tree");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
    Node* a = Add(Onull, "A", nullptr);
    Node* a1 = Add(Opolygon, "A1", a);
    Node* a1a = Add(Ocube, "A1a", a1);
    Node* a2 = Add(Opolygon, "A2", a);
    Node* b = Add(Opolygon, "B", nullptr);
    Node* b1 = Add(Opolygon, "B1", b);

    Node* Add(Int32 type, const std::string& name, Node* parent)
    {
        Node* op = type == Opolygon ? H().NewPolygonObject(0, 0) : H().NewObject(type, name);
        op->name = name;
        H().InsertObject(doc, op, parent, parent != nullptr ? parent->last : doc->last);
        return op;
    }

    static std::vector<std::string> Names(const Container<SSlave<Wrap> >& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); i++)
            out.emplace_back(list.Get(i).Obj().GetName().String());
        return out;
    }
    std::vector<std::string> Wraps() const { return Names(scene.m_wrap); }
    std::vector<std::string> Selected() const { return Names(scene.m_sel_wrap); }
};

TEST(C4dScene, SyncAllWrapsEveryNodeParentsFirst)
{
    Tree t;
    t.scene.SyncAll();
    const std::vector<std::string> want = {"A", "A1", "A1a", "A2", "B", "B1"};
    EXPECT_EQ(t.Wraps(), want);
    ASSERT_EQ(t.scene.m_platf_wrap.Count(), 6);
    EXPECT_EQ(t.scene.m_gobj_wrap.Count(), 0);
    const std::vector<int> types = {0, 2, 1, 2, 2, 2};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(t.scene.m_platf_wrap.Get(i).Type().e, types[static_cast<std::size_t>(i)]) << want[static_cast<std::size_t>(i)];

    // Host-node wraps are made anew: the count stays, the old ones go.
    SSlave<Wrap> old(&t.scene.m_platf_wrap.GetM(0));
    t.scene.SyncAll();
    EXPECT_EQ(t.Wraps(), want);
    EXPECT_EQ(t.scene.m_platf_wrap.Count(), 6);
    EXPECT_FALSE(old.IsObj());
    EXPECT_EQ(t.scene.StatsC().m_sync_all, 2);
}

constexpr Int32 kOrbakObj = 1037423;

// Own mesh objects O (with child O1) under B and P at the top level.
struct PluginTree : Tree {
    Node* o = AddPlugin("O", b);
    Node* o1 = Add(Opolygon, "O1", o);
    Node* p = AddPlugin("P", nullptr);

    Node* AddPlugin(const std::string& name, Node* parent)
    {
        Node* op = H().NewPluginObject(kOrbakObj);
        op->name = name;
        H().InsertObject(doc, op, parent, parent != nullptr ? parent->last : doc->last);
        return op;
    }
    static GObj& Core(Node* n) { return NodeC4dObject(Out<BaseObject>(n))->GObjM(); }
};

TEST(C4dScene, SyncAllBindsPluginNodesOnceAndKeepsTheirWraps)
{
    PluginTree t;
    t.scene.SyncAll();
    const std::vector<std::string> want = {"A", "A1", "A1a", "A2", "B", "B1", "O", "O1", "P"};
    EXPECT_EQ(t.Wraps(), want);
    ASSERT_EQ(t.scene.m_gobj_wrap.Count(), 2);
    EXPECT_EQ(t.scene.m_platf_wrap.Count(), 7);
    Wrap* o_wrap = PluginTree::Core(t.o).WrapSLM().ObjMP();
    ASSERT_NE(o_wrap, nullptr);
    EXPECT_EQ(o_wrap->Type().e, 4);
    EXPECT_EQ(&t.scene.m_gobj_wrap.Get(0), o_wrap);

    // The object wraps stay; the host-node wraps after them are new.
    t.scene.SyncAll();
    EXPECT_EQ(t.scene.m_gobj_wrap.Count(), 2);
    EXPECT_EQ(t.scene.m_platf_wrap.Count(), 7);
    EXPECT_EQ(PluginTree::Core(t.o).WrapSLM().ObjMP(), o_wrap);
    const std::vector<std::string> kept = {"O", "P", "A", "A1", "A1a", "A2", "B", "B1", "O1"};
    EXPECT_EQ(t.Wraps(), kept);

    // A plug-in node the host refuses loses its subtree too, and its freed
    // object's wrap goes at the next sync.
    t.o->call1624 = false;
    H().FreeNode(t.p);
    t.scene.SyncAll();
    const std::vector<std::string> left = {"O", "A", "A1", "A1a", "A2", "B", "B1"};
    EXPECT_EQ(t.Wraps(), left);
    EXPECT_EQ(t.scene.m_gobj_wrap.Count(), 1);
}

TEST(C4dScene, SyncAllLeavesOutARefusedNodeWithItsSubtree)
{
    Tree t;
    t.a1->call1624 = false;
    t.b->call1624 = false;
    t.scene.SyncAll();
    const std::vector<std::string> want = {"A", "A2"};
    EXPECT_EQ(t.Wraps(), want);
}

TEST(C4dScene, SyncAllOfAClosedDocumentOnlyDropsTheWraps)
{
    Tree t;
    t.scene.SyncAll();
    t.scene.RefreshWraps();
    H().FreeNode(t.doc);
    t.scene.SyncAll();
    t.scene.RefreshWraps();
    EXPECT_EQ(t.scene.m_wrap.Count(), 0);
    EXPECT_EQ(t.scene.m_platf_wrap.Count(), 0);
    EXPECT_EQ(t.scene.m_sel_wrap.Count(), 0);
}

TEST(C4dScene, RefreshWrapsTakesEveryWrapOfASelectedNode)
{
    Tree t;
    t.scene.SyncAll();
    // A second wrap on B, and a selected node that has none.
    t.scene.MovePlatf(new C4dWrap(t.scene, Out<BaseDocument>(t.doc), Out<BaseObject>(t.b)), 16);
    Node* late = t.Add(Opolygon, "late", nullptr);
    for (Node* n : {t.a2, t.b, late})
        n->selected = true;
    t.scene.RefreshWraps();
    const std::vector<std::string> want = {"A2", "B", "B"};
    EXPECT_EQ(t.Selected(), want);
    EXPECT_NE(&t.scene.m_sel_wrap.Get(1).Obj(), &t.scene.m_sel_wrap.Get(2).Obj());
    EXPECT_EQ(t.scene.StatsC().m_refresh_wraps, 1);

    // A rebuild replaces the list.
    t.b->selected = false;
    t.scene.RefreshWraps();
    EXPECT_EQ(t.Selected(), std::vector<std::string>{"A2"});
}

// The selection list against every wrap of the list whose link leads to a
// selected node, in the host's order of the selection and the list's order of
// the wraps: plug-in objects and host nodes selected together, an undo that
// restores a changed object (its old object's wrap still links the node, the
// restored object has no wrap yet), a freed object brought back by an undo,
// and the syncs after them.
TEST(C4dScene, RefreshWrapsTakesWhatAWalkOfEveryWrapTakes)
{
    PluginTree t;
    const auto every_wrap = [&] {
        std::vector<const Wrap*> out;
        for (Node* n : H().Objects(t.doc)) {
            if (!n->selected)
                continue;
            for (int k = 0; k < t.scene.m_wrap.Count(); k++)
                if (static_cast<const C4dWrap&>(t.scene.m_wrap.Get(k).Obj()).NodeMP() == Out<BaseObject>(n))
                    out.push_back(&t.scene.m_wrap.Get(k).Obj());
        }
        return out;
    };
    const auto selected = [&] {
        std::vector<const Wrap*> out;
        for (int k = 0; k < t.scene.m_sel_wrap.Count(); k++)
            out.push_back(&t.scene.m_sel_wrap.Get(k).Obj());
        return out;
    };
    const auto named = [&](const std::string& name) {
        for (Node* n : H().Objects(t.doc))
            if (n->name == name)
                return n;
        return static_cast<Node*>(nullptr);
    };
    const auto undo = [&](Int32 type, const std::string& name) {
        Node* n = named(name);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(H().StartUndo(t.doc));
        ASSERT_TRUE(H().AddUndo(t.doc, type, n));
        if (type == UNDOTYPE_DELETEOBJ)
            H().FreeNode(n);
        ASSERT_TRUE(H().EndUndo(t.doc));
        ASSERT_TRUE(H().DoUndo(t.doc));
    };
    t.scene.SyncAll();
    struct Step {
        const char* what;
        std::vector<std::string> select;
        std::function<void()> change;
        std::size_t want;
    };
    const Step steps[] = {
        {"an object", {"O"}, [] {}, 1},
        {"objects and host nodes", {"P", "A2", "O"}, [] {}, 3},
        {"nothing", {}, [] {}, 0},
        {"an object changed and restored", {"O", "P"}, [&] { undo(UNDOTYPE_CHANGE, "O"); }, 2},
        {"the sync after it", {"O", "P"}, [&] { t.scene.SyncAll(); }, 2},
        {"a freed object brought back", {"P"}, [&] { undo(UNDOTYPE_DELETEOBJ, "P"); }, 1},
        {"the sync after that", {"P", "O"}, [&] { t.scene.SyncAll(); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (Node* n : H().Objects(t.doc))
            n->selected = false;
        for (const std::string& name : step.select)
            named(name)->selected = true;
        t.scene.RefreshWraps();
        EXPECT_EQ(selected(), every_wrap());
        EXPECT_EQ(selected().size(), step.want);
    }
}

TEST(C4dScene, FindPlatfWrapFindsTheValidHostNodeWrap)
{
    Tree t;
    t.scene.SyncAll();
    const SSlave<Wrap> found = FindPlatfWrap(t.scene, Out<BaseObject>(t.b1));
    ASSERT_TRUE(found.IsObj());
    EXPECT_EQ(&found.Obj(), &t.scene.m_platf_wrap.Get(5));
    Node* late = t.Add(Opolygon, "late", nullptr);
    EXPECT_FALSE(FindPlatfWrap(t.scene, Out<BaseObject>(late)).IsObj());
    EXPECT_ASRT(FindPlatfWrap(t.scene, nullptr), "FindPlatfWrap", "node!=nullptr");
}

TEST(C4dScene, ScanMaterialsListsTheDocumentsMaterialsInOrder)
{
    Tree t;
    Container<BMaterial> list;
    t.scene.ScanMaterials(list);
    EXPECT_TRUE(list.IsEmpty());
    for (const char* name : {"brick", "glass", "wood"}) {
        Node* m = H().NewMaterial(Mmaterial);
        m->name = name;
        H().InsertMaterial(t.doc, m, t.doc->mat_last);
    }
    t.scene.ScanMaterials(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CountMem(), 3);
    const std::vector<Node*> mats = H().Materials(t.doc);
    for (int i = 0; i < 3; i++) {
        auto& m = static_cast<C4dMaterial&>(list.GetM(i));
        EXPECT_EQ(std::string(m.m_value.String()), mats[static_cast<std::size_t>(i)]->name);
        EXPECT_EQ(m.LinkedMatMP(Out<BaseDocument>(t.doc)), Out<BaseMaterial>(mats[static_cast<std::size_t>(i)]));
    }
    EXPECT_ASRT(t.scene.ScanMaterials(list), "ScanMaterials", "out.IsEmpty()");

    list.DeleteItems();
    H().FreeNode(t.doc);
    t.scene.ScanMaterials(list);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace

} // namespace C4dScene_test
