#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/SurfaceTesting.h"
#include "testing/SeedWriters.h"

namespace NurbsClass_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::ImportFrom;
using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

template <class T>
int AddPnt(Nurbs<T>& obj, double x, double y, double z)
{
    return obj.PntsM().AddPnt(Vec3<T>(T(x), T(y), T(z)));
}

// Points A (0,0,0), B (1,0,0), C (1,1,0), D (0,1,0); curve 0 is the closed
// chain line A-B, Bezier B..C, NURBS C..A; curve 1 the line C-D; names
// "uv" and, in the second list, an empty entry and "x".
template <class T>
void FillObject(Nurbs<T>& obj)
{
    AddPnt(obj, 0, 0, 0);
    AddPnt(obj, 1, 0, 0);
    AddPnt(obj, 1, 1, 0);
    AddPnt(obj, 0, 1, 0);
    Points<T>& p = obj.PntsM();
    NurbsCurve<T>* a = NewCurve(p, {NewLine(p, 0, 1), NewBezier(p, {1, 3, 2}, 2, {0, 0, 0, 1, 1, 1}),
                                    NewNurbs(p, {2, 3, 0}, 2, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1})});
    a->m_attr = 3;
    obj.MoveElem(a, 2);
    obj.MoveElem(NewCurve(p, {NewLine(p, 2, 3)}), 2);
    obj.UvNamesM().AddNew(1).SetString("uv");
    obj.NamesM().m_array = MoveItemToCont(obj.NamesM().m_array, obj.NamesM().m_count, obj.NamesM().m_count_mem,
                                          static_cast<DynamicString<char>*>(nullptr), 2);
    obj.NamesM().AddNew(1).SetString("x");
}

// Appends a curve of one line from store point 0 to a control point of its
// own at (3, 0, 0), which has no store point.
template <class T>
void AddFreeLine(Nurbs<T>& obj)
{
    NurbsCurve<T>* cur = new NurbsCurve<T>(obj.PntsM());
    LineSegment<T>* a = new LineSegment<T>();
    a->AllocLine(obj.Pnts(), 0, 0);
    a->PM(1).m_pnt = -1;
    a->PM(1).ChangePos(Vec3<T>(3, 0, 0));
    a->RefreshBox();
    cur->AddSeg(a, 1);
    cur->RefreshClosed();
    obj.MoveElem(cur, 1);
}

template <class T>
class NurbsStream : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(NurbsStream, RealTypes);

TEST(Nurbs, RegisteredUnderBothKeys)
{
    struct Case {
        std::uint64_t key;
        const char* name;
    } cases[] = {{0xd6da80de5521ebb2ull, "NURBSD"}, {0x533b430906f58694ull, "NURBSF"}};
    for (const Case& c : cases) {
        std::unique_ptr<Cell> cell(Cell::Create(c.key));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellSKey(), c.key);
        EXPECT_STREQ(cell->CellName(), c.name);
        EXPECT_EQ(cell->ParentSKey(), 0x002531b29ce02fc7ull);
        EXPECT_TRUE(cell->IsThisSM());
        EXPECT_TRUE(cell->ThisSM().IsObj());
    }
    const std::unique_ptr<Cell> f(Cell::Create(0x533b430906f58694ull));
    EXPECT_NE(dynamic_cast<Nurbs<float>*>(f.get()), nullptr);
}

// Float objects come only from the registry by their key: one made so
// writes its float curves and another made so reads them back whole.
TEST(Nurbs, FloatObjectByKeyRoundTripsItsCurves)
{
    const std::unique_ptr<Cell> a(Cell::Create(CellKey::NURBSF));
    const std::unique_ptr<Cell> b(Cell::Create(CellKey::NURBSF));
    Nurbs<float>* src = dynamic_cast<Nurbs<float>*>(a.get());
    Nurbs<float>* back = dynamic_cast<Nurbs<float>*>(b.get());
    ASSERT_NE(src, nullptr);
    ASSERT_NE(back, nullptr);
    FillObject(*src);
    const Bytes bytes = Exported(*src);
    ASSERT_TRUE(ImportFrom(*back, bytes));
    ASSERT_EQ(back->ElemCount(), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(back->CurC(i).IsEqual(src->Elem(i))) << i;
    EXPECT_EQ(Exported(*back), bytes);
}

TYPED_TEST(NurbsStream, EmptyObjectIsFiveZeroCounts)
{
    Nurbs<TypeParam> obj;
    const Bytes bytes = Exported(obj);
    EXPECT_EQ(bytes, Bytes(20, 0));
    Nurbs<TypeParam> back;
    EXPECT_TRUE(ImportFrom(back, bytes));
    EXPECT_EQ(back.ElemCount(), 0);
    EXPECT_EQ(back.Pnts().PntsArray().Count(), 0);
    EXPECT_EQ(back.UvNames().Count(), 0);
    EXPECT_EQ(back.Names().Count(), 0);
}

TYPED_TEST(NurbsStream, CurvesAndNamesRoundTrip)
{
    Nurbs<TypeParam> obj;
    FillObject(obj);
    const Bytes bytes = Exported(obj);
    Nurbs<TypeParam> back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    ASSERT_EQ(back.ElemCount(), 2);
    for (int i = 0; i < 2; i++) {
        const NurbsCurve<TypeParam>& a = static_cast<const NurbsCurve<TypeParam>&>(obj.Elem(i));
        const BaseCurve<TypeParam>& b = back.CurC(i);
        EXPECT_TRUE(b.IsEqual(a)) << i;
        EXPECT_EQ(b.IsClosedLocked(), a.IsClosedLocked()) << i;
        EXPECT_EQ(b.Box().m_min, a.Box().m_min) << i;
        EXPECT_EQ(b.Box().m_max, a.Box().m_max) << i;
        EXPECT_EQ(b.m_src_elemI, i);
        EXPECT_TRUE(b.Pnts().IsThisPoints(back.Pnts()));
    }
    EXPECT_TRUE(back.CurC(0).IsClosedLocked());
    EXPECT_FALSE(back.CurC(1).IsClosedLocked());
    ASSERT_EQ(back.Names().Count(), 2);
    EXPECT_EQ(back.Names().GetP(0), nullptr);
    EXPECT_STREQ(back.Names().Get(1).String(), "x");
    EXPECT_STREQ(back.UvNames().Get(0).String(), "uv");
    EXPECT_EQ(Exported(back), bytes);
}

// A curve without segments is written with count 0 and read back in its
// place, so the elements after it keep their indices.
TYPED_TEST(NurbsStream, CurveWithoutSegmentsRoundTripsInItsPlace)
{
    using T = TypeParam;
    Nurbs<T> obj;
    FillObject(obj);
    NurbsCurve<T>* empty = new NurbsCurve<T>(obj.PntsM());
    empty->m_attr = 7;
    obj.MoveElem(empty, 1);
    obj.MoveElem(NewCurve(obj.PntsM(), {NewLine(obj.Pnts(), 3, 0)}), 1);
    const Bytes bytes = Exported(obj);
    Nurbs<T> back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    ASSERT_EQ(back.ElemCount(), 4);
    const NurbsCurve<T>& none = static_cast<const NurbsCurve<T>&>(back.CurC(2));
    EXPECT_EQ(none.SegCount(), 0);
    EXPECT_EQ(none.m_attr, 7);
    EXPECT_EQ(none.m_src_elemI, 2);
    EXPECT_FALSE(none.m_closed_locked);
    EXPECT_FALSE(none.Box().IsActive());
    EXPECT_TRUE(back.CurC(3).IsEqual(obj.Elem(3)));
    EXPECT_EQ(back.CurC(3).m_src_elemI, 3);
    EXPECT_EQ(Exported(back), bytes);
}

// The byte offsets of the fields a bad stream changes, found in the image of FillObject.
struct Layout {
    std::size_t elem_count;   // after the store
    std::size_t first_type;   // element 0's type code
    std::size_t second_type;  // element 1's type code
    std::size_t uv_count;     // the UV names' count
    std::size_t names_count;  // the second list's count
    std::size_t first_seg_kind;
    std::size_t first_pnt;    // the first line's first point index
};

template <class T>
Layout LayoutOf(const Nurbs<T>& obj, const Bytes& bytes)
{
    Layout l{};
    Nurbs<T> store_only;
    for (int i = 0; i < obj.Pnts().PntsArray().Count(); i++)
        store_only.PntsM().AddPnt(obj.Pnts().PntsArray().Get(i).m_pos);
    l.elem_count = Exported(store_only).size() - 12;
    l.first_type = l.elem_count + 4;
    l.first_seg_kind = l.first_type + 4 + 8;
    l.first_pnt = l.first_seg_kind + 4;
    const std::size_t first_size = Exported(obj.Elem(0)).size();
    l.second_type = l.first_type + 4 + first_size;
    const std::size_t second_size = Exported(obj.Elem(1)).size();
    l.uv_count = l.second_type + 4 + second_size;
    l.names_count = l.uv_count + 4 + 1 + 4 + 2 * 2;
    EXPECT_EQ(bytes.size(), l.names_count + 4 + 1 + 1 + 4 + 2);
    return l;
}

TYPED_TEST(NurbsStream, RefusedStreamsLeaveTheObjectAsItWas)
{
    Nurbs<TypeParam> obj;
    FillObject(obj);
    const Bytes bytes = Exported(obj);
    const Layout l = LayoutOf(obj, bytes);
    struct Case {
        const char* name;
        std::size_t at;
        std::int32_t value;
    } cases[] = {
        {"element type 0", l.first_type, 0},
        {"element type 8", l.second_type, 8},
        {"element type 2 (no surface kind yet)", l.second_type, 2},
        {"segment kind 3", l.first_seg_kind, 3},
        {"point index outside the store", l.first_pnt, 4},
        {"element count -1", l.elem_count, -1},
        {"element count 0x7fffffff", l.elem_count, 0x7fffffff},
        {"UV name count -1", l.uv_count, -1},
        {"UV name count 0x7fffffff", l.uv_count, 0x7fffffff},
        {"name count -1", l.names_count, -1},
        {"name count 0x7fffffff", l.names_count, 0x7fffffff},
    };
    // The target holds one curve of its own, which must survive every refusal.
    Nurbs<TypeParam> target;
    AddPnt(target, 5, 5, 5);
    AddPnt(target, 6, 5, 5);
    target.MoveElem(NewCurve(target.PntsM(), {NewLine(target.Pnts(), 0, 1)}), 1);
    const Bytes before = Exported(target);
    for (const Case& c : cases) {
        Bytes bad = bytes;
        std::memcpy(bad.data() + c.at, &c.value, sizeof(c.value));
        EXPECT_FALSE(ImportFrom(target, bad)) << c.name;
        EXPECT_EQ(Exported(target), before) << c.name;
    }
    for (std::size_t n = 0; n < bytes.size(); n++) {
        EXPECT_FALSE(ImportFrom(target, orbak_testing::Prefix(bytes, n))) << n;
    }
    EXPECT_EQ(Exported(target), before);
    EXPECT_EQ(target.Elem(0).m_src_elemI, -1);
}

TYPED_TEST(NurbsStream, FreeControlPointsGetStorePointsBeforeSaving)
{
    Nurbs<TypeParam> obj;
    AddPnt(obj, 0, 0, 0);
    AddFreeLine(obj);
    const Bytes bytes = Exported(obj);
    EXPECT_EQ(obj.Pnts().PntsArray().Count(), 2);
    Nurbs<TypeParam> back;
    ASSERT_TRUE(ImportFrom(back, bytes));
    ASSERT_EQ(back.ElemCount(), 1);
    EXPECT_EQ(back.CurC(0).Segs().Get(0).CalcCP(1), Vec3<TypeParam>(3, 0, 0));
    EXPECT_TRUE(back.CurC(0).IsEqual(obj.Elem(0)));
}

// One rule for free points in every element record: the record alone
// refuses a free point (it holds no positions), the object gives it its
// store point before it writes, and the object reads back equal, that point
// now a store point at the free point's place. Point 0 of every kind is made
// free: the first corner, reference, segment point or net item.
template <class T>
Element<T>* NewFlatSquare(Points<T>& p)
{
    FlatSurface<T>* flat = new FlatSurface<T>(p);
    NurbsCurve<T>* ring = orbak_testing::NewPolyline(p, {0, 1, 2, 3, 0});
    flat->m_cur.m_array = MoveItemToCont(flat->m_cur.m_array, flat->m_cur.m_count, flat->m_cur.m_count_mem,
                                         static_cast<BaseCurve<T>*>(ring), 1);
    flat->RefreshBox();
    return flat;
}

TYPED_TEST(NurbsStream, AFreePointOfEveryKindGetsItsStorePointOnSaving)
{
    using T = TypeParam;
    const struct {
        const char* kind;
        Element<T>* (*make)(Points<T>& p);
    } cases[] = {
        {"line", [](Points<T>& p) -> Element<T>* { return NewCurve(p, {NewLine(p, 0, 1)}); }},
        {"Bezier", [](Points<T>& p) -> Element<T>* {
             return NewCurve(p, {NewBezier(p, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1})});
         }},
        {"NURBS", [](Points<T>& p) -> Element<T>* {
             return NewCurve(p, {NewNurbs(p, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}, {1, 0.5, 1})});
         }},
        {"triangle", [](Points<T>& p) -> Element<T>* { return orbak_testing::NewTriangle(p, 0, 1, 2); }},
        {"quad", [](Points<T>& p) -> Element<T>* { return orbak_testing::NewQuad(p, 0, 1, 2, 3); }},
        {"polygon island", [](Points<T>& p) -> Element<T>* { return orbak_testing::NewIsland(p, {{0, 1, 2, 3}}); }},
        {"flat surface", [](Points<T>& p) { return NewFlatSquare(p); }},
        {"Bezier surface", [](Points<T>& p) -> Element<T>* {
             return orbak_testing::NewBezierSurface<T>(p, 1, {0, 0, 1, 1}, 2, {0, 0, 0, 1, 1, 1},
                                                       [](int i, int j) { return Vec3<T>(T(i), T(j), T(0)); });
         }},
        {"NURBS surface", [](Points<T>& p) -> Element<T>* {
             return orbak_testing::NewNurbsSurface<T>(
                 p, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1},
                 [](int i, int j) { return Vec3<T>(T(i), T(j), T(i * j) * T(0.25)); },
                 [](int i, int) { return i == 1 ? 0.5 : 1.0; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Nurbs<T> obj;
        AddPnt(obj, 0, 0, 0);
        AddPnt(obj, 1, 0, 0);
        AddPnt(obj, 1, 1, 0);
        AddPnt(obj, 0, 1, 0);
        obj.MoveElem(c.make(obj.PntsM()), 1);
        PntTopo pt;
        pt.ElemI = 0;
        PRef<T>& ref = obj.ElemM(0).PntRefM(pt);
        ASSERT_TRUE(ref.IsPnt());
        const Vec3<T> at = ref.Pos();
        ref.m_pnt = -1;

        MemBlock alone(64);
        MemBlockWriter writer(alone);
        EXPECT_FALSE(obj.Elem(0).Export(writer));

        const Bytes bytes = Exported(obj);
        const PRef<T>& saved = obj.Elem(0).PntRefC(pt);
        ASSERT_TRUE(saved.IsPnt());
        EXPECT_EQ(obj.Pnts().PntsArray().Get(saved.Pnt()).m_pos, at);
        Nurbs<T> back;
        ASSERT_TRUE(ImportFrom(back, bytes));
        ASSERT_EQ(back.ElemCount(), 1);
        EXPECT_TRUE(back.Elem(0).IsEqual(obj.Elem(0)));
        const PRef<T>& read = back.Elem(0).PntRefC(pt);
        EXPECT_EQ(read.Pnt(), saved.Pnt());
        EXPECT_EQ(read.Pos(), at);
        EXPECT_EQ(back.Pnts().PntsArray().Count(), obj.Pnts().PntsArray().Count());
    }
}

// The bounds table

// Every path that could change an element, the element list or the store
// drops the table; reads and a plain export keep it.
TEST(NurbsBounds, EveryNonConstPathDropsTheTable)
{
    const struct {
        const char* name;
        void (*path)(Nurbs<double>& obj);
        bool kept;
        // An element with a control point of its own, which saving gives a store point.
        bool free_point = false;
    } cases[] = {
        {"reads", [](Nurbs<double>& obj) { (void)obj.Elem(0), (void)obj.Pnts(), (void)obj.CurC(1); }, true},
        {"export of store points", [](Nurbs<double>& obj) { (void)Exported(obj); }, true},
        {"ElemsM", [](Nurbs<double>& obj) { (void)obj.ElemsM(); }, false},
        {"CurM", [](Nurbs<double>& obj) { (void)obj.CurM(1); }, false},
        {"UvNamesM", [](Nurbs<double>& obj) { (void)obj.UvNamesM(); }, false},
        {"NamesM", [](Nurbs<double>& obj) { (void)obj.NamesM(); }, false},
        {"AllocPntTopo", [](Nurbs<double>& obj) { obj.AllocPntTopo(); }, false},
        {"a copy, which starts without one",
         [](Nurbs<double>& obj) {
             const Nurbs<double> copy(obj);
             EXPECT_FALSE(copy.Bounds().IsBoxes());
         },
         true},
        {"export giving a free point its store point", [](Nurbs<double>& obj) { (void)Exported(obj); }, false,
         true},
    };
    for (const auto& tc : cases) {
        Nurbs<double> obj;
        FillObject(obj);
        if (tc.free_point)
            AddFreeLine(obj);
        obj.RefreshBounds(e_PAxis(6));
        ASSERT_TRUE(obj.Bounds().IsBubbles(e_PAxis(6))) << tc.name;
        tc.path(obj);
        EXPECT_EQ(obj.Bounds().IsBoxes(), tc.kept) << tc.name;
    }
}

// Topology

class NurbsTopo : public ::testing::Test {
protected:
    // Points 0 to 3 at (0,0,0), (1,0,0), (2,0,0) and a second point 3 at (1,0,0).
    NurbsTopo()
    {
        AddPnt(m_obj, 0, 0, 0);
        AddPnt(m_obj, 1, 0, 0);
        AddPnt(m_obj, 2, 0, 0);
        AddPnt(m_obj, 1, 0, 0);
    }
    int Add(std::initializer_list<BaseSegment<double>*> segs) { return m_obj.MoveElem(NewCurve(m_obj.PntsM(), segs), 4); }
    const Points<double>& P() const { return m_obj.Pnts(); }

    Nurbs<double> m_obj;
};

TEST_F(NurbsTopo, SharedEdgesByPointIndices)
{
    const int a = Add({NewNurbs(P(), {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1}), NewLine(P(), 2, 0)});
    const int b = Add({NewNurbs(P(), {2, 1, 0}, 2, {0, 0, 0, 1, 1, 1})});
    const int c = Add({NewNurbs(P(), {0, 3, 2}, 2, {0, 0, 0, 1, 1, 1})});
    const int d = Add({NewNurbs(P(), {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1})});
    EXPECT_TRUE(m_obj.IsSharedEdg(EdgTopo(a, 0, 0), EdgTopo(b, 0, 0)));
    EXPECT_TRUE(m_obj.IsSharedEdg(EdgTopo(a, 0, 0), EdgTopo(d, 0, 0)));
    EXPECT_FALSE(m_obj.IsSharedEdg(EdgTopo(a, 0, 0), EdgTopo(c, 0, 0)));
    EXPECT_FALSE(m_obj.IsSharedEdg(EdgTopo(a, 0, 1), EdgTopo(b, 0, 0)));
    EXPECT_TRUE(m_obj.IsSharedEdg(EdgTopo(a, 0, 1), EdgTopo(a, 0, 1)));
    EXPECT_FALSE(m_obj.IsSharedEdg(EdgTopo(a, 0, 0), EdgTopo(a, 0, 1)));
    EXPECT_ASRT(m_obj.IsSharedEdg(EdgTopo(-1, 0, 0), EdgTopo(b, 0, 0)), "IsSharedEdg",
                "a.IsElem() && a.IsIh() && a.IsEdg() && b.IsElem() && b.IsIh() && b.IsEdg()");
}

TEST_F(NurbsTopo, SingularEdgeHasOnePointIndex)
{
    const int a = Add({NewNurbs(P(), {1, 1, 1}, 2, {0, 0, 0, 1, 1, 1}), NewLine(P(), 1, 3)});
    PntTopo pt;
    pt.ElemI = a;
    EXPECT_TRUE(m_obj.IsSingularEdg(pt));
    pt.EdgI = 1;
    EXPECT_FALSE(m_obj.IsSingularEdg(pt));
}

TEST_F(NurbsTopo, PointTopologyListsEveryUseInElementOrder)
{
    Nurbs<double> empty;
    AddPnt(empty, 0, 0, 0);
    empty.AllocPntTopo();
    EXPECT_TRUE(empty.Pnts().Pt().IsEmpty());
    EXPECT_EQ(empty.Pnts().PntsArray().Get(0).m_cpt.m_startI, 0);
    EXPECT_EQ(empty.Pnts().PntsArray().Get(0).m_cpt.m_count, 0);

    Add({NewLine(P(), 0, 1), NewLine(P(), 1, 2)});
    Add({NewLine(P(), 2, 0)});
    m_obj.AllocPntTopo();
    const DynamicArray<PntTopo>& pt = m_obj.Pnts().Pt();
    ASSERT_EQ(pt.Count(), 6);
    const struct {
        int start, count;
    } intervals[4] = {{0, 2}, {2, 2}, {4, 2}, {6, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(m_obj.Pnts().PntsArray().Get(i).m_cpt.m_startI, intervals[i].start) << i;
        EXPECT_EQ(m_obj.Pnts().PntsArray().Get(i).m_cpt.m_count, intervals[i].count) << i;
    }
    // Point 2: segment 1 of curve 0, then curve 1.
    EXPECT_EQ(pt.Get(4).ElemI, 0);
    EXPECT_EQ(pt.Get(4).EdgI, 1);
    EXPECT_EQ(pt.Get(4).EdgPntI, 1);
    EXPECT_EQ(pt.Get(4).Pnt, 2);
    EXPECT_EQ(pt.Get(5).ElemI, 1);
    EXPECT_EQ(pt.Get(5).EdgPntI, 0);

    EXPECT_ASRT(m_obj.AllocPntTopo(), "AllocPntTopo", "pnt_topo.IsEmpty()");
    EXPECT_ASRT(Add({NewLine(P(), 0, 1)}), "MoveElem",
                "!m_points.IsTopo() && m_points.IsThisPoints(elem->Pnts())");
}

TEST_F(NurbsTopo, ElementAccessChecksKindsAndStores)
{
    const int a = Add({NewLine(P(), 0, 1)});
    EXPECT_EQ(m_obj.CurC(a).SegCount(), 1);
    EXPECT_EQ(m_obj.CurM(a).SegCount(), 1);
    EXPECT_ASRT(m_obj.SurC(a), "SurC", "m_elem[elemI].Type().IsSur()");
    EXPECT_ASRT(m_obj.CurC(5), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
    Points<double> other;
    NurbsCurve<double>* stranger = new NurbsCurve<double>(other);
    EXPECT_ASRT(m_obj.ReplaceElem(a, stranger), "ReplaceElem",
                "!m_points.IsTopo() && m_points.IsThisPoints(elem->Pnts())");
    delete stranger;
    m_obj.ReplaceElem(a, NewCurve(m_obj.PntsM(), {NewLine(P(), 1, 2), NewLine(P(), 2, 3)}));
    EXPECT_EQ(m_obj.CurC(a).SegCount(), 2);
}

TEST_F(NurbsTopo, ToleranceIsSetOnce)
{
    EXPECT_ASRT(m_obj.Thresh(), "Thresh", "m_thresh>0");
    m_obj.IniThresh(0.25);
    EXPECT_EQ(m_obj.Thresh(), 0.25);
    EXPECT_ASRT(m_obj.IniThresh(0.5), "IniThresh", "m_thresh==0");
    EXPECT_ASRT(m_obj.Alloc(), "Alloc", "false");
    EXPECT_ASRT(m_obj.Vault(), "Vault", "\"Missing derived function: Vault()\" && false");
    Nurbs<float> f;
    f.IniThresh(0.5f);
    EXPECT_EQ(f.Thresh(), 0.5f);
}

TEST_F(NurbsTopo, CopyIsIndependentOfItsSource)
{
    Add({NewLine(P(), 0, 1), NewLine(P(), 1, 2)});
    m_obj.UvNamesM().AddNew(1).SetString("uv");
    m_obj.IniThresh(0.1);
    m_obj.AllocPntTopo();
    auto src = std::make_unique<Nurbs<double>>();
    FillObject(*src);
    const Bytes bytes = Exported(*src);
    Nurbs<double> copy(*src);
    src.reset();
    EXPECT_EQ(Exported(copy), bytes);
    EXPECT_TRUE(copy.Elem(0).Pnts().IsThisPoints(copy.Pnts()));
    EXPECT_TRUE(copy.ThisSM().IsObj());

    Nurbs<double> topo_copy(m_obj);
    EXPECT_TRUE(topo_copy.Pnts().Pt().IsEmpty());
    EXPECT_EQ(topo_copy.Pnts().PntsArray().Count(), 4);
    EXPECT_STREQ(topo_copy.UvNames().Get(0).String(), "uv");
    EXPECT_ASRT(topo_copy.Thresh(), "Thresh", "m_thresh>0");
}

// The remap walks on real curves: a closed chain of a line and a NURBS
// segment, its points carried into a new store in order of first use.
TEST(NurbsRemap, ElementWalksCarryCurvePointsToANewStore)
{
    Nurbs<double> old_obj;
    AddPnt(old_obj, 9, 9, 9);
    AddPnt(old_obj, 0, 0, 0);
    AddPnt(old_obj, 1, 0, 0);
    AddPnt(old_obj, 1, 1, 0);
    Points<double>& op = old_obj.PntsM();
    old_obj.MoveElem(NewCurve(op, {NewLine(op, 3, 1), NewNurbs(op, {1, 2, 3}, 2, {0, 0, 0, 1, 1, 1})}), 1);

    Nurbs<double> new_obj;
    Element<double>* clone = old_obj.Elem(0).Clone(new_obj.PntsM());
    clone->m_src_elemI = 0;
    PntTopo pt;
    do {
        clone->PntRefM(pt).DirtyOldPnt();
    } while (clone->IterPnt(pt));
    new_obj.MoveElem(clone, 1);

    // The reservation of the point-by-point remap: the three points in use.
    Points<double> reserved;
    Remap<double> reserve(reserved, old_obj.Pnts());
    DynamicArray<int> curve;
    curve.AddItemToArray(0, 1);
    reserve.AllocRemapMem(old_obj.Elems(), curve, nullptr);
    EXPECT_EQ(reserved.PntsArray().m_count_mem, 3);

    Remap<double> remap(new_obj.PntsM(), old_obj.Pnts());
    remap.AllocRemapFast(new_obj.ElemsM(), old_obj.Elems(), 0);

    ASSERT_EQ(new_obj.Pnts().PntsArray().Count(), 3);
    EXPECT_EQ(new_obj.Pnts().PntsArray().Get(0).m_pos, Vec3<double>(1, 1, 0));
    EXPECT_EQ(new_obj.Pnts().PntsArray().Get(1).m_pos, Vec3<double>(0, 0, 0));
    EXPECT_EQ(new_obj.Pnts().PntsArray().Get(2).m_pos, Vec3<double>(1, 0, 0));
    const BaseCurve<double>& cur = new_obj.CurC(0);
    EXPECT_EQ(cur.Segs().Get(0).FirstPnt(), 0);
    EXPECT_EQ(cur.Segs().Get(1).FirstPnt(), 1);
    EXPECT_EQ(cur.Segs().Get(1).LastPnt(), 0);
    EXPECT_TRUE(cur.IsClosedLocked());
    EXPECT_EQ(cur.m_src_elemI, 0);
    EXPECT_TRUE(cur.PntRefC(PntTopo()).IsNotRemap());
}

// The fuzz target's seed inputs are objects of these tests; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(NurbsObjects)
{
    const std::string seed_folder = orbak_testing::SeedFolder("NurbsObject");
    const char* folder = seed_folder.c_str();
    Nurbs<double> mixed_d;
    FillObject(mixed_d);
    Nurbs<float> mixed_f;
    FillObject(mixed_f);
    // One curve of each segment kind, a closed NURBS segment among them.
    const auto fill_kinds = [](auto& kinds) {
        AddPnt(kinds, 0, 0, 0);
        AddPnt(kinds, 1, 0, 0);
        AddPnt(kinds, 1, 1, 0);
        auto& p = kinds.PntsM();
        kinds.MoveElem(NewCurve(p, {NewLine(p, 0, 1)}), 4);
        kinds.MoveElem(NewCurve(p, {NewBezier(p, {0, 1, 2}, 2, {0, 0, 0, 1, 1, 1})}), 4);
        kinds.MoveElem(NewCurve(p, {NewNurbs(p, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5})}), 4);
    };
    Nurbs<double> kinds;
    fill_kinds(kinds);
    Nurbs<float> kinds_f;
    fill_kinds(kinds_f);
    // A triangle, a quad and an island with a hole, on UV entries too.
    Nurbs<double> surfaces;
    for (const auto& q : {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 4, 0),
                          Vec3<double>(0, 4, 0), Vec3<double>(1, 1, 0), Vec3<double>(1, 2, 0),
                          Vec3<double>(2, 1, 0)})
        surfaces.PntsM().AddPnt(q);
    surfaces.PntsM().UvM().AllocArray(2);
    // Allocated entries hold no values of their own: a seed must not carry stale memory.
    for (int i = 0; i < 2; i++)
        surfaces.PntsM().UvM().GetM(i) = PntUv<double>{0, double(i), 0.5};
    Points<double>& sp = surfaces.PntsM();
    Triangle<double>* tri = orbak_testing::NewTriangle(sp, 0, 1, 2);
    tri->m_corner.GetM(0).m_duv = Interval1D(0, 2);
    surfaces.MoveElem(tri, 4);
    surfaces.MoveElem(orbak_testing::NewQuad(sp, 0, 1, 2, 3), 4);
    surfaces.MoveElem(orbak_testing::NewIsland(sp, {{0, 1, 2, 3}, {4, 5, 6}}), 4);
    Nurbs<float> surfaces_f;
    for (int i = 0; i < 4; i++)
        surfaces_f.PntsM().AddPnt(Vec3<float>(float(i % 2), float(i / 2), 0));
    surfaces_f.MoveElem(orbak_testing::NewQuad(surfaces_f.PntsM(), 0, 1, 3, 2), 4);
    surfaces_f.MoveElem(orbak_testing::NewIsland(surfaces_f.PntsM(), {{0, 1, 3}}), 4);
    struct Seed {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"surfaces-double", Exported(surfaces)},
        {"surfaces-float", Exported(surfaces_f)},
        {"empty", Exported(Nurbs<double>())},
        {"curve-kinds-double", Exported(kinds)},
        {"curve-kinds-float", Exported(kinds_f)},
        {"mixed-chain-double", Exported(mixed_d)},
        {"mixed-chain-float", Exported(mixed_f)},
        // A bare curve stream, for the target's curve reader.
        {"curve-float", Exported(mixed_f.Elem(0))},
    };
    for (const Seed& seed : seeds) {
        std::ofstream out(std::string(folder) + "/" + seed.name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        ASSERT_TRUE(out.good()) << seed.name;
    }
}

} // namespace

}  // namespace NurbsClass_test
