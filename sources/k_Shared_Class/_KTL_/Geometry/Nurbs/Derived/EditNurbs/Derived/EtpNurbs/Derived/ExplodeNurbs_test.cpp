#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeNurbs.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace ExplodeNurbs_test {

using orbak_testing::NewLine;
using orbak_testing::NewQuad;

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

TEST(ExplodeNurbs, RegisteredUnderItsKeys)
{
    struct Case {
        std::uint64_t key, parent, edit, nurbs;
        const char* name;
    } cases[] = {
        {0x749ee8a0c04116b7, CellKey::ETPNURBD, CellKey::EDITNURBD, CellKey::NURBSD, "EXPLNURBD"},
        {0xf17f2b7793957b91, CellKey::ETPNURBF, CellKey::EDITNURBF, CellKey::NURBSF, "EXPLNURBF"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(c.key, c.name, c.parent);
        ASSERT_NE(cell, nullptr) << c.name;
        for (std::uint64_t base : {c.parent, c.edit, c.nurbs})
            EXPECT_TRUE(Cell::IsInherited(c.key, base)) << c.name;
    }
}

// A source, an option and a selection, and the editor they go to.
template <class T>
class ExplodeScene {
public:
    int AddPnt(double x, double y) { return m_src.PntsM().AddPnt(Vec3<T>(T(x), T(y), 0)); }
    int Add(Element<T>* elem) { return m_src.MoveElem(elem, 4); }
    // A polyline through the points from first on, closed back to first when asked.
    int AddPolyline(int first, int pnts, bool closed)
    {
        DynamicArray<int> indices;
        for (int i = 0; i < pnts; i++)
            indices.AddItemToArray(first + i, 8);
        NurbsCurve<T>* cur = new NurbsCurve<T>(m_src.PntsM());
        cur->AllocPolyLine(indices, closed);
        return Add(cur);
    }
    void Select(int elemI, int edgI) { m_sel.m_etps.AddItemToArray(EdgTopo(elemI, 0, edgI), 4); }

    ExplodeNurbs<T>& Run(int mode, bool with_opt = true)
    {
        m_opt.ExplCurToM() = mode;
        m_ex.Processing(m_src);
        if (with_opt)
            m_ex.Processing(m_opt);
        m_ex.Processing(m_sel);
        m_ex.Alloc();
        return m_ex;
    }

    // The new index of every reference of result element e, in walk order.
    std::vector<int> Indices(int e) const
    {
        std::vector<int> out;
        const Element<T>& elem = m_ex.Elem(e);
        PntTopo pt;
        do
            out.push_back(elem.Pnt(pt));
        while (elem.IterPnt(pt));
        return out;
    }
    std::vector<int> Counts() const
    {
        const DynamicArray<int>& c = m_ex.m_remap.Obj().m_oldpnt_explcount;
        return std::vector<int>(c.m_array, c.m_array + c.Count());
    }
    // The result's stores are exactly as large as reserved.
    void ExpectStoresFull() const
    {
        EXPECT_EQ(m_ex.Pnts().Count(), m_ex.Pnts().CountMem());
        EXPECT_EQ(m_ex.Pnts().Uv().Count(), m_ex.Pnts().Uv().CountMem());
    }

    Nurbs<T> m_src;
    ExplodeOpt m_opt;
    EtpsCell m_sel;
    ExplodeNurbs<T> m_ex;
};

template <class T>
class Explode : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Explode, RealTypes);

struct CurveCase {
    int segs;
    bool closed;
    int selected;
    int mode;
    std::vector<int> piece_segs;
    int first_start;  // the source point the first piece starts at
};

// The source has no point topology: the editor builds it for the curve step.
TYPED_TEST(Explode, CurvesOnASourceWithoutTopologyCutAsTheModeSays)
{
    const CurveCase cases[] = {
        {5, false, 2, 0, {3, 2}, 0},       {5, false, 2, 1, {2, 1, 2}, 0}, {5, false, 2, 2, {1, 1, 1, 1, 1}, 0},
        {5, false, 2, 3, {5}, 0},          {4, true, 0, 1, {3, 1}, 1},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.closed ? " closed" : " open"));
        ExplodeScene<TypeParam> s;
        const int pnts = c.closed ? c.segs : c.segs + 1;
        for (int i = 0; i < pnts; i++)
            s.AddPnt(i, i % 2);
        // An element before the curve, which the result leaves out.
        s.AddPnt(9, 9);
        s.AddPnt(10, 9);
        s.Add(new NurbsCurve<TypeParam>(s.m_src.PntsM(), NewLine(s.m_src.Pnts(), pnts, pnts + 1)));
        s.AddPolyline(0, pnts, c.closed);
        s.m_src.ElemM(1).m_tag = 3;
        s.Select(1, c.selected);
        ASSERT_FALSE(s.m_src.Pnts().IsTopo());
        const ExplodeNurbs<TypeParam>& ex = s.Run(c.mode);
        EXPECT_TRUE(s.m_src.Pnts().IsTopo());

        ASSERT_EQ(ex.ElemCount(), int(c.piece_segs.size()));
        int refs = 0;
        for (int e = 0; e < ex.ElemCount(); e++) {
            EXPECT_EQ(ex.CurC(e).SegCount(), c.piece_segs[e]) << e;
            EXPECT_EQ(ex.Elem(e).m_src_elemI, e);
            EXPECT_EQ(ex.Elem(e).m_tag, 3);
            refs += ex.CurC(e).SegCount() + 1;
        }
        // Every piece has points of its own.
        EXPECT_EQ(ex.Pnts().Count(), refs);
        EXPECT_EQ(ex.Pnts().PntsArray().Get(s.Indices(0)[0]).m_pos.x, TypeParam(c.first_start));
        s.ExpectStoresFull();
    }
}

TYPED_TEST(Explode, TheSelectedSegmentGoesToTheResultsSelection)
{
    ExplodeScene<TypeParam> s;
    for (int i = 0; i < 6; i++)
        s.AddPnt(i, 0);
    s.AddPolyline(0, 6, false);
    s.Select(0, 2);
    const ExplodeNurbs<TypeParam>& ex = s.Run(0);
    ASSERT_EQ(ex.OutEtp().Count(), 1);
    const EdgTopo& out = ex.OutEtp().Get(0);
    EXPECT_EQ(out.ElemI, 0);
    EXPECT_EQ(out.Ih, 0);
    EXPECT_EQ(out.EdgI, 2);
    EXPECT_TRUE(out.Orient().IsErr());
    EXPECT_EQ(s.Counts(), (std::vector<int>{1, 1, 1, 2, 1, 1}));
}

// Two quads side by side: A = 0 1 4 3, B = 1 2 5 4, sharing A's edge 1 (B's
// edge 3). Points 1 and 4 carry a UV entry each.
template <class T>
void AddTwoQuads(ExplodeScene<T>& s)
{
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            s.AddPnt(x, y);
    for (int p : {1, 4}) {
        DynamicArray<PntUv<T>>& uv = s.m_src.PntsM().UvM();
        uv.AddItemToArray(PntUv<T>{0, T(p), T(p)}, 2);
        s.m_src.PntsM().PntsArrayM().GetM(p).m_cuv = Interval1D(uv.Count() - 1, 1);
    }
    s.Add(NewQuad(s.m_src.PntsM(), 0, 1, 4, 3));
    s.Add(NewQuad(s.m_src.PntsM(), 1, 2, 5, 4));
    s.m_src.AllocPntTopo();
}

TYPED_TEST(Explode, SurfacesAcrossASelectedEdgeGetTheirOwnPoints)
{
    using T = TypeParam;
    ExplodeScene<T> s;
    AddTwoQuads(s);
    s.Select(0, 1);
    orbak_testing::RecordingViewport before;
    s.m_ex.Draw(before, 0);
    EXPECT_TRUE(before.pnts.empty() && before.texts.empty());

    const ExplodeNurbs<T>& ex = s.Run(0);
    ASSERT_EQ(ex.ElemCount(), 2);
    EXPECT_EQ(ex.Pnts().Count(), 8);
    const std::vector<int> a = s.Indices(0);
    const std::vector<int> b = s.Indices(1);
    EXPECT_NE(a[1], b[0]);
    EXPECT_NE(a[2], b[3]);
    EXPECT_EQ(ex.Pnts().PntsArray().Get(a[1]).m_pos, ex.Pnts().PntsArray().Get(b[0]).m_pos);
    EXPECT_EQ(s.Counts(), (std::vector<int>{1, 2, 1, 1, 2, 1}));
    EXPECT_EQ(ex.Pnts().Uv().Count(), 2);
    s.ExpectStoresFull();

    orbak_testing::RecordingViewport vp;
    vp.SetPixSize(0.5);
    ex.Draw(vp, 0);
    ASSERT_EQ(vp.pnts.size(), 2u);
    ASSERT_EQ(vp.texts.size(), 2u);
    const double xs[] = {1, 1};
    const double ys[] = {0, 1};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(vp.pnts[i].p, Vec3<double>(xs[i], ys[i], 0));
        EXPECT_EQ(vp.pnts[i].size, 2);
        EXPECT_EQ(vp.pnts[i].colour, 1);
        // Ten pixel rows less, which a host screen shows higher.
        EXPECT_EQ(vp.texts[i].p, vp.WorldToPix(Vec3<double>(xs[i], ys[i], 0)) - Vec2<int>(0, 10));
        EXPECT_EQ(vp.texts[i].text, "2");
        EXPECT_EQ(vp.texts[i].colour, 1);
    }
}

// Surfaces alone: the option is never read.
TYPED_TEST(Explode, AnUnselectedSharedEdgeStaysShared)
{
    ExplodeScene<TypeParam> s;
    AddTwoQuads(s);
    s.Select(0, 0);
    const ExplodeNurbs<TypeParam>& ex = s.Run(0, false);
    ASSERT_EQ(ex.ElemCount(), 2);
    EXPECT_EQ(ex.Pnts().Count(), 6);
    const std::vector<int> a = s.Indices(0);
    const std::vector<int> b = s.Indices(1);
    EXPECT_EQ(a[1], b[0]);
    EXPECT_EQ(a[2], b[3]);
    s.ExpectStoresFull();
    orbak_testing::RecordingViewport vp;
    ex.Draw(vp, 0);
    EXPECT_TRUE(vp.pnts.empty() && vp.texts.empty());
}

// Quad 0 1 3 2 and a line from its point 1 to point 4.
template <class T>
void AddQuadAndLine(ExplodeScene<T>& s)
{
    s.AddPnt(0, 0);
    s.AddPnt(1, 0);
    s.AddPnt(0, 1);
    s.AddPnt(1, 1);
    s.AddPnt(2, -1);
    s.Add(NewQuad(s.m_src.PntsM(), 0, 1, 3, 2));
    s.Add(new NurbsCurve<T>(s.m_src.PntsM(), NewLine(s.m_src.Pnts(), 1, 4)));
}

TYPED_TEST(Explode, ACurveAndASurfaceSharingAPointGetSeparatePoints)
{
    using T = TypeParam;
    ExplodeScene<T> s;
    AddQuadAndLine(s);
    s.m_src.AllocPntTopo();
    s.Select(0, 0);
    s.Select(1, 0);
    const ExplodeNurbs<T>& ex = s.Run(0);
    ASSERT_EQ(ex.ElemCount(), 2);
    EXPECT_EQ(ex.Elem(1).Type().e, 1);
    EXPECT_EQ(ex.Pnts().Count(), 6);
    EXPECT_NE(s.Indices(0)[1], s.Indices(1)[0]);
    EXPECT_EQ(s.Counts()[1], 2);

    // A curve selection alone brings in no neighbour.
    ExplodeScene<T> alone;
    AddQuadAndLine(alone);
    alone.Select(1, 0);
    const ExplodeNurbs<T>& one = alone.Run(0);
    ASSERT_EQ(one.ElemCount(), 1);
    EXPECT_EQ(one.Elem(0).Type().e, 1);
    EXPECT_EQ(one.Pnts().Count(), 2);
}

// A grid surface holds more references than edge incidences: its inner
// points. A source of one 5 x 5 net has 20 incidences and 25 references.
TYPED_TEST(Explode, AGridSurfaceWithInnerPointsExplodes)
{
    using T = TypeParam;
    ExplodeScene<T> s;
    const std::vector<double> knots = {0, 0, 1, 2, 3, 4, 4};
    s.Add(orbak_testing::NewNurbsSurface<T>(
        s.m_src.PntsM(), 1, knots, 1, knots, [](int i, int j) { return Vec3<T>(T(i), T(j), 0); },
        [](int, int) { return 1.0; }));
    s.m_src.AllocPntTopo();
    ASSERT_EQ(s.m_src.Pnts().Pt().Count(), 20);
    s.Select(0, 0);
    const ExplodeNurbs<T>& ex = s.Run(0, false);
    ASSERT_EQ(ex.ElemCount(), 1);
    EXPECT_EQ(ex.Pnts().Count(), 25);
    const std::vector<int> idx = s.Indices(0);
    for (int k = 0; k < 25; k++)
        EXPECT_EQ(ex.Pnts().PntsArray().Get(idx[k]).m_pos, s.m_src.Pnts().PntsArray().Get(k).m_pos) << k;
    s.ExpectStoresFull();
}

TYPED_TEST(Explode, TheVaultCopiesTheOptionTheSelectionAndBothObjects)
{
    using T = TypeParam;
    ExplodeScene<T> s;
    AddTwoQuads(s);
    s.Select(0, 1);
    s.m_ex.IniThresh(T(0.25));
    const ExplodeNurbs<T>& ex = s.Run(2);
    std::unique_ptr<Cell> cell(ex.Vault());
    const VaultObj& vault = static_cast<const VaultObj&>(*cell);
    EXPECT_EQ(vault.m_thresh, 0.25);
    EXPECT_EQ(vault.m_edit_skey, ex.CellSKey());
    EXPECT_EQ(vault.m_opt_skey, CellKey::ExplodeOpt);
    EXPECT_EQ(vault.m_sel_skey, CellKey::EtpsCell);
    EXPECT_NE(&vault.m_opt.Obj(), &s.m_opt);
    EXPECT_EQ(static_cast<const ExplodeOpt&>(vault.m_opt.Obj()).ExplCurTo().Get(), 2);
    EXPECT_EQ(static_cast<const EtpsCell&>(vault.m_sel.Obj()).Etps().Count(), 1);
    EXPECT_EQ(static_cast<const Nurbs<T>&>(vault.m_src.Obj()).Pnts().Count(), 6);
    EXPECT_EQ(static_cast<const Nurbs<T>&>(vault.m_res.Obj()).Pnts().Count(), 8);
}

TYPED_TEST(Explode, ALaterOptionMessageReplacesTheEarlierOne)
{
    ExplodeScene<TypeParam> s;
    ExplodeOpt other;
    s.m_ex.Processing(s.m_opt);
    s.m_ex.Processing(other);
    EXPECT_EQ(&s.m_ex.m_opt.Obj(), &other);
}

TYPED_TEST(Explode, ACurveNeedsTheOption)
{
    ExplodeScene<TypeParam> s;
    s.AddPnt(0, 0);
    s.AddPnt(1, 0);
    s.AddPolyline(0, 2, false);
    s.Select(0, 0);
    EXPECT_ASRT(s.Run(0, false), "Obj", "ex_ref != __null");
}

} // namespace ExplodeNurbs_test
