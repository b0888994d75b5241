#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/IntersectNurbs.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace IntersectNurbs_test {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using orbak_testing::NewQuad;
using orbak_testing::RecordingViewport;

// A source object, a selection on it and an intersect editor run over them.
template <class T>
class IntersectScene {
public:
    int P(double x, double y, double z = 0) { return src.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(z))); }

    // A chain of lines through the points given by store index.
    int Polyline(std::initializer_list<int> pnts) { return src.MoveElem(orbak_testing::NewPolyline(src.PntsM(), pnts), 4); }
    int Curve(std::initializer_list<BaseSegment<T>*> segs)
    {
        return src.MoveElem(orbak_testing::NewCurve(src.PntsM(), segs), 4);
    }
    int Surface(Element<T>* sur) { return src.MoveElem(sur, 4); }

    void Select(int elemI, int edgI) { sel.AddItemToArray(EdgTopo(elemI, 0, edgI), 4); }
    void SelectAll(int elemI)
    {
        for (int e = 0; e < src.Elem(elemI).CalcElemEdgCount(); e++)
            Select(elemI, e);
    }

    // The editor's inputs as its callers give them, then the edit.
    void Run(double tol = 1e-3)
    {
        EtpsCell cell;
        cell.SetEtps(sel);
        ed.Processing(cell);
        ed.Processing(src);
        ed.IniThresh(T(tol));
        ed.Alloc();
    }

    const BaseCurve<T>& Out(int i) const { return ed.CurC(i); }
    Vec3<T> Pos(int pntI) const { return ed.Pnts().PntsArray().Get(pntI).m_pos; }
    // The store index of the joint after segment s of result curve i.
    int Joint(int i, int s) const { return Out(i).Segs().Get(s).LastPnt(); }
    std::vector<std::vector<int>> OutEtp() const
    {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < ed.OutEtp().Count(); i++) {
            const EdgTopo& e = ed.OutEtp().Get(i);
            out.push_back({e.ElemI, e.Ih, e.EdgI, e.Orient().e});
        }
        return out;
    }

    Nurbs<T> src;
    DynamicArray<EdgTopo> sel;
    IntersectNurbs<T> ed;
};

template <class T>
class IntersectNurbsT : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(IntersectNurbsT, RealTypes);

template <class T>
void ExpectNear(const Vec3<T>& p, double x, double y, double z, double tol)
{
    EXPECT_NEAR(double(p.x), x, tol);
    EXPECT_NEAR(double(p.y), y, tol);
    EXPECT_NEAR(double(p.z), z, tol);
}

using Etps = std::vector<std::vector<int>>;

TYPED_TEST(IntersectNurbsT, CrossingCurvesGetOneSharedJointEach)
{
    IntersectScene<TypeParam> s;
    const int a = s.Polyline({s.P(0, 0), s.P(2, 2)});
    const int b = s.Polyline({s.P(0, 2), s.P(2, 0)});
    s.SelectAll(a);
    s.SelectAll(b);
    s.Run();

    ASSERT_EQ(s.ed.ElemCount(), 2);
    ASSERT_EQ(s.Out(0).SegCount(), 2);
    ASSERT_EQ(s.Out(1).SegCount(), 2);
    EXPECT_EQ(s.Joint(0, 0), s.Joint(1, 0)) << "both curves run through one new point";
    ExpectNear(s.Pos(s.Joint(0, 0)), 1, 1, 0, 1e-5);
    EXPECT_EQ(s.ed.Pnts().PntsArray().Count(), 5);
    EXPECT_EQ(s.OutEtp(), (Etps{{0, 0, 0, -1}, {0, 0, 1, -1}, {1, 0, 0, -1}, {1, 0, 1, -1}}));
    EXPECT_EQ(s.ed.m_cut_pnts.Count(), 1);
}

// A Bezier arc over a line: the piecewise intersection, two crossings.
TYPED_TEST(IntersectNurbsT, CurvedSegmentIsCutAtEachCrossing)
{
    using T = TypeParam;
    IntersectScene<T> s;
    const int a = s.P(0, 0), m = s.P(1, 2), b = s.P(2, 0);
    const int arc = s.Curve({NewBezier<T>(s.src.Pnts(), {a, m, b}, 2, {0, 0, 0, 1, 1, 1})});
    const int line = s.Polyline({s.P(-1, 0.5), s.P(3, 0.5)});
    s.SelectAll(arc);
    s.SelectAll(line);
    s.Run();

    ASSERT_EQ(s.Out(0).SegCount(), 3);
    ASSERT_EQ(s.Out(1).SegCount(), 3);
    // y = 4t(1 - t) = 0.5 at x = 2t = 1 -+ sqrt(0.5).
    const double r = std::sqrt(0.5);
    ExpectNear(s.Pos(s.Joint(0, 0)), 1 - r, 0.5, 0, 2e-3);
    ExpectNear(s.Pos(s.Joint(0, 1)), 1 + r, 0.5, 0, 2e-3);
    EXPECT_EQ(s.Joint(0, 0), s.Joint(1, 0));
    EXPECT_EQ(s.Joint(0, 1), s.Joint(1, 1));
}

TYPED_TEST(IntersectNurbsT, TouchesAtFreeEndsStayWholeAndASelfCrossingIsCut)
{
    struct Case {
        const char* what;
        bool shared_end;
        std::vector<int> segs;
    };
    const Case cases[] = {
        {"ends on one store point", true, {1, 1}},
        {"ends on coincident points", false, {1, 1}},
    };
    for (const Case& c : cases) {
        IntersectScene<TypeParam> s;
        const int q = s.P(1, 1);
        const int a = s.Polyline({s.P(0, 0), q});
        const int b = s.Polyline({c.shared_end ? q : s.P(1, 1), s.P(2, 0)});
        s.SelectAll(a);
        s.SelectAll(b);
        s.Run();
        EXPECT_EQ(s.Out(0).SegCount(), c.segs[0]) << c.what;
        EXPECT_EQ(s.Out(1).SegCount(), c.segs[1]) << c.what;
        EXPECT_EQ(s.ed.Pnts().PntsArray().Count(), c.shared_end ? 3 : 4) << c.what;
    }

    // Segment 0 from (0, 0) to (2, 2) crosses segment 2 from (2, 0) to (0, 2).
    IntersectScene<TypeParam> s;
    const int z = s.Polyline({s.P(0, 0), s.P(2, 2), s.P(2, 0), s.P(0, 2)});
    s.SelectAll(z);
    s.Run();
    ASSERT_EQ(s.Out(0).SegCount(), 5);
    EXPECT_EQ(s.Joint(0, 0), s.Joint(0, 3));
    ExpectNear(s.Pos(s.Joint(0, 0)), 1, 1, 0, 1e-5);
}

// Crossing in plan, apart in height: the threshold decides.
TYPED_TEST(IntersectNurbsT, CurvesFartherApartThanTheThresholdAreNotCut)
{
    const double tol = 0.01;
    for (double gap : {0.02, 0.005}) {
        IntersectScene<TypeParam> s;
        const int a = s.Polyline({s.P(0, 0, 0), s.P(2, 2, 0)});
        const int b = s.Polyline({s.P(0, 2, gap), s.P(2, 0, gap)});
        s.SelectAll(a);
        s.SelectAll(b);
        s.Run(tol);
        const int segs = gap < tol ? 2 : 1;
        EXPECT_EQ(s.Out(0).SegCount(), segs) << gap;
        EXPECT_EQ(s.Out(1).SegCount(), segs) << gap;
    }
}

TYPED_TEST(IntersectNurbsT, UnselectedSegmentIsKeptWholeAndLeftOutOfTheSelection)
{
    IntersectScene<TypeParam> s;
    // a: (0, 0) -> (2, 0) -> (4, 0); b crosses both of its segments.
    const int a = s.Polyline({s.P(0, 0), s.P(2, 0), s.P(4, 0)});
    const int b = s.Polyline({s.P(1, -1), s.P(1, 1), s.P(3, 1), s.P(3, -1)});
    s.Select(a, 1);
    s.SelectAll(b);
    s.Run();

    ASSERT_EQ(s.Out(0).SegCount(), 3) << "only the selected segment is cut";
    ExpectNear(s.Pos(s.Joint(0, 1)), 3, 0, 0, 1e-5);
    ASSERT_EQ(s.Out(1).SegCount(), 4);
    EXPECT_EQ(s.OutEtp(), (Etps{{0, 0, 1, -1}, {0, 0, 2, -1}, {1, 0, 0, -1}, {1, 0, 1, -1}, {1, 0, 2, -1},
                                {1, 0, 3, -1}}));
}

// Three by three crossing lines: every piece of every selected segment
// goes to OutEtp, within the reserve the crossings add.
TYPED_TEST(IntersectNurbsT, GridOfCrossingsKeepsTheSelectionWithinItsReserve)
{
    IntersectScene<TypeParam> s;
    for (int k = 1; k <= 3; k++) {
        s.SelectAll(s.Polyline({s.P(0, k), s.P(4, k)}));
        s.SelectAll(s.Polyline({s.P(k, 0), s.P(k, 4)}));
    }
    s.Run();
    ASSERT_EQ(s.ed.ElemCount(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(s.Out(i).SegCount(), 4) << i;
    EXPECT_EQ(s.ed.OutEtp().Count(), 24);
    EXPECT_EQ(s.ed.m_cut_pnts.Count(), 9);
    EXPECT_EQ(s.ed.Pnts().PntsArray().Count(), 12 + 9);
}

TYPED_TEST(IntersectNurbsT, MarkersAreThreeAxisLinesAtInnerCutsOnly)
{
    IntersectScene<TypeParam> s;
    // c ends on a's interior: a gets an inner cut, c only an end cut.
    const int a = s.Polyline({s.P(0, 0), s.P(2, 2)});
    const int b = s.Polyline({s.P(0, 2), s.P(2, 0)});
    const int c = s.Polyline({s.P(0.5, 0.5), s.P(0.5, -1)});
    s.SelectAll(a);
    s.SelectAll(b);
    s.SelectAll(c);
    s.Run();
    EXPECT_EQ(s.Out(2).SegCount(), 1);

    RecordingViewport vp;
    vp.SetPixSize(0.5);
    s.ed.Draw(vp, 0);
    // Three cuts inside segments: (1, 1) on a and b, (0.5, 0.5) on a.
    ASSERT_EQ(vp.lines.size(), 9u);
    for (size_t i = 0; i < vp.lines.size(); i++) {
        const RecordingViewport::Line& l = vp.lines[i];
        const Vec3<double> d = l.b - l.a;
        const Vec3<double> mid = (l.a + l.b) * 0.5;
        EXPECT_NEAR(d[int(i % 3)], 6.0, 1e-12) << "12 pixels along one axis";
        EXPECT_NEAR(d.Length(), 6.0, 1e-12);
        EXPECT_NEAR(mid.z, 0.0, 1e-6);
        EXPECT_NEAR(mid.x, mid.y, 1e-5) << "on the diagonal crossing points";
        EXPECT_EQ(l.colour, 1);
    }
}

// q0 and q1 share the edge from (1, 0) to (1, 1); a line crosses both.
TYPED_TEST(IntersectNurbsT, SurfaceEdgesAloneGiveTheSurfacesAndNoMarkers)
{
    IntersectScene<TypeParam> s;
    const int a = s.P(0, 0), b = s.P(1, 0), c = s.P(1, 1), d = s.P(0, 1), e = s.P(2, 0), f = s.P(2, 1);
    const int q0 = s.Surface(NewQuad(s.src.PntsM(), a, b, c, d));
    s.Surface(NewQuad(s.src.PntsM(), b, e, f, c));
    s.Polyline({s.P(0, 0.5), s.P(3, 0.5)});
    s.src.AllocPntTopo();
    s.Select(q0, 1);
    s.Run();

    ASSERT_EQ(s.ed.ElemCount(), 2) << "the neighbour comes along, the curve does not";
    EXPECT_EQ(s.ed.Elem(0).Type().e, 3);
    EXPECT_EQ(s.ed.Elem(1).Type().e, 3);
    EXPECT_EQ(s.ed.Pnts().PntsArray().Count(), 6);
    EXPECT_EQ(s.OutEtp(), (Etps{{0, 0, 1, -1}}));
    for (int i = 0; i < s.ed.m_cut_curs.Count(); i++)
        EXPECT_EQ(s.ed.m_cut_curs.GetP(i), nullptr) << i;
    RecordingViewport vp;
    s.ed.Draw(vp, 0);
    EXPECT_TRUE(vp.lines.empty());
}

TEST(IntersectNurbs, IdentityNamesTheExplodeAsParent)
{
    IntersectNurbs<double> d;
    IntersectNurbs<float> f;
    EXPECT_EQ(d.CellSKey(), 0x49309a4a74803d77u);
    EXPECT_EQ(d.ParentSKey(), 0x749ee8a0c04116b7u);
    EXPECT_EQ(std::string(d.CellName()), "INURBD");
    EXPECT_EQ(f.CellSKey(), 0xccd1599d27545051u);
    EXPECT_EQ(f.ParentSKey(), 0xf17f2b7793957b91u);
    EXPECT_EQ(std::string(f.CellName()), "INURBF");

    for (std::uint64_t key : {0x49309a4a74803d77u, 0xccd1599d27545051u}) {
        Cell* made = Cell::Create(key);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), key);
        delete made;
    }
}

TEST(IntersectNurbsDeathTest, MisuseStops)
{
    IntersectNurbs<double> ed;
    EXPECT_ASRT(ed.Vault(), "Vault", "false && \"Missing derived function: Vault()\"");

    IntersectScene<double> s;
    s.SelectAll(s.Polyline({s.P(0, 0), s.P(1, 0)}));
    s.Run();
    EXPECT_ASRT(s.ed.AllocIntersect(), "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0");

    IntersectScene<double> unset;
    unset.SelectAll(unset.Polyline({unset.P(0, 0), unset.P(1, 0)}));
    EtpsCell cell;
    cell.SetEtps(unset.sel);
    unset.ed.Processing(cell);
    unset.ed.Processing(unset.src);
    EXPECT_ASRT(unset.ed.Alloc(), "Thresh", "m_thresh>0");
}

} // namespace IntersectNurbs_test
