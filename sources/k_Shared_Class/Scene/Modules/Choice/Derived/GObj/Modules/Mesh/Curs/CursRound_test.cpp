#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CursTesting.h"

namespace CursRound_test {

namespace {

using orbak_testing::ExpectVecNear;
using orbak_testing::PntList;

// One row of corner values per curve, every corner of a row the same.
void FillValues(DynamicGrid<Vec2<double>>& values, const Curs& set, double v)
{
    int corners = 1;
    for (int i = 0; i < set.m_curs.Count(); i++)
        corners = std::max(corners, set.m_curs.Get(i).SegCount());
    values.Alloc(set.m_curs.Count(), corners);
    for (int u = 0; u < values.CountU(); u++)
        for (int k = 0; k < values.CountV(); k++)
            values.GetM(u, k) = Vec2<double>(v, 0);
}

// Every corner of set rounded by v into out, without a changed list.
void RoundAll(Curs& set, Curs& out, double v, int mode)
{
    DynamicGrid<Vec2<double>> values;
    FillValues(values, set, v);
    set.RoundCorners(out, nullptr, values, mode, 1e-9);
}

Vec3<double> StartOf(const BaseSegment<double>& seg) { return seg.CalcPnt(seg.StartT()); }
Vec3<double> EndOf(const BaseSegment<double>& seg) { return seg.CalcPnt(seg.EndT()); }

// The segments of a curve as a chain: every joint shared, and the length of
// its straight segments.
double LineLength(const Cur& cur)
{
    double len = 0;
    for (int i = 0; i < cur.SegCount(); i++) {
        const BaseSegment<double>& seg = cur.Segs().Get(i);
        if (i > 0) {
            EXPECT_EQ(cur.Segs().Get(i - 1).LastPnt(), seg.FirstPnt());
        }
        if (seg.IsLine())
            len += (seg.CalcCP(1) - seg.CalcCP(0)).Length();
    }
    return len;
}

const BaseSegment<double>* CornerPiece(const Cur& cur, int count)
{
    for (int i = 0; i < cur.SegCount(); i++)
        if (cur.Segs().Get(i).Count() == count)
            return cur.Segs().GetP(i);
    return nullptr;
}

struct RoundL : ::testing::Test {
    // (0, 0) -> (10, 0) -> (10, 10), every corner value 2.
    void Round(int mode, DynamicArray<int>* changed = nullptr)
    {
        set.AddCurFromPntArray(PntList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), false, 3, 1);
        FillValues(values, set, 2);
        set.RoundCorners(out, changed, values, mode, 1e-9);
    }
    Curs set;
    Curs out;
    DynamicGrid<Vec2<double>> values;
};

TEST_F(RoundL, RadiusPutsAQuarterArcBetweenTheSetbacks)
{
    DynamicArray<int> changed;
    Round(0, &changed);
    ASSERT_EQ(changed.Count(), 1);
    EXPECT_EQ(changed.Get(0), 0);
    ASSERT_EQ(out.m_curs.Count(), 1);
    const Cur& cur = out.m_curs.Get(0);
    EXPECT_EQ(cur.SegCount(), 3);
    EXPECT_EQ(cur.OwnerI(), 3);
    EXPECT_NEAR(LineLength(cur), 16, 1e-9);
    const BaseSegment<double>* arc = CornerPiece(cur, 3);
    ASSERT_NE(arc, nullptr);
    // The arc may run either way along the joined curve.
    const bool fwd = arc->CalcCP(0).x < 9;
    ExpectVecNear(arc->CalcCP(fwd ? 0 : 2), Vec3<double>(8, 0, 0), 1e-9);
    ExpectVecNear(arc->CalcCP(1), Vec3<double>(10, 0, 0), 1e-9);
    ExpectVecNear(arc->CalcCP(fwd ? 2 : 0), Vec3<double>(10, 2, 0), 1e-9);
    ExpectVecNear(arc->CalcPnt(arc->MidT()), Vec3<double>(9.414214, 0.585786, 0), 1e-6);
    EXPECT_FALSE(cur.IsClosedLocked());
}

TEST_F(RoundL, ChordPutsAChamferOfThatLength)
{
    Round(1);
    ASSERT_EQ(out.m_curs.Count(), 1);
    const Cur& cur = out.m_curs.Get(0);
    ASSERT_EQ(cur.SegCount(), 3);
    // Both legs lose the setback 2 / (2 sin 45 degrees).
    const double s = 1.4142136;
    EXPECT_NEAR(LineLength(cur), 20 - 2 * s + 2, 1e-6);
    bool chamfer = false;
    for (int i = 0; i < 3; i++) {
        const BaseSegment<double>& seg = cur.Segs().Get(i);
        const Vec3<double> a = seg.CalcCP(0), b = seg.CalcCP(1);
        if (std::fabs(a.x - b.x) > 1e-9 && std::fabs(a.y - b.y) > 1e-9) {
            chamfer = true;
            EXPECT_NEAR((b - a).Length(), 2, 1e-9);
            EXPECT_NEAR(std::min(a.x, b.x), 10 - s, 1e-6);
            EXPECT_NEAR(std::max(a.y, b.y), s, 1e-6);
        }
    }
    EXPECT_TRUE(chamfer);
}

TEST_F(RoundL, DistancePutsASoftCornerOnTheCorner)
{
    Round(2);
    ASSERT_EQ(out.m_curs.Count(), 1);
    const Cur& cur = out.m_curs.Get(0);
    EXPECT_EQ(cur.SegCount(), 3);
    const BaseSegment<double>* soft = CornerPiece(cur, 3);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->Degree(), 2);
    EXPECT_EQ(soft->Weight(1), 1);
    ExpectVecNear(soft->CalcCP(1), Vec3<double>(10, 0, 0), 1e-9);
    ExpectVecNear(soft->CalcPnt(soft->MidT()), Vec3<double>(9.5, 0.5, 0), 1e-9);
}

TEST(CursRound, ClosedSquareRoundsEveryCorner)
{
    Curs set;
    set.AddCurFromPntArray(PntList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), true, -1, 1);
    Curs out;
    RoundAll(set, out, 1, 0);
    ASSERT_EQ(out.m_curs.Count(), 1);
    const Cur& cur = out.m_curs.Get(0);
    EXPECT_EQ(cur.SegCount(), 8);
    EXPECT_TRUE(cur.IsClosedLocked());
    EXPECT_NEAR(LineLength(cur), 4 * 8, 1e-9);
}

// A corner that cannot be rounded keeps its point and both legs, and the
// corners beside it still round.
TEST(CursRound, UnroundableCornersKeepTheirLegs)
{
    struct Case {
        const char* name;
        std::initializer_list<Vec3<double>> pnts;
        int mode;
        int segs;
        double length;
    } cases[] = {
        // Turning straight back at (10, 0), then a right angle at (5, 0).
        {"hairpin radius", {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 0, 4, 10 + 4 + 4},
        {"hairpin chord", {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 1, 4, 10 + 5 + 5 - 2 * std::sqrt(0.5) + 1},
        // A leg of no length at (10, 0).
        {"zero leg", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, 2, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curs set;
        set.AddCurFromPntArray(PntList(c.pnts), false, -1, 1);
        Curs out;
        RoundAll(set, out, 1, c.mode);
        ASSERT_EQ(out.m_curs.Count(), 1);
        const Cur& cur = out.m_curs.Get(0);
        EXPECT_EQ(cur.SegCount(), c.segs);
        EXPECT_NEAR(LineLength(cur), c.length, 1e-9);
        bool corner = false;
        for (int i = 0; i < cur.SegCount(); i++)
            corner = corner || (EndOf(cur.Segs().Get(i)) - Vec3<double>(10, 0, 0)).Length() < 1e-12;
        EXPECT_TRUE(corner);
    }
}

TEST(CursRound, SetbackPastALegStartsThePieceAtTheLegsFarEnd)
{
    Curs set;
    set.AddCurFromPntArray(PntList({{9, 0, 0}, {10, 0, 0}, {10, 10, 0}}), false, -1, 1);
    Curs out;
    RoundAll(set, out, 2, 0);
    ASSERT_EQ(out.m_curs.Count(), 1);
    const Cur& cur = out.m_curs.Get(0);
    ASSERT_EQ(cur.SegCount(), 2);
    EXPECT_NEAR(LineLength(cur), 8, 1e-9);
    const BaseSegment<double>* arc = CornerPiece(cur, 3);
    ASSERT_NE(arc, nullptr);
    const Vec3<double> a = arc->CalcCP(0), b = arc->CalcCP(2);
    ExpectVecNear(a.x < b.x ? a : b, Vec3<double>(9, 0, 0), 1e-9);
    ExpectVecNear(a.x < b.x ? b : a, Vec3<double>(10, 2, 0), 1e-9);
}

TEST(CursRound, CurvedLegRoundsAboutTheOffsetsJoint)
{
    // A line along +X into a quarter arc about the origin turning up
    // (anticlockwise) or down (clockwise): the rounding's centre lies 1
    // inside both legs, on y = +-1 and on the circle of radius 9.
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn);
        Curs set;
        const int curI = set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(10, 0, 0), -1, 1);
        DynamicArray<double> w;
        for (double v : {1.0, 0.7071067811865476, 1.0})
            w.AddItemToArray(v, 3);
        set.AddNurbsSeg(curI, PntList({{10, 0, 0}, {10, 10 * turn, 0}, {0, 10 * turn, 0}}), &w, 2, false, 1);
        Curs out;
        RoundAll(set, out, 1, 0);
        ASSERT_EQ(out.m_curs.Count(), 1);
        const Cur& cur = out.m_curs.Get(0);
        ASSERT_EQ(cur.SegCount(), 3);
        const Vec3<double> centre(std::sqrt(80.0), turn, 0);
        int arcs = 0;
        for (int i = 0; i < 3; i++) {
            const BaseSegment<double>& seg = cur.Segs().Get(i);
            if (seg.IsLine())
                continue;
            const double r0 = (StartOf(seg) - centre).Length();
            const double r1 = (seg.CalcPnt(seg.MidT()) - centre).Length();
            const double r2 = (EndOf(seg) - centre).Length();
            if (std::fabs(r0 - 1) < 1e-6 && std::fabs(r2 - 1) < 1e-6) {
                arcs++;
                // The offset arc is an approximation.
                EXPECT_NEAR(r1, 1, 1e-5);
            }
        }
        EXPECT_EQ(arcs, 1);
    }
}

TEST(CursRound, SmoothJointsAreNoCorners)
{
    // The circle's quarters and a periodic curve's seam meet without a
    // turn: nothing to cut, the curves come back whole and closed.
    Curs set;
    set.AddCircle(-1, 1, 2);
    set.AddSegCurFromPnts(PntList({{0, 0, 0}, {4, 1, 0}, {5, 5, 0}, {1, 4, 0}}), 3, true, -1);
    Curs out;
    RoundAll(set, out, 0.5, 0);
    ASSERT_EQ(out.m_curs.Count(), 2);
    EXPECT_EQ(out.m_curs.Get(0).SegCount(), 4);
    EXPECT_EQ(out.m_curs.Get(1).SegCount(), 1);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(out.m_curs.Get(i).IsClosedLocked());
}

TEST(CursRound, CurveWithoutCornersIsCopiedOnlyWithoutAChangedList)
{
    Curs set;
    set.AddLine(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), 4, 1);
    DynamicGrid<Vec2<double>> values;
    FillValues(values, set, 1);
    Curs copied;
    set.RoundCorners(copied, nullptr, values, 0, 1e-9);
    ASSERT_EQ(copied.m_curs.Count(), 1);
    EXPECT_EQ(copied.m_curs.Get(0).SegCount(), 1);
    EXPECT_EQ(copied.m_curs.Get(0).OwnerI(), 4);
    Curs listed;
    DynamicArray<int> changed;
    set.RoundCorners(listed, &changed, values, 0, 1e-9);
    EXPECT_EQ(listed.m_curs.Count(), 0);
    EXPECT_EQ(changed.Count(), 0);
}

} // namespace

} // namespace CursRound_test
