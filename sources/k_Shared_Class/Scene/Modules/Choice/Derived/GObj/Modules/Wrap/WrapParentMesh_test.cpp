#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/SolidsTesting.h"

namespace WrapParentMesh_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

const std::vector<V> kQuadPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<std::vector<int> > kQuad{{0, 1, 2, 3}};

CSys<double> At(const V& o)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = o;
    return cs;
}

// A parent at (10, 0, 0) holding the unit quad, a host polygon object (kind
// 2) or a plug-in object with the quad as its own mesh (kind 3), and a
// plug-in child at (0, 5, 0) under it (or alone).
struct World {
    explicit World(bool with_parent, int parent_kind = 2)
    {
        parent = doc.Add("Parent", parent_kind);
        doc.Node(parent).pnts = kQuadPnts;
        doc.Node(parent).faces = kQuad;
        doc.Node(parent).matrix = At(V(10, 0, 0));
        child = doc.Add("Child", 3, with_parent ? parent : -1);
        doc.Node(child).matrix = At(V(0, 5, 0));
        scene.SyncAll();
        if (parent_kind == 3) {
            EXPECT_TRUE(BuildObjMesh(doc.Obj(parent), scene.WrapOf(parent).ObjM(), kQuadPnts, kQuad));
        }
    }
    Wrap& Child() { return scene.WrapOf(child).ObjM(); }
    QuadElem& ChildSink() { return doc.Obj(child).m_sink; }
    // The sink input holds one stray quad.
    void FillSinkIn() { AddFacesToSinkIn(ChildSink(), kQuadPnts, kQuad); }

    FakeDoc doc;
    TestScene scene{doc};
    int parent = -1;
    int child = -1;
};



void ExpectQuadAt(const Polys& mesh, const V& shift)
{
    ASSERT_EQ(mesh.m_pnts.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_pos, kQuadPnts[i] + shift) << i;
}

} // namespace

// Mode 1 keeps the parent's frame, 2 goes into the child's, 0 into world;
// the box tree follows the moved points.
TEST(ParentMesh, LoadParentMeshPutsTheVolumesInTheFrameOfTheMode)
{
    World w(true);
    const struct {
        int mode;
        V shift;
        bool topo;
    } cases[] = {{1, V(0, 0, 0), true}, {2, V(10, -5, 0), true}, {0, V(10, 0, 0), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::unique_ptr<GObj> target(GObj::GObjComplete(&w.ChildSink()));
        ASSERT_TRUE(Wrap::LoadParentMesh(w.Child(), *target, c.mode, 0));
        ASSERT_EQ(target->m_volumes.Count(), 1);
        const CutEdg& vol = target->m_volumes.obj.Get(0);
        ExpectQuadAt(vol, c.shift);
        const BBox<double>& box = target->m_volumes.objBB.Get(0).m_box;
        EXPECT_NEAR(box.m_min.x, c.shift.x, 1e-9);
        EXPECT_NEAR(box.m_max.y, 1 + c.shift.y, 1e-9);
        EXPECT_EQ(vol.poltop.IsTopoPntPolI(), c.topo);
    }
}

// A parent whose frame is of the other hand than the world's (as every host
// node's frame is) holds a closed box facing out: in the world its volume
// still faces out, and in a child's frame of that same hand too.
TEST(ParentMesh, ABoxUnderAMirroredFrameStillFacesOut)
{
    World w(true);
    const Solid box = Prism(4, 0, 0, 1, 0.5, 0, 1);
    std::vector<V> pnts(box.pts.begin(), box.pts.end());
    w.doc.Node(w.parent).pnts = pnts;
    w.doc.Node(w.parent).faces = box.faces;
    CSys<double> mirrored = At(V(10, 0, 0));
    mirrored.m_k = V(0, 0, -1);
    w.doc.Node(w.parent).matrix = mirrored;
    CSys<double> child = At(V(0, 5, 0));
    child.m_k = V(0, 0, -1);
    w.doc.Node(w.child).matrix = child;
    w.scene.SyncAll();
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<GObj> target(GObj::GObjComplete(&w.ChildSink()));
        ASSERT_TRUE(Wrap::LoadParentMesh(w.Child(), *target, mode, 0));
        ASSERT_EQ(target->m_volumes.Count(), 1);
        // The square of radius 1 (area 2) one high.
        EXPECT_NEAR(Enclosed(target->m_volumes.obj.Get(0)), 2.0, 1e-9);
    }
}

// Source 1 takes the parent's pick object: a plug-in parent with geometry
// of its own is its own pick object.
TEST(ParentMesh, LoadParentMeshFromThePickObjectOfAPlugInParent)
{
    World w(true, 3);
    std::unique_ptr<GObj> target(GObj::GObjComplete(&w.ChildSink()));
    ASSERT_TRUE(Wrap::LoadParentMesh(w.Child(), *target, 2, 1));
    ASSERT_EQ(target->m_volumes.Count(), 1);
    ExpectQuadAt(target->m_volumes.obj.Get(0), V(10, -5, 0));
}

// Source 2 takes a plug-in parent's own mesh, not the host's form of it
// (which its modifiers cut); a host parent has only its host mesh.
TEST(ParentMesh, LoadParentMeshOfSource2IsAPlugInParentsOwnMesh)
{
    World w(true, 3);
    // The own mesh moved after the host took its form.
    w.doc.Obj(w.parent).m_polys.CsToWorld(At(V(0, 0, 7)));
    for (const int source : {0, 2}) {
        SCOPED_TRACE(source);
        std::unique_ptr<GObj> target(GObj::GObjComplete(&w.ChildSink()));
        ASSERT_TRUE(Wrap::LoadParentMesh(w.Child(), *target, 1, source));
        ASSERT_EQ(target->m_volumes.Count(), 1);
        ExpectQuadAt(target->m_volumes.obj.Get(0), V(0, 0, source == 2 ? 7 : 0));
    }
    World host(true);
    std::unique_ptr<GObj> target(GObj::GObjComplete(&host.ChildSink()));
    ASSERT_TRUE(Wrap::LoadParentMesh(host.Child(), *target, 1, 2));
    ASSERT_EQ(target->m_volumes.Count(), 1);
    ExpectQuadAt(target->m_volumes.obj.Get(0), V(0, 0, 0));
}

TEST(ParentMesh, LoadParentMeshWithoutParentOrWithAnUnknownSourceTouchesNothing)
{
    for (bool with_parent : {false, true}) {
        SCOPED_TRACE(with_parent);
        World w(with_parent);
        w.FillSinkIn();
        std::unique_ptr<GObj> target(GObj::GObjComplete(&w.ChildSink()));
        EXPECT_FALSE(Wrap::LoadParentMesh(w.Child(), *target, 2, with_parent ? 3 : 0));
        EXPECT_EQ(w.ChildSink().PntCount(), 4);
        EXPECT_EQ(w.ChildSink().ElemCount(), 1);
        EXPECT_EQ(target->m_volumes.Count(), 0);
    }
}

TEST(ParentMesh, AllocParentMeshObjHoldsTheParentsMeshInTheChildsFrame)
{
    World w(true);
    // The host box of a diagonal of length 1.
    w.doc.Node(w.parent).box = Box(V(0, 0, 0), V(0.6, 0.8, 0));
    SObject<GObj> obj;
    double tol = -1;
    Wrap::AllocParentMeshObj(w.Child(), obj, tol);
    EXPECT_DOUBLE_EQ(tol, 0.0001);
    ASSERT_TRUE(obj.IsObj());
    EXPECT_EQ(obj.Obj().ElemP(), &w.ChildSink());
    EXPECT_EQ(obj.Obj().m_polys.m_pols.Count(), 1);
    ExpectQuadAt(obj.Obj().m_polys, V(10, -5, 0));
}

// A parent whose node has no mesh (an empty box) gives no object, as no
// parent does; the tolerance stays as it was.
TEST(ParentMesh, AllocParentMeshObjWithoutParentOrParentMeshMakesNothing)
{
    for (bool with_parent : {false, true}) {
        SCOPED_TRACE(with_parent);
        World w(with_parent);
        w.doc.Node(w.parent).box = BBox<double>();
        SObject<GObj> obj;
        double tol = -1;
        Wrap::AllocParentMeshObj(w.Child(), obj, tol);
        EXPECT_TRUE(obj.IsEmpty());
        EXPECT_EQ(tol, -1);
    }
}

} // namespace WrapParentMesh_test
