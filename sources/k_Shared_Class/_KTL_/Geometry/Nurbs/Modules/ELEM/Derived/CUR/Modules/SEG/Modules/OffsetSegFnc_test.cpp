// Offsets through the slots of the NURBS segment, which forward to this module.
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/OffsetSegFnc.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace OffsetSegFnc_test {

namespace {

using V3 = Vec3<double>;
using V2 = Vec2<double>;

// A free segment of homogeneous points (x, y, z, w) over open knots.
template <class T>
void MakeSeg(NurbsSegment<T>& s, std::initializer_list<Vec4<double>> pts, int p, std::initializer_list<double> U)
{
    s.AllocP(int(pts.size()));
    int i = 0;
    for (const Vec4<double>& q : pts) {
        s.m_pw.GetM(i).Alloc(Vec3<T>(T(q.x), T(q.y), T(q.z)), -1);
        s.m_pw.GetM(i++).ChangeWeight(T(q.w));
    }
    s.m_U.m_p = p;
    for (double u : U)
        s.m_U.AddItemToArray(T(u), 8);
    s.RefreshClosed();
    s.RefreshBox();
}

// The unit quarter circle from (1, 0, 0) anticlockwise to (0, 1, 0): its
// centre lies on side 1.
template <class T>
struct Quarter : NurbsSegment<T> {
    Quarter() { MakeSeg<T>(*this, {{1, 0, 0, 1}, {1, 1, 0, std::sqrt(0.5)}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1}); }
};

// y = x² for x from -1 to 1 at t = (x + 1) / 2, turning left; its radius of
// curvature (1 + 4x²)^1.5 / 2 is below 1 for |x| < sqrt((2^(2/3) - 1) / 4).
struct Parabola : NurbsSegment<double> {
    Parabola() { MakeSeg<double>(*this, {{-1, 1, 0, 1}, {0, -1, 0, 1}, {1, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1}); }
    static double SwitchX() { return std::sqrt((std::cbrt(4.0) - 1) / 4); }
};

DynamicArray<double> Params(std::initializer_list<double> values)
{
    DynamicArray<double> out;
    for (double v : values)
        out.AddItemToArray(v, 8);
    return out;
}

std::vector<double> Values(const DynamicArray<double>& a)
{
    return std::vector<double>(a.m_array, a.m_array + a.Count());
}

TEST(SegmentOffset, VelocityOfTheQuarterCircleScalesItsDerivative)
{
    Quarter<double> c;
    // A frame of the same plane, turned and moved: the in-plane figures agree.
    const CSys<double> turned(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(3, -2, 7));
    struct Case {
        int side;
        double dist;
        double factor;
    } cases[] = {{1, 0, 1}, {1, 0.5, 0.5}, {1, 1.5, -0.5}, {0, 0.5, 1.5}, {0, 1.5, 2.5}};
    for (const Case& k : cases) {
        for (int i = 0; i <= 8; i++) {
            const double t = i / 8.0;
            const V3 d = c.CalcPntDer1(t).m_norm;
            V2 v;
            const double len = c.CalcOffsetPntVelocityAcwCS(v, k.side, nullptr, t, k.dist);
            EXPECT_NEAR(v.x, d.x * k.factor, 1e-12) << k.side << " " << k.dist << " " << t;
            EXPECT_NEAR(v.y, d.y * k.factor, 1e-12) << k.side << " " << k.dist << " " << t;
            EXPECT_NEAR(len, d.Length() * std::fabs(k.factor), 1e-12);
            V2 w;
            c.CalcOffsetPntVelocityAcwCS(w, k.side, &turned, t, k.dist);
            EXPECT_NEAR(w.x, d.y * k.factor, 1e-12);
            EXPECT_NEAR(w.y, -d.x * k.factor, 1e-12);
        }
    }
}

TEST(SegmentOffset, QuarterCircleInsideIsValidUpToItsRadius)
{
    Quarter<double> c;
    Quarter<float> f;
    // A frame that mirrors the plane sees the arc turn the other way.
    const CSys<double> mirror(V3(0, 1, 0), V3(1, 0, 0), V3(0, 0, -1), V3());
    for (int i = 0; i <= 20; i++) {
        const double t = i / 20.0;
        EXPECT_TRUE(c.IsOffsetParamValid(1, nullptr, t, 0.5)) << t;
        EXPECT_FALSE(c.IsOffsetParamValid(1, nullptr, t, 1.5)) << t;
        EXPECT_FALSE(c.IsOffsetParamValid(0, &mirror, t, 1.5)) << t;
        EXPECT_TRUE(c.IsOffsetParamValid(1, &mirror, t, 1.5)) << t;
        for (double D : {0.5, 1.5, 100.0})
            EXPECT_TRUE(c.IsOffsetParamValid(0, nullptr, t, D)) << t << " " << D;
        EXPECT_TRUE(f.IsOffsetParamValid(1, nullptr, float(t), 0.5f)) << t;
        EXPECT_FALSE(f.IsOffsetParamValid(1, nullptr, float(t), 1.5f)) << t;
        EXPECT_TRUE(f.IsOffsetParamValid(0, nullptr, float(t), 1.5f)) << t;
    }
}

TEST(SegmentOffset, DegreeOneSegmentIsValidLikeTheLine)
{
    NurbsSegment<double> s;
    s.AllocLinePos(V3(0, 0, 0), V3(10, 0, 0));
    EXPECT_TRUE(s.IsOffsetParamValid(1, nullptr, 0.5, 2));
    const DynamicArray<double> params = Params({0, 0.5, 1});
    DynamicArray<bool> flags;
    EXPECT_TRUE(s.IsOffsetSubSegValid(flags, params, 0, nullptr, 2));
    ASSERT_EQ(flags.Count(), 3);
    EXPECT_TRUE(flags.Get(0) && flags.Get(1) && flags.Get(2));
    Container<DynamicArray<double>> runs;
    runs.AddNew(1);
    s.CalculateValidOffsetSubIntervals(runs, params, flags, 1, nullptr, 2);
    ASSERT_EQ(runs.Count(), 2);
    EXPECT_EQ(Values(runs.Get(1)), Values(params));
    // The velocity itself needs a curvature.
    V2 v;
    EXPECT_ASRT(s.CalcOffsetPntVelocityAcwCS(v, 1, nullptr, 0.5, 2), "CalcDerivs", "m_U.Degree()>=2");
}

TEST(SegmentOffset, InPlaneStandstillGivesTheZeroDerivative)
{
    // Straight up the z axis: no in-plane derivative anywhere, the velocity is
    // that zero derivative and the offset counts as valid.
    NurbsSegment<double> up;
    MakeSeg<double>(up, {{0, 0, 0, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}}, 2, {0, 0, 0, 1, 1, 1});
    V2 v(7, 7);
    EXPECT_EQ(up.CalcOffsetPntVelocityAcwCS(v, 1, nullptr, 0.3, 2), 0);
    EXPECT_EQ(v, V2(0, 0));
    EXPECT_TRUE(up.IsOffsetParamValid(0, nullptr, 0.3, 2));
    // A quadratic that turns back stops at t = 0.5.
    NurbsSegment<double> back;
    MakeSeg<double>(back, {{0, 0, 0, 1}, {2, 1, 0, 1}, {0, 0, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(back.CalcOffsetPntVelocityAcwCS(v, 0, nullptr, 0.5, 1), 0);
    EXPECT_EQ(v, V2(0, 0));
    EXPECT_TRUE(back.IsOffsetParamValid(1, nullptr, 0.5, 1));
}

TEST(SegmentOffset, FlagsOfAParameterList)
{
    Parabola s;
    DynamicArray<bool> flags;
    EXPECT_TRUE(s.IsOffsetSubSegValid(flags, DynamicArray<double>(), 1, nullptr, 1));
    EXPECT_EQ(flags.Count(), 0);
    EXPECT_FALSE(s.IsOffsetSubSegValid(flags, Params({0, 0.2, 0.4, 0.6, 1}), 1, nullptr, 1));
    ASSERT_EQ(flags.Count(), 5);
    const bool want[] = {true, true, false, false, true};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(flags.Get(i), want[i]) << i;
    EXPECT_ASRT(s.IsOffsetSubSegValid(flags, Params({0}), 1, nullptr, 1), "IsOffsetSubSegValid", "flags.IsEmpty()");
}

TEST(SegmentOffset, ValidRunsEndAtTheBisectedSwitches)
{
    Parabola s;
    const DynamicArray<double> params = Params({0, 0.2, 0.4, 0.6, 1});
    DynamicArray<bool> flags;
    s.IsOffsetSubSegValid(flags, params, 1, nullptr, 1);
    Container<DynamicArray<double>> runs;
    runs.AddNew(1).AddItemToArray(42, 1);
    s.CalculateValidOffsetSubIntervals(runs, params, flags, 1, nullptr, 1);
    // The caller's own list stays first; the runs follow it.
    ASSERT_EQ(runs.Count(), 3);
    EXPECT_EQ(Values(runs.Get(0)), (std::vector<double>{42}));
    const DynamicArray<double>& r1 = runs.Get(1);
    const DynamicArray<double>& r2 = runs.Get(2);
    ASSERT_EQ(r1.Count(), 3);
    ASSERT_EQ(r2.Count(), 2);
    EXPECT_EQ(r1.Get(0), 0);
    EXPECT_EQ(r1.Get(1), 0.2);
    EXPECT_EQ(r2.Get(1), 1);
    const double b1 = r1.Get(2);
    const double b2 = r2.Get(0);
    EXPECT_NEAR(b1, (1 - Parabola::SwitchX()) / 2, 1e-10);
    EXPECT_NEAR(b2, (1 + Parabola::SwitchX()) / 2, 1e-10);
    // Each boundary on its valid side, the invalid one within 1e-10 beyond it.
    EXPECT_TRUE(s.IsOffsetParamValid(1, nullptr, b1, 1));
    EXPECT_FALSE(s.IsOffsetParamValid(1, nullptr, b1 + 1e-10, 1));
    EXPECT_TRUE(s.IsOffsetParamValid(1, nullptr, b2, 1));
    EXPECT_FALSE(s.IsOffsetParamValid(1, nullptr, b2 - 1e-10, 1));

    // All valid: one run, the list itself; none valid: nothing.
    Container<DynamicArray<double>> all;
    all.AddNew(1);
    DynamicArray<bool> ok, none;
    const DynamicArray<double> ends = Params({0, 0.1, 0.9, 1});
    s.IsOffsetSubSegValid(ok, ends, 1, nullptr, 1);
    s.CalculateValidOffsetSubIntervals(all, ends, ok, 1, nullptr, 1);
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(Values(all.Get(1)), Values(ends));
    const DynamicArray<double> mid = Params({0.4, 0.5, 0.6});
    s.IsOffsetSubSegValid(none, mid, 1, nullptr, 1);
    s.CalculateValidOffsetSubIntervals(all, mid, none, 1, nullptr, 1);
    EXPECT_EQ(all.Count(), 2);
}

TEST(SegmentOffset, FloatBisectionRunsInSinglePrecision)
{
    NurbsSegment<float> s;
    MakeSeg<float>(s, {{-1, 1, 0, 1}, {0, -1, 0, 1}, {1, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1});
    DynamicArray<float> params;
    for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 1.0f})
        params.AddItemToArray(t, 8);
    DynamicArray<bool> flags;
    EXPECT_FALSE(s.IsOffsetSubSegValid(flags, params, 1, nullptr, 1.0f));
    Container<DynamicArray<float>> runs;
    runs.AddNew(1);
    s.CalculateValidOffsetSubIntervals(runs, params, flags, 1, nullptr, 1.0f);
    ASSERT_EQ(runs.Count(), 3);
    ASSERT_EQ(runs.Get(1).Count(), 3);
    // Velocities up to the float zero length 1e-5 count as valid, which moves
    // the switch by some 1e-5 into the invalid range.
    const float b1 = runs.Get(1).Get(2);
    const float b2 = runs.Get(2).Get(0);
    EXPECT_NEAR(b1, (1 - Parabola::SwitchX()) / 2, 3e-5);
    EXPECT_NEAR(b2, (1 + Parabola::SwitchX()) / 2, 3e-5);
    EXPECT_TRUE(s.IsOffsetParamValid(1, nullptr, b1, 1.0f));
    EXPECT_TRUE(s.IsOffsetParamValid(1, nullptr, b2, 1.0f));
}

TEST(SegmentOffset, StraightSegmentMovesSideways)
{
    // Store points 3 and 4: the offset's points are free.
    NurbsSegment<double> src(V3(0, 0, 0), V3(10, 0, 0), 3, 4);
    const CSys<double> at5(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(5, 0, 0));
    struct Case {
        int side;
        const CSys<double>* cs;
        V3 a, b;
    } cases[] = {{1, nullptr, V3(0, 2, 0), V3(10, 2, 0)},
                 {0, nullptr, V3(0, -2, 0), V3(10, -2, 0)},
                 {1, &at5, V3(-5, 2, 0), V3(5, 2, 0)},
                 {0, &at5, V3(-5, -2, 0), V3(5, -2, 0)}};
    for (const Case& k : cases) {
        NurbsSegment<double> off;
        off.AllocOffsetIsoSegCS(k.side, src, k.cs, 2);
        ASSERT_EQ(off.Count(), 2);
        EXPECT_LE((off.CalcCP(0) - k.a).Length(), 1e-12) << k.side;
        EXPECT_LE((off.CalcCP(1) - k.b).Length(), 1e-12) << k.side;
        EXPECT_EQ(off.Degree(), 1);
        EXPECT_EQ(Values(off.m_U), Values(src.m_U));
        EXPECT_TRUE(off.IsNoPnt());
        EXPECT_LE((off.Box().m_min - k.a).Length(), 1e-12);
        EXPECT_LE((off.Box().m_max - k.b).Length(), 1e-12);
    }
}

TEST(SegmentOffset, QuarterCircleOffsetIsAConcentricArc)
{
    Quarter<double> c;
    // Turned a quarter and moved: world (x, y, z) is (y + 2, 3 - x, z - 7).
    const CSys<double> turned(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(3, -2, 7));
    auto in_cs = [&](const V3& p, const CSys<double>* cs) {
        return cs ? V3(p.y + 2, 3 - p.x, p.z - 7) : p;
    };
    struct Case {
        int side;
        const CSys<double>* cs;
        double r;
    } cases[] = {{0, nullptr, 1.5}, {1, nullptr, 0.5}, {0, &turned, 1.5}, {1, &turned, 0.5}};
    for (const Case& k : cases) {
        NurbsSegment<double> off;
        off.AllocOffsetIsoSegCS(k.side, c, k.cs, 0.5);
        ASSERT_EQ(off.Count(), 3);
        const V3 want[3] = {V3(k.r, 0, 0), V3(k.r, k.r, 0), V3(0, k.r, 0)};
        for (int i = 0; i < 3; i++) {
            EXPECT_LE((off.CalcCP(i) - in_cs(want[i], k.cs)).Length(), 1e-12) << k.side << " " << i;
            EXPECT_EQ(off.Weight(i), c.Weight(i));
        }
        EXPECT_EQ(Values(off.m_U), Values(c.m_U));
        EXPECT_FALSE(off.IsClosedXXX());
        for (int i = 0; i <= 10; i++) {
            const V3 p = off.CalcPnt(i / 10.0);
            const V3 centre = in_cs(V3(), k.cs);
            EXPECT_NEAR((p - centre).Length(), k.r, 1e-12) << k.side << " " << i;
        }
    }
    Quarter<float> f;
    NurbsSegment<float> off;
    off.AllocOffsetIsoSegCS(0, f, nullptr, 0.5f);
    EXPECT_NEAR(off.CalcCP(1).x, 1.5f, 1e-6);
    EXPECT_NEAR(off.CalcCP(1).y, 1.5f, 1e-6);
}

TEST(SegmentOffset, ClosedOffsetMovesEachIsoPointByTheDistance)
{
    NurbsSegment<double> s;
    MakeSeg<double>(s, {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 1}, {0, 1, 0, 3}, {0, 0, 0, 1}, {1, 0, 0, 2}}, 2,
                    {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(s.IsClosedXXX());
    NurbsSegment<double> off;
    off.AllocOffsetIsoSegCS(1, s, nullptr, 0.1);
    EXPECT_TRUE(off.IsClosedXXX());
    ASSERT_EQ(off.Count(), 6);
    for (int j = 0; j < 2; j++) {
        EXPECT_EQ(off.CalcCPw(4 + j).x, off.CalcCPw(j).x);
        EXPECT_EQ(off.CalcCPw(4 + j).y, off.CalcCPw(j).y);
    }
    for (int j = 0; j < 6; j++)
        EXPECT_EQ(off.Weight(j), s.Weight(j));
    IdxItemArray<double> iso;
    s.m_U.CalcIsoItems(iso, true);
    ASSERT_EQ(iso.Count(), 4);
    for (int i = 0; i < 4; i++) {
        const double t = iso.Get(i).m_t;
        BRay<double> ray;
        V3 tan;
        BaseSegment<double>::CalcPntTanCS(s, ray, tan, 1, nullptr, t);
        EXPECT_NEAR((off.CalcPnt(t) - s.CalcPnt(t)).Dot(ray.m_norm), 0.1, 1e-12) << i;
    }
}

TEST(SegmentOffsetDeath, OffsetSegmentStartsEmptyFromANurbsSource)
{
    Quarter<double> c;
    NurbsSegment<double> off;
    EXPECT_ASRT(off.AllocOffsetIsoSegCS(2, c, nullptr, 0.5), "AllocOffsetIsoSegCS", "side==0 || side==1");
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    EXPECT_ASRT(off.AllocOffsetIsoSegCS(0, line, nullptr, 0.5), "AllocOffsetIsoSegCS", "src.IsNSEG()");
    Quarter<double> full;
    EXPECT_ASRT(full.AllocOffsetIsoSegCS(0, c, nullptr, 0.5), "AllocOffsetIsoSegCS", "seg.m_pw.IsEmpty()");
}

TEST(SegmentOffsetDeath, SidesOtherThanZeroAndOneStop)
{
    Quarter<double> c;
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    V2 v;
    DynamicArray<bool> flags;
    DynamicArray<bool> one_flag;
    one_flag.AddItemToArray(true, 1);
    Container<DynamicArray<double>> runs;
    runs.AddNew(1);
    const char* side = "side==0 || side==1";
    for (int bad : {-1, 2}) {
        EXPECT_ASRT(c.CalcOffsetPntVelocityAcwCS(v, bad, nullptr, 0.5, 1), "CalcOffsetPntVelocityAcwCS", side);
        EXPECT_ASRT(c.IsOffsetParamValid(bad, nullptr, 0.5, 1), "IsOffsetParamValid", side);
        EXPECT_ASRT(c.IsOffsetSubSegValid(flags, Params({}), bad, nullptr, 1), "IsOffsetSubSegValid", side);
        EXPECT_ASRT(c.CalculateValidOffsetSubIntervals(runs, Params({0.5}), one_flag, bad, nullptr, 1),
                    "CalculateValidOffsetSubIntervals", side);
        EXPECT_ASRT(line.IsOffsetParamValid(bad, nullptr, 0.5, 1), "IsOffsetParamValid", side);
        EXPECT_ASRT(line.IsOffsetSubSegValid(flags, Params({}), bad, nullptr, 1), "IsOffsetSubSegValid", side);
    }
}

TEST(SegmentOffsetDeath, RunsNeedListsAndAHoldingContainer)
{
    Quarter<double> c;
    DynamicArray<bool> one_flag;
    one_flag.AddItemToArray(true, 1);
    Container<DynamicArray<double>> empty, runs;
    runs.AddNew(1);
    EXPECT_ASRT(c.CalculateValidOffsetSubIntervals(runs, Params({}), DynamicArray<bool>(), 1, nullptr, 1),
                "CalculateValidOffsetSubIntervals", "params.Count()>0 && flags.Count()==params.Count()");
    EXPECT_ASRT(c.CalculateValidOffsetSubIntervals(runs, Params({0, 1}), one_flag, 1, nullptr, 1),
                "CalculateValidOffsetSubIntervals", "params.Count()>0 && flags.Count()==params.Count()");
    EXPECT_ASRT(c.CalculateValidOffsetSubIntervals(empty, Params({0.5}), one_flag, 1, nullptr, 1),
                "CalculateValidOffsetSubIntervals", "runs.Count()>0");
}

} // namespace

}  // namespace OffsetSegFnc_test
