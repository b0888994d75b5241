#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace MergeNurbs_test {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// A source of curves, every edge selected in element and edge order, and a
// merge editor on it.
template <class T>
class MergeEdgesScene {
public:
    MergeEdgesScene() { m_merge.m_nurbs = &m_src; }

    int AddPnt(double x, double y, double z) { return m_src.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(z))); }

    // selected: per segment, whether its edge is selected.
    void AddCurve(std::initializer_list<BaseSegment<T>*> segs, std::vector<bool> selected = {})
    {
        NurbsCurve<T>* cur = new NurbsCurve<T>(m_src.PntsM());
        for (BaseSegment<T>* s : segs)
            cur->AddSeg(s, 4);
        cur->RefreshClosed();
        const int elemI = m_src.MoveElem(cur, 4);
        DynamicArray<EtpI>& table = m_merge.ElemEdgEtpIM().AddNew(4);
        for (int k = 0; k < cur->SegCount(); k++) {
            if (!selected.empty() && !selected[k]) {
                table.AddItemToArray(EtpI(), 4);
                continue;
            }
            table.AddItemToArray(EtpI(m_merge.m_sel_etp.Count(), 1), 4);
            m_merge.m_sel_etp.AddItemToArray(EdgTopo(elemI, 0, k), 4);
        }
    }

    void Run(double tol)
    {
        m_merge.m_mpnts.Alloc(m_src.Pnts(), m_src.Elems(), m_merge.m_edit_elemI, m_merge.ElemEdgEtpI(), T(tol));
        m_merge.AllocMergeEdges(T(tol));
    }

    // The merged-edge groups as lists of selection indices.
    std::vector<std::vector<int>> Groups() const
    {
        std::vector<std::vector<int>> out;
        for (int g = 0; g < m_merge.m_medg.Count(); g++) {
            const Interval1D& r = m_merge.m_medg.Get(g);
            std::vector<int> members;
            for (int i = 0; i < r.m_count; i++)
                members.push_back(m_merge.m_medg_etpI.Get(r.m_startI + i));
            out.push_back(members);
        }
        return out;
    }

    Nurbs<T> m_src;
    MergeNurbs<T> m_merge;
};

template <class T>
class MergeNurbsEdges : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(MergeNurbsEdges, RealTypes);

using Groups = std::vector<std::vector<int>>;

TYPED_TEST(MergeNurbsEdges, EdgesOnMergedPointsJoinTheFirstOnesGroup)
{
    MergeEdgesScene<TypeParam> s;
    for (double x : {0.0, 1.0, 2.0})
        s.AddPnt(x, 0, 0);
    s.AddPnt(1.01, 0, 0);
    s.AddPnt(2, 0.01, 0);
    const Points<TypeParam>& p = s.m_src.Pnts();
    s.AddCurve({NewLine(p, 0, 1), NewLine(p, 1, 2)});
    s.AddCurve({NewLine(p, 4, 3)});
    s.Run(0.1);
    EXPECT_EQ(s.Groups(), (Groups{{1, 2}}));
    ASSERT_EQ(s.m_merge.m_etp_medgI.Count(), 3);
    EXPECT_EQ(s.m_merge.m_etp_medgI.Get(0), -1);
    EXPECT_EQ(s.m_merge.m_etp_medgI.Get(1), 0);
    EXPECT_EQ(s.m_merge.m_etp_medgI.Get(2), 0);
}

TYPED_TEST(MergeNurbsEdges, ACurveEdgeRunningBackOverAnotherOfItsOwnJoins)
{
    MergeEdgesScene<TypeParam> s;
    s.AddPnt(0, 0, 0);
    s.AddPnt(1, 0, 0);
    const Points<TypeParam>& p = s.m_src.Pnts();
    s.AddCurve({NewLine(p, 0, 1), NewLine(p, 1, 0)});
    s.Run(0.1);
    EXPECT_EQ(s.Groups(), (Groups{{0, 1}}));
}

// Same points, but a line against a quadratic segment, a closed segment
// against an open one, or an edge that is not selected: never compared.
TYPED_TEST(MergeNurbsEdges, OnlyLikeSelectedEdgesAreCompared)
{
    MergeEdgesScene<TypeParam> s;
    for (double x : {0.0, 1.0, 2.0})
        s.AddPnt(x, x * x, 0);
    const Points<TypeParam>& p = s.m_src.Pnts();
    s.AddCurve({NewNurbs(p, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5})});
    s.AddCurve({NewBezier(p, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1})});
    s.AddCurve({NewLine(p, 0, 2), NewLine(p, 2, 0)}, {true, false});
    s.Run(0.1);
    EXPECT_TRUE(s.Groups().empty());
    EXPECT_EQ(s.m_merge.m_etp_medgI.Count(), 3);
}

TYPED_TEST(MergeNurbsEdges, MergeEdgeBtoAKeepsGroupsApartAsTheResultSays)
{
    struct Case {
        const char* name;
        std::uint32_t Aflag, Bflag;
        int result;
        Groups groups;
    };
    const Case cases[] = {
        {"no match", 2, 2, 2, {}},
        {"same points, curves", 2, 2, 1, {{0, 1}}},
        {"same points, curve and surface", 2, 8, 1, {{0, 1}}},
        {"same points, two surfaces", 4, 128, 1, {}},
        {"merged points, two surfaces", 4, 8, 0, {{0, 1}}},
    };
    for (const Case& c : cases) {
        MergeEdgesScene<TypeParam> s;
        s.m_merge.m_sel_etp.ReAllocArray(4);
        for (int i = 0; i < 4; i++)
            s.m_merge.m_etp_medgI.AddItemToArray(-1, 4);
        s.m_merge.MergeEdgeBtoA(0, c.Aflag, 1, c.Bflag, c.result);
        EXPECT_EQ(s.Groups(), c.groups) << c.name;
    }

    MergeEdgesScene<TypeParam> s;
    s.m_merge.m_sel_etp.ReAllocArray(4);
    for (int i = 0; i < 4; i++)
        s.m_merge.m_etp_medgI.AddItemToArray(-1, 4);
    s.m_merge.MergeEdgeBtoA(0, 2, 1, 2, 0);
    s.m_merge.MergeEdgeBtoA(2, 2, 1, 2, 0);  // 1 is grouped already
    s.m_merge.MergeEdgeBtoA(1, 2, 3, 2, 0);  // through a member into its group
    EXPECT_EQ(s.Groups(), (Groups{{0, 1, 3}}));
    EXPECT_ASRT(s.m_merge.MergeEdgeBtoA(0, 2, 2, 2, -1), "MergeEdgeBtoA", "e != err");
}

TYPED_TEST(MergeNurbsEdges, OnlyTheLastEdgeGroupGrows)
{
    MergeEdgesScene<TypeParam> s;
    s.m_merge.m_sel_etp.ReAllocArray(5);
    for (int i = 0; i < 5; i++)
        s.m_merge.m_etp_medgI.AddItemToArray(-1, 5);
    s.m_merge.MergeEdgeBtoA(0, 2, 1, 2, 0);
    s.m_merge.MergeEdgeBtoA(2, 2, 3, 2, 0);
    EXPECT_ASRT(s.m_merge.MergeEdgeBtoA(0, 2, 4, 2, 0), "MergeEdgeBtoA", "m_medg[AmedgI].EndI()==m_medg_etpI.LastI()");
}

TYPED_TEST(MergeNurbsEdges, NeedsASourceAndAPointTableCoveringIt)
{
    MergeEdgesScene<TypeParam> s;
    s.AddPnt(0, 0, 0);
    EXPECT_ASRT(s.m_merge.AllocMergeEdges(TypeParam(1)), "AllocMergeEdges",
                "m_mpnts.m_oldpnt_mpntI.Count()>=src.Pnts().PntsArray().Count()");
    s.m_merge.m_nurbs = nullptr;
    EXPECT_ASRT(s.m_merge.AllocMergeEdges(TypeParam(1)), "SrcNurbs", "m_nurbs");
}

} // namespace MergeNurbs_test
