#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/e_PntCurTopo.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace CurJoin_test {

namespace {

using orbak_testing::NewLine;

// Points 0 to 4 along X, and curves on them in one container.
struct JoinCurves {
    Points<double> store;
    Container<Cur> curs;

    JoinCurves()
    {
        for (int i = 0; i < 5; i++)
            store.AddPnt(Vec3<double>(i, 0, 0));
    }
    Cur& Add(std::initializer_list<int> pnts, int ownerI, int second_ownerI)
    {
        Cur* cur = new Cur(store, ownerI, second_ownerI);
        curs.m_array = MoveItemToCont(curs.m_array, curs.m_count, curs.m_count_mem, cur, 4);
        const int* p = pnts.begin();
        for (std::size_t i = 0; i + 1 < pnts.size(); i++)
            cur->AddSeg(NewLine(store, p[i], p[i + 1]), 4);
        cur->RefreshClosed();
        return *cur;
    }
};

TEST(CurJoin, SplitPiecesTakeTheIntervalsAndBothOwners)
{
    JoinCurves f;
    Cur& src = f.Add({0, 1, 2, 3}, 4, 5);
    DynamicArray<Interval> runs;
    runs.AddItemToArray(Interval(0, 2), 2);
    runs.AddItemToArray(Interval(2, 1), 2);
    DynamicArray<int> out;
    src.SplitByIntervals(f.store, f.curs, out, runs);
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(0), 1);
    EXPECT_EQ(out.Get(1), 2);
    const Cur& a = f.curs.Get(1);
    const Cur& b = f.curs.Get(2);
    EXPECT_EQ(a.SegCount(), 2);
    EXPECT_EQ(a.m_seg.Get(1).LastPnt(), 2);
    EXPECT_EQ(b.SegCount(), 1);
    EXPECT_EQ(b.m_seg.Get(0).FirstPnt(), 2);
    EXPECT_EQ(b.OwnerI(), 4);
    EXPECT_EQ(b.SecondOwnerI(), 5);
    EXPECT_EQ(a.Box().m_max.x, 2);
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(src.m_seg.IsEmpty(i));
    f.curs.DeleteFast(0);
}

TEST(CurJoin, JoinRunsThroughTheSharedPoint)
{
    const struct {
        std::initializer_list<int> first, second;
        e_PntCurTopo at_first, at_second;
    } cases[] = {
        {{0, 1, 2}, {2, 3, 4}, {0, 1, 1}, {1, 0, 0}},  // end meets start
        {{2, 1, 0}, {2, 3, 4}, {0, 0, 0}, {1, 0, 0}},  // start meets start
        {{0, 1, 2}, {4, 3, 2}, {0, 1, 1}, {1, 1, 1}},  // end meets end
    };
    for (const auto& c : cases) {
        JoinCurves f;
        f.Add(c.first, 7, 8);
        f.Add(c.second, 9, 9);
        const int joinedI =
            f.curs.GetM(0).JoinCurveExclude(f.store, f.curs, f.curs.GetM(1), c.at_first, c.at_second, 1);
        ASSERT_EQ(joinedI, 2);
        const Cur& joined = f.curs.Get(2);
        ASSERT_EQ(joined.SegCount(), 4);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(joined.m_seg.Get(i).FirstPnt(), i);
            EXPECT_EQ(joined.m_seg.Get(i).LastPnt(), i + 1);
        }
        EXPECT_FALSE(joined.IsClosedLocked());
        EXPECT_EQ(joined.OwnerI(), 7);
        EXPECT_EQ(joined.SecondOwnerI(), 8);
        EXPECT_EQ(f.curs.Get(0).SegCount(), 0);
        EXPECT_EQ(f.curs.Get(1).SegCount(), 0);
    }
    JoinCurves f;
    f.Add({0, 1, 2}, -1, -1);
    f.Add({3, 4}, -1, -1);
    EXPECT_ASRT(f.curs.GetM(0).JoinCurveExclude(f.store, f.curs, f.curs.GetM(1), e_PntCurTopo{0, 1, 1},
                                                 e_PntCurTopo{1, 0, 0}, 1),
                "JoinCurveExclude", "GetPnt(pntI)==ex_cur.GetPnt(pntI_ex)");
}

}  // namespace

}  // namespace CurJoin_test
