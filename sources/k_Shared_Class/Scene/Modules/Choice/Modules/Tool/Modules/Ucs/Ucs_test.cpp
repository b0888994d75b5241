#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "testing/TestCsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace Ucs_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

CSys<double> Frame(double ox)
{
    return CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0), Vec3<double>(ox, 2, 3));
}

void ExpectFrame(const CSys<double>& cs, double ox)
{
    const CSys<double> f = Frame(ox);
    EXPECT_EQ(cs.m_i.y, f.m_i.y);
    EXPECT_EQ(cs.m_j.z, f.m_j.z);
    EXPECT_EQ(cs.m_k.x, f.m_k.x);
    EXPECT_EQ(cs.m_o.x, f.m_o.x);
    EXPECT_EQ(cs.m_o.y, f.m_o.y);
    EXPECT_EQ(cs.m_o.z, f.m_o.z);
}

} // namespace

TEST(Ucs, ANewUcsIsNotPlacedAndHasItsTwoTags)
{
    Cell* made = Cell::Create(CellKey::Ucs);
    ASSERT_NE(made, nullptr);
    Ucs& ucs = static_cast<Ucs&>(*made);
    EXPECT_FALSE(ucs.Active());
    EXPECT_EQ(ucs.ViewKind(), -1);
    ASSERT_EQ(ucs.Tags().Count(), 2);
    EXPECT_EQ(ucs.FindTagI("UcsPol"), 0);
    EXPECT_EQ(ucs.FindTagI("Corner"), 1);
    EXPECT_EQ(ucs.UcsPol().m_value, 0);
    EXPECT_EQ(ucs.Corner().m_value, 0);
    delete made;
}

TEST(Ucs, AllocPlacesOnlyAnUnplacedUcs)
{
    Ucs from_cs;
    from_cs.Alloc(Frame(1));
    EXPECT_TRUE(from_cs.Active());
    EXPECT_EQ(from_cs.ViewKind(), 6);
    ExpectFrame(from_cs.CSysC(), 1);
    EXPECT_ASRT(from_cs.Alloc(Frame(2)), "Alloc", "!Active()");

    from_cs.CornerM() = 2;
    Ucs copy;
    copy.Alloc(from_cs);
    EXPECT_TRUE(copy.Active());
    EXPECT_EQ(copy.ViewKind(), 6);
    EXPECT_EQ(copy.Corner().m_value, 2);
    ExpectFrame(copy.CSysC(), 1);
    EXPECT_ASRT(copy.Alloc(from_cs), "Alloc", "!Active()");
}

// CopyFrom carries everything, the active flag included, in either direction.
TEST(Ucs, CopyTakesTagsFrameViewKindAndActiveFlag)
{
    Ucs placed;
    placed.Alloc(Frame(4));
    placed.UcsPolM().m_value = 1;
    Ucs target;
    target.CopyFrom(placed);
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.UcsPol().m_value, 1);
    ExpectFrame(target.CSysC(), 4);

    const Ucs unplaced;
    target.Copy(unplaced);
    EXPECT_FALSE(target.Active());
    EXPECT_EQ(target.ViewKind(), -1);
    EXPECT_EQ(target.UcsPol().m_value, 0);

    IntCell other;
    EXPECT_ASRT(target.Copy(other), "Copy", "src.CellSKey() == CellSKey()");
}

// The tool bases: "Fix" leads every tool; a construction tool keeps its work
// UCS, unplaced, in "WorkUcs".
TEST(Ucs, ConstructionToolHoldsItsWorkUcs)
{
    orbak_testing::TestCsTool tool;
    EXPECT_EQ(tool.FindTagI("Fix"), 0);
    EXPECT_EQ(tool.Fix().m_value, 0);
    EXPECT_EQ(tool.WorkUcsTag().Get().CellSKey(), CellKey::Ucs);
    EXPECT_FALSE(tool.WorkUcs().Active());
    EXPECT_EQ(tool.WorkUcs().Tags().Count(), 2);

    tool.FixM().m_value = 1;
    tool.WorkUcsM().CornerM() = 3;
    tool.SetDefault();
    EXPECT_EQ(tool.Fix().m_value, 0);
    EXPECT_TRUE(tool.FixTag().IsDirt());
    EXPECT_EQ(tool.WorkUcs().Corner().m_value, 0);

    EXPECT_TRUE(Cell::IsInherited(CellKey::CsTool, CellKey::BTool));
    EXPECT_ASRT(Cell::Create(CellKey::CsTool), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    EXPECT_ASRT(Cell::Create(CellKey::BTool), "Create", "\"Wrong cell created! Missing Create function?\" && false");
}

namespace {

CSys<double> Axes(const Vec3<double>& i, const Vec3<double>& j, const Vec3<double>& k, const Vec3<double>& o)
{
    return CSys<double>(i, j, k, o);
}

void ExpectSame(const CSys<double>& a, const CSys<double>& b)
{
    for (int n = 0; n < 3; n++) {
        EXPECT_EQ(a.m_i[n], b.m_i[n]);
        EXPECT_EQ(a.m_j[n], b.m_j[n]);
        EXPECT_EQ(a.m_k[n], b.m_k[n]);
        EXPECT_EQ(a.m_o[n], b.m_o[n]);
    }
}

const CSys<double> kIdentityUcs = Axes({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {});
// The front view's frame, its origin off the world origin.
const CSys<double> kFrontView = Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7});
const CSys<double> kRightView = Axes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {5, 6, 7});

// A scene whose view can be switched between a front, a right and a
// perspective view, and a picked square on an object at x = 10.
class UcsPlaceTest : public ::testing::Test {
public:
    void SetUp() override
    {
        n = doc.Add("Obj", 3);
        doc.Node(n).matrix.m_o = Vec3<double>(10, 0, 0);
        scene.SyncAll();
        wrap = scene.WrapOf(n);
        // A square in the x-y plane whose second and third points lie at
        // the same distance from the box corner (2, 2) as seen from the front.
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), wrap.ObjM(), {{0, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 2, 0}},
                                 {{0, 1, 2, 3}}));
    }

    void View(int kind, const CSys<double>& cs)
    {
        scene.View().SetProj(e_PAxis(kind));
        scene.View().SetViewCs(cs);
        scene.Event().AimAt(Vec3<double>(0.5, 0.5, 0));
    }
    void Mode(int mode) { opt.Tree().SnapDataM().ModeM().m_value = mode; }
    WrapPick* SquarePick() const { return new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), wrap); }
    Ucs& Place(Ucs& ucs)
    {
        ucs.SetActive(false);
        ucs.CalcFromEvent(scene.EventM(), scene, 0);
        return ucs;
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    SSlave<Wrap> wrap;
};

} // namespace

TEST_F(UcsPlaceTest, ModesPlaceFromTheFixedUcsTheViewOrTheDefaultPlane)
{
    Ucs ucs;
    // Auto without a fixed UCS: the front view's axes at the world origin,
    // kept as the fixed UCS.
    View(2, kFrontView);
    Place(ucs);
    EXPECT_TRUE(ucs.Active());
    EXPECT_EQ(ucs.ViewKind(), 2);
    ExpectSame(ucs.CSysC(), Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}));
    ASSERT_TRUE(scene.m_fix_ucs.IsObj());
    EXPECT_FALSE(scene.m_fix_ucs->Active());
    ExpectSame(scene.m_fix_ucs->CSysC(), ucs.CSysC());

    // Auto in the fixed UCS's own axis view keeps its origin; another axis
    // view takes its own axes at the world origin.
    scene.m_fix_ucs->CSysM().m_o = Vec3<double>(1, 2, 3);
    ExpectSame(Place(ucs).CSysC(), Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}));
    View(0, kRightView);
    ExpectSame(Place(ucs).CSysC(), Axes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {}));
    EXPECT_EQ(scene.m_fix_ucs->ViewKind(), 0);

    // Fix copies the fixed UCS exactly, pick included, in any view.
    scene.m_fix_ucs->MovePick(SquarePick());
    scene.m_fix_ucs->CornerM().m_value = 2;
    Mode(2);
    View(6, kFrontView);
    Place(ucs);
    EXPECT_TRUE(ucs.Active());
    EXPECT_EQ(ucs.ViewKind(), 0);
    EXPECT_EQ(ucs.Corner().m_value, 2);
    ExpectSame(ucs.CSysC(), scene.m_fix_ucs->CSysC());
    ASSERT_NE(ucs.PickP(), nullptr);
    EXPECT_NE(ucs.PickP(), scene.m_fix_ucs->PickP());
    EXPECT_TRUE(ucs.IsOnPolPick());

    // Off: the view's whole frame in an axis view, the default plane in
    // perspective; the pick the plane no longer lies on is dropped.
    Mode(0);
    View(2, kFrontView);
    ExpectSame(Place(ucs).CSysC(), kFrontView);
    EXPECT_EQ(ucs.ViewKind(), 2);
    EXPECT_EQ(ucs.PickP(), nullptr);
    ucs.MovePick(SquarePick());
    View(6, kFrontView);
    ExpectSame(Place(ucs).CSysC(), kIdentityUcs);
    EXPECT_EQ(ucs.PickP(), nullptr);
    EXPECT_FALSE(ucs.PolPickBox().active);

    // Auto in perspective with nothing under the cursor: the default plane,
    // the old pick dropped.
    Mode(1);
    ucs.MovePick(SquarePick());
    ExpectSame(Place(ucs).CSysC(), kIdentityUcs);
    EXPECT_EQ(ucs.PickP(), nullptr);
}

// A surface picked in perspective: the origin at the chosen corner, Z its
// normal, the screen's up direction as the Y hint, turned to the next world
// axis when it runs along the normal; a surface without direction gives the
// default plane at that corner and no pick.
TEST_F(UcsPlaceTest, PickedSurfaceInPerspective)
{
    struct Case {
        const char* what;
        Vec3<double> dir;
        CSys<double> expected;
        bool keeps_pick;
    } const cases[] = {
        {"upright face, hint in it", {0, 0, 1}, Axes({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0}), true},
        {"horizontal face: hint turned", {0, 1, 0}, Axes({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {10, 0, 0}), true},
        {"no direction", {0, 0, 0}, Axes({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {10, 0, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View(6, kFrontView);
        scene.EventM().MovePick(new WrapEventPick(0x1000, {3, 4, 5}, c.dir, 0, 1, SquarePick()));
        Ucs ucs;
        Place(ucs);
        ExpectSame(ucs.CSysC(), c.expected);
        EXPECT_EQ(ucs.PickP() != nullptr, c.keeps_pick);
        EXPECT_EQ(ucs.ViewKind(), 6);
        EXPECT_TRUE(scene.EventC().Picks().IsEmpty());
        scene.m_fix_ucs.ResetObj();
    }
}

// A press in a parallel view (pixels of 1) on a face 50 long across its
// line as seen, at a grazing angle to the sight, in front of a face square
// to the sight. Where the face's picture is thinner than a pixel it is seen
// edge-on: the face behind takes the press, or the default plane where
// there is none, and a drag of 40 pixels across the line spans 40 on it;
// else the grazing face takes it, the drag 40 over the sine of the angle.
// A piece of the face picked is as thick as the face it lies in; a sliver
// seen face-on is no line.
TEST_F(UcsPlaceTest, AFaceSeenEdgeOnLeavesThePressToTheFaceBehindIt)
{
    const double pi = std::acos(-1.0), drag = 40, length = 50;
    const CSys<double> front = Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    const Vec3<double> node(10, 0, 0), at(10.5, 0.5, 0), sight(0, 0, -1), behind_at(10.5, 0.5, -40);
    const struct {
        double degrees;
        // The share of the face's length the picked polygon takes, and
        // whether the rest of the face stands beside it.
        double piece;
        bool rest, behind, edge_on;
    } rows[] = {
        {0.05, 1, false, true, true},   {0.25, 1, false, true, true},  {1.0, 1, false, true, true},
        {1.0, 1, false, false, true},   {1.5, 1, false, true, false},  {1.5, 0.2, true, true, false},
        {1.5, 0.2, false, true, true},  {5, 1, false, true, false},    {30, 1, false, true, false},
        {89, 1, false, true, false},    {90, 0.005, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.degrees) + " degrees, a piece of " + std::to_string(row.piece) +
                     (row.rest ? " beside the rest" : "") + (row.behind ? "" : ", nothing behind"));
        const double a = row.degrees * pi / 180;
        const Vec3<double> normal(std::cos(a), 0, std::sin(a)), t(-std::sin(a), 0, std::cos(a)), s(0, 1, 0);
        // The picked piece from the face's start, the press in it.
        const double from = -length * row.piece / 2, cut = length * row.piece / 2;
        std::vector<Vec3<double>> pnts;
        const auto quad = [&](const Vec3<double>& c, const Vec3<double>& u, double u0, double u1, const Vec3<double>& v,
                              double half) {
            for (const auto& [x, y] : {std::pair{u0, -half}, {u1, -half}, {u1, half}, {u0, half}})
                pnts.push_back(c - node + u * x + v * y);
        };
        quad(at, t, from, cut, s, 20);
        quad(behind_at, Vec3<double>(1, 0, 0), -100, 100, Vec3<double>(0, 1, 0), 100);
        std::vector<std::vector<int>> faces{{0, 1, 2, 3}, {4, 5, 6, 7}};
        if (row.rest) {
            quad(at, t, cut, cut + length * (1 - row.piece), s, 20);
            faces.push_back({8, 9, 10, 11});
        }
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), wrap.ObjM(), pnts, faces));
        View(7, front);
        scene.EventM().MovePick(new WrapEventPick(0x1000, at, normal, 0, 10,
                                                  new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), wrap)));
        if (row.behind)
            scene.EventM().MovePick(new WrapEventPick(
                0x1000, behind_at, {0, 0, 1}, 0, 50, new WrapPick(PolPick<double>(1, -1, -1, -1, PolPick<double>::NoT), wrap)));
        Ucs ucs;
        Place(ucs);
        scene.m_fix_ucs.ResetObj();
        const CSys<double>& cs = ucs.CSysC();
        const Vec3<double> k = cs.m_k / cs.m_k.Length();
        if (row.edge_on && !row.behind) {
            ExpectSame(cs, kIdentityUcs);
            EXPECT_EQ(ucs.PickP(), nullptr);
            continue;
        }
        ASSERT_TRUE(ucs.IsOnPolPick());
        EXPECT_NEAR(std::fabs(k.Dot(row.edge_on ? Vec3<double>(0, 0, 1) : normal)), 1, 1e-12);
        EXPECT_NEAR(k.Dot(cs.m_o - (row.edge_on ? behind_at : at)), 0, 1e-9);
        // The press and the drag's end on the plane, each along the sight.
        const auto on_plane = [&](const Vec3<double>& screen) {
            return screen + sight * (k.Dot(cs.m_o - screen) / k.Dot(sight));
        };
        const double spans = (on_plane(at + Vec3<double>(drag, 0, 0)) - on_plane(at)).Length();
        EXPECT_NEAR(spans, row.edge_on ? drag : drag / std::sin(a), 1e-9 * spans);
    }
}

// The corner is taken from the box of the polygon's points as seen; equal
// distances give the first point; -1 is "left up".
TEST_F(UcsPlaceTest, ChooseCornerTakesTheVertexNearestTheBoxCorner)
{
    Ucs ucs;
    Vec3<double> p(7, 7, 7);
    EXPECT_FALSE(ucs.ChooseCorner(p, 2, kFrontView));
    EXPECT_EQ(p, Vec3<double>(7, 7, 7));
    ucs.MovePick(SquarePick());
    struct Case {
        int corner;
        Vec3<double> vertex;
    } const cases[] = {{0, {10, 0, 0}}, {1, {12, 1, 0}}, {2, {12, 1, 0}}, {3, {10, 2, 0}}, {-1, {10, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        ASSERT_TRUE(ucs.ChooseCorner(p, c.corner, kFrontView));
        EXPECT_EQ(p, c.vertex);
    }
    EXPECT_ASRT(ucs.ChooseCorner(p, -5, kFrontView), "e_Corn4", "v>=(-e_Corn4::count)");

    DynamicArray<Vec2<double>> none;
    EXPECT_EQ(NearestToBoxCorner(none, 0), -1);
}

// A changed corner moves the origin to that vertex of the picked polygon
// and shifts the tool's ray back, so that the tool CS stays in the scene; an
// unchanged corner, or a UCS off a polygon, keeps the origin.
TEST_F(UcsPlaceTest, UpdateCornerMovesTheOriginAndKeepsTheToolCs)
{
    orbak_testing::TestCsTool tool;
    Ucs& ucs = tool.WorkUcsM();
    ucs.Alloc(Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0}));
    tool.ToolRayCsM().m_value.m_pnt = Vec3<double>(1, 1, 0);
    ucs.CornerTagM().Refresh();

    ucs.CornerM() = 2;
    ucs.MovePick(SquarePick());
    ucs.UpdateCorner(tool);
    EXPECT_EQ(ucs.CSysC().m_o, Vec3<double>(10, 0, 0));

    // Of the two vertices as near the box's upper right corner, the first.
    ucs.CornerDirt() = 2;
    ucs.UpdateCorner(tool);
    EXPECT_FALSE(ucs.CornerTag().IsDirt());
    EXPECT_EQ(ucs.CSysC().m_o, Vec3<double>(12, 1, 0));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, Vec3<double>(-1, 0, 0));
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, Vec3<double>(11, 1, 0));

    ucs.MovePick(nullptr);
    ucs.CornerDirt() = 0;
    ucs.UpdateCorner(tool);
    EXPECT_FALSE(ucs.CornerTag().IsDirt());
    EXPECT_EQ(ucs.CSysC().m_o, Vec3<double>(12, 1, 0));
}

TEST_F(UcsPlaceTest, PolPickBoxInThePlane)
{
    Ucs ucs;
    EXPECT_FALSE(ucs.PolPickBox().active);
    ucs.Alloc(Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0}));
    ucs.MovePick(SquarePick());
    const BBox2D<double> box = ucs.PolPickBox();
    ASSERT_TRUE(box.active);
    EXPECT_EQ(box.min, Vec2<double>(0, 0));
    EXPECT_EQ(box.max, Vec2<double>(2, 2));
}

// The plane coordinates rounded half away from zero to GridUnit, with the
// node's indices; a unit of 0 leaves them; a quotient without a 32-bit
// index has no node.
TEST_F(UcsPlaceTest, GridNodeOfTheEvent)
{
    Ucs ucs;
    ucs.Alloc(Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}));
    SnapOpt& snap = opt.Tree().SnapDataM();
    const auto down = [](double x, double y) { return BRay<double>(Vec3<double>(x, y, 5), Vec3<double>(0, 0, -1)); };
    Vec3<double> unused;
    EXPECT_ASRT(ucs.ProjectPnt(unused, down(0, 0), e_PAxis(6)), "ProjectEventToGridCS", "g_opt->SnapData().Grid()");
    snap.GridM().m_value = true;
    struct Case {
        double unit, x, y;
        Vec2<double> node_pnt;
        Vec2<int> node;
    } const cases[] = {
        {0.2, 0.31, -0.29, {0.4, -0.2}, {2, -1}},
        {0.2, 0.1, -0.1, {0.2, -0.2}, {1, -1}},
        {0, 0.31, -0.29, {0.31, -0.29}, {0, 0}},
        {1e-300, 1e10, 0, {1e10, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        snap.GridUnitM().m_value = c.unit;
        Vec2<double> out;
        EXPECT_EQ(ucs.ProjectEventToGridCS(out, down(c.x, c.y), e_PAxis(6)), c.node);
        EXPECT_NEAR(out.x, c.node_pnt.x, 1e-15);
        EXPECT_NEAR(out.y, c.node_pnt.y, 1e-15);
        Vec3<double> p;
        EXPECT_EQ(ucs.ProjectPnt(p, down(c.x, c.y), e_PAxis(6)), c.node);
        EXPECT_NEAR(p.x, c.node_pnt.x, 1e-15);
    }
}

// The ruler: two crosses at the feet on the axes and the distances beside
// them, nothing off the plane, no text at the origin.
TEST_F(UcsPlaceTest, RulerOnlyInThePlane)
{
    struct Case {
        const char* what;
        Vec3<double> origin, cursor;
        int crosses, texts;
    } const cases[] = {
        {"in the plane", {}, {0.5, 0.25, 0}, 2, 2},
        {"at the origin", {}, {0, 0, 0}, 2, 0},
        {"off the plane", {0, 0, 1}, {0.5, 0.25, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ucs ucs;
        ucs.Alloc(Axes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, c.origin));
        scene.Event().AimAt(c.cursor);
        SnapOpt& snap = opt.Tree().SnapDataM();
        RecordingViewport& vp = scene.View();
        snap.UcsRulM().m_value = 0;
        vp.Clear();
        ucs.Draw(vp, scene.EventC(), 1);
        const std::size_t lines = vp.lines2d.size() + vp.lines.size(), texts = vp.texts.size();
        snap.UcsRulM().m_value = 1;
        vp.Clear();
        ucs.Draw(vp, scene.EventC(), 1);
        // A cross is two lines.
        EXPECT_EQ(vp.lines2d.size() + vp.lines.size() - lines, std::size_t(2 * c.crosses));
        EXPECT_EQ(vp.texts.size() - texts, std::size_t(c.texts));
    }
}

} // namespace Ucs_test
