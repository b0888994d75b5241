#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"
#include "testing/AsrtDeath.h"
#include "testing/CutSinkTesting.h"
#include "testing/SolidsTesting.h"

namespace CVolumes_test {

namespace {

using orbak_testing::Enclosed;

constexpr double kTol = 1e-6;

// Corner i of the box lo-hi: bit 0 x, bit 1 y, bit 2 z.
Vec3<double> Corner(const Vec3<double>& lo, const Vec3<double>& hi, int i)
{
    return Vec3<double>((i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z);
}

// The six outward quads of a box over its corners numbered as above.
const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

void AddBox(Polys& mesh, const Vec3<double>& lo, const Vec3<double>& hi, bool inward = false)
{
    const int base = mesh.m_pnts.Count();
    for (int i = 0; i < 8; i++)
        mesh.m_pnts.AddPnt(Corner(lo, hi, i));
    for (const auto& f : kFaces) {
        const int loop[4] = {base + f[0], base + f[inward ? 3 : 1], base + f[2], base + f[inward ? 1 : 3]};
        mesh.AddPolFromIndexArray(loop, 4, 6);
    }
}

// A sink whose input side the test writes directly: every element is a
// polygon, the colour is the element index plus 10.
class Sink : public orbak_testing::CutSink {
public:
    // The box's corners, or the given sink points for corners already made
    // (-1 for one to make).
    void AddBox(const Vec3<double>& lo, const Vec3<double>& hi, std::vector<int> corners = {})
    {
        corners.resize(8, -1);
        for (int i = 0; i < 8; i++)
            if (corners[std::size_t(i)] == -1)
                corners[std::size_t(i)] = AddPnt(Corner(lo, hi, i));
        for (const auto& f : kFaces)
            AddElem({corners[f[0]], corners[f[1]], corners[f[2]], corners[f[3]]});
    }

    int ElemColorI(int e) const override { return e + 10; }
    void ReadUv(Polys& mesh) override { UVMaps::AddUVMap(mesh.m_uvmaps, "read", mesh.m_pols.Count()); }
};

}  // namespace

TEST(CVolumesBuild, PiecesOfTheSinkBecomeVolumes)
{
    const Vec3<double> o(0, 0, 0);
    const Vec3<double> one(1, 1, 1);
    struct Case {
        const char* name;
        Vec3<double> lo2;
        std::vector<int> corners;  // the second box's, the first box's points for some
        int volumes;
        bool apart;  // read as a cut reads its target
    };
    // Boxes corner to corner over one point are one piece; read for a cut
    // they part there, each a solid of its own, as where each has a point.
    // Along an edge over two points, four faces on it, they stay one.
    const Case cases[] = {
        {"apart", {3, 0, 0}, {}, 2, false},
        {"sharing a point", {1, 1, 1}, {7}, 1, false},
        {"sharing a point, read for a cut", {1, 1, 1}, {7}, 2, true},
        {"sharing an edge, read for a cut", {1, 1, 0}, {3, -1, -1, -1, 7}, 1, true},
        {"touching at equal positions", {1, 1, 1}, {}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sink sink;
        sink.AddBox(o, one);
        sink.AddBox(c.lo2, c.lo2 + one, c.corners);
        // A line joining the boxes takes no part and connects nothing.
        sink.AddElem({0, sink.PntCount() - 1});
        CVolumes vols;
        vols.AllocVolumesUV(sink, c.volumes == 1, c.apart);
        ASSERT_EQ(vols.Count(), c.volumes);
        ASSERT_EQ(vols.objBB.Count(), c.volumes);
        EXPECT_EQ(vols.objVol_bool.Count(), 0);
        int pols = 0;
        for (int v = 0; v < vols.Count(); v++) {
            const CutEdg& vol = vols.obj.Get(v);
            EXPECT_TRUE(vols.objBB.Get(v).m_box.IsActive());
            EXPECT_TRUE(vol.poltop.IsTopoPntPolI());
            EXPECT_EQ(vol.m_uvmaps.Count(), c.volumes == 1 ? 1 : 0);
            for (int p = 0; p < vol.m_pols.Count(); p++) {
                const Pol& pol = vol.m_pols.Get(p);
                // The first volume holds the first box's elements.
                if (c.volumes == 2) {
                    EXPECT_EQ(pol.Attr1 / 6, v);
                }
                EXPECT_EQ(pol.Attr2, pol.Attr1 + 10);
                EXPECT_EQ(pol.Attr3, -1);
                for (int k = 0; k < pol.Count(); k++) {
                    const Pnt<double>& rec = vol.m_pnts.PntsArray().Get(pol.PntI(k));
                    const DynamicArray<int>& ep = sink.m_elem_pnt.Get(pol.Attr1);
                    EXPECT_EQ(rec.m_pos, sink.m_pntpos.Get(ep.Get(k)));
                }
            }
            pols += vol.m_pols.Count();
        }
        EXPECT_EQ(pols, 12);
        vols.Free();
        EXPECT_EQ(vols.Count(), 0);
        EXPECT_EQ(vols.objBB.Count(), 0);
    }
}

TEST(CVolumesBuild, EmptySinkGivesNoVolumes)
{
    Sink sink;
    CVolumes vols(&sink, true, true);
    EXPECT_EQ(vols.Count(), 0);
}

// The segment out of the box from a point of the unit cube ends at (3, 3,
// 3). The cube's face x = 1 is there twice: its crossing counts once.
TEST(CVolumesPoint, ParityOfCrossingsSeenOnce)
{
    Polys cube(nullptr);
    AddBox(cube, {0, 0, 0}, {1, 1, 1});
    const int twice[4] = {1, 3, 7, 5};
    cube.AddPolFromIndexArray(twice, 4, 1);
    CVolumes vols;
    vols.AddCutEdg(cube, 0, 1, nullptr);
    EXPECT_TRUE(vols.IsPntInVolume(0, {0.9, 0.5, 0.5}, 1e-10));
    // Through the edge x = 1, y = 1 that two faces share, and through the
    // corner (1, 1, 1) of three: one crossing each.
    EXPECT_TRUE(vols.IsPntInVolume(0, {0.5, 0.5, 0.25}, 1e-10));
    EXPECT_TRUE(vols.IsPntInVolume(0, {0.25, 0.25, 0.25}, 1e-10));
    EXPECT_TRUE(vols.IsPntInVolume(0, {0.3, 0.6, 0.7}, 1e-10));
    EXPECT_FALSE(vols.IsPntInVolume(0, {1.5, 0.5, 0.5}, 1e-10));
    EXPECT_FALSE(vols.IsPntInVolume(0, {-0.5, 0.5, 0.25}, 1e-10));
    EXPECT_ASRT(vols.IsPntInVolume(1, Vec3<double>(0, 0, 0), 1e-10), "Get",
                "index>=0 && index<Count() && m_array[index]!=nullptr");
    EXPECT_ASRT(vols.AddCutEdg(cube, 0, 0, nullptr), "AddCutEdg", "countplus>0");
}

TEST(CVolumesCut, ModesWithoutACut)
{
    Polys bare(nullptr);
    bare.m_pnts.AddPnt({0, 0, 0});
    Polys unit(nullptr);
    AddBox(unit, {0, 0, 0}, {1, 1, 1});
    Polys inner(nullptr);
    AddBox(inner, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75});
    // Apart from the unit cube by more than the tolerance along x only.
    Polys beside(nullptr);
    AddBox(beside, {1 + 10 * kTol, 0, 0}, {2, 1, 1});
    struct Case {
        const char* name;
        const Polys* mesh;
        bool volume;  // the unit cube as the one volume
        int mode;
        int pols;    // in the result
        int pnts;
    };
    const Case cases[] = {
        {"no polygons 0", &bare, true, 0, 0, 1},
        {"no polygons 1", &bare, true, 1, 0, 1},
        {"no polygons 2", &bare, true, 2, 0, 1},
        {"no polygons 3", &bare, true, 3, 0, 1},
        {"no polygons 4", &bare, true, 4, 0, 1},
        {"mode 0 copies", &inner, true, 0, 6, 9},
        {"no volumes 1", &unit, false, 1, 6, 9},
        {"no volumes 4", &unit, false, 4, 6, 9},
        {"no volumes 2", &unit, false, 2, 0, 9},
        {"no volumes 3", &unit, false, 3, 0, 9},
        {"volumes and mode 4", &inner, true, 4, 0, 9},
        {"inside, union", &inner, true, 1, 0, 9},
        {"inside, difference", &inner, true, 2, 0, 9},
        {"inside, intersection", &inner, true, 3, 6, 9},
        {"beside, union", &beside, true, 1, 6, 9},
        {"beside, intersection", &beside, true, 3, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVolumes vols;
        if (c.volume)
            vols.AddCutEdg(unit, 0, 1, nullptr);
        Polys result(nullptr);
        // A point already there where the result may have one: a mesh
        // without polygons leaves it alone, and a copy follows the offset.
        const bool pre = c.mesh == &bare || c.mode == 0;
        if (pre)
            result.m_pnts.AddPnt({9, 9, 9});
        vols.CutPolysByEdges(result, nullptr, *c.mesh, nullptr, c.mode, kTol);
        EXPECT_EQ(result.m_pols.Count(), c.pols);
        EXPECT_EQ(result.m_pnts.Count(), c.pnts - (pre ? 0 : 1));
        if (c.pols == 6) {
            EXPECT_NEAR(Enclosed(result), Enclosed(*c.mesh), 1e-12);
        }
        if (c.volume) {
            // The volume is left as it was.
            EXPECT_EQ(vols.obj.Get(0).m_pols.Count(), 6);
            EXPECT_NEAR(Enclosed(vols.obj.Get(0)), 1, 1e-12);
        }
    }
}

// The unit cube as the volume against a mesh box crossing it; the result's
// enclosed volume is that of the union, difference or intersection, so a
// face that came twice or not at all would show.
TEST(CVolumesCut, CrossingBoxesCombineByMode)
{
    struct Case {
        const char* name;
        Vec3<double> lo, hi;
        double uni, diff, inter;
    };
    const Case cases[] = {
        {"corner overlap", {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, 2 - 0.125, 1 - 0.125, 0.125},
        {"through", {0.25, 0.25, -0.5}, {0.75, 0.75, 1.5}, 1 + 0.25, 1 - 0.25, 0.25},
        {"coplanar faces, same way", {0.5, 0, 0}, {1.5, 1, 1}, 1.5, 0.5, 0.5},
        {"coplanar faces, opposite ways", {1, 0, 0}, {2, 1, 1}, 2, 1, 0},
        {"through, flush with both faces", {0.25, 0.25, 0}, {0.75, 0.75, 1}, 1, 0.75, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys unit(nullptr);
        AddBox(unit, {0, 0, 0}, {1, 1, 1});
        Polys mesh(nullptr);
        AddBox(mesh, c.lo, c.hi);
        const double expect[3] = {c.uni, c.diff, c.inter};
        for (int mode = 1; mode <= 3; mode++) {
            SCOPED_TRACE(mode);
            CVolumes vols;
            vols.AddCutEdg(unit, 0, 1, nullptr);
            Polys result(nullptr);
            vols.CutPolysByEdges(result, nullptr, mesh, nullptr, mode, kTol);
            EXPECT_NEAR(Enclosed(result), expect[mode - 1], 1e-9);
        }
    }
}

// A slab x -4..0, y -0.1..0.1, z 0..2.5 drilled once over x -3.4..-2.4, z
// 0.75..1.75, its two big faces merged into one loop each, bridged out to
// their hole, as a cut's result is written; then a second body flush with
// both faces, as a window-door's is. Both openings must be gone and the
// slab closed.
TEST(CVolumesCut, FlushBodyThroughAnAlreadyDrilledSlab)
{
    Polys slab(nullptr);
    const double pts[16][3] = {{-4, -0.1, 0}, {0, -0.1, 0}, {-4, 0.1, 0}, {0, 0.1, 0},     {-4, -0.1, 2.5},
                               {0, -0.1, 2.5}, {-4, 0.1, 2.5}, {0, 0.1, 2.5}, {-3.4, -0.1, 0.75}, {-2.4, -0.1, 0.75},
                               {-3.4, 0.1, 0.75}, {-2.4, 0.1, 0.75}, {-3.4, -0.1, 1.75}, {-2.4, -0.1, 1.75},
                               {-3.4, 0.1, 1.75}, {-2.4, 0.1, 1.75}};
    for (const auto& p : pts)
        slab.m_pnts.AddPnt(Vec3<double>(p[0], p[1], p[2]));
    const std::vector<std::vector<int>> faces = {
        {4, 12, 13, 9, 8, 12, 4, 0, 1, 5},   // y -0.1, bridged to its hole
        {3, 2, 10, 11, 15, 14, 10, 2, 6, 7},  // y 0.1
        {1, 3, 7, 5}, {2, 0, 4, 6}, {0, 2, 3, 1}, {4, 5, 7, 6},
        {12, 8, 10, 14}, {9, 13, 15, 11}, {8, 9, 11, 10}, {13, 12, 14, 15}};
    for (const auto& f : faces)
        slab.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), 10);
    Polys body(nullptr);
    AddBox(body, {-1.6, -0.1, 0.75}, {-0.6, 0.1, 1.75});
    for (const double tol : {kTol, 0.000472123}) {
        SCOPED_TRACE(tol);
        CVolumes vols;
        vols.AddCutEdg(slab, 0, 1, nullptr);
        ASSERT_NEAR(Enclosed(slab), 1.8, 1e-9);
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, body, nullptr, 2, tol);
        EXPECT_NEAR(Enclosed(result), 1.6, 1e-9);
    }
}

// The unit cube's faces carry element indices 100 to 105; the mesh box
// overlaps its corner at (1, 1, 1), crossing the faces z = 1, y = 1, x = 1.
TEST(CVolumesCut, RemovedListReportsSplitFacesAndKeepsUnsplitOnes)
{
    Polys unit(nullptr);
    AddBox(unit, {0, 0, 0}, {1, 1, 1});
    for (int p = 0; p < 6; p++)
        unit.PolMP(p)->Attr1 = 100 + p;
    Polys mesh(nullptr);
    AddBox(mesh, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5});
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        CVolumes vols;
        vols.AddCutEdg(unit, 0, 1, nullptr);
        Polys result(nullptr);
        DynamicArray<int> removed;
        vols.CutPolysByEdges(result, listed ? &removed : nullptr, mesh, nullptr, 2, kTol);
        std::vector<int> got;
        for (int k = 0; k < removed.Count(); k++)
            got.push_back(removed.Get(k));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, listed ? (std::vector<int>{101, 103, 105}) : std::vector<int>{});
        int unsplit = 0;
        for (int p = 0; p < result.m_pols.Count(); p++) {
            const int a = result.m_pols.Get(p).Attr1;
            unsplit += a == 100 || a == 102 || a == 104;
        }
        EXPECT_EQ(unsplit, listed ? 0 : 3);
    }
    // Mode 4 with a cut keeps no polygon.
    CVolumes vols;
    vols.AddCutEdg(unit, 0, 1, nullptr);
    Polys result(nullptr);
    vols.CutPolysByEdges(result, nullptr, mesh, nullptr, 4, kTol);
    EXPECT_EQ(result.m_pols.Count(), 0);
    EXPECT_GE(result.m_pnts.Count(), 8);
}

// Volumes the mesh does not cut: one inside its first box, one in the gap
// between its two boxes (within the mesh's box), one far off; their faces
// carry the element indices 100, 110 and 120 on. The mesh facing outward
// holds the first; facing inward, as a cutter's sweep, the other two lie in
// its material. The modes take whole what lies in the material (1 and 2) or
// outside it (3); mode 4 keeps the volumes' polygons where they are.
TEST(CVolumesCut, RemovedListReportsWholeVolumesTheModeTakesAway)
{
    const Vec3<double> los[3] = {{1, 0.25, 0.25}, {4.5, 0.25, 0.25}, {20, 0.25, 0.25}};
    const std::vector<int> in = {100, 101, 102, 103, 104, 105};
    const std::vector<int> out = {110, 111, 112, 113, 114, 115, 120, 121, 122, 123, 124, 125};
    struct Case {
        bool inward;
        int mode;
        std::vector<int> removed;
    };
    const Case cases[] = {
        {false, 1, in}, {false, 2, in}, {false, 3, out}, {false, 4, {}},
        {true, 1, out}, {true, 2, out}, {true, 3, in},   {true, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.inward ? "inward " : "outward ") << c.mode);
        CVolumes vols;
        for (int v = 0; v < 3; v++) {
            Polys box(nullptr);
            AddBox(box, los[v], los[v] + Vec3<double>(1, 0.5, 0.5));
            for (int p = 0; p < 6; p++)
                box.PolMP(p)->Attr1 = 100 + 10 * v + p;
            vols.AddCutEdg(box, 0, 1, nullptr);
        }
        Polys mesh(nullptr);
        AddBox(mesh, {0, 0, 0}, {4, 1, 1}, c.inward);
        AddBox(mesh, {6, 0, 0}, {10, 1, 1}, c.inward);
        Polys result(nullptr);
        DynamicArray<int> removed;
        vols.CutPolysByEdges(result, &removed, mesh, nullptr, c.mode, kTol);
        std::vector<int> got;
        for (int k = 0; k < removed.Count(); k++)
            got.push_back(removed.Get(k));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.removed);
    }
}

// Two unit boxes side by side along x, their faces carrying the element
// indices 100 and 110 on, and a cutter apart from both. Face to face they
// are one solid, whether two volumes or one through their shared corners:
// as two, every element of theirs goes and the result holds their union
// without the faces between them (area 10), which the mode then keeps or
// drops; as one, only the two faces between them go and the rest stays with
// its owner unless the mode drops it. Touching along an edge only, they stay
// two solids that the cutter does not reach.
TEST(CVolumesCut, VolumesFaceToFaceAreCutAsOneSolid)
{
    enum Layout { kApart, kCorners, kEdge };
    struct Case {
        Layout layout;
        int mode;
        double volume;
        double area;
        std::vector<int> removed;
    };
    std::vector<int> all;
    for (int e = 0; e < 6; e++) {
        all.push_back(100 + e);
        all.push_back(110 + e);
    }
    std::sort(all.begin(), all.end());
    const Case cases[] = {
        {kApart, 1, 3, 16, all},      {kApart, 2, 2, 10, all},      {kApart, 3, 0, 0, all},
        {kCorners, 1, 1, 6, {105, 114}}, {kCorners, 2, 0, 0, {105, 114}}, {kCorners, 3, 0, 0, all},
        {kEdge, 1, 1, 6, {}},         {kEdge, 2, 0, 0, {}},         {kEdge, 3, 0, 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.mode);
        CVolumes vols;
        Polys both(nullptr);
        if (c.layout == kCorners) {
            // Point x + 3 (y + 2 z) at (x, y, z).
            for (int i = 0; i < 12; i++)
                both.m_pnts.AddPnt(Vec3<double>(i % 3, (i / 3) % 2, i / 6));
        }
        for (int v = 0; v < 2; v++) {
            Polys box(nullptr);
            const Vec3<double> lo(v, c.layout == kEdge && v == 1 ? 1 : 0, 0);
            if (c.layout == kCorners) {
                for (const auto& f : kFaces) {
                    int loop[4];
                    for (int k = 0; k < 4; k++)
                        loop[k] = v + (f[k] & 1) + 3 * (((f[k] >> 1) & 1) + 2 * ((f[k] >> 2) & 1));
                    both.AddPolFromIndexArray(loop, 4, 12);
                    both.PolMP(both.m_pols.Count() - 1)->Attr1 = 100 + 10 * v + both.m_pols.Count() - 1 - 6 * v;
                }
                continue;
            }
            AddBox(box, lo, lo + Vec3<double>(1, 1, 1));
            for (int p = 0; p < 6; p++)
                box.PolMP(p)->Attr1 = 100 + 10 * v + p;
            vols.AddCutEdg(box, 0, 1, nullptr);
        }
        if (c.layout == kCorners)
            vols.AddCutEdg(both, 0, 1, nullptr);
        Polys mesh(nullptr);
        AddBox(mesh, {4, 0, 0}, {5, 1, 1});
        Polys result(nullptr);
        DynamicArray<int> removed;
        vols.CutPolysByEdges(result, &removed, mesh, nullptr, c.mode, kTol);
        double area = 0;
        for (int p = 0; p < result.m_pols.Count(); p++)
            area += result.PolArea(p);
        EXPECT_NEAR(Enclosed(result), c.volume, 1e-9);
        EXPECT_NEAR(area, c.area, 1e-9);
        std::vector<int> got;
        for (int k = 0; k < removed.Count(); k++)
            got.push_back(removed.Get(k));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.removed);
    }
}

// An L of wall (a run along x, y 0..0.2, meeting one along y at an inner
// mitre corner at x 0, y 0.2), cut by the drill of an opening through both
// faces that ends a little short of the inner corner, closer than the
// tolerance. Its corners there and the corner's own points are within the
// tolerance of each other: the cut may take the sliver between them, but
// the face beyond the corner stays in its plane, and the volume is the L's
// less the drill's, to within the sliver.
TEST(CVolumesCut, DrillEndingWithinTheToleranceOfAnInnerCornerLeavesTheFaceBeyondFlat)
{
    const double tol = 1e-3;
    std::mt19937 rng(8056);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int seed = 0; seed < 40; seed++) {
        // Short of the corner by up to nine tenths of the tolerance; from the
        // floor (a door) or above it (a window).
        const double gap = tol * (0.001 + 0.899 * unit(rng));
        const double z0 = seed % 2 == 0 ? 0 : std::round(unit(rng) * 30) / 100 + 0.1;
        const double z1 = z0 + 0.2 + std::round(unit(rng) * 25) / 100;
        const double x0 = -1.9 + std::round(unit(rng) * 100) / 100;
        SCOPED_TRACE("seed " + std::to_string(seed) + " gap " + std::to_string(gap) + " z " + std::to_string(z0) +
                     ".." + std::to_string(z1) + " from x " + std::to_string(x0));
        Polys wall(nullptr);
        orbak_testing::AddSolid(
            orbak_testing::OutlinePrism({{-2, 0}, {0.2, 0}, {0.2, 2}, {0, 2}, {0, 0.2}, {-2, 0.2}}, 0, 1), wall);
        Polys drill(nullptr);
        AddBox(drill, {x0, 0, z0}, {-gap, 0.2, z1});
        CVolumes vols;
        vols.AddCutEdg(wall, 0, 1, nullptr);
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, drill, nullptr, 2, tol);
        const double hole = (-gap - x0) * 0.2 * (z1 - z0);
        EXPECT_NEAR(Enclosed(result), 0.8 - hole, gap * 0.2 * (z1 - z0));
        // The face beyond: every polygon reaching past the inner face along
        // the corner's plane has its points in that plane.
        for (int p = 0; p < result.m_pols.Count(); p++) {
            const Pol& pol = result.m_pols.Get(p);
            bool beyond = false;
            bool near = true;
            for (int k = 0; k < pol.Count(); k++) {
                beyond = beyond || pol.PntPos(k).y > 0.2 + 1e-9;
                near = near && std::fabs(pol.PntPos(k).x) < tol;
            }
            if (!beyond || !near)
                continue;
            for (int k = 0; k < pol.Count(); k++)
                EXPECT_NEAR(pol.PntPos(k).x, 0, 1e-12) << "polygon " << p << " corner " << k;
        }
    }
}

// Every edge, its ends taken by position, runs once each way.
bool RunsOnceEachWay(const Polys& mesh)
{
    std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> runs;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            const Vec3<double>& a = pol.PntPos(k);
            const Vec3<double>& b = pol.PntPos((k + 1) % pol.Count());
            runs[{{a.x, a.y, a.z}, {b.x, b.y, b.z}}]++;
        }
    }
    for (const auto& [edge, n] : runs) {
        const auto back = runs.find({edge.second, edge.first});
        if (n != 1 || back == runs.end() || back->second != 1)
            return false;
    }
    return true;
}

// A wedge of 4.4 degrees whose top a box takes away but for the tip: the
// box's face crosses the top's thin triangle 4.4e-5 from its tip, on its two
// long edges 3.4e-6 apart, under the tolerance. The triangle left at the tip
// is a face of its own whose corners the side faces and the box's face hold
// too: the cut keeps it, and the wedge stays closed.
TEST(CVolumesCut, ThinTriangleLeftAtATipUnderTheToleranceStaysClosed)
{
    const double half = std::tan(2.2 * std::acos(-1.0) / 180);
    const double tip = 4.4e-5;
    Polys wedge(nullptr);
    orbak_testing::AddSolid(orbak_testing::OutlinePrism({{0, 0}, {-1, half}, {-1, -half}}, 0, 1), wedge);
    Polys box(nullptr);
    orbak_testing::AddSolid(orbak_testing::OutlinePrism({{-2, -1}, {-tip, -1}, {-tip, 1}, {-2, 1}}, 0.5, 2), box);
    CVolumes vols;
    vols.AddCutEdg(wedge, 0, 1, nullptr);
    Polys result(nullptr);
    vols.CutPolysByEdges(result, nullptr, box, nullptr, 2, 1.2e-5);
    EXPECT_TRUE(RunsOnceEachWay(result));
    EXPECT_NEAR(Enclosed(result), 0.5 * half * (1 + tip * tip), 1e-9);
}

// A unit box and, beside it, a diamond prism whose vertical edge lies in the
// box's face x = 1 (off by up to 1e-9), touching it along a line; a slab
// whose lower face crosses that line takes the tops of both away. The
// point where the lower face crosses the diamond's edge lies on the box's
// face too: the cut across that face ends there as well, in both meshes,
// and the result is closed.
TEST(CVolumesCut, CutPointOnAnEdgeLyingInAFaceSplitsThatFacesCut)
{
    for (const double off : {0.0, 3e-10, -3e-10, 1e-9}) {
        SCOPED_TRACE(off);
        Polys mesh(nullptr);
        AddBox(mesh, {0, 0, 0}, {1, 1, 1});
        orbak_testing::AddSolid(
            orbak_testing::OutlinePrism({{1 + off, 0.5}, {1.5, 0.2}, {2, 0.5}, {1.5, 0.8}}, 0.2, 0.8), mesh);
        Polys slab(nullptr);
        AddBox(slab, {-1, -1, 0.5}, {3, 3, 2});
        CVolumes vols;
        vols.AddCutEdg(mesh, 0, 1, nullptr);
        Polys result(nullptr);
        vols.CutPolysByEdges(result, nullptr, slab, nullptr, 2, 1e-6);
        EXPECT_TRUE(RunsOnceEachWay(result));
        EXPECT_NEAR(Enclosed(result), 0.5 + 0.3 * (0.5 - off / 2) * 0.6, 1e-9);
    }
}

// The Euler characteristic of a mesh by positions: a bridge, run both ways
// in its face, counts as the edge that makes the face one disk.
int EulerByPositions(const Polys& mesh)
{
    std::set<std::array<double, 3>> points;
    std::set<std::pair<std::array<double, 3>, std::array<double, 3>>> edges;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        for (int k = 0; k < pol.Count(); k++) {
            const Vec3<double>& a = pol.PntPos(k);
            const Vec3<double>& b = pol.PntPos((k + 1) % pol.Count());
            const std::array<double, 3> pa{a.x, a.y, a.z}, pb{b.x, b.y, b.z};
            points.insert(pa);
            edges.insert(pa < pb ? std::pair{pa, pb} : std::pair{pb, pa});
        }
    }
    return static_cast<int>(points.size()) - static_cast<int>(edges.size()) + mesh.m_pols.Count();
}

// An L of wall (a leg along x, y 0..0.2, meeting one along y at the inner
// corner x 0, y 0.2), drilled through its x leg near the corner, then by a
// second drill through the y leg that stands out into the courtyard and
// ends there on the plane of the x leg's inner face, its side rising off
// that plane: it touches the face along its end edge only. Where that edge
// passes over the first hole, the cut edges it leaves end inside the face on
// the rim, up into the wall and down. Both tunnels stay: closed, Euler -2
// (genus two), the volume the L's less both drills' by formula.
TEST(CVolumesCut, DrillTouchingAFaceAcrossAnotherHoleKeepsThatHolesTunnel)
{
    std::mt19937 rng(19577);
    std::uniform_real_distribution<double> unit(0, 1);
    const double tols[] = {1e-6, 2.7e-5, 4e-4};
    int failed = 0;
    const int runs = 1500;
    for (int seed = 0; seed < runs; seed++) {
        // The first hole, x a0..a1 (a1 short of the corner), z z0..z1.
        const double a1 = -(0.002 + 0.05 * unit(rng));
        const double a0 = a1 - (0.3 + 0.6 * unit(rng));
        const double z0 = 0.3 + 0.5 * unit(rng);
        const double z1 = z0 + 0.3 + 0.6 * unit(rng);
        // The second drill's end edge at x = -d over the hole; its z range past
        // the hole's on one side or both (one cut edge left in the face, or
        // two), its other end clear of the rim by far more than the tolerance.
        const double d = -a1 + (a1 - a0) * (0.02 + 0.9 * unit(rng));
        const int kind = seed % 4;
        const double w0 = kind == 1 ? z0 + (z1 - z0) * (0.05 + 0.45 * unit(rng)) : z0 - 0.05 - 0.2 * unit(rng);
        const double w1 = kind == 2 ? z1 - (z1 - z0) * (0.05 + 0.45 * unit(rng)) : z1 + 0.05 + 0.2 * unit(rng);
        const double rise = 0.005 + 0.05 * unit(rng);
        const double y1 = 0.6 + 0.8 * unit(rng);
        const double out = 0.01 + 0.03 * unit(rng);
        // The end edge on the face's plane, or off it by a rounding.
        const double off = ((seed / 4) % 3 - 1) * 1e-10;
        // Under a sixteenth of the gap the low side keeps above the first
        // hole's reveal, as the wall's cut takes its tolerance.
        const double x1 = 0.2 + out;
        const double slope = rise / (x1 + d);
        const double tol = std::min(tols[seed % 3], slope * (d + a1) / 16);
        SCOPED_TRACE("seed " + std::to_string(seed) + " tol " + std::to_string(tol) + " d " + std::to_string(d) +
                     " z " + std::to_string(w0) + ".." + std::to_string(w1));
        Polys wall(nullptr);
        orbak_testing::AddSolid(
            orbak_testing::OutlinePrism({{-2, 0}, {0.2, 0}, {0.2, 2}, {0, 2}, {0, 0.2}, {-2, 0.2}}, 0, 2), wall);
        Polys first(nullptr);
        AddBox(first, {a0, -0.02, z0}, {a1, 0.22, z1});
        CVolumes vols;
        vols.AddCutEdg(wall, 0, 1, nullptr);
        Polys drilled(nullptr);
        vols.CutPolysByEdges(drilled, nullptr, first, nullptr, 2, tol);
        const double once = 1.6 - (a1 - a0) * 0.2 * (z1 - z0);
        ASSERT_NEAR(Enclosed(drilled), once, 1e-9);
        // In plan: from the end edge at (-d, 0.2) its low side rises to the
        // outer face and beyond.
        Polys second(nullptr);
        orbak_testing::AddSolid(
            orbak_testing::OutlinePrism({{-d, 0.2 + off}, {x1, 0.2 + rise}, {x1, y1}, {-d, y1}}, w0, w1), second);
        CVolumes again;
        again.AddCutEdg(drilled, 0, 1, nullptr);
        Polys result(nullptr);
        again.CutPolysByEdges(result, nullptr, second, nullptr, 2, tol);
        // What it takes of the y leg (x 0..0.2): below y1, above the low side.
        const double plan = 0.2 * (y1 - 0.2) - slope * (0.02 + 0.2 * d);
        const bool closed = RunsOnceEachWay(result);
        const int euler = EulerByPositions(result);
        const double volume = Enclosed(result);
        EXPECT_TRUE(closed);
        EXPECT_EQ(euler, -2);
        EXPECT_NEAR(volume, once - plan * (w1 - w0), 1e-9);
        failed += !closed || euler != -2 || std::fabs(volume - once + plan * (w1 - w0)) > 1e-9;
    }
    EXPECT_EQ(failed, 0) << "of " << runs;
}

// What a cut left: the volume it encloses, its area and the element
// indices it reports, sorted.
struct CutOutcome {
    double volume = 0;
    double area = 0;
    std::vector<int> removed;
};

CutOutcome CutOnce(CVolumes& vols, const Polys& mesh, int mode)
{
    Polys result(nullptr);
    DynamicArray<int> removed;
    vols.CutPolysByEdges(result, &removed, mesh, nullptr, mode, kTol);
    CutOutcome out;
    out.volume = Enclosed(result);
    for (int p = 0; p < result.m_pols.Count(); p++)
        out.area += result.PolArea(p);
    for (int k = 0; k < removed.Count(); k++)
        out.removed.push_back(removed.Get(k));
    std::sort(out.removed.begin(), out.removed.end());
    return out;
}

// The box lo-hi turned by angle about the vertical through its middle into
// the empty box, its faces carrying the element indices first on; where
// angle is not zero, its faces come in the other order.
void AddTurnedBox(Polys& box, const Vec3<double>& lo, const Vec3<double>& hi, double angle, int first)
{
    const Vec3<double> mid = (lo + hi) * 0.5;
    for (int i = 0; i < 8; i++) {
        const Vec3<double> q = Corner(lo, hi, i);
        const double x = q.x - mid.x;
        const double y = q.y - mid.y;
        box.m_pnts.AddPnt(Vec3<double>(mid.x + x * std::cos(angle) - y * std::sin(angle),
                                       mid.y + x * std::sin(angle) + y * std::cos(angle), q.z));
    }
    for (int k = 0; k < 6; k++) {
        box.AddPolFromIndexArray(kFaces[angle == 0 ? k : 5 - k], 4, 6);
        box.PolMP(k)->Attr1 = first + k;
    }
}

// A cut keeps nothing of the volumes it read past its end: a volume swapped
// for another between two cuts (as a volume tree is) is cut as a set built
// on the new one is, also where the first cut found the volumes apart and
// they now lie face to face, or where the new one has as many faces as the
// old but turned, each face where another one was.
TEST(CVolumesCut, VolumeSwappedBetweenCutsIsCutAsItIsNow)
{
    struct Case {
        const char* name;
        Vec3<double> before, after;
        double angle;
        Vec3<double> lo, hi;
        int mode;
    };
    const Case cases[] = {
        {"apart, then face to face", {1, 1, 0}, {1, 0, 0}, 0, {4, 0, 0}, {5, 1, 1}, 1},
        {"face to face, then apart", {1, 0, 0}, {1, 1, 0}, 0, {4, 0, 0}, {5, 1, 1}, 2},
        {"turned under a crossing mesh", {1.2, 0, 0}, {1.2, 0, 0}, 1.2, {1.5, 0.4, 0.4}, {3, 0.6, 0.6}, 2},
        {"turned in a crossing union", {1.2, 0, 0}, {1.2, 0, 0}, 1.2, {1.5, 0.4, 0.4}, {3, 0.6, 0.6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys mesh(nullptr);
        AddBox(mesh, c.lo, c.hi);
        Polys first(nullptr);
        AddTurnedBox(first, {0, 0, 0}, {1, 1, 1}, 0, 100);
        const auto build = [&](CVolumes& vols, const Vec3<double>& at, double angle) {
            vols.AddCutEdg(first, 0, 1, nullptr);
            Polys second(nullptr);
            AddTurnedBox(second, at, at + Vec3<double>(1, 1, 1), angle, 110);
            vols.AddCutEdg(second, 0, 1, nullptr);
        };
        CVolumes vols;
        build(vols, c.before, 0);
        const CutOutcome once = CutOnce(vols, mesh, c.mode);
        CVolumes fresh;
        build(fresh, c.after, c.angle);
        const CutOutcome expect = CutOnce(fresh, mesh, c.mode);
        // The case changes the answer, or it would show nothing.
        ASSERT_TRUE(std::fabs(once.volume - expect.volume) > 1e-6 || once.removed != expect.removed);

        Polys second(nullptr);
        AddTurnedBox(second, c.after, c.after + Vec3<double>(1, 1, 1), c.angle, 110);
        delete vols.obj.m_array[1];
        vols.obj.m_array[1] = new CutEdg(second, false, nullptr);
        BBtree<Pol>* tree = new BBtree<Pol>;
        tree->AddPols(vols.obj.Get(1).m_pols);
        delete vols.objBB.m_array[1];
        vols.objBB.m_array[1] = tree;
        const CutOutcome again = CutOnce(vols, mesh, c.mode);
        EXPECT_NEAR(again.volume, expect.volume, 1e-9);
        EXPECT_NEAR(again.area, expect.area, 1e-9);
        EXPECT_EQ(again.removed, expect.removed);
        // And the same volumes cut again give the same.
        const CutOutcome twice = CutOnce(vols, mesh, c.mode);
        EXPECT_NEAR(twice.volume, expect.volume, 1e-9);
        EXPECT_EQ(twice.removed, expect.removed);
    }
}

// Seeded meshes for the face-on-face search: each polygon with corners of
// its own and a part (0 or 1), the two meshes MeshesFaceOnFace compares.
struct FacingFace {
    std::vector<Vec3<double>> corners;
    int part;
};

// Every polygon of the part (-1: all) into out.
void BuildFaces(const std::vector<FacingFace>& faces, int part, Polys& out)
{
    for (const FacingFace& f : faces) {
        if (part != -1 && f.part != part)
            continue;
        std::vector<int> loop;
        for (const Vec3<double>& c : f.corners) {
            loop.push_back(out.m_pnts.Count());
            out.m_pnts.AddPnt(c);
        }
        out.AddPolFromIndexArray(loop.data(), int(loop.size()), 64);
    }
}

// A random rotation (a unit quaternion's), or none.
struct Turn {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3<double> operator()(const Vec3<double>& p) const
    {
        return Vec3<double>(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z);
    }
};

Turn RandomTurn(std::mt19937& rng)
{
    std::normal_distribution<double> g(0, 1);
    double q[4];
    double len = 0;
    for (double& v : q) {
        v = g(rng);
        len += v * v;
    }
    len = std::sqrt(len);
    const double w = q[0] / len, x = q[1] / len, y = q[2] / len, z = q[3] / len;
    Turn t;
    const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    std::copy(&m[0][0], &m[0][0] + 9, &t.m[0][0]);
    return t;
}

// The outward faces of the box lo-hi, each in n x n quads, turned.
void AddGriddedBox(std::vector<FacingFace>& faces, const Vec3<double>& lo, const Vec3<double>& hi, int n, const Turn& turn,
                   int part)
{
    for (const auto& f : kFaces) {
        const Vec3<double> c0 = Corner(lo, hi, f[0]);
        const Vec3<double> du = (Corner(lo, hi, f[1]) - c0) * (1.0 / n);
        const Vec3<double> dv = (Corner(lo, hi, f[3]) - c0) * (1.0 / n);
        for (int u = 0; u < n; u++)
            for (int v = 0; v < n; v++) {
                const Vec3<double> a = c0 + du * double(u) + dv * double(v);
                faces.push_back({{turn(a), turn(a + du), turn(a + du + dv), turn(a + dv)}, part});
            }
    }
}

std::vector<FacingFace> FacingMesh(int kind, std::mt19937& rng)
{
    std::uniform_int_distribution<int> small(0, 3);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<FacingFace> faces;
    const Turn turn = unit(rng) < 0.5 ? Turn() : RandomTurn(rng);
    if (kind == 0) {
        // Boxes on a lattice: side by side, overlapping, apart.
        const int count = 2 + small(rng) % 3;
        for (int b = 0; b < count; b++) {
            const Vec3<double> lo(small(rng), small(rng), small(rng));
            const Vec3<double> size(1 + small(rng) % 2, 1 + small(rng) % 2, 1 + small(rng) % 2);
            AddGriddedBox(faces, lo, lo + size, 1 + small(rng) % 3, turn, b == 0 ? 0 : 1);
        }
    } else if (kind == 1) {
        // Two slabs face to face on z = 0, shifted, sometimes only to an edge.
        const double a = 1 + 2 * unit(rng), b = 1 + 2 * unit(rng);
        const double dx = small(rng) == 0 ? a : 2 * unit(rng) - 1, dy = 2 * unit(rng) - 1;
        AddGriddedBox(faces, {0, 0, -0.5}, {a, b, 0}, 1 + small(rng), turn, 0);
        AddGriddedBox(faces, {dx, dy, 0}, {dx + 1 + unit(rng), dy + 1 + unit(rng), 0.5}, 1 + small(rng), turn, 1);
    } else {
        // Random triangles, some with a reversed copy slid in their plane and
        // lifted off it by none, part of or more than the tolerance.
        const double lifts[3] = {0, 0.5 * kTol, 3 * kTol};
        const int count = 2 + small(rng) * 8 + small(rng);
        for (int t = 0; t < count; t++) {
            std::vector<Vec3<double>> c;
            for (int k = 0; k < 3; k++)
                c.push_back(turn(Vec3<double>(unit(rng), unit(rng), unit(rng))));
            faces.push_back({c, t % 2});
            if (small(rng) != 0)
                continue;
            Vec3<double> normal = (c[1] - c[0]).Cross(c[2] - c[0]);
            normal.Normalize();
            const Vec3<double> slide = (c[1] - c[0]) * (0.5 * unit(rng)) + (c[2] - c[0]) * (0.3 * unit(rng));
            const Vec3<double> shift = slide + normal * lifts[small(rng) % 3];
            faces.push_back({{c[2] + shift, c[1] + shift, c[0] + shift}, 1 - t % 2});
        }
    }
    return faces;
}

// The search as it was: every polygon against the volume's box tree.
std::set<std::pair<int, int>> TreePairs(CutEdg& V, const BBtree<Pol>& tree, const std::vector<Vec3<double>>& facing)
{
    std::set<std::pair<int, int>> out;
    DynamicArray<int> near;
    for (int a = 0; a < V.m_pols.Count(); a++) {
        Pol& pa = V.m_pols.GetM(a);
        if (pa.Count() < 3)
            continue;
        const BBox<double>& box = pa.m_box;
        near.Reset(0);
        BBtreeCollectNearSeg(tree, near, box.CalcCenter(), box.CalcCenter(), (box.m_max - box.m_min).Length() / 2 + kTol);
        for (int k = 0; k < near.Count(); k++) {
            const int b = near.Get(k);
            if (b > a && V.m_pols.Get(b).Count() >= 3 &&
                FaceOnFace(pa, facing[std::size_t(a)], V.m_pols.GetM(b), facing[std::size_t(b)], kTol))
                out.insert({a, b});
        }
    }
    return out;
}

// Every polygon of a against every polygon of b, as it was.
bool EveryPairFaceOnFace(Polys& a, Polys& b)
{
    BBox<double> bb;
    b.CalcBox(bb);
    const std::vector<Vec3<double>> na = Facings(a);
    const std::vector<Vec3<double>> nb = Facings(b);
    for (int i = 0; i < a.m_pols.Count(); i++) {
        Pol& pa = a.m_pols.GetM(i);
        if (pa.Count() < 3 || !pa.m_box.IsBoxOverlap(bb, kTol))
            continue;
        for (int j = 0; j < b.m_pols.Count(); j++)
            if (b.m_pols.Get(j).Count() >= 3 &&
                FaceOnFace(pa, na[std::size_t(i)], b.m_pols.GetM(j), nb[std::size_t(j)], kTol))
                return true;
    }
    return false;
}

// The grid's candidates hold every pair of boxes that meet within tol, and
// the pairs found through them are every pair face to face, in order: as
// the tree found them, and as every pair of two parts answers.
TEST(CVolumesFacing, GridFindsEveryPairFaceToFaceOnSeededMeshes)
{
    const char* const names[] = {"cubes", "slabs", "triangles"};
    std::mt19937 rng(1231);
    for (int kind = 0; kind < 3; kind++) {
        int facing_meshes = 0;
        int touching_parts = 0;
        for (int round = 0; round < 100; round++) {
            SCOPED_TRACE(testing::Message() << names[kind] << " " << round);
            const std::vector<FacingFace> faces = FacingMesh(kind, rng);
            Polys whole(nullptr);
            BuildFaces(faces, -1, whole);
            CVolumes vols;
            vols.AddCutEdg(whole, 0, 1, nullptr);
            CutEdg& V = vols.obj.GetM(0);
            const int n = V.m_pols.Count();
            ASSERT_EQ(n, int(faces.size()));

            BoxGrid grid = GridOfPols(V, kTol);
            std::vector<int> later;
            for (int a = 0; a < n; a++) {
                grid.Candidates(a, later);
                for (int b = a + 1; b < n; b++) {
                    if (V.m_pols.Get(a).m_box.IsBoxOverlap(V.m_pols.Get(b).m_box, kTol)) {
                        EXPECT_TRUE(std::binary_search(later.begin(), later.end(), b)) << a << " " << b;
                    }
                }
            }

            const std::vector<Vec3<double>> facing = Facings(V);
            std::vector<std::pair<int, int>> want;
            for (int a = 0; a < n; a++)
                for (int b = a + 1; b < n; b++)
                    if (FaceOnFace(V.m_pols.GetM(a), facing[std::size_t(a)], V.m_pols.GetM(b), facing[std::size_t(b)], kTol))
                        want.push_back({a, b});
            std::vector<std::pair<int, int>> got;
            FaceOnFacePairs(V, kTol, got);
            EXPECT_EQ(got, want);
            const std::set<std::pair<int, int>> want_set(want.begin(), want.end());
            EXPECT_EQ(TreePairs(V, vols.objBB.Get(0), facing), want_set);
            facing_meshes += want.empty() ? 0 : 1;

            Polys a(nullptr);
            Polys b(nullptr);
            BuildFaces(faces, 0, a);
            BuildFaces(faces, 1, b);
            const bool before = EveryPairFaceOnFace(a, b);
            EXPECT_EQ(MeshesFaceOnFace(a, b, kTol), before);
            EXPECT_EQ(MeshesFaceOnFace(b, a, kTol), EveryPairFaceOnFace(b, a));
            touching_parts += before ? 1 : 0;
        }
        // Neither answer may be the same for nearly every mesh.
        EXPECT_GT(facing_meshes, 20) << names[kind];
        EXPECT_GT(touching_parts, 10) << names[kind];
        EXPECT_LT(touching_parts, 95) << names[kind];
    }
}

namespace {

// The segment search through a node's children as the tree alone gives it:
// each child's bubble tested in turn.
void ScanNearSeg(const BBtree<Pol>& node, std::vector<int>& out, const Vec3<double>& a, const Vec3<double>& b,
                 double tol)
{
    const Vec3<double> c = node.m_bubble.Center();
    const Vec3<double> d = b - a;
    const double dd = d.Dot(d);
    const double t = dd == 0 ? 1.0 : (c - a).Dot(d) / dd;
    const Vec3<double> q = t <= 0 ? a : t >= 1 ? b : a + d * t;
    if ((c - q).Length() > node.m_bubble.Radius() + tol)
        return;
    if (node.IsLeaf()) {
        out.push_back(node.m_polI);
        return;
    }
    for (int k = 0; k < node.m_children.Count(); k++)
        ScanNearSeg(node.m_children.Get(k), out, a, b, tol);
}

}  // namespace

// A wall's drills on a grid, whose middle band of columns stays with the
// root: the search meets the same polygons in the same order as the scan
// of every child, for points on and off the drills, rays out of the box
// and segments grazing faces.
TEST(CVolumesTree, NearSegmentSearchMeetsWhatTheScanOfEveryChildMeets)
{
    Polys drills(nullptr);
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 20; c++)
            AddBox(drills, {0.4 + c * 1.0, -0.25, 0.4 + r * 1.2}, {1.0 + c * 1.0, 0.25, 1.2 + r * 1.2});
    BBtree<Pol> tree;
    tree.AddPols(drills.m_pols);
    ASSERT_GT(tree.m_children.Count(), 100);  // the band
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> x(-1, 21), y(-1, 1), z(-1, 11);
    const double kDirs[][3] = {{0.5773, 0.6172, 0.5345}, {-0.4472, 0.7071, 0.5477}, {0, 0, 1}, {1, 0, 0}};
    DynamicArray<int> near;
    std::vector<int> scan;
    for (int k = 0; k < 300; k++) {
        // Half the starts on a drill's face.
        const Vec3<double> a(k % 2 == 0 ? x(rng) : 0.4 + k % 20 + 0.3, k % 2 == 0 ? y(rng) : 0.25,
                             k % 2 == 0 ? z(rng) : 0.4 + k % 8 * 1.2 + 0.4);
        const double* d = kDirs[k % 4];
        const double reach = k % 3 == 0 ? 0 : k % 3 == 1 ? 0.7 : 90;
        const Vec3<double> b = a + Vec3<double>(d[0], d[1], d[2]) * reach;
        const double tol = k % 5 == 0 ? 0.3 : 1e-4;
        near.Reset(0);
        BBtreeCollectNearSeg(tree, near, a, b, tol);
        scan.clear();
        ScanNearSeg(tree, scan, a, b, tol);
        ASSERT_EQ(std::vector<int>(near.m_array, near.m_array + near.Count()), scan) << k;
    }
}

// Three quads on the edge from (0, 0, 0) to (0, 1, 0), and a fourth quad
// beside the first along x.
TEST(CVolumesRay, EdgeNeighbourOnlyAcrossAnEdgeOfTwo)
{
    Polys fin(nullptr);
    const Vec3<double> pts[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {0, 1, 1},
                                {-1, 0, 0}, {-1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    for (const Vec3<double>& p : pts)
        fin.m_pnts.AddPnt(p);
    const int loops[4][4] = {{0, 2, 3, 1}, {1, 5, 4, 0}, {0, 1, 7, 6}, {2, 8, 9, 3}};
    for (const auto& l : loops)
        fin.AddPolFromIndexArray(l, 4, 4);
    fin.poltop.AllocPntPolI();
    EXPECT_EQ(Polys::EdgNeighbourPol(fin.poltop, PPI{0, 3}), -1);  // three on it
    EXPECT_EQ(Polys::EdgNeighbourPol(fin.poltop, PPI{0, 1}), 3);
    EXPECT_EQ(Polys::EdgNeighbourPol(fin.poltop, PPI{3, 3}), 0);
    EXPECT_EQ(Polys::EdgNeighbourPol(fin.poltop, PPI{0, 0}), -1);  // border
}

// A ray up through the unit cube volume: inside the bottom, on its edge at
// x = 1, and the side faces it runs along are never hit.
TEST(CVolumesRay, HitsAndTheDirectionAtAnEdgeHit)
{
    Polys cube(nullptr);
    AddBox(cube, {0, 0, 0}, {1, 1, 1});
    CVolumes vols;
    vols.AddCutEdg(cube, 0, 1, nullptr);
    RayObj inside(Vec3<double>(0.5, 0.25, -1), Vec3<double>(0, 0, 2));
    EXPECT_EQ(inside.CutVolume(0, vols.obj.GetM(0), kTol), 2);
    ASSERT_EQ(inside.m_cuts.Count(), 2);
    const RayObjCut& bottom = inside.m_cuts.Get(0);
    EXPECT_EQ(bottom.polI, 0);
    EXPECT_EQ(bottom.edgI, -1);
    EXPECT_EQ(bottom.edgParam, -1);
    EXPECT_DOUBLE_EQ(bottom.dist, 0.5);
    EXPECT_DOUBLE_EQ(inside.m_cuts.Get(1).dist, 1);
    // Behind the start: not hit.
    RayObj above(Vec3<double>(0.5, 0.25, 2), Vec3<double>(0, 0, 1));
    EXPECT_EQ(above.IntersectPols(7, vols.obj.GetM(0), kTol), 0);

    RayObj edge(Vec3<double>(1, 0.25, -1), Vec3<double>(0, 0, 1));
    EXPECT_EQ(edge.CutVolume(0, vols.obj.GetM(0), kTol), 2);
    const RayObjCut& e = edge.m_cuts.Get(0);
    EXPECT_EQ(e.objI, 0);
    EXPECT_EQ(e.polI, 0);
    EXPECT_EQ(e.edgI, 2);  // from (1, 1, 0) to (1, 0, 0)
    EXPECT_DOUBLE_EQ(e.edgParam, 0.75);
    Vec3<double> dir;
    // The key face x = 0 shares no point with the neighbour x = 1: the
    // miter of the two normals.
    ASSERT_TRUE(vols.RayCutNorm(dir, 0, 0, 4, edge));
    dir.Normalize();
    EXPECT_NEAR(dir.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(dir.y, 0, 1e-12);
    EXPECT_NEAR(dir.z, -std::sqrt(0.5), 1e-12);
    // The key face touches the neighbour: in the neighbour's plane.
    ASSERT_TRUE(vols.RayCutNorm(dir, 0, 0, 1, edge));
    EXPECT_NEAR(dir.z, -1, 1e-12);
    EXPECT_FALSE(vols.RayCutNorm(dir, -1, 0, 1, edge));
    EXPECT_FALSE(vols.RayCutNorm(dir, 0, -1, 1, edge));
    EXPECT_FALSE(vols.RayCutNorm(dir, 0, 0, 1, inside));  // no edge hit
}

}  // namespace CVolumes_test
