#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace MergeNurbs_test {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;
using orbak_testing::NewQuad;
using orbak_testing::NewTriangle;
using orbak_testing::RecordingViewport;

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

    // Every element chosen, in element order.
    void ChooseAll()
    {
        for (int e = 0; e < m_src.ElemCount(); e++)
            m_merge.m_edit_elemI.AddItemToArray(e, 8);
    }

    void Run(double tol)
    {
        ChooseAll();
        m_merge.m_mpnts.Alloc(m_src.Pnts(), m_src.Elems(), m_merge.m_edit_elemI, m_merge.ElemEdgEtpI(), T(tol));
        m_merge.AllocMergeEdges(T(tol));
    }

    std::vector<std::vector<int>> Groups() const { return EdgeGroups(m_merge); }

    Nurbs<T> m_src;
    MergeNurbs<T> m_merge;
};

// The whole merge on a scene whose elements are all chosen in element order.
template <class T>
struct MergeRun {
    void Merge(std::uint32_t flags, double tol)
    {
        s.ChooseAll();
        s.m_merge.m_flag.Set(flags);
        s.m_merge.Alloc(T(tol));
    }
    const Nurbs<T>& Out() { return s.m_merge.OutNurbs(); }

    MergeEdgesScene<T> s;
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

// Earlier groups grow after later ones were made: each keeps its members in
// join order, and closing the runs lays them out in group order.
TYPED_TEST(MergeNurbsEdges, EarlierEdgeGroupsGrowInJoinOrder)
{
    MergeEdgesScene<TypeParam> s;
    MergeNurbs<TypeParam>& m = s.m_merge;
    m.m_sel_etp.ReAllocArray(7);
    for (int i = 0; i < 7; i++)
        m.m_etp_medgI.AddItemToArray(-1, 7);
    m.MergeEdgeBtoA(0, 2, 1, 2, 0);
    m.MergeEdgeBtoA(2, 2, 3, 2, 0);
    m.MergeEdgeBtoA(1, 2, 4, 2, 0);
    m.MergeEdgeBtoA(3, 2, 5, 2, 0);
    m.MergeEdgeBtoA(0, 2, 6, 2, 0);
    EXPECT_EQ(s.Groups(), (Groups{{0, 1, 4, 6}, {2, 3, 5}}));
    m.CloseMergedEdgRuns();
    EXPECT_EQ(s.Groups(), (Groups{{0, 1, 4, 6}, {2, 3, 5}}));
    ASSERT_EQ(m.m_medg_etpI.Count(), 7);
    EXPECT_EQ(m.m_medg.Get(1).StartI(), 4);
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(m.m_etp_medgI.Get(i), i == 2 || i == 3 || i == 5 ? 1 : 0) << i;
}

// A quad's edge and a curve segment on its points make the first group and
// the curve's next segment on the quad's next edge the second; a triangle on
// the first edge's points by index is no partner of the quad, but then meets
// the curve segment, whose group is not the last one made.
TYPED_TEST(MergeNurbsEdges, ACurveSegmentJoinsItsEarlierGroupWithASurfaceEdge)
{
    auto build = [](MergeEdgesScene<TypeParam>& s) {
        for (double x : {0.0, 1.0})
            for (double y : {0.0, 1.0})
                s.AddPnt(x, x == 0 ? y : 1 - y, 0);
        s.AddPnt(0.5, -1, 0);
        const Points<TypeParam>& p = s.m_src.Pnts();
        s.AddSurface(NewQuad(s.m_src.PntsM(), 0, 1, 2, 3));
        s.AddCurve({NewLine(p, 1, 0), NewLine(p, 0, 3)});
        s.AddSurface(NewTriangle(s.m_src.PntsM(), 0, 1, 4));
    };
    // Selection: the quad's edges 0-3, the curve's segments 4-5, the triangle's edges 6-8.
    MergeEdgesScene<TypeParam> s;
    build(s);
    s.Run(0.1);
    EXPECT_EQ(s.Groups(), (Groups{{0, 4, 6}, {3, 5}}));
    EXPECT_EQ(s.m_merge.m_medg_etpI.Count(), 5);

    MergeRun<TypeParam> t;
    build(t.s);
    t.Merge(f_MergeFlag::pnt | f_MergeFlag::seg, 0.1);
    // Both segments lie on surface edges: the curve goes, the surfaces stay.
    const Nurbs<TypeParam>& out = t.Out();
    ASSERT_EQ(out.ElemCount(), 2);
    EXPECT_TRUE(out.Elem(0).Type().IsSur());
    EXPECT_TRUE(out.Elem(1).Type().IsSur());
    EXPECT_EQ(out.Pnts().PntsArray().Count(), 5);
    EXPECT_EQ(t.s.m_merge.OutEtp().Count(), 7);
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
// later chosen element whose box lies within tol. Whether an earlier group
// grew after a later one was made.
template <class T>
bool WalkMergeEdges(MergeNurbs<T>& m, T tol)
{
    const Nurbs<T>& src = m.SrcNurbs();
    const int sel_count = m.m_sel_etp.Count();
    for (int i = 0; i < sel_count; i++)
        m.m_etp_medgI.AddItemToArray(-1, sel_count);
    const DynamicArray<int>& elemIs = m.m_edit_elemI;
    const int chosen = elemIs.Count();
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
        const int elemAI = elemIs.Get(a);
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
                const int elemBI = elemIs.Get(b);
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
    int members = 0;
    for (int g = 0; g < m.m_medg.Count(); g++)
        members += m.m_medg.Get(g).Count();
    const bool moved = members != m.m_medg_etpI.Count();
    m.CloseMergedEdgRuns();
    return moved;
}

// Random networks on a small lattice, its points doubled here and there by a
// twin within the tolerance: curves of lines and quadratic segments, some
// closed, triangles and quads, all on those points, often along an earlier
// surface's boundary, most edges selected, the elements chosen in a shuffled
// order. The buckets must group exactly as the walk does, runs laid out alike.
TYPED_TEST(MergeNurbsEdges, BucketsGroupAsThePairWalk)
{
    using T = TypeParam;
    int grouped = 0;
    int moved = 0;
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
        // Surface corners in boundary order. Two surfaces on one edge by
        // index with a curve along it let an earlier edge group grow.
        std::vector<std::vector<int>> corners;
        const int n_elems = 6 + pick(8);
        for (int e = 0; e < n_elems; e++) {
            if (pick(3) == 0) {
                // Distinct corners; at times the first two on an earlier surface's edge, reversed.
                std::vector<int> c;
                if (!corners.empty() && pick(2) == 0) {
                    const std::vector<int>& o = corners[pick(int(corners.size()))];
                    const int k = pick(int(o.size()));
                    c = {o[(k + 1) % o.size()], o[k]};
                }
                const int n = pick(2) == 0 ? 3 : 4;
                while (int(c.size()) < n) {
                    const int i = pick(n_pnts);
                    if (std::find(c.begin(), c.end(), i) == c.end())
                        c.push_back(i);
                }
                if (n == 3)
                    s.AddSurface(orbak_testing::NewTriangle(s.m_src.PntsM(), c[0], c[1], c[2]), selection(3));
                else
                    s.AddSurface(orbak_testing::NewQuad(s.m_src.PntsM(), c[0], c[1], c[2], c[3]), selection(4));
                corners.push_back(c);
                continue;
            }
            const int segs = 1 + pick(4);
            std::vector<int> ends(segs + 1);
            for (int& i : ends)
                i = pick(n_pnts);
            if (!corners.empty() && pick(2) == 0) {
                const std::vector<int>& o = corners[pick(int(corners.size()))];
                const int k = pick(int(o.size()));
                for (int j = 0; j <= segs; j++)
                    ends[j] = o[(k + j) % o.size()];
            }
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
        moved += WalkMergeEdges(walk, tol) ? 1 : 0;

        ASSERT_EQ(s.Groups(), EdgeGroups(walk)) << "seed " << seed;
        ASSERT_EQ(s.m_merge.m_medg_etpI.Count(), walk.m_medg_etpI.Count()) << "seed " << seed;
        for (int i = 0; i < walk.m_medg.Count(); i++)
            ASSERT_EQ(s.m_merge.m_medg.Get(i).StartI(), walk.m_medg.Get(i).StartI()) << "seed " << seed;
        for (int i = 0; i < walk.m_etp_medgI.Count(); i++)
            ASSERT_EQ(s.m_merge.m_etp_medgI.Get(i), walk.m_etp_medgI.Get(i)) << "seed " << seed << " item " << i;
        grouped += s.m_merge.m_medg.Count();
    }
    // The networks must give the buckets something to group, and earlier
    // groups that grow late.
    EXPECT_GT(grouped, 40);
    EXPECT_GT(moved, 0);
}

template <class T>
class MergeNurbsAlloc : public ::testing::Test, public MergeRun<T> {};
TYPED_TEST_SUITE(MergeNurbsAlloc, RealTypes);

// Two lines, the second's start dx from the first's end: merged below the
// tolerance only, and then one point of the result serves both.
TYPED_TEST(MergeNurbsAlloc, PointsMergeStrictlyWithinTheTolerance)
{
    for (double dx : {0.4, 0.5}) {
        MergeRun<TypeParam> t;
        auto& s = t.s;
        s.AddPnt(0, 0, 0);
        s.AddPnt(1, 0, 0);
        s.AddPnt(1 + dx, 0, 0);
        s.AddPnt(3, 0, 0);
        const Points<TypeParam>& p = s.m_src.Pnts();
        s.AddCurve({NewLine(p, 0, 1)});
        s.AddCurve({NewLine(p, 2, 3)});
        t.Merge(f_MergeFlag::pnt, 0.5);
        const Nurbs<TypeParam>& out = t.Out();
        ASSERT_EQ(out.ElemCount(), 2) << dx;
        PntTopo a, b;
        out.Elem(0).CalcPT(a, 0, 0, 0, 1);
        out.Elem(1).CalcPT(b, 1, 0, 0, 0);
        if (dx < 0.5) {
            EXPECT_EQ(out.Pnts().PntsArray().Count(), 3);
            EXPECT_EQ(out.Elem(0).Pnt(a), out.Elem(1).Pnt(b));
            EXPECT_EQ(out.Pnts().PntsArray().Get(out.Elem(1).Pnt(b)).m_pos, Vec3<TypeParam>(1, 0, 0));
        } else {
            EXPECT_EQ(out.Pnts().PntsArray().Count(), 4);
            EXPECT_NE(out.Elem(0).Pnt(a), out.Elem(1).Pnt(b));
        }
    }
}

// The same segment in two curves: the first keeps it, the second is split
// around the gap; its selected segments are the result's selection.
TYPED_TEST(MergeNurbsAlloc, ASegmentInTwoCurvesStaysWithTheFirst)
{
    auto& s = this->s;
    for (double x : {0.0, 1.0, 2.0, -1.0, 3.0})
        s.AddPnt(x, x * x, 0);
    const Points<TypeParam>& p = s.m_src.Pnts();
    s.AddCurve({NewLine(p, 0, 1), NewLine(p, 1, 2)});
    s.AddCurve({NewLine(p, 3, 0), NewLine(p, 0, 1), NewLine(p, 1, 4)});
    this->Merge(f_MergeFlag::pnt | f_MergeFlag::seg, 0.1);
    EXPECT_EQ(s.Groups(), (Groups{{0, 3}}));
    const Nurbs<TypeParam>& out = this->Out();
    ASSERT_EQ(out.ElemCount(), 3);
    EXPECT_EQ(out.CurC(0).SegCount(), 2);
    EXPECT_EQ(out.CurC(1).SegCount(), 1);
    EXPECT_EQ(out.CurC(2).SegCount(), 1);
    // The pieces on the shared points: -1 to 0 and 1 to 3.
    PntTopo end, start;
    out.Elem(1).CalcPT(end, 1, 0, 0, 1);
    out.Elem(2).CalcPT(start, 2, 0, 0, 0);
    EXPECT_EQ(out.Pnts().PntsArray().Get(out.Elem(1).Pnt(end)).m_pos, Vec3<TypeParam>(0, 0, 0));
    EXPECT_EQ(out.Pnts().PntsArray().Get(out.Elem(2).Pnt(start)).m_pos, Vec3<TypeParam>(1, 1, 0));
    EXPECT_EQ(out.Pnts().PntsArray().Count(), 5);
    EXPECT_EQ(s.m_merge.OutEtp().Count(), 4);
}

// A curve's first segment on a quad's edge, both selected: the segment
// goes, the quad stays, and nothing is left out without seg.
TYPED_TEST(MergeNurbsAlloc, ACurveSegmentOnASurfaceEdgeIsDropped)
{
    for (std::uint32_t flags : {f_MergeFlag::pnt | f_MergeFlag::seg, f_MergeFlag::pnt}) {
        MergeRun<TypeParam> t;
        auto& s = t.s;
        for (double x : {0.0, 1.0})
            for (double y : {0.0, 1.0})
                s.AddPnt(x, x == 0 ? y : 1 - y, 0);
        s.AddPnt(0, -1, 0);
        const Points<TypeParam>& p = s.m_src.Pnts();
        s.AddSurface(NewQuad(s.m_src.PntsM(), 0, 1, 2, 3));
        s.AddCurve({NewLine(p, 1, 0), NewLine(p, 0, 4)});
        t.Merge(flags, 0.1);
        const Nurbs<TypeParam>& out = t.Out();
        ASSERT_EQ(out.ElemCount(), 2) << flags;
        EXPECT_TRUE(out.Elem(0).Type().IsSur());
        EXPECT_EQ(out.CurC(1).SegCount(), flags & f_MergeFlag::seg ? 1 : 2) << flags;
    }
}

// The same triangles on coincident corners, the second's edges unselected
// but for its last: the corners on no selected edge of it stay apart.
TYPED_TEST(MergeNurbsAlloc, PointsOfUnselectedEdgesNeverMerge)
{
    auto& s = this->s;
    for (int copy = 0; copy < 2; copy++) {
        s.AddPnt(0, 0, 0);
        s.AddPnt(1, 0, 0);
        s.AddPnt(0, 1, 0);
    }
    s.AddSurface(NewTriangle(s.m_src.PntsM(), 0, 1, 2));
    s.AddSurface(NewTriangle(s.m_src.PntsM(), 3, 4, 5), {false, false, true});
    this->Merge(f_MergeFlag::pnt, 0.5);
    // Edge 2 of the second runs from its point 5 to its point 3.
    const MPNTS& m = s.m_merge.m_mpnts;
    EXPECT_EQ(m.FirstPnt(3), 0);
    EXPECT_EQ(m.FirstPnt(5), 2);
    EXPECT_EQ(m.FirstPnt(4), -1);
    EXPECT_EQ(this->Out().Pnts().PntsArray().Count(), 4);
}

// Copies of one quad: sharing an edge by index, on coincident points, and on
// the very same points. Only a copy whose every boundary point is one of the
// first's (merged points counting as one) is left out, and only with sur.
TYPED_TEST(MergeNurbsAlloc, SurfacesMergeOnlyWhenEveryBoundaryPointCoincides)
{
    struct Case {
        const char* name;
        int second[4];
        std::uint32_t flags;
        int elems;
    };
    // Points 0-3 the first quad, 4-5 the far side of a neighbour, 6-9 copies of 0-3.
    const Case cases[] = {
        {"neighbour sharing an edge by index", {1, 4, 5, 2}, f_MergeFlag::pnt | f_MergeFlag::sur, 2},
        {"copy on coincident points", {6, 7, 8, 9}, f_MergeFlag::pnt | f_MergeFlag::sur, 1},
        {"copy on coincident points without pnt", {6, 7, 8, 9}, f_MergeFlag::seg | f_MergeFlag::sur, 2},
        {"copy on coincident points without sur", {6, 7, 8, 9}, f_MergeFlag::pnt, 2},
        {"copy on the same points, another start", {2, 3, 0, 1}, f_MergeFlag::seg | f_MergeFlag::sur, 1},
    };
    for (const Case& c : cases) {
        MergeRun<TypeParam> t;
        auto& s = t.s;
        for (double x : {0.0, 1.0})
            for (double y : {0.0, 1.0})
                s.AddPnt(x, x == 0 ? y : 1 - y, 0);
        s.AddPnt(2, 0, 0);
        s.AddPnt(2, 1, 0);
        for (int i = 0; i < 4; i++) {
            const Vec3<TypeParam> at = s.m_src.Pnts().PntsArray().Get(i).m_pos;
            s.AddPnt(at.x + 0.01, at.y, at.z);
        }
        s.AddSurface(NewQuad(s.m_src.PntsM(), 0, 1, 2, 3));
        s.AddSurface(NewQuad(s.m_src.PntsM(), c.second[0], c.second[1], c.second[2], c.second[3]));
        t.Merge(c.flags, 0.1);
        EXPECT_EQ(t.Out().ElemCount(), c.elems) << c.name;
        if (c.flags & f_MergeFlag::sur) {
            EXPECT_FALSE(s.m_merge.IsSurMerged(0)) << c.name;
            EXPECT_EQ(s.m_merge.IsSurMerged(1), c.elems == 1) << c.name;
        }
        // The result's own selection: every selected edge of every kept surface.
        EXPECT_EQ(t.Out().ElemCount() * 4, s.m_merge.OutEtp().Count()) << c.name;
    }
}

TYPED_TEST(MergeNurbsAlloc, TheResultTakesTheSourcesUvSetNames)
{
    auto& s = this->s;
    s.AddPnt(0, 0, 0);
    s.AddPnt(1, 0, 0);
    s.AddPnt(0, 1, 0);
    s.AddSurface(NewTriangle(s.m_src.PntsM(), 0, 1, 2));
    s.m_src.UvNamesM().AddNew(1).SetString("UV");
    this->Merge(f_MergeFlag::pnt, 0.1);
    ASSERT_EQ(this->Out().UvNames().Count(), 1);
    EXPECT_STREQ(this->Out().UvNames().Get(0).String(), "UV");
    EXPECT_EQ(this->Out().Pnts().PntsArray().Count(), 3);
}

TYPED_TEST(MergeNurbsAlloc, NeedsPointsOrEdgesToMerge)
{
    auto& s = this->s;
    s.AddPnt(0, 0, 0);
    s.AddPnt(1, 0, 0);
    s.AddPnt(0, 1, 0);
    s.AddSurface(NewTriangle(s.m_src.PntsM(), 0, 1, 2));
    EXPECT_ASRT(this->Merge(f_MergeFlag::sur, 0.1), "Alloc",
                "m_flag.Is(f_MergeFlag::pnt) || m_flag.Is(f_MergeFlag::seg)");
}

// A quad and its copy on coincident points: one point group per corner, one
// edge group per side, one surface group, each of two members.
TYPED_TEST(MergeNurbsAlloc, TheOverlayLabelsEveryGroupWithItsMemberCount)
{
    auto& s = this->s;
    for (double dx : {0.0, 0.01}) {
        s.AddPnt(dx, 0, 0);
        s.AddPnt(1 + dx, 0, 0);
        s.AddPnt(1 + dx, 1, 0);
        s.AddPnt(dx, 1, 0);
    }
    s.AddSurface(NewQuad(s.m_src.PntsM(), 0, 1, 2, 3));
    s.AddSurface(NewQuad(s.m_src.PntsM(), 4, 5, 6, 7));
    this->Merge(f_MergeFlag::pnt | f_MergeFlag::seg | f_MergeFlag::sur, 0.1);
    RecordingViewport vp;
    s.m_merge.Draw(vp, 0);
    ASSERT_EQ(vp.pnts.size(), 4u);
    for (const RecordingViewport::Pnt& p : vp.pnts) {
        EXPECT_EQ(p.size, 2);
        EXPECT_EQ(p.colour, 1);
    }
    EXPECT_EQ(vp.pnts[0].p, Vec3<double>(0, 0, 0));
    // Four point labels 10 pixels up, four edge labels, one surface label at the centre.
    ASSERT_EQ(vp.texts.size(), 9u);
    for (const RecordingViewport::Text& t : vp.texts) {
        EXPECT_EQ(t.text, "2");
        EXPECT_EQ(t.colour, 1);
    }
    EXPECT_EQ(vp.texts[0].p, vp.WorldToPix(Vec3<double>(0, 0, 0)) - Vec2<int>(0, 10));
    EXPECT_EQ(vp.texts[8].p, vp.WorldToPix(Vec3<double>(0.5, 0.5, 0)));
    EXPECT_EQ(vp.lines.size(), 4u);

    MergeRun<TypeParam> apart;
    apart.s.AddPnt(0, 0, 0);
    apart.s.AddPnt(1, 0, 0);
    apart.s.AddPnt(0, 1, 0);
    apart.s.AddSurface(NewTriangle(apart.s.m_src.PntsM(), 0, 1, 2));
    apart.Merge(f_MergeFlag::pnt | f_MergeFlag::seg | f_MergeFlag::sur, 0.1);
    RecordingViewport none;
    apart.s.m_merge.Draw(none, 0);
    EXPECT_TRUE(none.pnts.empty() && none.texts.empty() && none.lines.empty());
}

template <class T>
class MergeNurbsConstruct : public ::testing::Test {};
TYPED_TEST_SUITE(MergeNurbsConstruct, RealTypes);

// A curve of two segments, then a quad: the kinds asked for give the
// selection, element by element and edge by edge; a curve kind with a
// surface kind gives every edge. The edit is gathered at once.
TYPED_TEST(MergeNurbsConstruct, ElementKindsSelectEveryEdgeOfThoseKinds)
{
    using T = TypeParam;
    Nurbs<T> src;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        src.PntsM().AddPnt(Vec3<T>(T(x), 0, 0));
    src.PntsM().AddPnt(Vec3<T>(0, 1, 0));
    const Points<T>& p = src.Pnts();
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(p, 0, 1), NewLine(p, 1, 2)}), 2);
    src.MoveElem(NewQuad(src.PntsM(), 1, 2, 3, 4), 2);
    const std::uint32_t ncur = std::uint32_t(1) << src.Elem(0).Type().e;
    struct Case {
        const char* name;
        std::uint32_t mask;
        std::vector<std::vector<int>> etps;  // element, loop, edge
        std::vector<int> elems;
    };
    const Case cases[] = {
        {"curves", ncur, {{0, 0, 0}, {0, 0, 1}}, {0}},
        {"quads", f_ElemType::quad, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}}, {1}},
        {"triangles", f_ElemType::tri, {}, {}},
        {"a curve and a surface kind",
         f_ElemType::lcur | f_ElemType::tri,
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}},
         {0, 1}},
    };
    for (const Case& c : cases) {
        MergeNurbs<T> m(src, c.mask);
        EXPECT_EQ(&m.SrcNurbs(), &src) << c.name;
        std::vector<std::vector<int>> etps;
        for (int i = 0; i < m.m_sel_etp.Count(); i++) {
            const EdgTopo& e = m.m_sel_etp.Get(i);
            etps.push_back({e.ElemI, e.Ih, e.EdgI});
            EXPECT_TRUE(e.Orient().IsErr()) << c.name;
        }
        EXPECT_EQ(etps, c.etps) << c.name;
        std::vector<int> elems;
        for (int i = 0; i < m.m_edit_elemI.Count(); i++)
            elems.push_back(m.m_edit_elemI.Get(i));
        EXPECT_EQ(elems, c.elems) << c.name;
        EXPECT_EQ(m.m_flag.m_bits, 0u) << c.name;
    }
}

TYPED_TEST(MergeNurbsConstruct, ASelectionIsGatheredWhenItHoldsRecords)
{
    using T = TypeParam;
    Nurbs<T> src;
    for (double x : {0.0, 1.0, 2.0})
        src.PntsM().AddPnt(Vec3<T>(T(x), 0, 0));
    const Points<T>& p = src.Pnts();
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(p, 0, 1)}), 2);
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(p, 1, 2), NewLine(p, 2, 0)}), 2);
    DynamicArray<EdgTopo> sel;
    sel.AddItemToArray(EdgTopo(1, 0, 1), 1);
    MergeNurbs<T> m(src, sel);
    ASSERT_EQ(m.m_sel_etp.Count(), 1);
    EXPECT_EQ(m.m_sel_etp.Get(0).EdgI, 1);
    ASSERT_EQ(m.m_edit_elemI.Count(), 1);
    EXPECT_EQ(m.m_edit_elemI.Get(0), 1);
    EXPECT_EQ(m.ElemEdgEtpI().Get(1).Get(1).Index(), 0);

    MergeNurbs<T> none(src, DynamicArray<EdgTopo>());
    EXPECT_TRUE(none.m_sel_etp.IsEmpty());
    EXPECT_TRUE(none.ElemEdgEtpI().IsEmpty());
}

// A source without edges of the kinds asked for gathers nothing: the merge
// gives an empty result and draws nothing.
TYPED_TEST(MergeNurbsConstruct, AMergeOfNothingGatheredIsEmpty)
{
    using T = TypeParam;
    Nurbs<T> src;
    for (double x : {0.0, 1.0})
        src.PntsM().AddPnt(Vec3<T>(T(x), 0, 0));
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(src.Pnts(), 0, 1)}), 1);
    src.UvNamesM().AddNew(1).SetString("UV");
    MergeNurbs<T> m(src, f_ElemType::quad);
    m.m_flag.Set(f_MergeFlag::pnt | f_MergeFlag::seg | f_MergeFlag::sur);
    m.Alloc(T(0.1));
    EXPECT_EQ(m.OutNurbs().ElemCount(), 0);
    EXPECT_EQ(m.OutNurbs().Pnts().PntsArray().Count(), 0);
    EXPECT_EQ(m.OutNurbs().UvNames().Count(), 1);
    RecordingViewport vp;
    m.Draw(vp, 0);
    EXPECT_TRUE(vp.pnts.empty() && vp.texts.empty() && vp.lines.empty());
}

// A selection naming only a missing element leaves the edit list empty and
// every edge-table slot null: each merge step then groups nothing.
TYPED_TEST(MergeNurbsConstruct, AnEmptyEditListMergesNothing)
{
    using T = TypeParam;
    Nurbs<T> src;
    for (int copy = 0; copy < 2; copy++)
        for (double x : {0.0, 1.0})
            src.PntsM().AddPnt(Vec3<T>(T(x), 0, 0));
    const Points<T>& p = src.Pnts();
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(p, 0, 1)}), 2);
    src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {NewLine(p, 2, 3)}), 2);
    DynamicArray<EdgTopo> sel;
    sel.AddItemToArray(EdgTopo(5, 0, 0), 1);
    MergeNurbs<T> m(src, sel);
    ASSERT_TRUE(m.m_edit_elemI.IsEmpty());
    m.m_mpnts.Alloc(src.Pnts(), src.Elems(), m.m_edit_elemI, m.ElemEdgEtpI(), T(0.1));
    m.AllocMergeEdges(T(0.1));
    m.AllocMergeSurs(T(0.1));
    EXPECT_TRUE(m.m_mpnts.m_mpnt.IsEmpty());
    ASSERT_EQ(m.m_mpnts.m_oldpnt_mpntI.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(m.m_mpnts.m_oldpnt_mpntI.Get(i), -1) << i;
    EXPECT_TRUE(m.m_medg.IsEmpty());
    ASSERT_EQ(m.m_etp_medgI.Count(), 1);
    EXPECT_EQ(m.m_etp_medgI.Get(0), -1);
    EXPECT_TRUE(m.m_msur.IsEmpty());
    ASSERT_EQ(m.m_elem_msurI.Count(), 2);
    EXPECT_EQ(m.m_elem_msurI.Get(0), -1);
    EXPECT_EQ(m.m_elem_msurI.Get(1), -1);
}

} // namespace MergeNurbs_test
