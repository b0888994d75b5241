#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestElements.h"

namespace WrapBuff_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

const std::vector<Vec3<double> > kQuadPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<std::vector<int> > kQuad{{0, 1, 2, 3}};

// What a move utility does inside a bracket: every point of the edited mesh
// one unit along x, written as a new mesh in place of the old.
void MoveByOne(GObj& obj)
{
    obj.ElemM().DeleteAllElems();
    Points<double>& pnts = obj.m_polys.m_pnts;
    for (int i = 0; i < pnts.PntsArray().Count(); i++) {
        Pnt<double>& p = pnts.PntsArrayM().GetM(i);
        p.AllocNew(p.m_pos + Vec3<double>(1, 0, 0));
    }
    obj.ElemM().WritePolys(obj.m_polys.m_pols, obj.m_polys.m_uvmaps, nullptr);
}

double MinX(const std::vector<Vec3<double> >& pnts)
{
    double x = pnts.at(0).x;
    for (const Vec3<double>& p : pnts)
        x = std::min(x, p.x);
    return x;
}

double MinX(const GObj& obj)
{
    const Points<double>& pnts = obj.m_polys.m_pnts;
    double x = pnts.PntsArray().Get(0).m_pos.x;
    for (int i = 0; i < pnts.PntsArray().Count(); i++)
        x = std::min(x, pnts.PntsArray().Get(i).m_pos.x);
    return x;
}

class WrapBuffTest : public ::testing::Test {
protected:
    // A host polygon object holding the unit quad, or an own mesh object
    // built with it.
    Wrap& PolygonObject()
    {
        const int n = doc.Add("Mesh", 2);
        doc.Node(n).pnts = kQuadPnts;
        doc.Node(n).faces = kQuad;
        scene.SyncAll();
        return scene.WrapOf(n).ObjM();
    }
    Wrap& OwnMeshObject(int& n)
    {
        n = doc.Add("Own", 4);
        scene.SyncAll();
        Wrap& wrap = scene.WrapOf(n).ObjM();
        EXPECT_TRUE(BuildObjMesh(doc.Obj(n), wrap, kQuadPnts, kQuad));
        return wrap;
    }
    // One bracket of a drag.
    void MoveBracket(Wrap& wrap)
    {
        SSlave<GObj> obj = wrap.BuffM().BeginEditByUtil(20);
        ASSERT_TRUE(obj.IsObj());
        MoveByOne(obj.ObjM());
        wrap.BuffM().EndEditByUtil();
    }

    FakeDoc doc;
    TestScene scene{doc};
};

} // namespace

// Every bracket of a drag starts from the mesh as it was before the first,
// so two moves by one leave the mesh moved by one; once the focus ends, the
// next bracket starts from the node's mesh as it is then.
TEST_F(WrapBuffTest, BracketsOfOneEditStartFromTheMeshBeforeIt)
{
    int n = 0;
    Wrap& wrap = OwnMeshObject(n);
    TestObj& obj = doc.Obj(n);
    const int stored = StoredOrbakObjGeoms();
    MoveBracket(wrap);
    EXPECT_EQ(MinX(obj), 1);
    MoveBracket(wrap);
    EXPECT_EQ(MinX(obj), 1);
    EXPECT_EQ(obj.m_polys.m_pols.Count(), 1);
    // The result is the object's sink input, stored into its tags each time.
    EXPECT_EQ(obj.m_sink.PntCount(), 4);
    EXPECT_EQ(obj.m_sink.m_pntpos.Get(0).x, 1);
    EXPECT_EQ(StoredOrbakObjGeoms(), stored + 2);

    // The host rebuilds the object from its mesh before the next edit.
    wrap.BuffM().EndFocusEdit();
    ASSERT_TRUE(WriteObjOut(obj, wrap));
    MoveBracket(wrap);
    EXPECT_EQ(MinX(obj), 2);
}

// A host polygon object is edited through a copy of its mesh, and the end of
// each bracket replaces the node's mesh; the next bracket starts again from
// the first one's mesh until the side data is freed.
TEST_F(WrapBuffTest, PolygonObjectGetsTheEditedMeshBack)
{
    Wrap& wrap = PolygonObject();
    FakeNode& node = doc.Node(0);
    scene.UndoM().UndoStarted(scene, "Move", "test");
    scene.log.clear();
    SSlave<GObj> copy = wrap.BuffM().BeginEditByUtil(20);
    // The change is announced where it is written back.
    EXPECT_TRUE(scene.log.empty());
    ASSERT_TRUE(copy.IsObj());
    EXPECT_FALSE(copy->WrapSL().IsObj());
    EXPECT_EQ(copy->m_polys.m_pols.Count(), 1);
    MoveByOne(copy.ObjM());
    wrap.BuffM().EndEditByUtil();
    EXPECT_EQ(scene.log, std::vector<std::string>{"WrapMeshWillBeModified"});
    EXPECT_EQ(node.imports, 1);
    ASSERT_EQ(node.pnts.size(), 4u);
    EXPECT_EQ(MinX(node.pnts), 1);
    ASSERT_EQ(node.faces.size(), 1u);
    EXPECT_EQ(node.faces[0].size(), 4u);

    MoveBracket(wrap);
    EXPECT_EQ(MinX(node.pnts), 1);
    wrap.BuffM().FreeFocusEdit();
    MoveBracket(wrap);
    EXPECT_EQ(MinX(node.pnts), 2);
    EXPECT_EQ(node.imports, 3);
}

// The cut bracket keeps the host mesh's copy with its volumes from one
// bracket of an edit to the next; other flags, another utility's bracket, the
// end of the focus or a cut that gave a volume its cutter's UV maps make it
// anew. A flag set on the copy tells which: a new copy has none.
TEST_F(WrapBuffTest, CutBracketsKeepTheCopyWhileItIsAsBuilt)
{
    Wrap& wrap = PolygonObject();
    WrapBuff& buff = wrap.BuffM();
    const auto cut_bracket = [&](int flags, bool mark) {
        GObj& copy = buff.BeginCutByUtil(flags).ObjM();
        const bool kept = copy.m_volumes.objVol_bool.Count() > 0;
        EXPECT_EQ(copy.m_volumes.Count(), (flags & 8) != 0 ? 1 : 0);
        if (mark)
            copy.m_volumes.objVol_bool.AddItemToArray(true, 1);
        buff.EndEditByUtil();
        return kept;
    };
    EXPECT_FALSE(cut_bracket(24, true));
    EXPECT_TRUE(cut_bracket(24, false));
    EXPECT_FALSE(cut_bracket(8, true));
    EXPECT_TRUE(cut_bracket(8, true));

    MoveBracket(wrap);
    EXPECT_FALSE(cut_bracket(8, true));
    buff.FreeFocusEdit();
    EXPECT_FALSE(cut_bracket(8, true));

    GObj& copy = buff.BeginCutByUtil(8).ObjM();
    UVMaps::AddUVMap(copy.m_volumes.obj.GetM(0).m_uvmaps, "Cutter", 1);
    buff.EndEditByUtil();
    EXPECT_FALSE(cut_bracket(8, false));
    EXPECT_EQ(buff.BeginCutByUtil(8)->m_volumes.obj.Get(0).m_uvmaps.Count(), 0);
    buff.EndEditByUtil();
}

// A build that fails inside the bracket (a written point names an id the sink
// does not know) has an empty output: the node and the own mesh object's
// tags keep what they had.
TEST_F(WrapBuffTest, FailedBuildWritesNothingBack)
{
    const auto break_build = [](GObj& obj) {
        obj.ElemM().DeleteAllElems();
        obj.m_polys.m_pnts.PntsArrayM().GetM(0).m_elempnt = 99;
        obj.ElemM().WritePolys(obj.m_polys.m_pols, obj.m_polys.m_uvmaps, nullptr);
    };
    Wrap& mesh = PolygonObject();
    break_build(mesh.BuffM().BeginEditByUtil(20).ObjM());
    mesh.BuffM().EndEditByUtil();
    EXPECT_EQ(doc.Node(0).imports, 0);
    EXPECT_EQ(doc.Node(0).pnts, kQuadPnts);

    int n = 0;
    Wrap& own = OwnMeshObject(n);
    const int stored = StoredOrbakObjGeoms();
    break_build(own.BuffM().BeginEditByUtil(20).ObjM());
    own.BuffM().EndEditByUtil();
    EXPECT_EQ(StoredOrbakObjGeoms(), stored);
    // The bracket is over: the next one may begin, from the mesh before the edit.
    MoveBracket(own);
    EXPECT_EQ(MinX(doc.Obj(n)), 1);
}

// A node without points leaves the edit sink empty, so each call makes a new
// one; a node with points keeps its sink.
TEST_F(WrapBuffTest, EmptyNodeGivesANewEditSinkOnEveryCall)
{
    doc.Add("Empty", 2);
    Wrap& filled = PolygonObject();
    Wrap& empty = scene.WrapOf(0).ObjM();
    const Elements* first = &empty.BuffM().EditElementsM();
    EXPECT_EQ(first->PntCount(), 0);
    EXPECT_NE(&empty.BuffM().EditElementsM(), first);
    const Elements* kept = &filled.BuffM().EditElementsM();
    EXPECT_EQ(kept->PntCount(), 4);
    EXPECT_EQ(&filled.BuffM().EditElementsM(), kept);
}

// The object itself while its own geometry is what the host shows; else a
// copy of the host's mesh, made once; nothing for a node without a mesh.
TEST_F(WrapBuffTest, PickObjIsTheObjectOrACopyOfTheHostMesh)
{
    const int o = doc.Add("Obj", 3);
    doc.Add("Empty", 2);
    Wrap& mesh = PolygonObject();
    Wrap& obj_wrap = scene.WrapOf(o).ObjM();
    TestObj& obj = doc.Obj(o);
    ASSERT_TRUE(BuildObjMesh(obj, obj_wrap, kQuadPnts, kQuad));

    EXPECT_EQ(obj_wrap.BuffM().PickObj().ObjP(), &obj);
    obj.m_own_geom = false;
    SSlave<GObj> copy = obj_wrap.BuffM().PickObj();
    ASSERT_TRUE(copy.IsObj());
    EXPECT_NE(copy.ObjP(), &obj);
    EXPECT_EQ(copy->m_polys.m_pols.Count(), 1);
    EXPECT_EQ(obj_wrap.BuffM().PickObj().ObjP(), copy.ObjP());

    SSlave<GObj> mesh_copy = mesh.BuffM().PickObj();
    ASSERT_TRUE(mesh_copy.IsObj());
    EXPECT_EQ(mesh_copy->m_polys.m_pnts.PntsArray().Count(), 4);
    EXPECT_TRUE(scene.WrapOf(1).ObjM().BuffM().PickObj().IsEmpty());

    // Freeing the side data drops the copy; the slave reads it as gone.
    obj_wrap.BuffM().FreeFocusEdit();
    EXPECT_TRUE(copy.IsEmpty());
}

// Ending the focus on a modifier drops its parent's side data too (what the
// parent shows has changed); a plain child leaves the parent's alone.
TEST_F(WrapBuffTest, EndFocusEditOfAModifierFreesItsParentsSideData)
{
    const int p = doc.Add("Parent", 3);
    const int m = doc.Add("Modifier", 3, p);
    const int c = doc.Add("Child", 3, p);
    doc.Obj(m).m_is_modifier = true;
    scene.SyncAll();
    Wrap& parent = scene.WrapOf(p).ObjM();
    const CSys<double> cs = parent.GetPlatfObjCSys();
    parent.BuffM().SetSnapCSys(cs);
    scene.WrapOf(c).ObjM().BuffM().EndFocusEdit();
    EXPECT_NE(parent.Buff().SnapCSysP(), nullptr);
    scene.WrapOf(m).ObjM().BuffM().EndFocusEdit();
    EXPECT_EQ(parent.Buff().SnapCSysP(), nullptr);
}

TEST_F(WrapBuffTest, BracketStopsOnWrapsItMayNotEdit)
{
    const int o = doc.Add("Obj", 3);
    Wrap& mesh = PolygonObject();
    Wrap& obj = scene.WrapOf(o).ObjM();
    EXPECT_ASRT(obj.BuffM().BeginEditByUtil(20), "BeginEditByUtil", "m_wrap.Type().IsEditable()");
    EXPECT_ASRT(obj.BuffM().EditObjDefer(20), "EditObjDefer", "m_wrap.Type().IsEditable()");
    mesh.BuffM().BeginEditByUtil(20);
    EXPECT_ASRT(mesh.BuffM().BeginEditByUtil(20), "EditObjDefer", "m_edit_obj.IsEmpty()");
    mesh.BuffM().EndEditByUtil();
    EXPECT_ASRT(mesh.BuffM().EndEditByUtil(), "EndEditByUtil", "m_edit_obj.IsObj()");
}

} // namespace WrapBuff_test
