#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace RefineNurbs_test {

template <class T>
class RefineLists : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RefineLists, RealTypes);

template <class V>
void FillArray(DynamicArray<V>& a, std::initializer_list<V> items)
{
    a.Reset();
    for (V v : items)
        a.AddItemToArray(v, 8);
}

template <class T>
BKnot<T> Knot(int degree, std::initializer_list<double> knots)
{
    BKnot<T> k;
    orbak_testing::FillKnotVector(k, degree, knots);
    return k;
}

template <class V>
std::vector<V> Items(const DynamicArray<V>& a)
{
    return std::vector<V>(a.m_array, a.m_array + a.Count());
}

TYPED_TEST(RefineLists, InsertValuesAreMirroredIntoTheRangeWhenReversedAndSorted)
{
    using T = TypeParam;
    DynamicArray<T> vals;
    FillArray<T>(vals, {9, 3.5, 0.5, 3, 9});
    const Interval1D run(1, 3);
    const BKnot<T> k = Knot<T>(3, {-1, -1, 0, 0, 1, 4, 4, 5, 5});  // valid range [0, 4]
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, run, k, false)), (std::vector<T>{0.5, 3, 3.5}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, run, k, true)), (std::vector<T>{0.5, 1, 3.5}));
    // A range away from 0: [1, 3].
    const BKnot<T> off = Knot<T>(2, {1, 1, 1, 2, 3, 3, 3});
    FillArray<T>(vals, {2.5, 1.25});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 2), off, true)), (std::vector<T>{1.5, 2.75}));
    EXPECT_TRUE(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(), off, true).IsEmpty());
}

// Sixteen or more values take the other sort.
TYPED_TEST(RefineLists, LongListsArriveSorted)
{
    using T = TypeParam;
    DynamicArray<T> vals;
    std::vector<T> expected;
    for (int i = 20; i >= 1; i--)
        vals.AddItemToArray(T(i) / 32, 4);
    for (int i = 1; i <= 20; i++)
        expected.push_back(T(i) / 32);
    const BKnot<T> k = Knot<T>(1, {0, 0, 1, 1});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 20), k, false)), expected);
    // Degree 1 with 18 inner knots: the indices 2 .. 19.
    BKnot<T> inner;
    inner.m_p = 1;
    for (int i = 0; i < 22; i++)
        inner.AddItemToArray(T(i < 2 ? 0 : i > 19 ? 19 : i - 1) / 19, 22);
    DynamicArray<int> idxs;
    std::vector<int> want;
    for (int i = 19; i >= 2; i--)
        idxs.AddItemToArray(i, 4);
    for (int i = 2; i <= 19; i++)
        want.push_back(i);
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 18), inner, inner, false)), want);
}

// After 0.25 went into [0 0 0 .5 .75 1 1 1], the old index 3 (0.5) is 4
// and 4 (0.75) is 5. Only inner knots (indices 3 and 4 here) can go, each
// once; other indices are dropped.
TYPED_TEST(RefineLists, RemovalIndicesFollowTheirValuesIntoTheNewKnots)
{
    using T = TypeParam;
    const BKnot<T> old = Knot<T>(2, {0, 0, 0, 0.5, 0.75, 1, 1, 1});
    const BKnot<T> cur = Knot<T>(2, {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1});
    DynamicArray<int> idxs;
    FillArray<int>(idxs, {7, 4, 1, 3, 7});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(1, 3), cur, old, false)), (std::vector<int>{4, 5}));
    // Mirrored: 4 -> 3, 1 -> 6 (dropped).
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(1, 2), cur, old, false)), (std::vector<int>{5}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(1, 2), cur, old, true)), (std::vector<int>{4}));
    FillArray<int>(idxs, {0, 2, 5, 6, 7, 9, -1, 3, 3});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 9), cur, old, false)), (std::vector<int>{4}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 9), cur, old, true)), (std::vector<int>{5}));
    // A value that is not in the new vector any more.
    const BKnot<T> moved = Knot<T>(2, {0, 0, 0, 0.25, 0.5, 0.8, 1, 1, 1});
    FillArray<int>(idxs, {4, 3});
    EXPECT_EQ(Items(RefineNurbs<T>::CalcRemKnotI(idxs, Interval1D(0, 2), moved, old, false)),
              (std::vector<int>{-1, 4}));
}

// Values at the ends of the valid range or beyond it are dropped.
TYPED_TEST(RefineLists, InsertValuesOutsideTheOpenRangeAreDropped)
{
    using T = TypeParam;
    DynamicArray<T> vals;
    FillArray<T>(vals, {-1, 0, 0.5, 1.5, 4, 7, 3});
    const BKnot<T> k = Knot<T>(3, {-1, -1, 0, 0, 1, 4, 4, 5, 5});  // valid range [0, 4]
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 7), k, false)), (std::vector<T>{0.5, 1.5, 3}));
    EXPECT_EQ(Items(RefineNurbs<T>::CalcInsKnots(vals, Interval1D(0, 7), k, true)), (std::vector<T>{1, 2.5, 3.5}));
}

TYPED_TEST(RefineLists, DoneTableStartsClearedForEveryElement)
{
    using T = TypeParam;
    RefineNurbs<T>::ResetDoneTable(3);
    RefineNurbs<T>::DoneTableM().GetM(1).y = true;
    RefineNurbs<T>::ResetDoneTable(2);
    const DynamicArray<Vec2<bool>>& done = RefineNurbs<T>::DoneTableM();
    ASSERT_EQ(done.Count(), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(!done.Get(i).x && !done.Get(i).y) << i;
}

TEST(RefineListsDeathTest, RunMustLieInItsArray)
{
    DynamicArray<double> vals;
    FillArray<double>(vals, {0.5, 0.25});
    const BKnot<double> k = Knot<double>(1, {0, 0, 1, 1});
    EXPECT_ASRT(RefineNurbs<double>::CalcInsKnots(vals, Interval1D(1, 2), k, false), "CopyRun",
                "run.StartI()>=0 && run.IsInArr(src.Count())");
}

// A grid kind of knots only: its clones insert knots into the knot vectors
// alone, and write what they were asked to insert or remove into a log that
// every later clone inherits.
template <class T>
class KnotGrid : public GridSurface<T> {
public:
    explicit KnotGrid(Points<T>& pnts) : GridSurface<T>(pnts) {}

    Element<T>* Clone(Points<T>& pnts) const override
    {
        KnotGrid* c = new KnotGrid(pnts);
        c->Copy(*this);
        return c;
    }
    void Copy(const Element<T>& src) override
    {
        GridSurface<T>::Copy(src);
        const KnotGrid& o = static_cast<const KnotGrid&>(src);
        m_log = o.m_log;
        m_refuse_removal = o.m_refuse_removal;
        m_move_from = o.m_move_from;
        m_move_to = o.m_move_to;
    }
    GridSurface<T>* CloneInsertKnot(const DynamicArray<T>* knotsU, const DynamicArray<T>* knotsV) const override
    {
        KnotGrid* c = static_cast<KnotGrid*>(Clone(const_cast<Points<T>&>(this->Pnts())));
        c->Insert(c->KnotUM(), knotsU, "U+");
        c->Insert(c->KnotVM(), knotsV, "V+");
        return c;
    }
    GridSurface<T>* CloneRemoveKnot(const EdgTopo& etp, const DynamicArray<int>& knotI) const override
    {
        std::string entry = etp.EdgI % 2 ? "V-" : "U-";
        for (int i = 0; i < knotI.Count(); i++)
            entry += " " + std::to_string(knotI.Get(i));
        if (m_refuse_removal) {
            m_log.push_back(entry + " refused");
            return nullptr;
        }
        KnotGrid* c = static_cast<KnotGrid*>(Clone(const_cast<Points<T>&>(this->Pnts())));
        c->m_log.push_back(entry);
        return c;
    }

    void RefreshBox() override {}
    void RemapPnts(::Remap<T>&) override {}
    bool Import(MemBlockReader&, double) override { return false; }
    bool Export(MemBlockWriter&) const override { return false; }
    e_ElemType Type() const override { return e_ElemType(6); }
    std::uint32_t SurfPickFlags() const override { return 0x180; }
    int Pnt(const PntTopo&) const override { return -1; }
    const PRef<T>& PntRefC(const PntTopo&) const override { return m_ref; }
    PRef<T>& PntRefM(const PntTopo&) override { return m_ref; }
    const Interval1D& Uv(const PntTopo&) const override { return m_ref.Uv(); }
    void RefreshNewPnt(Points<T>&) override {}
    GridSurface<T>* New() const override { return new KnotGrid(const_cast<Points<T>&>(this->Pnts())); }
    T DragSurfPnt(const SurFoot<T>&) override { return 0; }
    void CalcPnt(Vec3<T>& out, T, T) const override { out = Vec3<T>(); }
    bool CalcDer1(BRay<T>&, BRay<T>&, T, T) const override { return false; }
    bool CalcDer2(BRay<T>&, BRay<T>&, T, T) const override { return false; }
    void Hash(std::uint32_t&) const override {}
    int CountU() const override { return this->m_U.Count() - this->m_U.Degree() - 1; }
    int CountV() const override { return this->m_V.Count() - this->m_V.Degree() - 1; }
    int NetPntI(int, int) const override { return -1; }
    const PRef<T>& NetRefC(int, int) const override { return m_ref; }
    void NetPnt(Vec3<T>& out, const Pair<int, int>&) const override { out = Vec3<T>(); }
    void NetPw(PntPw<T>&, const Pair<int, int>&) const override {}
    T Weight(int, int) const override { return T(1); }

    mutable std::vector<std::string> m_log;
    bool m_refuse_removal = false;
    // Inserting rewrites this knot value, as if the insertion had moved it.
    T m_move_from = -1;
    T m_move_to = -1;
    PntP<T> m_ref;

private:
    void Insert(BKnot<T>& k, const DynamicArray<T>* knots, const char* tag)
    {
        if (knots == nullptr)
            return;
        std::string entry = tag;
        for (int i = 0; i < knots->Count(); i++) {
            const T t = knots->Get(i);
            char text[32];
            std::snprintf(text, sizeof(text), " %g", double(t));
            entry += text;
            int at = 0;
            while (at < k.Count() && k.Get(at) <= t)
                at++;
            k.AddItemToArray(t, 4);
            for (int j = k.Count() - 1; j > at; j--)
                k.GetM(j) = k.Get(j - 1);
            k.GetM(at) = t;
        }
        for (int i = 0; i < k.Count(); i++)
            if (k.Get(i) == m_move_from)
                k.GetM(i) = m_move_to;
        m_log.push_back(entry);
    }
};

// Two bi-quadratic knot grids over [0, 1] x [0, 2] in an object; the
// editor's lists hold values 0.875 0.625 0.25 and indices 3 0.
template <class T>
struct RefineFixture {
    RefineFixture()
    {
        for (int k = 0; k < 2; k++) {
            KnotGrid<T>* g = new KnotGrid<T>(obj.PntsM());
            orbak_testing::FillKnotVector(g->m_U, 2, {0, 0, 0, 0.5, 1, 1, 1});
            orbak_testing::FillKnotVector(g->m_V, 2, {0, 0, 0, 2, 2, 2});
            g->RefreshClosed();
            obj.MoveElem(g, 2);
        }
        FillArray<T>(ed.m_ref.m_insT, {0.875, 0.625, 0.25});
        FillArray<int>(ed.m_ref.m_remI, {3, 0});
        RefineNurbs<T>::ResetDoneTable(2);
    }
    KnotGrid<T>& Grid(int i) { return static_cast<KnotGrid<T>&>(obj.ElemM(i)); }
    void Refine(int elemI, int edgI, int orient, const Interval1D& ins, const Interval1D& rem)
    {
        EdgTopo etp(elemI, 0, edgI);
        etp.m_orient = e_Orient(orient);
        ed.RefineElem(obj, etp, ins, rem);
    }
    static std::vector<T> Knots(const BKnot<T>& k) { return Items<T>(k); }

    Nurbs<T> obj;
    RefineNurbs<T> ed;
};

template <class T>
class RefineStep : public ::testing::Test {};
TYPED_TEST_SUITE(RefineStep, RealTypes);

// One refinement per element and direction: the first edge's lists win.
TYPED_TEST(RefineStep, OncePerElementAndDirection)
{
    using T = TypeParam;
    struct Case {
        const char* what;
        std::vector<int> edges;
        std::vector<std::string> log;
        bool u, v;
    } cases[] = {
        {"edges 0 and 2", {0, 2}, {"U+ 0.25"}, true, false},
        {"edges 0 and 1", {0, 1}, {"U+ 0.25", "V+ 0.25"}, true, true},
        {"edges 3, 1 and 2", {3, 1, 2}, {"V+ 1.75", "U+ 0.75"}, true, true},
    };
    for (const Case& c : cases) {
        RefineFixture<T> f;
        for (int edg : c.edges)
            f.Refine(1, edg, 1, Interval1D(2, 1), Interval1D());
        EXPECT_EQ(f.Grid(1).m_log, c.log) << c.what;
        EXPECT_TRUE(f.Grid(1).IsIso()) << c.what;
        EXPECT_TRUE(f.Grid(0).m_log.empty()) << c.what;
        EXPECT_FALSE(f.Grid(0).IsIso()) << c.what;
        const DynamicArray<Vec2<bool>>& done = RefineNurbs<T>::DoneTableM();
        EXPECT_EQ(done.Get(1).x, c.u) << c.what;
        EXPECT_EQ(done.Get(1).y, c.v) << c.what;
        EXPECT_FALSE(done.Get(0).x || done.Get(0).y) << c.what;
    }
}

// Edges 0 and 1 run along their direction, 2 and 3 against it; a record
// oriented against the surface turns that round.
TYPED_TEST(RefineStep, InsertListsAreMirroredAsTheEdgeRunsAndSorted)
{
    using T = TypeParam;
    struct Case {
        int edg, orient;
        const char* log;
        std::vector<double> knots;
    } cases[] = {
        {0, 1, "U+ 0.625 0.875", {0, 0, 0, 0.5, 0.625, 0.875, 1, 1, 1}},
        {2, 1, "U+ 0.125 0.375", {0, 0, 0, 0.125, 0.375, 0.5, 1, 1, 1}},
        {0, 0, "U+ 0.125 0.375", {0, 0, 0, 0.125, 0.375, 0.5, 1, 1, 1}},
        {2, 0, "U+ 0.625 0.875", {0, 0, 0, 0.5, 0.625, 0.875, 1, 1, 1}},
        {3, 1, "V+ 1.125 1.375", {0, 0, 0, 0.5, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        RefineFixture<T> f;
        f.Refine(0, c.edg, c.orient, Interval1D(0, 2), Interval1D());
        EXPECT_EQ(f.Grid(0).m_log, std::vector<std::string>{c.log}) << c.edg << " " << c.orient;
        std::vector<T> expected;
        for (double v : c.knots)
            expected.push_back(T(v));
        EXPECT_EQ(f.Knots(f.Grid(0).KnotU()), expected) << c.edg << " " << c.orient;
    }
}

// Index 3 named 0.5 before 0.25 went in; after it, 0.5 stands at 4.
TYPED_TEST(RefineStep, RemovalIndicesAreCarriedByValueIntoTheInsertedClone)
{
    using T = TypeParam;
    RefineFixture<T> f;
    f.Refine(0, 0, 1, Interval1D(2, 1), Interval1D(0, 1));
    EXPECT_EQ(f.Grid(0).m_log, (std::vector<std::string>{"U+ 0.25", "U- 4"}));

    // The insertion moved 0.5 away: the index reaches the removal as -1.
    RefineFixture<T> g;
    g.Grid(0).m_move_from = T(0.5);
    g.Grid(0).m_move_to = T(0.625);
    g.Refine(0, 0, 1, Interval1D(2, 1), Interval1D(0, 2));
    EXPECT_EQ(g.Grid(0).m_log, (std::vector<std::string>{"U+ 0.25", "U- -1"}));

    // Mirrored on edge 2: 3 stays 3 (0.5); 0 becomes 6, an end knot, dropped.
    RefineFixture<T> h;
    h.Refine(0, 2, 1, Interval1D(), Interval1D(0, 2));
    EXPECT_EQ(h.Grid(0).m_log, (std::vector<std::string>{"U- 3"}));
}

// A refused removal keeps the inserted clone; empty lists still give a
// fresh clone, so a second direction finds its iso caches empty.
TYPED_TEST(RefineStep, TheLastCloneMadeReplacesTheElement)
{
    using T = TypeParam;
    RefineFixture<T> f;
    f.Grid(0).m_refuse_removal = true;
    f.Refine(0, 0, 1, Interval1D(2, 1), Interval1D(0, 1));
    EXPECT_EQ(f.Grid(0).m_log, (std::vector<std::string>{"U+ 0.25", "U- 4 refused"}));
    EXPECT_EQ(f.Knots(f.Grid(0).KnotU()), (std::vector<T>{0, 0, 0, 0.25, 0.5, 1, 1, 1}));
    EXPECT_TRUE(f.Grid(0).IsIso());

    const Element<T>* before = &f.obj.Elem(1);
    f.Refine(1, 0, 1, Interval1D(), Interval1D());
    EXPECT_NE(&f.obj.Elem(1), before);
    EXPECT_TRUE(f.Grid(1).IsIso());
    f.Refine(1, 3, 1, Interval1D(), Interval1D());
    EXPECT_TRUE(f.Grid(1).m_log.empty());
    EXPECT_TRUE(f.Grid(1).IsIso());
    EXPECT_TRUE(RefineNurbs<T>::DoneTableM().Get(1).x && RefineNurbs<T>::DoneTableM().Get(1).y);
    EXPECT_EQ(f.Knots(f.Grid(1).KnotU()), (std::vector<T>{0, 0, 0, 0.5, 1, 1, 1}));
}

} // namespace RefineNurbs_test
