#include "C4D/PlatfC4d/C4dScene.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/AsrtDeath.h"
#include "platform/host/sim/Views.h"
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

    // A host-node wrap whose node stays is kept, as a new one: what was kept
    // on its side goes.
    SSlave<Wrap> old(&t.scene.m_platf_wrap.GetM(1));
    old.ObjM().BuffM().SetSnapCSys(CSys<double>());
    t.scene.SyncAll();
    EXPECT_EQ(t.Wraps(), want);
    EXPECT_EQ(t.scene.m_platf_wrap.Count(), 6);
    ASSERT_TRUE(old.IsObj());
    EXPECT_EQ(&old.Obj(), &t.scene.m_platf_wrap.Get(1));
    EXPECT_EQ(old.ObjM().BuffP(), nullptr);
    EXPECT_EQ(t.scene.StatsC().m_sync_all, 2);

    // The wrap of a freed node goes.
    H().FreeNode(t.a2);
    t.scene.SyncAll();
    const std::vector<std::string> left = {"A", "A1", "A1a", "B", "B1"};
    EXPECT_EQ(t.Wraps(), left);
    EXPECT_TRUE(old.IsObj());
}

// A sync that keeps the wraps of the nodes it meets again against a new
// scene's first sync of the same document, after each of a seeded run of
// changes to the tree: the same nodes in the same order with the same wrap
// types, every wrap's entry of the snap index placed where its slave
// stands, and the same snap candidates under the cursor in a top view, the
// index's against a whole walk's. A sync over an unchanged tree keeps every
// wrap.
TEST(C4dScene, SyncAllKeepsWhatANewScenesSyncMakes)
{
    Document* doc = H().NewDocument("kept");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
    orbak_host::View& view = orbak_host::ViewOf(H(), doc);
    orbak_host::ViewCamera camera;
    orbak_host::AxisCamera(CAMERA_TOP, camera);
    camera.scale = 0.05;
    camera.eye = {-50 * camera.forward[0], -50 * camera.forward[1], -50 * camera.forward[2]};
    view.camera = camera;
    view.code = CAMERA_TOP;
    view.is_default = false;
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&view);

    std::mt19937 rng(7);
    std::vector<Node*> nodes;
    const auto pick = [&]() -> Node* {
        std::vector<Node*> in;
        for (Node* n : H().Objects(doc))
            in.push_back(n);
        return in.empty() ? nullptr : in[rng() % in.size()];
    };
    const auto add = [&] {
        const int kind = static_cast<int>(rng() % 4);
        Node* n = kind == 0 ? H().NewObject(Onull, "null") : kind == 1 ? H().NewObject(Ocube, "cube") : H().MakeCubeMesh("mesh");
        n->name += std::to_string(nodes.size());
        n->ml.off = Vector(double(rng() % 20) - 10, 0, double(rng() % 20) - 10);
        Node* parent = rng() % 3 == 0 ? pick() : nullptr;
        H().InsertObject(doc, n, parent, parent != nullptr ? parent->last : doc->last);
        nodes.push_back(n);
    };
    for (int i = 0; i < 40; i++)
        add();
    const auto names = [](const Container<SSlave<Wrap> >& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); i++)
            out.push_back(std::string(list.Get(i).Obj().GetName().String()) + " " + std::to_string(list.Get(i).Obj().Type().e));
        return out;
    };
    const auto collect = [&](C4dScene& s, const Vec3<double>& pixel) {
        auto& vp = static_cast<C4dViewport&>(s.ViewportM());
        vp.Setup(bd, Vec3<double>());
        static_cast<C4dEvent&>(s.EventM()).Setup(pixel, 0, 0, nullptr, Out<BaseDocument>(doc), bd, &vp);
        Container<SSlave<Wrap> > out;
        s.CollectSnapWraps(out, 0.5);
        return names(out);
    };
    enum Change { kNone, kAdd, kFree, kMove, kShift, kRefuse, kChanges };
    int kept_all = 0, collected = 0;
    scene.SyncAll();
    for (int step = 0; step < 60; step++) {
        const int change = step % 7 == 0 ? kNone : static_cast<int>(rng() % kChanges);
        SCOPED_TRACE(testing::Message() << "step " << step << " change " << change);
        std::vector<const Wrap*> before;
        for (int i = 0; i < scene.m_platf_wrap.Count(); i++)
            before.push_back(&scene.m_platf_wrap.Get(i));
        Node* n = pick();
        if (change == kAdd || n == nullptr) {
            add();
        } else if (change == kFree) {
            H().FreeNode(n);
        } else if (change == kMove) {
            Node* to = pick();
            bool inside = false;
            for (Node* up = to; up != nullptr && up != doc; up = up->parent)
                inside = inside || up == n;
            if (!inside)
                H().InsertObject(doc, n, to, to->last);
        } else if (change == kShift) {
            n->ml.off = Vector(double(rng() % 20) - 10, 0, double(rng() % 20) - 10);
            H().SetDirty(n);
        } else if (change == kRefuse) {
            n->call1624 = !n->call1624;
        }
        H().Evaluate();
        scene.SyncAll();
        C4dScene fresh(Out<BaseDocument>(doc));
        fresh.SyncAll();
        ASSERT_EQ(names(scene.m_wrap), names(fresh.m_wrap));
        for (int i = 0; i < scene.m_wrap.Count(); i++) {
            const int pos = scene.m_snap_index.Pos(scene.m_wrap.Get(i).Obj());
            EXPECT_TRUE(pos == i || pos == -2) << i;
        }
        if (change == kNone) {
            std::vector<const Wrap*> after;
            for (int i = 0; i < scene.m_platf_wrap.Count(); i++)
                after.push_back(&scene.m_platf_wrap.Get(i));
            EXPECT_EQ(after, before);
            kept_all++;
        }
        for (int ray = 0; ray < 4; ray++) {
            const Vec3<double> pixel(320 + double(rng() % 400) - 200, 240 + double(rng() % 400) - 200, 0);
            const std::vector<std::string> indexed = collect(scene, pixel);
            scene.m_snap_index.WalkAll(true);
            EXPECT_EQ(indexed, collect(scene, pixel));
            scene.m_snap_index.WalkAll(false);
            EXPECT_EQ(indexed, collect(fresh, pixel));
            collected += !indexed.empty();
        }
    }
    EXPECT_GT(kept_all, 5);
    EXPECT_GT(collected, 40);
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

    // The object wraps stay; the host-node wraps come after them, in the
    // order of the walk.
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
