#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/ButtonTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"

namespace WallObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A wall whose chain holds pnts, given in the tool frame: the work UCS is the
// world's and the tool frame's y runs along the world's -y.
struct Wall {
    explicit Wall(const std::vector<V>& pnts, bool locked = false)
    {
        wall.ConnectOpt();
        NetTool& tool = wall.NetTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        tool.PhaseM().m_value = 1;
        for (const V& p : pnts)
            tool.AddPnt(V(p.x, -p.y, p.z));
        tool.LockedM().m_value = locked ? 1 : 0;
        tool.Refresh();
    }
    bool Build()
    {
        wall.NetTM().Refresh();
        wall.FreeMesh();
        return wall.BuildMesh();
    }
    BBox<double> Box() const
    {
        BBox<double> box;
        box.SetEmpty();
        const Polys& mesh = wall.m_polys;
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const V p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            box.m_min = V(std::fmin(box.m_min.x, p.x), std::fmin(box.m_min.y, p.y), std::fmin(box.m_min.z, p.z));
            box.m_max = V(std::fmax(box.m_max.x, p.x), std::fmax(box.m_max.y, p.y), std::fmax(box.m_max.z, p.z));
        }
        return box;
    }
    bool started = (Module(), true);
    WallObj wall;
};

void ExpectNear(const V& a, const V& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

bool HasPnt(const Polys& mesh, const V& p)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V q = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (std::fabs(q.x - p.x) < 1e-9 && std::fabs(q.y - p.y) < 1e-9 && std::fabs(q.z - p.z) < 1e-9)
            return true;
    }
    return false;
}

} // namespace

// Points, quads, box and volume of the walls of 0.2 by 2.5, each closed and
// facing outwards.
TEST(WallObj, BuildsTheWallOfTheChain)
{
    const struct {
        const char* name;
        std::vector<V> chain;
        bool locked;
        int side;
        int pnts, quads;
        V min, max;
        double volume;
    } cases[] = {
        {"centred", {V(0, 0, 0), V(4, 0, 0)}, false, 2, 8, 6, V(0, -0.1, 0), V(4, 0.1, 2.5), 2.0},
        {"L left", {V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)}, false, 0, 12, 10, V(0, 0, 0), V(4, 3, 2.5), 3.4},
        {"L right", {V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)}, false, 1, 12, 10, V(0, -0.2, 0), V(4.2, 3, 2.5), 3.6},
        {"locked square",
         {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0)},
         true, 2, 16, 16, V(-0.1, -0.1, 0), V(4.1, 4.1, 2.5), 8.0},
        // A stored side no button sets is built centred.
        {"side 7", {V(0, 0, 0), V(4, 0, 0)}, false, 7, 8, 6, V(0, -0.1, 0), V(4, 0.1, 2.5), 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wall w(c.chain, c.locked);
        w.wall.DataM().SideM().m_value = c.side;
        ASSERT_TRUE(w.Build());
        const Polys& mesh = w.wall.m_polys;
        EXPECT_EQ(mesh.m_pnts.Count(), c.pnts);
        EXPECT_EQ(mesh.m_pols.Count(), c.quads);
        const BBox<double> box = w.Box();
        ExpectNear(box.m_min, c.min);
        ExpectNear(box.m_max, c.max);
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-9);
        EXPECT_EQ(mesh.UvMaps().Count(), 0);
    }
}

TEST(WallObj, TheLeftWallsInnerCornerAndTheRightWallsMitre)
{
    Wall w({V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)});
    w.wall.DataM().SideM().m_value = 0;
    ASSERT_TRUE(w.Build());
    EXPECT_TRUE(HasPnt(w.wall.m_polys, V(3.8, 0.2, 0)));
    w.wall.DataM().SideM().m_value = 1;
    ASSERT_TRUE(w.Build());
    EXPECT_TRUE(HasPnt(w.wall.m_polys, V(4.2, -0.2, 0)));
}

// "2D" (the tool's depth type 0): the footprint alone, facing up, without a
// UV map even when the UV options are active.
TEST(WallObj, AFlatWallIsItsFootprintFacingUp)
{
    Wall w({V(0, 0, 0), V(4, 0, 0)});
    w.wall.UVM().ActiveDirt().m_value = 1;
    w.wall.NetTM().DepthTypeM().m_value = 0;
    ASSERT_TRUE(w.Build());
    const Polys& mesh = w.wall.m_polys;
    EXPECT_EQ(mesh.m_pnts.Count(), 4);
    ASSERT_EQ(mesh.m_pols.Count(), 1);
    EXPECT_EQ(mesh.UvMaps().Count(), 0);
    const Pol& quad = *mesh.PolP(0);
    const V a = mesh.m_pnts.PntsArray().Get(quad.m_polpnt.Get(0)).m_pos;
    const V b = mesh.m_pnts.PntsArray().Get(quad.m_polpnt.Get(1)).m_pos;
    const V c = mesh.m_pnts.PntsArray().Get(quad.m_polpnt.Get(2)).m_pos;
    EXPECT_GT((b - a).Cross(c - b).z, 0);

    w.wall.NetTM().DepthTypeM().m_value = 1;
    ASSERT_TRUE(w.Build());
    EXPECT_EQ(w.wall.m_polys.UvMaps().Count(), 1);
}

TEST(WallObj, UnusableChainsBuildNothing)
{
    const struct {
        const char* name;
        std::vector<V> chain;
        bool locked;
        double width;
    } cases[] = {
        {"width 0", {V(0, 0, 0), V(4, 0, 0)}, false, 0.0},
        {"one point", {V(0, 0, 0)}, false, 0.2},
        {"locked two points", {V(0, 0, 0), V(4, 0, 0)}, true, 0.2},
        {"one point twice", {V(1, 1, 0), V(1, 1, 0)}, false, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wall w(c.chain, c.locked);
        w.wall.DataM().WidthM().DistM().m_value = c.width;
        EXPECT_FALSE(w.Build());
        EXPECT_FALSE(w.wall.HasMesh());
    }
}

// Widths and heights as the panel lets them be typed (a width below 0 is
// stored as 0, a height has no bound): no stop, every coordinate finite, a
// solid facing outwards; a width whose mitres leave the finite range, or
// beyond 1e9 times the shortest segment (whose offsets would lose the
// segments in rounding), builds nothing and says why.
TEST(WallObj, TypedWidthsAndHeights)
{
    const double max = std::numeric_limits<double>::max();
    const double lowest = std::numeric_limits<double>::lowest();
    const std::vector<V> straight = {V(0, 0, 0), V(4, 0, 0)};
    const std::vector<V> sharp = {V(0, 0, 0), V(4, 0, 0), V(0, 0.01, 0)};
    const struct {
        const char* name;
        const std::vector<V>* chain;
        double width, height;
        bool built;
        int pnts;
    } cases[] = {
        {"width 0", &straight, 0.0, 2.5, false, 0},
        {"width typed -1", &straight, 0.0, 2.5, false, 0},
        {"width max", &straight, max, 2.5, false, 0},
        {"width 1e9 segments", &straight, 4e9, 2.5, true, 8},
        {"width beyond 1e9 segments", &straight, 4.000001e9, 2.5, false, 0},
        {"width max, sharp corner", &sharp, max, 2.5, false, 0},
        {"width 1e200, sharp corner", &sharp, 1e200, 2.5, false, 0},
        {"width 1e9 segments, sharp corner", &sharp, 4e9, 2.5, true, 12},
        {"height 0", &straight, 0.2, 0.0, true, 4},
        {"height -2.5", &straight, 0.2, -2.5, true, 8},
        {"height max", &straight, 0.2, max, true, 8},
        {"height lowest", &sharp, 0.2, lowest, true, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wall w(*c.chain);
        w.wall.DataM().WidthM().DistM().m_value = c.width;
        w.wall.NetTM().DepthM().m_value = c.height;
        ClearBuildingNotes();
        EXPECT_EQ(w.Build(), c.built);
        const Polys& mesh = w.wall.m_polys;
        EXPECT_EQ(mesh.m_pnts.Count(), c.pnts);
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const V p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
        }
        if (c.built && c.width < 1 && std::fabs(c.height) < 10 && c.height != 0) {
            EXPECT_GT(SignedVolume(mesh), 0);
        }
        // Only a refused size is noted; an empty chain or width 0 is not.
        EXPECT_EQ(BuildingNotes().size(), !c.built && c.width != 0 ? 1u : 0u);
    }
}

// A ring along a right triangle of 6 whose 45-degree corner is cut by 2 mm:
// the inner side's offset of the cut would run backwards, so the inner
// face skips it and is the triangle's own inner offset, three corners, the
// outer face the cut outline's mitred offset, four. Their areas by
// formula: inwards by r, a triangle shrinks to the similar one of inradius
// rho - r; outwards, a convex outline grows by r times its perimeter and r
// squared times the sum of tan(half its turns).
TEST(WallObj, AShortSegmentAtSharpCornersLeavesTheInnerFaceUncrossed)
{
    const double r = 0.1, h = 2.5, d = 0.002 / (2 * std::sin(M_PI / 8));
    Wall w({V(0, 0, 0), V(6 - d, 0, 0), V(6 - d / std::sqrt(2.0), d / std::sqrt(2.0), 0), V(0, 6, 0)}, true);
    w.wall.NetTM().DepthM().m_value = h;
    ClearBuildingNotes();
    ASSERT_TRUE(w.Build());
    EXPECT_TRUE(BuildingNotes().empty());
    const Polys& mesh = w.wall.m_polys;
    EXPECT_EQ(mesh.m_pnts.Count(), 2 * (4 + 3));
    EXPECT_TRUE(MeshTopology(mesh).closed);
    EXPECT_EQ(MeshTopology(mesh).euler, 0);
    const double triangle = 18, rho = 2 * triangle / (12 + 6 * std::sqrt(2.0));
    const double inner = triangle * std::pow((rho - r) / rho, 2);
    const double cut = d * d / (2 * std::sqrt(2.0)), perimeter = 12 + 6 * std::sqrt(2.0) - 2 * d + d * std::sqrt(2 - std::sqrt(2.0));
    const double turns = std::tan(M_PI / 4) + 2 * std::tan(3 * M_PI / 16) + std::tan(3 * M_PI / 8);
    const double outer = triangle - cut + r * perimeter + r * r * turns;
    EXPECT_NEAR(SignedVolume(mesh), h * (outer - inner), 1e-9);
}

// A ring whose inner face closes up (a width beyond twice its inradius)
// has no courtyard and no sound wall: refused, and the note names the face.
TEST(WallObj, ARingWhoseInnerFaceClosesUpIsRefusedWithANote)
{
    Wall w({V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, true);
    w.wall.DataM().WidthM().DistM().m_value = 2;
    ClearBuildingNotes();
    EXPECT_FALSE(w.Build());
    EXPECT_FALSE(w.wall.HasMesh());
    ASSERT_EQ(BuildingNotes().size(), 1u);
    EXPECT_NE(BuildingNotes()[0].find("Wall: width 2 turns its "), std::string::npos) << BuildingNotes()[0];
    EXPECT_NE(BuildingNotes()[0].find(" face over itself: the face closes up at points "), std::string::npos)
        << BuildingNotes()[0];
}

// A chain turning straight back at a corner (an angle typed to 0) would
// fold the wall onto itself: nothing is built, and the note names the
// corner and its angle.
TEST(WallObj, AChainTurningStraightBackIsRefusedWithANote)
{
    ClearBuildingNotes();
    Wall w({V(0, 0, 0), V(4, 0, 0), V(2, 0, 0)});
    EXPECT_FALSE(w.Build());
    ASSERT_EQ(BuildingNotes().size(), 1u);
    EXPECT_EQ(BuildingNotes()[0], "Wall: the corner at point 2 turns straight back (an angle of 0); nothing built");
}

// "Side Surfaces": three materials named in order, the long face on the
// chain's left (+y) "Wall Left", the right one "Wall Right", the rest "Wall
// Mid".
TEST(WallObj, SideSurfacesNameTheThreeMaterials)
{
    Wall w({V(0, 0, 0), V(4, 0, 0)});
    w.wall.DataM().CustSurfM().m_value = 1;
    ASSERT_TRUE(w.Build());
    const Elements& sink = w.wall.ElemM();
    ASSERT_EQ(sink.m_mat.Count(), 3);
    EXPECT_STREQ(sink.m_mat.Get(0).Name(), "Wall Left");
    EXPECT_STREQ(sink.m_mat.Get(1).Name(), "Wall Right");
    EXPECT_STREQ(sink.m_mat.Get(2).Name(), "Wall Mid");
    const Polys& mesh = w.wall.m_polys;
    int counts[3] = {0, 0, 0};
    for (int k = 0; k < mesh.m_pols.Count(); k++) {
        const Pol& pol = *mesh.PolP(k);
        ASSERT_GE(pol.Attr3, 0);
        ASSERT_LT(pol.Attr3, 3);
        counts[pol.Attr3]++;
        double y = 0;
        for (int c = 0; c < pol.m_polpnt.Count(); c++)
            y += mesh.m_pnts.PntsArray().Get(pol.m_polpnt.Get(c)).m_pos.y;
        y /= pol.m_polpnt.Count();
        if (pol.Attr3 == 0) {
            EXPECT_NEAR(y, 0.1, 1e-12);
        }
        if (pol.Attr3 == 1) {
            EXPECT_NEAR(y, -0.1, 1e-12);
        }
    }
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 4);
}

// "Sub" on a plug-in unit cube: a centred wall through its middle, 0.2
// thick and higher than the cube, takes 0.2 of its volume, once.
TEST(WallObj, SubCutsTheWallOutOfAPlugInParentOnce)
{
    Wall w({V(-1, -0.5, 0), V(2, -0.5, 0)});
    w.wall.BoolOptM().BoolModeM() = 2;
    w.wall.BoolOptM().ReduceM().m_value = 0;
    ASSERT_TRUE(w.Build());
    FakeDoc doc;
    TestScene scene{doc};
    const std::vector<std::vector<int>> faces{{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                              {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
    std::vector<V> pnts;
    for (int i = 0; i < 8; i++)
        pnts.push_back(V(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    const int parent = doc.Add("Parent", 3);
    doc.Node(parent).pnts = pnts;
    doc.Node(parent).faces = faces;
    scene.SyncAll();
    doc.Obj(parent).ConnectOpt();
    // Without an object frame the parent takes no boolean of the wall.
    doc.Obj(parent).m_obj_cs = std::make_unique<CSys<double>>();
    doc.Obj(parent).m_obj_cs->SetIdentity();
    Wrap& wrap = scene.WrapOf(parent).ObjM();
    ASSERT_TRUE(BuildObjMesh(doc.Obj(parent), wrap, pnts, faces));
    QuadElem& sink = doc.Obj(parent).m_sink;
    const double before = SinkOutVolume(sink);
    ASSERT_NEAR(std::fabs(before), 1, 1e-9);
    sink.BeginBuild(wrap);
    w.wall.WriteModifier(wrap, 1e-4);
    ASSERT_TRUE(sink.BuildEnd());
    EXPECT_NEAR(SinkOutVolume(sink) / before, 0.8, 1e-6);
}

// While its chain is shown: the segment lengths and the height by
// "ShowDist", the inner corner's angle by "ShowAng"; "ShowId" changes
// nothing.
TEST(WallObj, DrawsLengthsAndAnglesByItsSwitches)
{
    Wall w({V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)});
    FakeDoc doc;
    TestScene scene{doc};
    RecordingViewport& vp = scene.View();
    vp.SetTopView(0.01, ActiveBox(-10, -10, 10, 10));
    const auto draw = [&](int dist, int ang, int id) {
        w.wall.DataM().ShowDistM().m_value = dist;
        w.wall.DataM().ShowAngM().m_value = ang;
        w.wall.DataM().ShowIdM().m_value = id;
        vp.Clear();
        w.wall.Draw(vp, scene);
        return std::make_pair(vp.texts.size(), vp.lines2d.size());
    };
    const auto plain = draw(0, 0, 0);
    EXPECT_EQ(draw(0, 0, 1), plain);
    const auto dist = draw(1, 0, 0);
    const auto ang = draw(0, 1, 0);
    EXPECT_GE(dist.first, plain.first + 2);
    EXPECT_GE(ang.first, plain.first + 1);
    EXPECT_EQ(draw(1, 1, 1).first, dist.first + ang.first - plain.first);
}

TEST(WallObj, LegacyRecordsByNameKeyAndVersion)
{
    Module();
    WallObj wall;
    const double max = 1e308;
    const struct {
        const char* name;
        std::uint64_t key;
        int at_5_5;
    } cases[] = {
        {"Height", CellKey::StringCell, -1},
        {"Height", CellKey::DistCell, 5},
        {"RightSurf", CellKey::StringCell, 3},
        {"ParentName", CellKey::StringCell, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(wall.FindLegacyTagKey(c.name, c.key, 5.5, max), c.at_5_5);
        EXPECT_EQ(wall.FindLegacyTagKey(c.name, c.key, 5.6, max), -1);
    }
    EXPECT_EQ(wall.FindLegacyTag("Pan", 5.5103, max), 1);
    EXPECT_EQ(wall.FindLegacyTag("CustSurf", 2018.1, max), -1);

    SObject<LegacyTag> holder;
    wall.AllocLegacyTag(5, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_EQ(holder->TargetVersion(), 2018.1);
    EXPECT_STREQ(holder->TagPathC().Text().String(),
                 "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->Height(c192119123276a27)");
}

} // namespace WallObj_test
