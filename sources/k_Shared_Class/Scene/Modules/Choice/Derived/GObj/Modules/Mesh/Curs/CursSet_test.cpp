#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/QuadElemTesting.h"

namespace CursSet_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;

int AddPnt(Curs& set, double x, double y, double z = 0) { return set.PntsM().AddPnt(Vec3<double>(x, y, z)); }

// A curve of lines through the listed store points of set; its index.
int AddLines(Curs& set, std::initializer_list<int> pnts, int ownerI = -1)
{
    const int curI = set.AddCur(ownerI, 3, 4);
    Cur& cur = set.m_curs.GetM(curI);
    const int* p = pnts.begin();
    for (std::size_t i = 0; i + 1 < pnts.size(); i++)
        cur.AddLineSeg(p[i], p[i + 1], 4);
    cur.RefreshClosed();
    return curI;
}

// A sink answering nurbs_elem, when set, as a curve built on the sink's
// points.
class Sink : public orbak_testing::TestQuadElem {
public:
    bool IsNCurElem(int elemI) const override { return elemI == nurbs_elem; }
    Cur* AcquireNCur2(Points<double>& pnts, int elemI, DynamicArray<int>& remap) override
    {
        seen_remap = remap.Count();
        DynamicArray<int> idx;
        const DynamicArray<int>& outline = m_elem_pnt.Get(elemI);
        for (int k = 0; k < outline.Count(); k++) {
            int& newI = remap.GetM(outline.Get(k));
            if (newI == -1)
                newI = pnts.AddPnt(m_pntpos.Get(outline.Get(k)));
            idx.AddItemToArray(newI, 4);
        }
        Cur* cur = new Cur(pnts, -1, -1);
        cur->AllocPolyLine(idx, false);
        return cur;
    }

    int nurbs_elem = -1;
    int seen_remap = -1;
};

TEST(CursSet, FlatAxisIsTheThinnestOne)
{
    const struct {
        Vec3<double> extent;
        int axis;
    } cases[] = {{{1, 1, 1}, 0}, {{1, 1, 0.5}, 2}, {{2, 1, 3}, 1}, {{1, 2, 3}, 0}, {{1, 1, 1 - 1e-12}, 2}};
    Curs empty;
    EXPECT_EQ(empty.CalcFlatAxis(), -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        Curs set;
        AddLines(set, {AddPnt(set, 0, 0), AddPnt(set, c.extent.x / 2, c.extent.y, c.extent.z / 2)});
        AddLines(set, {AddPnt(set, c.extent.x, 0, c.extent.z), AddPnt(set, c.extent.x, 0, 0)});
        EXPECT_EQ(set.CalcFlatAxis(), c.axis);
    }
    Curs set;
    AddLines(set, {AddPnt(set, -1, 2, 3), AddPnt(set, 0, 0, 0)});
    AddLines(set, {AddPnt(set, 4, 5, 6), AddPnt(set, 1, 1, 1)});
    BBox<double> box;
    CalcCursBox(set, box);
    EXPECT_EQ(box.m_min, Vec3<double>(-1, 0, 0));
    EXPECT_EQ(box.m_max, Vec3<double>(4, 5, 6));
}

TEST(CursSet, CursFromAnotherSetShiftTheirPoints)
{
    Curs src;
    AddLines(src, {AddPnt(src, 0, 0), AddPnt(src, 1, 0), AddPnt(src, 1, 1)}, 6);
    for (int before : {0, 3}) {
        SCOPED_TRACE(before);
        Curs set;
        for (int i = 0; i < before; i++)
            AddPnt(set, 9, 9, i);
        set.AddCursFrom(src);
        ASSERT_EQ(set.m_curs.Count(), 1);
        EXPECT_EQ(set.Pnts().Count(), before + 3);
        const Cur& cur = set.m_curs.Get(0);
        EXPECT_EQ(cur.OwnerI(), 6);
        EXPECT_EQ(cur.m_seg.Get(0).FirstPnt(), before);
        EXPECT_EQ(cur.m_seg.Get(1).FirstPnt(), before + 1);
        EXPECT_EQ(cur.m_seg.Get(1).LastPnt(), before + 2);
        EXPECT_EQ(set.Pnts().PntsArray().Get(before + 2).m_pos, Vec3<double>(1, 1, 0));
        EXPECT_TRUE(set.Pnts().IsThisPoints(cur.Pnts()));
    }
    Curs none;
    AddPnt(none, 5, 5);
    Curs set;
    set.AddCursFrom(none);
    EXPECT_EQ(set.Pnts().Count(), 0);
}

TEST(CursSet, CopiedSegmentContinuesTheCurve)
{
    Curs src;
    const int a = AddPnt(src, 0, 0);
    const int b = AddPnt(src, 1, 1);
    const int c = AddPnt(src, 2, 0);
    Cur& arc = src.m_curs.GetM(src.AddCur(-1, -1, 1));
    arc.AddSeg(NewBezier(src.Pnts(), {a, b, c}, 2, {0, 0, 0, 1, 1, 1}), 1);

    Curs set;
    const int k = AddPnt(set, 2, 0);
    const int onto = AddLines(set, {AddPnt(set, 5, 5), k});
    const int fresh = set.AddCur(-1, -1, 2);
    set.AddCurSeg(onto, src.m_curs, 0, 0, true, 2);
    set.AddCurSeg(fresh, src.m_curs, 0, 0, false, 2);
    // Onto the curve: its end point k first, then two new points.
    const BaseSegment<double>& joined = set.m_curs.Get(onto).m_seg.Get(1);
    EXPECT_EQ(joined.FirstPnt(), k);
    EXPECT_EQ(joined.Pnt(1), 2);
    EXPECT_EQ(joined.LastPnt(), 3);
    EXPECT_EQ(set.Pnts().PntsArray().Get(3).m_pos, Vec3<double>(0, 0, 0));
    // Onto the empty curve: three new points.
    const BaseSegment<double>& alone = set.m_curs.Get(fresh).m_seg.Get(0);
    EXPECT_EQ(alone.FirstPnt(), 4);
    EXPECT_EQ(alone.LastPnt(), 6);
    EXPECT_EQ(set.Pnts().Count(), 7);
    EXPECT_FALSE(set.m_curs.Get(onto).IsClosedLocked());
    EXPECT_ASRT(set.AddCurSeg(fresh, src.m_curs, 0, 1, false, 2), "AddCurSeg",
                "curI<m_curs.Count() && curI_ext<curs_ext.Count() && segI_ext<curs_ext[curI_ext].SegCount()");

    // Within one set the references stay.
    set.AddCurSeg(fresh, onto, 0);
    EXPECT_EQ(set.m_curs.Get(fresh).m_seg.Get(1).FirstPnt(), set.m_curs.Get(onto).m_seg.Get(0).FirstPnt());
    EXPECT_EQ(set.Pnts().Count(), 7);
}

TEST(CursSet, CopiesTakeNewPointsOrRemappedOnes)
{
    Curs src;
    const int p0 = AddPnt(src, 0, 0);
    const int p1 = AddPnt(src, 1, 0);
    const int p2 = AddPnt(src, 1, 1);
    const int square = AddLines(src, {p0, p1, p2, AddPnt(src, 0, 1), p0}, 8);
    const int open = AddLines(src, {p2, AddPnt(src, 5, 5)});

    Curs set;
    const int copyI = set.AddCurCopy(set.PntsM(), src.m_curs.Get(square), 1);
    const Cur& copy = set.m_curs.Get(copyI);
    EXPECT_EQ(set.Pnts().Count(), 4);
    EXPECT_TRUE(copy.IsClosedLocked());
    EXPECT_EQ(copy.m_seg.Get(3).LastPnt(), copy.m_seg.Get(0).FirstPnt());
    EXPECT_EQ(copy.m_seg.Get(0).LastPnt(), copy.m_seg.Get(1).FirstPnt());
    EXPECT_EQ(copy.OwnerI(), 8);
    EXPECT_EQ(copy.SecondOwnerI(), -1);
    EXPECT_ASRT(set.AddCurCopy(src.PntsM(), src.m_curs.Get(open), 1), "AddCurCopy",
                "points.IsThisPoints(this->Pnts())");

    Curs other;
    Remap<double> remap(other.PntsM(), src.Pnts(), 0);
    other.AddCurRemap(remap, src.m_curs.Get(open), 2);
    other.AddCurRemap(remap, src.m_curs.Get(square), 2);
    // p2 is copied once and shared by both curves.
    EXPECT_EQ(other.Pnts().Count(), 5);
    EXPECT_EQ(other.m_curs.Get(0).m_seg.Get(0).FirstPnt(), other.m_curs.Get(1).m_seg.Get(1).LastPnt());
    EXPECT_EQ(other.Pnts().PntsArray().Get(other.m_curs.Get(0).m_seg.Get(0).FirstPnt()).m_pos,
              Vec3<double>(1, 1, 0));
}

TEST(CursSet, MovedCurvesAndStoreChanges)
{
    Curs set;
    const int a = AddPnt(set, 0, 0);
    const int b = AddPnt(set, 1, 0);
    EXPECT_ASRT(set.MoveCurM(nullptr, 1), "MoveCurM", "cur!=__null");
    Cur& cur = set.MoveCurM(new Cur(set.PntsM(), NewLine(set.Pnts(), a, b), 2), 1);
    EXPECT_EQ(&cur, &set.m_curs.Get(0));
    AddLines(set, {b, AddPnt(set, 2, 0), AddPnt(set, 3, 0)});

    DynamicArray<int> curI;
    set.IndexSegs(curI);
    ASSERT_EQ(curI.Count(), 3);
    EXPECT_EQ(curI.Get(0), 0);
    EXPECT_EQ(curI.Get(2), 1);
    EXPECT_EQ(set.m_curs.Get(1).m_seg.Get(1).m_number, 2);

    set.PntsM().PntsArrayM().GetM(b).m_pos = Vec3<double>(1, 7, 0);
    set.RefreshCurs();
    EXPECT_EQ(set.m_curs.Get(0).m_seg.Get(0).P(1).Pos(), Vec3<double>(1, 7, 0));
    EXPECT_EQ(set.m_curs.Get(0).Box().m_max.y, 7);
    EXPECT_EQ(set.m_curs.Get(1).Box().m_max.y, 7);
}

TEST(CursSet, NurbsAndCopiedSegmentsKeepTheClosedState)
{
    Curs set;
    DynamicArray<int> idx;
    DynamicArray<double> w;
    for (int i = 0; i < 3; i++) {
        idx.AddItemToArray(AddPnt(set, i, i * i), 4);
        w.AddItemToArray(1, 4);
    }
    Cur& cur = set.m_curs.GetM(set.AddCur(-1, -1, 2));
    EXPECT_EQ(cur.AddNurbsSeg(idx, w, 2, false, 2), 0);
    EXPECT_FALSE(cur.IsClosedLocked());
    EXPECT_EQ(cur.Box().m_max, Vec3<double>(2, 4, 0));
    Cur& back = set.m_curs.GetM(AddLines(set, {idx.Get(2), idx.Get(0)}));
    EXPECT_EQ(cur.AddSegCopy(back, 0, 2), 1);
    EXPECT_TRUE(cur.IsClosedLocked());
    EXPECT_EQ(cur.m_seg.Get(1).LastPnt(), idx.Get(0));
}

TEST(CursSet, ResetEmptiesTheSetAndTakesTheSinksCurves)
{
    Sink sink;
    for (int i = 0; i < 4; i++)
        sink.m_pntpos.AddItemToArray(Vec3<double>(i, 0, 0), 4);
    DynamicArray<int>& outline = sink.m_elem_pnt.AddNew(2);
    for (int i : {1, 2, 3})
        outline.AddItemToArray(i, 4);
    sink.m_elem_pnt.AddNew(2).AddItemToArray(0, 1);

    Curs set;
    AddLines(set, {AddPnt(set, 0, 0), AddPnt(set, 1, 0)});
    set.Reset(sink);
    EXPECT_EQ(set.m_curs.Count(), 0);
    EXPECT_EQ(set.Pnts().Count(), 0);

    sink.nurbs_elem = 0;
    set.Reset(sink);
    EXPECT_EQ(sink.seen_remap, 4);
    ASSERT_EQ(set.m_curs.Count(), 1);
    EXPECT_EQ(set.m_curs.Get(0).SegCount(), 2);
    EXPECT_EQ(set.Pnts().Count(), 3);
}

}  // namespace

}  // namespace CursSet_test
