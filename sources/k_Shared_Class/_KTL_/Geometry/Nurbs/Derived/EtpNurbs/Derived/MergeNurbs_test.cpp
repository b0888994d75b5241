#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/SurfaceTesting.h"

namespace MergeNurbs_test {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// The merged-edge groups as lists of selection indices.
template <class T>
std::vector<std::vector<int>> EdgeGroups(const MergeNurbs<T>& m)
{
    std::vector<std::vector<int>> out;
    for (int g = 0; g < m.m_medg.Count(); g++) {
        const Interval1D& r = m.m_medg.Get(g);
        std::vector<int> members;
        for (int i = 0; i < r.m_count; i++)
            members.push_back(m.m_medg_etpI.Get(r.m_startI + i));
        out.push_back(members);
    }
    return out;
}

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

    // A surface on the store, its edges selected where selected says (all when empty).
    void AddSurface(Element<T>* sur, std::vector<bool> selected = {})
    {
        const int elemI = m_src.MoveElem(sur, 4);
        DynamicArray<EtpI>& table = m_merge.ElemEdgEtpIM().AddNew(4);
        for (int e = 0; e < sur->CalcElemEdgCount(); e++) {
            if (!selected.empty() && !selected[e]) {
                table.AddItemToArray(EtpI(), 4);
                continue;
            }
            PntTopo pt;
            pt.ElemI = elemI;
            sur->CalcElemEdgPT(pt, e);
            table.AddItemToArray(EtpI(m_merge.m_sel_etp.Count(), 1), 4);
            m_merge.m_sel_etp.AddItemToArray(EdgTopo(elemI, pt.Ih, pt.EdgI), 4);
        }
    }

    void Run(double tol)
    {
        m_merge.m_mpnts.Alloc(m_src.Pnts(), m_src.Elems(), m_merge.m_edit_elemI, m_merge.ElemEdgEtpI(), T(tol));
        m_merge.AllocMergeEdges(T(tol));
    }

    std::vector<std::vector<int>> Groups() const { return EdgeGroups(m_merge); }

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

// The pair walk as it is defined: every selected edge of a chosen element
// against the later selected edges of its own curve and then those of every
// later chosen element whose box lies within tol.
template <class T>
void WalkMergeEdges(MergeNurbs<T>& m, T tol)
{
    const Nurbs<T>& src = m.SrcNurbs();
    const int sel_count = m.m_sel_etp.Count();
    for (int i = 0; i < sel_count; i++)
        m.m_etp_medgI.AddItemToArray(-1, sel_count);
    const DynamicArray<int>& elemIs = m.m_edit_elemI;
    const int chosen = elemIs.IsEmpty() ? src.ElemCount() : elemIs.Count();
    auto edge = [&](DynamicArray<int>& out, const Element<T>& elem, int elemI, int e, EdgTopo& etp) {
        PntTopo pt;
        pt.ElemI = elemI;
        elem.CalcElemEdgPT(pt, e);
        etp = EdgTopo(elemI, pt.Ih, pt.EdgI);
        out.Reset();
        do {
            out.AddItemToArray(elem.Pnt(pt), 16);
        } while (elem.IterTpEdgPntNext(pt));
    };
    DynamicArray<int> Aedgpnt;
    DynamicArray<int> Bedgpnt;
    for (int a = 0; a < chosen; a++) {
        const int elemAI = elemIs.IsEmpty() ? a : elemIs.Get(a);
        const Element<T>& elemA = src.Elem(elemAI);
        const DynamicArray<EtpI>& tableA = m.ElemEdgEtpI().Get(elemAI);
        for (int ea = 0; ea < tableA.Count(); ea++) {
            if (!tableA.Get(ea).Is())
                continue;
            EdgTopo etpA;
            edge(Aedgpnt, elemA, elemAI, ea, etpA);
            const int n = elemA.EdgPntTpCount(etpA);
            const bool closed = elemA.IsEdgClosed(etpA);
            for (int b = a; b < chosen; b++) {
                const int elemBI = elemIs.IsEmpty() ? b : elemIs.Get(b);
                const Element<T>& elemB = src.Elem(elemBI);
                if (b == a ? !elemA.Type().IsCur() : !elemA.Box().IsBoxOverlap(elemB.Box(), tol))
                    continue;
                const DynamicArray<EtpI>& tableB = m.ElemEdgEtpI().Get(elemBI);
                for (int eb = b == a ? ea + 1 : 0; eb < tableB.Count(); eb++) {
                    if (!tableB.Get(eb).Is())
                        continue;
                    EdgTopo etpB;
                    edge(Bedgpnt, elemB, elemBI, eb, etpB);
                    if (elemB.EdgPntTpCount(etpB) != n || elemB.IsEdgClosed(etpB) != closed)
                        continue;
                    m.MergeEdgeBtoA(tableA.Get(ea).Index(), elemA.TypeFlag(), tableB.Get(eb).Index(),
                                    elemB.TypeFlag(), m.m_mpnts.Is2EdgMerged(Aedgpnt, Bedgpnt, closed));
                }
            }
        }
    }
}

// Random networks on a small lattice, its points doubled here and there by a
// twin within the tolerance: curves of lines and quadratic segments, some
// closed, on those points, triangles and quads on coincident points of their
// own, most edges selected, the elements chosen in a
// shuffled order. The buckets must group exactly as the walk does.
TYPED_TEST(MergeNurbsEdges, BucketsGroupAsThePairWalk)
{
    using T = TypeParam;
    int grouped = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        MergeEdgesScene<T> s;
        for (int x = 0; x < 3; x++)
            for (int y = 0; y < 3; y++) {
                s.AddPnt(x, y, 0);
                for (int twin = pick(3); twin > 1; twin--)
                    s.AddPnt(x + 0.01 * twin, y, 0.01);
            }
        const int n_pnts = s.m_src.Pnts().PntsArray().Count();
        const Points<T>& p = s.m_src.Pnts();
        auto selection = [&](int n) {
            std::vector<bool> sel(n);
            for (int k = 0; k < n; k++)
                sel[k] = pick(5) != 0;
            return sel;
        };
        const int n_elems = 6 + pick(8);
        for (int e = 0; e < n_elems; e++) {
            if (pick(3) == 0) {
                // Corners of their own on lattice places: two surfaces that
                // shared points by index beside a curve on those points could
                // make the walk grow a group that is not the last one.
                const int pos[4] = {pick(n_pnts), pick(n_pnts), pick(n_pnts), pick(n_pnts)};
                int c[4];
                for (int k = 0; k < 4; k++) {
                    const Vec3<T> at = p.PntsArray().Get(pos[k]).m_pos;
                    c[k] = s.AddPnt(at.x, at.y, at.z);
                }
                if (pick(2) == 0)
                    s.AddSurface(orbak_testing::NewTriangle(s.m_src.PntsM(), c[0], c[1], c[2]), selection(3));
                else
                    s.AddSurface(orbak_testing::NewQuad(s.m_src.PntsM(), c[0], c[1], c[2], c[3]), selection(4));
                continue;
            }
            const int segs = 1 + pick(4);
            std::vector<int> ends(segs + 1);
            for (int& i : ends)
                i = pick(n_pnts);
            if (pick(3) == 0)
                ends.back() = ends.front();
            NurbsCurve<T>* cur = new NurbsCurve<T>(s.m_src.PntsM());
            for (int k = 0; k < segs; k++) {
                if (pick(3) == 0)
                    cur->AddSeg(NewBezier(p, {ends[k], pick(n_pnts), ends[k + 1]}, 2, {0, 0, 0, 1, 1, 1}), 4);
                else
                    cur->AddSeg(NewLine(p, ends[k], ends[k + 1]), 4);
            }
            cur->RefreshClosed();
            const int elemI = s.m_src.MoveElem(cur, 4);
            const std::vector<bool> sel = selection(segs);
            DynamicArray<EtpI>& table = s.m_merge.ElemEdgEtpIM().AddNew(4);
            for (int k = 0; k < segs; k++) {
                table.AddItemToArray(sel[k] ? EtpI(s.m_merge.m_sel_etp.Count(), 1) : EtpI(), 4);
                if (sel[k])
                    s.m_merge.m_sel_etp.AddItemToArray(EdgTopo(elemI, 0, k), 4);
            }
        }
        std::vector<int> order(n_elems);
        for (int e = 0; e < n_elems; e++)
            order[e] = e;
        std::shuffle(order.begin(), order.end(), rng);
        for (int e : order)
            s.m_merge.m_edit_elemI.AddItemToArray(e, n_elems);

        const T tol = T(0.1);
        s.m_merge.m_mpnts.Alloc(s.m_src.Pnts(), s.m_src.Elems(), s.m_merge.m_edit_elemI, s.m_merge.ElemEdgEtpI(), tol);
        MergeNurbs<T> walk;
        walk.m_nurbs = &s.m_src;
        for (int i = 0; i < s.m_merge.m_sel_etp.Count(); i++)
            walk.m_sel_etp.AddItemToArray(s.m_merge.m_sel_etp.Get(i), 16);
        for (int e : order)
            walk.m_edit_elemI.AddItemToArray(e, n_elems);
        for (int e = 0; e < n_elems; e++) {
            DynamicArray<EtpI>& table = walk.ElemEdgEtpIM().AddNew(4);
            const DynamicArray<EtpI>& from = s.m_merge.ElemEdgEtpI().Get(e);
            for (int k = 0; k < from.Count(); k++)
                table.AddItemToArray(from.Get(k), 4);
        }
        walk.m_mpnts.Alloc(s.m_src.Pnts(), s.m_src.Elems(), walk.m_edit_elemI, walk.ElemEdgEtpI(), tol);
        s.m_merge.AllocMergeEdges(tol);
        WalkMergeEdges(walk, tol);

        ASSERT_EQ(s.Groups(), EdgeGroups(walk)) << "seed " << seed;
        for (int i = 0; i < walk.m_etp_medgI.Count(); i++)
            ASSERT_EQ(s.m_merge.m_etp_medgI.Get(i), walk.m_etp_medgI.Get(i)) << "seed " << seed << " item " << i;
        grouped += s.m_merge.m_medg.Count();
    }
    // The networks must give the buckets something to group.
    EXPECT_GT(grouped, 40);
}

} // namespace MergeNurbs_test
