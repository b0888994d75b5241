#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "testing/AsrtDeath.h"

namespace LSEG_test {

namespace {

using V3 = Vec3<double>;
using Seg = std::unique_ptr<BaseSegment<double>>;

// Store point i at (i, 2i, -i).
template <class T>
void FillStore(Points<T>& store, int n)
{
    for (int i = 0; i < n; i++)
        store.AddPnt(Vec3<T>(T(i), T(2 * i), T(-i)));
}

bool IsFree(const BaseSegment<double>& s)
{
    return s.IsNoPnt() && s.Uv(0).IsEmpty() && s.Uv(1).IsEmpty();
}

// A line from (1, 0, 0) to (3, 0, 0) on no store.
struct FreeLine : LineSegment<double> {
    FreeLine() { AllocLinePos(V3(1, 0, 0), V3(3, 0, 0)); }
};

TEST(LineSegment, NewLineIsTheEmptyStraightKind)
{
    LineSegment<double> line;
    Seg fresh(line.New());
    for (const BaseSegment<double>* s : std::initializer_list<const BaseSegment<double>*>{&line, fresh.get()}) {
        EXPECT_EQ(s->SegType(), 0);
        EXPECT_TRUE(s->IsLSEG());
        EXPECT_FALSE(s->IsBSEG());
        EXPECT_FALSE(s->IsNSEG());
        EXPECT_EQ(s->m_number, -1);
        EXPECT_FALSE(s->m_closed);
        EXPECT_FALSE(s->IsBox());
        EXPECT_FALSE(s->m_bubble.PAxis().Is());
        EXPECT_TRUE(IsFree(*s));
        EXPECT_EQ(s->P(0).m_remap, -1);
        EXPECT_EQ(s->Uv(1).m_startI, -1);
    }
    EXPECT_EQ(line.Count(), 2);
    EXPECT_EQ(line.PntCount(), 2);
    EXPECT_EQ(line.PntCountLast(true), 2);
    EXPECT_EQ(line.PntCountLast(false), 1);
    EXPECT_EQ(line.OverlapCount(), 0);
    EXPECT_EQ(line.Degree(), 1);
    EXPECT_EQ(line.StartT(), 0);
    EXPECT_EQ(line.MidT(), 0.5);
    EXPECT_EQ(line.EndT(), 1);
    EXPECT_TRUE(line.IsLine());
    EXPECT_TRUE(line.IsNormalized());
    EXPECT_FALSE(line.IsClosedPnt());
    EXPECT_FALSE(line.IsArc(1));
    EXPECT_TRUE(line.IsLenArc());
    EXPECT_EQ(line.Weight(1), 1);
    BKnot<double> knot;
    line.CopyKnot(knot);
    EXPECT_EQ(knot.Degree(), 1);
    ASSERT_EQ(knot.Count(), 4);
    EXPECT_EQ(std::vector<double>(knot.m_array, knot.m_array + 4), (std::vector<double>{0, 0, 1, 1}));
    EXPECT_FALSE(line.ChangeKnot(knot));
    EXPECT_TRUE(line.IsOffsetParamValid(0, nullptr, 0.5, 1));
}

TEST(LineSegment, AllocFormsTakePositionsIndicesAndTheBox)
{
    Points<double> store;
    FillStore(store, 8);
    LineSegment<double> line;
    line.AllocLine(store, 5, 2);
    EXPECT_EQ(line.FirstPnt(), 5);
    EXPECT_EQ(line.LastPnt(), 2);
    EXPECT_EQ(line.StartCP(), V3(5, 10, -5));
    EXPECT_EQ(line.EndCP(), V3(2, 4, -2));
    EXPECT_EQ(line.Box().m_min, V3(2, 4, -5));
    EXPECT_EQ(line.Box().m_max, V3(5, 10, -2));
    // One store point at both ends is allowed.
    LineSegment<double> point;
    point.AllocLine(store, 3, 3);
    EXPECT_TRUE(point.IsSingularPnt());

    // From references: index and position, a fresh uv interval.
    PntP<double> a;
    a.Alloc(V3(9, 9, 9), 4);
    a.AllocUv(Interval1D(0, 2));
    LineSegment<double> from_refs;
    from_refs.AllocLineT(a, line.P(1), 0.25, 0.75);
    EXPECT_EQ(from_refs.Pnt(0), 4);
    EXPECT_EQ(from_refs.Pnt(1), 2);
    EXPECT_EQ(from_refs.StartCP(), V3(9, 9, 9));
    EXPECT_TRUE(from_refs.Uv(0).IsEmpty());
    EXPECT_EQ(from_refs.EndT(), 1);  // the range is not the line's
    EXPECT_EQ(from_refs.Box().m_max, V3(9, 9, 9));

    FreeLine free_line;
    EXPECT_TRUE(free_line.IsNoPnt());
    EXPECT_FALSE(free_line.IsPnt());
    EXPECT_EQ(free_line.Box().m_max, V3(3, 0, 0));
}

TEST(LineSegment, EvaluationIsTheUnclampedStraightForm)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(1, 2, 3), V3(1, 6, 6));
    EXPECT_EQ(line.CalcPnt(0.5), V3(1, 4, 4.5));
    EXPECT_EQ(line.CalcPnt(-1), V3(1, -2, 0));
    EXPECT_EQ(line.CalcPnt(2), V3(1, 10, 9));
    EXPECT_EQ(line.CalcTan(7), V3(0, 0.8, 0.6));
    const BRay<double> ray = line.CalcRay(0.5);
    EXPECT_EQ(ray.m_pnt, V3(1, 4, 4.5));
    EXPECT_EQ(ray.m_norm, V3(0, 0.8, 0.6));
    const BRay<double> d1 = line.CalcPntDer1(1);
    EXPECT_EQ(d1.m_pnt, V3(1, 6, 6));
    EXPECT_EQ(d1.m_norm, V3(0, 4, 3));
    const BRay<double> d2 = line.CalcPntDer2(0.25);
    EXPECT_EQ(d2.m_pnt, V3(1, 3, 3.75));
    EXPECT_EQ(d2.m_norm, V3(0, 0, 0));
    EXPECT_EQ(line.CalcCP(1), V3(1, 6, 6));
    EXPECT_EQ(line.CalcCPw(0), Vec4<double>(1, 2, 3, 1));
    // A control-point position takes its index modulo 2: 2 is the start again.
    ElemPos pos;
    pos.EdgPntI = 2;
    EXPECT_EQ(line.CalcPntAtCp(pos), V3(1, 2, 3));
    pos.EdgPntI = 1;
    EXPECT_EQ(line.CalcPntAtCp(pos), V3(1, 6, 6));

    LineSegment<double> point;
    point.AllocLinePos(V3(4, 4, 4), V3(4, 4, 4));
    EXPECT_EQ(point.CalcTan(0.5), V3(0, 0, 0));
}

TEST(LineSegment, LengthsAndTheParameterAtALength)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(3, 4, 0));
    EXPECT_EQ(line.CalcLength(), 5);
    EXPECT_EQ(line.CalcIsoLength(), 5);
    EXPECT_EQ(line.CalcLengthAtT(0.2), 1);
    EXPECT_EQ(line.CalcTAtLength(2), 0.4);
    // A line of length 0 answers 0, not a quotient of zeros.
    LineSegment<double> point;
    point.AllocLinePos(V3(1, 1, 1), V3(1, 1, 1));
    EXPECT_EQ(point.CalcTAtLength(2), 0);
    EXPECT_EQ(point.CalcLength(), 0);
}

TEST(LineSegment, ClonesAreNewLinesOfTheirOwn)
{
    Points<double> store;
    FillStore(store, 8);
    LineSegment<double> line;
    line.AllocLine(store, 1, 3);
    line.m_number = 4;
    line.PM(0).AllocUv(Interval1D(2, 1));

    Seg clone(line.Clone());
    EXPECT_TRUE(clone->IsEqual(line));
    EXPECT_EQ(clone->m_number, 4);
    EXPECT_EQ(clone->Box().m_max, V3(3, 6, -1));
    EXPECT_FALSE(clone->m_bubble.PAxis().Is());

    Seg no_pnt(line.CloneNoPnt());
    EXPECT_TRUE(no_pnt->IsNoPnt());
    EXPECT_EQ(no_pnt->Uv(0).m_startI, 2);  // the uv interval stays
    EXPECT_EQ(no_pnt->StartCP(), V3(1, 2, -1));
    EXPECT_EQ(no_pnt->m_number, 4);

    Seg pnts(line.ClonePnts(store, 7));
    EXPECT_EQ(pnts->Pnt(0), 7);
    EXPECT_EQ(pnts->Pnt(1), 7);
    EXPECT_EQ(pnts->StartCP(), V3(7, 14, -7));
    EXPECT_EQ(pnts->EndCP(), V3(7, 14, -7));
    EXPECT_EQ(pnts->m_number, 4);

    Seg moved(line.CloneMove(V3(0, 0, 1), 2));
    EXPECT_TRUE(IsFree(*moved));
    EXPECT_EQ(moved->StartCP(), V3(1, 2, 1));
    EXPECT_EQ(moved->Box().m_max, V3(3, 6, 1));
    EXPECT_EQ(moved->m_number, -1);

    // A frame at (0, 0, 5) with its k along z, given as (0, 0, 2).
    CSys<double> cs(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 2), V3(0, 0, 5));
    Seg flat(line.CloneProject(cs));
    EXPECT_EQ(flat->StartCP(), V3(1, 2, 5));
    EXPECT_EQ(flat->EndCP(), V3(3, 6, 5));
    EXPECT_TRUE(IsFree(*flat));
    CSys<double> zero(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 0), V3(0, 0, 5));
    Seg kept(line.CloneProject(zero));
    EXPECT_EQ(kept->StartCP(), V3(1, 2, -1));

    CSys<double> unit;
    unit.SetIdentity();
    // Along (1, 0, -1) onto z = 0: (1, 2, -1) goes back by one step.
    Seg along(line.CloneProject(V3(1, 0, -1), unit));
    EXPECT_EQ(along->StartCP(), V3(0, 2, 0));
    EXPECT_EQ(along->EndCP(), V3(0, 6, 0));
    // A direction in the plane projects orthogonally.
    Seg ortho(line.CloneProject(V3(1, 0, 0), unit));
    EXPECT_EQ(ortho->StartCP(), V3(1, 2, 0));

    // Turned a quarter about z and moved: to the frame and back.
    CSys<double> turned(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(1, 1, 1));
    Seg local(line.CloneWorldToCs(turned));
    EXPECT_EQ(local->StartCP(), V3(1, 0, -2));
    Seg world(local->CloneCsToWorld(turned));
    EXPECT_EQ(world->StartCP(), line.StartCP());
    EXPECT_EQ(world->EndCP(), line.EndCP());
    EXPECT_TRUE(IsFree(*world));

    DynamicArray<BRay<double>> rays;
    rays.ReAllocArray(8);
    for (int i = 0; i < 8; i++)
        new (&rays.GetM(i)) BRay<double>(V3(i, 0, 0), V3(0, 1, 0));
    Seg extruded(line.CloneExtrude(rays, 3));
    EXPECT_EQ(extruded->StartCP(), V3(1, 3, 0));
    EXPECT_EQ(extruded->EndCP(), V3(3, 3, 0));
    EXPECT_TRUE(IsFree(*extruded));
    EXPECT_EQ(extruded->Box().m_min, V3(1, 3, 0));
}

TEST(LineSegment, CropClampsToTheLineAndRefusesAReversedRange)
{
    FreeLine line;
    line.m_number = 2;
    Seg whole(line.Crop(-1, 2));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->StartCP(), V3(1, 0, 0));
    EXPECT_EQ(whole->EndCP(), V3(3, 0, 0));
    EXPECT_TRUE(IsFree(*whole));
    EXPECT_EQ(whole->m_number, 2);
    Seg piece(line.Crop(0.25, 0.5));
    EXPECT_EQ(piece->StartCP(), V3(1.5, 0, 0));
    EXPECT_EQ(piece->EndCP(), V3(2, 0, 0));
    EXPECT_EQ(piece->Box().m_min, V3(1.5, 0, 0));
    EXPECT_EQ(line.Crop(0.6, 0.4), nullptr);
}

TEST(LineSegment, TransformsMoveAValidBoxAndUnsetTheBubble)
{
    FreeLine line;
    line.Bubble(e_PAxis(6));
    line.Move(V3(0, 1, 2));
    EXPECT_EQ(line.StartCP(), V3(1, 1, 2));
    EXPECT_EQ(line.Box().m_min, V3(1, 1, 2));
    EXPECT_EQ(line.Box().m_max, V3(3, 1, 2));
    EXPECT_FALSE(line.m_bubble.PAxis().Is());

    line.Bubble(e_PAxis(6));
    line.Move2D(Vec2<double>(1, -1));
    EXPECT_EQ(line.EndCP(), V3(4, 0, 2));
    EXPECT_EQ(line.Box().m_max, V3(4, 0, 2));
    EXPECT_FALSE(line.m_bubble.PAxis().Is());

    line.Bubble(e_PAxis(6));
    line.Flatten2D();
    EXPECT_EQ(line.StartCP(), V3(2, 0, 0));
    EXPECT_EQ(line.Box().m_min.z, 0);
    EXPECT_EQ(line.Box().m_max.z, 0);
    EXPECT_FALSE(line.m_bubble.PAxis().Is());

    // A negative factor mirrors: the box keeps its minimum below its maximum.
    line.Bubble(e_PAxis(6));
    line.Scale2D(Vec2<double>(-1, 2));
    EXPECT_EQ(line.StartCP(), V3(-2, 0, 0));
    EXPECT_EQ(line.EndCP(), V3(-4, 0, 0));
    EXPECT_EQ(line.Box().m_min, V3(-4, 0, 0));
    EXPECT_EQ(line.Box().m_max, V3(-2, 0, 0));
    EXPECT_FALSE(line.m_bubble.PAxis().Is());

    line.RotateAcw2D(std::acos(-1.0) / 2);
    EXPECT_NEAR(line.StartCP().x, 0, 1e-15);
    EXPECT_NEAR(line.StartCP().y, -2, 1e-15);
    EXPECT_NEAR(line.Box().m_min.y, -4, 1e-15);
    EXPECT_NEAR(line.Box().m_max.y, -2, 1e-15);

    // Without a box nothing gets one.
    LineSegment<double> no_box;
    no_box.Move(V3(1, 1, 1));
    no_box.Scale2D(Vec2<double>(2, 2));
    no_box.RotateAcw2D(1);
    no_box.Flatten2D();
    EXPECT_FALSE(no_box.IsBox());
}

TEST(LineSegment, ReverseSwapsTheReferencesWhole)
{
    Points<double> store;
    FillStore(store, 8);
    LineSegment<double> line;
    line.AllocLine(store, 1, 6);
    line.PM(1).AllocUv(Interval1D(0, 3));
    const BBox<double> box = line.Box();
    line.Reverse();
    EXPECT_EQ(line.Pnt(0), 6);
    EXPECT_EQ(line.StartCP(), V3(6, 12, -6));
    EXPECT_EQ(line.Uv(0).m_count, 3);
    EXPECT_EQ(line.EndCP(), V3(1, 2, -1));
    EXPECT_EQ(line.Box().m_min, box.m_min);
    EXPECT_EQ(line.Box().m_max, box.m_max);
}

TEST(LineSegment, StoreLinkOfNewPointsPositionsAndBoxes)
{
    Points<double> store;
    FillStore(store, 2);
    FreeLine line;
    line.RefreshNewPnt(store);
    EXPECT_EQ(line.Pnt(0), 2);
    EXPECT_EQ(line.Pnt(1), 3);
    EXPECT_EQ(store.PntsArray().m_count_mem, 4);  // 2 grows by 2, then room for the second
    const Pnt<double>& rec = store.PntsArray().Get(3);
    EXPECT_EQ(rec.m_pos, V3(3, 0, 0));
    EXPECT_TRUE(rec.IsNew());
    EXPECT_EQ(rec.m_elempnt, -1);
    line.RefreshNewPnt(store);  // store points stay as they are
    EXPECT_EQ(store.PntsArray().Count(), 4);

    // The cached positions follow the store only when refreshed.
    store.PntsArrayM().GetM(2).m_pos = V3(0, 0, 9);
    store.PntsArrayM().GetM(3).m_pos = V3(0, 5, 0);
    EXPECT_EQ(line.StartCP(), V3(1, 0, 0));
    line.RefreshBox(store);
    EXPECT_EQ(line.Box().m_min, V3(0, 0, 0));
    EXPECT_EQ(line.Box().m_max, V3(0, 5, 9));
    line.RefreshPosI(store, 1);
    EXPECT_EQ(line.StartCP(), V3(1, 0, 0));
    EXPECT_EQ(line.EndCP(), V3(0, 5, 0));
    line.RefreshPos(store);
    EXPECT_EQ(line.StartCP(), V3(0, 0, 9));

    line.m_number = 3;
    line.PM(0).AllocUv(Interval1D(1, 1));
    line.Reset();
    EXPECT_EQ(line.m_number, -1);
    EXPECT_FALSE(line.IsBox());
    EXPECT_TRUE(IsFree(line));
    EXPECT_EQ(line.StartCP(), V3(0, 0, 9));  // positions untouched
}

TEST(LineSegment, RemapCarriesBothEndsToTheNewStore)
{
    Points<double> old_store;
    FillStore(old_store, 4);
    Points<double> new_store;
    Remap<double> remap(new_store, old_store, 0);
    LineSegment<double> line;
    line.AllocLine(old_store, 3, 1);
    line.PM(0).DirtyOldPnt();
    line.PM(1).DirtyOldPnt();
    line.Remap(remap);
    EXPECT_EQ(line.Pnt(0), 0);
    EXPECT_EQ(line.Pnt(1), 1);
    EXPECT_EQ(new_store.PntsArray().Get(0).m_pos, V3(3, 6, -3));
    EXPECT_EQ(remap.m_oldnew_pntI.Get(3), 0);

    // Dropping the indices keeps positions and uv.
    line.PM(1).AllocUv(Interval1D(0, 1));
    line.ResetPntI();
    EXPECT_TRUE(line.IsNoPnt());
    EXPECT_EQ(line.Uv(1).m_count, 1);
    EXPECT_EQ(line.EndCP(), V3(1, 2, -1));
}

TEST(LineSegment, NearestPointOnTheWholeLine)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
    SegCut<double> near;
    ASSERT_TRUE(line.CalcNearPnt(near, V3(2, 1, 0), 10, 0));
    EXPECT_EQ(near.m_t, 2);
    EXPECT_EQ(near.Pos(), V3(2, 0, 0));
    EXPECT_EQ(near.m_dist, 1);
    EXPECT_FALSE(line.CalcNearPnt(near, V3(2, 5, 0), 4.9, 0));
    EXPECT_EQ(near.m_t, 2);

    // The range's sub-line maps its parameter back onto the line.
    ASSERT_TRUE(line.CalcNearPntRange(near, V3(0.75, 3, 0), 0.5, 1, 10));
    EXPECT_DOUBLE_EQ(near.m_t, 0.75);
    EXPECT_EQ(near.Pos(), V3(0.75, 0, 0));
    EXPECT_EQ(near.m_dist, 3);

    LineSegment<double> point;
    point.AllocLinePos(V3(1, 1, 1), V3(1, 1, 1));
    ASSERT_TRUE(point.CalcNearPnt(near, V3(1, 1, 4), 3, 0));
    EXPECT_EQ(near.m_t, 0);
    EXPECT_EQ(near.Pos(), V3(1, 1, 1));
}

TEST(LineSegment, NearestPointToARay)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    SegCut<double> near;
    // A parallel ray: the end point, at the ray's distance from the piece.
    ASSERT_TRUE(line.CalcNearRay(near, BRay<double>(V3(0, 3, 0), V3(-2, 0, 0)), 5, 0));
    EXPECT_EQ(near.m_t, 1);
    EXPECT_EQ(near.Pos(), V3(2, 0, 0));
    EXPECT_EQ(near.m_dist, 3);
    // A crossing ray above the line.
    ASSERT_TRUE(line.CalcNearRay(near, BRay<double>(V3(0.5, 7, 2), V3(0, 1, 0)), 2, 0));
    EXPECT_DOUBLE_EQ(near.m_t, 0.25);
    EXPECT_EQ(near.Pos(), V3(0.5, 0, 0));
    EXPECT_EQ(near.m_dist, 2);
    // Beyond the end the nearest point is clamped to it.
    ASSERT_TRUE(line.CalcNearRay(near, BRay<double>(V3(5, 0, 1), V3(0, 0, 1)), 5, 0));
    EXPECT_EQ(near.m_t, 1);
    EXPECT_EQ(near.m_dist, 3);
    EXPECT_FALSE(line.CalcNearRay(near, BRay<double>(V3(1, 0, 9), V3(1, 0, 0)), 8.5, 0));
    EXPECT_EQ(near.m_dist, 3);
}

TEST(LineSegment, NearestPointInAnOrthographicView)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(0, 4, 4));
    SegCut<double> near;
    // Axis 0 sees y and z; x is depth.
    ASSERT_TRUE(line.CalcNearPntAxis(near, V3(100, 0, 4), e_PAxis(0), 3, 0));
    EXPECT_DOUBLE_EQ(near.m_t, 0.5);
    EXPECT_EQ(near.Pos(), V3(0, 2, 2));
    EXPECT_DOUBLE_EQ(near.m_dist, std::sqrt(8.0));
    // Clamped to the ends; axis 5 sees x and y.
    ASSERT_TRUE(line.CalcNearPntAxis(near, V3(0, 7, 0), e_PAxis(5), 3, 0));
    EXPECT_EQ(near.m_t, 1);
    EXPECT_EQ(near.m_dist, 3);

    // Perspective and parallel views are not planes: no answer, the record untouched.
    for (int axis : {6, 7}) {
        EXPECT_FALSE(line.CalcNearPntAxis(near, V3(0, 2, 2), e_PAxis(axis), 100, 0));
        EXPECT_EQ(near.m_t, 1);
        EXPECT_EQ(near.Pos(), V3(0, 4, 4));
    }
    // A line seen end on gives no number and fails.
    LineSegment<double> depth;
    depth.AllocLinePos(V3(0, 0, 0), V3(5, 0, 0));
    EXPECT_FALSE(depth.CalcNearPntAxis(near, V3(0, 0, 0), e_PAxis(0), 100, 0));
    EXPECT_EQ(near.m_t, 1);

    // The range test comes after the record was written.
    EXPECT_FALSE(line.CalcNearPntAxisRange(near, V3(0, 1, 1), e_PAxis(3), 0.5, 1, 10));
    EXPECT_DOUBLE_EQ(near.m_t, 0.25);
    EXPECT_EQ(near.Pos(), V3(0, 1, 1));
    EXPECT_TRUE(line.CalcNearPntAxisRange(near, V3(0, 3, 3), e_PAxis(3), 0.5, 1, 10));
    EXPECT_DOUBLE_EQ(near.m_t, 0.75);
}

TEST(LineSegment, PerpendicularFootsAreFractionsOfTheLine)
{
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(4, 0, 0));
    Container<SegCut<double>> out;
    const V3 unused(99, 99, 99);
    // Axis 2 sees x and y: the eye at x = 1 stands over a quarter of the line.
    EXPECT_TRUE(line.CalcNearPerp(out, unused, BRay<double>(V3(1, 5, 7), V3(0, 0, -1)), e_PAxis(2)));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Get(0).m_t, 0.25);
    EXPECT_EQ(out.Get(0).m_dist, std::numeric_limits<double>::max());
    EXPECT_EQ(out.Get(0).Pos(), V3(1, 0, 0));
    EXPECT_EQ(out.Get(0).PntI(), -1);
    // Perspective: where the eye ray passes closest, as a fraction.
    EXPECT_TRUE(line.CalcNearPerp(out, unused, BRay<double>(V3(3, -2, 5), V3(0, 1, 0)), e_PAxis(6)));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Get(1).m_t, 0.75);
    EXPECT_EQ(out.Get(1).Pos(), V3(3, 0, 0));
    // Outside the line, or along it: nothing new, but the records held count.
    EXPECT_TRUE(line.CalcNearPerp(out, unused, BRay<double>(V3(5, 1, 0), V3(0, 0, 1)), e_PAxis(2)));
    EXPECT_TRUE(line.CalcNearPerp(out, unused, BRay<double>(V3(0, 1, 0), V3(1, 0, 0)), e_PAxis(7)));
    EXPECT_EQ(out.Count(), 2);
    Container<SegCut<double>> none;
    EXPECT_FALSE(line.CalcNearPerp(none, unused, BRay<double>(V3(-1, 1, 0), V3(0, 0, 1)), e_PAxis(2)));
    LineSegment<double> point;
    point.AllocLinePos(V3(1, 1, 1), V3(1, 1, 1));
    EXPECT_FALSE(point.CalcNearPerp(none, unused, BRay<double>(V3(1, 1, 0), V3(0, 0, 1)), e_PAxis(2)));
    EXPECT_FALSE(point.CalcNearPerp(none, unused, BRay<double>(V3(1, 5, 1), V3(0, 1, 0)), e_PAxis(6)));
    EXPECT_EQ(none.Count(), 0);

    // No tangent of a line passes through a point off it.
    EXPECT_FALSE(line.CalcNearTan(none, V3(0, 1, 0), BRay<double>(), e_PAxis(2)));
    EXPECT_TRUE(line.CalcNearTan(out, V3(0, 1, 0), BRay<double>(), e_PAxis(2)));
    EXPECT_EQ(out.Count(), 2);
}

template <class T>
class LineSegmentReal : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(LineSegmentReal, RealTypes);

TYPED_TEST(LineSegmentReal, HashMixesTheSingleBitsOfEveryCoordinate)
{
    using T = TypeParam;
    std::uint32_t k = 0;
    BaseSegment<T>::HashAdd(k, T(0));
    EXPECT_EQ(k, 0x4636b9c9u);
    k = 0;
    BaseSegment<T>::HashAdd(k, T(1));
    EXPECT_EQ(k, 0x62f68689u);
    LineSegment<T> line;
    line.AllocLinePos(Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0));
    std::uint32_t hash = 0;
    line.CalcHash(hash);
    EXPECT_EQ(hash, 0xba76eb84u);
    // The hash runs on: the same line again from there.
    line.CalcHash(hash);
    EXPECT_NE(hash, 0xba76eb84u);
}

TEST(LineSegment, TestsOfPointsPositionsAndEquality)
{
    Points<double> store;
    FillStore(store, 8);
    LineSegment<double> line;
    line.AllocLine(store, 2, 2);
    EXPECT_TRUE(line.IsSingularPnt());
    EXPECT_TRUE(line.IsSingularPnt(2));
    EXPECT_FALSE(line.IsSingularPnt(3));
    line.AllocLine(store, 2, 4);
    EXPECT_FALSE(line.IsSingularPnt());

    LineSegment<double> near;
    near.AllocLinePos(V3(1, 1, 1), V3(1.5, 1, 0.5));
    EXPECT_TRUE(near.IsSingularP(0.6));
    EXPECT_FALSE(near.IsSingularP(0.5));  // strict

    EXPECT_FALSE(near.IsNan());
    near.PM(1).ChangeCp(V3(1, std::nan(""), 1));
    EXPECT_TRUE(near.IsNan());
    EXPECT_FALSE(near.IsEqual(near));  // NaN is never equal

    LineSegment<double> other;
    other.AllocLine(store, 2, 4);
    EXPECT_TRUE(line.IsEqual(other));
    other.PM(1).AllocUv(Interval1D(0, 1));
    EXPECT_FALSE(line.IsEqual(other));
    other.AllocLine(store, 2, 4);
    other.PM(0).ChangePos(V3(2, 4, -2.5));
    EXPECT_FALSE(line.IsEqual(other));
    other.AllocLine(store, 4, 2);
    EXPECT_FALSE(line.IsEqual(other));
}

// The line record: six int32, the same on both real types.
template <class T>
std::vector<unsigned char> Export(const BaseSegment<T>& seg, bool* ok = nullptr)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    const bool written = seg.Export(writer);
    if (ok != nullptr)
        *ok = written;
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty())
        reader.ReadNextRaw(out.data(), out.size());
    return out;
}

std::vector<unsigned char> Ints(std::initializer_list<std::int32_t> values)
{
    std::vector<unsigned char> out;
    for (std::int32_t v : values) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}

template <class T>
bool Import(BaseSegment<T>& seg, const std::vector<unsigned char>& bytes)
{
    MemBlock block(5);  // the values straddle blocks
    MemBlockWriter writer(block);
    writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return seg.Import(reader, 2018.31);
}

TYPED_TEST(LineSegmentReal, RecordIsIndexAndUvOfEachEnd)
{
    using T = TypeParam;
    Points<T> store;
    FillStore(store, 2);
    LineSegment<T> line;
    line.AllocLine(store, 0, 1);
    bool ok = false;
    const std::vector<unsigned char> bytes = Export<T>(line, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes, Ints({0, -1, 0, 1, -1, 0}));
    EXPECT_EQ(bytes.size(), 24u);

    LineSegment<T> back;
    back.PM(0).ChangePos(Vec3<T>(7, 7, 7));
    ASSERT_TRUE(Import<T>(back, Ints({4, 2, 3, 4, -1, 0})));
    EXPECT_EQ(back.Pnt(0), 4);
    EXPECT_EQ(back.Uv(0).m_startI, 2);
    EXPECT_EQ(back.Uv(0).m_count, 3);
    EXPECT_EQ(back.Pnt(1), 4);
    EXPECT_TRUE(back.Uv(1).IsEmpty());
    EXPECT_EQ(back.P(1).m_remap, -1);
    EXPECT_EQ(back.StartCP(), Vec3<T>(7, 7, 7));  // positions come from the store later
    EXPECT_EQ(Export<T>(back), Ints({4, 2, 3, 4, -1, 0}));
}

TYPED_TEST(LineSegmentReal, DamagedRecordsAreRefusedAndLeaveTheLineEmpty)
{
    using T = TypeParam;
    const struct {
        const char* why;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {"cut off in the last value", std::vector<unsigned char>(23, 0)},
        {"no record", {}},
        {"a free first point", Ints({-1, -1, 0, 1, -1, 0})},
        {"a free second point", Ints({0, -1, 0, -1, -1, 0})},
        {"a negative store index", Ints({-5, -1, 0, 1, -1, 0})},
        {"a negative uv count", Ints({0, 0, -1, 1, -1, 0})},
        {"uv entries without a start", Ints({0, -1, 0, 1, -1, 2})},
    };
    for (const auto& row : rows) {
        LineSegment<T> line;
        EXPECT_FALSE(Import<T>(line, row.bytes)) << row.why;
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(line.P(i).m_remap, -1) << row.why;
            EXPECT_EQ(line.Pnt(i), -1) << row.why;
            EXPECT_EQ(line.Uv(i).m_startI, -1) << row.why;
            EXPECT_EQ(line.Uv(i).m_count, 0) << row.why;
        }
    }
}

TEST(LineSegment, FreePointsAreNotWritten)
{
    Points<double> store;
    FillStore(store, 2);
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    line.PM(1).m_pnt = -1;
    bool ok = true;
    EXPECT_TRUE(Export<double>(line, &ok).empty());
    EXPECT_FALSE(ok);
}

// A line that says it is not one, for the copy's kind check.
class NotALine : public LineSegment<double> {
public:
    bool IsLSEG() const override { return false; }
};

TEST(LineSegmentDeath, ChecksOfKindPointsAndIndices)
{
    FreeLine line;
    NotALine other;
    EXPECT_ASRT(line.Copy(other, false), "Copy", "old.IsLSEG()");
    Points<double> store;
    FillStore(store, 2);
    EXPECT_ASRT(line.RefreshBox(store), "RefreshBox", "m_pntp[0].Pnt()!=-1 && m_pntp[1].Pnt()!=-1");
    EXPECT_ASRT(line.Knot(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    EXPECT_ASRT(line.KnotM(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    EXPECT_ASRT(line.CalcCP(2), "CalcCP", "index==0||index==1");
    EXPECT_ASRT(line.P(2), "Get", "index>=0 && index<Count()");
    EXPECT_ASRT(line.IsSingularPnt(), "IsSingularPnt", "this->IsPnt()");
    SegCut<double> near;
    EXPECT_ASRT(line.CalcNearPntAxis(near, V3(), e_PAxis(), 1, 0), "IsOrtho", "e!=err");
    Container<SegCut<double>> out;
    EXPECT_ASRT(line.CalcNearPerp(out, V3(), BRay<double>(), e_PAxis()), "IsOrtho", "e!=err");

    LineSegment<double> on_store;
    on_store.AllocLine(store, 0, 1);
    EXPECT_ASRT(on_store.Flatten2D(), "Flatten2D", "!this->IsPnt()");
    on_store.PM(0).DirtyOldPnt();
    MemBlock block(64);
    MemBlockWriter writer(block);
    EXPECT_ASRT(on_store.Export(writer), "Pnt", "IsNotRemap()");
    EXPECT_ASRT(on_store.RefreshPos(store), "Pnt", "IsNotRemap()");
}

TEST(LineSegmentDeath, UnsupportedOperationsStop)
{
    FreeLine line;
    EXPECT_ASRT(line.AllocP(2), "AllocP", "false");
    EXPECT_ASRT(line.AllocIntrP(line, Interval(0, 1)), "AllocIntrP", "false");
    EXPECT_ASRT(line.AllocOffsetIsoSegCS(0, line, nullptr, 1), "AllocOffsetIsoSegCS", "false");
    EXPECT_ASRT(line.CloneInsertKnot(DynamicArray<double>()), "CloneInsertKnot", "false");
    EXPECT_ASRT(line.CloneRemoveKnot(DynamicArray<int>()), "CloneRemoveKnot", "false");
    EXPECT_ASRT(line.ChangeWeight(0, 2), "ChangeWeight", "false");
    EXPECT_ASRT(line.ShiftClosed(1), "ShiftClosed", "false");
    EXPECT_ASRT(line.DragFootPntWght(V3(), e_PAxis(2), 0.5), "DragFootPntWght", "false");
    Vec2<double> v;
    EXPECT_ASRT(line.CalcOffsetPntVelocityAcwCS(v, 0, nullptr, 0.5, 1), "CalcOffsetPntVelocityAcwCS", "false");
    Container<DynamicArray<double>> runs;
    EXPECT_ASRT(line.CalculateValidOffsetSubIntervals(runs, DynamicArray<double>(), DynamicArray<bool>(), 0, nullptr, 1),
                "CalculateValidOffsetSubIntervals", "false");
}

} // namespace

}  // namespace LSEG_test
