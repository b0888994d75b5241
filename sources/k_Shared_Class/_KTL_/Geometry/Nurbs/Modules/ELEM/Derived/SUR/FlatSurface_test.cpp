#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"
#include "testing/SeedWriters.h"

namespace FlatSurface_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::FakeCameraEvent;
using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;
using orbak_testing::RecordingViewport;

constexpr int kElem = 2;

template <class T>
int AddPnt(Points<T>& store, double x, double y, double z)
{
    return store.AddPnt(Vec3<T>(T(x), T(y), T(z)));
}

// The closed chain of lines through the store points in order.
template <class T>
NurbsCurve<T>* NewPolygon(Points<T>& store, std::initializer_list<int> pnts)
{
    NurbsCurve<T>* cur = new NurbsCurve<T>(store);
    const int n = int(pnts.size());
    for (int i = 0; i < n; i++)
        cur->AddSeg(NewLine(store, pnts.begin()[i], pnts.begin()[(i + 1) % n]), n);
    cur->RefreshClosed();
    return cur;
}

template <class T>
void AddCur(FlatSurface<T>& surf, NurbsCurve<T>* cur)
{
    surf.m_cur.m_array = MoveItemToCont(surf.m_cur.m_array, surf.m_cur.m_count, surf.m_cur.m_count_mem,
                                        static_cast<BaseCurve<T>*>(cur), 2);
}

template <class T>
bool ImportBytes(FlatSurface<T>& surf, const Bytes& bytes)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (!bytes.empty()) {
        EXPECT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    }
    MemBlockReader reader(block);
    return surf.Import(reader, 1.0);
}

template <class T>
Vec3<double> D(const Vec3<T>& v)
{
    return Vec3<double>(double(v.x), double(v.y), double(v.z));
}

void ExpectNear(const Vec3<double>& a, const Vec3<double>& b, double tol, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// In z = 0: the outer square (0,0)-(4,0)-(4,4)-(0,4), anticlockwise about +z
// (points 0 to 3), and the square hole (1,1)-(3,1)-(3,3)-(1,3) (points 4 to
// 7), both of lines.
template <class T>
struct SquareWithHole {
    SquareWithHole()
    {
        const double xy[8][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {3, 1}, {3, 3}, {1, 3}};
        for (const auto& p : xy)
            AddPnt(store, p[0], p[1], 0);
        AddCur(surf, NewPolygon(store, {0, 1, 2, 3}));
        AddCur(surf, NewPolygon(store, {4, 5, 6, 7}));
        surf.m_attr = 7;
        surf.RefreshBox();
    }

    Points<T> store;
    FlatSurface<T> surf{store};
};

template <class T>
class FlatSurfaceT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(FlatSurfaceT, Reals);

TYPED_TEST(FlatSurfaceT, WithoutCurvesHasAnInvertedBoxAndNoNormalCentreOrPicks)
{
    using T = TypeParam;
    Points<T> store;
    FlatSurface<T> surf(store);
    EXPECT_FALSE(surf.Box().IsActive());
    surf.RefreshBox();
    ASSERT_TRUE(surf.Box().IsActive());
    EXPECT_EQ(surf.Box().m_min.x, std::numeric_limits<T>::max());
    EXPECT_EQ(surf.Box().m_max.z, -std::numeric_limits<T>::max());
    Vec3<T> out;
    EXPECT_FALSE(surf.CalcNorm(out));
    EXPECT_FALSE(surf.CalcCenter(out));
    EXPECT_FALSE(surf.IsPntInside(Vec3<T>(), e_PAxis(2), T(1e-10)));
    surf.FlipNorm();
    surf.ShiftEdg(0);
    EXPECT_EQ(surf.IhCount(), 0);

    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.AimAt(Vec3<double>(0, 0, 0));
    Container<GeomEventPick<T>> picks;
    surf.CalcEventPicks(picks, ev, 0xC80, kElem, T(1));
    EXPECT_EQ(picks.Count(), 0);
}

TYPED_TEST(FlatSurfaceT, ConstructedAndReadSurfacesAreAnticlockwiseAndCopiesKeepTheirOrientation)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    EXPECT_EQ(f.surf.Orient().e, 1);

    FlatSurface<T> read(f.store);
    ASSERT_TRUE(ImportBytes(read, Exported(f.surf)));
    EXPECT_EQ(read.Orient().e, 1);

    f.surf.m_orient = e_Orient(0);
    std::unique_ptr<Element<T>> clone(f.surf.Clone(f.store));
    EXPECT_EQ(clone->Orient().e, 0);
    // The orientation is not compared.
    EXPECT_TRUE(clone->IsEqual(read));
}

// Seen from above, tolerance 1e-10: the ring between the squares is inside,
// the hole, the outer boundary and the world around are not.
TYPED_TEST(FlatSurfaceT, APointInTheHoleIsOutsideAndOneInTheRingInside)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    const struct {
        double x, y;
        bool inside;
    } cases[] = {
        {0.5, 2, true}, {3.5, 3.2, true}, {2.1, 1.8, false}, {1.5, 2.5, false},
        {5, 2, false}, {2, -0.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.surf.IsPntInside(Vec3<T>(T(c.x), T(c.y), 0), e_PAxis(2), T(1e-10)), c.inside)
            << c.x << ", " << c.y;
    // Off the plane by more than the tolerance: outside the box.
    EXPECT_FALSE(f.surf.IsPntInside(Vec3<T>(T(0.5), T(2), T(0.01)), e_PAxis(2), T(1e-3)));
}

TYPED_TEST(FlatSurfaceT, FlipNormReversesOnlyTheOuterCurveAndTurnsTheNormal)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    Vec3<T> n;
    ASSERT_TRUE(f.surf.CalcNorm(n));
    ExpectNear(D(n), Vec3<double>(0, 0, 1), 1e-6, "before");

    f.surf.FlipNorm();
    const Container<BaseSegment<T>>& outer = f.surf.Cur(0).Segs();
    const int expect_outer[4][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(outer.Get(i).FirstPnt(), expect_outer[i][0]) << i;
        EXPECT_EQ(outer.Get(i).LastPnt(), expect_outer[i][1]) << i;
    }
    const Container<BaseSegment<T>>& hole = f.surf.Cur(1).Segs();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(hole.Get(i).FirstPnt(), 4 + i) << i;
    ASSERT_TRUE(f.surf.CalcNorm(n));
    ExpectNear(D(n), Vec3<double>(0, 0, -1), 1e-6, "after");
}

TYPED_TEST(FlatSurfaceT, ShiftEdgMovesTheOuterCurvesLastSegmentFirst)
{
    using T = TypeParam;
    Points<T> store;
    for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0), Vec3<T>(0, 1, 0), Vec3<T>(2, 2, 0)})
        store.AddPnt(p);
    FlatSurface<T> surf(store);
    AddCur(surf, NewPolygon(store, {0, 1, 2}));
    AddCur(surf, NewPolygon(store, {0, 1, 3}));
    const Container<BaseSegment<T>>& outer = surf.Cur(0).Segs();
    const BaseSegment<T>* A = outer.GetP(0);
    const BaseSegment<T>* B = outer.GetP(1);
    const BaseSegment<T>* C = outer.GetP(2);
    const BaseSegment<T>* hole0 = surf.Cur(1).Segs().GetP(0);

    // Whatever loop is named, the outer curve shifts.
    surf.ShiftEdg(1);
    EXPECT_EQ(outer.GetP(0), C);
    EXPECT_EQ(outer.GetP(1), A);
    EXPECT_EQ(outer.GetP(2), B);
    EXPECT_EQ(surf.Cur(1).Segs().GetP(0), hole0);
}

TYPED_TEST(FlatSurfaceT, FlipAndShiftStopWhileTheStoreHasTopology)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    f.store.PtM().AddItemToArray(PntTopo(), 1);
    EXPECT_ASRT(f.surf.FlipNorm(), "FlipNorm", "!this->Pnts().IsTopo()");
    EXPECT_ASRT(f.surf.ShiftEdg(0), "ShiftEdg", "!this->Pnts().IsTopo()");
}

// Positions walk their curves; every boundary point comes once, a closed
// segment's repeated points and a closed curve's closing point not again.
TYPED_TEST(FlatSurfaceT, TheUniqueWalkVisitsEveryBoundaryPointOnce)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    // A hole that is one closed quadratic NURBS segment over 8, 9, 10.
    AddPnt(f.store, 1.5, 1.5, 0);
    AddPnt(f.store, 2.5, 1.5, 0);
    AddPnt(f.store, 2, 2.5, 0);
    f.surf.m_cur.DeleteLast();
    AddCur(f.surf, NewCurve(f.store, {NewNurbs(f.store, {8, 9, 10, 8, 9}, 2, {-2, -1, 0, 1, 2, 3, 4, 5})}));

    std::vector<int> unique;
    PntTopo pt;
    do {
        unique.push_back(f.surf.Pnt(pt));
    } while (f.surf.IterEdgUniquePnt(pt));
    EXPECT_EQ(unique, (std::vector<int>{0, 1, 2, 3, 8, 9, 10}));
    EXPECT_EQ(pt.Ih, 0);

    int all = 0;
    do {
        all++;
    } while (f.surf.IterPnt(pt));
    EXPECT_EQ(all, 8 + 5);
    EXPECT_EQ(f.surf.PntCount(), 8 + 5);

    EdgTopo etp;
    int edges = 0;
    do {
        edges++;
    } while (f.surf.IterEdg(etp));
    EXPECT_EQ(edges, 5);
    EXPECT_EQ(etp.Ih, 0);
    EXPECT_EQ(etp.EdgI, 0);
}

// The centre of the box (1,1,1) of the triangle (0,0,0), (2,0,2), (0,2,2)
// moved onto its plane z = x + y.
TYPED_TEST(FlatSurfaceT, TheCentreIsTheBoxCentreOnThePlane)
{
    using T = TypeParam;
    Points<T> store;
    for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(2, 0, 2), Vec3<T>(0, 2, 2)})
        store.AddPnt(p);
    FlatSurface<T> surf(store);
    AddCur(surf, NewPolygon(store, {0, 1, 2}));
    surf.RefreshBox();
    Vec3<T> c;
    ASSERT_TRUE(surf.CalcCenter(c));
    ExpectNear(D(c), Vec3<double>(2.0 / 3, 2.0 / 3, 4.0 / 3), 1e-6, "centre");
}

TYPED_TEST(FlatSurfaceT, TheStreamRoundTripsAndStartsWithTheAttributeCountAndCurveCode)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    const Bytes bytes = Exported(f.surf);
    std::int32_t head[3];
    ASSERT_GE(bytes.size(), sizeof(head));
    std::memcpy(head, bytes.data(), sizeof(head));
    EXPECT_EQ(head[0], 7);
    EXPECT_EQ(head[1], 2);
    EXPECT_EQ(head[2], 1);
    EXPECT_EQ(bytes.size(), 2 * 4 + 2 * (4 + Exported(f.surf.Cur(0)).size()));

    FlatSurface<T> read(f.store);
    ASSERT_TRUE(ImportBytes(read, bytes));
    EXPECT_TRUE(read.IsEqual(f.surf));
    EXPECT_TRUE(f.surf.IsEqual(read));
    ASSERT_TRUE(read.Box().IsActive());
    EXPECT_EQ(read.Box().m_min, Vec3<T>(0, 0, 0));
    EXPECT_EQ(read.Box().m_max, Vec3<T>(4, 4, 0));
    EXPECT_EQ(Exported(read), bytes);

    // The attribute and every curve count.
    read.m_attr = 8;
    EXPECT_FALSE(read.IsEqual(f.surf));
    read.m_attr = 7;
    read.m_cur.DeleteLast();
    EXPECT_FALSE(read.IsEqual(f.surf));
}

TYPED_TEST(FlatSurfaceT, DamagedStreamsAreRefused)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    const Bytes good = Exported(f.surf);
    const std::size_t second_code = 8 + 4 + Exported(f.surf.Cur(0)).size();
    const auto with = [&](std::size_t at, std::int32_t v) {
        Bytes b = good;
        std::memcpy(b.data() + at, &v, sizeof(v));
        return b;
    };
    const struct {
        const char* what;
        Bytes bytes;
        int curves_kept;
    } cases[] = {
        {"first curve code 2", with(8, 2), 0},
        {"second curve code 0", with(second_code, 0), 1},
        {"curve count above the bytes left", with(4, 1000), 0},
        {"negative curve count", with(4, -1), 0},
        {"a curve without segments", orbak_testing::Bytes{7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
    };
    for (const auto& c : cases) {
        FlatSurface<T> read(f.store);
        EXPECT_FALSE(ImportBytes(read, c.bytes)) << c.what;
        EXPECT_EQ(read.IhCount(), c.curves_kept) << c.what;
    }
    for (std::size_t n = 0; n < good.size(); n += 7) {
        FlatSurface<T> read(f.store);
        EXPECT_FALSE(ImportBytes(read, orbak_testing::Prefix(good, n))) << n;
    }
}

TYPED_TEST(FlatSurfaceT, TheObjectReaderMakesFlatSurfaces)
{
    using T = TypeParam;
    Nurbs<T> obj;
    SquareWithHole<T> f;
    for (int i = 0; i < f.store.PntsArray().Count(); i++)
        obj.PntsM().AddPnt(f.store.PntsArray().Get(i).m_pos);
    obj.MoveElem(f.surf.Clone(obj.PntsM()), 1);
    const Bytes bytes = Exported(obj);

    MemBlock block(1024);
    MemBlockWriter writer(block);
    ASSERT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    MemBlockReader reader(block);
    Nurbs<T> read;
    ASSERT_TRUE(read.Import(reader, 1.0));
    ASSERT_EQ(read.ElemCount(), 1);
    EXPECT_EQ(read.Elem(0).Type().e, 5);
    EXPECT_TRUE(read.Elem(0).IsEqual(f.surf));
    EXPECT_EQ(read.Elem(0).Orient().e, 1);
}

// Picks of the square with a hole, distance 0.1, every kind requested: the
// camera above at (2, 2, 10), or the view along -z.
template <class T>
struct PickView {
    PickView(int axis, const Vec3<double>& at)
    {
        vp.SetProj(e_PAxis(axis));
        ev.AimAt(at);
    }
    const Container<GeomEventPick<T>>& Pick(const FlatSurface<T>& surf, int flags)
    {
        surf.CalcEventPicks(picks, ev, flags, kElem, T(0.1));
        return picks;
    }

    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(2, 2, 10)};
    Container<GeomEventPick<T>> picks;
};

TYPED_TEST(FlatSurfaceT, CornersBeforeEdgesBeforeTheInsideWhichAxisViewsNeverPick)
{
    using T = TypeParam;
    enum Kind { none, corner, edge, inside };
    const struct {
        int axis;
        double x, y;
        int flags;
        Kind kind;
        int ih, edgI, edgPntI;
    } cases[] = {
        {6, 0.02, 0.03, 0xC80, corner, 0, 0, 0},
        {2, 4.03, 3.98, 0xC80, corner, 0, 2, 0},
        {6, 3.02, 1.01, 0xC80, corner, 1, 1, 0},
        {6, 2, 0.03, 0xC80, edge, 0, 0, -1},
        {2, 1.02, 2.5, 0xC80, edge, 1, 3, -1},
        {6, 0.02, 0.03, 0x480, edge, 0, 0, -1},
        {6, 0.02, 0.03, 0x80, inside, -1, -1, -1},
        {6, 0.5, 2, 0xC80, inside, -1, -1, -1},
        {2, 0.5, 2, 0xC80, none, 0, 0, 0},
        {6, 2.1, 1.8, 0xC80, none, 0, 0, 0},
        {6, 5, 2, 0xC80, none, 0, 0, 0},
        {6, 0.5, 2, 0xC00, none, 0, 0, 0},
    };
    SquareWithHole<T> f;
    for (const auto& c : cases) {
        const std::string at = std::to_string(c.axis) + " (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                               ") flags " + std::to_string(c.flags);
        PickView<T> v(c.axis, Vec3<double>(c.x, c.y, 0));
        const Container<GeomEventPick<T>>& picks = v.Pick(f.surf, c.flags);
        if (c.kind == none) {
            EXPECT_EQ(picks.Count(), 0) << at;
            continue;
        }
        // The corner of two edges, with both edges within the distance, is one pick.
        ASSERT_EQ(picks.Count(), c.kind == edge && c.flags == 0x480 ? 2 : 1) << at;
        const GeomEventPick<T>& e = picks.Get(0);
        const GeomPick<T>& p = e.Pick();
        EXPECT_EQ(e.m_flags, c.flags) << at;
        ExpectNear(D(e.m_dir), Vec3<double>(0, 0, 1), 1e-6, at.c_str());
        ASSERT_TRUE(p.IsESurfPick()) << at;
        EXPECT_EQ(p.IsFSurfPick(), c.kind == inside) << at;
        const SIEP& siep = static_cast<const ESurPick<T>&>(p).Siep();
        EXPECT_EQ(siep.m_surfI, kElem) << at;
        EXPECT_EQ(siep.m_surfIh, c.ih) << at;
        EXPECT_EQ(siep.m_surfEdg, c.edgI) << at;
        EXPECT_EQ(siep.m_surfEdgPntI, c.edgPntI) << at;
        EXPECT_EQ(p.IsEdgT(), c.kind == edge) << at;
        if (c.kind == inside) {
            const FSurPick<T>& fp = static_cast<const FSurPick<T>&>(p);
            ExpectNear(D(fp.m_foot), Vec3<double>(c.x, c.y, 0), 1e-5, at.c_str());
            ExpectNear(D(e.m_pnt), Vec3<double>(c.x, c.y, 0), 1e-5, at.c_str());
        }
    }
}

TYPED_TEST(FlatSurfaceT, AnEdgePickCarriesTheSegmentParameter)
{
    using T = TypeParam;
    SquareWithHole<T> f;
    for (int axis : {2, 6}) {
        PickView<T> v(axis, Vec3<double>(1.0, 0.03, 0));
        const Container<GeomEventPick<T>>& picks = v.Pick(f.surf, 0xC80);
        ASSERT_EQ(picks.Count(), 1) << axis;
        EXPECT_NEAR(double(picks.Get(0).Pick().EdgT()), 0.25, 1e-3) << axis;
        ExpectNear(D(picks.Get(0).m_pnt), Vec3<double>(1, 0, 0), 1e-3, "edge point");
        EXPECT_NEAR(picks.Get(0).m_pix_dist, 0.03, 1e-3) << axis;
    }
}

// A face in the plane x = 1 seen from (10, 2, 2): the inside test must drop
// x, the normal's largest component.
TYPED_TEST(FlatSurfaceT, TheInsideOfAnUprightFaceIsPickedInPerspective)
{
    using T = TypeParam;
    Points<T> store;
    for (const auto& p : {Vec3<T>(1, 0, 0), Vec3<T>(1, 4, 0), Vec3<T>(1, 4, 4), Vec3<T>(1, 0, 4)})
        store.AddPnt(p);
    FlatSurface<T> surf(store);
    AddCur(surf, NewPolygon(store, {0, 1, 2, 3}));
    surf.RefreshBox();

    RecordingViewport vp;
    vp.SetViewCs(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0),
                              Vec3<double>(5, 0, 0)));
    FakeCameraEvent ev(&vp, Vec3<double>(10, 2, 2));
    ev.AimAt(Vec3<double>(1, 2, 3));
    Container<GeomEventPick<T>> picks;
    surf.CalcEventPicks(picks, ev, 0xC80, kElem, T(0.1));
    ASSERT_EQ(picks.Count(), 1);
    EXPECT_TRUE(picks.Get(0).Pick().IsFSurfPick());
    ExpectNear(D(picks.Get(0).m_pnt), Vec3<double>(1, 2, 3), 1e-5, "hit");
}

// Knot marks of an anticlockwise surface point into it: to the left of the
// segment, in its plane. The outer curve is one closed quadratic NURBS
// segment over (0,0), (2,0), (1,2); at its first valid knot it passes (1,0)
// heading along +x.
template <class T>
struct ClosedOutline {
    ClosedOutline()
    {
        AddPnt(store, 0, 0, 0);
        AddPnt(store, 2, 0, 0);
        AddPnt(store, 1, 2, 0);
        AddCur(surf, NewCurve(store, {NewNurbs(store, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5})}));
        surf.RefreshBox();
    }

    Points<T> store;
    FlatSurface<T> surf{store};
};

TYPED_TEST(FlatSurfaceT, KnotMarksPointIntoAnAnticlockwiseSurface)
{
    using T = TypeParam;
    ClosedOutline<T> f;
    RecordingViewport vp;
    vp.SetPixSize(0.5);
    f.surf.DrawEdgKnots(vp, EdgTopo(kElem, 0, 0), 10, 3);
    ASSERT_EQ(vp.lines.size(), 4u);
    ExpectNear(vp.lines[0].a, Vec3<double>(1, 0, 0), 1e-5, "mark start");
    ExpectNear(vp.lines[0].b, Vec3<double>(1, 5, 0), 1e-5, "mark end");
    EXPECT_EQ(vp.lines[0].colour, 3);

    vp.Clear();
    f.surf.m_orient = e_Orient(0);
    f.surf.DrawEdgKnots(vp, EdgTopo(kElem, 0, 0), 10, 3);
    ASSERT_EQ(vp.lines.size(), 4u);
    ExpectNear(vp.lines[0].b, Vec3<double>(1, -5, 0), 1e-5, "clockwise mark end");
}

TYPED_TEST(FlatSurfaceT, AClosedEdgeGetsOneKnotLabelFewer)
{
    using T = TypeParam;
    ClosedOutline<T> closed;
    // The same outline with its first edge an open quadratic Bezier segment.
    Points<T> store;
    AddPnt(store, 0, 0, 0);
    AddPnt(store, 1, -1, 0);
    AddPnt(store, 2, 0, 0);
    AddPnt(store, 1, 2, 0);
    FlatSurface<T> open(store);
    AddCur(open, NewCurve(store, {NewBezier(store, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}), NewLine(store, 2, 3),
                                  NewLine(store, 3, 0)}));
    open.RefreshBox();

    const struct {
        const char* what;
        const FlatSurface<T>* surf;
        std::vector<std::string> labels;
        std::size_t marks;
    } cases[] = {
        {"closed", &closed.surf, {"0.00", "1.00", "2.00"}, 4},
        {"open", &open, {"0.00", "1.00"}, 2},
    };
    for (const auto& c : cases) {
        RecordingViewport vp;
        c.surf->DrawEdgKnots(vp, EdgTopo(kElem, 0, 0), 10, 1);
        c.surf->DrawEdgKnotsVal(vp, EdgTopo(kElem, 0, 0), 10, 1);
        EXPECT_EQ(vp.lines.size(), c.marks) << c.what;
        std::vector<std::string> labels;
        for (const auto& t : vp.texts)
            labels.push_back(t.text);
        EXPECT_EQ(labels, c.labels) << c.what;
        // Each label at the end of its mark.
        for (std::size_t i = 0; i < vp.texts.size() && i < vp.lines.size(); i++)
            EXPECT_EQ(vp.texts[i].p, vp.WorldToPix(vp.lines[i].b)) << c.what;
    }
}

// The fuzz target's seed inputs of flat surfaces; fuzz/make-seeds writes them.
template <class T>
Bytes FlatSurfaceObject()
{
    Nurbs<T> obj;
    SquareWithHole<T> f;
    for (int i = 0; i < f.store.PntsArray().Count(); i++)
        obj.PntsM().AddPnt(f.store.PntsArray().Get(i).m_pos);
    obj.MoveElem(f.surf.Clone(obj.PntsM()), 2);
    ClosedOutline<T> c;
    const int base = obj.PntsM().PntsArray().Count();
    for (int i = 0; i < c.store.PntsArray().Count(); i++)
        obj.PntsM().AddPnt(c.store.PntsArray().Get(i).m_pos);
    FlatSurface<T>* curved = new FlatSurface<T>(obj.PntsM());
    Points<T>& p = obj.PntsM();
    AddCur(*curved, NewCurve(p, {NewNurbs(p, {base, base + 1, base + 2, base, base + 1}, 2,
                                          {-2, -1, 0, 1, 2, 3, 4, 5})}));
    curved->RefreshBox();
    obj.MoveElem(curved, 2);
    return Exported(obj);
}

ORBAK_SEED_WRITER(FlatSurfaceObjects)
{
    const std::string seed_folder = orbak_testing::SeedFolder("NurbsObject");
    const char* folder = seed_folder.c_str();
    orbak_testing::WriteSeeds(folder, {{"flat-surfaces-double", FlatSurfaceObject<double>()}, {"flat-surfaces-float", FlatSurfaceObject<float>()}});
}

} // namespace

}  // namespace FlatSurface_test
