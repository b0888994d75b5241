#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"
#include "testing/CurGroupTesting.h"

namespace CurGroupOffset_test {

namespace {

using V = Vec3<double>;

struct Offsets {
    Curs src;
    CGroups groups{&src};
    Curs out;
    DynamicArray<double> dists;

    // Groups the source and gives every segment the distance d.
    void Group(double d)
    {
        groups.AllocCurGroups(2, 1e-10);
        for (int i = 0; i < groups.m_seg_cur.Count(); i++)
            dists.AddItemToArray(d, 8);
    }
};

// The curves' free ends, each matched by another curve's end: a closed outline.
bool IsClosedOutline(const Curs& curs)
{
    std::vector<V> ends;
    for (int i = 0; i < curs.m_curs.Count(); i++) {
        const Cur& c = curs.m_curs.Get(i);
        const BaseSegment<double>& first = c.m_seg.Get(0);
        const BaseSegment<double>& last = c.m_seg.Get(c.m_seg.LastI());
        ends.push_back(first.CalcPnt(first.StartT()));
        ends.push_back(last.CalcPnt(last.EndT()));
    }
    for (std::size_t i = 0; i < ends.size(); i++) {
        int matches = 0;
        for (std::size_t k = 0; k < ends.size(); k++)
            if (k / 2 != i / 2 && (ends[i] - ends[k]).Length() < 1e-9)
                matches++;
        if (matches != 1)
            return false;
    }
    return true;
}

} // namespace

TEST(CurGroupOffset, OpenLineInModeOneGivesABand)
{
    struct Case {
        bool close_ends;
        int curves;
    };
    for (const Case& c : {Case{true, 4}, Case{false, 2}}) {
        Offsets o;
        o.src.AddLine(V(0, 0, 0), V(10, 0, 0), 3, 1);
        o.Group(1.0);
        EXPECT_TRUE(o.groups.OffsetCurGroups(o.out, nullptr, 1, c.close_ends, o.dists, 0.0, 1e-10));
        ASSERT_EQ(o.out.m_curs.Count(), c.curves);
        BBox<double> box;
        CalcCursBox(o.out, box);
        EXPECT_NEAR(box.m_min.y, -1.0, 1e-9);
        EXPECT_NEAR(box.m_max.y, 1.0, 1e-9);
        EXPECT_NEAR(box.m_min.x, 0.0, 1e-9);
        EXPECT_NEAR(box.m_max.x, 10.0, 1e-9);
        EXPECT_EQ(IsClosedOutline(o.out), c.close_ends);
        if (c.close_ends) {
            EXPECT_EQ(o.out.m_curs.Get(3).OwnerI(), 3);
        }
    }
}

TEST(CurGroupOffset, OtherModesAddNothing)
{
    for (int mode : {2, -1, 7}) {
        Offsets o;
        o.src.AddLine(V(0, 0, 0), V(10, 0, 0), -1, 1);
        for (const orbak_testing::GridLine& l : orbak_testing::GridOfLines(1))
            o.src.AddLine(l.a + V(20, 0, 0), l.b + V(20, 0, 0), -1, 1);
        o.Group(1.0);
        DynamicArray<int> list;
        EXPECT_TRUE(o.groups.OffsetCurGroups(o.out, &list, mode, true, o.dists, 0.0, 1e-10));
        EXPECT_EQ(o.out.m_curs.Count(), 0);
        EXPECT_EQ(list.Count(), 0);
    }
}

// Mode 0 keeps the outer loop's positive distances and the inner loop's
// negative ones: +0.1 moves only the outer loop, outwards.
TEST(CurGroupOffset, SquareInModeZeroOffsetsOnlyTheOuterLoop)
{
    Offsets o;
    for (const orbak_testing::GridLine& l : orbak_testing::GridOfLines(1))
        o.src.AddLine(l.a, l.b, -1, 1);
    o.Group(0.1);
    o.groups.OffsetCurGroups(o.out, nullptr, 0, false, o.dists, 0.0, 1e-10);
    ASSERT_EQ(o.out.m_curs.Count(), 1);
    BBox<double> box;
    CalcCursBox(o.out, box);
    EXPECT_NEAR(box.SizeX(), 1.2, 1e-9);
    EXPECT_NEAR(box.SizeY(), 1.2, 1e-9);
}

// Only a curve with a distance is listed; its zero-distance segments are
// copied unchanged.
TEST(CurGroupOffset, OutputListInModeOne)
{
    Offsets o;
    const int a = o.src.AddLine(V(0, 0, 0), V(1, 0, 0), 4, 1);
    o.src.AddLineTo(a, V(), V(1, 1, 0), 1);
    o.src.AddLine(V(5, 0, 0), V(6, 0, 0), -1, 1);
    o.groups.AllocCurGroups(2, 1e-10);
    ASSERT_EQ(o.groups.m_seg_cur.Count(), 3);
    for (double d : {0.0, 0.5, 0.0})
        o.dists.AddItemToArray(d, 3);
    DynamicArray<int> list;
    o.groups.OffsetCurGroups(o.out, &list, 1, false, o.dists, 0.0, 1e-10);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), 0);
    const Cur& copy = o.out.m_curs.Get(o.out.m_curs.LastI());
    ASSERT_EQ(copy.SegCount(), 1);
    EXPECT_EQ(copy.OwnerI(), 4);
    const DynamicArray<Pnt<double>>& store = o.out.Pnts().PntsArray();
    EXPECT_EQ(store.Get(copy.m_seg.Get(0).Pnt(0)).m_pos.x, 0.0);
    EXPECT_EQ(store.Get(copy.m_seg.Get(0).Pnt(1)).m_pos.x, 1.0);
    EXPECT_EQ(store.Get(copy.m_seg.Get(0).Pnt(1)).m_pos.y, 0.0);
}

} // namespace CurGroupOffset_test
