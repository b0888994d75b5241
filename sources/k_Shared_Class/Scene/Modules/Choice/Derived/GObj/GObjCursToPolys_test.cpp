// Polygons from curves and curve groups, and curves from a mesh.
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "testing/CursTesting.h"
#include "testing/PolysTesting.h"

namespace GObjCursToPolys_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

std::vector<int> Flags(const DynamicArray<int>& f) { return std::vector<int>(f.m_array, f.m_array + f.Count()); }

// The shoelace area in XY of a polygon's loop: a hole's bridge runs both
// ways and cancels, so that a hole's area is taken off.
double AreaXY(const Pol& pol)
{
    double a = 0;
    for (int k = 0; k < pol.Count(); k++) {
        const V& p = pol.PntPos(k);
        const V& q = pol.PntPos((k + 1) % pol.Count());
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// The square of side s at (x, y), anticlockwise, as a closed curve of lines.
int AddSquareCur(Curs& curs, double x, double y, double s, int owner)
{
    return curs.AddCurFromPntArray(PntList({V(x, y, 0), V(x + s, y, 0), V(x + s, y + s, 0), V(x, y + s, 0)}), true,
                                   owner, 1);
}

TEST(GObjCursToPolys, OnePolygonPerCurveWithPointFlags)
{
    Curs curs;
    const int sq = AddSquareCur(curs, 0, 0, 1, 7);
    curs.m_curs.GetM(sq).m_seg.GetM(0).m_number = 1;
    curs.m_curs.GetM(sq).m_seg.GetM(1).m_number = 2;
    const int open = curs.AddCurFromPntArray(PntList({V(0, 0, 1), V(1, 0, 1), V(1, 1, 1)}), false, -1, 1);
    curs.m_curs.GetM(open).m_seg.GetM(1).m_number = 4;
    // Every point of this one welds into one.
    curs.AddCurFromPntArray(PntList({V(5, 5, 0), V(5 + 1e-12, 5, 0), V(5, 5 + 1e-12, 0)}), true, -1, 1);
    curs.AddCur(-1, -1, 1);

    Polys mesh(nullptr);
    Container<DynamicArray<int>> flags;
    GObj::AddPolysFromCurs(mesh, curs, &flags, 1e-10);
    ASSERT_EQ(mesh.m_pols.Count(), 2);
    EXPECT_EQ(mesh.PolP(0)->Count(), 4);
    EXPECT_EQ(mesh.PolP(0)->Attr2, 7);
    EXPECT_NEAR(mesh.PolArea(0), 1, 1e-12);
    EXPECT_EQ(mesh.PolP(1)->Count(), 3);
    // The welded curve keeps its flags: the arrays follow the curves with
    // segments, not the polygons.
    ASSERT_EQ(flags.Count(), 3);
    EXPECT_EQ(Flags(flags.Get(0)), std::vector<int>({1, 3, 2, 0}));
    EXPECT_EQ(Flags(flags.Get(1)), std::vector<int>({0, 4, 4}));
    EXPECT_EQ(Flags(flags.Get(2)), std::vector<int>({0, 0, 0}));
}

TEST(GObjCursToPolys, GroupsInsideOthersBecomeHoles)
{
    // A plane mode outside 0 to 5 takes the world frame, as mode 2 does.
    struct Case {
        int flag;
        int plane;
        std::vector<double> areas;
    } cases[] = {{0, 2, {15, 1}}, {1, 2, {15}}, {0, 9, {15, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.plane);
        Curs curs;
        AddSquareCur(curs, 0, 0, 4, -1);
        AddSquareCur(curs, 1, 1, 1, -1);
        // An open curve's group adds a hole candidate and no polygon.
        curs.AddCurFromPntArray(PntList({V(10, 0, 0), V(11, 0, 0), V(11, 1, 0)}), false, -1, 1);
        CGroups groups(&curs);
        groups.AllocCurGroups(2, 1e-10);
        ASSERT_EQ(groups.Count(), 3);
        groups.m_groups.GetM(0).m_plane = c.plane;
        Polys mesh(nullptr);
        GObj::AllocPolysBetweenCurs(mesh, groups, c.flag, V(0, 0, -1), nullptr, 1e-3, 1e-10);
        ASSERT_EQ(mesh.m_pols.Count(), int(c.areas.size()));
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            EXPECT_NEAR(AreaXY(*mesh.PolP(p)), -c.areas[std::size_t(p)], 1e-12) << p;
            V n;
            ASSERT_TRUE(mesh.CalcPolNormal(p, n));
            ExpectVecNear(n, V(0, 0, -1), 1e-12);
        }
    }
}

TEST(GObjCursToPolys, AllocFromPolysJoinsTheEdgesOfASquare)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2, 3});
    Curs curs;
    curs.m_pnts->AddPnt(V(9, 9, 9));
    curs.AllocFromPolys(mesh);
    ASSERT_EQ(curs.m_curs.Count(), 1);
    const Cur& cur = curs.m_curs.Get(0);
    EXPECT_EQ(cur.SegCount(), 4);
    EXPECT_TRUE(cur.IsClosedLocked());
    // The mesh's points follow the store's own.
    ASSERT_EQ(curs.Pnts().Count(), 5);
    for (int k = 0; k < 4; k++) {
        const int p = cur.Segs().Get(k).FirstPnt();
        EXPECT_GE(p, 1);
        ExpectVecNear(cur.Segs().Get(k).P(0).Pos(), curs.Pnts().PntsArray().Get(p).m_pos, 0);
    }
}

}  // namespace

}  // namespace GObjCursToPolys_test
