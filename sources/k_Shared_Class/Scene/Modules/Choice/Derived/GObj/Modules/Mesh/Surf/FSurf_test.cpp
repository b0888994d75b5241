#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"

namespace FSurf_test {

namespace {

using V = Vec3<double>;
using orbak_testing::IndexVals;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// The loop's point indices, each segment from its first point.
std::vector<int> LoopPnts(const FSurf& s, int ih)
{
    DynamicArray<int> out;
    s.ExportPnt(out, ih);
    return IndexVals(out);
}

// A store and the closed polylines through its points.
struct Mesh {
    Points<double> pnts;

    explicit Mesh(std::initializer_list<V> pos)
    {
        for (const V& p : pos)
            pnts.AddPnt(p);
    }
    void Chain(Container<BaseSegment<double>>& chain, std::initializer_list<int> loop)
    {
        const int* p = loop.begin();
        const int n = int(loop.size());
        for (int i = 0; i < n; i++)
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                           NewLine(pnts, p[i], p[(i + 1) % n]), n);
    }
    std::unique_ptr<FSurf> Surf(std::initializer_list<int> outline)
    {
        Container<BaseSegment<double>> chain;
        Chain(chain, outline);
        return std::make_unique<FSurf>(pnts, chain);
    }
    void AddHole(FSurf& s, std::initializer_list<int> loop)
    {
        DynamicArray<int> indices;
        for (int i : loop)
            indices.AddItemToArray(i, 4);
        FSurf::AllocEdgCurve(s, indices);
    }
};

// The unit square in z = 0 (0..3) and a smaller one inside it (4..7).
Mesh Squares()
{
    return Mesh({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0.25, 0.25, 0), V(0.75, 0.25, 0),
                 V(0.75, 0.75, 0), V(0.25, 0.75, 0)});
}

TEST(FSurf, ChainConstructorGivesOneClosedLockedLoop)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    ASSERT_EQ(s->IhCount(), 1);
    EXPECT_EQ(s->EdgCount(0), 4);
    EXPECT_TRUE(s->ih3D.Get(0).IsClosedLocked());
    EXPECT_TRUE(s->IsValid());
    EXPECT_TRUE(s->IsPolygonal());
    EXPECT_EQ(s->Attr1, -1);
    EXPECT_EQ(s->Attr3, -1);
    EXPECT_EQ(s->Box().m_max.x, 1.0);
    EXPECT_EQ(LoopPnts(*s, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s->ReservedOp(), 0);
    EXPECT_FALSE(FSurf(m.pnts).IsValid());
}

TEST(FSurf, CopiesCarryLoopsAndAttributesAndCanDropPointIndices)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    m.AddHole(*s, {7, 6, 5, 4});
    s->SetAttrs(4, 5, 6);

    Points<double> other;
    std::unique_ptr<Surf> c(s->Clone(other));
    EXPECT_EQ(&c->Pnts(), &other);
    EXPECT_EQ(c->IhCount(), 2);
    EXPECT_EQ(c->Attr2, 5);
    EXPECT_EQ(c->Edgs(1).Get(0).Pnt(0), 7);

    std::unique_ptr<Surf> free(s->CloneClearPntI(m.pnts));
    EXPECT_EQ(free->Attr3, 6);
    EXPECT_EQ(free->Edgs(0).Get(1).P(0).m_pnt, -1);
    EXPECT_EQ(free->Edgs(0).Get(1).CalcCP(0).x, 1.0);

    // Copy appends to the loops already present.
    FSurf t(m.pnts);
    t.Copy(*s, false);
    t.Copy(*s, false);
    EXPECT_EQ(t.IhCount(), 4);
    EXPECT_EQ(t.Attr1, 4);
}

TEST(FSurf, RefreshNewPntSharesJointsAndStoresFreePoints)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    std::unique_ptr<Surf> free(s->CloneClearPntI(m.pnts));
    const int before = m.pnts.Count();
    free->RefreshNewPnt(m.pnts);
    EXPECT_EQ(m.pnts.Count(), before + 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(free->Edgs(0).Get(i).LastPnt(), free->Edgs(0).Get((i + 1) % 4).FirstPnt()) << i;
    Points<double> foreign;
    EXPECT_ASRT(free->RefreshNewPnt(foreign), "RefreshNewPnt", "points.IsThisPoints(this->Pnts())");
}

TEST(FSurf, MoveLeavesTheStoreAndRefreshPntsComesBack)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    s->Move(V(0, 0, 2));
    EXPECT_EQ(s->Edgs(0).Get(0).CalcCP(0).z, 2.0);
    EXPECT_EQ(s->Box().m_min.z, 2.0);
    EXPECT_EQ(m.pnts.PntsArray().Get(0).m_pos.z, 0.0);
    s->RefreshPnts();
    s->RefreshBox();
    EXPECT_EQ(s->Edgs(0).Get(0).CalcCP(0).z, 0.0);
    EXPECT_EQ(s->Box().m_max.z, 0.0);
}

TEST(FSurf, PointIndexEditsReachEveryControlPoint)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    m.AddHole(*s, {4, 5, 6, 7});
    s->OffsetPntRefs(10);
    EXPECT_EQ(LoopPnts(*s, 1), (std::vector<int>{14, 15, 16, 17}));
    s->OffsetPntRefs(-10);

    for (int i = 0; i < m.pnts.Count(); i++)
        m.pnts.PntsArrayM().GetM(i).m_elempnt = 100 + i;
    s->RemapElemPnt(m.pnts);
    EXPECT_EQ(LoopPnts(*s, 0), (std::vector<int>{100, 101, 102, 103}));
    s->OffsetPntRefs(-100);

    // Free control points name no stored point and stay free.
    std::unique_ptr<Surf> free(s->CloneClearPntI(m.pnts));
    free->OffsetPntRefs(5);
    free->RemapElemPnt(m.pnts);
    EXPECT_EQ(free->Edgs(1).Get(0).P(0).m_pnt, -1);

    s->DirtyOldPnt();
    EXPECT_TRUE(s->Edgs(1).Get(2).P(1).IsOldRemap());
    EXPECT_ASRT(s->DirtyOldPnt(), "DirtyOldPnt", "IsNotRemap()");
}

TEST(FSurf, RemapNumbersPointsInTheOrderOfFirstUse)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({6, 7, 4, 5});
    s->DirtyOldPnt();
    Points<double> fresh;
    Remap<double> remap(fresh, m.pnts, 0);
    s->RemapPntLegacy(remap);
    EXPECT_EQ(LoopPnts(*s, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(fresh.Count(), 4);
    EXPECT_EQ(fresh.PntsArray().Get(0).m_pos.x, 0.75);
}

TEST(FSurf, PicksAddressControlPointsAndEdgeParameters)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    EXPECT_EQ(s->PickPntI(FSurPick<double>(0, 0, 2, 1, GeomPick<double>::NoT)), 3);
    EXPECT_EQ(s->PickWeight(FSurPick<double>(0, 0, 2, 1, GeomPick<double>::NoT)), 1.0);

    V p;
    EXPECT_TRUE(s->CalcPickPnt(p, FSurPick<double>(0, 0, 1, -1, 0.25)));
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 0.25);
    V untouched(7, 7, 7);
    EXPECT_FALSE(s->CalcPickPnt(untouched, FSurPick<double>(0, 0, 1, -1, GeomPick<double>::NoT)));
    EXPECT_EQ(untouched.x, 7.0);

    BRay<double> ray;
    FSurPick<double> foot(0, -1, -1, -1, GeomPick<double>::NoT);
    EXPECT_FALSE(s->CalcPickPntNorm(ray, foot));
    foot.m_foot = V(0.5, 0.5, 0);
    ASSERT_TRUE(s->CalcPickPntNorm(ray, foot));
    EXPECT_EQ(ray.m_pnt.x, 0.5);
    EXPECT_EQ(ray.m_norm.z, 1.0);
    ASSERT_TRUE(s->CalcPickPntNorm(ray, FSurPick<double>(0, 0, 0, -1, 0.5)));
    EXPECT_EQ(ray.m_pnt.x, 0.5);
    EXPECT_EQ(ray.m_pnt.y, 0.0);
}

TEST(FSurf, EdgePerpendicularPointsOutOfTheRegionItsLoopTurns)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    BRay<double> out;
    // The bottom edge of the anticlockwise square: outwards is -y.
    s->CalcEdgPerp(out, 1, 0, 0, 0.5);
    EXPECT_EQ(out.m_pnt.x, 0.5);
    EXPECT_NEAR(out.m_norm.y, -1.0, 1e-15);
    s->CalcEdgPerp(out, 0, 0, 0, 0.5);
    EXPECT_NEAR(out.m_norm.y, 1.0, 1e-15);
    EXPECT_ASRT(s->CalcEdgPerp(out, -1, 0, 0, 0.5), "CalcEdgPerp", "e != err");
}

TEST(FSurf, PointNormalsTagEveryControlPoint)
{
    Mesh m({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(1, 3, 0), V(0, 2, 0)});
    Container<BaseSegment<double>> chain;
    m.Chain(chain, {0, 1, 2});
    // The straight edge 2 -> 0 becomes an arc-like quadratic through 3 and 4.
    chain.DeleteLast();
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                   NewNurbs(m.pnts, {2, 3, 4, 0}, 2, {0, 0, 0, 0.5, 1, 1, 1}), 1);
    FSurf s(m.pnts, chain);
    Container<DynamicArray<SIEPRay>> lists;
    lists.ReAllocNew(m.pnts.Count());
    s.AddPntNorms(lists, 7);
    // Lines give their first point, the NURBS edge each of its four.
    const int counts[5] = {2, 1, 1, 1, 1};
    for (int p = 0; p < 5; p++)
        EXPECT_EQ(lists.Get(p).Count(), counts[p]) << p;
    const SIEPRay& r = lists.Get(3).Get(0);
    EXPECT_EQ(r.m_siep.m_surfI, 7);
    EXPECT_EQ(r.m_siep.m_surfIh, 0);
    EXPECT_EQ(r.m_siep.m_surfEdg, 2);
    EXPECT_EQ(r.m_siep.m_surfEdgPntI, 1);
    EXPECT_EQ(r.m_ray.m_norm.z, 1.0);
    const BaseSegment<double>& arc = s.Edgs(0).Get(2);
    EXPECT_EQ(lists.Get(0).Get(1).m_ray.m_pnt.x, arc.CalcPnt(arc.EndT()).x);
}

TEST(FSurf, OrientationIsTheTurnInTheOutlinesOwnFrame)
{
    // The frame is the outline's own, faced by its area: an outline turns
    // anticlockwise in it either way round, whatever corner it starts at; a
    // hole reads against it.
    Mesh m = Squares();
    struct Case {
        std::initializer_list<int> outline;
        std::initializer_list<int> hole;
        signed char outer, inner;
    } cases[] = {
        {{0, 1, 2, 3}, {4, 5, 6, 7}, 1, 1},
        {{0, 1, 2, 3}, {7, 6, 5, 4}, 1, 0},
        {{3, 2, 1, 0}, {4, 5, 6, 7}, 1, 0},
        // A concave first corner: the frame still faces the loop's way.
        {{5, 3, 0, 1, 2}, {4, 5, 6, 7}, 1, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> s = m.Surf(c.outline);
        m.AddHole(*s, c.hole);
        EXPECT_EQ(s->CalcOrient(0), c.outer) << c.outline.size() << " " << *c.outline.begin();
        EXPECT_EQ(s->CalcOrient(1), c.inner) << c.outline.size() << " " << *c.outline.begin();
    }
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    s->FlipNorm();
    EXPECT_EQ(LoopPnts(*s, 0), (std::vector<int>{0, 3, 2, 1}));

    Mesh line({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)});
    EXPECT_EQ(line.Surf({0, 1, 2})->CalcOrient(0), -1);
}

TEST(FSurf, TurnAngleSumSkipsTheClosingTurns)
{
    DynamicArray<Vec2<double>> ring;
    EXPECT_EQ(CalcTurnAngleSum(ring), 0.0);
    for (const Vec2<double>& p : {Vec2<double>(0, 0), Vec2<double>(1, 0), Vec2<double>(1, 1), Vec2<double>(0, 1)})
        ring.AddItemToArray(p, 4);
    EXPECT_NEAR(CalcTurnAngleSum(ring), M_PI, 1e-15);
    // A repeated point turns by pi, counted negative.
    ring.AddItemToArray(Vec2<double>(0, 1), 1);
    EXPECT_NEAR(CalcTurnAngleSum(ring), 0.0, 1e-15);
}

TEST(FSurf, CentreIsTheBoxCentreProjectedOntoThePlane)
{
    // In the plane z = x + y: a square (symmetric, its box centre on the
    // plane) and a triangle whose box centre lies off it.
    struct Case {
        std::vector<V> pos;
    } cases[] = {{{V(0, 0, 0), V(1, 0, 1), V(1, 1, 2), V(0, 1, 1)}}, {{V(0, 0, 0), V(1, 0, 1), V(0, 1, 1)}}};
    for (const Case& c : cases) {
        Mesh m({});
        for (const V& p : c.pos)
            m.pnts.AddPnt(p);
        std::unique_ptr<FSurf> s =
            c.pos.size() == 4 ? m.Surf({0, 1, 2, 3}) : m.Surf({0, 1, 2});
        V out;
        s->CalcCenter(out);
        EXPECT_NEAR(out.z, out.x + out.y, 1e-12);
        const V shift = s->Box().CalcCenter() - out;
        EXPECT_NEAR(shift.x, shift.y, 1e-12);
        EXPECT_NEAR(shift.x, -shift.z, 1e-12);
    }
}

TEST(FSurf, EqualityComparesTheOutlineInAnyStartAndDirection)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    m.AddHole(*s, {7, 6, 5, 4});
    struct Case {
        std::initializer_list<int> outline;
        bool hole;
        bool equal;
    } cases[] = {
        {{0, 1, 2, 3}, false, true},  {{2, 3, 0, 1}, false, true}, {{3, 2, 1, 0}, true, true},
        {{1, 0, 3, 2}, false, true},  {{0, 1, 2, 4}, false, false}, {{0, 1, 2}, false, false},
        {{0, 2, 1, 3}, false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> t = m.Surf(c.outline);
        if (c.hole)
            m.AddHole(*t, {4, 5, 6});
        EXPECT_EQ(s->IsEqual(*t), c.equal) << *c.outline.begin() << " " << c.outline.size();
    }
    FSurf empty(m.pnts);
    EXPECT_ASRT(empty.IsEqual(*s), "IsEqual", "ih3D.Count()");
    EXPECT_ASRT(s->IsEqual(empty), "IsEqual", "ex_surf.IhCount()");
}

TEST(FSurf, ReplaceEdgTakesTheSegmentWhenItsEndsMatch)
{
    Mesh m = Squares();
    struct Case {
        int a, b;
        std::vector<int> edge;  // the edge's points afterwards
    } cases[] = {{1, 2, {1, 4, 2}}, {2, 1, {1, 4, 2}}, {1, 3, {1, 2}}};
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
        std::unique_ptr<BaseSegment<double>> seg(NewNurbs(m.pnts, {c.a, 4, c.b}, 2, {0, 0, 0, 1, 1, 1}));
        EXPECT_EQ(s->ReplaceEdg(*seg, 0, 1), -1);
        const BaseSegment<double>& e = s->Edgs(0).Get(1);
        std::vector<int> got;
        for (int k = 0; k < e.Count(); k++)
            got.push_back(e.Pnt(k));
        EXPECT_EQ(got, c.edge) << c.a << " " << c.b;
        EXPECT_TRUE(s->ih3D.Get(0).IsClosedLocked());
    }
}

TEST(FSurf, PointExportListsEachJointOnceAndTheEndOfAnOpenLoop)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> tri = m.Surf({0, 1, 2});
    EXPECT_EQ(LoopPnts(*tri, 0), (std::vector<int>{0, 1, 2}));
    DynamicArray<Vec3<double>> pos;
    tri->ExportPos(pos);
    EXPECT_EQ(pos.Count(), 3);

    FSurf open(m.pnts);
    Cur& loop = open.AddHoleCur(1);
    loop.AddLineSeg(0, 1, 2);
    loop.AddLineSeg(1, 2, 2);
    EXPECT_EQ(LoopPnts(open, 0), (std::vector<int>{0, 1, 2}));
    pos.Reset();
    open.ExportPos(pos);
    ASSERT_EQ(pos.Count(), 3);
    EXPECT_EQ(pos.Get(2).y, 1.0);
}

TEST(FSurf, CleaningDropsSingularSegmentsAndEmptiedLoops)
{
    Mesh m = Squares();
    struct Case {
        std::initializer_list<int> outline;
        std::initializer_list<int> hole;
        bool removed;
        bool collapsed;
        int loops;
    } cases[] = {
        {{0, 1, 2, 3}, {4, 5, 6}, false, false, 2},
        {{0, 1, 1, 2, 3}, {4, 5, 6}, true, false, 2},
        {{0, 1, 2, 3}, {4, 4}, true, false, 1},
        {{0, 0}, {4, 5, 6}, true, true, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> s = m.Surf(c.outline);
        m.AddHole(*s, c.hole);
        bool collapsed = !c.collapsed;
        EXPECT_EQ(s->CleanDegenerated(collapsed), c.removed);
        EXPECT_EQ(collapsed, c.collapsed);
        EXPECT_EQ(s->IhCount(), c.loops);
        if (!c.collapsed) {
            EXPECT_EQ(s->EdgCount(0), 4);
        }
    }
}

TEST(FSurf, DegenerateNormalsAreFixedByTurningTheOutline)
{
    // 0, 1, 2 collinear: the outline's start spans no plane, but its area
    // gives the normal, so nothing is turned; all on one line: no turn
    // helps.
    Mesh m({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 1, 0), V(3, 0, 0)});
    struct Case {
        std::initializer_list<int> outline;
        bool answer;
        bool still;
    } cases[] = {{{0, 1, 3}, false, false}, {{1, 2, 3, 0}, false, false}, {{0, 1, 2, 4}, true, true}};
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> s = m.Surf(c.outline);
        bool still = !c.still;
        EXPECT_EQ(s->FixDegeneratedNorm(still), c.answer);
        EXPECT_EQ(still, c.still);
        V n;
        EXPECT_EQ(s->CalcNorm(n), !c.still);
    }
}

TEST(FSurf, AlignmentFlipsOnlyBeyondARightAngle)
{
    Mesh m = Squares();
    struct Case {
        V dir;
        double z;  // of the normal afterwards
    } cases[] = {{V(0, 0, 1), 1}, {V(0, 0, -1), -1}, {V(1, 0, 0), 1}, {V(0, 0, 0), 1}, {V(1, 0, -0.001), -1}};
    for (const Case& c : cases) {
        std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
        s->AlignSurf(c.dir);
        V n;
        ASSERT_TRUE(s->CalcNorm(n));
        EXPECT_EQ(n.z, c.z) << c.dir.x << " " << c.dir.z;
    }
    // An outline whose start gives no normal is turned until one does.
    Mesh line({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(1, 1, 0)});
    std::unique_ptr<FSurf> s = line.Surf({0, 1, 2, 3});
    s->AlignSurf(V(0, 0, -1));
    V n;
    ASSERT_TRUE(s->CalcNorm(n));
    EXPECT_EQ(n.z, -1.0);
    FSurf empty(m.pnts);
    EXPECT_ASRT(empty.AlignSurf(V(0, 0, 1)), "AlignSurf", "ih3D.Count()");
}

TEST(FSurf, MergesTakeCoincidentPointsStrictlyWithinTheTolerance)
{
    // 4 lies 0.0625 from 1 on every axis, 5 exactly 0.125 from 2.
    Mesh m({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(1.0625, 0.0625, 0.0625), V(1.125, 1, 0)});
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    m.AddHole(*s, {4, 5, 3});
    EXPECT_TRUE(s->MergePnts(0.125));
    EXPECT_EQ(LoopPnts(*s, 1), (std::vector<int>{1, 5, 3}));
    EXPECT_EQ(s->Edgs(1).Get(0).CalcCP(0).x, 1.0);
    EXPECT_FALSE(s->MergePnts(0.125));

    // A polygon point within the tolerance gives its index and position.
    DynamicArray<int> polpnt;
    polpnt.AddItemToArray(5, 1);
    BBox<double> box;
    box.SetFromPntIndices(m.pnts, polpnt);
    EXPECT_FALSE(s->MergePntsPol(box, polpnt, 0.125));
    EXPECT_TRUE(s->MergePntsPol(box, polpnt, 0.25));
    EXPECT_EQ(LoopPnts(*s, 0), (std::vector<int>{0, 1, 5, 3}));

    // Surfaces whose boxes lie farther apart than the tolerance.
    Mesh far({V(5, 5, 5), V(6, 5, 5), V(6, 6, 5)});
    std::unique_ptr<FSurf> t = far.Surf({0, 1, 2});
    EXPECT_FALSE(s->MergePntsSurf(*t, 0.1));
}

TEST(FSurf, MergeWithAnotherFlatSurfaceGoesSegmentBySegment)
{
    Mesh m({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(1, 0.0001, 0), V(1, 1.0001, 0), V(2, 0, 0),
            V(2, 1, 0)});
    std::unique_ptr<FSurf> a = m.Surf({0, 1, 2, 3});
    std::unique_ptr<FSurf> b = m.Surf({4, 6, 7, 5});
    EXPECT_TRUE(b->MergePntsSurf(*a, 0.001));
    EXPECT_EQ(LoopPnts(*b, 0), (std::vector<int>{1, 6, 7, 2}));
    EXPECT_FALSE(b->MergePntsSurf(*a, 0.001));
}

TEST(FSurf, MergeEdgFollowsASegmentOfTheSameCount)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    std::unique_ptr<BaseSegment<double>> line(NewLine(m.pnts, 4, 5));
    s->MergeEdg(*line, 0, 0, 2);
    EXPECT_EQ(s->Edgs(0).Get(2).Pnt(0), 4);
    EXPECT_EQ(s->Edgs(0).Get(2).CalcCP(1).x, 0.75);
    std::unique_ptr<BaseSegment<double>> arc(NewNurbs(m.pnts, {6, 7, 4}, 2, {0, 0, 0, 1, 1, 1}));
    s->MergeEdg(*arc, 0, 0, 0);
    EXPECT_EQ(s->Edgs(0).Get(0).Pnt(0), 0);
}

TEST(FSurf, SingularEdgesAndWrongQuestionsStop)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 1, 2});
    EXPECT_FALSE(s->IsEdgSingular(0, 0));
    EXPECT_TRUE(s->IsEdgSingular(0, 1));
    EXPECT_FALSE(s->IsEdgOuterNotSing(0, 1));
    EXPECT_ASRT(s->IsEdgSingular(1, 0), "IsEdgSingular", "ih<IhCount() && edgI<EdgCount(ih)");
    EXPECT_ASRT(s->IsFlat(0.1), "IsFlat", "false");
    EXPECT_FALSE(s->IsNaN());
    EXPECT_FALSE(s->CalcOpposEdgPick(*std::make_unique<FSurPick<double>>(),
                                     FSurPick<double>(0, 0, 0, -1, 0.5)));
}

TEST(FSurf, CurveSegmentsAreTheRealBoundaryEdges)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 1, 2});
    m.AddHole(*s, {4, 5, 6});
    s->DirtyOldPnt();
    for (bool clear : {false, true}) {
        Container<BaseSegment<double>> segs;
        FSurf::AddCurSegs(*s, segs, clear);
        ASSERT_EQ(segs.Count(), 6);
        EXPECT_EQ(segs.Get(1).P(0).m_pnt, 1);
        EXPECT_EQ(segs.Get(2).P(0).m_pnt, 2);
        EXPECT_EQ(segs.Get(5).P(1).IsNotRemap(), clear);
    }
}

TEST(FSurf, WeldTakesAPointStrictlyWithinTheTolerance)
{
    Mesh m({V(0, 0, 0), V(0.0009, 0.0009, 0.0009), V(0.001, 0.001, 0.001), V(1, 0, 0)});
    struct Case {
        int b;
        bool welded;
    } cases[] = {{1, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        std::unique_ptr<BaseSegment<double>> seg(NewLine(m.pnts, c.b, 3));
        EXPECT_EQ(WeldSegPnt(m.pnts, 0, *seg, 0, 0.001), c.welded) << c.b;
        EXPECT_EQ(seg->Pnt(0), c.welded ? 0 : c.b);
        EXPECT_EQ(seg->CalcCP(0).x, m.pnts.PntsArray().Get(seg->Pnt(0)).m_pos.x);
    }
    // A free control point has no stored position to compare.
    std::unique_ptr<BaseSegment<double>> seg(NewLine(m.pnts, 1, 3));
    seg->ResetPntI();
    EXPECT_FALSE(WeldSegPnt(m.pnts, 0, *seg, 0, 0.001));
}

// A line 0 -> 1 and a quadratic 1 -> 2 -> 0 back.
struct LensSurf : Mesh {
    std::unique_ptr<FSurf> s;
    LensSurf() : Mesh({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)})
    {
        Container<BaseSegment<double>> chain;
        Chain(chain, {0, 1});
        chain.DeleteLast();
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       NewNurbs(pnts, {1, 2, 0}, 2, {0, 0, 0, 1, 1, 1}), 1);
        s = std::make_unique<FSurf>(pnts, chain);
    }
};

TEST(FSurf, PickedWeightChangesKeepThePosition)
{
    LensSurf l;
    const FSurPick<double> pick(0, 0, 1, 1, GeomPick<double>::NoT);
    l.s->SetPickWeight(pick, 2.0);
    EXPECT_EQ(l.s->PickWeight(pick), 2.0);
    EXPECT_EQ(l.s->Edgs(0).Get(1).CalcCP(1).y, 1.0);
    EXPECT_FALSE(l.s->IsPolygonal());
}

TEST(FSurf, DebugTextListsTheKnotsOfCurvedEdges)
{
    LensSurf l;
    FSurf& s = *l.s;
    DynamicString<char> text;
    s.DebugPrint(text);
    EXPECT_NE(std::strstr(text.String(), "[6] 0.00 0.00 0.00 1.00 1.00 1.00"), nullptr) << text.String();
}

TEST(FSurf, BubblesComeFromTheOutlineAndTheEdges)
{
    Mesh m = Squares();
    std::unique_ptr<FSurf> s = m.Surf({0, 1, 2, 3});
    const BBubble<double>& b = s->CalcBubble(e_PAxis(6));
    EXPECT_EQ(&b, &s->Bubble(e_PAxis(6)));
    EXPECT_ASRT(s->Bubble(e_PAxis(0)), "Bubble", "m_bubble.PAxis()==axis");
    // Perspective axes share one bubble.
    EXPECT_EQ(s->CalcBubble(e_PAxis(7)).PAxis(), e_PAxis(6));
    EXPECT_EQ(s->CalcBubble(e_PAxis(2)).PAxis(), e_PAxis(2));
    EXPECT_EQ(s->EdgBubble(0, 1, e_PAxis(6)).PAxis(), e_PAxis(6));
}

// The stream of foot records: a count, then raw 40-byte records.
std::vector<unsigned char> FootStream(int count, int records)
{
    std::vector<unsigned char> bytes(4 + 40 * records);
    std::memcpy(bytes.data(), &count, 4);
    for (int i = 0; i < records; i++) {
        SegIsoDivFootPos<double> r{i, 0, 0.5 * i, V(i, 2 * i, 3 * i)};
        std::memcpy(bytes.data() + 4 + 40 * i, &r, 40);
    }
    return bytes;
}

TEST(SegIsoDivFootPos, ArrayReadRefusesCountsTheStreamCannotHold)
{
    struct Case {
        int count;
        int records;
        bool ok;
    } cases[] = {{2, 2, true}, {0, 0, true}, {3, 2, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = FootStream(c.count, c.records);
        MemBlock block(64);
        MemBlockWriter writer(block);
        writer.WriteNextRaw(bytes.data(), bytes.size());
        MemBlockReader reader(block);
        DynamicArray<SegIsoDivFootPos<double>> feet;
        EXPECT_EQ(feet.Import(reader), c.ok) << c.count;
        EXPECT_EQ(feet.Count(), c.ok ? c.count : 0);
        if (c.ok && c.count == 2) {
            EXPECT_EQ(feet.Get(1).m_segI, 1);
            EXPECT_EQ(feet.Get(1).m_t, 0.5);
            EXPECT_EQ(feet.Get(1).m_pos.z, 3.0);
        }
    }
}

ORBAK_SEED_WRITER(FootPosArrayStreams)
{
    const std::string folder = orbak_testing::SeedFolder("FootPosArray");
    orbak_testing::WriteSeeds(folder.c_str(), {{"empty", FootStream(0, 0)},
                                               {"two-feet", FootStream(2, 2)},
                                               {"count-past-the-end", FootStream(3, 2)},
                                               {"negative-count", FootStream(-1, 0)}});
}

}  // namespace

}  // namespace FSurf_test
