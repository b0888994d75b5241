// The refine editor end to end: a source object of curves, a Bezier surface
// and a flat surface, refine data and options through Processing, Alloc,
// then the result, the overlay and the vault.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"
#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace RefineNurbsEdit_scenario_test {

using orbak_testing::Exported;
using orbak_testing::FillKnotVector;
using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

template <class T>
class RefineEdit : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefineEdit, RealTypes);

// The element indices of the source.
constexpr int kA = 0;     // a quadratic over 0 0 0 .5 1 1 1, then a line
constexpr int kB = 1;     // a quadratic over 0 0 0 1 2 2 2, beside A
constexpr int kC = 2;     // a quadratic of three points over [0, 1]
constexpr int kGrid = 3;  // a biquadratic Bezier surface over 0 0 0 .5 1 1 1 both ways
constexpr int kFlat = 4;  // a square of four quadratics over [0, 1]

template <class T>
int P(Points<T>& store, double x, double y, double z)
{
    return store.AddPnt(Vec3<T>(T(x), T(y), T(z)));
}

template <class T>
struct Source {
    Source()
    {
        Points<T>& s = obj.PntsM();
        const int a0 = P(s, 0, 0, 0), a1 = P(s, 1, 1, 0), a2 = P(s, 2, 1, 0), a3 = P(s, 3, 0, 0), a4 = P(s, 4, 0, 0);
        obj.MoveElem(NewCurve<T>(s, {NewNurbs<T>(s, {a0, a1, a2, a3}, 2, {0, 0, 0, 0.5, 1, 1, 1}),
                                     NewLine<T>(s, a3, a4)}),
                     8);
        const int b0 = P(s, 0, 0, 1), b1 = P(s, 1, 1, 1), b2 = P(s, 2, 1, 1), b3 = P(s, 3, 0, 1);
        obj.MoveElem(NewCurve<T>(s, {NewBezier<T>(s, {b0, b1, b2, b3}, 2, {0, 0, 0, 1, 2, 2, 2})}), 8);
        const int c1 = P(s, 1.5, 2, 1);
        obj.MoveElem(NewCurve<T>(s, {NewBezier<T>(s, {b0, c1, b3}, 2, {0, 0, 0, 1, 1, 1})}), 8);
        obj.MoveElem(orbak_testing::NewBezierSurface<T>(
                         s, 2, {0, 0, 0, 0.5, 1, 1, 1}, 2, {0, 0, 0, 0.5, 1, 1, 1},
                         [](int i, int j) { return Vec3<T>(T(i), T(j), T(0.1) * T(i * j)); }),
                     8);
        FlatSurface<T>* flat = new FlatSurface<T>(s);
        const double cx[4] = {0, 2, 2, 0};
        const double cy[4] = {0, 0, 2, 2};
        int corner[4];
        int mid[4];
        for (int i = 0; i < 4; i++)
            corner[i] = P(s, cx[i], cy[i], 5);
        for (int i = 0; i < 4; i++)
            mid[i] = P(s, (cx[i] + cx[(i + 1) % 4]) / 2, (cy[i] + cy[(i + 1) % 4]) / 2, 5);
        NurbsCurve<T>* ring = NewCurve<T>(s, {});
        for (int i = 0; i < 4; i++)
            ring->AddSeg(NewBezier<T>(s, {corner[i], mid[i], corner[(i + 1) % 4]}, 2, {0, 0, 0, 1, 1, 1}), 4);
        ring->RefreshClosed();
        flat->m_cur.m_array = MoveItemToCont(flat->m_cur.m_array, flat->m_cur.m_count, flat->m_cur.m_count_mem,
                                             static_cast<BaseCurve<T>*>(ring), 2);
        flat->RefreshBox();
        obj.MoveElem(flat, 8);
        obj.UvNamesM().AddNew(2).SetString("uv");
    }
    Nurbs<T> obj;
};

struct Rec {
    int elemI, ih, edgI, orient;
};

struct Job {
    std::vector<Rec> recs;
    std::vector<double> ins;
    std::vector<int> rem;
};

template <class T>
void FillData(RefDataCell<T>& data, const std::vector<Job>& jobs)
{
    for (const Job& j : jobs) {
        RefEdg job{Interval1D(data.m_edg.Count(), int(j.recs.size())), Interval1D(data.m_insT.Count(), int(j.ins.size())),
                   Interval1D(data.m_remI.Count(), int(j.rem.size()))};
        for (const Rec& r : j.recs) {
            EdgTopo e(r.elemI, r.ih, r.edgI);
            e.m_orient = e_Orient(r.orient);
            data.m_edg.AddItemToArray(e, 4);
        }
        for (double v : j.ins)
            data.m_insT.AddItemToArray(T(v), 4);
        for (int i : j.rem)
            data.m_remI.AddItemToArray(i, 4);
        data.m_refEdg.AddItemToArray(job, 4);
    }
}

// An editor fed and run: the data, the options (NormKnot as given), the source.
template <class T>
struct Edit {
    explicit Edit(const std::vector<Job>& jobs, int norm = 0, bool run = true)
    {
        RefDataCell<T> data;
        FillData(data, jobs);
        opt.NormKnotM().m_value = norm;
        ed.Processing(data);
        ed.Processing(opt);
        ed.Processing(src.obj);
        if (run)
            ed.Alloc();
    }
    // Element elemI of the source as the result holds it.
    const Element<T>& Out(int elemI) const { return ed.Elem(ed.m_elemMap.Get(elemI)); }
    const BaseSegment<T>& Seg(int elemI, int segI) const
    {
        return static_cast<const BaseCurve<T>&>(Out(elemI)).Segs().Get(segI);
    }
    const BaseSegment<T>& FlatSeg(int segI) const
    {
        return static_cast<const FlatSurface<T>&>(Out(kFlat)).Cur(0).Segs().Get(segI);
    }
    const GridSurface<T>& Grid() const { return static_cast<const GridSurface<T>&>(Out(kGrid)); }

    Source<T> src;
    RefineOpt opt;
    RefineNurbs<T> ed;
};

template <class T>
std::vector<double> Knots(const BKnot<T>& k)
{
    std::vector<double> out;
    for (int i = 0; i < k.Count(); i++)
        out.push_back(double(k.Get(i)));
    return out;
}

const std::vector<double> kHalf = {0, 0, 0, 0.5, 1, 1, 1};

// Inserting keeps the curve; the removal goes by the index the knot had
// before the insertion; what the segment cannot take changes nothing (the
// cases without a removal done keep the curve's shape).
TYPED_TEST(RefineEdit, CurveSegmentsTakeTheirJobs)
{
    using T = TypeParam;
    struct Case {
        const char* what;
        std::vector<Job> jobs;
        std::vector<double> knots;
        bool shape_kept;
    } cases[] = {
        {"insert and remove", {{{{kA, 0, 0, -1}}, {0.25}, {3}}}, {0, 0, 0, 0.25, 1, 1, 1}, false},
        {"insert", {{{{kA, 0, 0, -1}}, {0.25}, {}}}, {0, 0, 0, 0.25, 0.5, 1, 1, 1}, true},
        {"remove", {{{{kA, 0, 0, -1}}, {}, {3}}}, {0, 0, 0, 1, 1, 1}, false},
        {"named twice", {{{{kA, 0, 0, -1}, {kA, 0, 0, -1}}, {0.25}, {}}}, {0, 0, 0, 0.25, 0.25, 0.5, 1, 1, 1}, true},
        {"two jobs", {{{{kA, 0, 0, -1}}, {0.75}, {}}, {{{kA, 0, 0, -1}}, {0.25}, {}}},
         {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1}, true},
        {"values outside the range", {{{{kA, 0, 0, -1}}, {-0.5, 0, 1, 1.5}, {}}}, kHalf, true},
        {"indices of no inner knot", {{{{kA, 0, 0, -1}}, {}, {-1, 0, 2, 4, 6, 7, 99}}}, kHalf, true},
        {"an index named twice", {{{{kA, 0, 0, -1}}, {}, {3, 3}}}, {0, 0, 0, 1, 1, 1}, false},
        {"empty runs", {{{{kA, 0, 0, -1}}, {}, {}}}, kHalf, true},
    };
    for (const Case& c : cases) {
        Edit<T> e(c.jobs);
        EXPECT_EQ(Knots(e.Seg(kA, 0).Knot()), c.knots) << c.what;
        EXPECT_TRUE(e.Seg(kA, 1).IsLSEG()) << c.what;
        if (!c.shape_kept)
            continue;
        const BaseSegment<T>& before = e.src.obj.CurC(kA).Segs().Get(0);
        for (int k = 0; k <= 8; k++) {
            const T t = T(k) / 8;
            EXPECT_LT((e.Seg(kA, 0).CalcPnt(t) - before.CalcPnt(t)).Length(), T(1e-5)) << c.what << " " << k;
        }
    }
}

// A straight segment has no knots to change; the edit goes on past it.
TYPED_TEST(RefineEdit, AStraightSegmentStaysAsItIs)
{
    using T = TypeParam;
    Edit<T> e({{{{kA, 0, 1, -1}, {kB, 0, 0, -1}}, {0.25}, {3}}});
    EXPECT_TRUE(e.Seg(kA, 1).IsLSEG());
    EXPECT_EQ(Knots(e.Seg(kA, 0).Knot()), kHalf);
    EXPECT_EQ(Knots(e.Seg(kB, 0).Knot()), (std::vector<double>{0, 0, 0, 0.25, 2, 2, 2}));
}

// The square runs anticlockwise: a record of the other orientation names
// its segments backwards, so its values are mirrored into the range.
TYPED_TEST(RefineEdit, AReversedFlatEdgeTakesMirroredValues)
{
    using T = TypeParam;
    const struct {
        int orient;
        double knot;
    } cases[] = {{0, 0.75}, {1, 0.25}};
    for (const auto& c : cases) {
        Edit<T> e({{{{kFlat, 0, 1, c.orient}}, {0.25}, {}}});
        EXPECT_EQ(Knots(e.FlatSeg(1).Knot()), (std::vector<double>{0, 0, 0, c.knot, 1, 1, 1})) << c.orient;
        EXPECT_EQ(Knots(e.FlatSeg(0).Knot()), (std::vector<double>{0, 0, 0, 1, 1, 1})) << c.orient;
    }
}

TYPED_TEST(RefineEdit, GridSurfacesRefineOncePerDirection)
{
    using T = TypeParam;
    const std::vector<double> quarter = {0, 0, 0, 0.25, 0.5, 1, 1, 1};
    struct Case {
        const char* what;
        std::vector<Job> jobs;
        std::vector<double> u, v;
    } cases[] = {
        {"edges 0 and 2", {{{{kGrid, 0, 0, 1}, {kGrid, 0, 2, 1}}, {0.25}, {}}}, quarter, kHalf},
        {"edges 0 and 1", {{{{kGrid, 0, 0, 1}, {kGrid, 0, 1, 1}}, {0.25}, {}}}, quarter, quarter},
        {"edge 1 removes", {{{{kGrid, 0, 1, 1}}, {}, {3}}}, kHalf, {0, 0, 0, 1, 1, 1}},
        {"edge 3 out of range", {{{{kGrid, 0, 3, 1}}, {1, 2}, {2, 4}}}, kHalf, kHalf},
    };
    for (const Case& c : cases) {
        Edit<T> e(c.jobs);
        EXPECT_EQ(Knots(e.Grid().KnotU()), c.u) << c.what;
        EXPECT_EQ(Knots(e.Grid().KnotV()), c.v) << c.what;
    }
}

// Neighbours of one job on two elements end up on the same new points; on
// one element, or with unequal point counts, each keeps its own.
TYPED_TEST(RefineEdit, NeighboursOnTwoElementsShareTheirNewPoints)
{
    using T = TypeParam;
    {
        Edit<T> e({{{{kA, 0, 0, -1}, {kB, 0, 0, -1}}, {0.25}, {}}});
        const BaseSegment<T>& a = e.Seg(kA, 0);
        const BaseSegment<T>& b = e.Seg(kB, 0);
        ASSERT_EQ(a.Count(), 5);
        ASSERT_EQ(b.Count(), 5);
        for (int i = 0; i < 5; i++) {
            const bool shared = a.Pnt(i) == b.Pnt(i);
            EXPECT_EQ(shared, i == 1 || i == 2) << i;
        }
        // A's new points moved onto B's.
        EXPECT_LT((a.CalcCP(1) - b.CalcCP(1)).Length(), T(1e-6));
        EXPECT_LT((e.ed.Pnts().PntsArray().Get(a.Pnt(2)).m_pos - b.CalcCP(2)).Length(), T(1e-6));
    }
    {
        Edit<T> e({{{{kA, 0, 0, -1}, {kC, 0, 0, -1}}, {0.5}, {}}});
        for (int i = 0; i < e.Seg(kC, 0).Count(); i++)
            for (int k = 0; k < e.Seg(kA, 0).Count(); k++)
                EXPECT_NE(e.Seg(kA, 0).Pnt(k), e.Seg(kC, 0).Pnt(i));
    }
    {
        // Edges 0 and 2 of the grid: their new points stay apart.
        Edit<T> e({{{{kGrid, 0, 0, 1}, {kGrid, 0, 2, 1}}, {0.25}, {}}});
        const GridSurface<T>& g = e.Grid();
        const int nV = g.CountV();
        std::vector<int> seen;
        for (int u = 0; u < g.CountU(); u++)
            for (int v : {0, nV - 1}) {
                for (int s : seen)
                    EXPECT_NE(g.NetPntI(u, v), s) << u << " " << v;
                seen.push_back(g.NetPntI(u, v));
            }
    }
}

// Every element a record names is copied once, in the order of its first
// record, also for an empty job; records naming nothing there are skipped.
TYPED_TEST(RefineEdit, NamedElementsAreCopiedOnceAndMissingOnesSkipped)
{
    using T = TypeParam;
    Edit<T> e({{{{kB, 0, 0, -1}, {9, 0, 0, -1}, {-1, 0, 0, -1}, {kA, 0, 7, -1}, {kA, 3, 0, -1}}, {0.5}, {}},
               {{{kGrid, 0, 0, 1}, {kB, 0, 0, -1}}, {}, {}}});
    ASSERT_EQ(e.ed.ElemCount(), 2);
    EXPECT_EQ(e.ed.m_edit_elemI.Count(), 2);
    EXPECT_EQ(e.ed.m_edit_elemI.Get(0), kB);
    EXPECT_EQ(e.ed.m_edit_elemI.Get(1), kGrid);
    EXPECT_EQ(e.ed.m_elemMap.Get(kB), 0);
    EXPECT_EQ(e.ed.m_elemMap.Get(kGrid), 1);
    EXPECT_EQ(Knots(e.Seg(kB, 0).Knot()), (std::vector<double>{0, 0, 0, 0.5, 1, 2, 2, 2}));
    EXPECT_EQ(e.ed.UvNames().Count(), 1);
    EXPECT_STREQ(e.ed.UvNames().Get(0).String(), "uv");
    // Every point of the result is a point of its own store.
    for (int i = 0; i < e.Seg(kB, 0).Count(); i++)
        EXPECT_LT(e.Seg(kB, 0).Pnt(i), e.ed.Pnts().PntsArray().Count());
    EXPECT_EQ(&e.ed.OutNurbs(), &e.ed);
}

TYPED_TEST(RefineEdit, NormKnotNormalisesTheRefinedEdges)
{
    using T = TypeParam;
    for (int norm : {0, 1}) {
        Edit<T> e({{{{kB, 0, 0, -1}}, {0.5}, {}}}, norm);
        EXPECT_EQ(Knots(e.Seg(kB, 0).Knot()), norm ? (std::vector<double>{0, 0, 0, 0.25, 0.5, 1, 1, 1})
                                                    : (std::vector<double>{0, 0, 0, 0.5, 1, 2, 2, 2}))
            << norm;
    }
}

// The knot marks are three axis lines of colour 1 per knot in any case; the
// control polygon (colour 0, points of size 2) and the values follow the
// options.
TYPED_TEST(RefineEdit, DrawFollowsTheOptions)
{
    using T = TypeParam;
    for (int shown : {0, 1}) {
        Edit<T> e({{{{kA, 0, 0, -1}}, {0.25}, {}}});
        e.opt.ShowCPM().m_value = shown;
        e.opt.ShowKnotValM().m_value = shown;
        orbak_testing::RecordingViewport vp;
        e.ed.Draw(vp, 5);
        int knot_lines = 0;
        int cp_lines = 0;
        for (const auto& l : vp.lines)
            (l.colour == 1 ? knot_lines : cp_lines)++;
        EXPECT_EQ(knot_lines, 3 * 4) << shown;
        EXPECT_EQ(cp_lines, shown ? 4 : 0) << shown;
        EXPECT_EQ(int(vp.pnts.size()), shown ? 5 : 0) << shown;
        for (const auto& p : vp.pnts)
            EXPECT_TRUE(p.size == 2 && p.colour == 0);
        EXPECT_EQ(int(vp.texts.size()), shown ? 4 : 0) << shown;
    }
}

// A grid edge record without an orientation, as refine data read from a
// document may hold, draws the knot marks of the edge as an oriented one does.
TYPED_TEST(RefineEdit, AGridRecordWithoutOrientationDrawsItsKnotMarks)
{
    using T = TypeParam;
    std::vector<std::size_t> lines;
    for (int orient : {1, -1}) {
        Edit<T> e({{{{kGrid, 0, 0, orient}}, {}, {}}});
        e.opt.ShowCPM().m_value = 0;
        e.opt.ShowKnotValM().m_value = 1;
        orbak_testing::RecordingViewport vp;
        e.ed.Draw(vp, 5);
        EXPECT_EQ(vp.texts.size(), 3u) << orient;
        lines.push_back(vp.lines.size());
    }
    // A tick and a normal at each of the three knots of the range.
    EXPECT_EQ(lines[0], 2u * 3);
    EXPECT_EQ(lines[1], lines[0]);
}

TYPED_TEST(RefineEdit, VaultRecordsTheEdit)
{
    using T = TypeParam;
    Edit<T> e({{{{kA, 0, 0, -1}}, {0.25}, {3}}});
    e.opt.ShowCPM().m_value = 0;
    std::unique_ptr<Cell> cell(e.ed.Vault());
    ASSERT_EQ(cell->CellSKey(), CellKey::VaultObj);
    const VaultObj& v = static_cast<const VaultObj&>(*cell);
    EXPECT_EQ(v.m_thresh, 0);
    EXPECT_EQ(v.m_edit_skey, RefineNurbs<T>::CellSKeyStat());
    EXPECT_EQ(v.m_opt_skey, CellKey::RefineOpt);
    EXPECT_EQ(v.m_sel_skey, RefDataCell<T>::CellSKeyStat());
    EXPECT_EQ(static_cast<const RefineOpt&>(v.m_opt.Obj()).ShowCP().m_value, 0);
    EXPECT_NE(&v.m_opt.Obj(), static_cast<const Cell*>(&e.opt));
    EXPECT_EQ(Exported(v.m_sel.Obj()), Exported(e.ed.m_ref));
    EXPECT_EQ(static_cast<const Nurbs<T>&>(v.m_src.Obj()).ElemCount(), 5);
    EXPECT_EQ(static_cast<const Nurbs<T>&>(v.m_res.Obj()).ElemCount(), 1);
    EXPECT_EQ(Exported(v.m_res.Obj()), Exported(e.ed.OutNurbs()));
}

TYPED_TEST(RefineEdit, IdentityAndMessages)
{
    using T = TypeParam;
    const bool dbl = sizeof(T) == 8;
    const std::uint64_t key = dbl ? 0x153188bc2d8fcf03u : 0x90d04b6b7e5ba225u;
    EXPECT_EQ(RefineNurbs<T>::ParentSKeyStat(), dbl ? 0xf265fbe10cfc1ee2u : 0x778438365f2873c4u);
    const std::unique_ptr<Cell> cell =
        orbak_testing::ExpectRegisteredClass(key, dbl ? "REFINENURBD" : "REFINENURBF", RefineNurbs<T>::ParentSKeyStat());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Cell::IsInherited(key, Nurbs<T>::CellSKeyStat()));

    // A later option cell is followed instead; other cells are no input.
    Edit<T> e({}, 0, false);
    RefineOpt other;
    e.ed.Processing(other);
    EXPECT_EQ(e.ed.m_opt.ObjP(), &other);
    RefineNurbs<T> editor;
    e.ed.Processing(editor);
    RefDataCell<T> data;
    FillData(data, {{{{kA, 0, 0, -1}}, {0.25}, {}}});
    e.ed.Processing(data);
    EXPECT_EQ(Exported(e.ed.m_ref), Exported(data));
    EXPECT_EQ(&e.ed.SrcNurbs(), &e.src.obj);
}

TEST(RefineEditDeathTest, CallingOrder)
{
    Edit<double> twice({{{{kA, 0, 0, -1}}, {0.25}, {}}});
    EXPECT_ASRT(twice.ed.Alloc(), "AllocArray", "m_count==0 && m_count_mem==0");
    EXPECT_ASRT(twice.ed.Processing(twice.src.obj), "Processing", "!m_nurbs");
    RefineNurbs<double> bare;
    Source<double> src;
    bare.Processing(src.obj);
    EXPECT_ASRT(bare.Alloc(), "operator->", "ObjP()");
}

} // namespace RefineNurbsEdit_scenario_test
