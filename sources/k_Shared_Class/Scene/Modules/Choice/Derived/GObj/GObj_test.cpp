#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "testing/TestCsTool.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/SolidsTesting.h"

namespace GObj_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

CSys<double> At(double x, double y, double z)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(x, y, z);
    return cs;
}

// A unit square at height z on new points of the object's mesh.
void AddSquare(GObj& obj, double z)
{
    DynamicArray<int> idx;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, z), Vec3<double>(1, 0, z), Vec3<double>(1, 1, z),
                                  Vec3<double>(0, 1, z)})
        idx.AddItemToArray(obj.m_polys.m_pnts.AddPnt(p), 4);
    obj.m_polys.AddPolFromIndexes(idx, 4);
}

class GObjTest : public ::testing::Test {
protected:
    // A connected object of node n with a unit square.
    TestObj& Obj(int n)
    {
        TestObj& obj = doc.Obj(n);
        obj.ConnectOpt();
        AddSquare(obj, 0);
        return obj;
    }
    // A connected modifier child of parent that logs as name.
    TestObj& Modifier(int parent, const char* name)
    {
        TestObj& obj = Obj(doc.Add(name, 3, parent));
        obj.m_is_modifier = true;
        obj.m_name = name;
        obj.m_log = &log;
        return obj;
    }

    FakeDoc doc;
    TestScene scene{doc};
    std::vector<std::string> log;
};

TEST_F(GObjTest, FreshObjectHasSuggestThenUvAndNoMesh)
{
    TestObj obj;
    ASSERT_EQ(obj.Tags().Count(), 2);
    EXPECT_STREQ(obj.Tags().Get(0).Name().String(), "SetSuggest");
    EXPECT_STREQ(obj.Tags().Get(1).Name().String(), "UV");
    EXPECT_EQ(obj.UV().CellSKey(), UVOpt::CellSKeyStat());
    obj.AllocTags();
    EXPECT_EQ(obj.Tags().Count(), 2);
    EXPECT_FALSE(obj.HasMesh());
    EXPECT_FALSE(obj.IsConnected());
    EXPECT_FALSE(obj.IsToolDepthOff());
    EXPECT_EQ(obj.ElemP(), &obj.m_sink);
}

// Flat only on a construction tool whose depth type is 0.
TEST_F(GObjTest, IsToolDepthOffOnlyForAFlatConstructionTool)
{
    struct Case {
        int depth_type;
        bool off;
    } const cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const Case& c : cases) {
        TestObj obj;
        obj.m_tool = std::make_unique<orbak_testing::TestCsTool>();
        static_cast<CsTool&>(*obj.m_tool).DepthTypeM().m_value = c.depth_type;
        EXPECT_EQ(obj.IsToolDepthOff(), c.off) << c.depth_type;
    }
    TestObj plain;
    plain.m_tool = std::make_unique<BTool>();
    EXPECT_FALSE(plain.IsToolDepthOff());
}

TEST_F(GObjTest, SetDefaultResetsUvAndSuggest)
{
    TestObj obj;
    obj.UVM().RatioM().Set(7.0);
    obj.SetSuggestM() = 3;
    obj.SetDefault();
    EXPECT_EQ(obj.UV().Ratio().m_value, 1.0);
    EXPECT_EQ(obj.SetSuggest().Get(), 0);
}

TEST_F(GObjTest, ElemBoxBeforeABuildIsAZeroBoxAndFalse)
{
    TestObj obj;
    BBox<double> box;
    EXPECT_FALSE(obj.ElemBox(box));
    ASSERT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min, Vec3<double>());
    EXPECT_EQ(box.m_max, Vec3<double>());
}

TEST(GObjModifierTol, IsATenThousandthOfTheDiagonalAndNeverBelowTheStandard)
{
    struct Case {
        Vec3<double> a, b;
        double tol;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 1e-4},
        {{0, 0, 0}, {3, 4, 0}, 5e-4},
        {{2, 2, 2}, {2, 2, 2}, 1e-10},
        {{0, 0, 0}, {1e-7, 0, 0}, 1e-10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GObj::ModifierTol(Box(c.a, c.b)), c.tol) << c.b.x;
    EXPECT_ASRT(GObj::ModifierTol(BBox<double>()), "CalcDiagonal", "m_active");
}

// A drill (a 0.2 square prism, turned about the vertical) whose corner
// nearest the face x = 1 of the unit cube stands gap off it, in front or
// behind, its foot in the face. Across faces at an angle the gap is the
// geometry's and the cut goes below it; across parallel faces, under a
// rounding or out of reach it is welded at the tolerance.
TEST(GObjCutTol, StaysBelowAGapBetweenTheMeshesAcrossFacesAtAnAngle)
{
    const double tol = 1e-3;
    struct Case {
        double degrees, gap, want;
    } cases[] = {
        {30, 0.5e-3, 0.5e-3 / 16}, {30, -0.5e-3, 0.5e-3 / 16}, {30, 2e-3, 2e-3 / 16},
        {30, 1e-8, tol},           {0, 0.5e-3, tol},           {30, 0.02, tol},
    };
    Polys cube(nullptr);
    orbak_testing::AddSolid(orbak_testing::OutlinePrism({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 1), cube);
    CVolumes target;
    target.AddCutEdg(cube, 0, 1, nullptr);
    for (const Case& c : cases) {
        const double az = c.degrees * std::numbers::pi / 180;
        // The square's corner farthest along x once turned by az.
        const double far = 0.2 * std::cos(az);
        Polys drill(nullptr);
        orbak_testing::AddSolid(
            orbak_testing::Placed(orbak_testing::OutlinePrism({{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0.2}}, 0.2, 0.8), az,
                                  0, Vec3<double>(1 + c.gap - far, 0.4, 0)),
            drill);
        EXPECT_NEAR(GObj::CutTol(drill, target, tol), c.want, 1e-12) << c.degrees << " degrees, gap " << c.gap;
    }
}

TEST_F(GObjTest, FreeMeshEmptiesEveryCacheAndKeepsCapacity)
{
    TestObj obj;
    AddSquare(obj, 0);
    obj.m_curs.AddCur(-1, -1, 4);
    obj.m_curs.PntsM().AddPnt(Vec3<double>(1, 2, 3));
    obj.m_cgroups.m_groups.AddNew(2);
    obj.m_cgroups.m_seg_cur.AddItemToArray(0, 4);
    const Polys empty(nullptr);
    Container<CutEdg>& vols = obj.m_volumes.obj;
    vols.m_array = MoveItemToCont(vols.m_array, vols.m_count, vols.m_count_mem, new CutEdg(empty, false, nullptr), 2);
    obj.m_volumes.objBB.AddNew(2);
    obj.m_volumes.objVol_bool.AddItemToArray(true, 4);
    ASSERT_TRUE(obj.HasMesh());

    obj.FreeMesh();
    EXPECT_FALSE(obj.HasMesh());
    EXPECT_EQ(obj.m_curs.Pnts().Count(), 0);
    EXPECT_EQ(obj.m_cgroups.Count(), 0);
    EXPECT_EQ(obj.m_cgroups.m_seg_cur.Count(), 0);
    EXPECT_EQ(obj.m_volumes.objBB.Count(), 0);
    EXPECT_EQ(obj.m_volumes.objVol_bool.Count(), 0);
    EXPECT_GT(obj.m_polys.m_pols.CountMem(), 0);
    EXPECT_GT(obj.m_volumes.obj.CountMem(), 0);
}

// A count over 2^20 and a coordinate that is not finite are refused with a
// note, the second freeing the mesh; the next FreeMesh clears the note.
TEST_F(GObjTest, RefusedBuildsLeaveANoteUntilTheNextFreeMesh)
{
    TestObj obj;
    EXPECT_FALSE(obj.RefuseBuildPnts(GObj::kMaxBuildPnts));
    EXPECT_TRUE(obj.BuildNote().IsEmpty());
    EXPECT_TRUE(obj.RefuseBuildPnts(std::int64_t{4} * 2147483647));
    EXPECT_STREQ(obj.BuildNote().String(), "Refused: the mesh would have 8589934588 points, more than 1048576.");
    obj.FreeMesh();
    EXPECT_TRUE(obj.BuildNote().IsEmpty());

    AddSquare(obj, 0);
    EXPECT_FALSE(obj.RefuseNonFiniteMesh());
    EXPECT_TRUE(obj.HasMesh());
    AddSquare(obj, std::nan(""));
    EXPECT_TRUE(obj.RefuseNonFiniteMesh());
    EXPECT_FALSE(obj.HasMesh());
    EXPECT_STREQ(obj.BuildNote().String(), "Refused: a point of the mesh is not finite.");
}

TEST_F(GObjTest, BuildWritesTheMeshIntoTheSinkOnceUntilChanged)
{
    const int n = doc.Add("obj", 3);
    scene.SyncAll();
    TestObj& obj = doc.Obj(n);
    AddSquare(obj, 2);
    EXPECT_FALSE(obj.Build()) << "not connected";
    obj.ConnectOpt();

    EXPECT_TRUE(obj.Build());
    EXPECT_FALSE(obj.IsDirt());
    EXPECT_EQ(obj.m_sink.out_quad.Count(), 1);
    EXPECT_EQ(obj.m_sink.m_mat_writes, 1);
    BBox<double> box;
    ASSERT_TRUE(obj.ElemBox(box));
    EXPECT_EQ(box.m_min, Vec3<double>(0, 0, 2));
    EXPECT_EQ(box.m_max, Vec3<double>(1, 1, 2));

    // A clean object keeps its last output.
    EXPECT_TRUE(obj.Build());
    EXPECT_EQ(obj.m_sink.m_mat_writes, 1);

    // Without own geometry, or without a mesh, the sink is emptied.
    obj.m_own_geom = false;
    obj.SetDirt();
    EXPECT_TRUE(obj.Build());
    EXPECT_FALSE(obj.m_sink.HasOutBox());
    obj.m_own_geom = true;
    obj.FreeMesh();
    obj.SetDirt();
    EXPECT_TRUE(obj.Build());
    EXPECT_FALSE(obj.m_sink.HasOutBox());
    EXPECT_EQ(obj.m_sink.m_mat_writes, 1);
}

TEST_F(GObjTest, BuildWithoutAWrapAnswersFalse)
{
    TestObj obj;
    obj.ConnectOpt();
    AddSquare(obj, 0);
    EXPECT_FALSE(obj.Build());
    EXPECT_EQ(obj.m_sink.m_mat_writes, 0);
}

TEST_F(GObjTest, ModifierChildrenApplyInChildOrder)
{
    const int p = doc.Add("p", 3);
    TestObj& parent = Obj(p);
    doc.Add("plain", 0, p);
    Modifier(p, "a");
    TestObj& b = Modifier(p, "b");
    TestObj& c = Obj(doc.Add("c", 3, p));
    scene.SyncAll();

    ASSERT_TRUE(parent.Build());
    const std::string tol = std::to_string(std::sqrt(2.0) / 10000);
    EXPECT_EQ(log, (std::vector<std::string>{"a " + tol, "b " + tol}));
    EXPECT_EQ(parent.ModifierSL().ObjP(), &b);
    // Children with their own geometry rebuild against the new mesh.
    EXPECT_TRUE(b.IsDirt());
    EXPECT_TRUE(c.IsDirt());
    EXPECT_EQ(doc.Node(p + 4).dirtied, 1);
}

TEST_F(GObjTest, OnlyTheLastModifierReappliesItself)
{
    const int p = doc.Add("p", 3);
    TestObj& parent = Obj(p);
    TestObj& a = Modifier(p, "a");
    TestObj& b = Modifier(p, "b");
    scene.SyncAll();
    ASSERT_TRUE(parent.Build());
    log.clear();
    // The rebuilds the parent's build asked for find their cuts in its
    // output already: the parent stays built.
    ASSERT_TRUE(a.Build());
    ASSERT_TRUE(b.Build());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(parent.IsDirt());
    EXPECT_EQ(doc.Node(p).dirtied, 2);

    // A changed object builds its mesh anew before it writes it.
    a.FreeMesh();
    AddSquare(a, 0);
    a.SetDirt();
    ASSERT_TRUE(a.Build());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(parent.IsDirt());
    EXPECT_EQ(doc.Node(p).dirtied, 3);

    parent.FreeMesh();
    AddSquare(parent, 0);
    ASSERT_TRUE(parent.Build());
    log.clear();
    a.FreeMesh();
    AddSquare(a, 0);
    ASSERT_TRUE(a.Build());
    b.FreeMesh();
    AddSquare(b, 0);
    b.SetDirt();
    ASSERT_TRUE(b.Build());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 2), "b ");
    EXPECT_FALSE(parent.IsDirt());
    EXPECT_EQ(parent.ModifierSL().ObjP(), &b);
    EXPECT_EQ(doc.Node(p).dirtied, 5);
}

// A modifier with nothing to cut leaves the output as it stands and the
// others still apply; one whose mesh became empty has its parent build
// again, so that its old cut goes.
TEST_F(GObjTest, AnEmptyModifierCutsNothingAndAnEmptiedOneReopensItsParent)
{
    const int p = doc.Add("p", 3);
    TestObj& parent = Obj(p);
    TestObj& a = Modifier(p, "a");
    TestObj& b = Modifier(p, "b");
    a.FreeMesh();
    scene.SyncAll();
    ASSERT_TRUE(parent.Build());
    const std::string tol = std::to_string(std::sqrt(2.0) / 10000);
    EXPECT_EQ(log, (std::vector<std::string>{"b " + tol}));
    EXPECT_EQ(parent.m_sink.out_quad.Count(), 1);
    EXPECT_EQ(parent.ModifierSL().ObjP(), &b);
    ASSERT_TRUE(a.Build());
    ASSERT_TRUE(b.Build());
    EXPECT_FALSE(parent.IsDirt());

    log.clear();
    b.FreeMesh();
    b.SetDirt();
    ASSERT_TRUE(b.Build());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(parent.IsDirt());
    parent.FreeMesh();
    AddSquare(parent, 0);
    ASSERT_TRUE(parent.Build());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(parent.m_sink.out_quad.Count(), 1);
}

// A parent whose build comes out empty still has its children rebuild from
// what it is now; no modifier is applied to nothing.
TEST_F(GObjTest, ChildrenOfAnEmptyParentRebuild)
{
    const int p = doc.Add("p", 3);
    TestObj& parent = Obj(p);
    TestObj& m = Modifier(p, "m");
    const int c = doc.Add("c", 3, p);
    TestObj& child = Obj(c);
    scene.SyncAll();
    ASSERT_TRUE(parent.Build());
    ASSERT_TRUE(m.Build());
    ASSERT_TRUE(child.Build());
    log.clear();

    parent.FreeMesh();
    parent.SetDirt();
    ASSERT_TRUE(parent.Build());
    EXPECT_FALSE(parent.m_sink.HasOutBox());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(m.IsDirt());
    EXPECT_TRUE(child.IsDirt());
    EXPECT_EQ(doc.Node(c).dirtied, 2);
    // The modifier's rebuild leaves the empty parent as it is.
    m.FreeMesh();
    AddSquare(m, 0);
    ASSERT_TRUE(m.Build());
    EXPECT_FALSE(parent.IsDirt());
}

TEST_F(GObjTest, ModifierUnderAPlainNodeChangesNothing)
{
    const int p = doc.Add("plain", 0);
    TestObj& m = Modifier(p, "m");
    scene.SyncAll();
    EXPECT_TRUE(m.Build());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(doc.Node(p).dirtied, 0);
}

// A point id the sink does not know fails the sink's build: no materials are
// written and no modifier runs on an output the host does not show.
TEST_F(GObjTest, FailedSinkBuildSkipsMaterialsAndModifiers)
{
    const int p = doc.Add("p", 3);
    TestObj& parent = Obj(p);
    Modifier(p, "a");
    scene.SyncAll();
    parent.m_polys.m_pnts.PntsArrayM().GetM(0).m_elempnt = 99;

    EXPECT_FALSE(parent.Build());
    EXPECT_EQ(parent.m_sink.m_mat_writes, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GObjTest, DrawLinksTheBoxCentresOfObjectAndParent)
{
    struct Case {
        bool obj_box, parent_box;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        FakeDoc d;
        TestScene s{d};
        const int p = d.Add("p", 0);
        const int o = d.Add("o", 3, p);
        d.Node(o).matrix = At(3, 0, 0);
        if (!c.obj_box)
            d.Node(o).box = BBox<double>();
        if (!c.parent_box)
            d.Node(p).box = BBox<double>();
        s.SyncAll();

        // A front view of ten pixels a unit: the link is 30 pixels long.
        s.View().SetProj(e_PAxis(5));
        s.View().SetPixSize(0.1);
        d.Obj(o).Draw(s.View(), s);
        if (!c.obj_box || !c.parent_box) {
            EXPECT_TRUE(s.View().pnts2d.empty()) << c.obj_box;
            continue;
        }
        ASSERT_EQ(s.View().pnts2d.size(), 3u);
        for (int i = 0; i < 3; i++) {
            const RecordingViewport::Pnt2D& dot = s.View().pnts2d[i];
            EXPECT_EQ(dot.p, Vec2<int>(30 - 10 * i, 0));
            EXPECT_EQ(dot.size, 0);
            EXPECT_EQ(dot.colour, 2);
        }
    }
}

TEST_F(GObjTest, RefreshMeshReadsTheSinkBackWithIncidence)
{
    const int n = doc.Add("obj", 3);
    TestObj& obj = Obj(n);
    scene.SyncAll();
    ASSERT_TRUE(obj.Build());
    obj.m_sink.OutToIn();

    std::unique_ptr<GObj> holder(GObj::GObjComplete(&obj.m_sink));
    holder->RefreshMesh(0x20);
    EXPECT_FALSE(holder->HasMesh()) << "0x20 needs 0x4";
    // The curve set is rebuilt from the sink, which holds no curves.
    holder->m_curs.AddCur(-1, -1, 1);
    holder->RefreshMesh(0x1);
    EXPECT_FALSE(holder->HasMesh());

    holder->RefreshMesh(0x24);
    ASSERT_EQ(holder->m_polys.m_pols.Count(), 1);
    EXPECT_EQ(holder->m_polys.m_pnts.Count(), 4);
    EXPECT_EQ(holder->m_polys.m_pols.Get(0).Attr1, 0);
    ASSERT_TRUE(holder->m_polys.poltop.IsTopoPntPolI());
    EXPECT_EQ(holder->m_polys.poltop.PntPolCount(2), 1);

    // 0x8 alone builds the volumes: the square is one.
    holder->FreeMesh();
    holder->RefreshMesh(0x8);
    EXPECT_EQ(holder->m_polys.m_pols.Count(), 0);
    ASSERT_EQ(holder->m_volumes.Count(), 1);
    EXPECT_EQ(holder->m_volumes.obj.Get(0).m_pols.Count(), 1);
    EXPECT_ASRT(holder->RefreshMesh(0x8), "AllocVolumesUV",
                "objVol_bool.Count()==0 && obj.Count()==0 && objBB.Count()==0");
    holder->FreeMesh();
    EXPECT_TRUE(holder->AllocVolumes(true, false));
    EXPECT_EQ(holder->m_volumes.Count(), 1);
}

TEST_F(GObjTest, ParentCSysComesFromParentThenNodeThenIdentity)
{
    TestObj loose;
    CSys<double> cs = At(9, 9, 9);
    loose.CalcParentCSys(cs);
    EXPECT_EQ(cs.m_o, Vec3<double>());
    EXPECT_EQ(cs.m_i, Vec3<double>(1, 0, 0));

    const int p = doc.Add("p", 0);
    const int o = doc.Add("o", 3, p);
    const int top = doc.Add("top", 3);
    doc.Node(p).matrix = At(5, 0, 0);
    doc.Node(top).matrix = At(0, 7, 0);
    scene.SyncAll();
    doc.Obj(o).CalcParentCSys(cs);
    EXPECT_EQ(cs.m_o, Vec3<double>(5, 0, 0));
    doc.Obj(top).CalcParentCSys(cs);
    EXPECT_EQ(cs.m_o, Vec3<double>(0, 7, 0));
}

class GObjFocusTest : public GObjTest {
protected:
    // Node o, an object, the focus choice being edited; node s a plain node.
    void SetUp() override
    {
        p = doc.Add("p", 0);
        s = doc.Add("s", 0);
        o = doc.Add("o", 3, p);
        doc.Node(p).matrix = At(5, 0, 0);
        scene.SyncAll();
        scene.NewFocus(TestObj::CellSKeyStat());
        ASSERT_TRUE(scene.SetFocusChoice(2, SSlave<Choice>(&doc.Obj(o))));
        scene.FocusM().m_suggest_parent = scene.WrapOf(s);
        scene.log.clear();
    }

    int p = -1, s = -1, o = -1;
};

TEST_F(GObjFocusTest, RefreshLinkToParentMovesADependentObjectInsideUndo)
{
    TestObj& obj = doc.Obj(o);
    obj.m_parent_dependent = true;
    obj.SetDirt();
    EXPECT_FALSE(obj.RefreshLinkToParent()) << "no undo step";
    EXPECT_EQ(doc.Node(o).parent, p);

    scene.UndoM().UndoStarted(scene, "Edit", "test");
    scene.log.clear();
    EXPECT_TRUE(obj.RefreshLinkToParent());
    EXPECT_EQ(doc.Node(o).parent, s);
    // Detach announces the node and its old parent, attach the new parent
    // and the node.
    EXPECT_EQ(scene.log, std::vector<std::string>(4, "WrapNodeWillBeModified"));

    scene.log.clear();
    obj.SetDirt();
    EXPECT_TRUE(obj.RefreshLinkToParent());
    EXPECT_TRUE(scene.log.empty()) << "already under the suggested parent";
}

// A tool whose coordinate system sits at height 8.
class HighTool : public BTool {
public:
    bool ToolCs(CSys<double>& cs) const override
    {
        cs = At(0, 0, 8);
        return m_has_cs;
    }
    bool m_has_cs = true;
};

TEST_F(GObjFocusTest, RefreshMovesTheFocusNodeToItsToolOrParent)
{
    struct Case {
        int mode;
        bool has_cs;
        Vec3<double> origin;
    } const cases[] = {
        {0, true, {0, 0, 8}},
        {0, false, {0, 0, 0}},
        {1, true, {5, 0, 0}},
        {2, true, {0, 0, 0}},
    };
    TestObj& obj = doc.Obj(o);
    auto tool = std::make_unique<HighTool>();
    HighTool& high = *tool;
    obj.m_tool = std::move(tool);
    for (const Case& c : cases) {
        doc.Node(o).matrix = At(0, 0, 0);
        obj.m_cs_mode = c.mode;
        high.m_has_cs = c.has_cs;
        obj.SetDirt();
        obj.Refresh();
        EXPECT_FALSE(obj.IsDirt());
        EXPECT_EQ(doc.Node(o).matrix.m_o, c.origin) << c.mode << c.has_cs;
    }
    EXPECT_TRUE(scene.log.empty()) << "moved without undo";

    obj.m_tool.reset();
    obj.m_cs_mode = 0;
    obj.SetDirt();
    EXPECT_ASRT(obj.Refresh(), "Refresh", "IsTool()");
}

TEST_F(GObjFocusTest, RefreshSuggestAsksForAParentOnlyWithoutOne)
{
    TestObj& obj = doc.Obj(o);
    obj.RefreshSuggest(true);
    EXPECT_EQ(obj.SetSuggest().Get(), 0) << "the focus has a suggested parent";
    scene.FocusM().m_suggest_parent = SSlave<Wrap>();
    obj.RefreshSuggest(true);
    EXPECT_EQ(obj.SetSuggest().Get(), 1);
    obj.RefreshSuggest(false);
    EXPECT_EQ(obj.SetSuggest().Get(), 0);
}

TEST_F(GObjTest, SyncPlatfCSysTakesTheHostMatrixIntoTheWorkUcsByMode)
{
    // The host matrix sits at z 4; a placed UCS starts at x 1. Mode 0 on a
    // placed UCS is a programming error, mode 4 needs the object's scene.
    struct Case {
        int mode;
        bool placed, taken, placed_after;
    } const cases[] = {
        {0, false, true, true},  {1, false, true, true}, {1, true, true, true},   {2, false, true, true},
        {2, true, false, true},  {3, false, false, false}, {3, true, true, true}, {4, true, false, true},
        {9, false, false, false},
    };
    for (const Case& c : cases) {
        TestObj obj;
        obj.m_cs_mode = 0;
        obj.m_tool = std::make_unique<orbak_testing::TestCsTool>();
        Ucs& ucs = static_cast<CsTool&>(*obj.m_tool).WorkUcsM();
        if (c.placed)
            ucs.Alloc(At(1, 0, 0));
        EXPECT_TRUE(obj.SyncPlatfCSys(At(0, 0, 4), c.mode));
        EXPECT_EQ(ucs.CSysC().m_o.z == 4, c.taken) << c.mode << c.placed;
        EXPECT_EQ(ucs.Active(), c.placed_after) << c.mode << c.placed;
    }
    TestObj plain;
    EXPECT_FALSE(plain.SyncPlatfCSys(At(0, 0, 4), 0));
    plain.m_cs_mode = 0;
    EXPECT_ASRT(plain.SyncPlatfCSys(At(0, 0, 4), 0), "SyncPlatfCSys", "IsTool()");
}

} // namespace

} // namespace GObj_test
