#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/SurfaceTesting.h"

namespace PolygonIsland_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::EveryCut;
using orbak_testing::Exported;
using orbak_testing::NewIsland;
using orbak_testing::StreamBuilder;

template <class T>
class IslandT : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(IslandT, Reals);

// Outer square a, b, c, d = points 0..3, hole e, f, g = points 4..6.
template <class T>
void FillStore(Points<T>& store)
{
    for (const auto& p : {Vec3<T>(0, 0, 0), Vec3<T>(4, 0, 0), Vec3<T>(4, 4, 0), Vec3<T>(0, 4, 0), Vec3<T>(1, 1, 0),
                          Vec3<T>(1, 2, 0), Vec3<T>(2, 1, 0)})
        store.AddPnt(p);
}

template <class T>
std::vector<int> Refs(const PolygonIsland<T>& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.m_pnts.Count(); i++)
        out.push_back(s.m_pnts.Get(i).Pnt());
    return out;
}

Bytes Bytes32(std::initializer_list<std::int32_t> values)
{
    StreamBuilder b;
    for (std::int32_t v : values)
        b.Raw(v);
    return b.Get();
}

TYPED_TEST(IslandT, FlipReversesLoopsAndShiftRotatesOne)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(store, {{0, 1, 2, 3}, {4, 5, 6}}));
    s->ShiftEdg(1);
    EXPECT_EQ(Refs(*s), (std::vector<int>{0, 1, 2, 3, 6, 4, 5}));
    s->ShiftEdg(1);
    s->ShiftEdg(1);
    EXPECT_EQ(s->Orient().e, 1);
    s->FlipNorm();
    EXPECT_EQ(Refs(*s), (std::vector<int>{0, 3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(s->Orient().e, 0);
    Vec3<T> n;
    ASSERT_TRUE(s->CalcNorm(n));
    EXPECT_EQ(n, Vec3<T>(0, 0, -1));
}

TYPED_TEST(IslandT, WalksStepLoopByLoop)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(store, {{0, 1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(s->IhCount(), 2);
    EXPECT_EQ(s->PntCount(), 7);
    EXPECT_EQ(s->EdgCount(1), 3);
    EdgTopo e(0, 0, 3);
    EXPECT_TRUE(s->IterEdg(e));
    EXPECT_EQ(e.Ih, 1);
    EXPECT_EQ(e.EdgI, 0);
    e.EdgI = 2;
    EXPECT_FALSE(s->IterEdg(e));
    EXPECT_EQ(e.Ih, 0);
    EXPECT_EQ(e.EdgI, 0);
    PntTopo pt;
    pt.Ih = 1;
    pt.EdgI = 2;
    pt.EdgPntI = 1;
    EXPECT_EQ(s->Pnt(pt), 4);
    std::unique_ptr<BaseSegment<T>> seg(s->CalcEdgSeg(EdgTopo(0, 1, 2)));
    EXPECT_EQ(seg->FirstPnt(), 6);
    EXPECT_EQ(seg->LastPnt(), 4);

    EdgTopo out;
    EXPECT_FALSE(s->CalcOpposEdg(out, EdgTopo(0, 0, 0)));
    std::unique_ptr<PolygonIsland<T>> plain(NewIsland(store, {{0, 1, 2, 3}}));
    ASSERT_TRUE(plain->CalcOpposEdg(out, EdgTopo(0, 0, 0)));
    EXPECT_EQ(out.EdgI, 2);
}

// The point walk steps edge by edge through every loop, then starts over.
TYPED_TEST(IslandT, PointWalkCrossesIntoTheHoleAndWrapsToTheOuterLoop)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(store, {{0, 1, 2, 3}, {4, 5, 6}}));
    const struct {
        int ih, edgI;
        bool more;
        int next_ih, next_edgI, next_pnt;
    } steps[] = {
        {0, 3, true, 1, 0, 4},
        {1, 2, false, 0, 0, 0},
        {0, 0, true, 0, 1, 1},
        {1, 1, true, 1, 2, 6},
    };
    for (const auto& c : steps) {
        PntTopo pt;
        pt.Ih = c.ih;
        pt.EdgI = c.edgI;
        pt.EdgPntI = 0;
        EXPECT_EQ(s->IterPnt(pt), c.more) << c.ih << " " << c.edgI;
        EXPECT_EQ(pt.Ih, c.next_ih) << c.ih << " " << c.edgI;
        EXPECT_EQ(pt.EdgI, c.next_edgI) << c.ih << " " << c.edgI;
        EXPECT_EQ(s->Pnt(pt), c.next_pnt) << c.ih << " " << c.edgI;
    }
    // One full walk visits each of the seven points once.
    PntTopo pt;
    pt.Ih = 0;
    pt.EdgI = 0;
    pt.EdgPntI = 0;
    std::vector<int> seen{s->Pnt(pt)};
    while (s->IterPnt(pt))
        seen.push_back(s->Pnt(pt));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// PntI names a point inside its loop only (the edge code wraps the closing
// point itself); AppendPntI lists every reference in array order, growing
// the output by the island's point count.
TYPED_TEST(IslandT, PointIndicesStayInsideTheirLoop)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(store, {{0, 1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(s->PntI(0, 3), 3);
    EXPECT_EQ(s->PntI(1, 0), 4);
    EXPECT_EQ(s->PntI(1, 2), 6);
    std::unique_ptr<BaseSegment<T>> closing(s->CalcEdgSeg(EdgTopo(0, 0, 3)));
    EXPECT_EQ(closing->FirstPnt(), 3);
    EXPECT_EQ(closing->LastPnt(), 0);

    DynamicArray<int> out;
    out.AddItemToArray(9, 1);
    s->AppendPntI(out);
    ASSERT_EQ(out.Count(), 8);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(out.Get(i), (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6})[i]) << i;
    EXPECT_EQ(out.m_count_mem, 8);
    PolygonIsland<T> empty(store);
    DynamicArray<int> none;
    empty.AppendPntI(none);
    EXPECT_EQ(none.Count(), 0);

    EXPECT_ASRT(s->PntI(1, 3), "ItemI", "subI>=0 && subI<m_count");
    EXPECT_ASRT(s->PntI(0, -1), "ItemI", "subI>=0 && subI<m_count");
    EXPECT_ASRT(s->PntI(2, 0), "Get", "index>=0 && index<Count()");
    s->m_pnts.GetM(5).DirtyOldPnt();
    EXPECT_ASRT(s->PntI(1, 1), "Pnt", "IsNotRemap()");
    DynamicArray<int> dirty;
    EXPECT_ASRT(s->AppendPntI(dirty), "Pnt", "IsNotRemap()");
}

// The box and the centre come from the outer loop alone; an outer loop of
// two points gives the inverted box, still active.
TYPED_TEST(IslandT, BoxCentreAndNormalOfTheOuterLoop)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    store.AddPnt(Vec3<T>(9, 9, 9));
    std::unique_ptr<PolygonIsland<T>> s(NewIsland(store, {{0, 1, 2, 3}, {7, 4, 5}}));
    EXPECT_EQ(s->Box().m_min, Vec3<T>(0, 0, 0));
    EXPECT_EQ(s->Box().m_max, Vec3<T>(4, 4, 0));
    Vec3<T> c;
    ASSERT_TRUE(s->CalcCenter(c));
    EXPECT_EQ(c, Vec3<T>(2, 2, 0));

    std::unique_ptr<PolygonIsland<T>> two(NewIsland(store, {{0, 1}, {4, 5, 6}}));
    const T big = std::numeric_limits<T>::max();
    EXPECT_TRUE(two->Box().IsActive());
    EXPECT_EQ(two->Box().m_min, Vec3<T>(big, big, big));
    EXPECT_EQ(two->Box().m_max, Vec3<T>(-big, -big, -big));
    Vec3<T> n;
    EXPECT_FALSE(two->CalcNorm(n));

    PolygonIsland<T> none(store);
    EXPECT_FALSE(none.CalcCenter(c));
    EXPECT_FALSE(none.CalcNorm(n));
    BRay<T> ray;
    EXPECT_ASRT(none.CalcSurfRayI(ray), "CalcSurfRayI", "false");
}

// Read through the object: equal references and loops, and an orientation.
TYPED_TEST(IslandT, RoundTripsWithOrientation)
{
    using T = TypeParam;
    Nurbs<T> obj;
    FillStore(obj.PntsM());
    PolygonIsland<T>* s = NewIsland(obj.PntsM(), {{0, 1, 2, 3}, {4, 5, 6}});
    s->m_attr = 3;
    obj.MoveElem(s, 1);
    const Bytes bytes = Exported(obj);
    Nurbs<T> back;
    ASSERT_TRUE(orbak_testing::ImportFrom(back, bytes));
    ASSERT_EQ(back.ElemCount(), 1);
    const Element<T>& e = back.Elem(0);
    EXPECT_EQ(e.Type().e, 4);
    EXPECT_TRUE(e.IsEqual(*s));
    EXPECT_EQ(e.Orient().e, 1);
    EXPECT_EQ(Exported(e), Exported(*s));
    EXPECT_EQ(Exported(*s), Bytes32({3, 2, 0, 4, 4, 3, 7, 0, -1, 0, 1, -1, 0, 2, -1, 0, 3, -1, 0, 4, -1, 0, 5, -1,
                                     0, 6, -1, 0}));
}

// Loops the references cannot back, points the store lacks and cut records
// are refused, never followed.
TYPED_TEST(IslandT, DamagedStreamsAreRefused)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store);
    const auto imports = [&](const Bytes& bytes) {
        MemBlock block(64);
        MemBlockWriter writer(block);
        if (!bytes.empty())
            writer.WriteNextRaw(bytes.data(), bytes.size());
        MemBlockReader reader(block);
        PolygonIsland<T> s(store);
        return s.Import(reader, 1.0);
    };
    const Bytes good = Bytes32({0, 2, 0, 3, 3, 1, 4, 0, -1, 0, 1, -1, 0, 2, -1, 0, 4, -1, 0});
    EXPECT_TRUE(imports(good));
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"loop past the references", Bytes32({0, 2, 0, 3, 3, 2, 4, 0, -1, 0, 1, -1, 0, 2, -1, 0, 4, -1, 0})},
        {"negative count", Bytes32({0, 2, 0, 3, 3, -1, 4, 0, -1, 0, 1, -1, 0, 2, -1, 0, 4, -1, 0})},
        {"negative start", Bytes32({0, 1, -1, 2, 2, 0, -1, 0, 1, -1, 0})},
        {"empty loop", Bytes32({0, 2, 0, 3, 3, 0, 4, 0, -1, 0, 1, -1, 0, 2, -1, 0, 4, -1, 0})},
        {"references without a loop", Bytes32({0, 0, 1, 0, -1, 0})},
        {"point outside the store", Bytes32({0, 1, 0, 3, 3, 0, -1, 0, 1, -1, 0, 7, -1, 0})},
        {"loop count beyond the bytes", Bytes32({0, 1000000, 0, 3})},
        {"reference count beyond the bytes", Bytes32({0, 1, 0, 3, 1000000, 0, -1, 0})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(imports(c.bytes)) << c.why;
    for (const Bytes& cut : EveryCut(good))
        EXPECT_FALSE(imports(cut)) << cut.size();
    // No loops and no references: an empty island.
    EXPECT_TRUE(imports(Bytes32({0, 0, 0})));
}

} // namespace

}  // namespace PolygonIsland_test
