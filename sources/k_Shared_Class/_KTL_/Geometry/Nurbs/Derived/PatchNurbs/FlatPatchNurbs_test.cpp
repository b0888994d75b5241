#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"

namespace FlatPatchNurbs_test {

using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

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

// The flat patch. Sketches lie in the X-Z plane (y = 0 unless given), which
// the default "Axis" 1 sees with its normal along +Y.
template <class T>
class FlatPatch : public ::testing::Test {
protected:
    int Pnt(double x, double z, double y = 0)
    {
        return m_src.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(z)));
    }
    // A curve of one line between two new points; its element index.
    int Line(const Vec3<double>& a, const Vec3<double>& b)
    {
        const int i = Pnt(a.x, a.z, a.y);
        const int j = Pnt(b.x, b.z, b.y);
        return m_src.MoveElem(orbak_testing::NewCurve(m_src.PntsM(), {NewLine(m_src.Pnts(), i, j)}), 8);
    }
    // One closed curve of four lines round the square of side 2r centred at
    // (c, c); its element index.
    int Square(double r, double c = 0)
    {
        const int a = Pnt(c - r, c - r);
        const int b = Pnt(c + r, c - r);
        const int d = Pnt(c + r, c + r);
        const int e = Pnt(c - r, c + r);
        const Points<T>& p = m_src.Pnts();
        return m_src.MoveElem(orbak_testing::NewCurve(m_src.PntsM(), {NewLine(p, a, b), NewLine(p, b, d),
                                                                       NewLine(p, d, e), NewLine(p, e, a)}),
                              8);
    }
    // A rational quadratic circle of radius r about the origin, one segment.
    int Circle(double r)
    {
        const double xz[8][2] = {{r, 0}, {r, r}, {0, r}, {-r, r}, {-r, 0}, {-r, -r}, {0, -r}, {r, -r}};
        const int b = m_src.Pnts().PntsArray().Count();
        for (const auto& q : xz)
            Pnt(q[0], q[1]);
        const double w = std::sqrt(0.5);
        return m_src.MoveElem(
            orbak_testing::NewCurve(m_src.PntsM(), {NewNurbs(m_src.Pnts(), {b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6,
                                                                            b + 7, b},
                                                             2, {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1},
                                                             {1, w, 1, w, 1, w, 1, w, 1})}),
            8);
    }
    void Select(int elemI, int edgI) { m_sel.m_etps.AddItemToArray(EdgTopo(elemI, 0, edgI), 8); }
    void SelectAll(int elemI)
    {
        for (int e = 0; e < m_src.Elem(elemI).EdgCount(0); e++)
            Select(elemI, e);
    }

    FlatPatchNurbs<T>& Run(double thresh = 1e-3)
    {
        m_ed = std::make_unique<FlatPatchNurbs<T>>();
        m_ed->IniThresh(T(thresh));
        m_ed->Processing(m_opt);
        m_ed->Processing(m_sel);
        m_ed->Processing(m_src);
        m_ed->Alloc();
        for (int i = 0; i < m_ed->ElemCount(); i++)
            ExpectPatch(i);
        return *m_ed;
    }
    // Every patch is a flat surface on the editor's store that answers
    // anticlockwise, its normal along the plane's normal, boxed.
    void ExpectPatch(int i) const
    {
        const Element<T>& e = m_ed->Elem(i);
        ASSERT_EQ(e.Type().e, 5) << i;
        EXPECT_EQ(e.Orient().e, 1) << i;
        EXPECT_TRUE(e.Pnts().IsThisPoints(m_ed->Pnts())) << i;
        EXPECT_TRUE(e.Box().IsActive()) << i;
    }
    const FlatSurface<T>& Patch(int i) const { return static_cast<const FlatSurface<T>&>(m_ed->Elem(i)); }
    // The segment count of each boundary curve of patch i.
    std::vector<int> Bounds(int i) const
    {
        std::vector<int> n;
        for (int c = 0; c < Patch(i).m_cur.Count(); c++)
            n.push_back(Patch(i).Cur(c).SegCount());
        return n;
    }
    Vec3<T> Normal(int i) const
    {
        Vec3<T> n;
        EXPECT_TRUE(Patch(i).CalcNorm(n));
        return n;
    }

    Nurbs<T> m_src;
    FlatPatchOpt m_opt;
    EtpsCell m_sel;
    std::unique_ptr<FlatPatchNurbs<T>> m_ed;
};

TYPED_TEST_SUITE(FlatPatch, RealTypes);

// Codes that name no plane take plane 1, and so do the negative ones that
// wrap onto it or onto them.
TYPED_TEST(FlatPatch, TheSquareIsTurnedTowardsTheAxisNormal)
{
    struct Case {
        int axis;
        double ny;
    };
    const Case cases[] = {{1, 1}, {4, -1}, {-7, 1}, {-4, -1}, {-9, 1}, {6, 1}, {7, 1}};
    for (const Case& c : cases) {
        this->m_sel.m_etps.Reset();
        this->SelectAll(this->Square(1));
        this->m_opt.AxisM().m_value = c.axis;
        FlatPatchNurbs<TypeParam>& ed = this->Run();
        ASSERT_EQ(ed.ElemCount(), 1) << c.axis;
        EXPECT_EQ(this->Bounds(0), std::vector<int>{4}) << c.axis;
        const Vec3<TypeParam> n = this->Normal(0);
        EXPECT_NEAR(double(n.x), 0, 1e-6) << c.axis;
        EXPECT_NEAR(double(n.y), c.ny, 1e-6) << c.axis;
        EXPECT_NEAR(double(n.z), 0, 1e-6) << c.axis;
        // The patch's points are copies: four corners, none bound to the host.
        ASSERT_EQ(ed.Pnts().PntsArray().Count(), 4) << c.axis;
        for (int p = 0; p < 4; p++) {
            EXPECT_TRUE(ed.Pnts().PntsArray().Get(p).IsNew()) << c.axis;
            EXPECT_FALSE(ed.Pnts().PntsArray().Get(p).IsPlatfPnt()) << c.axis;
        }
        EXPECT_TRUE(ed.m_edit_elemI.IsEmpty());
    }
}

// Host points are let go of: the patch's corners are new points.
TYPED_TEST(FlatPatch, HostPointsBecomeNewPoints)
{
    this->SelectAll(this->Square(1));
    for (int p = 0; p < 4; p++) {
        Pnt<TypeParam>& rec = this->m_src.PntsM().PntsArrayM().GetM(p);
        rec.m_state = 1;
        rec.m_platf_pnt = 10 + p;
    }
    FlatPatchNurbs<TypeParam>& ed = this->Run();
    ASSERT_EQ(ed.ElemCount(), 1);
    for (int p = 0; p < ed.Pnts().PntsArray().Count(); p++) {
        EXPECT_TRUE(ed.Pnts().PntsArray().Get(p).IsNew()) << p;
        EXPECT_FALSE(ed.Pnts().PntsArray().Get(p).IsPlatfPnt()) << p;
    }
    EXPECT_EQ(this->m_src.Pnts().PntsArray().Get(0).m_platf_pnt, 10);
}

TYPED_TEST(FlatPatch, AnEdgeChosenTwiceBoundsThePatchOnce)
{
    const int sq = this->Square(1);
    this->Select(sq, 2);
    this->SelectAll(sq);
    this->Select(sq, 0);
    FlatPatchNurbs<TypeParam>& ed = this->Run();
    ASSERT_EQ(ed.ElemCount(), 1);
    EXPECT_EQ(this->Bounds(0), std::vector<int>{4});
}

// Four separate lines round a square, one corner moved: ends within the
// tolerance in every coordinate weld, a gap beyond it in any one leaves the
// loop open and makes no patch.
TYPED_TEST(FlatPatch, CornersWeldWithinTheTolerancePerCoordinate)
{
    struct Case {
        Vec3<double> gap;
        int patches;
    };
    const double t = 0.01;
    const Case cases[] = {{{0.009, 0.009, 0.009}, 1}, {{0.011, 0, 0}, 0}, {{0, 0.011, 0}, 0}, {{0, 0, 0.011}, 0}};
    for (const Case& c : cases) {
        this->m_src.~Nurbs();
        new (&this->m_src) Nurbs<TypeParam>();
        this->m_sel.m_etps.Reset();
        const Vec3<double> a(0, 0, 0), b(1, 0, 0), d(1, 0, 1), e(0, 0, 1);
        this->Select(this->Line(a, b), 0);
        this->Select(this->Line(b, d), 0);
        this->Select(this->Line(d, e), 0);
        this->Select(this->Line(e, a + c.gap), 0);
        FlatPatchNurbs<TypeParam>& ed = this->Run(t);
        ASSERT_EQ(ed.ElemCount(), c.patches) << c.gap.x << " " << c.gap.y << " " << c.gap.z;
        if (c.patches == 1) {
            EXPECT_EQ(this->Bounds(0), std::vector<int>{4});
        }
    }
}

TYPED_TEST(FlatPatch, ACircleInASquareIsAHoleAndWithoutTheHoleRuleADiscToo)
{
    for (int holes = 0; holes < 2; holes++) {
        this->m_src.~Nurbs();
        new (&this->m_src) Nurbs<TypeParam>();
        this->m_sel.m_etps.Reset();
        this->SelectAll(this->Square(2));
        this->Select(this->Circle(1), 0);
        this->m_opt.HolesM().m_value = holes;
        FlatPatchNurbs<TypeParam>& ed = this->Run();
        ASSERT_EQ(ed.ElemCount(), holes == 0 ? 2 : 1) << holes;
        // The square with the circle as its hole, then the disc.
        EXPECT_EQ(this->Bounds(0), (std::vector<int>{4, 1})) << holes;
        if (holes == 0) {
            EXPECT_EQ(this->Bounds(1), std::vector<int>{1});
            EXPECT_NEAR(double(this->Patch(1).Box().m_max.x), 1, 1e-6);
        }
        for (int i = 0; i < ed.ElemCount(); i++)
            EXPECT_NEAR(double(this->Normal(i).y), 1, 1e-6) << holes << " " << i;
    }
}

TYPED_TEST(FlatPatch, NestedSquaresWithTheHoleRuleLeaveTheMiddleRingOpen)
{
    for (double r : {3.0, 2.0, 1.0})
        this->SelectAll(this->Square(r));
    this->m_opt.HolesM().m_value = 1;
    FlatPatchNurbs<TypeParam>& ed = this->Run();
    ASSERT_EQ(ed.ElemCount(), 2);
    EXPECT_EQ(this->Bounds(0), (std::vector<int>{4, 4}));
    EXPECT_NEAR(double(this->Patch(0).Box().m_max.x), 3, 1e-6);
    EXPECT_NEAR(double(this->Patch(0).Cur(1).Box().m_max.x), 2, 1e-6);
    EXPECT_EQ(this->Bounds(1), std::vector<int>{4});
    EXPECT_NEAR(double(this->Patch(1).Box().m_max.x), 1, 1e-6);
}

// A line hanging into the square from a corner is walked out and back and
// bounds nothing.
TYPED_TEST(FlatPatch, ADanglingEdgeChangesNothing)
{
    this->SelectAll(this->Square(1));
    this->Select(this->Line(Vec3<double>(-1, 0, -1), Vec3<double>(0, 0, 0)), 0);
    FlatPatchNurbs<TypeParam>& ed = this->Run();
    ASSERT_EQ(ed.ElemCount(), 1);
    EXPECT_EQ(this->Bounds(0), std::vector<int>{4});
}

// The edges of a flat surface bound a patch as curve edges do, and only the
// curves are listed for removal, each once, ascending.
TYPED_TEST(FlatPatch, RemCurListsTheChosenCurvesOnceAndNoSurface)
{
    const int sq = this->Square(1);
    FlatSurface<TypeParam>* sur = new FlatSurface<TypeParam>(this->m_src.PntsM());
    sur->m_cur.m_array = MoveItemToCont(sur->m_cur.m_array, sur->m_cur.m_count, sur->m_cur.m_count_mem,
                                        static_cast<BaseCurve<TypeParam>*>(this->m_src.Elem(sq).Clone(this->m_src.PntsM())), 1);
    sur->RefreshBox();
    const int fs = this->m_src.MoveElem(sur, 8);
    const int other = this->Line(Vec3<double>(5, 0, 5), Vec3<double>(6, 0, 5));
    for (int remcur = 0; remcur < 2; remcur++) {
        this->m_sel.m_etps.Reset();
        this->Select(other, 0);
        this->SelectAll(fs);
        this->Select(other, 0);
        this->Select(sq, 1);
        this->Select(other, 0);
        this->m_opt.RemCurM().m_value = remcur;
        FlatPatchNurbs<TypeParam>& ed = this->Run();
        ASSERT_EQ(ed.ElemCount(), 1) << remcur;
        EXPECT_EQ(this->Bounds(0), std::vector<int>{4});
        const std::vector<int> want = remcur ? std::vector<int>{sq, other} : std::vector<int>{};
        EXPECT_EQ(std::vector<int>(ed.m_edit_elemI.m_array, ed.m_edit_elemI.m_array + ed.m_edit_elemI.Count()), want)
            << remcur;
    }
}

TYPED_TEST(FlatPatch, NoEdgesGiveAnEmptyResult)
{
    this->Square(1);
    EXPECT_EQ(this->Run().ElemCount(), 0);
}

// Editor frame

TYPED_TEST(FlatPatch, MadeByKeyEmptyUnderTheEditFrame)
{
    const std::uint64_t key = sizeof(TypeParam) == 8 ? 0xab3a55346e58ab1bu : 0x2edb96e33d8cc63du;
    const std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(
        key, sizeof(TypeParam) == 8 ? "FLATPATCHD" : "FLATPATCHF", EditNurbs<TypeParam>::CellSKeyStat());
    ASSERT_NE(cell, nullptr);
    const FlatPatchNurbs<TypeParam>& ed = static_cast<const FlatPatchNurbs<TypeParam>&>(*cell);
    EXPECT_EQ(ed.m_nurbs, nullptr);
    EXPECT_TRUE(ed.m_opt.IsEmpty());
    EXPECT_TRUE(ed.m_sel.IsEmpty());
    EXPECT_EQ(ed.m_loop_nurbs.ElemCount(), 0);
    EXPECT_TRUE(ed.m_merged_nurbs.IsEmpty());
}

// A later selection replaces the earlier one; the option cell is held, not
// copied, and a second one replaces the first; an editor is no source.
TYPED_TEST(FlatPatch, ProcessingTakesEachInput)
{
    FlatPatchNurbs<TypeParam> ed;
    EtpsCell first;
    first.m_etps.AddItemToArray(EdgTopo(0, 0, 0), 4);
    first.m_etps.AddItemToArray(EdgTopo(0, 0, 1), 4);
    EXPECT_TRUE(ed.Processing(first).IsEmpty());
    EtpsCell second;
    second.m_etps.AddItemToArray(EdgTopo(3, 0, 2), 4);
    ed.Processing(second);
    ASSERT_EQ(ed.m_sel.Count(), 1);
    EXPECT_EQ(ed.m_sel.Get(0).ElemI, 3);
    EXPECT_EQ(ed.m_sel.Get(0).EdgI, 2);

    ed.Processing(this->m_opt);
    EXPECT_EQ(ed.m_opt.ObjP(), &this->m_opt);
    ed.Processing(this->m_opt);
    EXPECT_EQ(ed.m_opt.ObjP(), &this->m_opt);
    FlatPatchOpt other;
    ed.Processing(other);
    EXPECT_EQ(ed.m_opt.ObjP(), &other);

    FlatPatchNurbs<TypeParam> not_a_source;
    ed.Processing(not_a_source);
    EXPECT_EQ(ed.m_nurbs, nullptr);
    ed.Processing(this->m_src);
    EXPECT_EQ(ed.m_nurbs, &this->m_src);
}

TYPED_TEST(FlatPatch, VaultRecordsTheEdit)
{
    this->SelectAll(this->Square(1));
    this->m_opt.AxisM().m_value = 4;
    FlatPatchNurbs<TypeParam>& ed = this->Run(0.25);
    std::unique_ptr<Cell> cell(ed.Vault());
    ASSERT_NE(cell, nullptr);
    const VaultObj& v = static_cast<const VaultObj&>(*cell);
    EXPECT_EQ(v.m_edit_skey, ed.CellSKey());
    EXPECT_EQ(v.m_opt_skey, CellKey::FlatPatchOpt);
    EXPECT_EQ(v.m_sel_skey, CellKey::EtpsCell);
    EXPECT_EQ(v.m_thresh, 0.25);
    const FlatPatchOpt& opt = static_cast<const FlatPatchOpt&>(v.m_opt.Obj());
    EXPECT_NE(&opt, &this->m_opt);
    EXPECT_EQ(opt.Axis().m_value, 4);
    EXPECT_EQ(static_cast<const EtpsCell&>(v.m_sel.Obj()).Etps().Count(), 4);
    EXPECT_EQ(static_cast<const Nurbs<TypeParam>&>(v.m_src.Obj()).ElemCount(), 1);
    const Nurbs<TypeParam>& res = static_cast<const Nurbs<TypeParam>&>(v.m_res.Obj());
    ASSERT_EQ(res.ElemCount(), 1);
    EXPECT_EQ(res.Elem(0).Type().e, 5);
}

TEST(FlatPatchDeath, ThePreconditionsStop)
{
    Nurbs<double> src;
    FlatPatchOpt opt;
    {
        FlatPatchNurbs<double> ed;
        ed.Processing(opt);
        EXPECT_ASRT(ed.AllocFlatPatch(1e-3), "SrcNurbs", "m_nurbs");
    }
    {
        FlatPatchNurbs<double> ed;
        ed.Processing(src);
        EXPECT_ASRT(ed.AllocFlatPatch(1e-3), "operator->", "ObjP()");
        ed.IniThresh(1e-3);
        EXPECT_ASRT(ed.Vault(), "operator->", "ObjP()");
    }
    {
        FlatPatchNurbs<double> ed;
        ed.Processing(src);
        ed.Processing(opt);
        EXPECT_ASRT(ed.Alloc(), "Thresh", "m_thresh>0");
        EXPECT_ASRT(ed.Vault(), "Thresh", "m_thresh>0");
        ed.AllocFlatPatch(1e-3);
        EXPECT_ASRT(ed.AllocFlatPatch(1e-3), "MoveObj", "m_obj==__null");
    }
    {
        FlatPatchOpt fresh;
        fresh.HCell::TagsM().DeleteItems();
        EXPECT_ASRT(fresh.AxisCode(), "AxisTag", "\"AllocTags() was not called!\" && TAGS_BLOCK_INDEX_60 < Tags().Count()");
    }
}

} // namespace FlatPatchNurbs_test
