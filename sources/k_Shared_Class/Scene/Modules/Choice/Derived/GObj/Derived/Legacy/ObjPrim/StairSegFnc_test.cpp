#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace StairSegFnc_test {

namespace {

template <class T>
DynamicArray<Vec3<T>> Pnts(std::initializer_list<Vec2<double>> xy)
{
    DynamicArray<Vec3<T>> out;
    for (const Vec2<double>& p : xy)
        out.AddItemToArray(Vec3<T>(T(p.x), T(p.y), T(0)), 4);
    return out;
}

template <class T>
class LoopOrientT : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(LoopOrientT, Reals);

TYPED_TEST(LoopOrientT, SignOfTheSummedTurns)
{
    using T = TypeParam;
    CSys<T> cs;
    cs.SetIdentity();
    struct {
        const char* what;
        std::initializer_list<Vec2<double>> pnts;
        int orient;
    } cases[] = {
        {"square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square, clockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 0},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, -1},
        {"two points", {{0, 0}, {1, 0}}, -1},
        {"a repeated point turns by +1", {{0, 0}, {0, 0}, {1, 0}}, 1},
        {"right turn then a larger left turn", {{0, 0}, {1, 0}, {2, -1}, {2, 1}}, 1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CalcLoopOrient(cs, Pnts<T>(k.pnts)), k.orient) << k.what;
    // The plane's axes swapped: the same square turns the other way.
    const CSys<T> swapped(Vec3<T>(0, 1, 0), Vec3<T>(1, 0, 0), Vec3<T>(0, 0, -1), Vec3<T>());
    EXPECT_EQ(CalcLoopOrient(swapped, Pnts<T>({{0, 0}, {1, 0}, {1, 1}, {0, 1}})), 0);
}

TEST(AddPolylineSegs, FreeLinesNumberedByTheirPlace)
{
    const DynamicArray<Vec3<double>> p = Pnts<double>({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (const bool closed : {false, true}) {
        Container<BaseSegment<double>> segs;
        segs.m_array = MoveItemToCont(segs.m_array, segs.m_count, segs.m_count_mem, new LineSegment<double>(), 1);
        AddPolylineSegs(segs, p, closed);
        const int n = closed ? 4 : 3;
        ASSERT_EQ(segs.Count(), 1 + n);
        for (int i = 0; i < n; i++) {
            const BaseSegment<double>& s = segs.Get(1 + i);
            EXPECT_TRUE(s.IsLine());
            EXPECT_EQ(s.m_number, 1 + i);
            EXPECT_EQ(s.FirstPnt(), -1);
            EXPECT_EQ(s.LastPnt(), -1);
            EXPECT_EQ(s.StartCP(), p.Get(i));
            EXPECT_EQ(s.EndCP(), p.Get((i + 1) % 4));
            ASSERT_TRUE(s.IsBox());
        }
        // The last line: D back to A when closed, else C to D.
        EXPECT_EQ(segs.Get(n).Box().m_min, Vec3<double>(0, closed ? 0 : 1, 0));
        EXPECT_EQ(segs.Get(n).Box().m_max, Vec3<double>(closed ? 0 : 1, 1, 0));
    }
    Container<BaseSegment<double>> none;
    AddPolylineSegs(none, Pnts<double>({{0, 0}}), true);
    EXPECT_EQ(none.Count(), 0);
}

TEST(RemoveSpikes, DropsTheTipsOfSharpReversals)
{
    const struct {
        const char* what;
        std::initializer_list<Vec2<double>> pnts;
        std::initializer_list<Vec2<double>> kept;
    } cases[] = {
        // (10, 0) turns back by about 0.57 degrees; the point that moves into
        // its place is not tested again.
        {"spike", {{0, 0}, {10, 0}, {0, 0.1}, {20, 0}}, {{0, 0}, {0, 0.1}, {20, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        {"right angle", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"repeated point stays", {{0, 0}, {0, 0}, {1, 0}}, {{0, 0}, {0, 0}, {1, 0}}},
        {"two points", {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    };
    for (const auto& c : cases) {
        DynamicArray<Vec3<double>> pnts = Pnts<double>(c.pnts);
        RemoveSpikes(pnts, 0.08726646259971647);
        const DynamicArray<Vec3<double>> kept = Pnts<double>(c.kept);
        ASSERT_EQ(pnts.Count(), kept.Count()) << c.what;
        for (int i = 0; i < kept.Count(); i++)
            EXPECT_EQ(pnts.Get(i), kept.Get(i)) << c.what;
    }
}

TEST(MoveCPsToCSys, TakesLocalCoordinatesIntoTheTargetFrame)
{
    LineSegment<double> seg;
    seg.AllocLinePos(Vec3<double>(1, 2, 3), Vec3<double>(3, 2, 1));
    seg.PM(0).m_pnt = 7;
    CSys<double> same;
    same.SetIdentity();
    MoveCPsToCSys(seg, same, same, 1);
    EXPECT_EQ(seg.StartCP(), Vec3<double>(1, 2, 3));
    EXPECT_EQ(seg.FirstPnt(), -1);
    // From a frame at (1, 0, 0) into one turned a quarter about z at the
    // origin, lengths halved.
    const CSys<double> from(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                            Vec3<double>(1, 0, 0));
    const CSys<double> to(Vec3<double>(0, 1, 0), Vec3<double>(-1, 0, 0), Vec3<double>(0, 0, 1),
                          Vec3<double>(0, 0, 0));
    MoveCPsToCSys(seg, to, from, 2);
    EXPECT_EQ(seg.StartCP(), Vec3<double>(-1, 0, 1.5));
    EXPECT_EQ(seg.EndCP(), Vec3<double>(-1, 1, 0.5));
    EXPECT_EQ(seg.Box().m_min, Vec3<double>(-1, 0, 0.5));
    EXPECT_EQ(seg.Box().m_max, Vec3<double>(-1, 1, 1.5));
}

} // namespace

} // namespace StairSegFnc_test
