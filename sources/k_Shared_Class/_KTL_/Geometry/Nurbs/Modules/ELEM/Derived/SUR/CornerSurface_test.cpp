#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/CornerSurface.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/SurfaceTesting.h"

namespace CornerSurface_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;
using orbak_testing::NewQuad;
using orbak_testing::NewTriangle;
using orbak_testing::StreamBuilder;

template <class T>
class CornerSurfaceT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CornerSurfaceT, Reals);

// Points 0..4 unused, 5..8 the unit square anticlockwise about +z.
template <class T>
void FillStore(Points<T>& store)
{
    for (int i = 0; i < 5; i++)
        store.AddPnt(Vec3<T>(T(10 + i), 0, 0));
    for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0), Vec3<T>(1, 1, 0), Vec3<T>(0, 1, 0)})
        store.AddPnt(p);
}

template <class T>
std::vector<int> Corners(const CornerSurface<T, 3>& s)
{
    return {s.m_corner.Get(0).Pnt(), s.m_corner.Get(1).Pnt(), s.m_corner.Get(2).Pnt()};
}

template <class T>
std::vector<int> Corners(const CornerSurface<T, 4>& s)
{
    return {s.m_corner.Get(0).Pnt(), s.m_corner.Get(1).Pnt(), s.m_corner.Get(2).Pnt(), s.m_corner.Get(3).Pnt()};
}

Bytes Bytes32(std::initializer_list<std::int32_t> values)
{
    StreamBuilder b;
    for (std::int32_t v : values)
        b.Raw(v);
    return b.Get();
}

TYPED_TEST(CornerSurfaceT, QuadEdgesByPointPairs)
{
    using T = TypeParam;
    Nurbs<T> obj;
    FillStore(obj.PntsM());
    obj.MoveElem(NewTriangle(obj.PntsM(), 0, 1, 2), 2);
    const int s = obj.MoveElem(NewQuad(obj.PntsM(), 5, 6, 7, 8), 2);
    const Quad<T>& quad = static_cast<const Quad<T>&>(obj.Elem(s));
    const struct {
        int a, b;
        EdgTopo want;
        int orient;
    } cases[] = {
        {6, 5, EdgTopo(s, 0, 0), 0},
        {5, 6, EdgTopo(s, 0, 0), 1},
        {8, 5, EdgTopo(s, 0, 3), 1},
        {5, 7, EdgTopo(), -1},
    };
    for (const auto& c : cases) {
        const EdgTopo e = quad.CalcEdg(obj.Elems(), s, c.a, c.b);
        EXPECT_EQ(e.ElemI, c.want.ElemI) << c.a << c.b;
        EXPECT_EQ(e.Ih, c.want.Ih) << c.a << c.b;
        EXPECT_EQ(e.EdgI, c.want.EdgI) << c.a << c.b;
        EXPECT_EQ(e.Orient().e, c.orient) << c.a << c.b;
    }
    EXPECT_ASRT(quad.CalcEdg(obj.Elems(), 0, 5, 6), "CalcEdg", "elem.GetP(surfI)==this");
}

TYPED_TEST(CornerSurfaceT, QuadGridCornersFollowTheEdge)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 5, 6, 7, 8));
    const struct {
        int edg, u, v, corner;
    } cases[] = {
        {2, 1, 0, 3}, {2, 0, 1, 1}, {2, 1, 1, 0}, {2, 0, 0, 2}, {0, 0, 1, 3}, {1, 1, 0, 2}, {3, 0, 1, 2},
    };
    for (const auto& c : cases) {
        const PntTopo pt = q->CalcGridPT(EdgTopo(7, 0, c.edg), c.u, c.v);
        EXPECT_EQ(pt.ElemI, 7);
        EXPECT_EQ(pt.EdgI, c.corner) << c.edg << " " << c.u << c.v;
        EXPECT_EQ(pt.EdgPntI, 0);
        EXPECT_EQ(q->Pnt(pt), 5 + c.corner);
    }
    EXPECT_EQ(q->EdgGridCount(EdgTopo()), std::make_pair(2, 2));
    std::unique_ptr<Triangle<T>> t(NewTriangle(store, 5, 6, 7));
    EXPECT_EQ(t->CalcGridPT(EdgTopo(7, 0, 1), 1, 1).ElemI, -1);
    EXPECT_EQ(t->EdgGridCount(EdgTopo()), std::make_pair(0, 0));
    EXPECT_ASRT(q->CalcGridPT(EdgTopo(7, 0, 0), 2, 0), "CalcGridPT", "u==0 || u==1");
}

TYPED_TEST(CornerSurfaceT, FlipKeepsTheFirstCornerAndShiftRotates)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 5, 6, 7, 8));
    q->FlipNorm();
    EXPECT_EQ(Corners(*q), (std::vector<int>{5, 8, 7, 6}));
    q->FlipNorm();
    q->ShiftEdg(0);
    EXPECT_EQ(Corners(*q), (std::vector<int>{8, 5, 6, 7}));

    std::unique_ptr<Triangle<T>> t(NewTriangle(store, 5, 6, 7));
    Vec3<T> before, after;
    ASSERT_TRUE(t->CalcNorm(before));
    t->FlipNorm();
    EXPECT_EQ(Corners(*t), (std::vector<int>{5, 7, 6}));
    ASSERT_TRUE(t->CalcNorm(after));
    EXPECT_EQ(before, Vec3<T>(0, 0, 1));
    EXPECT_EQ(after, Vec3<T>(0, 0, -1));
    t->ShiftEdg(0);
    EXPECT_EQ(Corners(*t), (std::vector<int>{6, 5, 7}));

    Nurbs<T> obj;
    FillStore(obj.PntsM());
    obj.MoveElem(NewQuad(obj.PntsM(), 5, 6, 7, 8), 1);
    obj.AllocPntTopo();
    EXPECT_ASRT(static_cast<Quad<T>&>(obj.ElemM(0)).FlipNorm(), "FlipNorm", "!this->Pnts().IsTopo()");
}

// Point 2 lifted off the plane of 0, 1 and 3 changes neither the normal nor
// the first-edge ray; the centre is the mean of all four.
TYPED_TEST(CornerSurfaceT, QuadNormalIgnoresItsThirdCorner)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    store.PntsArrayM().GetM(7).m_pos = Vec3<T>(1, 1, 4);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 5, 6, 7, 8));
    Vec3<T> n, c;
    ASSERT_TRUE(q->CalcNorm(n));
    EXPECT_EQ(n, Vec3<T>(0, 0, 1));
    ASSERT_TRUE(q->CalcCenter(c));
    EXPECT_EQ(c, Vec3<T>(T(0.5), T(0.5), 1));
    BRay<T> r;
    ASSERT_TRUE(q->CalcSurfRayI(r));
    EXPECT_EQ(r.m_norm, Vec3<T>(1, 0, 0));
    // Collinear corners 0, 1, 3 have no normal.
    std::unique_ptr<Quad<T>> flat(NewQuad(store, 5, 6, 7, 0));
    EXPECT_FALSE(flat->CalcNorm(n));
}

TYPED_TEST(CornerSurfaceT, OppositeEdgeOfAQuadOnly)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 5, 6, 7, 8));
    EdgTopo in(0, 0, 1);
    in.m_orient = e_Orient(1);
    EdgTopo out;
    ASSERT_TRUE(q->CalcOpposEdg(out, in));
    EXPECT_EQ(out.EdgI, 3);
    EXPECT_EQ(out.Orient().e, 0);
    ASSERT_TRUE(q->CalcOpposEdg(out, EdgTopo(0, 0, 3)));
    EXPECT_EQ(out.EdgI, 1);
    EXPECT_EQ(out.Orient().e, -1);

    std::unique_ptr<Triangle<T>> t(NewTriangle(store, 5, 6, 7));
    EdgTopo kept(9, 0, 2);
    EXPECT_FALSE(t->CalcOpposEdg(kept, in));
    EXPECT_EQ(kept.ElemI, 9);
    EXPECT_EQ(kept.EdgI, 2);
}

// A triangle has no orientation: any oriented request runs backwards.
TYPED_TEST(CornerSurfaceT, EdgeSegmentsFollowTheRequestedOrientation)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<Triangle<T>> t(NewTriangle(store, 5, 6, 7));
    std::unique_ptr<Quad<T>> q(NewQuad(store, 5, 6, 7, 8));
    const struct {
        bool quad;
        int orient, first, last;
    } cases[] = {
        {false, -1, 6, 7}, {false, 0, 7, 6}, {false, 1, 7, 6}, {true, -1, 6, 7}, {true, 1, 6, 7}, {true, 0, 7, 6},
    };
    for (const auto& c : cases) {
        EdgTopo e(0, 0, 1);
        e.m_orient = e_Orient(c.orient);
        std::unique_ptr<BaseSegment<T>> seg(c.quad ? q->CalcEdgSeg(e) : t->CalcEdgSeg(e));
        EXPECT_TRUE(seg->IsLine());
        EXPECT_EQ(seg->FirstPnt(), c.first) << c.quad << c.orient;
        EXPECT_EQ(seg->LastPnt(), c.last) << c.quad << c.orient;
    }
}

TYPED_TEST(CornerSurfaceT, StreamsAreFixedRecords)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    store.UvM().AllocArray(3);
    std::unique_ptr<Triangle<T>> t(NewTriangle(store, 5, 6, 7));
    t->m_attr = 0x11;
    t->m_corner.GetM(1).m_duv = Interval1D(1, 2);
    std::unique_ptr<Quad<T>> q(NewQuad(store, 8, 7, 6, 5));
    q->m_attr = 7;
    const Bytes tri = Bytes32({0x11, 5, -1, 0, 6, 1, 2, 7, -1, 0});
    const Bytes quad = Bytes32({7, 8, -1, 0, 7, -1, 0, 6, -1, 0, 5, -1, 0});
    EXPECT_EQ(tri.size(), 40u);
    EXPECT_EQ(quad.size(), 52u);
    EXPECT_EQ(Exported(*t), tri);
    EXPECT_EQ(Exported(*q), quad);

    // Read back on the same store: equal, with the box of the store positions.
    Triangle<T> back(store);
    MemBlock block(64);
    MemBlockWriter writer(block);
    ASSERT_TRUE(t->Export(writer));
    MemBlockReader reader(block);
    ASSERT_TRUE(back.Import(reader, 1.0));
    EXPECT_TRUE(back.IsEqual(*t));
    EXPECT_TRUE(back.Box().IsActive());
    EXPECT_EQ(back.Box().m_min, Vec3<T>(0, 0, 0));
    EXPECT_EQ(back.Box().m_max, Vec3<T>(1, 1, 0));
    EXPECT_FALSE(back.IsEqual(*q));
    back.m_attr = 0x12;
    EXPECT_FALSE(back.IsEqual(*t));
}

TYPED_TEST(CornerSurfaceT, NaNPositionsNeverCompareEqual)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    store.PntsArrayM().GetM(6).m_pos.y = std::numeric_limits<T>::quiet_NaN();
    std::unique_ptr<Quad<T>> a(NewQuad(store, 5, 6, 7, 8));
    std::unique_ptr<Element<T>> b(a->Clone(store));
    EXPECT_FALSE(a->IsEqual(*b));
    std::unique_ptr<Quad<T>> c(NewQuad(store, 5, 7, 7, 8));
    std::unique_ptr<Element<T>> d(c->Clone(store));
    EXPECT_TRUE(c->IsEqual(*d));
}

// Damaged records are refused: points or UV entries the store lacks, and
// every cut of a good record.
TYPED_TEST(CornerSurfaceT, DamagedStreamsAreRefused)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    store.UvM().AllocArray(2);
    const auto imports = [&](const Bytes& bytes) {
        MemBlock block(64);
        MemBlockWriter writer(block);
        if (!bytes.empty())
            writer.WriteNextRaw(bytes.data(), bytes.size());
        MemBlockReader reader(block);
        Quad<T> q(store);
        return q.Import(reader, 1.0);
    };
    const Bytes good = Bytes32({0, 5, -1, 0, 6, 0, 2, 7, -1, 0, 8, -1, 0});
    EXPECT_TRUE(imports(good));
    EXPECT_FALSE(imports(Bytes32({0, 5, -1, 0, 9, -1, 0, 7, -1, 0, 8, -1, 0})));
    EXPECT_FALSE(imports(Bytes32({0, 5, -1, 0, -1, -1, 0, 7, -1, 0, 8, -1, 0})));
    EXPECT_FALSE(imports(Bytes32({0, 5, -1, 0, 6, 1, 2, 7, -1, 0, 8, -1, 0})));
    EXPECT_FALSE(imports(Bytes32({0, 5, -1, 0, 6, 0, -1, 7, -1, 0, 8, -1, 0})));
    for (const Bytes& cut : EveryCut(good))
        EXPECT_FALSE(imports(cut)) << cut.size();
}

} // namespace

}  // namespace CornerSurface_test
