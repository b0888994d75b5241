#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace Wrap_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// The own mesh object's key makes type 4; the wrap does not look further.
class OwnMeshObj : public GObj {
    CELL_HEAD_IDENTITY(CellKey::OrbakObj, GObj::CellSKeyStat(), "OrbakObj")
    OwnMeshObj() : GObj(nullptr) {}
};

// A wrap with only what the base needs of the host.
class BareWrap : public Wrap {
public:
    BareWrap(Scene& scene, const SSlave<GObj>& obj) : Wrap(scene, obj) {}

    bool IsValid() const override { return true; }
    bool HasGObj() const override { return false; }
    CSys<double> GetPlatfObjCSys() const override { return m_matrix; }
    BBox<double> CalcPlatfBox(const CSys<double>* cs) const override
    {
        m_box_cs = cs;
        return m_box;
    }
    DynamicString<char> GetName() const override { return DynamicString<char>(); }
    const GObj& GObjC() const override { AsrtInvalidRef(); }
    GObj* GObjP() override { return nullptr; }
    GObj& GObjM() override { AsrtInvalidRef(); }

    CSys<double> m_matrix;
    BBox<double> m_box;
    mutable const CSys<double>* m_box_cs = nullptr;
};

CSys<double> At(double x)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(x, 0, 0);
    return cs;
}

class WrapTest : public ::testing::Test {
protected:
    FakeDoc doc;
    TestScene scene{doc};
};

} // namespace

TEST_F(WrapTest, AnObjectMakesAnObjectWrapAndLinksBack)
{
    TestObj obj;
    BareWrap plain(scene, SSlave<GObj>());
    EXPECT_EQ(plain.Type().e, 0);
    EXPECT_EQ(&plain.SceneM(), &scene);

    BareWrap wrap(scene, SSlave<GObj>(&obj));
    EXPECT_EQ(wrap.Type().e, 3);
    ASSERT_TRUE(obj.WrapSL().IsObj());
    EXPECT_EQ(obj.WrapSL().ObjP(), &wrap);

    OwnMeshObj own;
    BareWrap own_wrap(scene, SSlave<GObj>(&own));
    EXPECT_EQ(own_wrap.Type().e, 4);
    EXPECT_EQ(own.WrapSL().ObjP(), &own_wrap);

    // The wraps are their own masters: a slave reads the wrap as gone with it.
    SSlave<Wrap> follower;
    {
        BareWrap gone(scene, SSlave<GObj>());
        follower = &gone;
        EXPECT_TRUE(follower.IsObj());
    }
    EXPECT_TRUE(follower.IsEmpty());
}

TEST(WrapType, ObjectAndSnapTests)
{
    struct Case {
        int type;
        bool gobj, snap;
    } const cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {3, true, true}, {4, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(e_Wrap(c.type).IsGObj(), c.gobj) << c.type;
        EXPECT_EQ(e_Wrap(c.type).IsSnapObj(), c.snap) << c.type;
    }
    EXPECT_ASRT(e_Wrap().IsGObj(), "IsGObj", "e != err");
    EXPECT_ASRT(e_Wrap().IsSnapObj(), "IsSnapObj", "e != err");
}

// While a snapshot is held the wrap's matrix is the snapshot, though the node
// moves, and its live matrix the node's; dropping the side data gives the
// node's matrix back.
TEST_F(WrapTest, MatrixIsTheSnapshotWhileOneIsHeld)
{
    BareWrap wrap(scene, SSlave<GObj>());
    wrap.m_matrix = At(1);
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 1);
    EXPECT_EQ(wrap.Buff().SnapCSysP(), nullptr);
    wrap.BuffM().SetSnapCSys(wrap.GetPlatfObjCSys());
    wrap.m_matrix = At(2);
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 1);
    EXPECT_EQ(wrap.CalcLiveCSys().m_o.x, 2);
    wrap.BuffM().SetSnapCSys(At(3));
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 3);
    EXPECT_EQ(wrap.CalcLiveCSys().m_o.x, 2);
    wrap.BuffM().FreeFocusEdit();
    EXPECT_EQ(wrap.Buff().SnapCSysP(), nullptr);
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 2);
}

// The buffer is made on the first call, read-only or not, and every later
// call answers that same buffer, which refers to its wrap.
TEST_F(WrapTest, BufferIsOneForTheWrapsLife)
{
    BareWrap wrap(scene, SSlave<GObj>());
    const WrapBuff* first = &std::as_const(wrap).Buff();
    EXPECT_EQ(&first->WrapC(), &wrap);
    EXPECT_EQ(&wrap.BuffM(), first);
    wrap.BuffM().SetSnapCSys(At(4));
    EXPECT_EQ(&std::as_const(wrap).Buff(), first);
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 4);
}

// Ending the focus edit drops the side data of a wrap whose object is alive
// and keeps that of one whose object is gone.
TEST_F(WrapTest, EndFocusEditActsOnLiveObjectWraps)
{
    doc.Add("obj", 3);
    doc.Add("other", 3);
    scene.SyncAll();
    Wrap& live = *doc.Obj(0).WrapSLM().ObjMP();
    Wrap& dead = *doc.Obj(1).WrapSLM().ObjMP();
    live.BuffM().SetSnapCSys(At(1));
    dead.BuffM().SetSnapCSys(At(1));
    doc.Remove(1);
    live.BuffM().EndFocusEdit();
    dead.BuffM().EndFocusEdit();
    EXPECT_EQ(live.Buff().SnapCSysP(), nullptr);
    EXPECT_NE(dead.Buff().SnapCSysP(), nullptr);
}

TEST_F(WrapTest, WorldBoxIsAlwaysActive)
{
    BareWrap wrap(scene, SSlave<GObj>());
    const CSys<double> cs = At(5);
    const BBox<double> none = wrap.WorldBox(cs);
    EXPECT_EQ(wrap.m_box_cs, &cs);
    EXPECT_TRUE(none.IsActive());
    EXPECT_EQ(none.m_min.x, 0);
    EXPECT_EQ(none.m_max.x, 0);
    EXPECT_EQ(none.m_max.z, 0);

    wrap.m_box.Set2Pnt(Vec3<double>(4, 5, 6), Vec3<double>(7, 8, 9));
    const BBox<double> box = wrap.WorldBox(cs);
    EXPECT_EQ(box.m_min.y, 5);
    EXPECT_EQ(box.m_max.z, 9);

    EXPECT_ASRT(wrap.ParentSL(), "ParentSL", "false");
}

// The box under the wrap's own matrix is the box under CalcCSys, to the bit:
// without a snapshot the host boxes the node under the node's matrix, with
// one under the snapshot, and a node without a box still gives a zero box.
TEST_F(WrapTest, WorldBoxUnderItsOwnMatrixIsTheBoxUnderCalcCSys)
{
    const auto same_bits = [](const BBox<double>& a, const BBox<double>& b) {
        return a.IsActive() && b.IsActive() && std::memcmp(&a.m_min, &b.m_min, sizeof a.m_min) == 0 &&
               std::memcmp(&a.m_max, &b.m_max, sizeof a.m_max) == 0;
    };
    const int n = doc.Add("Turned", 2);
    doc.Node(n).matrix = CSys<double>(Vec3<double>(0.6, 0.8, 0), Vec3<double>(-0.8, 0.6, 0), Vec3<double>(0, 0, 1),
                                      Vec3<double>(1.0 / 3, -2.0 / 7, 0.1));
    doc.Node(n).box = Box(Vec3<double>(-0.3, -0.7, -0.1), Vec3<double>(0.9, 0.2, 0.4));
    FakeWrap wrap(scene, doc, n);
    EXPECT_TRUE(same_bits(wrap.WorldBox(), wrap.WorldBox(wrap.CalcCSys())));
    wrap.BuffM().SetSnapCSys(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(-1, 0, 0), Vec3<double>(0, 0, 1),
                                          Vec3<double>(5.0 / 3, 0, -1)));
    EXPECT_TRUE(same_bits(wrap.WorldBox(), wrap.WorldBox(wrap.CalcCSys())));
    EXPECT_FALSE(same_bits(wrap.WorldBox(), wrap.WorldBox(wrap.GetPlatfObjCSys())));

    BareWrap bare(scene, SSlave<GObj>());
    EXPECT_TRUE(same_bits(bare.WorldBox(), Box(Vec3<double>(), Vec3<double>())));
    EXPECT_EQ(bare.m_box_cs, nullptr);
    bare.BuffM().SetSnapCSys(At(2));
    bare.WorldBox();
    EXPECT_EQ(bare.m_box_cs, bare.Buff().SnapCSysP());
}

// The base announces both nodes to the open undo step and lets the host side
// move them; a wrap that is not valid, or a node without parent, moves nothing.
TEST_F(WrapTest, AttachAndDetachAnnounceTheNodesOnlyWhenTheyCanMove)
{
    const int p = doc.Add("p", 0);
    const int c = doc.Add("c", 0);
    scene.SyncAll();
    Wrap& parent = scene.WrapOf(p).ObjM();
    Wrap& child = scene.WrapOf(c).ObjM();
    scene.UndoM().UndoStarted(scene, "Edit", "test");
    scene.log.clear();
    const std::vector<std::string> two(2, "WrapNodeWillBeModified");

    EXPECT_FALSE(child.DetachFromParent());
    EXPECT_TRUE(scene.log.empty());

    ASSERT_TRUE(parent.AttachChild(child));
    EXPECT_EQ(scene.log, two);
    EXPECT_EQ(doc.Node(c).parent, p);
    EXPECT_TRUE(child.HasParent());
    Container<SSlave<Wrap> > children = parent.ChildrenSL();
    ASSERT_EQ(children.Count(), 1);
    EXPECT_EQ(children[0].ObjP(), &child);
    EXPECT_EQ(child.ChildrenSL().Count(), 0);

    scene.log.clear();
    ASSERT_TRUE(child.DetachFromParent());
    EXPECT_EQ(scene.log, two);
    EXPECT_EQ(doc.Node(c).parent, -1);

    scene.log.clear();
    doc.Remove(c);
    EXPECT_FALSE(parent.AttachChild(child));
    EXPECT_TRUE(scene.log.empty());
}

TEST_F(WrapTest, SlotsEveryHostWrapAnswersStopInTheBase)
{
    BareWrap bare(scene, SSlave<GObj>());
    EXPECT_ASRT(bare.DirtyPlatfObj(), "DirtyPlatfObj", "false");
    EXPECT_ASRT(bare.ChildrenSL(), "ChildrenSL", "false");
    EXPECT_ASRT(bare.ClonePlatfNode(16), "ClonePlatfNode", "false");
    // The object's sink is filled as any sink is.
    TestObj obj;
    EXPECT_ASRT(bare.ExportPlatfMeshToObj(obj), "ExportPlatfMeshToElemIn", "false");
    EXPECT_TRUE(bare.ImportPlatfMeshFromElemOut(obj.m_sink));
}

TEST(WrapType, OwnObjectAndEditableTests)
{
    struct Case {
        int type;
        bool own, editable;
    } const cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {3, false, false}, {4, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(e_Wrap(c.type).IsOrbakObj(), c.own) << c.type;
        EXPECT_EQ(e_Wrap(c.type).IsEditable(), c.editable) << c.type;
    }
    EXPECT_ASRT(e_Wrap().IsEditable(), "IsEditable", "e != err");
}

// What the core relies on of every host wrap, as the fake document answers
// it: no name once the node is gone, an empty name ignored, no parent at the
// top level, the node's matrix kept when it leaves its parent.
TEST_F(WrapTest, NamesAndTheTopLevel)
{
    const int p = doc.Add("p", 0);
    const int c = doc.Add("c", 2, p);
    doc.Node(c).matrix = At(4);
    scene.SyncAll();
    Wrap& parent = scene.WrapOf(p).ObjM();
    Wrap& child = scene.WrapOf(c).ObjM();
    EXPECT_FALSE(parent.HasParent());
    EXPECT_TRUE(parent.ParentSL().IsEmpty());
    EXPECT_EQ(child.ParentSL().ObjP(), &parent);

    DynamicString<char> name;
    child.SetName(name);
    EXPECT_STREQ(child.GetName().String(), "c");
    name.SetString("Renamed");
    child.SetName(name);
    EXPECT_STREQ(child.GetName().String(), "Renamed");

    scene.UndoM().UndoStarted(scene, "Detach", "test");
    ASSERT_TRUE(child.DetachFromParent());
    EXPECT_FALSE(child.HasParent());
    EXPECT_EQ(child.GetPlatfObjCSys().m_o.x, 4);

    doc.Remove(c);
    EXPECT_STREQ(child.GetName().String(), "");
    EXPECT_TRUE(child.IsNodeExcluded());
}

// While the focus edits an object (phase 2), the object's wrap takes the
// object's own matrix when it has one; other phases, or an object without
// one, the node's; a snapshot before everything.
TEST_F(WrapTest, FocusObjectInItsEditPhaseGivesItsOwnMatrix)
{
    const int n = doc.Add("obj", 3);
    scene.SyncAll();
    Wrap& wrap = scene.WrapOf(n).ObjM();
    TestObj& obj = doc.Obj(n);
    doc.Node(n).matrix = At(1);
    scene.NewFocus(TestObj::CellSKeyStat());
    ASSERT_TRUE(scene.SetFocusChoice(2, SSlave<Choice>(&obj)));
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 1);
    obj.m_obj_cs = std::make_unique<CSys<double>>(At(2));
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 2);
    wrap.BuffM().SetSnapCSys(At(3));
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 3);
    EXPECT_EQ(wrap.CalcLiveCSys().m_o.x, 2);
    wrap.BuffM().FreeFocusEdit();
    ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&obj)));
    EXPECT_EQ(wrap.CalcCSys().m_o.x, 1);
    scene.FocusM().m_type = -1;
    EXPECT_ASRT(wrap.CalcCSys(), "CalcLiveCSys", "e != err");
}

TEST_F(WrapTest, DeletionIsAnnouncedForValidWrapsOnly)
{
    const int n = doc.Add("n", 2);
    scene.SyncAll();
    SSlave<Wrap> wrap = scene.WrapOf(n);
    scene.UndoM().UndoStarted(scene, "Delete", "test");
    scene.log.clear();
    EXPECT_FALSE(Wrap::NotifyWillBeDeleted(SSlave<Wrap>()));
    EXPECT_TRUE(Wrap::NotifyWillBeDeleted(wrap));
    EXPECT_EQ(scene.log, std::vector<std::string>{"WrapWillBeDeleted"});
    doc.Remove(n);
    EXPECT_FALSE(Wrap::NotifyWillBeDeleted(wrap));
    EXPECT_EQ(scene.log.size(), 1u);
}

// The new node goes under the old one's parent and takes its children, each
// node keeping its world matrix; with either wrap invalid nothing moves.
TEST_F(WrapTest, TakeOverHierarchyPutsTheNewNodeInTheOldPlace)
{
    const int p = doc.Add("p", 0);
    const int old_n = doc.Add("old", 3, p);
    const int a = doc.Add("a", 3, old_n);
    const int b = doc.Add("b", 0, old_n);
    const int new_n = doc.Add("new", 4);
    const int gone = doc.Add("gone", 4);
    doc.Node(new_n).matrix = At(7);
    doc.Node(a).matrix = At(8);
    scene.SyncAll();
    Wrap& old_w = scene.WrapOf(old_n).ObjM();
    Wrap& new_w = scene.WrapOf(new_n).ObjM();
    Wrap& gone_w = scene.WrapOf(gone).ObjM();
    scene.UndoM().UndoStarted(scene, "Collapse", "test");
    doc.Remove(gone);
    scene.log.clear();

    Wrap::TakeOverHierarchy(gone_w, old_w);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_EQ(doc.Node(a).parent, old_n);

    Wrap::TakeOverHierarchy(new_w, old_w);
    EXPECT_EQ(doc.Node(new_n).parent, p);
    EXPECT_EQ(doc.Node(a).parent, new_n);
    EXPECT_EQ(doc.Node(b).parent, new_n);
    EXPECT_EQ(doc.Node(new_n).matrix.m_o.x, 7);
    EXPECT_EQ(doc.Node(a).matrix.m_o.x, 8);
    EXPECT_EQ(old_w.ChildrenSL().Count(), 0);
    // Two nodes announced per attachment.
    EXPECT_EQ(scene.log, std::vector<std::string>(6, "WrapNodeWillBeModified"));
}

} // namespace Wrap_test
