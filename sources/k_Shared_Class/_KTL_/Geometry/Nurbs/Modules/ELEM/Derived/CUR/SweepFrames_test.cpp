#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"

#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace SweepFrames_test {

namespace {

using V3 = Vec3<double>;
using Stations = Container<DynamicArray<CSys<double>>>;

const double kRootHalf = std::sqrt(0.5);

void ExpectNear(const V3& a, const V3& b, double tol, const char* what = "")
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

void AddLine(Container<BaseSegment<double>>& path, const V3& a, const V3& b)
{
    LineSegment<double>* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem, seg, 4);
}

// The open quadratic through (0,0,0), (1,0,0) and one more point, its
// control polygon turning by deg degrees at the middle point.
NurbsSegment<double>* NewTurn(double deg)
{
    const double a = deg * M_PI / 180;
    DynamicArray<V3> pnts;
    pnts.AddItemToArray(V3(0, 0, 0), 3);
    pnts.AddItemToArray(V3(1, 0, 0), 3);
    pnts.AddItemToArray(V3(1 + std::cos(a), std::sin(a), 0), 3);
    NurbsSegment<double>* seg = new NurbsSegment<double>();
    seg->AllocSeg(pnts, nullptr, 2, false);
    return seg;
}

} // namespace

TEST(SweepFrames, LineGetsItsTwoEndsWhateverTheDivisions)
{
    for (int div : {0, 1, 5}) {
        Container<BaseSegment<double>> path;
        AddLine(path, V3(1, 2, 3), V3(5, 2, 3));
        Stations out;
        SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, div, false);
        ASSERT_EQ(out.Count(), 1);
        ASSERT_EQ(out.Get(0).Count(), 2) << div;
        EXPECT_EQ(out.Get(0).Get(0).m_o, V3(1, 2, 3));
        EXPECT_EQ(out.Get(0).Get(1).m_o, V3(5, 2, 3));
        EXPECT_EQ(out.Get(0).Get(1).m_k, V3(-1, 0, 0));
    }
}

TEST(SweepFrames, AutomaticDivisionsFollowTheSharpestControlPolygonTurn)
{
    struct Case {
        double deg;
        int div;
        int stations;
    };
    // Two spans of iso parameters: 2 d + 1 stations for d divisions.
    const Case cases[] = {{29, 0, 3}, {31, 0, 5}, {90, 0, 9}, {29, 3, 7}, {0, 0, 3}};
    for (const Case& c : cases) {
        Container<BaseSegment<double>> path;
        NurbsSegment<double>* seg = NewTurn(c.deg);
        path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem, seg, 1);
        EXPECT_NEAR(CalcMaxCpTurnAngle(*seg), c.deg * M_PI / 180, 1e-12);
        Stations out;
        SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, c.div, false);
        ASSERT_EQ(out.Count(), 1);
        ASSERT_EQ(out.Get(0).Count(), c.stations) << c.deg << " " << c.div;
        const CSys<double>& last = out.Get(0).Last();
        ExpectNear(last.m_o, seg->CalcPnt(seg->EndT()), 1e-15);
        ExpectNear(last.m_k, -seg->CalcTan(seg->EndT()), 1e-15);
    }
}

TEST(SweepFrames, MaxCpTurnAngleOfShortClosedAndDegeneratePolygons)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    EXPECT_EQ(CalcMaxCpTurnAngle(line), 0);
    // A repeated point makes a leg of no length.
    DynamicArray<V3> pnts;
    pnts.AddItemToArray(V3(0, 0, 0), 4);
    pnts.AddItemToArray(V3(1, 0, 0), 4);
    pnts.AddItemToArray(V3(1, 0, 0), 4);
    pnts.AddItemToArray(V3(2, 0, 0), 4);
    NurbsSegment<double> flat;
    flat.AllocSeg(pnts, nullptr, 3, false);
    EXPECT_EQ(CalcMaxCpTurnAngle(flat), M_PI);
    // The closed square of degree 1: the closing point repeats the first, so
    // the leg back to the first point has no length.
    pnts.Reset();
    for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)})
        pnts.AddItemToArray(p, 4);
    NurbsSegment<double> square;
    square.AllocSeg(pnts, nullptr, 1, true);
    EXPECT_EQ(CalcMaxCpTurnAngle(square), M_PI);
    NurbsSegment<double> open_square;
    open_square.AllocSeg(pnts, nullptr, 1, false);
    EXPECT_NEAR(CalcMaxCpTurnAngle(open_square), M_PI / 2, 1e-15);
}

TEST(SweepFrames, SeedFrameFromUpOrFromTheAlternativeAlongUp)
{
    struct Case {
        V3 end;
        V3 x;
        V3 y;
    };
    // Up (0, 1, 0), alternative (1, 0, 0), as the pipe passes them.
    const Case cases[] = {
        {V3(10, 0, 0), V3(0, 0, 1), V3(0, 1, 0)},
        {V3(0, 10, 0), V3(0, 0, -1), V3(1, 0, 0)},
        {V3(0, -10, 0), V3(0, 0, 1), V3(1, 0, 0)},
        {V3(0.01, 10, 0), V3(0, 0, -1), V3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        Container<BaseSegment<double>> path;
        AddLine(path, V3(0, 0, 0), c.end);
        Stations out;
        SweepProfileAlongSegs(out, path, V3(0, 1, 0), V3(1, 0, 0), false, 0, false);
        for (int i = 0; i < 2; i++) {
            const CSys<double>& s = out.Get(0).Get(i);
            ExpectNear(s.m_i, c.x, 2e-3);
            ExpectNear(s.m_j, c.y, 2e-3);
            EXPECT_NEAR(s.m_i.Length(), 1, 1e-15);
        }
    }
}

TEST(SweepFrames, HorizontalRightAngleSharesOneMitredFrame)
{
    Container<BaseSegment<double>> path;
    AddLine(path, V3(0, 0, 0), V3(10, 0, 0));
    AddLine(path, V3(10, 0, 0), V3(10, 10, 0));
    Stations out;
    SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, false);
    ASSERT_EQ(out.Count(), 2);
    const CSys<double>& a = out.Get(0).Get(1);
    const CSys<double>& b = out.Get(1).Get(0);
    for (const CSys<double>* s : {&a, &b}) {
        ExpectNear(s->m_i, V3(1, -1, 0), 1e-15);
        EXPECT_NEAR(s->m_i.Length(), std::sqrt(2.0), 1e-15);
        ExpectNear(s->m_j, V3(0, 0, 1), 1e-15);
        ExpectNear(s->m_k, V3(-1, -1, 0), 1e-15);
    }
    // Away from the joint the frames are plain: right of travel, up.
    ExpectNear(out.Get(0).Get(0).m_i, V3(0, -1, 0), 1e-15);
    ExpectNear(out.Get(1).Get(1).m_i, V3(1, 0, 0), 1e-15);
    ExpectNear(out.Get(1).Get(1).m_j, V3(0, 0, 1), 1e-15);
    EXPECT_EQ(out.Get(0).Get(0).m_o, V3(0, 0, 0));
    EXPECT_EQ(b.m_o, V3(10, 0, 0));
}

TEST(SweepFrames, ClosedSquareMitresEveryCornerOutwards)
{
    Container<BaseSegment<double>> path;
    CUR::AllocSquareLines(path, 2);
    Stations out;
    SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, true);
    ASSERT_EQ(out.Count(), 4);
    for (int j = 0; j < 4; j++) {
        // The joint at the end of side j, the closing one included.
        const CSys<double>& a = out.Get(j).Get(1);
        const CSys<double>& b = out.Get((j + 1) % 4).Get(0);
        ExpectNear(a.m_i, a.m_o, 1e-15);
        ExpectNear(b.m_i, a.m_o, 1e-15);
        ExpectNear(a.m_j, V3(0, 0, 1), 1e-15);
    }
}

TEST(SweepFrames, UprightFramesKeepTheUpVector)
{
    Container<BaseSegment<double>> path;
    AddLine(path, V3(0, 0, 0), V3(10, 0, 10));
    AddLine(path, V3(10, 0, 10), V3(10, 0, 0));
    Stations out;
    SweepProfileAlongSegs(out, path, V3(0, 0, 2), V3(1, 0, 0), true, 0, false);
    const CSys<double>& s = out.Get(0).Get(0);
    EXPECT_EQ(s.m_j, V3(0, 0, 2));
    ExpectNear(s.m_i, V3(0, -1, 0), 1e-15);
    ExpectNear(s.m_k, V3(-1, 0, 0), 1e-15);
    // Down along up: no frame, so the joint is not mitred either.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(out.Get(1).Get(i).m_i, V3());
        EXPECT_EQ(out.Get(1).Get(i).m_j, V3());
    }
    EXPECT_EQ(out.Get(0).Get(1).m_i, s.m_i);
}

TEST(SweepFrames, EmptyPathGivesNothingAndTheOutputMustBeEmpty)
{
    Container<BaseSegment<double>> path;
    Stations out;
    SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, false);
    EXPECT_EQ(out.Count(), 0);
    AddLine(path, V3(0, 0, 0), V3(1, 0, 0));
    SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, false);
    EXPECT_ASRT(SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, false), "AllocContNew",
                "new_count>0 && m_count==0 && m_count_mem==0");
}

// A path whose second segment starts on a doubled control point has no
// tangent there: the station at the joint has a side axis but no up or back
// axis, and its mitre with its neighbour keeps every axis at most sqrt 2 long.
TEST(SweepFrames, JointWithoutATangentMitresToBoundedAxes)
{
    Container<BaseSegment<double>> path;
    AddLine(path, V3(-1, 0, 0), V3(0, 0, 0));
    DynamicArray<V3> pnts;
    for (const V3& p : {V3(0, 0, 0), V3(0, 0, 0), V3(1, 1, 0), V3(1, 2, 0)})
        pnts.AddItemToArray(p, 4);
    NurbsSegment<double>* seg = new NurbsSegment<double>();
    seg->AllocSeg(pnts, nullptr, 3, false);
    path.m_array = MoveItemToCont(path.m_array, path.m_count, path.m_count_mem, seg, 4);
    Stations out;
    SweepProfileAlongSegs(out, path, V3(0, 0, 1), V3(1, 0, 0), false, 0, false);
    ASSERT_EQ(out.Count(), 2);
    for (int i = 0; i < out.Count(); i++)
        for (int k = 0; k < out.Get(i).Count(); k++) {
            const CSys<double>& f = out.Get(i).Get(k);
            for (const V3& axis : {f.m_i, f.m_j, f.m_k})
                EXPECT_LE(axis.Length(), std::sqrt(2.0) + 1e-12) << i << " " << k;
        }
}

TEST(SweepFrames, RotateFrameToTangent)
{
    const CSys<double> level(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(7, 8, 9));
    struct Case {
        const char* what;
        V3 tan;
        V3 x;
        V3 y;
        double result;
    };
    const V3 pitch = V3(0, 0.6, -0.8);
    const Case cases[] = {
        // A yaw about Y turns X with it.
        {"yaw", V3(kRootHalf, 0, kRootHalf), V3(kRootHalf, 0, -kRootHalf), V3(0, 1, 0), 1},
        // A pitch over the top: the bisector stands near Y, so X keeps its sense.
        {"pitch", pitch, V3(1, 0, 0), V3(0, -0.8, -0.6), 1},
        // Almost along Y: X stays.
        {"along up", V3(0, 1, 0), V3(1, 0, 0), V3(0, 0, -1), 1},
    };
    for (const Case& c : cases) {
        CSys<double> f = level;
        EXPECT_NEAR(RotateFrameToTangent(f, c.tan, 0.017453292519943295), c.result, 1e-15) << c.what;
        ExpectNear(f.m_i, c.x, 1e-15, c.what);
        ExpectNear(f.m_j, c.y, 1e-15, c.what);
        EXPECT_EQ(f.m_k, c.tan) << c.what;
        EXPECT_EQ(f.m_o, level.m_o) << c.what;
    }
}

TEST(SweepFrames, TurnOfExactlyTheThresholdLeavesTheFrame)
{
    const CSys<double> level(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3());
    const V3 tan(0, 0.6, 0.8);
    const double theta = level.m_k.Angle(tan);
    CSys<double> f = level;
    EXPECT_EQ(RotateFrameToTangent(f, tan, theta), theta);
    EXPECT_EQ(f.m_i, level.m_i);
    EXPECT_EQ(f.m_j, level.m_j);
    EXPECT_EQ(f.m_k, level.m_k);
    RotateFrameToTangent(f, tan, std::nextafter(theta, 0.0));
    EXPECT_EQ(f.m_k, tan);
}

TEST(SweepFrames, MiterVec)
{
    struct Case {
        V3 a;
        V3 b;
        V3 out;
        double u;
    };
    const Case cases[] = {
        {V3(0, -1, 0), V3(1, 0, 0), V3(1, -1, 0), kRootHalf},
        {V3(0, 0, 2), V3(0, 0, 1), V3(0, 0, 1), 1},
        // Opposite directions: no bisector, the zero vector rather than NaN.
        {V3(1, 0, 0), V3(-1, 0, 0), V3(0, 0, 0), std::cos(M_PI / 2)},
        // One direction without length: no corner to mitre, the other one as
        // it is, never a vector of length 1e16.
        {V3(0, 0, 0), V3(0, 2, 0), V3(0, 1, 0), 1},
        {V3(0, 1, 0), V3(0, 0, 0), V3(0, 1, 0), 1},
        {V3(0, 0, 0), V3(0, 0, 0), V3(0, 0, 0), 1},
    };
    for (const Case& c : cases) {
        V3 out(9, 9, 9);
        EXPECT_NEAR(CalcMiterVec(out, c.a, c.b), c.u, 1e-15);
        ExpectNear(out, c.out, 1e-15);
    }
}

TEST(SweepFrames, FindParamAtLength)
{
    Container<BaseSegment<double>> chain;
    AddLine(chain, V3(0, -1, 0), V3(3, -1, 0));
    // A quarter of the unit circle, anticlockwise from (3, -1) to (4, 0).
    NurbsSegment<double>* arc = new NurbsSegment<double>();
    arc->AllocArc(V3(3, -1, 0), V3(4, -1, 0), V3(4, 0, 0), -1, -1, -1);
    arc->AllocLen(1e-12);
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, arc, 1);
    struct Case {
        double len;
        int segI;
        double t;
        double tol;
    };
    const Case cases[] = {
        {1.5, 0, 0.5, 1e-15},
        {3, 0, 1, 0},
        // The arc is symmetric about its middle parameter.
        {3 + M_PI / 4, 1, arc->MidT(), 1e-9},
        {100, 1, arc->EndT(), 0},
    };
    for (const Case& c : cases) {
        int segI = -1;
        double t = -1;
        const double r = FindParamAtLength(chain, segI, t, c.len);
        EXPECT_EQ(segI, c.segI) << c.len;
        EXPECT_NEAR(t, c.t, c.tol) << c.len;
        EXPECT_EQ(r, t);
    }
}

} // namespace SweepFrames_test
