#include "C4D/PlatfC4d/C4dWrap.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dElements.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"

namespace C4dWrap_test {

namespace {

using orbak_host::Document;
using orbak_host::In;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

// Tags written as "uvw NAME", "sel NAME", "tex NAME MATERIAL RESTRICTION"
// (restriction "-" for none) or "phong NAME".
struct TagDoc {
    Document* doc = Module().host.NewDocument("tags");
    Node* m1 = Material("m1");
    Node* m2 = Material("m2");

    Node* Material(const std::string& name)
    {
        Node* m = H().NewMaterial(Mmaterial);
        m->name = name;
        H().InsertMaterial(doc, m, nullptr);
        return m;
    }

    Node* Object(const std::string& name, const std::vector<std::string>& tags)
    {
        Node* op = H().NewPolygonObject(3, 1);
        op->name = name;
        H().InsertObject(doc, op, nullptr, nullptr);
        for (const std::string& text : tags) {
            std::istringstream in(text);
            std::string kind, tag_name, mat, restriction;
            in >> kind >> tag_name >> mat >> restriction;
            const Int32 type = kind == "uvw" ? Tuvw : kind == "sel" ? Tpolygonselection : kind == "tex" ? Ttexture : Tphong;
            Node* tag = H().NewTag(type, type == Tuvw ? 1 : 0);
            tag->name = tag_name;
            if (type == Ttexture) {
                tag->material = H().FindMaterial(doc, mat)->serial;
                tag->data.SetString(TEXTURETAG_RESTRICTION, String(restriction == "-" ? "" : restriction.c_str()));
            }
            H().InsertTag(op, tag, op->tag_last);
        }
        return op;
    }

    // The point and polygon tags every polygon object has are left out.
    static std::vector<std::string> Tags(const Node* op)
    {
        std::vector<std::string> out;
        for (const Node* t = op->tag_first; t != nullptr; t = t->next) {
            switch (t->type) {
            case Tuvw:
                out.push_back("uvw " + t->name);
                break;
            case Tpolygonselection:
                out.push_back("sel " + t->name);
                break;
            case Ttexture: {
                const Node* m = H().Live(t->material);
                const std::string r = t->data.GetString(TEXTURETAG_RESTRICTION).Text();
                out.push_back("tex " + t->name + " " + (m ? m->name : "?") + " " + (r.empty() ? "-" : r));
                break;
            }
            case Tphong:
                out.push_back("phong " + t->name);
                break;
            default:
                break;
            }
        }
        return out;
    }
};

TEST(C4dWrap, CopyTagsByFlagWord)
{
    const std::vector<std::string> src = {"uvw U1", "sel S1", "tex T1 m1 S1", "uvw U2", "tex T2 m2 -"};
    const struct {
        const char* what;
        Int32 flags;
        std::vector<std::string> dst, want;
    } cases[] = {
        {"15 replaces UVW, selections and textures; textures after the first UVW",
         15,
         {"uvw D1", "tex DT m1 x", "phong P", "uvw D2"},
         {"uvw U1", "tex T1 m1 S1", "tex T2 m2 -", "sel S1", "uvw U2", "phong P"}},
        {"8 keeps a texture tag of the same material and restriction",
         8,
         {"uvw D1", "phong P", "tex DT m1 S1"},
         {"uvw D1", "phong P", "tex DT m1 S1", "tex T2 m2 -"}},
        {"8 places textures after the first UVW tag",
         8,
         {"phong P", "uvw D1", "uvw D2"},
         {"phong P", "uvw D1", "tex T1 m1 S1", "tex T2 m2 -", "uvw D2"}},
        {"8 without a UVW tag starts at the head",
         8,
         {"phong P"},
         {"tex T1 m1 S1", "tex T2 m2 -", "phong P"}},
        {"8 matches on material and restriction, not on either alone",
         8,
         {"tex DA m2 S1", "tex DB m1 -"},
         {"tex T1 m1 S1", "tex T2 m2 -", "tex DA m2 S1", "tex DB m1 -"}},
        {"11 keeps the target's textures and reuses a matching one",
         11,
         {"sel DS", "tex DT m2 -", "uvw D1"},
         {"uvw U1", "tex T1 m1 S1", "sel S1", "uvw U2", "tex DT m2 -"}},
        {"3 copies no texture tags",
         3,
         {"uvw D1", "tex DT m1 x"},
         {"uvw U1", "sel S1", "uvw U2", "tex DT m1 x"}},
        {"4 only removes texture tags",
         4,
         {"tex DA m1 x", "tex DB m2 y", "uvw D1", "tex DC m1 z"},
         {"uvw D1"}},
    };
    for (const auto& c : cases) {
        TagDoc d;
        Node* s = d.Object("src", src);
        Node* t = d.Object("dst", c.dst);
        C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), c.flags);
        EXPECT_EQ(TagDoc::Tags(t), c.want) << c.what;
        EXPECT_EQ(TagDoc::Tags(s), src) << c.what;
    }
}

TEST(C4dWrap, CopyTagsClonesARepeatedTextureTagOnce)
{
    TagDoc d;
    Node* s = d.Object("src", {"uvw U1", "tex T1 m1 S1", "tex T3 m1 S1", "tex T2 m2 -"});
    Node* t = d.Object("dst", {"uvw D1", "tex DT m1 S1"});
    C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), 15);
    const std::vector<std::string> want = {"uvw U1", "tex T1 m1 S1", "tex T2 m2 -"};
    EXPECT_EQ(TagDoc::Tags(t), want);
}

TEST(C4dWrap, CopyTagsLeavesOutARefusedClone)
{
    TagDoc d;
    Node* s = d.Object("src", {"uvw U1", "sel S1", "tex T1 m1 -"});
    Node* t = d.Object("dst", {"uvw D1"});
    H().SetFault("GetClone", 2, false);
    C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), 15);
    H().SetFault("GetClone", 0, false);
    const std::vector<std::string> want = {"uvw U1", "tex T1 m1 -"};
    EXPECT_EQ(TagDoc::Tags(t), want);
}

constexpr Int32 kOrbakObj = 1037423;

// A document with an own mesh object "O" holding a polygon object, a null
// and another own mesh object.
struct PluginDoc {
    Document* doc = Module().host.NewDocument("wraps");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
    Node* o = Insert(H().NewPluginObject(kOrbakObj), "O", nullptr);
    Node* mesh = Insert(H().NewPolygonObject(0, 0), "mesh", o);
    Node* null = Insert(H().NewObject(Onull, "null"), "null", o);
    Node* inner = Insert(H().NewPluginObject(kOrbakObj), "inner", o);

    Node* Insert(Node* n, const std::string& name, Node* parent)
    {
        n->name = name;
        H().InsertObject(doc, n, parent, parent != nullptr ? parent->last : nullptr);
        return n;
    }
    static C4dObject& Data(Node* n) { return *NodeC4dObject(Out<BaseObject>(n)); }
    C4dWrap& Make(Node* n) { return static_cast<C4dWrap&>(scene.MoveWrap(new C4dWrap(scene, Out<BaseDocument>(doc), Out<BaseObject>(n)), 16).ObjM()); }
};

TEST(C4dWrap, AnOwnMeshObjectIsReachedThroughItsPluginData)
{
    PluginDoc d;
    C4dWrap& wrap = d.Make(d.o);
    EXPECT_EQ(wrap.Type().e, 4);
    EXPECT_TRUE(wrap.IsValid());
    EXPECT_TRUE(wrap.HasGObj());
    C4dObject& data = PluginDoc::Data(d.o);
    EXPECT_EQ(&wrap.NodeObjM(), &data);
    EXPECT_EQ(wrap.GObjP(), data.GObjP());
    EXPECT_EQ(&wrap.GObjM(), data.GObjP());
    EXPECT_EQ(&static_cast<const C4dWrap&>(wrap).GObjC(), data.GObjP());
    EXPECT_EQ(data.GObjC().WrapSL().ObjP(), &wrap);
    EXPECT_EQ(std::string(wrap.GetName().String()), "O");

    EXPECT_EQ(d.Make(d.mesh).Type().e, 2);
    C4dWrap& null = d.Make(d.null);
    EXPECT_FALSE(null.HasGObj());
    EXPECT_ASRT(null.GObjP(), "GObjP", "m_platf_obj.IsObj()&&m_type.IsGObj()");
    EXPECT_ASRT(null.NodeObjM(), "NodeObjM", "C4dPluginDescTable::IsDerivedFromGObj(NodeMP()->GetType())");

    // The freed node takes its plug-in data with it.
    H().FreeNode(d.o);
    EXPECT_FALSE(wrap.IsValid());
    EXPECT_FALSE(wrap.HasGObj());
    EXPECT_ASRT(wrap.GObjM(), "GObjM", "m_platf_obj.IsObj()&&m_type.IsGObj()");
    EXPECT_ASRT(wrap.NodeObjM(), "NodeObjM", "IsValid()");
}

TEST(C4dWrap, ChildrenSLAnswersAWrapPerChildInHostOrder)
{
    PluginDoc d;
    C4dWrap& wrap = d.Make(d.o);
    C4dWrap& mesh = d.Make(d.mesh);
    const int before = d.scene.m_platf_wrap.Count();
    Container<SSlave<Wrap> > children = wrap.ChildrenSL();
    ASSERT_EQ(children.Count(), 3);
    // The mesh's wrap is found, the null's made, the inner object bound.
    EXPECT_EQ(children.Get(0).ObjP(), &mesh);
    EXPECT_EQ(d.scene.m_platf_wrap.Count(), before + 1);
    EXPECT_EQ(children.Get(1).ObjP(), &d.scene.m_platf_wrap.Get(before));
    EXPECT_EQ(children.Get(2).ObjP(), PluginDoc::Data(d.inner).GObjC().WrapSL().ObjP());
    EXPECT_EQ(children.Get(2).Obj().Type().e, 4);

    // Asked again, every child keeps its wrap.
    Container<SSlave<Wrap> > again = wrap.ChildrenSL();
    ASSERT_EQ(again.Count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(again.Get(i).ObjP(), children.Get(i).ObjP()) << i;
    EXPECT_EQ(d.scene.m_platf_wrap.Count(), before + 1);
    EXPECT_EQ(mesh.ChildrenSL().Count(), 0);
    H().FreeNode(d.o);
    EXPECT_EQ(wrap.ChildrenSL().Count(), 0);
}


// The calls of a mesh copy that the order rests on, since mark.
std::vector<std::string> MeshCopyCalls(std::size_t mark)
{
    std::vector<std::string> out;
    for (const std::string& c : orbak_testing::CallsSince(mark))
        for (const char* name : {"HostGeneralCall184", "PolygonObject::ResizeObject", "PolygonObject::SetSelectedEdges", "C4DAtom::Message"})
            if (c.rfind(std::string(name) + "(", 0) == 0)
                out.push_back(c);
    return out;
}

// Two quads sharing an edge, with one unshared side of each edge kind set.
Node* TwoQuads(Document* doc, const std::string& name)
{
    Node* n = H().NewPolygonObject(6, 2);
    n->name = name;
    H().InsertObject(doc, n, nullptr, nullptr);
    Vector* p = H().Points(n);
    for (int i = 0; i < 6; i++)
        p[i] = Vector(i % 3, i / 3, 0.5 * i);
    CPolygon* q = H().Polygons(n);
    q[0] = CPolygon(0, 1, 4, 3);
    q[1] = CPolygon(1, 2, 5, 4);
    n->edges[0].Set(0, true);
    n->edges[1].Set(4 + 2, true);
    n->edges[2].Set(3, true);
    return n;
}

TEST(CopyC4dMesh, CopiesArraysAndEdgeKindsInTheHostsOrder)
{
    Document* doc = Module().host.NewDocument("copy");
    Node* src = TwoQuads(doc, "src");
    Node* dst = H().NewPolygonObject(3, 1);
    dst->name = "dst";
    H().InsertObject(doc, dst, nullptr, nullptr);
    const std::size_t mark = H().Calls().size();
    CopyC4dMesh(Out<PolygonObject>(dst), Out<PolygonObject>(src));

    const std::vector<std::string> want = {
        "HostGeneralCall184(1, 1, 1)",
        "PolygonObject::ResizeObject(\"dst\", 6, 2, 2)=true",
        "PolygonObject::SetSelectedEdges(\"dst\", 1)",
        "PolygonObject::SetSelectedEdges(\"dst\", 2)",
        "PolygonObject::SetSelectedEdges(\"dst\", 0)",
        "C4DAtom::Message(\"dst\", 5)",
    };
    EXPECT_EQ(MeshCopyCalls(mark), want);
    ASSERT_EQ(H().PointCount(dst), 6);
    ASSERT_EQ(H().PolygonCount(dst), 2);
    EXPECT_EQ(std::memcmp(H().Points(dst), H().Points(src), 6 * sizeof(Vector)), 0);
    EXPECT_EQ(std::memcmp(H().Polygons(dst), H().Polygons(src), 2 * sizeof(CPolygon)), 0);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(dst->edges[k].Indices(), src->edges[k].Indices()) << k;
}

TEST(CopyC4dMesh, ARefusedResizeLeavesTheDestinationAsItWas)
{
    Document* doc = Module().host.NewDocument("copy");
    Node* src = TwoQuads(doc, "src");
    Node* dst = TwoQuads(doc, "dst");
    H().Points(dst)[0] = Vector(7, 7, 7);
    H().Polygons(dst)[1] = CPolygon(5, 4, 2, 1);
    dst->edges[0].Clear();
    const std::vector<Vector> pnts(H().Points(dst), H().Points(dst) + 6);
    const std::vector<CPolygon> polys(H().Polygons(dst), H().Polygons(dst) + 2);
    const std::size_t mark = H().Calls().size();
    H().SetFault("ResizeObject", 1, false);
    CopyC4dMesh(Out<PolygonObject>(dst), Out<PolygonObject>(src));
    H().SetFault("ResizeObject", 0, false);

    const std::vector<std::string> want = {"HostGeneralCall184(1, 1, 1)", "PolygonObject::ResizeObject(\"dst\", 6, 2, 2)=false"};
    EXPECT_EQ(MeshCopyCalls(mark), want);
    ASSERT_EQ(H().PointCount(dst), 6);
    EXPECT_EQ(std::memcmp(H().Points(dst), pnts.data(), 6 * sizeof(Vector)), 0);
    EXPECT_EQ(std::memcmp(H().Polygons(dst), polys.data(), 2 * sizeof(CPolygon)), 0);
    EXPECT_TRUE(dst->edges[0].Indices().empty());
}

TEST(C4dWrap, AGeneratorWithoutACacheHasItBuiltAndWrapsIt)
{
    PluginDoc d;
    Node* cube = d.Insert(H().NewObject(Ocube, "cube"), "cube", nullptr);
    ASSERT_EQ(cube->cache, nullptr);
    const std::size_t mark = H().Calls().size();
    C4dWrap& wrap = d.Make(cube);
    EXPECT_TRUE(orbak_testing::Logged(mark, "SendModelingCommand"));
    EXPECT_NE(cube->cache, nullptr);
    EXPECT_EQ(wrap.Type().e, 1);
    EXPECT_TRUE(wrap.Type().IsSnapObj());
    EXPECT_FALSE(wrap.Type().IsEditable());
}

// The node's box in the world as the host places its points: a wall turned
// upright (its host z along world -y), whose own points run 0..-2.5 in z.
TEST(C4dWrap, TheWorldBoxHoldsTheNodesPointsWhereTheHostPutsThem)
{
    PluginDoc d;
    Node* wall = d.Insert(H().NewPolygonObject(2, 0), "wall", nullptr);
    H().Points(wall)[0] = Vector(-4, -0.1, -2.5);
    H().Points(wall)[1] = Vector(0, 0.1, 0);
    Matrix m;
    m.off = Vector(4, 0, 0);
    m.v1 = Vector(1, 0, 0);
    m.v2 = Vector(0, 0, 1);
    m.v3 = Vector(0, -1, 0);
    H().SetMg(wall, m);
    const BBox<double> box = d.Make(wall).WorldBox();
    // off + v1 x + v2 y + v3 z of each point.
    const Vec3<double> lo(0, 0, -0.1), hi(4, 2.5, 0.1);
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(box.m_min[a], lo[a], 1e-12) << a;
        EXPECT_NEAR(box.m_max[a], hi[a], 1e-12) << a;
    }
}

TEST(C4dWrap, NamesParentsAndIdentity)
{
    PluginDoc d;
    C4dWrap& o = d.Make(d.o);
    C4dWrap& mesh = d.Make(d.mesh);
    C4dWrap& again = d.Make(d.mesh);
    EXPECT_TRUE(mesh.IsSameNode(again));
    EXPECT_FALSE(mesh.IsSameNode(o));

    // At the top level there is no parent.
    EXPECT_FALSE(o.HasParent());
    EXPECT_TRUE(o.ParentSL().IsEmpty());
    // A plug-in parent answers its object's wrap.
    EXPECT_TRUE(mesh.HasParent());
    EXPECT_EQ(mesh.ParentSL().ObjP(), &o);

    mesh.SetName(DynamicString<char>("renamed"));
    EXPECT_EQ(d.mesh->name, "renamed");
    mesh.SetName(DynamicString<char>(""));
    EXPECT_EQ(d.mesh->name, "renamed");
    EXPECT_EQ(std::string(mesh.GetName().String()), "renamed");

    H().FreeNode(d.mesh);
    EXPECT_FALSE(mesh.IsValid());
    EXPECT_TRUE(mesh.GetName().IsEmpty());
    EXPECT_FALSE(mesh.HasParent());
    EXPECT_TRUE(mesh.ParentSL().IsEmpty());
    mesh.SetName(DynamicString<char>("x"));
}

// A link kept from a dropped wrap whose node the host freed serves the next
// wrap as a fresh one would; an inner reuse leaves the links to the outer.
TEST(C4dWrap, ALinkKeptFromADroppedWrapFollowsOnlyItsNewNode)
{
    PluginDoc d;
    BaseDocument* doc = Out<BaseDocument>(d.doc);
    Node* gone = d.Insert(H().NewObject(Onull, "gone"), "gone", nullptr);
    const C4dWrapLinkReuse outer;
    auto* old_wrap = new C4dWrap(d.scene, doc, Out<BaseObject>(gone));
    {
        const C4dWrapLinkReuse inner;
        H().FreeNode(gone);
        EXPECT_FALSE(old_wrap->IsValid());
    }
    delete old_wrap;
    auto* first = new C4dWrap(d.scene, doc, Out<BaseObject>(d.null));
    auto* second = new C4dWrap(d.scene, doc, Out<BaseObject>(d.mesh));
    EXPECT_TRUE(first->IsValid());
    EXPECT_EQ(first->NodeMP(), Out<BaseObject>(d.null));
    EXPECT_EQ(second->NodeMP(), Out<BaseObject>(d.mesh));
    delete first;
    delete second;
}

TEST(C4dWrap, IsNodeExcludedByTheHostsObjectTestAndStateBits)
{
    const struct {
        bool call1624;
        Int32 bits;
        bool excluded;
    } cases[] = {{false, 2, true}, {true, 0, true}, {true, 2, false}, {true, 3, false}, {true, 1, true}};
    PluginDoc d;
    C4dWrap& wrap = d.Make(d.mesh);
    for (const auto& c : cases) {
        d.mesh->call1624 = c.call1624;
        d.mesh->bits = c.bits;
        EXPECT_EQ(wrap.IsNodeExcluded(), c.excluded) << c.call1624 << " " << c.bits;
    }
    H().FreeNode(d.mesh);
    EXPECT_FALSE(wrap.IsNodeExcluded());
}

TEST(C4dWrap, HierarchyChangesRecordTheirNodes)
{
    PluginDoc d;
    C4dWrap& o = d.Make(d.o);
    C4dWrap& mesh = d.Make(d.mesh);
    Node* loose = d.Insert(H().NewPolygonObject(0, 0), "loose", nullptr);
    C4dWrap& gone = d.Make(loose);
    H().FreeNode(loose);
    d.scene.UndoM().UndoStarted(d.scene, "Step", "Test");

    // An invalid child is refused before anything is recorded.
    EXPECT_FALSE(o.AttachChild(gone));
    EXPECT_TRUE(d.doc->undo_building.empty());
    EXPECT_FALSE(o.DetachFromParent());
    EXPECT_TRUE(d.doc->undo_building.empty());

    Matrix local;
    local.off = Vector(1, 2, 3);
    d.mesh->ml = local;
    Matrix placed;
    placed.off = Vector(10, 0, 0);
    d.o->ml = placed;
    ASSERT_TRUE(mesh.DetachFromParent());
    EXPECT_EQ(d.mesh->parent, d.doc);
    EXPECT_EQ(d.mesh->ml.off.x, 1);
    EXPECT_EQ(d.mesh->ml.off.z, 3);
    EXPECT_FALSE(mesh.HasParent());
    ASSERT_EQ(d.doc->undo_building.size(), 2u);
    EXPECT_EQ(d.doc->undo_building[0].serial, d.mesh->serial);
    EXPECT_EQ(d.doc->undo_building[1].serial, d.o->serial);

    ASSERT_TRUE(o.AttachChild(mesh));
    EXPECT_EQ(d.mesh->parent, d.o);
    EXPECT_EQ(mesh.ParentSL().ObjP(), &o);
    EXPECT_EQ(d.doc->undo_building.size(), 4u);
    d.scene.UndoM().UndoEnded(d.scene, "Step", "Test");
}

TEST(C4dWrap, SetPlatfObjCSysRecordsOnlyInAnOpenStep)
{
    PluginDoc d;
    C4dWrap& mesh = d.Make(d.mesh);
    CSys<double> cs = mesh.GetPlatfObjCSys();
    cs.m_o = Vec3<double>(4, 5, 6);
    mesh.SetPlatfObjCSys(cs, true);
    EXPECT_TRUE(d.doc->undo_building.empty());
    EXPECT_EQ(mesh.GetPlatfObjCSys().m_o.y, 5);
    EXPECT_EQ(mesh.GetPlatfObjCSys().m_k.z, cs.m_k.z);

    d.scene.UndoM().UndoStarted(d.scene, "Step", "Test");
    cs.m_o = Vec3<double>(7, 8, 9);
    mesh.SetPlatfObjCSys(cs, false);
    EXPECT_TRUE(d.doc->undo_building.empty());
    // Where the node is already, nothing changes and nothing is recorded.
    mesh.SetPlatfObjCSys(cs, true);
    EXPECT_TRUE(d.doc->undo_building.empty());
    cs.m_o = Vec3<double>(1, 2, 3);
    mesh.SetPlatfObjCSys(cs, true);
    EXPECT_EQ(d.doc->undo_building.size(), 1u);
    EXPECT_EQ(mesh.GetPlatfObjCSys().m_o.z, 3);
    d.scene.UndoM().UndoEnded(d.scene, "Step", "Test");
}

TEST(C4dWrap, ClonesAndFreesNodes)
{
    PluginDoc d;
    C4dWrap& mesh = d.Make(d.mesh);
    d.scene.UndoM().UndoStarted(d.scene, "Step", "Test");
    s_platf_node_changed = false;
    SSlave<Wrap> clone = mesh.ClonePlatfNode(16);
    ASSERT_TRUE(clone.IsObj());
    EXPECT_TRUE(s_platf_node_changed);
    auto& c = static_cast<C4dWrap&>(clone.ObjM());
    EXPECT_NE(c.NodeMP(), mesh.NodeMP());
    // Beside its source, under the same parent.
    EXPECT_EQ(c.NodeMP()->GetUp(), mesh.NodeMP()->GetUp());
    EXPECT_EQ(c.NodeMP()->GetPred(), mesh.NodeMP());
    EXPECT_EQ(c.Type().e, 2);
    ASSERT_EQ(d.doc->undo_building.size(), 1u);
    EXPECT_EQ(d.doc->undo_building[0].type, UNDOTYPE_NEWOBJ);

    // A plug-in clone answers its object's wrap.
    C4dWrap& o = d.Make(d.o);
    SSlave<Wrap> oc = o.ClonePlatfNode(16);
    ASSERT_TRUE(oc.IsObj());
    EXPECT_EQ(oc.Obj().Type().e, 4);
    EXPECT_NE(&oc.Obj(), &o);

    s_platf_node_changed = false;
    EXPECT_TRUE(C4dWrap::FreePlatfNode(clone));
    EXPECT_TRUE(s_platf_node_changed);
    EXPECT_FALSE(clone.Obj().IsValid());
    EXPECT_EQ(d.doc->undo_building.back().type, UNDOTYPE_DELETEOBJ);
    s_platf_node_changed = false;
    EXPECT_FALSE(C4dWrap::FreePlatfNode(clone));
    EXPECT_FALSE(s_platf_node_changed);
    d.scene.UndoM().UndoEnded(d.scene, "Step", "Test");
    H().FreeNode(d.mesh);
    EXPECT_ASRT(mesh.ClonePlatfNode(16), "ClonePlatfNode", "\"Invalid wrap!\" && false");
}


constexpr std::uint64_t kOrbakObjKey = 0x41c9f63780a4fbac;

// A sink whose host polygon object holds one square, built on wrap.
struct SquareSink {
    C4dElements sink;

    explicit SquareSink(Wrap& wrap)
    {
        const Vec3<double> pnts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (const Vec3<double>& p : pnts)
            sink.m_pntpos.AddItemToArray(p, 8);
        PlatfQuad f;
        for (int k = 0; k < 4; k++)
            f.m_pnt[k] = k;
        sink.quad.AddItemToArray(f, 8);
        sink.BeginBuild(wrap);
        EXPECT_TRUE(sink.BuildEnd());
    }
};

TEST(C4dWrap, MeshesGoBetweenNodesAndSinks)
{
    PluginDoc d;
    C4dWrap& mesh = d.Make(d.mesh);
    SquareSink square(mesh);
    ASSERT_TRUE(square.sink.IsMeshOut());
    ASSERT_TRUE(mesh.ImportPlatfMeshFromElemOut(square.sink));
    EXPECT_EQ(H().PointCount(d.mesh), 4);
    EXPECT_EQ(H().PolygonCount(d.mesh), 1);

    // The node's mesh back into a sink's build side.
    C4dElements in;
    mesh.ExportPlatfMeshToElemIn(in);
    EXPECT_EQ(in.m_pntpos.m_count, 4);
    EXPECT_EQ(in.quad.m_count, 1);

    EXPECT_ASRT(d.Make(d.null).ImportPlatfMeshFromElemOut(square.sink), "ImportPlatfMeshFromElemOut", "Type() == e_Wrap::meshM");
    H().FreeNode(d.mesh);
    EXPECT_FALSE(mesh.ImportPlatfMeshFromElemOut(square.sink));
}

TEST(C4dWrap, InsertClonedMeshOutRecordsInsertsAndNames)
{
    PluginDoc d;
    SquareSink square(d.Make(d.null));
    d.scene.UndoM().UndoStarted(d.scene, "Step", "Test");
    const std::size_t before = H().Objects(d.doc).size();
    std::size_t mark = H().Calls().size();
    SSlave<C4dWrap> made = C4dWrap::InsertClonedMeshOut(d.scene, square.sink, DynamicString<char>("Copy"), 16);
    ASSERT_TRUE(made.IsObj());
    EXPECT_EQ(made.Obj().Type().e, 2);
    EXPECT_EQ(std::string(made.Obj().GetName().String()), "Copy");
    EXPECT_FALSE(made.Obj().HasParent());
    EXPECT_EQ(H().Objects(d.doc).size(), before + 1);
    EXPECT_EQ(H().PointCount(In(made.Obj().NodeMP())), 4);
    ASSERT_EQ(d.doc->undo_building.size(), 1u);
    EXPECT_EQ(d.doc->undo_building[0].type, UNDOTYPE_NEWOBJ);
    EXPECT_TRUE(orbak_testing::Logged(mark, "C4DAtom::Message"));

    // A refused clone makes nothing at all.
    const int wraps = d.scene.m_wrap.Count();
    mark = H().Calls().size();
    H().SetFault("GetClone", 1, false);
    EXPECT_TRUE(C4dWrap::InsertClonedMeshOut(d.scene, square.sink, DynamicString<char>("None"), 16).IsEmpty());
    H().SetFault("GetClone", 0, false);
    EXPECT_EQ(H().Objects(d.doc).size(), before + 1);
    EXPECT_EQ(d.doc->undo_building.size(), 1u);
    EXPECT_EQ(d.scene.m_wrap.Count(), wraps);
    for (const char* call : {"BaseDocument::AddUndo", "BaseDocument::InsertObject", "BaseList2D::SetName"})
        EXPECT_FALSE(orbak_testing::Logged(mark, call)) << call;
    d.scene.UndoM().UndoEnded(d.scene, "Step", "Test");
}

TEST(C4dWrap, CreateGObjMakesANamedObjectWithItsWrap)
{
    PluginDoc d;
    d.scene.UndoM().UndoStarted(d.scene, "Step", "Test");
    const std::size_t before = H().Objects(d.doc).size();
    SSlave<C4dWrap> made = C4dWrap::CreateGObj(d.scene, DynamicString<char>("Made"), kOrbakObjKey, 16);
    ASSERT_TRUE(made.IsObj());
    EXPECT_EQ(made.Obj().Type().e, 4);
    EXPECT_EQ(std::string(made.Obj().GetName().String()), "Made");
    EXPECT_EQ(&made.Obj().NodeObjM().GObjC(), made.ObjM().GObjP());
    EXPECT_EQ(H().Objects(d.doc).size(), before + 1);

    // The host refusing the object answers an empty reference.
    H().SetFault("allocation", 1, false);
    EXPECT_TRUE(C4dWrap::CreateGObj(d.scene, DynamicString<char>("None"), kOrbakObjKey, 16).IsEmpty());
    H().SetFault("allocation", 0, false);
    EXPECT_EQ(H().Objects(d.doc).size(), before + 1);
    d.scene.UndoM().UndoEnded(d.scene, "Step", "Test");
}

} // namespace

} // namespace C4dWrap_test
