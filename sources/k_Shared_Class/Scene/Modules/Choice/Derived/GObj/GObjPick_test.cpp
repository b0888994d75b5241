#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "testing/AsrtDeath.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/SurfMeshTesting.h"

namespace GObjPick_test {

namespace {

// An object whose curve set holds one line 0 -> 1 and whose mesh holds the
// two squares sharing their straight side 1 - 2.
struct PickObj {
    std::unique_ptr<GObj> obj{GObj::GObjComplete(nullptr)};

    PickObj()
    {
        Points<double>& cpnts = obj->m_curs.PntsM();
        cpnts.AddPnt(Vec3<double>(0, 0, 5));
        cpnts.AddPnt(Vec3<double>(4, 0, 5));
        const int curI = obj->m_curs.AddCur(-1, -1, 1);
        obj->m_curs.m_curs.GetM(curI).AddLineSeg(0, 1, 1);

        orbak_testing::SurfMesh m;
        m.AddSquares(false);
        obj->m_polys.AddPolysNurbsUV(m.mesh, false, true, false);
    }
};

} // namespace

TEST(GObjPick, AlignToEndTakesTheEndOnTheParametersSideOfTheMiddle)
{
    PickObj o;
    struct Case {
        double t;
        int pntI;
    } const cases[] = {{0.25, 0}, {0.5, 1}, {0.75, 1}, {CurPick<double>::NoT, 0}};
    for (const Case& c : cases) {
        CurPick<double> pick(0, 0, -1, c.t);
        o.obj->AlignToEndSegPntI(pick);
        EXPECT_EQ(pick.EdgPntI(), c.pntI) << c.t;
    }
}

TEST(GObjPick, FlipTogglesTheEndsOfALine)
{
    PickObj o;
    CurPick<double> pick(0, 0, 0, CurPick<double>::NoT);
    o.obj->FlipEndSegPntI(pick);
    EXPECT_EQ(pick.EdgPntI(), 1);
    EXPECT_EQ(o.obj->PickPntPos(pick).x, 4);
    o.obj->FlipEndSegPntI(pick);
    EXPECT_EQ(pick.EdgPntI(), 0);
    EXPECT_EQ(o.obj->PickPntPos(pick).x, 0);
}

TEST(GObjPick, SameSegmentOfCurvesOrOfNeighbouringSurfaces)
{
    PickObj o;
    const CurPick<double> cur(0, 0, -1, 0.5);
    const CurPick<double> cur_again(0, 0, 0, CurPick<double>::NoT);
    const FSurPick<double> left_side(0, 0, 1, -1, 0.5);
    const FSurPick<double> right_side(1, 0, 3, -1, 0.5);
    const FSurPick<double> right_other(1, 0, 0, -1, 0.5);
    EXPECT_TRUE(o.obj->IsSamePickSeg(cur, cur_again));
    EXPECT_TRUE(o.obj->IsSamePickSeg(left_side, right_side)) << "the shared side, reversed";
    EXPECT_FALSE(o.obj->IsSamePickSeg(left_side, right_other));
    EXPECT_FALSE(o.obj->IsSamePickSeg(cur, left_side));
    EXPECT_FALSE(o.obj->IsSamePickSeg(left_side, cur));
    EXPECT_EQ(&o.obj->PickSeg(right_side), &o.obj->m_polys.m_surfs.Get(1).Edgs(0).Get(3));
}

TEST(GObjPick, PointPositionsOfCurveAndMeshPoints)
{
    PickObj o;
    EXPECT_EQ(o.obj->PickPntPos(PntCurPick<double>(1)).z, 5);
    EXPECT_EQ(o.obj->PickPntPos(PntSurPick<double>(5)).x, 2);
}

TEST(GObjPick, PicksOfOtherKindsStop)
{
    PickObj o;
    const PolPick<double> pol(0, 0, 0, 0, 0.5);
    const FSurPick<double> no_surface(-1, 0, 1, -1, 0.5);
    EXPECT_ASRT(o.obj->PickSeg(pol), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    EXPECT_ASRT(o.obj->PickPntPos(pol), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    // The pick itself refuses to answer its kind without a surface.
    EXPECT_ASRT(o.obj->PickSeg(no_surface), "IsESurfPick", "m_siep.IsSurfI()");
}

TEST(GObjPick, NurbsSurfacePicksGoThroughTheMesh)
{
    std::unique_ptr<GObj> obj(GObj::GObjComplete(nullptr));
    Points<double>& store = obj->m_polys.m_pnts;
    // A 3 x 3 quadratic net at (i, j, i * j): every edge has three points.
    auto* s = new NSurf();
    s->m_obj.MoveObj(orbak_testing::NewNurbsSurface<double>(
        store, 2, orbak_testing::ClampedUniformKnots(2, 3), 2, orbak_testing::ClampedUniformKnots(2, 3),
        [](int i, int j) { return Vec3<double>(i, j, i * j); }, [](int, int) { return 1.0; }));
    s->RefreshEdgs();
    Container<Surf>& surfs = obj->m_polys.m_surfs;
    surfs.m_array = MoveItemToCont(surfs.m_array, surfs.m_count, surfs.m_count_mem, static_cast<Surf*>(s), 1);

    GSurPick<double> cp(0, 0, 1, 0, GeomPick<double>::NoT);
    cp.m_cpU = 2;
    cp.m_cpV = 1;
    const Vec3<double> at = obj->PickPntPos(cp);
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 1);
    EXPECT_EQ(at.z, 2);
    obj->FlipEndSegPntI(cp);
    EXPECT_EQ(cp.EdgPntI(), 2);
    obj->FlipEndSegPntI(cp);
    EXPECT_EQ(cp.EdgPntI(), 0);

    const BaseSegment<double>& edg = s->Edgs(0).Get(1);
    struct Case {
        double t;
        int pntI;
    } const cases[] = {{0.25, 0}, {edg.MidT(), 2}, {GeomPick<double>::NoT, 0}};
    for (const Case& c : cases) {
        ESurPick<double> pick(0, 0, 1, -1, c.t);
        obj->AlignToEndSegPntI(pick);
        EXPECT_EQ(pick.EdgPntI(), c.pntI) << c.t;
    }
    EXPECT_EQ(&obj->PickSeg(ESurPick<double>(0, 0, 1, -1, 0.5)), &edg);
}

} // namespace GObjPick_test
