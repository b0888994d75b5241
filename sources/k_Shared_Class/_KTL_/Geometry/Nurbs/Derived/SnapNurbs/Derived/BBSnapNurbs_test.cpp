#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/Derived/BBSnapNurbs.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PolygonIsland.h"
#include "_KTL_/Lang/Thread.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"
#include "testing/SurfaceTesting.h"

namespace BBSnapNurbs_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::RecordingViewport;

std::vector<int> Values(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

// Appends the quad (x0, y0)..(x1, y1) at height z, anticlockwise seen from
// above; with refresh false its box stays inactive and it has no bubble.
int AddQuad(Nurbs<double>& obj, double x0, double y0, double x1, double y1, double z, bool refresh = true)
{
    Points<double>& pnts = obj.PntsM();
    const int p = pnts.AddPnt(Vec3<double>(x0, y0, z));
    pnts.AddPnt(Vec3<double>(x1, y0, z));
    pnts.AddPnt(Vec3<double>(x1, y1, z));
    pnts.AddPnt(Vec3<double>(x0, y1, z));
    Quad<double>* q = new Quad<double>(pnts);
    for (int k = 0; k < 4; k++)
        q->m_corner.GetM(k).Alloc(pnts.PntsArray().Get(p + k).m_pos, p + k);
    if (refresh)
        q->RefreshBox();
    // Doubling: the large sets would otherwise copy the pointer block over and over.
    return obj.MoveElem(q, obj.ElemCount() + 64);
}

// A view of the z = 0 plane from a camera above it.
struct View {
    explicit View(int proj, const Vec3<double>& eye = Vec3<double>(0.5, 0.5, 10)) : ev(&vp, eye)
    {
        vp.SetProj(e_PAxis(proj));
    }

    RecordingViewport vp;
    FakeCameraEvent ev;
};

std::vector<int> FirstPass(Nurbs<double>& obj, const BEvent& ev, double rad)
{
    BBSnapNurbs<double>::RefreshBounds(obj, ev.PAxis());
    BBSnapNurbs<double> snap(obj, 0, ev, rad);
    TrEvalClass<BBSnapNurbs<double>>(&snap, -1);
    return Values(snap.m_elemI);
}

// Quads 0 and 1 over the unit square at heights 0 and -5, quad 2 over
// (3, 0)..(4, 1); an axis view does not look at the depth.
TEST(BBSnapNurbsFirstPass, AxisViewsTakeTheBoxesWithinTheRadiusOfThePoint)
{
    Nurbs<double> obj;
    AddQuad(obj, 0, 0, 1, 1, 0);
    AddQuad(obj, 0, 0, 1, 1, -5);
    AddQuad(obj, 3, 0, 4, 1, 0);
    const struct {
        int proj;
        Vec3<double> at;
        double rad;
        std::vector<int> candidates;
    } cases[] = {
        {2, {1.3, 0.5, 0}, 0.25, {}},
        {2, {1.3, 0.5, 0}, 0.35, {0, 1}},
        {2, {2.8, 0.5, 0}, 0.25, {2}},
        {2, {2, 0.5, 0}, 1.1, {0, 1, 2}},
        {2, {0.5, 1.3, 0}, 0.25, {}},
        // Seen along x: only the heights and y count.
        {0, {9, 0.5, -2.7}, 0.25, {}},
        {0, {9, 0.5, -2.7}, 2.4, {1}},
        {0, {9, 0.5, -2.7}, 2.8, {0, 1, 2}},
        // Seen along y: x and the heights.
        {1, {0.5, 9, -2.7}, 2.4, {1}},
        {1, {3.2, 9, -0.1}, 0.25, {2}},
        {4, {1.2, -9, 0.1}, 0.25, {0}},
        {5, {0.5, 0.5, 7}, 0.25, {0, 1}},
    };
    for (const auto& tc : cases) {
        View v(tc.proj);
        if (tc.proj == 0)
            v.vp.SetViewCs(CSys<double>(Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0),
                                        Vec3<double>()));
        if (tc.proj == 1 || tc.proj == 4)
            v.vp.SetViewCs(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 0, 1), Vec3<double>(0, -1, 0),
                                        Vec3<double>()));
        v.ev.AimAt(tc.at);
        EXPECT_EQ(FirstPass(obj, v.ev, tc.rad), tc.candidates)
            << "view " << tc.proj << " at " << tc.at.x << ", " << tc.at.y << ", " << tc.at.z << " radius " << tc.rad;
    }
}

// The first pass reads one line of memory per element: the box (and the
// bubble) of every kind lies within one cache line, wherever it is made.
TEST(BBSnapNurbsFirstPass, BoundsOfEveryElementLieOnOneCacheLine)
{
    // The values the pass reads, first to last byte.
    const auto one_line = [](const void* first, const void* last) {
        return reinterpret_cast<std::uintptr_t>(first) / 64 == (reinterpret_cast<std::uintptr_t>(last) - 1) / 64;
    };
    Nurbs<double> obj;
    Points<double>& pnts = obj.PntsM();
    for (int i = 0; i < 4; i++)
        pnts.AddPnt(Vec3<double>(i, i * i, 0));
    // Odd sizes between them, so that the elements do not fall on one pattern.
    std::vector<std::vector<char>> spacers;
    for (int i = 0; i < 8; i++) {
        spacers.emplace_back(8 + 24 * i);
        const Element<double>* elems[] = {
            orbak_testing::NewTriangle(pnts, 0, 1, 2), orbak_testing::NewQuad(pnts, 0, 1, 2, 3),
            orbak_testing::NewIsland(pnts, {{0, 1, 2, 3}})};
        for (const Element<double>* e : elems) {
            const BBox<double>& box = e->Box();
            const BBubble<double>& bubble = e->Bubble();
            EXPECT_TRUE(one_line(&box.m_min, &box.m_active + 1)) << "kind " << e->Type().e;
            EXPECT_TRUE(one_line(&bubble.m_axis, &bubble.m_radius2 + 1)) << "kind " << e->Type().e;
            delete e;
        }
    }
}

// Quad i lies under the cursor when it is one of a sparse, irregular set
// (always including the last but one), otherwise far beside it.
bool IsNearQuad(int i, int n)
{
    return i == n - 2 || (static_cast<unsigned>(i) * 2654435761u) % 89u == 7u;
}

TEST(BBSnapNurbsFirstPass, OnTheCallerAndOnThreadsTheSameCandidatesInElementOrder)
{
    constexpr int n = 100000;
    // The first count quads of the set of n. The near quads come in 21
    // shapes, the far ones in one; quads of a shape share its corners.
    const auto build = [](Nurbs<double>& obj, int count) {
        Points<double>& pnts = obj.PntsM();
        const auto square = [&](double x0, double y0, double x1, double y1, double z) {
            const int p = pnts.AddPnt(Vec3<double>(x0, y0, z));
            pnts.AddPnt(Vec3<double>(x1, y0, z));
            pnts.AddPnt(Vec3<double>(x1, y1, z));
            pnts.AddPnt(Vec3<double>(x0, y1, z));
            return p;
        };
        const int far = square(50, 50, 51, 51, 0);
        int near[21];
        for (int k = 0; k < 21; k++)
            near[k] = square(0.3, 0.2, 0.7 + 1e-6 * (k % 7), 0.8, -1.0 * (k % 3));
        for (int i = 0; i < count; i++) {
            const int p = IsNearQuad(i, n) ? near[i % 21] : far;
            obj.MoveElem(orbak_testing::NewQuad(pnts, p, p + 1, p + 2, p + 3), n);
        }
    };
    Nurbs<double> obj, fewer;
    build(obj, n);
    build(fewer, n - 1);
    const int hw = TrHardwareThreads();
    for (int proj : {2, 6}) {
        SCOPED_TRACE(testing::Message() << "view " << proj);
        View v(proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.5, 0));
        BBSnapNurbs<double>::RefreshBounds(obj, v.ev.PAxis());
        // The expected candidates, element by element through the event's own tests.
        std::vector<int> expected;
        for (int i = 0; i < n; i++) {
            const Element<double>& e = obj.Elem(i);
            if (proj == 2 ? v.ev.IsIntersectBox(e.Box(), 0.1) : v.ev.IsIntersectBubble(e.Bubble(), 0.01))
                expected.push_back(i);
        }
        ASSERT_GT(expected.size(), 1000u);
        EXPECT_EQ(expected.back(), n - 2);
        EXPECT_EQ(FirstPass(obj, v.ev, 0.1), expected);
        EXPECT_EQ(g_trCount, hw);
        // One element less: the calling thread alone.
        BBSnapNurbs<double>::RefreshBounds(fewer, v.ev.PAxis());
        BBSnapNurbs<double> snap(fewer, 0, v.ev, 0.1);
        TrEvalClass<BBSnapNurbs<double>>(&snap, -1);
        EXPECT_EQ(g_trCount, 1);
        EXPECT_EQ(snap.m_tr_elemI.Count(), 0);
        EXPECT_EQ(Values(snap.m_elemI), expected);
    }
}

TEST(BBSnapNurbsFirstPassDeathTest, StaleBubblesAndUnsetViewsStop)
{
    Nurbs<double> obj;
    AddQuad(obj, 0, 0, 1, 1, 0);
    obj.ElemM(0).CalcBubble(e_PAxis(2));
    View persp(6);
    persp.ev.AimAt(Vec3<double>(0.5, 0.5, 0));
    BBSnapNurbs<double> snap(obj, 0, persp.ev, 0.1);
    EXPECT_ASRT(TrEvalClass<BBSnapNurbs<double>>(&snap, -1), "PerspBubble", "m_bubble.PAxis().IsPersp()");
    RecordingViewport unset;
    unset.SetProj(e_PAxis());
    FakeCameraEvent ev(&unset, Vec3<double>(0, 0, 10));
    BBSnapNurbs<double> no_view(obj, 0, ev, 0.1);
    EXPECT_ASRT(TrEvalClass<BBSnapNurbs<double>>(&no_view, -1), "IsOrtho", "e!=err");
}

// The pass as it finds the object: no refresh first.
std::vector<int> PassAsIs(const Nurbs<double>& obj, const BEvent& ev, double rad, int threads)
{
    BBSnapNurbs<double> snap(obj, 0, ev, rad);
    TrEvalClass<BBSnapNurbs<double>>(&snap, threads);
    return Values(snap.m_elemI);
}

// A 12 x 12 grid of unit quads at heights that vary along it, the cursor at
// several places over it; on the caller and on three threads.
TEST(BBSnapNurbsBoundsTable, GivesTheCandidatesOfTheElementWalk)
{
    Nurbs<double> obj;
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++)
            AddQuad(obj, x, y, x + 0.8, y + 0.8, -0.5 * ((x * 7 + y * 3) % 5));
    for (int proj : {2, 6, 7}) {
        for (const Vec3<double>& at : {Vec3<double>(3.9, 4.5, 0), Vec3<double>(7.1, 0.3, 0)}) {
            SCOPED_TRACE(testing::Message() << "view " << proj << " at " << at.x << ", " << at.y);
            View v(proj, Vec3<double>(at.x + 0.2, at.y - 0.3, 10));
            v.ev.AimAt(at);
            obj.RefreshBounds(v.ev.PAxis());
            ASSERT_TRUE(obj.Bounds().IsFor(v.ev.PAxis()));
            const std::vector<int> from_table = PassAsIs(obj, v.ev, 0.3, -1);
            EXPECT_EQ(PassAsIs(obj, v.ev, 0.3, 3), from_table);
            obj.ElemsM();
            ASSERT_FALSE(obj.Bounds().IsBoxes());
            EXPECT_EQ(PassAsIs(obj, v.ev, 0.3, -1), from_table);
            EXPECT_EQ(PassAsIs(obj, v.ev, 0.3, 3), from_table);
            EXPECT_FALSE(from_table.empty());
        }
    }
}

// The store's first four points moved along x by 5.
void ShiftQuad0(Points<double>& pnts)
{
    for (int k = 0; k < 4; k++)
        pnts.PntsArrayM().GetM(k).m_pos.x += 5;
}

// A new quad over (5, 0)..(6, 1) on obj's store, not yet in obj.
Quad<double>* QuadUnder(Nurbs<double>& obj)
{
    Points<double>& pnts = obj.PntsM();
    const int p = pnts.AddPnt(Vec3<double>(5, 0, 0));
    pnts.AddPnt(Vec3<double>(6, 0, 0));
    pnts.AddPnt(Vec3<double>(6, 1, 0));
    pnts.AddPnt(Vec3<double>(5, 1, 0));
    return orbak_testing::NewQuad(pnts, p, p + 1, p + 2, p + 3);
}

// Quads 0 and 1 over (0, 0)..(1, 1) and (3, 0)..(4, 1), the cursor over
// (5.5, 0.5): each change brings geometry under it. The element and the
// store are also reached through references taken before the table was
// made, so that each case shows its own path dropping the table.
TEST(BBSnapNurbsBoundsTable, EveryKindOfChangeDropsItAndARefreshedSearchFindsTheChange)
{
    const struct {
        const char* name;
        void (*change)(Nurbs<double>& obj, Points<double>& pnts, Element<double>& elem0);
        std::vector<int> candidates;
    } cases[] = {
        {"an element moved in",
         [](Nurbs<double>& obj, Points<double>&, Element<double>&) { obj.MoveElem(QuadUnder(obj), 4); },
         {2}},
        {"an element replaced",
         [](Nurbs<double>& obj, Points<double>&, Element<double>&) { obj.ReplaceElem(1, QuadUnder(obj)); },
         {1}},
        {"an element put in the list",
         [](Nurbs<double>& obj, Points<double>&, Element<double>&) {
             Element<double>* q = QuadUnder(obj);
             Container<Element<double>>& elems = obj.ElemsM();
             delete elems.m_array[0];
             elems.m_array[0] = q;
         },
         {0}},
        {"points moved through PntsM",
         [](Nurbs<double>& obj, Points<double>&, Element<double>& elem0) {
             ShiftQuad0(obj.PntsM());
             elem0.RefreshBox();
         },
         {0}},
        {"a box refreshed through ElemM",
         [](Nurbs<double>& obj, Points<double>& pnts, Element<double>&) {
             ShiftQuad0(pnts);
             obj.ElemM(0).RefreshBox();
         },
         {0}},
        {"an import, taken over whole",
         [](Nurbs<double>& obj, Points<double>&, Element<double>&) {
             Nurbs<double> src;
             src.MoveElem(QuadUnder(src), 1);
             ASSERT_TRUE(orbak_testing::ImportFrom(obj, orbak_testing::Exported(src)));
         },
         {0}},
    };
    for (int proj : {2, 6}) {
        for (const auto& tc : cases) {
            SCOPED_TRACE(testing::Message() << "view " << proj << ", " << tc.name);
            Nurbs<double> obj;
            AddQuad(obj, 0, 0, 1, 1, 0);
            AddQuad(obj, 3, 0, 4, 1, 0);
            Points<double>& pnts = obj.PntsM();
            Element<double>& elem0 = obj.ElemM(0);
            View v(proj, Vec3<double>(5.5, 0.5, 10));
            v.ev.AimAt(Vec3<double>(5.5, 0.5, 0));
            EXPECT_EQ(FirstPass(obj, v.ev, 0.1), std::vector<int>{});
            ASSERT_TRUE(obj.Bounds().IsFor(v.ev.PAxis()));
            tc.change(obj, pnts, elem0);
            EXPECT_FALSE(obj.Bounds().IsBoxes());
            EXPECT_EQ(FirstPass(obj, v.ev, 0.1), tc.candidates);
        }
    }
}

// Written through a reference taken before the table was made, a change
// goes unseen until a path of the object drops the table: the pass reads
// the table, not the elements.
TEST(BBSnapNurbsBoundsTable, ThePassReadsTheTableWhileItIsValid)
{
    for (int proj : {2, 6}) {
        SCOPED_TRACE(testing::Message() << "view " << proj);
        Nurbs<double> obj;
        AddQuad(obj, 0, 0, 1, 1, 0);
        Points<double>& pnts = obj.PntsM();
        Element<double>& elem0 = obj.ElemM(0);
        View v(proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.5, 0));
        EXPECT_EQ(FirstPass(obj, v.ev, 0.1), std::vector<int>{0});
        for (int k = 0; k < 4; k++)
            pnts.PntsArrayM().GetM(k).m_pos.x += 5;
        elem0.RefreshBox();
        elem0.CalcBubble(v.ev.PAxis());
        EXPECT_EQ(PassAsIs(obj, v.ev, 0.1, -1), std::vector<int>{0});
        obj.ElemsM();
        EXPECT_EQ(PassAsIs(obj, v.ev, 0.1, -1), std::vector<int>{});
    }
}

// An element whose box was never made leaves the object without a table;
// the refresh that the search runs makes both.
TEST(BBSnapNurbsBoundsTable, AnInactiveBoxLeavesNoTable)
{
    Nurbs<double> obj;
    AddQuad(obj, 0, 0, 1, 1, 0);
    AddQuad(obj, 3, 0, 4, 1, 0, false);
    ElemBounds<double> copy;
    copy.Alloc(obj.Elems(), false, e_PAxis(2));
    EXPECT_FALSE(copy.IsBoxes());
    View v(2);
    v.ev.AimAt(Vec3<double>(3.5, 0.5, 0));
    EXPECT_EQ(FirstPass(obj, v.ev, 0.1), std::vector<int>{1});
    EXPECT_TRUE(obj.Bounds().IsBoxes());
}

std::vector<int> PickedElems(const Container<GeomEventPick<double>>& picks)
{
    std::vector<int> out;
    for (int i = 0; i < picks.Count(); i++)
        out.push_back(picks.Get(i).Pick().ElemI());
    return out;
}

// Two quads over the unit square under the cursor, at heights 0 and -1, and
// one beside it: in an axis view both faces are picked, in perspective and
// isometric views only the nearer one stays.
TEST(BBSnapNurbsCalcEventPicks, BothPassesThenTheNearestInPerspectiveAndIsometricViews)
{
    const struct {
        int proj;
        std::vector<int> picked;
    } cases[] = {{2, {0, 1}}, {6, {0}}, {7, {0}}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "view " << tc.proj);
        Nurbs<double> obj;
        AddQuad(obj, 0, 0, 1, 1, 0);
        AddQuad(obj, 0, 0, 1, 1, -1);
        AddQuad(obj, 3, 0, 4, 1, 0);
        View v(tc.proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.4, 0));
        Container<GeomEventPick<double>> picks;
        BBSnapNurbs<double>::CalcEventPicks(picks, obj, 0x2000, v.ev, 0.1);
        EXPECT_EQ(PickedElems(picks), tc.picked);
        ASSERT_TRUE(picks.IsCount());
        EXPECT_NEAR(picks.Get(0).m_pnt.x, 0.5, 1e-12);
        EXPECT_NEAR(picks.Get(0).m_pnt.z, 0, 1e-12);
    }
}

// Boxes never refreshed, bubbles made for an axis view or reset by a box
// refresh: the search makes them current first, and finds what it finds on
// fresh bounds.
TEST(BBSnapNurbsCalcEventPicks, StaleBoundsAreRefreshedBeforeThePasses)
{
    for (int proj : {2, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "view " << proj);
        Nurbs<double> stale;
        AddQuad(stale, 0, 0, 1, 1, 0, false);
        AddQuad(stale, 0, 0, 1, 1, -1, true);
        stale.ElemM(1).CalcBubble(e_PAxis(2));
        AddQuad(stale, 0, 0, 1, 1, -2, true);
        stale.ElemM(2).CalcBubble(e_PAxis(6));
        stale.ElemM(2).RefreshBox();
        View v(proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.4, 0));
        Container<GeomEventPick<double>> picks;
        BBSnapNurbs<double>::CalcEventPicks(picks, stale, 0x2000, v.ev, 0.1);
        const std::vector<int> picked = proj == 2 ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
        EXPECT_EQ(PickedElems(picks), picked);
        for (int i = 0; i < stale.ElemCount(); i++) {
            EXPECT_TRUE(stale.Elem(i).Box().IsActive());
            if (proj != 2) {
                EXPECT_EQ(stale.Elem(i).Bubble().PAxis(), e_PAxis(6));
            }
        }
    }
}

// An object read from a document that holds elements without points (a
// curve without segments, a polygon island without references): their
// bounds are near nothing in any view, so the passes take only the quad.
TEST(BBSnapNurbsFirstPass, ElementsWithoutPointsAreNearNothing)
{
    Nurbs<double> src;
    AddQuad(src, 0, 0, 1, 1, 0);
    src.MoveElem(new NurbsCurve<double>(src.PntsM()), 4);
    PolygonIsland<double>* island = new PolygonIsland<double>(src.PntsM());
    island->RefreshBox();
    src.MoveElem(island, 4);
    const orbak_testing::Bytes bytes = orbak_testing::Exported(src);
    for (int proj : {2, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "view " << proj);
        Nurbs<double> obj;
        ASSERT_TRUE(orbak_testing::ImportFrom(obj, bytes));
        ASSERT_EQ(obj.ElemCount(), 3);
        View v(proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.4, 0));
        EXPECT_EQ(FirstPass(obj, v.ev, 0.1), std::vector<int>{0});
        v.ev.AimAt(Vec3<double>(20, 20, 0));
        EXPECT_EQ(FirstPass(obj, v.ev, 0.1), std::vector<int>{});
        Container<GeomEventPick<double>> picks;
        v.ev.AimAt(Vec3<double>(0.5, 0.4, 0));
        BBSnapNurbs<double>::CalcEventPicks(picks, obj, 0x2000, v.ev, 0.1);
        EXPECT_EQ(PickedElems(picks), std::vector<int>{0});
    }
}

TEST(BBSnapNurbsCalcEventPicks, AnEmptyObjectGivesNoPicks)
{
    for (int proj : {2, 6}) {
        Nurbs<double> obj;
        View v(proj);
        v.ev.AimAt(Vec3<double>(0.5, 0.4, 0));
        Container<GeomEventPick<double>> picks;
        BBSnapNurbs<double>::CalcEventPicks(picks, obj, 0xF000, v.ev, 0.1);
        EXPECT_EQ(picks.Count(), 0) << "view " << proj;
    }
}

} // namespace

}  // namespace BBSnapNurbs_test
