#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CutSinkTesting.h"
#include "testing/SolidsTesting.h"

namespace GObjProfileCut_test {

namespace {

using orbak_testing::AddPolyline;
using orbak_testing::BoxTarget;
using orbak_testing::CutSink;

constexpr double kTol = 1e-6;

Vec3<double> Normal(const Polys& mesh, int polI)
{
    Vec3<double> n;
    EXPECT_TRUE(mesh.CalcPolNormal(polI, n));
    return n;
}

// The z range of the mesh's points.
std::pair<double, double> ZRange(const Polys& mesh)
{
    std::pair<double, double> r{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const double z = mesh.m_pnts.PntsArray().Get(i).m_pos.z;
        r = {std::min(r.first, z), std::max(r.second, z)};
    }
    return r;
}

CSys<double> Plane(const Vec3<double>& k)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_k = k;
    return cs;
}

// The flux of (x, y, 0) / 2 through the sides (every polygon after the two
// caps): the swept volume when they face out of the sweep, minus it when
// they face into it.
double SideFlux(const Polys& mesh)
{
    double flux = 0;
    for (int p = 2; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 1; k + 1 < pol.Count(); k++) {
            const Vec3<double> a = pol.PntPos(0), b = pol.PntPos(k), c = pol.PntPos(k + 1);
            const Vec3<double> m = (a + b + c) / 3.0;
            flux += Vec3<double>(m.x, m.y, 0).Dot((b - a).Cross(c - a)) / 4;
        }
    }
    return flux;
}

}  // namespace

// A square drawn in the plane z = 0 becomes a prism through the box's
// bubble along z, |z - 1| up to half the box's diagonal, whichever way the
// tool's k axis points; as curves or as a mesh.
TEST(GObjBoolCutCurs, ProfileSweepsThroughTheWholeTarget)
{
    const double r = std::sqrt(3.0);
    for (const double kz : {1.0, -1.0}) {
        for (const bool as_mesh : {false, true}) {
            SCOPED_TRACE(testing::Message() << kz << (as_mesh ? " mesh" : " curves"));
            BoxTarget t;
            std::unique_ptr<GObj> obj(GObj::GObjComplete(&t.sink));
            Curs curs;
            Polys profile(&t.sink);
            const std::vector<Vec3<double>> square = {{0.5, 0.5, 0}, {1.5, 0.5, 0}, {1.5, 1.5, 0}, {0.5, 1.5, 0}};
            if (as_mesh) {
                for (const Vec3<double>& p : square)
                    profile.m_pnts.AddPnt(p);
                const int loop[4] = {0, 1, 2, 3};
                profile.AddPolFromIndexArray(loop, 4, 1);
                UVMaps::AddUVMap(profile.m_uvmaps, "1", 1);
            } else {
                AddPolyline(curs, square, true);
            }
            GObj::BoolCutCurs(*obj, as_mesh ? &profile : nullptr, as_mesh ? nullptr : &curs, Plane({0, 0, kz}),
                              *t.target, nullptr, 0.01, kTol);
            const Polys& mesh = obj->m_polys;
            EXPECT_EQ(mesh.m_pols.Count(), 6);
            // A swept mesh faces out; swept curves turn their sides in.
            if (as_mesh) {
                EXPECT_NEAR(orbak_testing::Enclosed(mesh), 2 * r, 1e-9);
            } else {
                EXPECT_NEAR(SideFlux(mesh), -2 * r, 1e-9);
            }
            const std::pair<double, double> z = ZRange(mesh);
            EXPECT_NEAR(z.first, 1 - r, 1e-12);
            EXPECT_NEAR(z.second, 1 + r, 1e-12);
            // Without UV parameters the profile's maps are dropped.
            EXPECT_EQ(mesh.m_uvmaps.Count(), 0);
        }
    }
}

TEST(GObjBoolCutCurs, TargetWithoutVolumesBuildsNothing)
{
    CutSink sink;
    std::unique_ptr<GObj> target(GObj::GObjComplete(&sink));
    std::unique_ptr<GObj> obj(GObj::GObjComplete(&sink));
    Curs curs;
    AddPolyline(curs, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
    GObj::BoolCutCurs(*obj, nullptr, &curs, Plane({0, 0, 1}), *target, nullptr, 0.01, kTol);
    EXPECT_FALSE(obj->HasMesh());
    EXPECT_EQ(curs.Pnts().PntsArray().Get(0).m_pos, Vec3<double>(0, 0, 0));
}

// A closed curve swept by v, whichever way it runs, v points or its first
// corner turns: caps facing v and -v, sides facing into the sweep.
TEST(GObjExtrudeCursToPols, ClosedCurveGivesCapsOutSidesIn)
{
    const std::vector<Vec3<double>> ccw = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vec3<double>> cw = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // An L of area 3 starting at its concave corner.
    const std::vector<Vec3<double>> ell = {{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    const std::vector<Vec3<double>> ell_cw(ell.rbegin(), ell.rend());
    struct Case {
        const std::vector<Vec3<double>>* loop;
        double area;
        Vec3<double> v;
    };
    for (const Case& c : {Case{&ccw, 1, {0, 0, 2}}, Case{&cw, 1, {0, 0, 2}}, Case{&ccw, 1, {0, 0, -2}},
                          Case{&cw, 1, {0, 0, -2}}, Case{&ell, 3, {0, 0, 2}}, Case{&ell_cw, 3, {0, 0, 2}},
                          Case{&ell, 3, {0, 0, -2}}}) {
        SCOPED_TRACE(testing::Message() << c.loop->size() << " points from " << c.loop->front().x << " "
                                        << c.loop->front().y << ", v " << c.v.z);
        Curs curs;
        AddPolyline(curs, *c.loop, true);
        std::unique_ptr<GObj> obj(GObj::GObjComplete(nullptr));
        GObj::ExtrudeCursToPols(*obj, curs, c.v, kTol);
        const Polys& mesh = obj->m_polys;
        const int n = static_cast<int>(c.loop->size());
        ASSERT_EQ(mesh.m_pols.Count(), n + 2);
        EXPECT_EQ(mesh.m_pnts.Count(), 2 * n);
        // Bottom, top, then the sides.
        if (n == 4) {
            EXPECT_NEAR(Normal(mesh, 1).Dot(c.v) / c.v.Length(), 1, 1e-12);
            EXPECT_NEAR(Normal(mesh, 0).Dot(c.v) / c.v.Length(), -1, 1e-12);
        }
        EXPECT_NEAR(SideFlux(mesh), -c.area * c.v.Length(), 1e-12);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            EXPECT_EQ(mesh.m_pnts.PntsArray().Get(mesh.m_pols.Get(p).PntI(0)).m_state, 2);
    }
}

TEST(GObjExtrudeCursToPols, OpenCurveGivesOneSidePerSegmentAndNoCaps)
{
    Curs curs;
    AddPolyline(curs, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, false);
    std::unique_ptr<GObj> obj(GObj::GObjComplete(nullptr));
    const Vec3<double> v(0, 0, 1);
    GObj::ExtrudeCursToPols(*obj, curs, v, kTol);
    const Polys& mesh = obj->m_polys;
    EXPECT_EQ(mesh.m_pnts.Count(), 8);
    ASSERT_EQ(mesh.m_pols.Count(), 3);
    for (int p = 0; p < 3; p++) {
        const Pol& side = mesh.m_pols.Get(p);
        ASSERT_EQ(side.Count(), 4);
        // Each side stands on its segment: two corners at z 0, two at z 1.
        int low = 0;
        for (int k = 0; k < 4; k++)
            low += side.PntPos(k).z == 0 ? 1 : 0;
        EXPECT_EQ(low, 2);
        EXPECT_NEAR(Normal(mesh, p).Dot(v), 0, 1e-12);
    }
}

TEST(GObjProfileCut, PolPlaneDistsMeasureToThePlaneOfTheFirstCorners)
{
    Polys mesh(nullptr);
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 1), Vec3<double>(2, 0, 1), Vec3<double>(2, 2, 1),
                                  Vec3<double>(0, 2, 1), Vec3<double>(1, 0, 1), Vec3<double>(3, 0, 1)})
        mesh.m_pnts.AddPnt(p);
    const int quad[4] = {0, 1, 2, 3};
    const int line[3] = {0, 4, 1};
    mesh.AddPolFromIndexArray(quad, 4, 2);
    mesh.AddPolFromIndexArray(line, 3, 2);
    double d1 = 0;
    double d2 = 0;
    PolPlaneDists(mesh.m_pols.Get(0), d1, d2, Vec3<double>(5, -3, 4), Vec3<double>(1, 1, -0.5));
    EXPECT_DOUBLE_EQ(d1, 3);
    EXPECT_DOUBLE_EQ(d2, 1.5);
    PolPlaneDists(mesh.m_pols.Get(1), d1, d2, Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 1));
    EXPECT_EQ(d1, std::numeric_limits<double>::max());
    EXPECT_EQ(d2, std::numeric_limits<double>::max());
}

// A line across the box's top; either end lifted off the face by twice the
// tolerance leaves the volume uncut.
TEST(GObjProfileCut, CutVolumeByCursTakesSegmentsLyingInAFace)
{
    struct Case {
        double lift_start;
        double lift_end;
        bool cuts;
    };
    for (const Case& c : {Case{0, 0, true}, Case{2 * kTol, 0, false}, Case{0, 2 * kTol, false},
                          Case{0.5 * kTol, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.lift_start << " " << c.lift_end);
        BoxTarget t;
        Curs curs;
        AddPolyline(curs, {{1, -1, 2 + c.lift_start}, {1, 3, 2 + c.lift_end}}, false);
        CutEdg& vol = t.target->m_volumes.obj.GetM(0);
        vol.ResetTables();
        CutVolumeByCurs(vol, t.target->m_volumes.objBB.Get(0), curs, kTol);
        EXPECT_EQ(vol.CutEdgCount() > 0, c.cuts);
        for (int p = 0; p < vol.m_pols.Count(); p++) {
            if (vol.m_pols.Get(p).Attr1 == 1) {
                EXPECT_EQ(vol.polcut.Get(p), c.cuts);
            }
        }
    }
}

// A square drawn inside the box's top cuts it into the square and the ring
// around it: mode 1 writes both at once, mode 2 each as a piece of its own,
// mode 0 cuts nothing.
TEST(GObjBoolMergePolys, ModeChoosesHowThePiecesAreWritten)
{
    struct Case {
        int mode;
        std::vector<int> deleted;
        int writes;
    };
    for (const Case& c : {Case{0, {}, 0}, Case{1, {1}, 1}, Case{2, {1}, 2}}) {
        SCOPED_TRACE(c.mode);
        BoxTarget t;
        Curs curs;
        AddPolyline(curs, {{0.5, 0.5, 2}, {1.5, 0.5, 2}, {1.5, 1.5, 2}, {0.5, 1.5, 2}}, true);
        GObj::BoolMergePolys(*t.target, curs, c.mode, 0.01, kTol);
        EXPECT_EQ(t.sink.m_deleted, c.deleted);
        EXPECT_EQ(t.sink.m_poly_writes, c.writes);
        if (c.mode == 0)
            continue;
        ASSERT_EQ(t.sink.m_written.size(), 2u);
        int inner = 0;
        for (const CutSink::Written& w : t.sink.m_written) {
            const auto all = [&w](auto pred) { return std::all_of(w.pos.begin(), w.pos.end(), pred); };
            EXPECT_TRUE(all([](const Vec3<double>& p) { return p.z == 2; }));
            if (all([](const Vec3<double>& p) { return p.x >= 0.5 && p.x <= 1.5 && p.y >= 0.5 && p.y <= 1.5; })) {
                inner++;
                EXPECT_EQ(w.pos.size(), 4u);
            }
        }
        EXPECT_EQ(inner, 1);
    }
}

// Curves beside the box by more than the tolerance reach no volume.
TEST(GObjBoolMergePolys, CurvesOutOfReachCutNothing)
{
    BoxTarget t;
    Curs curs;
    AddPolyline(curs, {{2 + 2 * kTol, 0, 1}, {3, 0, 1}}, false);
    GObj::BoolMergePolys(*t.target, curs, 1, 0.01, kTol);
    EXPECT_TRUE(t.sink.m_deleted.empty());
    EXPECT_EQ(t.sink.m_poly_writes, 0);
}

// Both cuts read every volume's root box, which must have been built.
TEST(GObjProfileCutDeath, VolumeTreeWithoutBoxStops)
{
    BoxTarget t;
    t.target->m_volumes.objBB.DeleteItems();
    t.target->m_volumes.objBB.AddNew(1);
    std::unique_ptr<GObj> obj(GObj::GObjComplete(&t.sink));
    Curs curs;
    AddPolyline(curs, {{0, 0, 2}, {1, 0, 2}}, false);
    EXPECT_ASRT(GObj::BoolCutCurs(*obj, nullptr, &curs, Plane({0, 0, 1}), *t.target, nullptr, 0.01, kTol),
                "VolumeBox", "box.IsActive()");
    EXPECT_ASRT(GObj::BoolMergePolys(*t.target, curs, 1, 0.01, kTol), "VolumeBox", "box.IsActive()");
}

}  // namespace GObjProfileCut_test
