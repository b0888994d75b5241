// Polygons from curves and curve groups, and curves from a mesh.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "testing/CursTesting.h"
#include "testing/PolysTesting.h"
#include "testing/RandomOutlines.h"
#include "testing/RoofTesting.h"
#include "testing/SolidsTesting.h"

namespace GObjCursToPolys_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using V2 = Vec2<double>;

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

// The length of an outline, whose shoelace area is OutlineArea.
double OutlineLength(const std::vector<V2>& acw)
{
    double len = 0;
    for (std::size_t i = 0; i < acw.size(); i++)
        len += (acw[(i + 1) % acw.size()] - acw[i]).Length();
    return len;
}

// The area of the mesh's polygons seen from +z.
double MeshAreaZ(const Polys& mesh)
{
    double a = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        a += AreaVector(mesh.m_pols.Get(p)).z;
    return a;
}

// The polygons of an outline reached both ways the outline comes to them:
// as one closed curve of lines grouped as it stands, and as the top of a
// prism on it outlined as the roof and the floor find their parent's top.
struct BaseFaces {
    Polys curve{nullptr};
    Polys top{nullptr};
};

void AllocBaseFaces(BaseFaces& out, const std::vector<V2>& acw, double tol)
{
    Curs curs;
    DynamicArray<V> pnts;
    for (const V2& q : acw)
        pnts.AddItemToArray(V(q.x, q.y, 1), int(acw.size()));
    curs.AddCurFromPntArray(pnts, true, -1, 1);
    CGroups groups(&curs);
    groups.AllocCurGroups(2, tol);
    GObj::AllocPolysBetweenCurs(out.curve, groups, 0, V(0, 0, 1), nullptr, 0, tol);

    GObj parent(nullptr);
    AddSolid(OutlinePrism(acw, 0, 1), parent.m_polys);
    parent.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    CSys<double> frame;
    frame.SetIdentity();
    BBox<double> box;
    CalcPolysBox(box, target, parent, mode, frame, tol);
    GObj::AllocPolysBetweenCurs(out.top, target.m_cgroups, 0, frame.m_k, nullptr, 0, tol);
}

// What the base faces miss of the outline's area, empty when they cover it
// to what merging points within tol moves: up to tol across its length.
std::string AreaFaults(const std::vector<V2>& acw, double tol)
{
    BaseFaces faces;
    AllocBaseFaces(faces, acw, tol);
    const double area = OutlineArea(acw);
    const double allowed = tol * OutlineLength(acw);
    std::string out;
    for (const auto& [name, mesh] : {std::pair<const char*, const Polys*>{"curve", &faces.curve}, {"top", &faces.top}})
        if (const double based = MeshAreaZ(*mesh); !(std::fabs(based - area) <= allowed))
            out += std::string(name) + " " + std::to_string(based) + " of " + std::to_string(area) + " (allowed " +
                   std::to_string(allowed) + "); ";
    return out;
}

// An outline within 2 x 2 (its tolerance about 2.8e-4) where it comes near
// itself by gap, on either side of the tolerance: an hourglass pinched to
// a waist, one corner near an edge, and a slit.
std::vector<V2> HandOutline(const std::string& kind, double gap)
{
    const double h = gap / 2;
    if (kind == "pinch")
        return {{0, 0}, {2, 0}, {1 + h, 1}, {2, 2}, {0, 2}, {1 - h, 1}};
    if (kind == "near")
        return {{0, 0}, {2, 0}, {1, 0.5}, {1, 1.5}, {2, 2}, {0, 2}, {1 - gap, 1}};
    return {{0, 0}, {2, 0}, {2, 1}, {1 + h, 1}, {1 + h, 0.5}, {1 - h, 0.5}, {1 - h, 1}, {0, 1}};
}

TEST(GObjCursToPolys, AnOutlineNearItselfGivesBaseFacesOverItsArea)
{
    for (const char* kind : {"pinch", "near", "slit"})
        for (const double gap : {2e-3, 3e-4, 2e-4, 1e-5, 0.0}) {
            // Only the hourglass may touch itself.
            if (gap == 0 && std::string(kind) != "pinch")
                continue;
            const std::vector<V2> acw = HandOutline(kind, gap);
            SCOPED_TRACE(testing::Message() << kind << " " << gap);
            const double tol = OutlineTol(acw);
            EXPECT_EQ(AreaFaults(acw, tol), "");
            // A waist within the tolerance splits the hourglass into the
            // faces on either side; a wider one stays one face.
            if (std::string(kind) == "pinch") {
                BaseFaces faces;
                AllocBaseFaces(faces, acw, tol);
                const int split = gap < tol ? 2 : 1;
                EXPECT_EQ(faces.curve.m_pols.Count(), split);
                EXPECT_EQ(faces.top.m_pols.Count(), split);
            }
        }
}

struct OutlineCase {
    OutlineKind kind;
    std::uint32_t seed;
    int corners;
};

// Every kind in turn, 4 to 200 corners drawn from the case's index, then
// more grown ones: these come near themselves most.
std::vector<OutlineCase> Table()
{
    std::vector<OutlineCase> out;
    for (int i = 0; i < 560; i++) {
        const std::uint32_t seed = static_cast<std::uint32_t>(i);
        const int corners = 4 + static_cast<int>((seed * 2654435761u >> 7) % 197);
        const OutlineKind kind = i < 400 ? static_cast<OutlineKind>(i % kAllOutlineKinds) : OutlineKind::Grown;
        out.push_back({kind, seed, corners});
    }
    return out;
}

TEST(GObjCursToPolys, RandomOutlinesGiveBaseFacesOverTheirArea)
{
    for (const OutlineCase& c : Table()) {
        SCOPED_TRACE(OutlineName(c.kind, c.seed, c.corners));
        const std::vector<V2> acw = RandomOutline(c.kind, c.seed, c.corners);
        EXPECT_EQ(AreaFaults(acw, OutlineTol(acw)), "");
    }
}

// A square with a zigzag of edges of 0.6 times the tolerance on one side:
// each edge's end merges onto its start, and the next edge must come along,
// or the run opens the loop wider than the tolerance.
TEST(GObjCursToPolys, OutlinesWithRunsBelowTheToleranceGiveBaseFacesOverTheirArea)
{
    for (const int run : {1, 3, 4, 9}) {
        SCOPED_TRACE(run);
        std::vector<V2> zigzag = {{0, 0}};
        const double e = 0.6 * OutlineTol({{0, 0}, {2, 2}});
        for (int i = 0; i <= run; i++)
            zigzag.push_back(V2(1 + i * e, (i % 2) * e));
        zigzag.insert(zigzag.end(), {{2, 0}, {2, 2}, {0, 2}});
        EXPECT_EQ(AreaFaults(zigzag, OutlineTol(zigzag)), "");
    }
}

}  // namespace

}  // namespace GObjCursToPolys_test
