#include "_KTL_/Geometry/Nurbs/Derived/ConnectNurbs/JoinNurbs.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace JoinNurbs_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

using orbak_testing::NewBezier;
using orbak_testing::NewLine;
using orbak_testing::NewQuad;
using orbak_testing::RecordingViewport;

using XY = std::pair<double, double>;
using Cps = std::vector<XY>;

// Every control point of every segment, in order, as (x, y).
template <class T>
Cps CpsOf(const BaseCurve<T>& cur)
{
    Cps out;
    for (int s = 0; s < cur.SegCount(); s++) {
        const BaseSegment<T>& seg = cur.Segs().Get(s);
        for (int i = 0; i < seg.Count(); i++) {
            const Vec3<T> p = seg.P(i).Pos();
            out.push_back({double(p.x), double(p.y)});
        }
    }
    return out;
}

// A source object, a selection, options and a join editor over them.
template <class T>
class JoinScene {
public:
    int P(double x, double y) { return src.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(0))); }
    int Polyline(std::initializer_list<int> pnts) { return src.MoveElem(orbak_testing::NewPolyline(src.PntsM(), pnts), 4); }
    int Curve(std::initializer_list<BaseSegment<T>*> segs)
    {
        return src.MoveElem(orbak_testing::NewCurve(src.PntsM(), segs), 4);
    }
    void Select(int elemI, int edgI) { sel.AddItemToArray(EdgTopo(elemI, 0, edgI), 4); }
    void SelectAll(int elemI)
    {
        for (int e = 0; e < src.Elem(elemI).CalcElemEdgCount(); e++)
            Select(elemI, e);
    }
    // The join stage alone.
    void JoinOnly()
    {
        opt.IntCurM().m_value = 0;
        opt.MergePntM().m_value = 0;
    }

    void Run(double tol = 1e-3)
    {
        EtpsCell cell;
        cell.SetEtps(sel);
        ed.Processing(cell);
        ed.Processing(opt);
        ed.Processing(src);
        ed.IniThresh(T(tol));
        ed.Alloc();
    }

    std::vector<Cps> OutCurves()
    {
        std::vector<Cps> out;
        Nurbs<T>& res = ed.OutNurbs();
        for (int i = 0; i < res.ElemCount(); i++)
            if (res.Elem(i).Type().IsCur())
                out.push_back(CpsOf(res.CurC(i)));
        return out;
    }

    Nurbs<T> src;
    DynamicArray<EdgTopo> sel;
    JoinOpt opt;
    JoinNurbs<T> ed;
};

} // namespace

template <class T>
class JoinNurbsT : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(JoinNurbsT, RealTypes);

// Points by name: P (0, 0), Q (1, 0), R (2, 1), S (1, 2).
constexpr XY kP{0, 0}, kQ{1, 0}, kR{2, 1}, kS{1, 2};

TYPED_TEST(JoinNurbsT, ChainsRunAgainstTheirFirstCurve)
{
    struct Case {
        const char* what;
        std::function<void(JoinScene<TypeParam>&)> build;
        std::vector<Cps> curves;
    };
    const Case cases[] = {
        {"a lone open curve comes out reversed, segment by segment",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), m = s.P(0.5, 1), q = s.P(1, 0), r = s.P(2, 1);
             s.SelectAll(s.Curve({NewBezier<TypeParam>(s.src.Pnts(), {p, m, q}, 2, {0, 0, 0, 1, 1, 1}),
                                  NewLine(s.src.Pnts(), q, r)}));
         },
         {{kR, kQ, kQ, {0.5, 1}, kP}}},
        {"A from P to Q before B from Q to R gives R, Q, P",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1);
             s.SelectAll(s.Polyline({p, q}));
             s.SelectAll(s.Polyline({q, r}));
         },
         {{kR, kQ, kQ, kP}}},
        {"B before A: the chain runs against B, so again R, Q, P",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1);
             s.SelectAll(s.Polyline({q, r}));
             s.SelectAll(s.Polyline({p, q}));
         },
         {{kR, kQ, kQ, kP}}},
        {"three ends at one point end every chain there",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1), t = s.P(1, 2);
             s.SelectAll(s.Polyline({p, q}));
             s.SelectAll(s.Polyline({r, q}));
             s.SelectAll(s.Polyline({t, q}));
         },
         {{kQ, kP}, {kQ, kR}, {kQ, kS}}},
        {"a ring of four curves gives one curve back to its start",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1), t = s.P(1, 2);
             s.SelectAll(s.Polyline({p, q}));
             s.SelectAll(s.Polyline({q, r}));
             s.SelectAll(s.Polyline({r, t}));
             s.SelectAll(s.Polyline({t, p}));
         },
         {{kP, kS, kS, kR, kR, kQ, kQ, kP}}},
        {"a closed curve is copied as it is, and a curve touching it stays alone",
         [](JoinScene<TypeParam>& s) {
             const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1), t = s.P(1, 2);
             s.SelectAll(s.Polyline({p, q, r, t, p}));
             s.SelectAll(s.Polyline({s.P(-1, -1), p}));
         },
         {{kP, kQ, kQ, kR, kR, kS, kS, kP}, {kP, {-1, -1}}}},
        {"a curve through the free end on an inner point ends the chain",
         [](JoinScene<TypeParam>& s) {
             const int x = s.P(0, 0), m = s.P(1, 2), a = s.P(0, 1), b = s.P(2, 1);
             s.SelectAll(s.Polyline({x, m}));
             s.SelectAll(s.Curve({NewBezier<TypeParam>(s.src.Pnts(), {a, m, b}, 2, {0, 0, 0, 1, 1, 1})}));
         },
         {{kS, kP}, {kR, kS, {0, 1}}}},
    };
    for (const Case& c : cases) {
        JoinScene<TypeParam> s;
        c.build(s);
        s.src.AllocPntTopo();
        s.JoinOnly();
        s.Run();
        EXPECT_EQ(s.OutCurves(), c.curves) << c.what;
    }
}

TYPED_TEST(JoinNurbsT, RingEndsWhereItStartsAndIsClosed)
{
    JoinScene<TypeParam> s;
    const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1), t = s.P(1, 2);
    for (auto [a, b] : {std::pair{p, q}, {q, r}, {r, t}, {t, p}})
        s.SelectAll(s.Polyline({a, b}));
    s.JoinOnly();
    s.Run();
    const Nurbs<TypeParam>& res = s.ed.OutNurbs();
    ASSERT_EQ(res.ElemCount(), 1);
    const BaseCurve<TypeParam>& ring = res.CurC(0);
    EXPECT_EQ(ring.CalcEndPntI(e_End(e_End::start)), ring.CalcEndPntI(e_End(e_End::end)));
    EXPECT_TRUE(ring.IsClosedLocked());
    EXPECT_EQ(res.Pnts().PntsArray().Count(), 4);
    EXPECT_TRUE(s.src.Pnts().IsTopo()) << "the source keeps the table the join built";
}

// With the intersect and the merge off, the join works on the whole source:
// unselected curves too, and its surfaces are copied after the curves. The
// options the join does not read change nothing.
TYPED_TEST(JoinNurbsT, JoinAloneCoversTheWholeSourceAndIgnoresTheUnreadOptions)
{
    using T = TypeParam;
    const std::function<void(JoinOpt&)> variants[] = {
        [](JoinOpt&) {},
        [](JoinOpt& o) { o.ThreshTypeM() = 1; },
        [](JoinOpt& o) { o.ThreshCustomM().m_value = 0.25; },
        [](JoinOpt& o) { o.JoinSurM().m_value = 0; },
    };
    for (size_t v = 0; v < std::size(variants); v++) {
        JoinScene<T> s;
        const int p = s.P(0, 0), q = s.P(1, 0), r = s.P(2, 1);
        s.src.MoveElem(NewQuad(s.src.PntsM(), s.P(5, 5), s.P(6, 5), s.P(6, 6), s.P(5, 6)), 4);
        const int a = s.Polyline({p, q});
        s.Polyline({q, r});
        s.SelectAll(a);
        s.JoinOnly();
        variants[v](s.opt);
        s.Run();
        EXPECT_EQ(s.OutCurves(), (std::vector<Cps>{{kR, kQ, kQ, kP}})) << v;
        const Nurbs<T>& res = s.ed.OutNurbs();
        ASSERT_EQ(res.ElemCount(), 2) << v;
        EXPECT_EQ(res.Elem(1).Type().e, 3) << v;
        EXPECT_EQ(res.Pnts().PntsArray().Count(), 7) << v;
        EXPECT_EQ(s.ed.m_join_nurbs.Obj().m_join_curI.Count(), 1) << v;
    }
}

// Mended: with no stage to run, the join edited nothing; it answers the
// source as its result and no record.
TYPED_TEST(JoinNurbsT, WithoutStagesTheResultIsTheSourceAndThereIsNoRecord)
{
    using T = TypeParam;
    struct Case {
        const char* what;
        bool only_surface_edges;
        int join_cur;
    };
    const Case cases[] = {
        {"every stage off", false, 0},
        {"only the join, on surface edges alone", true, 1},
    };
    for (const Case& c : cases) {
        JoinScene<T> s;
        const int quad = s.src.MoveElem(NewQuad(s.src.PntsM(), s.P(0, 0), s.P(1, 0), s.P(1, 1), s.P(0, 1)), 4);
        const int cur = s.Polyline({s.P(2, 0), s.P(3, 0)});
        s.Select(quad, 0);
        if (!c.only_surface_edges)
            s.SelectAll(cur);
        s.JoinOnly();
        s.opt.JoinCurM().m_value = c.join_cur;
        s.Run();
        EXPECT_EQ(&s.ed.OutNurbs(), &s.src) << c.what;
        EXPECT_EQ(s.ed.Vault(), nullptr) << c.what;
        RecordingViewport vp;
        s.ed.Draw(vp, 0);
        EXPECT_TRUE(vp.lines.empty() && vp.pnts.empty() && vp.texts.empty()) << c.what;
    }
}

// Every stage: the intersect cuts A and C at (1, 0), the merge welds the two
// points at (2, 0), the join chains A and B; C crosses A at a joint of both,
// where four segment ends meet, so no chain passes there.
TYPED_TEST(JoinNurbsT, AllStagesCutWeldAndChain)
{
    using T = TypeParam;
    JoinScene<T> s;
    s.SelectAll(s.Polyline({s.P(0, 0), s.P(2, 0)}));
    s.SelectAll(s.Polyline({s.P(2, 0), s.P(2, 2)}));
    s.SelectAll(s.Polyline({s.P(1, -1), s.P(1, 1)}));
    s.Run();

    ASSERT_TRUE(s.ed.m_int_nurbs.IsObj());
    ASSERT_TRUE(s.ed.m_merge_nurbs.IsObj());
    ASSERT_TRUE(s.ed.m_join_nurbs.IsObj());
    EXPECT_EQ(&s.ed.OutNurbs(), static_cast<Nurbs<T>*>(&s.ed.m_join_nurbs.ObjM()));
    EXPECT_EQ(s.ed.m_first_etpSL.ObjP(), static_cast<const EtpNurbs<T>*>(&s.ed.m_int_nurbs.Obj()));
    EXPECT_EQ(s.OutCurves(), (std::vector<Cps>{{{2, 2}, {2, 0}, {2, 0}, {1, 0}, {1, 0}, {0, 0}},
                                               {{1, 1}, {1, 0}, {1, 0}, {1, -1}}}));
    EXPECT_EQ(s.ed.OutNurbs().Pnts().PntsArray().Count(), 6);
    EXPECT_EQ(s.ed.ElemCount(), 0) << "the editor's own object stays empty";

    RecordingViewport vp;
    s.ed.Draw(vp, 0);
    EXPECT_EQ(vp.lines.size(), 6u) << "the intersect's two crosses";
    EXPECT_FALSE(vp.pnts.empty()) << "the merge's point group";

    std::unique_ptr<Cell> vault(s.ed.Vault());
    ASSERT_NE(vault, nullptr);
    const VaultObj& v = static_cast<const VaultObj&>(*vault);
    EXPECT_EQ(v.m_edit_skey, s.ed.CellSKey());
    EXPECT_EQ(v.m_opt_skey, 0x26d6d6ae934f4360u);
    EXPECT_EQ(v.m_sel_skey, 0xbc358e61a5fb38d2u);
    EXPECT_DOUBLE_EQ(v.m_thresh, double(T(1e-3)));
    EXPECT_EQ(static_cast<const EtpsCell&>(v.m_sel.Obj()).Etps().Count(), 3);
    EXPECT_EQ(static_cast<const Nurbs<T>&>(v.m_src.Obj()).ElemCount(), 3);
    EXPECT_EQ(static_cast<const Nurbs<T>&>(v.m_res.Obj()).ElemCount(), 2);
}

// A record naming no element (a stored selection of another object) is
// passed over like a record of surface edges.
TYPED_TEST(JoinNurbsT, SelectionRecordsOfMissingElementsArePassedOver)
{
    JoinScene<TypeParam> s;
    const int p = s.P(0, 0), q = s.P(1, 0);
    s.SelectAll(s.Polyline({p, q}));
    s.Select(7, 0);
    s.Select(-1, 0);
    s.Run();
    EXPECT_EQ(s.OutCurves(), (std::vector<Cps>{{kQ, kP}}));
}

// The join stage's overlay: the unselected segments of its source's curves
// as dots 40 pixels apart.
TYPED_TEST(JoinNurbsT, JoinStageDotsItsUnselectedSegments)
{
    using T = TypeParam;
    JoinScene<T> s;
    const int cur = s.Polyline({s.P(0, 0), s.P(100, 0), s.P(200, 0)});
    s.Select(cur, 0);
    s.src.AllocPntTopo();
    JoinEtpNurbs<T> stage(s.src, s.sel);
    RecordingViewport vp;
    stage.Draw(vp, 0);
    ASSERT_FALSE(vp.pnts.empty());
    for (const RecordingViewport::Pnt& d : vp.pnts) {
        EXPECT_GE(d.p.x, 100.0 - 1e-9);
        EXPECT_EQ(d.size, 0);
        EXPECT_EQ(d.colour, 1);
    }
    EXPECT_GE(vp.pnts.size(), 2u) << "100 pixels at about 40 apart";
}

TEST(JoinNurbs, RegisteredWithCellAsParent)
{
    for (std::uint64_t key : {0x1beddb86d5acc918u, 0x9e0c18518678a43eu}) {
        std::unique_ptr<Cell> made(Cell::Create(key));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), key);
        EXPECT_EQ(made->ParentSKey(), 0x002531b29ce02fc7u);
        EXPECT_FALSE(Cell::IsInherited(key, CellKey::EDITNURBD));
    }
    EXPECT_STREQ(JoinNurbs<double>().CellName(), "JOINNURBD");
    EXPECT_STREQ(JoinNurbs<float>().CellName(), "JOINNURBF");
}

TEST(JoinNurbs, LaterSelectionReplacesTheEarlierAndOptionIsFollowed)
{
    JoinNurbs<double> ed;
    EtpsCell first;
    DynamicArray<EdgTopo> etps;
    etps.AddItemToArray(EdgTopo(0, 0, 0), 4);
    etps.AddItemToArray(EdgTopo(1, 0, 0), 4);
    first.SetEtps(etps);
    ed.Processing(first);
    EtpsCell second;
    etps.Reset(1);
    second.SetEtps(etps);
    ed.Processing(second);
    EXPECT_EQ(ed.m_sel.Count(), 1);

    {
        JoinOpt opt;
        ed.Processing(opt);
        EXPECT_EQ(ed.m_optSL.ObjP(), &opt);
    }
    EXPECT_TRUE(ed.m_optSL.IsEmpty()) << "the option went with its owner";
}

TEST(JoinNurbsDeathTest, MisuseStops)
{
    JoinScene<double> s;
    s.SelectAll(s.Polyline({s.P(0, 0), s.P(1, 0)}));
    EXPECT_ASRT(s.ed.OutNurbs(), "OutNurbs", "m_last_objSL");

    JoinNurbs<double> no_opt;
    no_opt.Processing(s.src);
    no_opt.IniThresh(0.1);
    EXPECT_ASRT(no_opt.Alloc(), "Obj", "ex_ref != __null");
    EXPECT_ASRT(no_opt.Processing(s.src), "Processing", "!m_nurbs");

    s.Run();
    EXPECT_ASRT(s.ed.Alloc(), "MoveObj", "m_obj==__null");
}

} // namespace JoinNurbs_test
