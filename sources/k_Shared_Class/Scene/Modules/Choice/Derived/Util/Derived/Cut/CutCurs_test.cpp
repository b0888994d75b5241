#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutCurs.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "testing/ChainToolFixture.h"
#include "testing/CsToolWorld.h"
#include "testing/CursTesting.h"
#include "testing/HostModule.h"
#include "testing/RectToolTesting.h"

namespace CutCurs_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
constexpr double kPi = std::numbers::pi;

const BaseSegment<double>& Seg(const Curs& curs, int i) { return curs.m_curs.Get(0).Segs().Get(i); }
V Start(const BaseSegment<double>& s) { return s.CalcPnt(s.StartT()); }
V End(const BaseSegment<double>& s) { return s.CalcPnt(s.EndT()); }

} // namespace

// The cell table and the option tree come with the module.
struct ModuleUp {
    ModuleUp() { (void)Module(); }
};

class ChainCut : private ModuleUp, public ChainToolFixture {};

TEST_F(ChainCut, OneCurveOfTheLineTypeOverTheKeptPoints)
{
    const V a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), m(2, 0, 0);
    struct Case {
        const char* what;
        std::vector<V> pnts;
        int type;
        bool closed;
        bool cutter;
        int curves, segs, degree;
        bool closed_out;
    } cases[] = {
        {"two points as a line", {a, b}, 0, false, true, 1, 1, 1, false},
        {"a locked triangle", {a, b, c}, 0, true, true, 1, 3, 1, true},
        {"a repeated click dropped", {a, b, b, c}, 0, false, true, 1, 2, 1, false},
        {"collinear points fitted as one line", {a, b, m}, 2, false, true, 1, 1, 1, false},
        {"three points as a curve of degree 2", {a, b, c}, 1, false, true, 1, 1, 2, false},
        {"two points as a curve of degree 1", {a, b}, 1, false, true, 1, 1, 1, false},
        {"three points fitted with degree 2", {a, b, c}, 2, false, true, 1, 1, 2, false},
        {"another type: no curve", {a, b}, 5, false, true, 0, 0, 0, false},
        {"one spot clicked twice", {a, a}, 0, false, false, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        tool.Reset();
        for (const V& p : k.pnts)
            AddAt(p);
        Curs curs;
        EXPECT_EQ(CutCurs::AddChainCur(curs, tool, k.type, k.closed, 12), k.cutter) << k.what;
        ASSERT_EQ(curs.Count(), k.curves) << k.what;
        if (k.curves == 0)
            continue;
        const Cur& cur = curs.m_curs.Get(0);
        EXPECT_EQ(cur.OwnerI(), 12) << k.what;
        EXPECT_EQ(cur.SegCount(), k.segs) << k.what;
        EXPECT_EQ(cur.Segs().Get(0).Degree(), k.degree) << k.what;
        EXPECT_EQ(cur.IsClosedLocked(), k.closed_out) << k.what;
        ExpectVecNear(Start(cur.Segs().Get(0)), k.pnts.front(), 1e-12);
        if (!k.closed_out)
            ExpectVecNear(End(cur.Segs().Get(cur.SegCount() - 1)), k.pnts.back(), 1e-12);
    }
    // Outside a phase nothing is cut.
    tool.PhaseM().m_value = 0;
    Curs curs;
    EXPECT_FALSE(CutCurs::AddChainCur(curs, tool, 0, false, 12));
}

TEST(RectCut, FourCornersAsOneClosedCurveAboveTheLeastSide)
{
    (void)Module();
    for (const double side : {1.0, 1e-10, 9e-11}) {
        RectRig rig;
        rig.tool.PhaseM().m_value = 1;
        rig.Start(1, V(0, 0, 0));
        rig.Size().XM().m_value = 2;
        rig.Size().YM().m_value = side;
        DynamicArray<V> corners;
        const bool has = rig.tool.CalcCornerPnts(corners);
        Curs curs;
        ASSERT_EQ(CutCurs::AddRectCur(curs, rig.tool), side >= 1e-10) << side;
        ASSERT_EQ(has, side >= 1e-10);
        if (!has) {
            EXPECT_EQ(curs.Count(), 0);
            continue;
        }
        ASSERT_EQ(curs.Count(), 1);
        const Cur& cur = curs.m_curs.Get(0);
        ASSERT_EQ(cur.SegCount(), 4);
        EXPECT_TRUE(cur.IsClosedLocked());
        for (int i = 0; i < 4; i++) {
            ExpectVecNear(Start(Seg(curs, i)), corners.Get(i), 0);
            ExpectVecNear(End(Seg(curs, i)), corners.Get((i + 1) % 4), 0);
        }
    }
}

// A circle tool in a phase about (1, 2, 0), pressed there.
struct CircRig : ModuleUp {
    explicit CircRig(int mode)
    {
        w.tool.ModeM() = mode;
        w.Down(V(1, 2, 0));
        w.tool.PhaseM().m_value = 1;
    }
    void Radii(double a, double b)
    {
        w.tool.SizeM().RadiusADirt().m_value = a;
        w.tool.SizeM().RadiusBDirt().m_value = b;
    }
    CsToolWorld<CircTool> w;
};

TEST(CircCut, FourWeightedQuartersFromTheNegativeYAxisAnticlockwise)
{
    CircRig rig(CircTool::kModeRadius);
    rig.Radii(2, 0);
    Curs curs;
    ASSERT_TRUE(CutCurs::AddCircCur(curs, rig.w.tool));
    CSys<double> cs;
    ASSERT_TRUE(rig.w.tool.ToolCs(cs));
    ASSERT_EQ(curs.Count(), 1);
    ASSERT_EQ(curs.m_curs.Get(0).SegCount(), 4);
    EXPECT_TRUE(curs.m_curs.Get(0).IsClosedLocked());
    const V o = cs.m_o, x = cs.m_i * 2, y = cs.m_j * 2;
    ExpectVecNear(o, V(1, 2, 0), 1e-12);
    const V ends[] = {o - y, o + x, o + y, o - x, o - y};
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& s = Seg(curs, i);
        ASSERT_EQ(s.Count(), 3);
        EXPECT_EQ(s.Weight(0), 1);
        EXPECT_EQ(s.Weight(1), 0.7071067811865476);
        EXPECT_EQ(s.Weight(2), 1);
        ExpectVecNear(Start(s), ends[i], 1e-12);
        ExpectVecNear(End(s), ends[i + 1], 1e-12);
    }
    // Divided for the cut: 2 control intervals a quarter, div pieces each,
    // every division point on the circle.
    for (const int div : {1, 4}) {
        Curs divided;
        ASSERT_TRUE(CutCurs::AddCircCur(divided, rig.w.tool));
        divided.SegsToLines(div);
        ASSERT_EQ(divided.Count(), 1);
        const Cur& cur = divided.m_curs.Get(0);
        EXPECT_EQ(cur.SegCount(), 8 * div);
        for (int i = 0; i < cur.SegCount(); i++)
            EXPECT_NEAR((Start(cur.Segs().Get(i)) - o).Length(), 2, 1e-12) << div << " " << i;
    }
}

TEST(CircCut, NoCutterWithoutAUsableRadius)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int mode;
        double a, b;
        bool cutter;
        int curves;
    } cases[] = {
        {CircTool::kModeRadius, 0, 1, false, 0},
        {CircTool::kModeRadius, -1, 1, false, 0},
        {CircTool::kModeRadius, nan, 1, false, 0},
        {CircTool::kModeRadius, 5e-11, 1, true, 0},
        {CircTool::kModeElliptic, 1, 0, false, 0},
        {CircTool::kModeElliptic, 1, nan, false, 0},
        {CircTool::kModeElliptic, 2, 1, true, 1},
        {CircTool::kModeDiameter, 1, 0, true, 1},
    };
    for (const Case& k : cases) {
        CircRig rig(k.mode);
        rig.Radii(k.a, k.b);
        Curs curs;
        EXPECT_EQ(CutCurs::AddCircCur(curs, rig.w.tool), k.cutter) << k.mode << " " << k.a << " " << k.b;
        EXPECT_EQ(curs.Count(), k.curves) << k.mode << " " << k.a << " " << k.b;
        EXPECT_TRUE(curs.Pnts().AllFinite());
    }
    (void)Module();
    CsToolWorld<CircTool> idle;
    idle.tool.SizeM().RadiusAM().m_value = 1;
    Curs curs;
    EXPECT_FALSE(CutCurs::AddCircCur(curs, idle.tool));
}

TEST(ArcCut, PiecesBySweepAboveTheSinglePrecisionBound)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double r, s;
        bool cutter;
        int segs;
        bool closed;
    } cases[] = {
        {1e-5, kPi / 2, true, 1, false},
        {9e-6, kPi / 2, false, 0, false},
        {1, kPi, true, 2, false},
        {1, kPi / 2, true, 1, false},
        {1, -kPi / 2, true, 1, false},
        {1, 2 * kPi, true, 4, true},
        {1, 0, false, 0, false},
        {inf, 1, false, 0, false},
        {1, inf, false, 0, false},
    };
    (void)Module();
    for (const Case& k : cases) {
        CsToolWorld<ArcTool> w;
        w.Down(V(0, 0, 0));
        w.tool.PhaseM().m_value = 2;
        w.tool.SizeM().RadiusM().m_value = k.r;
        w.tool.SizeM().AngleM().m_value = k.s;
        Curs curs;
        const std::string what = std::to_string(k.r) + " " + std::to_string(k.s);
        ASSERT_EQ(CutCurs::AddArcCur(curs, w.tool), k.cutter) << what;
        if (!k.cutter) {
            EXPECT_EQ(curs.Count(), 0) << what;
            continue;
        }
        CSys<double> cs;
        ASSERT_TRUE(w.tool.ToolCs(cs));
        ASSERT_EQ(curs.Count(), 1);
        const Cur& cur = curs.m_curs.Get(0);
        EXPECT_EQ(cur.SegCount(), k.segs) << what;
        EXPECT_EQ(cur.IsClosedLocked(), k.closed) << what;
        if (k.closed)
            continue;
        // From the tool CS X axis, turning about its Z axis by the sweep.
        ExpectVecNear(Start(Seg(curs, 0)), cs.m_o + cs.m_i * k.r, 1e-12);
        const V e = cs.m_o + (cs.m_i * std::cos(k.s) + cs.m_j * std::sin(k.s)) * k.r;
        ExpectVecNear(End(Seg(curs, k.segs - 1)), e, 1e-12);
    }
}

} // namespace CutCurs_test
