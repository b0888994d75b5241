#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/SnapNurbs.h"

#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Lang/Thread.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace SnapNurbs_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::RecordingViewport;

const Vec3<double> kFacing(0, 0, 1);
const Vec3<double> kAway(0, 0, -1);
// At exactly a right angle to the view ray: not facing.
const Vec3<double> kAcross(1, 0, 0);
const Vec3<double> kNone(0, 0, 0);

struct PickSpec {
    double cam_dist;
    Vec3<double> dir;
};

// A perspective event looking down -z; each pick's flags hold its place in
// the list it started in, so the survivors show who they are.
struct ClipScene {
    explicit ClipScene(const std::vector<PickSpec>& specs)
    {
        ev.SetRay(BRay<double>(Vec3<double>(0, 0, 0), Vec3<double>(0, 0, -2)));
        Container<GeomEventPick<double>>& picks = snap.m_picks;
        for (int i = 0; i < int(specs.size()); i++) {
            auto* pick = new GeomEventPick<double>(i, Vec3<double>(), specs[i].dir, 0, specs[i].cam_dist, nullptr);
            picks.m_array = MoveItemToCont(picks.m_array, picks.m_count, picks.m_count_mem, pick, 4);
        }
    }

    std::vector<int> Left() const
    {
        std::vector<int> out;
        for (int i = 0; i < snap.m_picks.Count(); i++)
            out.push_back(snap.m_picks.Get(i).m_flags);
        return out;
    }

    Nurbs<double> obj;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};
    SnapNurbs<double> snap{obj, 0, ev, 0.1};
};

TEST(SnapNurbsNearClipping, KeepsThePicksNearestTheCameraThatFaceIt)
{
    const struct {
        const char* what;
        int mode;
        std::vector<PickSpec> picks;
        std::vector<int> left;
    } cases[] = {
        {"both nearest, the first in front", 1, {{5, kFacing}, {2, kFacing}, {2, kFacing}}, {1, 2}},
        {"just beyond the tolerance", 1, {{5, kFacing}, {2, kFacing}, {2 + 1e-9, kFacing}}, {1}},
        {"within the tolerance, facing or not", 1,
         {{2, kAway}, {3, kFacing}, {2, kFacing}, {2, kAway}}, {2, 0, 3}},
        {"a nearer pick facing away is not the best", 1, {{1, kAway}, {3, kFacing}}, {1}},
        {"no direction faces the camera", 1, {{4, kFacing}, {3, kNone}}, {1}},
        {"all facing away, mode 1", 1, {{2, kAway}, {1, kAcross}}, {}},
        {"all facing away, mode 0", 0, {{2, kAway}, {1, kAcross}}, {}},
        {"mode 0 keeps the best alone", 0, {{5, kFacing}, {2, kFacing}, {2, kFacing}, {1, kAway}}, {1}},
        {"mode 0, the best last", 0, {{3, kFacing}, {4, kFacing}, {1, kNone}}, {2}},
        {"mode 0, the best in the middle", 0, {{4, kFacing}, {1, kFacing}, {3, kFacing}}, {1}},
        {"one pick", 1, {{7, kFacing}}, {0}},
        {"no pick", 1, {}, {}},
    };
    for (const auto& tc : cases) {
        ClipScene f(tc.picks);
        f.snap.NearClipping(tc.mode, 1e-10);
        EXPECT_EQ(f.Left(), tc.left) << tc.what;
    }
}

TEST(SnapNurbsNearClippingDeathTest, AnUnknownModeStops)
{
    ClipScene f({{1, kFacing}, {2, kFacing}});
    EXPECT_ASRT(f.snap.NearClipping(2, 1e-10), "NearClipping", "false");
}

// Quads 0..n-1, quad i lying at depth -i under the event's point; a front view
// gives every one of them a face pick.
struct PickPassScene {
    explicit PickPassScene(int n)
    {
        for (int i = 0; i < n; i++) {
            const int p = obj.PntsM().AddPnt(Vec3<double>(0, 0, -i));
            obj.PntsM().AddPnt(Vec3<double>(1, 0, -i));
            obj.PntsM().AddPnt(Vec3<double>(1, 1, -i));
            obj.PntsM().AddPnt(Vec3<double>(0, 1, -i));
            obj.MoveElem(orbak_testing::NewQuad(obj.PntsM(), p, p + 1, p + 2, p + 3), 16);
        }
        vp.SetProj(e_PAxis(2));
        ev.AimAt(Vec3<double>(0.5, 0.5, 0));
    }

    Nurbs<double> obj;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0.5, 0.5, 10)};
};

TEST(SnapNurbsPickPass, PicksFollowTheCandidatesOnOneThreadAndOnMany)
{
    const int hw = TrHardwareThreads();
    for (int n : {15, 16, 40}) {
        SCOPED_TRACE(testing::Message() << n << " candidates");
        PickPassScene f(n);
        SnapNurbs<double> snap(f.obj, 0x2000, f.ev, 0.1);
        // Backwards, so that the order shown is the candidates', not the elements'.
        for (int i = n - 1; i >= 0; i--)
            snap.m_elemI.AddItemToArray(i, n);
        TrEvalClass<SnapNurbs<double>>(&snap, -1);
        EXPECT_EQ(g_trCount, n <= 15 ? 1 : hw);
        ASSERT_EQ(snap.m_picks.Count(), n);
        for (int k = 0; k < n; k++) {
            EXPECT_EQ(snap.m_picks.Get(k).Pick().ElemI(), n - 1 - k);
            EXPECT_EQ(snap.m_picks.Get(k).m_flags, 0x2000);
        }
    }
}

} // namespace

}  // namespace SnapNurbs_test
