#include <algorithm>
#include <cmath>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingChain.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/CellTesting.h"
#include "testing/PolysTesting.h"

namespace RailingBuild_test {

namespace {

using namespace orbak_testing;
using V3 = Vec3<double>;
using Chain = Container<BaseSegment<double>>;
using Paths = Container<Chain>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

class Target : public GObj {
    CELL_HEAD_IDENTITY(CellKey::OrbakObj, GObj::CellSKeyStat(), "OrbakObj")
    Target() : GObj(nullptr) {}
};

const CSys<double> kFrame(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(0, 0, 0));
constexpr double kTol = 1e-6;

void AddPolyline(Chain& chain, const std::vector<V3>& pnts, bool closed = false)
{
    for (std::size_t i = 0; i + 1 < pnts.size(); i++)
        AppendRailSeg(chain, NewRailLine(pnts[i], pnts[i + 1]));
    if (closed)
        AppendRailSeg(chain, NewRailLine(pnts.back(), pnts.front()));
    for (int i = 0; i < chain.Count(); i++)
        chain.GetM(i).AllocLen(1e-10);
}

std::unique_ptr<Paths> OnePath(const std::vector<V3>& pnts, bool closed = false)
{
    auto paths = std::make_unique<Paths>();
    AddPolyline(paths->AddNew(1), pnts, closed);
    return paths;
}

void ExpectNear(const V3& a, const V3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

V3 CurStart(const Cur& cur)
{
    return cur.Segs().Get(0).CalcCP(0);
}
V3 CurEnd(const Cur& cur)
{
    const BaseSegment<double>& last = cur.Segs().Get(cur.SegCount() - 1);
    return last.CalcCP(last.Count() - 1);
}
double CurLength(const Cur& cur)
{
    double len = 0;
    for (int i = 0; i < cur.SegCount(); i++)
        len += cur.Segs().Get(i).CalcLength();
    return len;
}

// The box of the mesh's polygons' corners.
void PolsBox(const Polys& mesh, V3& lo, V3& hi)
{
    lo = V3(1e9, 1e9, 1e9);
    hi = V3(-1e9, -1e9, -1e9);
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        for (int i = 0; i < pol->Count(); i++) {
            const V3 q = pol->PntPos(i);
            lo = V3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
            hi = V3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
        }
    }
}

bool AllFinite(const Target& t)
{
    for (int i = 0; i < t.m_polys.m_pnts.Count(); i++) {
        const V3 p = t.m_polys.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    for (int c = 0; c < t.m_curs.Count(); c++) {
        const Cur& cur = t.m_curs.m_curs.Get(c);
        for (int s = 0; s < cur.SegCount(); s++)
            for (int k = 0; k < cur.Segs().Get(s).Count(); k++) {
                const V3 p = cur.Segs().Get(s).CalcCP(k);
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                    return false;
            }
    }
    return true;
}

} // namespace

// ------------------------------------------------------------ paths and rails

TEST(RailingBuild, AVerticalSegmentSplitsTheRailAndEachPieceIsExtended)
{
    Target t;
    RailingOpt opt;
    opt.RailProfileM() = 1;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}}), opt, kFrame, kTol);
    ASSERT_EQ(t.m_curs.Count(), 2);
    EXPECT_EQ(t.m_polys.m_surfs.Count(), 0);
    ExpectNear(CurStart(t.m_curs.m_curs.Get(0)), V3(-0.1, 0, 0.9));
    ExpectNear(CurEnd(t.m_curs.m_curs.Get(0)), V3(1.1, 0, 0.9));
    ExpectNear(CurStart(t.m_curs.m_curs.Get(1)), V3(0.9, 0, 1.9));
    ExpectNear(CurEnd(t.m_curs.m_curs.Get(1)), V3(2.1, 0, 1.9));
}

TEST(RailingBuild, AnOffsetLiesRightOfTravelAndKeepsTheEndHeights)
{
    struct Case {
        double offset;
        double y;
    };
    for (const Case c : {Case{0.1, -0.1}, Case{-0.1, 0.1}}) {
        Target t;
        RailingOpt opt;
        opt.RailProfileM() = 1;
        opt.RailExtendM().m_value = 0;
        opt.OffsetM().m_value = c.offset;
        RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {1, 0, 0.5}}), opt, kFrame, kTol);
        ASSERT_EQ(t.m_curs.Count(), 1);
        ExpectNear(CurStart(t.m_curs.m_curs.Get(0)), V3(0, c.y, 0.9));
        ExpectNear(CurEnd(t.m_curs.m_curs.Get(0)), V3(1, c.y, 1.4));
    }
}

TEST(RailingBuild, RailExtendActsOnOpenEndsOnly)
{
    struct Case {
        std::vector<V3> pnts;
        bool closed;
        double extend;
        int curves;
        double length;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true, 0.1, 1, 4.0},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, 0.1, 1, 2.2},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, -0.1, 1, 1.8},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, -1.0, 0, 0},
        {{{0, 0, 0}, {1, 0, 0}}, false, -0.6, 0, 0},
    };
    for (const Case& c : cases) {
        Target t;
        RailingOpt opt;
        opt.RailProfileM() = 1;
        opt.RailExtendM().m_value = c.extend;
        RailingOpt::BuildRailing(t, *OnePath(c.pnts, c.closed), opt, kFrame, kTol);
        ASSERT_EQ(t.m_curs.Count(), c.curves) << c.extend;
        if (c.curves == 1) {
            EXPECT_NEAR(CurLength(t.m_curs.m_curs.Get(0)), c.length, 1e-9) << c.extend;
            EXPECT_EQ(t.m_curs.m_curs.Get(0).m_closed_locked, c.closed);
        }
    }
}

TEST(RailingBuild, SubRailsStartAtTheLowDriftAndLeaveTheTopToTheRail)
{
    struct Case {
        int count;
        std::vector<double> heights;
    };
    const Case cases[] = {{1, {0.3}}, {2, {0.3, 0.6}}, {3, {0.3, 0.5, 0.7}}, {0, {}}, {-4, {}}};
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {2, 0, 0}});
    for (const Case& c : cases) {
        Target t;
        RailingOpt opt;
        opt.SubRailProfileM() = 1;
        opt.SubRailCountM().m_value = c.count;
        DynamicArray<double> heights;
        RailingOpt::BuildSubRails(t, heights, chain, opt, kFrame, kTol);
        ASSERT_EQ(heights.Count(), int(c.heights.size())) << c.count;
        for (int i = 0; i < heights.Count(); i++)
            EXPECT_NEAR(heights.Get(i), c.heights[i], 1e-12);
        ASSERT_EQ(t.m_curs.Count(), heights.Count());
        for (int i = 0; i < heights.Count(); i++)
            EXPECT_NEAR(CurStart(t.m_curs.m_curs.Get(i)).z, c.heights[i], 1e-12);
    }
}

TEST(RailingBuild, TooManySubRailsBuildNoneAndSayWhy)
{
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {2, 0, 0}});
    for (int count : {10001, INT_MAX}) {
        ClearRailingNotes();
        Target t;
        RailingOpt opt;
        opt.SubRailProfileM() = 1;
        opt.SubRailCountM().m_value = count;
        DynamicArray<double> heights;
        RailingOpt::BuildSubRails(t, heights, chain, opt, kFrame, kTol);
        EXPECT_EQ(heights.Count(), 0);
        EXPECT_EQ(t.m_curs.Count(), 0);
        ASSERT_EQ(RailingNotes().size(), 1u);
        EXPECT_NE(RailingNotes()[0].find("Sub-rails"), std::string::npos);
    }
}

// A swept rail is an open tube of ruled sides, every control point at the
// section's radius from the axis.
TEST(RailingBuild, ACircularRailIsATubeAroundItsAxis)
{
    Target t;
    RailingOpt opt;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {2, 0, 0}}), opt, kFrame, kTol);
    EXPECT_EQ(t.m_curs.Count(), 0);
    ASSERT_EQ(t.m_polys.m_surfs.Count(), 4);
    t.m_polys.RefreshSurfTop();
    t.m_polys.FreezeSurfs(8);
    ASSERT_GT(t.m_polys.m_pols.Count(), 0);
    double xmin = 1e9, xmax = -1e9;
    for (int p = 0; p < t.m_polys.m_pols.Count(); p++) {
        const Pol* pol = t.m_polys.PolP(p);
        if (pol == nullptr)
            continue;
        for (int i = 0; i < pol->Count(); i++) {
            const V3 q = pol->PntPos(i);
            EXPECT_NEAR(std::hypot(q.y, q.z - 0.9), 0.02, 1e-9);
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
        }
    }
    EXPECT_NEAR(xmin, -0.1, 1e-9);
    EXPECT_NEAR(xmax, 2.1, 1e-9);
}

TEST(RailingBuild, NothingIsBuiltWithEveryElementOffOrForAPointPath)
{
    Target t;
    RailingOpt off;
    off.RailProfileM() = 0;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), off, kFrame, kTol);
    RailingOpt on;
    on.PostM() = 2;
    on.FillM().m_value = 1;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {0, 0, 1}}), on, kFrame, kTol);
    EXPECT_EQ(t.m_curs.Count(), 0);
    EXPECT_EQ(t.m_polys.m_surfs.Count(), 0);
}

TEST(RailingBuild, ShiftSegAlongDirMovesInnerPointsByTheirPlaceOnTheChord)
{
    std::unique_ptr<BaseSegment<double>> line(NewRailLine(V3(0, 0, 0), V3(2, 0, 0)));
    ShiftSegAlongDir(*line, V3(0, 0, 1), 1, 3);
    ExpectNear(line->CalcCP(0), V3(0, 0, 1));
    ExpectNear(line->CalcCP(1), V3(2, 0, 3));

    DynamicArray<V3> pnts;
    for (const V3& p : {V3(0, 0, 0), V3(0.5, 1, 0), V3(1.5, 1, 0), V3(2, 0, 0)})
        pnts.AddItemToArray(p, 4);
    NurbsSegment<double> curve;
    curve.AllocSeg(pnts, nullptr, 3, false);
    ShiftSegAlongDir(curve, V3(0, 0, 1), 1, 3);
    ExpectNear(curve.CalcCP(1), V3(0.5, 1, 1.5));
    ExpectNear(curve.CalcCP(2), V3(1.5, 1, 2.5));

    // Coinciding ends: every inner point moves by the first amount.
    DynamicArray<V3> loop;
    for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 0, 0)})
        loop.AddItemToArray(p, 4);
    NurbsSegment<double> closed;
    closed.AllocSeg(loop, nullptr, 3, false);
    ShiftSegAlongDir(closed, V3(0, 0, 1), 2, 5);
    ExpectNear(closed.CalcCP(1), V3(1, 0, 2));
    ExpectNear(closed.CalcCP(3), V3(0, 0, 5));
}

// ------------------------------------------------------------ posts

TEST(RailingPosts, PlacementsGiveTheirPositions)
{
    struct Case {
        const char* what;
        std::vector<V3> pnts;
        bool closed;
        int place;
        int pivots;
        std::vector<double> positions;
    };
    const std::vector<V3> ell = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const std::vector<V3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<V3> straight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const Case cases[] = {
        {"segment ends", ell, false, 0, 3, {0, 1, 2}},
        {"segment ends closed", square, true, 0, 4, {0, 1, 2, 3, 4}},
        {"corner ends", ell, false, 1, 3, {0, 1, 2}},
        {"corner ends straight", straight, false, 1, 2, {0, 2}},
        {"rail ends", ell, false, 2, 2, {0, 2}},
        {"rail ends closed", square, true, 2, 0, {}},
    };
    for (const Case& c : cases) {
        Chain chain;
        AddPolyline(chain, c.pnts, c.closed);
        RailingOpt opt;
        DynamicArray<double> positions;
        DynamicArray<RailPostPivot> pivots;
        const V3 up(0, 0, 1);
        if (c.place == 0)
            RailingOpt::PlacePostsSegmentEnds(positions, pivots, opt, up, chain, c.closed);
        else if (c.place == 1)
            RailingOpt::PlacePostsCornerEnds(positions, pivots, opt, up, chain, c.closed);
        else
            RailingOpt::PlacePostsRailEnds(positions, pivots, opt, up, chain, c.closed);
        EXPECT_EQ(pivots.Count(), c.pivots) << c.what;
        ASSERT_EQ(positions.Count(), int(c.positions.size())) << c.what;
        for (int i = 0; i < positions.Count(); i++)
            EXPECT_NEAR(positions.Get(i), c.positions[i], 1e-12) << c.what;
    }
}

TEST(RailingPosts, LLegsReachBackAcrossTheOffsetMitredAtCorners)
{
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Target t;
    RailingOpt opt;
    opt.PostM() = 1;
    opt.PostLShapeM().m_value = 1;
    opt.OffsetM().m_value = 0.1;
    DynamicArray<double> positions;
    RailingOpt::BuildPosts(t, positions, chain, opt, kFrame, kTol);
    ASSERT_EQ(t.m_curs.Count(), 3);
    const double legs[] = {0.1, 0.1 * std::sqrt(2.0), 0.1};
    for (int i = 0; i < 3; i++) {
        const Cur& cur = t.m_curs.m_curs.Get(i);
        ASSERT_EQ(cur.SegCount(), 2);
        EXPECT_NEAR(cur.Segs().Get(0).CalcLength(), legs[i], 1e-12) << i;
        EXPECT_NEAR(cur.Segs().Get(1).CalcLength(), 0.9, 1e-12) << i;
    }
    // The corner's leg comes from the corner of the line the chain was
    // offset from, left of travel.
    ExpectNear(CurStart(t.m_curs.m_curs.Get(1)), V3(0.9, 0.1, 0));

    // No offset, no L-leg.
    Target plain;
    opt.OffsetM().m_value = 0;
    DynamicArray<double> again;
    RailingOpt::BuildPosts(plain, again, chain, opt, kFrame, kTol);
    for (int i = 0; i < plain.m_curs.Count(); i++)
        EXPECT_EQ(plain.m_curs.m_curs.Get(i).SegCount(), 1);
}

// Legs swept with one section kept across the calls build the mesh that
// legs each making their own build, point for point: the first call makes
// the section, the others reuse it; a curve profile never makes one.
TEST(RailingPosts, ASectionKeptAcrossLegsBuildsWhatFreshSectionsBuild)
{
    struct Leg {
        V3 a, b, side;
    };
    const Leg legs[] = {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{1, 0, 0}, {1.2, 0.1, 0.8}, {1, 1, 0}},
                        {{-1, 2, 0.5}, {-1, 2, 0.2}, {0, 1, 0}}};
    for (int profile = 1; profile <= 3; profile++) {
        Target fresh;
        Target kept;
        Chain section;
        for (const Leg& leg : legs) {
            Chain path;
            AppendRailSeg(path, NewRailLine(leg.a, leg.b));
            RailingOpt::SweepProfile(fresh, path, false, 1, leg.side, V3(), 0.05, kTol, profile);
            RailingOpt::SweepProfile(kept, path, false, 1, leg.side, V3(), 0.05, kTol, profile, &section);
        }
        EXPECT_EQ(section.Count(), profile == 1 ? 0 : 4) << profile;
        ASSERT_EQ(kept.m_polys.m_surfs.Count(), fresh.m_polys.m_surfs.Count()) << profile;
        EXPECT_EQ(kept.m_polys.m_surfs.Count(), profile == 1 ? 0 : 12) << profile;
        for (Target* t : {&fresh, &kept}) {
            t->m_polys.RefreshSurfTop();
            t->m_polys.FreezeSurfs(8);
        }
        const Polys& a = fresh.m_polys;
        const Polys& b = kept.m_polys;
        ASSERT_EQ(b.m_pnts.Count(), a.m_pnts.Count()) << profile;
        for (int i = 0; i < a.m_pnts.Count(); i++) {
            const V3 p = a.m_pnts.PntsArray().Get(i).m_pos;
            const V3 q = b.m_pnts.PntsArray().Get(i).m_pos;
            EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << profile << " point " << i;
        }
        ASSERT_EQ(b.m_pols.Count(), a.m_pols.Count()) << profile;
        for (int k = 0; k < a.m_pols.Count(); k++) {
            ASSERT_EQ(b.PolP(k)->Count(), a.PolP(k)->Count()) << profile << " polygon " << k;
            for (int c = 0; c < a.PolP(k)->Count(); c++)
                EXPECT_EQ(b.PolP(k)->PntI(c), a.PolP(k)->PntI(c)) << profile << " polygon " << k;
        }
    }
}

TEST(RailingPosts, SegmentStepLowersOnlyTheEndFeet)
{
    Chain chain;
    AddPolyline(chain, {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}});
    RailingOpt opt;
    opt.PostStepM().m_value = 1;
    DynamicArray<double> positions;
    DynamicArray<RailPostPivot> pivots;
    RailingOpt::PlacePostsSegmentEnds(positions, pivots, opt, V3(0, 0, 1), chain, false);
    ASSERT_EQ(pivots.Count(), 3);
    EXPECT_NEAR(pivots.Get(0).m_foot.z, 0, 1e-12);
    EXPECT_NEAR(pivots.Get(1).m_foot.z, 0, 1e-12);
    EXPECT_NEAR(pivots.Get(2).m_foot.z, 0, 1e-12);
    EXPECT_NEAR(pivots.Get(0).m_pnt.z, 1, 1e-12);
    EXPECT_NEAR(pivots.Get(2).m_pnt.z, 1, 1e-12);
}

// ------------------------------------------------------------ sub-posts

TEST(RailingSubPosts, RunsAndDivisionsGiveChainLengthPositions)
{
    struct Case {
        const char* what;
        std::vector<V3> pnts;
        int place;
        int divide;
        int count;
        double distance;
        double drift;
        std::vector<std::vector<double>> lists;
    };
    const std::vector<V3> ell = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const std::vector<V3> three = {{0, 0, 0}, {3, 0, 0}};
    const std::vector<V3> one = {{0, 0, 0}, {1, 0, 0}};
    const std::vector<V3> bent = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}};
    const Case cases[] = {
        {"defaults", ell, 0, 1, 3, 0.1, 0, {{0.25, 0.5, 0.75}, {1.25, 1.5, 1.75}}},
        {"along segments", three, 3, 1, 3, 0.1, 0, {{0, 1.5, 3}}},
        {"along one", three, 3, 1, 1, 0.1, 0.5, {{0}}},
        {"inside drift", one, 0, 1, 3, 0.1, 0.1, {{0.3, 0.5, 0.7}}},
        {"inside corners", bent, 1, 1, 1, 0.1, 0, {{1.5}, {3.5}}},
        {"inside rail", ell, 2, 1, 1, 0.1, 0, {{1.0}}},
        {"absolute short", {{0, 0, 0}, {0.04, 0, 0}}, 0, 0, 3, 0.1, 0, {{}}},
        {"absolute short along", {{0, 0, 0}, {0.04, 0, 0}}, 3, 0, 3, 0.1, 0, {{0}}},
        {"distance zero", one, 0, 0, 3, 0, 0, {}},
        {"bad divide", one, 0, 2, 3, 0.1, 0, {}},
    };
    for (const Case& c : cases) {
        Chain chain;
        AddPolyline(chain, c.pnts);
        RailingOpt opt;
        opt.SubPostPlaceM() = c.place;
        opt.SubPostDivideM().m_value = c.divide;
        opt.SubPostCountM().m_value = c.count;
        opt.SubPostDistanceM().m_value = c.distance;
        opt.SubPostStartEndDriftM().m_value = c.drift;
        Container<DynamicArray<double>> lists;
        DynamicArray<RailPostPivot> pivots;
        RailingOpt::PlaceSubPosts(lists, pivots, opt, V3(0, 0, 1), chain);
        ASSERT_EQ(lists.Count(), int(c.lists.size())) << c.what;
        int total = 0;
        for (int r = 0; r < lists.Count(); r++) {
            ASSERT_EQ(lists.Get(r).Count(), int(c.lists[r].size())) << c.what << " " << r;
            for (int i = 0; i < lists.Get(r).Count(); i++)
                EXPECT_NEAR(lists.Get(r).Get(i), c.lists[r][i], 1e-12) << c.what;
            total += lists.Get(r).Count();
        }
        EXPECT_EQ(pivots.Count(), total) << c.what;
    }
}

TEST(RailingSubPosts, AbsoluteCountsInsideAndAlong)
{
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {1, 0, 0}});
    for (const auto& [place, expected] : {std::pair{0, 9}, std::pair{3, 11}}) {
        RailingOpt opt;
        opt.SubPostPlaceM() = place;
        opt.SubPostDivideM() = 0;
        Container<DynamicArray<double>> lists;
        DynamicArray<RailPostPivot> pivots;
        RailingOpt::PlaceSubPosts(lists, pivots, opt, V3(0, 0, 1), chain);
        ASSERT_EQ(lists.Count(), 1);
        ASSERT_EQ(lists.Get(0).Count(), expected);
        const double first = place == 0 ? 0.1 : 0.0;
        for (int i = 0; i < expected; i++)
            EXPECT_NEAR(lists.Get(0).Get(i), first + 0.1 * i, 1e-12);
    }
}

TEST(RailingSubPosts, TooManyBuildNoneAndSayWhy)
{
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {1, 0, 0}});
    struct Case {
        int divide;
        int count;
        double distance;
    };
    for (const Case c : {Case{1, INT_MAX, 0.1}, Case{1, 10001, 0.1}, Case{0, 3, 1e-12}, Case{0, 3, 5e-324}}) {
        ClearRailingNotes();
        Target t;
        RailingOpt opt;
        opt.SubPostM() = 1;
        opt.SubPostDivideM() = c.divide;
        opt.SubPostCountM().m_value = c.count;
        opt.SubPostDistanceM().m_value = c.distance;
        Container<DynamicArray<double>> lists;
        RailingOpt::BuildSubPosts(t, lists, chain, opt, kFrame, kTol);
        EXPECT_EQ(lists.Count(), 0);
        EXPECT_EQ(t.m_curs.Count(), 0);
        ASSERT_EQ(RailingNotes().size(), 1u);
        EXPECT_NE(RailingNotes()[0].find("Sub-posts"), std::string::npos);
    }
}

// ------------------------------------------------------------ fillings

TEST(RailingFillings, TheDefaultSlabBetweenTwoPostsIsAClosedOutwardBox)
{
    Target t;
    RailingOpt opt;
    opt.RailProfileM() = 0;
    opt.PostM() = 1;
    opt.FillM().m_value = 1;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {1, 0, 0}}), opt, kFrame, kTol);
    EXPECT_EQ(t.m_curs.Count(), 2);
    ASSERT_EQ(t.m_polys.m_surfs.Count(), 6);
    t.m_polys.RefreshSurfTop();
    t.m_polys.FreezeSurfs(8);
    V3 lo, hi;
    PolsBox(t.m_polys, lo, hi);
    ExpectNear(lo, V3(0.02, -0.005, 0.02));
    ExpectNear(hi, V3(0.98, 0.005, 0.88));
    EXPECT_NEAR(SignedVolume(t.m_polys), 0.96 * 0.01 * 0.86, 1e-12);
}

TEST(RailingFillings, RulesGiveTheirPanels)
{
    struct Case {
        const char* what;
        int fill_h;
        int fill_v;
        int sub_rails;
        std::vector<double> posts;
        int surfaces;
    };
    const Case cases[] = {
        {"sheet between posts", 2, 0, 0, {0, 1}, 1},
        {"no posts", 2, 0, 0, {}, 0},
        {"one post", 2, 0, 0, {0.5}, 0},
        {"between sub-rails, three: two panels of two sides", 1, 1, 3, {}, 4},
        {"between sub-rails, one", 1, 1, 1, {}, 0},
        {"along segment", 0, 0, 0, {}, 2},
        {"posts and equal sub-post", 4, 0, 0, {0, 1}, 1},
        {"unknown rule", 7, 0, 0, {0, 1}, 0},
    };
    Chain chain;
    AddPolyline(chain, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    for (const Case& c : cases) {
        Target t;
        RailingOpt opt;
        opt.FillThicknessM().m_value = 0;
        opt.FillHM().m_value = c.fill_h;
        opt.FillVM() = c.fill_v;
        DynamicArray<double> heights;
        for (int i = 0; i < c.sub_rails; i++)
            heights.AddItemToArray(0.3 + 0.2 * i, 4);
        DynamicArray<double> posts;
        for (double p : c.posts)
            posts.AddItemToArray(p, 4);
        Container<DynamicArray<double>> sub_posts;
        if (c.fill_h == 4)
            sub_posts.AddNew(1).AddItemToArray(1.0, 1);
        RailingOpt::BuildFillings(t, chain, opt, kFrame, heights, posts, kTol, sub_posts);
        EXPECT_EQ(t.m_polys.m_surfs.Count(), c.surfaces) << c.what;
    }
}

// A piece cut out of a closed chain stays an open panel: the sheet between
// the first two posts of a square has its two ends apart.
TEST(RailingFillings, APieceOfAClosedChainIsNotJoinedEndToStart)
{
    Target t;
    RailingOpt opt;
    opt.RailProfileM() = 0;
    opt.PostM() = 1;
    opt.FillM().m_value = 1;
    opt.FillThicknessM().m_value = 0;
    opt.FillStartEndDriftM().m_value = 0;
    RailingOpt::BuildRailing(t, *OnePath({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true), opt, kFrame, kTol);
    ASSERT_EQ(t.m_polys.m_surfs.Count(), 4);
    t.m_polys.RefreshSurfTop();
    t.m_polys.FreezeSurfs(8);
    // Each panel spans one side of the square, not the whole loop.
    int quads = 0;
    for (int p = 0; p < t.m_polys.m_pols.Count(); p++) {
        const Pol* pol = t.m_polys.PolP(p);
        if (pol == nullptr)
            continue;
        quads++;
        EXPECT_EQ(pol->Count(), 4);
        double span = 0;
        for (int i = 0; i < pol->Count(); i++)
            span = std::max(span, (pol->PntPos(i) - pol->PntPos(0)).Length());
        EXPECT_NEAR(span, std::hypot(1.0, 0.86), 1e-9);
    }
    EXPECT_EQ(quads, 4);
}

// Curved fillings: quarter arcs of radius 1 around the origin.
void AddArcs(Chain& chain, int quarters)
{
    const V3 corners[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}};
    for (int q = 0; q < quarters; q++) {
        auto* arc = new NurbsSegment<double>();
        arc->AllocArc(corners[(2 * q) % 8], corners[(2 * q + 1) % 8], corners[(2 * q + 2) % 8], -1, -1, -1);
        arc->AllocLen(1e-10);
        AppendRailSeg(chain, arc);
    }
}

// Slabs along curved and bent paths are closed solids facing out, their
// volume the centre line's length times thickness times height; on the arcs
// (radius 1) every corner lies on one of the two offset circles.
TEST(RailingFillings, SlabsAlongCurvesAndCornersAreClosedSolids)
{
    const double pi = 3.141592653589793;
    struct Case {
        const char* what;
        int path; // 0 semicircle, 1 whole circle, 2 bent line, 3 spline
        int fill_h;
        double drift;
        int euler;
        double length; // of the centre line, the spline's measured
        double rel;    // the polygons' chords, and the spline's fitted offsets
    };
    const Case cases[] = {
        {"arcs between posts", 0, 2, 0.02, 4, pi - 0.08, 1e-3},
        {"across a curved joint", 0, 1, 0.02, 2, pi - 0.04, 1e-3},
        {"a whole circle is a ring", 1, 1, 0.0, 0, 2 * pi, 1e-3},
        {"across a corner, no inner wall", 2, 1, 0.02, 2, 1.96, 1e-12},
        {"a spline", 3, 1, 0.02, 2, -1, 5e-3},
    };
    for (const Case& c : cases) {
        auto paths = std::make_unique<Paths>();
        Chain& chain = paths->AddNew(1);
        if (c.path <= 1)
            AddArcs(chain, c.path == 0 ? 2 : 4);
        else if (c.path == 2)
            AddPolyline(chain, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
        else {
            DynamicArray<V3> q;
            for (int i = 0; i < 6; i++)
                q.AddItemToArray(V3(i * 0.4, std::sin(i * 0.8) * 0.5, 0), 8);
            auto* spline = new NurbsSegment<double>();
            spline->FitPnts(q, nullptr, 3, false);
            spline->AllocLen(1e-10);
            AppendRailSeg(chain, spline);
        }
        const double length = c.length > 0 ? c.length : RailChainLength(chain) - 0.04;
        RailingOpt opt;
        opt.RailProfileM() = 0;
        opt.PostM() = 1;
        opt.FillM().m_value = 1;
        opt.FillHM().m_value = c.fill_h;
        opt.FillStartEndDriftM().m_value = c.drift;
        Target t;
        RailingOpt::BuildRailing(t, *paths, opt, kFrame, kTol);
        t.m_polys.RefreshSurfTop();
        t.m_polys.FreezeSurfs(16);
        const MeshTopologyInfo topo = MeshTopology(t.m_polys);
        EXPECT_TRUE(topo.closed) << c.what;
        EXPECT_EQ(topo.euler, c.euler) << c.what;
        EXPECT_NEAR(SignedVolume(t.m_polys), length * 0.01 * 0.86, c.rel * length * 0.0086) << c.what;
        for (int p = 0; p < t.m_polys.m_pols.Count(); p++) {
            const Pol& pol = t.m_polys.m_pols.Get(p);
            for (int i = 0; i < pol.Count(); i++) {
                const V3 q = pol.PntPos(i);
                EXPECT_TRUE(std::fabs(q.z - 0.02) < 1e-9 || std::fabs(q.z - 0.88) < 1e-9) << c.what;
                if (c.path <= 1) {
                    const double r = std::hypot(q.x, q.y);
                    EXPECT_TRUE(std::fabs(r - 0.995) < 1e-9 || std::fabs(r - 1.005) < 1e-9) << c.what << " " << r;
                }
            }
        }
    }
}

// ------------------------------------------------------------ facing

namespace {

// The mesh's polygons in parts joined by shared points.
std::vector<std::vector<int>> PolParts(const Polys& mesh)
{
    const int n = mesh.m_pols.Count();
    std::vector<int> root(static_cast<std::size_t>(n));
    const auto find = [&](int x) {
        while (root[std::size_t(x)] != x)
            x = root[std::size_t(x)] = root[std::size_t(root[std::size_t(x)])];
        return x;
    };
    std::map<int, int> owner;
    for (int p = 0; p < n; p++) {
        root[std::size_t(p)] = p;
        const Pol& pol = mesh.m_pols.Get(p);
        for (int i = 0; i < pol.Count(); i++) {
            const auto [at, fresh] = owner.emplace(pol.PntI(i), p);
            if (!fresh)
                root[std::size_t(find(p))] = find(at->second);
        }
    }
    std::map<int, std::vector<int>> parts;
    for (int p = 0; p < n; p++)
        parts[find(p)].push_back(p);
    std::vector<std::vector<int>> out;
    for (auto& [r, list] : parts)
        out.push_back(std::move(list));
    return out;
}

// The nearest point of the polyline to q.
V3 NearestOn(const std::vector<V3>& line, bool closed, const V3& q)
{
    double best = 1e300;
    V3 foot;
    const std::size_t legs = closed ? line.size() : line.size() - 1;
    for (std::size_t k = 0; k < legs; k++) {
        const V3 a = line[k];
        const V3 ab = line[(k + 1) % line.size()] - a;
        const double t = std::clamp((q - a).Dot(ab) / ab.Dot(ab), 0.0, 1.0);
        const V3 f = a + ab * t;
        if ((q - f).Length() < best) {
            best = (q - f).Length();
            foot = f;
        }
    }
    return foot;
}

} // namespace

// Every profile of every swept element, along open and closed, straight,
// curved and rising paths (a line railing's and a stair railing's side
// lines): each face turned away from its element's axis (the path lifted to
// the part's height for rails, the upright through the part for posts; faces
// by a corner's mitre aside), each closed part of positive volume.
TEST(RailingBuild, EverySweptProfileFacesAwayFromItsPath)
{
    struct PathCase {
        const char* what;
        std::vector<V3> pnts; // empty: a semicircle of radius 1
        bool closed;
    };
    const PathCase paths[] = {
        {"open, a corner", {{0, 0, 0}, {2, 0, 0}, {2, 1.5, 0}}, false},
        {"closed", {{0, 0, 0}, {2, 0, 0}, {2, 1.5, 0}, {0, 1.5, 0}}, true},
        {"a semicircle", {}, false},
        {"rising", {{0, 0, 0}, {2, 0, 1.2}}, false},
    };
    const char* const elements[] = {"rail", "sub-rail", "post", "sub-post"};
    for (const PathCase& pc : paths)
        for (int profile : {2, 3})
            for (int e = 0; e < 4; e++) {
                SCOPED_TRACE(std::string(pc.what) + ", " + elements[e] + (profile == 2 ? ", square" : ", round"));
                auto all = std::make_unique<Paths>();
                Chain& chain = all->AddNew(1);
                if (pc.pnts.empty())
                    AddArcs(chain, 2);
                else
                    AddPolyline(chain, pc.pnts, pc.closed);
                // The path finely, for the nearest points.
                std::vector<V3> line;
                for (int i = 0; i < chain.Count(); i++) {
                    const BaseSegment<double>& seg = chain.Get(i);
                    for (int k = 0; k < 64; k++)
                        line.push_back(seg.CalcPnt(seg.StartT() + (seg.EndT() - seg.StartT()) * k / 64));
                }
                if (!pc.closed)
                    line.push_back(chain.Get(chain.Count() - 1).CalcPnt(chain.Get(chain.Count() - 1).EndT()));
                double path_z = 0;
                for (const V3& q : line)
                    path_z += q.z / double(line.size());
                RailingOpt opt;
                opt.RailProfileM() = e == 0 ? profile : 0;
                opt.SubRailProfileM() = e == 1 ? profile : 0;
                opt.PostM() = e == 2 ? profile : 0;
                opt.SubPostM() = e == 3 ? profile : 0;
                Target t;
                RailingOpt::BuildRailing(t, *all, opt, kFrame, kTol);
                t.m_polys.RefreshSurfTop();
                t.m_polys.FreezeSurfs(8);
                const Polys& mesh = t.m_polys;
                const std::vector<std::vector<int>> parts = PolParts(mesh);
                ASSERT_FALSE(parts.empty());
                int faces = 0;
                int towards = 0;
                for (const std::vector<int>& part : parts) {
                    V3 lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9), mean;
                    int corners = 0;
                    for (int p : part)
                        for (int i = 0; i < mesh.m_pols.Get(p).Count(); i++) {
                            const V3 q = mesh.m_pols.Get(p).PntPos(i);
                            lo = V3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
                            hi = V3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
                            mean = mean + q;
                            corners++;
                        }
                    mean = mean * (1.0 / corners);
                    const bool upright = e >= 2;
                    std::vector<V3> axis;
                    if (upright) {
                        axis = {V3(mean.x, mean.y, lo.z), V3(mean.x, mean.y, hi.z)};
                    } else {
                        for (const V3& q : line)
                            axis.push_back(q + V3(0, 0, mean.z - path_z));
                    }
                    for (int p : part) {
                        const Pol& pol = mesh.m_pols.Get(p);
                        V3 n, c;
                        for (int i = 0; i < pol.Count(); i++) {
                            const V3 a = pol.PntPos(i);
                            n = n + a.Cross(pol.PntPos((i + 1) % pol.Count()));
                            c = c + a * (1.0 / pol.Count());
                        }
                        bool by_corner = false;
                        if (!upright && !pc.pnts.empty())
                            for (std::size_t k = pc.closed ? 0 : 1; k + (pc.closed ? 0 : 1) < pc.pnts.size(); k++)
                                by_corner = by_corner ||
                                            (c - (pc.pnts[k] + V3(0, 0, mean.z - path_z))).Length() < 0.1;
                        if (by_corner)
                            continue;
                        faces++;
                        if (!(n.Dot(c - NearestOn(axis, !upright && pc.closed, c)) > 0))
                            towards++;
                    }
                }
                EXPECT_GT(faces, 0);
                EXPECT_EQ(towards, 0) << "of " << faces;
                // A rail or sub-rail of a closed path is one ring, facing out.
                const MeshTopologyInfo topo = MeshTopology(mesh);
                EXPECT_EQ(topo.closed, e <= 1 && pc.closed);
                if (topo.closed) {
                    EXPECT_GT(SignedVolume(mesh), 0);
                }
            }
}

// A sheet (no thickness) along a line and then an arc runs one way: its flat
// and its curved parts alike face left of travel.
TEST(RailingFillings, ASheetAlongLinesAndArcsFacesOneWay)
{
    auto paths = std::make_unique<Paths>();
    Chain& chain = paths->AddNew(1);
    AddPolyline(chain, {{1, -1, 0}, {1, 0, 0}});
    AddArcs(chain, 1);
    RailingOpt opt;
    opt.RailProfileM() = 0;
    opt.FillM().m_value = 1;
    opt.FillHM().m_value = 1;
    opt.FillThicknessM().m_value = 0;
    Target t;
    RailingOpt::BuildRailing(t, *paths, opt, kFrame, kTol);
    t.m_polys.RefreshSurfTop();
    t.m_polys.FreezeSurfs(8);
    int left = 0;
    int right = 0;
    for (int p = 0; p < t.m_polys.m_pols.Count(); p++) {
        const Pol& pol = t.m_polys.m_pols.Get(p);
        V3 c;
        for (int i = 0; i < pol.Count(); i++)
            c = c + pol.PntPos(i) * (1.0 / pol.Count());
        const V3 towards = c.y < 0 ? V3(-1, 0, 0) : V3(-c.x, -c.y, 0);
        (AreaVector(pol).Dot(towards) > 0 ? left : right)++;
    }
    EXPECT_GT(left, 8);
    EXPECT_EQ(right, 0);
    std::map<std::pair<int, int>, int> runs;
    for (int p = 0; p < t.m_polys.m_pols.Count(); p++) {
        const Pol& pol = t.m_polys.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++)
            EXPECT_EQ(++runs[std::make_pair(pol.PntI(k), pol.PntI((k + 1) % pol.Count()))], 1);
    }
}

// ------------------------------------------------------------ typed extremes

// Every option at extreme values, every element on: the build ends, with no
// coordinate that is not finite.
TEST(RailingBuild, ExtremeOptionValuesNeverStopTheBuildNorLeaveNonFiniteCoordinates)
{
    const double dists[] = {0.0, -1.0, 1e9, -1e9, 1e300, -1e300};
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN, 2};
    for (int tag = 0; tag < 36; tag++)
        for (int v = 0; v < 6; v++) {
            RailingOpt opt;
            opt.SubRailProfileM() = 2;
            opt.PostM() = 3;
            opt.SubPostM() = 2;
            opt.FillM().m_value = 1;
            opt.SubPostCountM().m_value = 2;
            Cell& value = TagAtM(opt, tag).GetM();
            if (Cell::IsInherited(value.CellSKey(), CellKey::DistCell))
                static_cast<DblCell&>(value).m_value = dists[v];
            else if (Cell::IsInherited(value.CellSKey(), CellKey::IntCell))
                static_cast<IntCell&>(value).m_value = ints[v];
            else
                static_cast<EnumICell&>(value).m_value = ints[v];
            Target target;
            RailingOpt::BuildRailing(target, *OnePath({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}), opt, kFrame, kTol);
            EXPECT_TRUE(AllFinite(target)) << TagAt(opt, tag).Name().String() << " " << v;
        }
}

} // namespace RailingBuild_test
