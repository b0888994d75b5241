#include "C4D/PlatfC4d/C4dScene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dWrap.h"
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

} // namespace

} // namespace C4dScene_test
