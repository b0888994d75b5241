#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/WinDoor.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "testing/CutSinkTesting.h"
#include "testing/PolysTesting.h"
#include "testing/QuadElemTesting.h"
#include "testing/Shape3DTesting.h"

namespace WinDoor_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

constexpr double kTol = 1e-6;

// A sink whose element e carries material 10 + e: the wall's faces name
// their materials through their element indexes.
class MatSink : public TestQuadElem {
public:
    int ElemMatI(int elemI) const override { return 10 + elemI; }
};

// Directed edges by rounded end positions: a closed mesh runs each edge
// once each way.
bool IsClosed(const Polys& mesh)
{
    using Key = std::tuple<long, long, long>;
    auto key = [](const V& p) {
        return Key(std::lround(p.x * 1e6), std::lround(p.y * 1e6), std::lround(p.z * 1e6));
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        for (int k = 0; k < pol->Count(); k++)
            edges[{key(pol->PntPos(k)), key(pol->PntPos((k + 1) % pol->Count()))}]++;
    }
    for (const auto& [e, n] : edges) {
        const auto twin = edges.find({e.second, e.first});
        if (n != 1 || twin == edges.end() || twin->second != 1)
            return false;
    }
    return !edges.empty();
}

// A 4 x 2.5 wall 0.3 thick, its front face z = 0 (element 0, facing +z) and
// its back face z = -0.3 (element 1); a casement window; the rectangle
// tool's corner module; a 1 x 1 opening at (1, 0.5) on the front face.
struct Rig {
    Rig() : wall(GObj::GObjComplete(&sink)), builder(&sink)
    {
        BuildCasement(*shape);
        Polys mesh(&sink);
        AddMeshPols(mesh, BoxPts({0, 0, -0.3}, {4, 2.5, 0}), kBoxFaces);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            mesh.m_pols.GetM(p).Attr1 = p == 0 ? 1 : p == 1 ? 0 : 2;
        wall->m_volumes.AddCutEdg(mesh, 0, 1, nullptr);
        builder.m_drillMode = 1;
        builder.m_wall = wall.get();
        builder.m_corn = &tool.CornM();
        shapes.AddItemToArray(&*shape, 3);
        shapes.AddItemToArray(nullptr, 3);
        shapes.AddItemToArray(nullptr, 3);
        builder.m_shapes = &shapes;
        builder.m_offsets = offsets;
        builder.m_rots = rots;
        frame = CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 2), V(1, 0.5, 0));
    }

    bool Drill() { return builder.DrillWall(drill, frame, kTol); }

    TestShape shape{3};
    MatSink sink;
    std::unique_ptr<GObj> wall;
    RectTool tool;
    WinDoor builder;
    DynamicArray<Shape3D*> shapes;
    double offsets[3] = {0, 0, 0};
    std::int32_t rots[3] = {0, 0, 0};
    CSys<double> frame;
    SObject<Polys> drill;
};

// The z values of the drill body's polygons that carry material mat.
std::vector<double> ZOfMaterial(const Polys& mesh, int mat)
{
    std::vector<double> out;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        if (pol.Attr3 != mat)
            continue;
        for (int k = 0; k < pol.Count(); k++)
            out.push_back(pol.PntPos(k).z);
    }
    return out;
}

} // namespace

// No shape in any layer: nothing probed, drilled or placed.
TEST(WinDoor, NullShapesDoNothing)
{
    Rig r;
    r.shapes.GetM(0) = nullptr;
    EXPECT_FALSE(r.Drill());
    EXPECT_EQ(r.builder.m_drillPnts.Count(), 0);
    EXPECT_TRUE(r.drill.IsEmpty());
    EXPECT_EQ(r.builder.m_polys.m_pols.Count(), 0);
}

// The probes find the face the opening sits on, the face they leave by and
// the depth; the drill body is a closed, outward prism through the wall in
// the front face's material, and the shape fills the opening.
TEST(WinDoor, DrillsThroughTheWallBehindTheOpening)
{
    Rig r;
    ASSERT_TRUE(r.Drill());
    EXPECT_NEAR(r.builder.m_depth, 0.3, 1e-12);
    EXPECT_EQ(r.builder.m_frontVol, 0);
    EXPECT_EQ(r.builder.m_frontPol, 1);
    EXPECT_EQ(r.builder.m_backPol, 0);
    EXPECT_EQ(r.builder.m_drillPnts.Count(), 4);
    ASSERT_TRUE(r.drill.IsObj());
    const Polys& body = r.drill.Obj();
    EXPECT_TRUE(IsClosed(body));
    EXPECT_NEAR(SignedVolume(body), 0.3, 1e-9);
    for (int p = 0; p < body.m_pols.Count(); p++)
        EXPECT_EQ(body.m_pols.Get(p).Attr3, 10);
    // The casement at its own depth of 0.06 behind the opening plane.
    const Polys& mesh = r.builder.m_polys;
    EXPECT_TRUE(IsClosed(mesh));
    EXPECT_NEAR(SignedVolume(mesh), 0.06, 1e-9);
    EXPECT_FALSE(r.builder.m_corn.Obj().m_leftCornPossible);
}

// Off still measures the depth but drills nothing; User takes its own depth
// whatever the wall; a wall without volumes gives depth 0 and no body. An
// opening on the back face, facing into the wall, leaves through the face it
// sits on (at a distance of rounding noise, which once made a body of no
// depth that tore the wall open): nothing behind it, no body; nor for a
// typed depth within the tolerance.
TEST(WinDoor, DrillModesAndMissingWall)
{
    struct Case {
        int mode;
        double user;
        bool volumes;
        double z;
        double depth;
        bool body;
    } cases[] = {{0, 0, true, 0, 0.3, false},         {1, 0, true, 0, 0.3, true},
                 {2, 0.5, true, 0, 0.5, true},        {1, 0, false, 0, 0, false},
                 {1, 0, true, -0.3, 0, false},        {1, 0, true, -0.3 + 3e-17, 0, false},
                 {2, kTol / 2, true, 0, kTol / 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.z << " " << c.user);
        Rig r;
        r.builder.m_drillMode = c.mode;
        r.builder.m_drillDepth = c.user;
        r.frame.m_o.z = c.z;
        if (!c.volumes)
            r.wall->m_volumes.Free();
        ASSERT_TRUE(r.Drill());
        EXPECT_NEAR(r.builder.m_depth, c.depth, 1e-12);
        EXPECT_EQ(r.drill.IsObj(), c.body);
        if (c.body) {
            EXPECT_NEAR(SignedVolume(r.drill.Obj()), c.depth, 1e-9);
        }
        EXPECT_GT(r.builder.m_polys.m_pols.Count(), 0);
    }
}

// A shape set back into the wall: the body's sides carry the front material
// down to the shape's plane and the back material beyond, and the body stays
// one closed solid; the shape moves back by the offset.
TEST(WinDoor, NegativeOffsetSplitsTheSidesAtTheShape)
{
    Rig r;
    r.offsets[0] = -0.05;
    ASSERT_TRUE(r.Drill());
    const Polys& body = r.drill.Obj();
    EXPECT_TRUE(IsClosed(body));
    EXPECT_NEAR(SignedVolume(body), 0.3, 1e-9);
    for (double z : ZOfMaterial(body, 10))
        EXPECT_GE(z, -0.05 - 1e-9);
    const std::vector<double> back = ZOfMaterial(body, 11);
    ASSERT_FALSE(back.empty());
    for (double z : back)
        EXPECT_LE(z, -0.05 + 1e-9);
    BBox<double> box;
    r.builder.m_polys.CalcBox(box);
    EXPECT_NEAR(box.m_max.z, -0.05, 1e-9);
    EXPECT_NEAR(box.m_min.z, -0.11, 1e-9);
}

// One quarter turn: the outline point (0.2, 0, 0) probes at unit (1, 0.2, 0),
// and a shape's corner near unit (0, 0) lands at the opening's lower right.
TEST(WinDoor, QuarterTurnTurnsOutlineAndShape)
{
    Rig r;
    Shape3D& s = *r.shape;
    ClearPolygonSet(s.m_polys);
    AddBox(s.m_polys, V(0, 0, -1), V(0.2, 0.2, 0));
    s.m_outline.Reset();
    for (const V& p : {V(0.2, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0.2, 0, 0)})
        s.m_outline.AddItemToArray(p, 5);
    r.frame = CSys<double>(V(2, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 0.5, 0));
    r.rots[0] = 1;
    ASSERT_TRUE(r.Drill());
    ExpectVec(r.builder.m_unitPnts.Get(0), V(1, 0.2, 0));
    ExpectVec(r.builder.m_drillPnts.Get(0), V(3, 0.7, 0));
    BBox<double> box;
    r.builder.m_polys.CalcBox(box);
    ExpectVec(box.m_min, V(3 - 0.4, 0.5, -0.06));
    ExpectVec(box.m_max, V(3, 0.7, 0));
}

// An opening against the wall's end at x = 0: the left side finds the end
// face across the front face's edge (a convex fold, 3 pi / 2), and with the
// left corner on the left drill points bend into the mitre (-1, 0, 1); the
// right side, away from any edge, finds nothing.
TEST(WinDoor, WallEndIsALeftCorner)
{
    for (const bool bend : {false, true}) {
        SCOPED_TRACE(bend);
        Rig r;
        r.tool.EnableCorn();
        r.tool.CornM().EnabledM().m_value = 1;
        r.tool.CornM().LeftCornM().m_value = bend ? 1 : 0;
        r.frame.m_o = V(0, 0.5, 0);
        ASSERT_TRUE(r.Drill());
        EXPECT_TRUE(r.builder.m_corn.Obj().m_leftCornPossible);
        EXPECT_FALSE(r.builder.m_corn.Obj().m_rightCornPossible);
        EXPECT_NEAR(r.builder.m_leftAngle, 1.5 * M_PI, 1e-9);
        EXPECT_EQ(r.builder.m_rightAngle, 0);
        BBox<double> box;
        r.drill.Obj().CalcBox(box);
        EXPECT_NEAR(box.m_min.x, 0, 1e-9);
        // The bent side meets the back face 0.3 further in.
        bool moved = false;
        const Points<double>& pnts = r.drill.Obj().m_pnts;
        for (int i = 0; i < pnts.Count(); i++) {
            const V& p = pnts.PntsArray().Get(i).m_pos;
            if (std::fabs(p.z + 0.3) < 1e-9 && std::fabs(p.x - 0.3) < 1e-9)
                moved = true;
        }
        EXPECT_EQ(moved, bend);
        EXPECT_TRUE(IsClosed(r.drill.Obj()));
    }
}

// The opening's plane 0.05 inside the wall (its width typed wider): the
// probes leave through the front face, parallel to the back one they leave
// through the other way, so the drill begins at that face and goes through.
TEST(WinDoor, APlaneInsideTheWallBeginsTheDrillAtItsFace)
{
    Rig r;
    r.frame.m_o = V(1, 0.5, -0.05);
    ASSERT_TRUE(r.Drill());
    EXPECT_NEAR(r.builder.m_ahead, 0.05, 1e-12);
    EXPECT_NEAR(r.builder.m_depth, 0.25, 1e-12);
    BBox<double> box;
    r.drill.Obj().CalcBox(box);
    EXPECT_GE(box.m_max.z, 0.0);
    EXPECT_LE(box.m_min.z, -0.3);
}

// The body is flush with both wall faces: cut out of the wall it leaves a
// closed wall with exactly the opening removed, with or without a set-back
// shape.
TEST(WinDoor, TheBodyCutsTheOpeningOutOfTheWall)
{
    for (const double offset : {0.0, -0.05}) {
        SCOPED_TRACE(offset);
        Rig r;
        r.offsets[0] = offset;
        ASSERT_TRUE(r.Drill());
        Polys cut(&r.sink);
        r.wall->m_volumes.CutPolysByEdges(cut, nullptr, r.drill.Obj(), nullptr, 2, kTol);
        EXPECT_TRUE(IsClosed(cut));
        EXPECT_NEAR(SignedVolume(cut), 4 * 2.5 * 0.3 - 0.3, 1e-9);
    }
}

// Typed extremes of offset, user depth and opening size: the builder stops
// nowhere and writes no coordinate that is not finite; what would overflow
// is left empty with a note.
TEST(WinDoor, ExtremeValuesGiveFiniteMeshes)
{
    const double big = std::numeric_limits<double>::max();
    struct Case {
        double offset, depth, width;
        int mode;
    } cases[] = {{-big, 0, 1, 1},  {big, 0, 1, 1},   {0, big, 1, 2},    {-0.05, -1, 1, 2},
                 {0, 0, 1e-12, 1}, {0, 0, 1e300, 1}, {-1e-300, 0.3, 1, 2}};
    auto finite = [](const Polys& mesh) {
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const V& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.depth << " " << c.width);
        Rig r;
        ClearBuildingNotes();
        r.tool.EnableCorn();
        r.tool.CornM().EnabledM().m_value = 1;
        r.tool.CornM().LeftCornM().m_value = 1;
        r.frame.m_o = V(0, 0.5, 0);
        r.frame.m_i = V(c.width, 0, 0);
        r.offsets[0] = c.offset;
        r.builder.m_drillMode = c.mode;
        r.builder.m_drillDepth = c.depth;
        ASSERT_TRUE(r.Drill());
        EXPECT_TRUE(finite(r.builder.m_polys));
        EXPECT_EQ(r.builder.m_polys.m_pols.Count() == 0, !BuildingNotes().empty());
        if (r.drill.IsObj()) {
            EXPECT_TRUE(finite(r.drill.Obj()));
        }
    }
}

} // namespace WinDoor_test
