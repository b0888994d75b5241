#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace FlatPatchNurbs_test {

using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// Source points 0 (0,0,0), 1 (1,0,0), 2 (1,1,0), 3 (5,5,5), 4 (0,1,0);
// curve 0 the lines 0-1, 1-2, 2-4, curve 1 the closed quadratic over 0, 1,
// 2. Point 1 has one UV entry.
template <class T>
class LoopCurs : public ::testing::Test {
protected:
    LoopCurs()
    {
        const double xyz[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}, {0, 1, 0}};
        for (const auto& p : xyz)
            m_src.PntsM().AddPnt(Vec3<T>(T(p[0]), T(p[1]), T(p[2])));
        m_src.PntsM().UvM().AddItemToArray(PntUv<T>{0, T(0.25), T(0.75)}, 4);
        m_src.PntsM().PntsArrayM().GetM(1).m_cuv = Interval1D(0, 1);
        const Points<T>& p = m_src.Pnts();
        m_src.MoveElem(orbak_testing::NewCurve(m_src.PntsM(), {NewLine(p, 0, 1), NewLine(p, 1, 2), NewLine(p, 2, 4)}),
                       4);
        m_src.MoveElem(
            orbak_testing::NewCurve(m_src.PntsM(), {NewNurbs(p, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5})}), 4);
    }

    void Move(std::initializer_list<EdgTopo> edges)
    {
        for (const EdgTopo& e : edges)
            m_edges.AddItemToArray(e, 4);
        FlatPatchNurbs<T>::MoveLoopCurs(m_out, m_src, m_edges);
    }

    const BaseSegment<T>& Seg(int elemI) const { return m_out.CurC(elemI).Segs().Get(0); }

    Nurbs<T> m_src;
    Nurbs<T> m_out;
    DynamicArray<EdgTopo> m_edges;
};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(LoopCurs, RealTypes);

TYPED_TEST(LoopCurs, EdgesSharingAPointShareItInTheResult)
{
    this->Move({EdgTopo(0, 0, 1), EdgTopo(0, 0, 0)});
    ASSERT_EQ(this->m_out.ElemCount(), 2);
    // First use: source 1, 2, then 0; source 3 and 4 stay behind.
    EXPECT_EQ(this->Seg(0).Pnt(0), 0);
    EXPECT_EQ(this->Seg(0).Pnt(1), 1);
    EXPECT_EQ(this->Seg(1).Pnt(0), 2);
    EXPECT_EQ(this->Seg(1).Pnt(1), 0);
    const DynamicArray<Pnt<TypeParam>>& pnts = this->m_out.Pnts().PntsArray();
    ASSERT_EQ(pnts.Count(), 3);
    EXPECT_EQ(pnts.Get(0).m_pos, Vec3<TypeParam>(1, 0, 0));
    EXPECT_EQ(pnts.Get(1).m_pos, Vec3<TypeParam>(1, 1, 0));
    EXPECT_EQ(pnts.Get(2).m_pos, Vec3<TypeParam>(0, 0, 0));
    // The point's UV entry came along, once.
    ASSERT_EQ(this->m_out.Pnts().Uv().Count(), 1);
    EXPECT_EQ(pnts.Get(0).m_cuv.m_count, 1);
    EXPECT_EQ(this->m_out.Pnts().Uv().Get(0).m_u, TypeParam(0.25));
    for (int e = 0; e < 2; e++) {
        EXPECT_TRUE(this->m_out.CurC(e).IsOpen()) << e;
        EXPECT_TRUE(this->Seg(e).P(0).IsNotRemap()) << e;
        EXPECT_TRUE(this->Seg(e).P(1).IsNotRemap()) << e;
    }
    EXPECT_EQ(this->m_src.ElemCount(), 2);
    EXPECT_EQ(this->m_src.CurC(0).Segs().Get(1).Pnt(0), 1);
}

TYPED_TEST(LoopCurs, AClosedSegmentGivesAClosedCurve)
{
    this->Move({EdgTopo(1, 0, 0)});
    ASSERT_EQ(this->m_out.ElemCount(), 1);
    EXPECT_TRUE(this->m_out.CurC(0).IsClosedLocked());
    EXPECT_EQ(this->m_out.Pnts().PntsArray().Count(), 3);
    const BaseSegment<TypeParam>& seg = this->Seg(0);
    EXPECT_EQ(seg.Pnt(3), seg.Pnt(0));
    EXPECT_EQ(seg.Pnt(4), seg.Pnt(1));
}

TYPED_TEST(LoopCurs, NoEdgesLeaveTheResultEmptyAndUnallocated)
{
    this->Move({});
    EXPECT_EQ(this->m_out.ElemCount(), 0);
    EXPECT_EQ(this->m_out.Pnts().PntsArray().m_count_mem, 0);
    EXPECT_EQ(this->m_out.Pnts().Uv().m_count_mem, 0);
}

TYPED_TEST(LoopCurs, TheNamedElementMustExist)
{
    EXPECT_ASRT(this->Move({EdgTopo(2, 0, 0)}), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

} // namespace FlatPatchNurbs_test
