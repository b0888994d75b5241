#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Legacy/JoinOffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace OffsetShortcuts_test {

namespace {

using V3 = Vec3<double>;

bool SameBits(const V3& a, const V3& b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

std::unique_ptr<NurbsSegment<double>> Line(const V3& a, const V3& b)
{
    auto s = std::make_unique<NurbsSegment<double>>();
    s->AllocLinePos(a, b);
    return s;
}

// Coordinates of every scale, with zeros of both signs and a few that are not finite.
double RandomCoord(std::mt19937& rng)
{
    const int k = std::uniform_int_distribution<int>(0, 99)(rng);
    const double u = std::uniform_real_distribution<double>(-1, 1)(rng);
    if (k < 10)
        return 0.0;
    if (k < 20)
        return -0.0;
    if (k < 30)
        return u * 1e-9;
    if (k < 40)
        return u * 1e7;
    if (k == 40)
        return std::numeric_limits<double>::infinity();
    if (k == 41)
        return std::nan("");
    if (k == 42)
        return 1e308;
    return u * 10;
}

TEST(OffsetShortcuts, UnitLineTangentsAreCalcTanBitForBit)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; i++) {
        const V3 a(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng));
        const V3 b = i % 50 == 0 ? a : V3(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng));
        const auto s = Line(a, b);
        ASSERT_TRUE(IsUnitLine(*s));
        for (const bool end : {false, true}) {
            const V3 want = s->CalcTan(end ? s->EndT() : s->StartT());
            ASSERT_TRUE(SameBits(UnitLineTan(*s, end), want)) << i << " " << end;
            ASSERT_TRUE(SameBits(EndTan(*s, end), want)) << i << " " << end;
        }
    }
}

// Where the test says one tangent serves both ends, CalcTan gives one vector
// at both, zeros of both signs included; not-finite points are left out.
TEST(OffsetShortcuts, UnitLineTangentIsOneAtBothEndsWhereThePointsAreFinite)
{
    std::mt19937 rng(11);
    int one = 0;
    for (int i = 0; i < 20000; i++) {
        const V3 a(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng));
        const V3 b = i % 50 == 0 ? a : V3(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng));
        const auto s = Line(a, b);
        const bool finite = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) &&
                            std::isfinite(b.y) && std::isfinite(b.z);
        ASSERT_EQ(IsUnitLineTanOneAtBothEnds(*s), finite) << i;
        if (!finite)
            continue;
        one++;
        ASSERT_TRUE(SameBits(s->CalcTan(s->StartT()), s->CalcTan(s->EndT()))) << i;
    }
    EXPECT_GT(one, 10000);
    // A line over other knots, or with another weight, is no unit line.
    NurbsSegment<double> weighted;
    weighted.AllocLinePos(V3(0, 0, 0), V3(1, 2, 0));
    weighted.ChangeWeight(1, 2);
    EXPECT_FALSE(IsUnitLineTanOneAtBothEnds(weighted));
}

TEST(OffsetShortcuts, OtherSegmentsAreNoUnitLines)
{
    DynamicArray<V3> pnts;
    for (const V3& p : {V3(0, 0, 0), V3(1, 1, 0), V3(2, 0, 0)})
        pnts.AddItemToArray(p, 3);
    NurbsSegment<double> curve;
    curve.AllocSeg(pnts, nullptr, 2, false);
    EXPECT_FALSE(IsUnitLine(curve));

    const auto weighted = Line(V3(0, 0, 0), V3(1, 2, 0));
    weighted->ChangeWeight(1, 2.0);
    EXPECT_FALSE(IsUnitLine(*weighted));

    const auto scaled = Line(V3(0, 0, 0), V3(1, 2, 0));
    scaled->KnotM().m_array[2] = 2;
    scaled->KnotM().m_array[3] = 2;
    EXPECT_FALSE(IsUnitLine(*scaled));
    // Both still take the general tangent.
    for (const NurbsSegment<double>* s : {weighted.get(), scaled.get()})
        EXPECT_TRUE(SameBits(EndTan(*s, true), s->CalcTan(s->EndT())));
}

TEST(OffsetShortcuts, AngleCutsDecideAsAcosDoes)
{
    // Each threshold of the offset, probed with directions at the threshold
    // angle turned by a few units in the last place, and at random.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1, 1);
    for (const double c : {1e-4, 0.001, 0.7853981633974483, 3.1405926535897932, 3.141492653589793}) {
        const AngleCut cut(c);
        std::vector<std::pair<V3, V3>> cases = {{V3(1, 0, 0), V3(1, 0, 0)},
                                                {V3(1, 0, 0), V3(-1, 0, 0)},
                                                {V3(0, 0, 0), V3(1, 0, 0)},
                                                {V3(1, 2, 3), V3(std::nan(""), 0, 0)}};
        for (int i = 0; i < 4000; i++) {
            const double a = std::nextafter(c, i % 2 ? 4.0 : 0.0) + (i / 2 % 40 - 20) * 1e-17 * (1 + c);
            const double r = 1 + u(rng) * 0.5;
            const V3 x(u(rng), u(rng), u(rng));
            cases.push_back({V3(r, 0, 0), V3(std::cos(a), std::sin(a), 0) * (1 + x.x * 1e3)});
            cases.push_back({x, V3(u(rng), u(rng), u(rng))});
        }
        int below = 0;
        int above = 0;
        for (const auto& [p, q] : cases) {
            const double angle = p.Angle(q);
            ASSERT_EQ(cut.Below(p, q), angle < c) << c;
            ASSERT_EQ(cut.Above(p, q), angle > c) << c;
            ASSERT_EQ(cut.AtLeast(p, q), angle >= c) << c;
            below += angle < c ? 1 : 0;
            above += angle > c ? 1 : 0;
        }
        // The probes straddle the threshold.
        EXPECT_GT(below, 100) << c;
        EXPECT_GT(above, 100) << c;
    }
}

// The joint test on point differences against the angle of the two
// CalcTan tangents: pairs at random, at each threshold turned by a few
// rounding units either way, of every scale, and some with a point that is
// not finite or of no length.
TEST(OffsetShortcuts, UnitLineJointsDecideAsTheTangentsDo)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> u(-1, 1);
    for (const double c : {0.001, 0.7853981633974483, 3.1405926535897932}) {
        const AngleCut cut(c);
        int below = 0, above = 0;
        for (int i = 0; i < 6000; i++) {
            const double scales[] = {1.0, 1e-40, 1e45, 1e-60, 1e60};
            const double scale = scales[i % 5];
            const V3 a0(RandomCoord(rng), RandomCoord(rng), 0);
            const V3 a1 = i % 3 == 0 ? V3(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng))
                                     : a0 + V3(1 + u(rng) * 0.5, 0, 0) * scale;
            const double turn = i % 4 < 2 ? std::nextafter(c, i % 2 ? 4.0 : 0.0) + (i / 4 % 40 - 20) * 1e-17 * (1 + c)
                                          : (u(rng) + 1) * 1.5707963267948966;
            const V3 b0 = i % 7 == 0 ? a0 : a1;
            const V3 b1 = i % 3 == 0 ? V3(RandomCoord(rng), RandomCoord(rng), RandomCoord(rng))
                                     : b0 + V3(std::cos(turn), std::sin(turn), u(rng) * 1e-9) * (scale * (1 + u(rng)));
            const auto a = Line(a0, a1);
            const auto b = Line(b0, b1);
            const V3 t1 = a->CalcTan(a->EndT());
            const V3 t2 = b->CalcTan(b->StartT());
            const bool want = t1.Length() * t2.Length() != 0 && t1.Angle(t2) < c;
            const int quick = UnitLineJointBelow<double>(*a, *b, cut);
            if (quick == -1)
                continue;
            ASSERT_EQ(quick == 1, want) << c << " " << i;
            below += want ? 1 : 0;
            above += want ? 0 : 1;
        }
        // Decided here on both sides of the threshold.
        EXPECT_GT(below, 100) << c;
        EXPECT_GT(above, 100) << c;
    }
}

// The trim walk's full way for the pair A (later) and B (earlier, directly
// before A when neighbours): intersect, drop the joint, trim. True when it trims.
bool FullWayTrims(OffsetSegCS<double>& A, OffsetSegCS<double>& B, bool neighbours, double tol)
{
    Container<Index> indices;
    CutSegment<double> cutA(A);
    CutSegment<double> cutB(B);
    A.Bubble(e_PAxis(2));
    B.Bubble(e_PAxis(2));
    if (CutSegment<double>::IntersectLineSeg(cutA, indices, cutB, false, e_PAxis(2), tol) == 0)
        return false;
    if (neighbours && cutA.IsStartCut() && cutB.IsEndCut()) {
        DeleteItemInCont(cutA.m_cut.m_array, cutA.m_cut.m_count, 0);
        cutB.m_cut.DeleteLast();
    }
    return DivideLeftRightOSegCS(cutA, cutB, tol);
}

// Chains of unit lines sharing their joints bit for bit, turning at random,
// nearly straight, nearly back, by about the parallel limit of the straight
// intersection, with steps of every size down to below the tolerance and far
// from the origin: every pair the shortcuts pass over is one the full way
// leaves untrimmed.
TEST(OffsetShortcuts, SkippedPairsAreLeftUntrimmedByTheFullWay)
{
    constexpr double kTol = 1e-6;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    LineSegment<double> src;
    src.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    NOffsetParam<double> param;
    param.m_dist = 1;
    param.m_side = 0;
    int joints = 0, apart = 0, trims = 0;
    for (int chain = 0; chain < 1000; chain++) {
        const V3 origin = chain % 3 == 0 ? V3(3e5, -2e5, 0) : V3(0, 0, 0);
        std::vector<std::unique_ptr<OffsetSegCS<double>>> segs;
        V3 p = origin;
        double dir = u(rng) * 6.28;
        for (int i = 0; i < 24; i++) {
            const double kinds[] = {u(rng) * 6.28, 1e-4 * (1 + (u(rng) - 0.5) * 1e-9), 3.14159 + u(rng) * 1e-5,
                                    (u(rng) - 0.5) * 1e-3, 0.5};
            dir += kinds[std::uniform_int_distribution<int>(0, 4)(rng)];
            const double steps[] = {1.0, 1e-3, kTol * 0.5, kTol * 3, 1e-5};
            const double len = steps[std::uniform_int_distribution<int>(0, 4)(rng)] * (0.5 + u(rng));
            const V3 q = p + V3(std::cos(dir), std::sin(dir), 0) * len;
            auto s = std::make_unique<OffsetSegCS<double>>(src, param, OffsetSegCS<double>::KindPiece);
            s->AllocLinePos(p, q);
            segs.push_back(std::move(s));
            p = q;
        }
        bool changed = false;
        for (int a = 1; a < int(segs.size()) && !changed; a++) {
            for (int b = 0; b < a && !changed; b++) {
                OffsetSegCS<double>& A = *segs[std::size_t(a)];
                OffsetSegCS<double>& B = *segs[std::size_t(b)];
                const bool neighbours = b == a - 1;
                const bool joint = neighbours && MeetOnlyAtJoint<double>(B, A, kTol);
                const bool none = LinesGiveNoCrossing<double>(A, B, e_PAxis(2), kTol);
                joints += joint ? 1 : 0;
                apart += none ? 1 : 0;
                const V3 a0 = A.StartCP(), a1 = A.EndCP(), b0 = B.StartCP(), b1 = B.EndCP();
                const bool trimmed = FullWayTrims(A, B, neighbours, kTol);
                trims += trimmed ? 1 : 0;
                if (joint || none) {
                    ASSERT_FALSE(trimmed) << chain << " " << a << " " << b;
                    ASSERT_TRUE(A.StartCP() == a0 && A.EndCP() == a1 && B.StartCP() == b0 && B.EndCP() == b1);
                }
                // A trim changes the segments: the next chain.
                changed = trimmed;
            }
        }
    }
    // Not vacuous: the shortcuts fire often and the full way still trims.
    EXPECT_GT(joints, 2000);
    EXPECT_GT(apart, 10000);
    EXPECT_GT(trims, 0);
}

} // namespace

} // namespace OffsetShortcuts_test
