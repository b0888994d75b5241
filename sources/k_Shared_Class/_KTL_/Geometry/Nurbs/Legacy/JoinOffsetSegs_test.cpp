#include "_KTL_/Geometry/Nurbs/Legacy/JoinOffsetSegs.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace JoinOffsetSegs_test {

namespace {

using V3 = Vec3<double>;
using Chains = Container<Container<OffsetSegCS<double>>>;

constexpr double kTol = 1e-6;

NOffsetParam<double> Param(double dist, int side)
{
    NOffsetParam<double> p;
    p.m_dist = dist;
    p.m_side = side;
    return p;
}

// Source lines with free points, and the work list of their offsets.
struct Fixture {
    void Line(const V3& a, const V3& b, double dist, int side)
    {
        auto* s = new LineSegment<double>();
        s->AllocLinePos(a, b);
        src.emplace_back(s);
        if (dist == 0)
            OffsetCopySegCS<double>(work, *s, Param(0, -1), nullptr);
        else
            OffsetLineSegCS<double>(work, *s, Param(dist, side), nullptr);
    }
    // The square of side 2h round the origin, anticlockwise from (-h, -h).
    void Square(double h, double dist, int side)
    {
        const V3 c[4] = {V3(-h, -h, 0), V3(h, -h, 0), V3(h, h, 0), V3(-h, h, 0)};
        for (int i = 0; i < 4; i++)
            Line(c[i], c[(i + 1) % 4], dist, side);
    }
    void Join(bool closed) { JoinOffsetSegsCS<double>(chains, work, closed, nullptr, kTol); }

    std::vector<std::unique_ptr<BaseSegment<double>>> src;
    Container<OffsetSegCS<double>> work;
    Chains chains;
};

void ExpectNear(const V3& a, const V3& b, const char* what, int i)
{
    EXPECT_NEAR((a - b).Length(), 0, 1e-12) << what << " " << i << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// A chain of straight segments through corners in order, closing on the first.
void ExpectClosedPolygon(const Container<OffsetSegCS<double>>& chain, const std::vector<V3>& corners)
{
    ASSERT_EQ(std::size_t(chain.Count()), corners.size());
    for (int i = 0; i < chain.Count(); i++) {
        const OffsetSegCS<double>& s = chain.Get(i);
        EXPECT_TRUE(s.IsLine()) << i;
        EXPECT_EQ(s.m_kind, OffsetSegCS<double>::KindPiece) << i;
        ExpectNear(s.StartCP(), corners[std::size_t(i)], "start", i);
        ExpectNear(s.EndCP(), corners[(std::size_t(i) + 1) % corners.size()], "end", i);
    }
}

TEST(JoinOffsetSegs, SquareOutwardsFoldsItsConnectorsIntoSharpCorners)
{
    // Anticlockwise, the outside is on the right: side 0.
    Fixture f;
    f.Square(1, 0.25, 0);
    f.Join(true);
    ASSERT_EQ(f.chains.Count(), 1);
    const double a = 1.25;
    ExpectClosedPolygon(f.chains.Get(0), {V3(-a, -a, 0), V3(a, -a, 0), V3(a, a, 0), V3(-a, a, 0)});
    // The work list keeps its slots, emptied.
    ASSERT_EQ(f.work.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(f.work.IsEmpty(i)) << i;
}

TEST(JoinOffsetSegs, ClosedChainsOfOuterCornersAreMitredUnlessTheirPiecesCross)
{
    // Regular polygons of radius 1, anticlockwise from (1, 0), each vertex
    // `step` vertices on, offset outwards (side 0). The corners of a polygon
    // of n move out to the radius (cos(pi/n) + d) / cos(pi/n), also where
    // the mitred sides come near each other; the pentagram's pieces cross,
    // and the trim keeps the first loop of four.
    const double pi = 3.141592653589793;
    auto mitred = [&](int n, double d) {
        const double r = (std::cos(pi / n) + d) / std::cos(pi / n);
        std::vector<V3> corners;
        for (int i = 0; i < n; i++)
            corners.push_back(V3(r * std::cos(2 * pi * i / n), r * std::sin(2 * pi * i / n), 0));
        return corners;
    };
    const struct {
        int n, step;
        double d;
        std::vector<V3> corners;
    } cases[] = {
        {6, 1, 0.25, mitred(6, 0.25)},
        {4, 1, 2.0, mitred(4, 2.0)},
        {5, 2, 0.25,
         {V3(-0.21352549156242145, -0.65716389014891674, 0), V3(0.55901699437494701, -1.7204774005889671, 0),
          V3(0.5590169943749479, 1.7204774005889669, 0), V3(-1.4635254915624216, -1.0633135104400497, 0)}},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (int i = 0; i < c.n; i++) {
            const double a = 2 * pi * c.step * i / c.n;
            const double b = 2 * pi * c.step * (i + 1) / c.n;
            f.Line(V3(std::cos(a), std::sin(a), 0), V3(std::cos(b), std::sin(b), 0), c.d, 0);
        }
        f.Join(true);
        ASSERT_EQ(f.chains.Count(), 1) << c.n;
        ExpectClosedPolygon(f.chains.Get(0), c.corners);
        for (int i = 0; i < c.n; i++)
            EXPECT_TRUE(f.work.IsEmpty(i)) << c.n << " " << i;
    }
}

TEST(JoinOffsetSegs, SquareInwardsIsTrimmedIntoOneChain)
{
    for (const double d : {0.25, 0.9}) {
        Fixture f;
        f.Square(1, d, 1);
        f.Join(true);
        ASSERT_EQ(f.chains.Count(), 1) << d;
        const double a = 1 - d;
        ExpectClosedPolygon(f.chains.Get(0), {V3(-a, -a, 0), V3(a, -a, 0), V3(a, a, 0), V3(-a, a, 0)});
    }
}

TEST(JoinOffsetSegs, CollinearOffsetsWithAGapGetAParallelBridge)
{
    Fixture f;
    f.Line(V3(0, 0, 0), V3(1, 0, 0), 1, 1);
    f.Line(V3(2, 0, 0), V3(3, 0, 0), 1, 1);
    f.Join(false);
    ASSERT_EQ(f.chains.Count(), 1);
    const Container<OffsetSegCS<double>>& c = f.chains.Get(0);
    ASSERT_EQ(c.Count(), 3);
    const OffsetSegCS<double>& bridge = c.Get(1);
    EXPECT_EQ(bridge.m_kind, OffsetSegCS<double>::KindBridge);
    ExpectNear(bridge.StartCP(), V3(1, 1, 0), "bridge start", 1);
    ExpectNear(bridge.EndCP(), V3(2, 1, 0), "bridge end", 1);
    // A bridge belongs to the segment before it and covers no source range.
    EXPECT_EQ(&bridge.Src(), &c.Get(0).Src());
    EXPECT_EQ(bridge.m_uk.Count(), 0);
    EXPECT_EQ(bridge.Degree(), 1);
}

TEST(JoinOffsetSegs, APeriodicSegmentStaysOneChainUnjoined)
{
    LineSegment<double> src;
    src.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    auto* loop = new OffsetSegCS<double>(src, Param(1, 0), OffsetSegCS<double>::KindPiece);
    DynamicArray<Vec3<double>> pnts;
    for (const V3& p : {V3(1, 0, 0), V3(0, 1, 0), V3(-1, 0, 0), V3(0, -1, 0)})
        pnts.AddItemToArray(p, 4);
    loop->AllocSeg(pnts, nullptr, 2, true);
    Container<OffsetSegCS<double>> work;
    AddOffsetSeg(work, loop);
    Chains chains;
    JoinOffsetSegsCS<double>(chains, work, true, nullptr, kTol);
    ASSERT_EQ(chains.Count(), 1);
    ASSERT_EQ(chains.Get(0).Count(), 1);
    EXPECT_EQ(&chains.Get(0).Get(0), loop);
    EXPECT_EQ(loop->Count(), 6);
}

TEST(JoinOffsetSegs, NeighboursOnOppositeSidesAreNeverJoinedNorTrimmed)
{
    // The second offset, to the other side, crosses the first at (0.42, 1).
    Fixture f;
    f.Line(V3(0, 0, 0), V3(1, 0, 0), 1, 1);
    f.Line(V3(1, 0, 0), V3(-1, 2, 0), 0.3, 0);
    f.Join(false);
    ASSERT_EQ(f.chains.Count(), 2);
    ASSERT_EQ(f.chains.Get(0).Count(), 1);
    ASSERT_EQ(f.chains.Get(1).Count(), 1);
    ExpectNear(f.chains.Get(0).Get(0).StartCP(), V3(0, 1, 0), "first", 0);
    ExpectNear(f.chains.Get(0).Get(0).EndCP(), V3(1, 1, 0), "first", 1);
    const double s = 0.3 / std::sqrt(2.0);
    ExpectNear(f.chains.Get(1).Get(0).StartCP(), V3(1 + s, s, 0), "second", 0);
    ExpectNear(f.chains.Get(1).Get(0).EndCP(), V3(-1 + s, 2 + s, 0), "second", 1);
}

TEST(JoinOffsetSegs, ASourceCopyJoinsAnOffsetOnEitherSide)
{
    for (const int side : {0, 1}) {
        Fixture f;
        f.Line(V3(0, 0, 0), V3(1, 0, 0), 0, -1);
        f.Line(V3(1, 0, 0), V3(2, 0, 0), 1, side);
        f.Join(false);
        ASSERT_EQ(f.chains.Count(), 1) << side;
        const Container<OffsetSegCS<double>>& c = f.chains.Get(0);
        ASSERT_EQ(c.Count(), 3) << side;
        EXPECT_EQ(c.Get(0).m_kind, OffsetSegCS<double>::KindCopy);
        EXPECT_EQ(c.Get(1).m_kind, OffsetSegCS<double>::KindBridge);
        ExpectNear(c.Get(1).EndCP(), V3(1, side == 1 ? 1 : -1, 0), "bridge end", side);
    }
}

// A cubic offset piece from (0, 0) to (2, 4) and a tiny one 8 tol from its
// start, both offset to the left by 1: their box bubbles are 2.6 tol apart,
// yet the curve intersection, which accepts points within 10 tol, would
// record a crossing at the cubic's start and merge the two chains.
TEST(JoinOffsetSegs, CurvedPiecesWhoseBubblesLieApartAreNotTrimmed)
{
    constexpr double tol = 1e-3;
    LineSegment<double> src;
    src.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    auto piece = [&](std::initializer_list<V3> pts) {
        auto* s = new OffsetSegCS<double>(src, Param(1, 1), OffsetSegCS<double>::KindPiece);
        DynamicArray<Vec3<double>> pnts;
        for (const V3& p : pts)
            pnts.AddItemToArray(p, 4);
        s->AllocSeg(pnts, nullptr, 3, false);
        return s;
    };
    const double x = 5.35e-3, y = -5.94e-3;
    OffsetSegCS<double>* arch = piece({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(2, 4, 0)});
    OffsetSegCS<double>* tiny = piece({V3(x + 2e-4, y - 2e-4, 0), V3(x + 0.5e-4, y + 0.5e-4, 0), V3(x - 2e-4, y + 2e-4, 0)});
    const BBubble<double>& a = arch->Bubble(e_PAxis(2));
    const BBubble<double>& b = tiny->Bubble(e_PAxis(2));
    ASSERT_GT(a.CalcDistXY(b), tol);
    ASSERT_LT(a.CalcDistXY(b) - a.Radius() - b.Radius(), tol);

    Container<OffsetSegCS<double>> work;
    AddOffsetSeg(work, arch);
    AddOffsetSeg(work, tiny);
    Chains chains;
    JoinOffsetSegsCS<double>(chains, work, false, nullptr, tol);
    // Phase 1 leaves an inner corner of equal distances unjoined; nothing else touches them.
    ASSERT_EQ(chains.Count(), 2);
    ASSERT_EQ(chains.Get(0).Count(), 1);
    ASSERT_EQ(chains.Get(1).Count(), 1);
    EXPECT_EQ(&chains.Get(0).Get(0), arch);
    EXPECT_EQ(&chains.Get(1).Get(0), tiny);
    EXPECT_EQ(arch->Count(), 4);
    EXPECT_EQ(tiny->Count(), 3);
}

} // namespace

} // namespace JoinOffsetSegs_test
