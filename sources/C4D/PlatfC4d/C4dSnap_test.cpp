// The scene's snap run over a host cube, collapsed to its 8 points and 6
// quads for picking, in a front view of the stand-in host.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sim/Views.h"
#include "testing/HostCubeFront.h"
#include "testing/HostModule.h"

namespace C4dSnap_test {

namespace {

using orbak_host::Node;
using orbak_host::Out;
using orbak_host::ViewCamera;
using orbak_testing::H;

// The snap options a test turns, back to what they were afterwards.
struct SnapOptions {
    SnapOptions() : snap(g_opt.ObjM().SnapDataM())
    {
        grid = snap.GridM().m_value;
        cent = snap.CentM().m_value;
        rul = snap.RulM().m_value;
        rul_div = snap.RulDivM().m_value;
    }
    ~SnapOptions()
    {
        snap.GridM().m_value = grid;
        snap.CentM().m_value = cent;
        snap.RulM().m_value = rul;
        snap.RulDivM().m_value = rul_div;
    }
    SnapOpt& snap;
    bool grid, cent, rul;
    std::int32_t rul_div;
};

// A document holding a unit cube at the origin, seen in a front view at 0.01
// units a pixel (x right, y up, pixel (320, 240) on the origin), and its
// scene with the work UCS placed in that view.
struct CubeView : orbak_testing::HostCubeFront {
    CubeView() : HostCubeFront("snap", 0.01) {}
    // The snap run with the cursor on the world point (x, y) of the front
    // plane, the UCS placed in the view first.
    const EventPick<double>& SnapAt(double x, double y, const SSlave<Hnd>& active = SSlave<Hnd>())
    {
        SetupEvent(Pixel(x, y), 0);
        ucs.CalcFromEvent(scene.EventM(), scene, 0);
        scene.SnapPoint(ucs, active);
        EXPECT_TRUE(scene.EventC().IsChosenPick());
        return scene.EventC().ChosenPick();
    }
    std::vector<Vec3<double> > Marks() const
    {
        const VectorArray<Vec3<double>, double>& m = scene.EventC().MarkPnts();
        return std::vector<Vec3<double> >(m.m_array, m.m_array + m.Count());
    }
    bool IsMark(const Vec3<double>& p) const
    {
        for (const Vec3<double>& m : Marks())
            if ((m - p).Length() < 1e-9)
                return true;
        return false;
    }

    Ucs ucs;
    SnapOptions opt;
};

bool IsOnFrontSquare(const Vec3<double>& p, double x, double y)
{
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && std::fabs(std::fabs(p.z) - 0.5) < 1e-9;
}

// Three pixels off a corner the corner wins; over empty space the work plane,
// or its grid node with the indices while the grid is on.
TEST(C4dSnap, ACornerWinsNearItAndEmptySpaceTakesThePlaneOrTheGrid)
{
    CubeView v;
    const EventPick<double>& corner = v.SnapAt(0.53, 0.5);
    EXPECT_EQ(corner.m_flags, 0x8000);
    EXPECT_TRUE(IsOnFrontSquare(corner.m_pnt, 0.5, 0.5)) << corner.m_pnt.x << " " << corner.m_pnt.y << " " << corner.m_pnt.z;

    const EventPick<double>& plane = v.SnapAt(1.31, -1.29);
    EXPECT_EQ(v.scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(plane.m_flags, 2);
    EXPECT_NEAR(plane.m_pnt.x, 1.31, 1e-9);
    EXPECT_NEAR(plane.m_pnt.y, -1.29, 1e-9);

    v.opt.snap.GridM().m_value = true;
    const EventPick<double>& node = v.SnapAt(1.31, -1.29);
    EXPECT_EQ(v.scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(node.m_flags, 6);
    EXPECT_NEAR(node.m_pnt.x, 1.4, 1e-9);
    EXPECT_NEAR(node.m_pnt.y, -1.2, 1e-9);
    EXPECT_EQ(v.scene.EventC().GridX(), 7);
    EXPECT_EQ(v.scene.EventC().GridY(), -6);
}

// Over an edge's middle with Cent on the midpoint wins as an edge's derived
// candidate, and every edge candidate marks its midpoint; without an active
// handle nothing is derived and the edge itself wins.
TEST(C4dSnap, CentTakesTheEdgeMidpointAndMarksEveryEdgeCandidatesMidpoint)
{
    CubeView v;
    v.opt.snap.CentM().m_value = true;
    EXPECT_EQ(v.SnapAt(0.02, 0.5).m_flags, 0x4000);
    EXPECT_TRUE(v.Marks().empty());
    Hnd hnd{Vec3<double>()};
    const EventPick<double>& mid = v.SnapAt(0.02, 0.5, SSlave<Hnd>(&hnd));
    EXPECT_EQ(mid.m_flags, 0x24000);
    EXPECT_TRUE(IsOnFrontSquare(mid.m_pnt, 0, 0.5)) << mid.m_pnt.x << " " << mid.m_pnt.y << " " << mid.m_pnt.z;
    int edges = 0;
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++) {
        const EventPick<double>& pick = v.scene.EventC().Picks().Get(i);
        if (std::uint32_t(pick.m_flags) != 0x4000)
            continue;
        edges++;
        Vec3<double> a, b;
        ASSERT_TRUE(static_cast<const WrapEventPick&>(pick).Wrap().CalcEdgPnt(a, b));
        EXPECT_TRUE(v.IsMark((a + b) * 0.5)) << i;
    }
    EXPECT_EQ(edges, 4);
}

// The ruler with both ends of an edge out of reach and no division in reach
// marks the RulDiv + 1 division points from end to end, five for each edge
// candidate (in front view the cube's top edge and the one behind it, each
// offered by both its quads), in the order the candidates are visited.
TEST(C4dSnap, TheRulerMarksItsDivisionsWhenNoEndIsInReach)
{
    CubeView v;
    v.opt.snap.RulM().m_value = true;
    v.opt.snap.RulDivM().m_value = 4;
    Hnd hnd{Vec3<double>()};
    v.SnapAt(0.13, 0.5, SSlave<Hnd>(&hnd));
    const Container<EventPick<double> >& picks = v.scene.EventC().Picks();
    const std::vector<Vec3<double> > marks = v.Marks();
    ASSERT_EQ(picks.Count(), 4);
    ASSERT_EQ(marks.size(), 5u * 4);
    for (int g = 0; g < 4; g++) {
        const EventPick<double>& edge = picks.Get(picks.Count() - 1 - g);
        ASSERT_EQ(edge.m_flags, 0x4000);
        Vec3<double> a, b;
        ASSERT_TRUE(static_cast<const WrapEventPick&>(edge).Wrap().CalcEdgPnt(a, b));
        for (int r = 0; r <= 4; r++)
            EXPECT_LT((marks[std::size_t(5 * g + r)] - (a + (b - a) * (r / 4.0))).Length(), 1e-12) << g << " " << r;
    }
}

// A handle measuring no depth for its picks, as the construction plane's.
class PlaneHnd : public Hnd {
public:
    using Hnd::Hnd;
    bool IsZeroDistPick() const override { return true; }
};

struct IntOn {
    explicit IntOn(SnapOpt& s) : snap(s), was(s.IntM().m_value) { snap.IntM().m_value = true; }
    ~IntOn() { snap.IntM().m_value = was; }
    SnapOpt& snap;
    bool was;
};

// With Int on and a handle measuring no depth, edges that cross inside both
// give their crossing; edges that only meet at an end give none. The second
// cube stands at (0.5, 0.5): its left edge crosses the first one's top edge
// at (0, 0.5), on the work plane, while the first cube's top and right edges
// meet at a corner.
TEST(C4dSnap, IntTakesTheCrossingOfTwoEdgesNotAMeetingAtAnEnd)
{
    CubeView v;
    IntOn on(v.opt.snap);
    PlaneHnd hnd{Vec3<double>()};
    v.SnapAt(0.47, 0.47, SSlave<Hnd>(&hnd));
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++)
        EXPECT_NE(v.scene.EventC().Picks().Get(i).m_flags, 0x100000) << i;

    Node* other = H().NewObject(Ocube, "Other");
    other->ml.off = Vector(0.5, 0.5, 0);
    H().InsertObject(v.doc, other, nullptr, v.cube);
    v.scene.SyncAll();
    const EventPick<double>& cross = v.SnapAt(0.02, 0.53, SSlave<Hnd>(&hnd));
    int crossings = 0, edges = 0;
    for (int i = 0; i < v.scene.EventC().Picks().Count(); i++) {
        const EventPick<double>& pick = v.scene.EventC().Picks().Get(i);
        edges += pick.m_flags == 0x4000;
        if (pick.m_flags != 0x100000)
            continue;
        crossings++;
        EXPECT_NEAR(pick.m_pnt.x, 0, 1e-12);
        EXPECT_NEAR(pick.m_pnt.y, 0.5, 1e-12);
        EXPECT_NEAR(pick.m_pnt.z, 0, 1e-12);
    }
    // One crossing for each pair of an edge candidate of either cube: four
    // each (the front and back edge, each offered by both its quads); the
    // pairs of one cube overlap and give none.
    EXPECT_EQ(edges, 8);
    EXPECT_EQ(crossings, 16);
    EXPECT_EQ(cross.m_flags, 0x100000);
}

// Auto in perspective over the cube's real top face, the camera in front
// and above, looking down 45° at the origin (screen right +X, screen up
// along +Y + Z): the UCS lies on the face with Z its normal, the up hint
// turned into the face and an X axis beside it, its origin at the face
// vertex nearest the chosen corner of the vertices' box as seen.
TEST(C4dSnap, AutoInPerspectiveLiesOnTheTopFaceAtTheChosenCorner)
{
    CubeView v;
    const double r = std::sqrt(0.5);
    ViewCamera camera;
    camera.eye = {0, 10 * r, -10 * r};
    camera.forward = {0, -r, r};
    camera.right = {1, 0, 0};
    camera.up = {0, r, r};
    camera.focal = orbak_host::PerspectiveFocal();
    camera.parallel = false;
    v.view.camera = camera;
    v.view.code = CAMERA_PERSPECTIVE;
    v.Viewport().Setup(v.Bd(), Vec3<double>());
    ASSERT_EQ(v.Viewport().Proj().e, 6);
    const struct {
        int corner;
        Vec3<double> origin;
    } cases[] = {{2, {0.5, 0.5, 0.5}}, {0, {-0.5, 0.5, -0.5}}, {-1, {-0.5, 0.5, 0.5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        v.Event().Setup(Vec3<double>(330, 225, 0), 0, 0, nullptr, Out<BaseDocument>(v.doc), v.Bd(), &v.Viewport());
        v.ucs.CalcFromEvent(v.scene.EventM(), v.scene, c.corner);
        const CSys<double>& cs = v.ucs.CSysC();
        EXPECT_TRUE(v.ucs.Active());
        EXPECT_NEAR((cs.m_k - Vec3<double>(0, 1, 0)).Length(), 0, 1e-9);
        EXPECT_NEAR((cs.m_j - Vec3<double>(0, 0, 1)).Length(), 0, 1e-9);
        EXPECT_NEAR(cs.m_i.Length(), 1, 1e-9);
        EXPECT_NEAR(cs.m_i.Dot(cs.m_j), 0, 1e-9);
        EXPECT_NEAR(cs.m_i.Dot(cs.m_k), 0, 1e-9);
        EXPECT_NEAR((cs.m_o - c.origin).Length(), 0, 1e-9) << cs.m_o.x << " " << cs.m_o.y << " " << cs.m_o.z;
        ASSERT_NE(v.ucs.PickP(), nullptr);
        EXPECT_TRUE(v.ucs.IsOnPolPick());
    }
}

} // namespace

}  // namespace C4dSnap_test
