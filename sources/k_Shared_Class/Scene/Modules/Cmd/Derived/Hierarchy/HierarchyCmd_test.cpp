#include "Scene/Modules/Cmd/Derived/Hierarchy/HierarchyCmd.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/HostModule.h"

namespace HierarchyCmd_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

constexpr Int32 kOrbakObj = 1037423;

// A document with a null "A" at the top and a material "Brick".
struct Doc {
    Document* doc = Module().host.NewDocument("hierarchy");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
    Node* a = Insert(H().NewObject(Onull, "A"), nullptr);
    Node* brick = NewBrick();

    Node* NewBrick()
    {
        Node* m = H().NewMaterial(Mmaterial);
        m->name = "Brick";
        H().InsertMaterial(doc, m, nullptr);
        return m;
    }

    Node* Insert(Node* op, Node* parent)
    {
        H().InsertObject(doc, op, parent, parent != nullptr ? parent->last : doc->last);
        return op;
    }

    Node* Textured(Node* op)
    {
        Node* tag = H().NewTag(Ttexture, 0);
        tag->material = brick->serial;
        H().InsertTag(op, tag, op->tag_last);
        return op;
    }

    Node* AddPlugin(const std::string& name, Node* parent)
    {
        Node* op = H().NewPluginObject(kOrbakObj);
        op->name = name;
        return Insert(op, parent);
    }

    template <class C>
    void Run(std::initializer_list<Node*> selected)
    {
        for (Node* n : selected)
            n->selected = true;
        C cmd;
        cmd.Execute(scene);
        H().Evaluate();
    }

    // The nodes of the document, depth first, as "name:type".
    std::vector<std::string> Tree() const
    {
        std::vector<std::string> out;
        Walk(doc->first, "", out);
        return out;
    }
    static void Walk(const Node* n, const std::string& indent, std::vector<std::string>& out)
    {
        for (; n != nullptr; n = n->next) {
            out.push_back(indent + n->name + ":" + std::to_string(n->type));
            Walk(n->first, indent + " ", out);
        }
    }

    static OrbakObj& Own(Node* n) { return static_cast<OrbakObj&>(NodeC4dObject(Out<BaseObject>(n))->GObjM()); }
    static int TextureTags(const Node* n)
    {
        int count = 0;
        for (const Node* t = n->tag_first; t != nullptr; t = t->next)
            count += t->type == Ttexture ? 1 : 0;
        return count;
    }
};

// A host mesh under A, collapsed: an own mesh object in its place with its
// name, texture tag and mesh in the tags, selected; the source is gone.
TEST(HierarchyCmd, CollapseReplacesAHostMeshInItsPlace)
{
    for (const bool generator : {true, false}) {
        SCOPED_TRACE(generator ? "cube generator" : "polygon object");
        Doc d;
        Node* src = d.Textured(d.Insert(generator ? H().NewObject(Ocube, "Cube") : H().MakeCubeMesh("Cube"), d.a));
        d.Run<CollapseCmd>({src});

        const std::vector<std::string> want = {"A:" + std::to_string(Onull), " Cube:" + std::to_string(kOrbakObj)};
        EXPECT_EQ(d.Tree(), want);
        Node* copy = d.a->first;
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->selected);
        EXPECT_EQ(Doc::TextureTags(copy), 1);
        OrbakObj& own = Doc::Own(copy);
        EXPECT_EQ(own.Points().m_value.Count(), 8);
        EXPECT_EQ(own.Polys().m_value.Count(), 6);
    }
}

// An own mesh object stays itself; its last built mesh goes back into its
// tags even when they were emptied since.
TEST(HierarchyCmd, CollapseKeepsAnOwnMeshObjectAndBakesItsMesh)
{
    Doc d;
    d.Run<CollapseCmd>({d.Insert(H().MakeCubeMesh("Cube"), nullptr)});
    Node* own = d.doc->first;
    ASSERT_EQ(own->type, kOrbakObj);
    own->selected = false;
    Doc::Own(own).PointsM().m_value.Reset();
    Doc::Own(own).PolysM().m_value.DeleteItems();

    const std::vector<std::string> before = d.Tree();
    d.Run<CollapseCmd>({own});
    EXPECT_EQ(d.Tree(), before);
    EXPECT_EQ(d.doc->first, own);
    EXPECT_EQ(Doc::Own(own).Points().m_value.Count(), 8);
    EXPECT_EQ(Doc::Own(own).Polys().m_value.Count(), 6);
}

// An own mesh object converted: a host polygon object of its mesh in its
// place, with its name and texture tag; a failed clone keeps the source and
// inserts nothing.
TEST(HierarchyCmd, ConvertReplacesAnObjectByAHostMeshUnlessTheCloneFails)
{
    for (const bool fault : {false, true}) {
        SCOPED_TRACE(fault ? "clone fault" : "clone");
        Doc d;
        d.Run<CollapseCmd>({d.Textured(d.Insert(H().MakeCubeMesh("Cube"), d.a))});
        Node* own = d.a->first;
        ASSERT_NE(own, nullptr);
        own->selected = false;
        const std::vector<std::string> before = d.Tree();
        if (fault)
            H().SetFault("GetClone", 1, false);
        d.Run<ConvertCmd>({own});
        H().SetFault("GetClone", 0, false);

        if (fault) {
            EXPECT_EQ(d.Tree(), before);
            EXPECT_EQ(d.a->first, own);
            continue;
        }
        const std::vector<std::string> want = {"A:" + std::to_string(Onull), " Cube:" + std::to_string(Opolygon)};
        EXPECT_EQ(d.Tree(), want);
        Node* copy = d.a->first;
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->selected);
        EXPECT_EQ(Doc::TextureTags(copy), 1);
        EXPECT_NE(H().Points(copy), nullptr);
    }
}

// Cleanup frees only top-level objects without geometry of their own: an
// own mesh object has its own, at the top or under a node; host nodes are
// not objects.
TEST(HierarchyCmd, CleanupKeepsParentedObjectsAndObjectsWithOwnGeometry)
{
    Doc d;
    Node* top = d.AddPlugin("Top", nullptr);
    Node* child = d.AddPlugin("Child", d.a);
    const std::vector<std::string> before = d.Tree();
    d.Run<CleanupCmd>({top, child, d.a});
    EXPECT_EQ(d.Tree(), before);
}

TEST(HierarchyCmd, ApplyNamesTheUndoStep)
{
    Doc d;
    ConvertCmd convert;
    CollapseCmd collapse;
    CleanupCmd cleanup;
    EXPECT_STREQ(convert.Apply(d.scene), "Convert");
    EXPECT_STREQ(collapse.Apply(d.scene), "Collapse");
    EXPECT_STREQ(cleanup.Apply(d.scene), "Cleanup");
}

} // namespace

} // namespace HierarchyCmd_test
