#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/LibFolderTesting.h"
#include "testing/PolysTesting.h"
#include "testing/PreviewLibTesting.h"
#include "testing/Shape3DTesting.h"

namespace ShingleRoof_test {

namespace {

using V3 = Vec3<double>;
using orbak_testing::TestShape;

constexpr double kTol = 1.5873015873015873e-6;

struct RoofMesh {
    std::vector<V3> pnts;
    std::vector<std::vector<int>> faces;
};

void Fill(Polys& mesh, const RoofMesh& shape)
{
    for (const V3& p : shape.pnts)
        mesh.m_pnts.AddPnt(p);
    for (const auto& f : shape.faces) {
        DynamicArray<int> loop;
        for (int i : f)
            loop.AddItemToArray(i, 4);
        EXPECT_TRUE(mesh.AddPolFromIndexes(loop, 4));
    }
}

// The closed gable roof over the unit square, 45 degrees, ridge along x at
// y = 0.5, every face outward.
RoofMesh GableRoof()
{
    return {{V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), V3(0, 0.5, 0.5), V3(1, 0.5, 0.5)},
            {{0, 1, 5, 4}, {2, 3, 4, 5}, {0, 4, 3}, {1, 2, 5}, {0, 3, 2, 1}}};
}

// The closed hip roof over 2 x 1, its ridge from (0.5, 0.5) to (1.5, 0.5)
// at height 0.5.
RoofMesh HipRoof()
{
    return {{V3(0, 0, 0), V3(2, 0, 0), V3(2, 1, 0), V3(0, 1, 0), V3(0.5, 0.5, 0.5), V3(1.5, 0.5, 0.5)},
            {{0, 1, 5, 4}, {2, 3, 4, 5}, {3, 0, 4}, {1, 2, 5}, {0, 3, 2, 1}}};
}

// The inner corner of an L roof: z = max(x, y) over the unit square, two
// faces folding inward along the diagonal.
RoofMesh Valley()
{
    return {{V3(0, 0, 0), V3(1, 0, 1), V3(1, 1, 1), V3(0, 1, 1)}, {{0, 1, 2}, {0, 2, 3}}};
}

// One unit face tilted up from level about the x axis by angle.
RoofMesh Tilted(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {{V3(0, 0, 0), V3(1, 0, 0), V3(1, c, s), V3(0, c, s)}, {{0, 1, 2, 3}}};
}

// A closed box: a level top and four walls.
RoofMesh FlatBox()
{
    return {{V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(1, 1, 0), V3(0, 0, 1), V3(1, 0, 1), V3(0, 1, 1),
             V3(1, 1, 1)},
            {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
}

// Two walls of a box and nothing else.
RoofMesh Walls()
{
    return {{V3(0, 0, 0), V3(1, 0, 0), V3(1, 0, 1), V3(0, 0, 1), V3(1, 1, 0), V3(1, 1, 1)},
            {{0, 1, 2, 3}, {1, 4, 5, 2}}};
}

CSys<double> Up()
{
    CSys<double> cs;
    cs.SetIdentity();
    return cs;
}

// A shingle shape: a box over the unit cube at dims, of the given kind.
struct BoxShape {
    BoxShape(const V3& dims, int kind) : s(7, dims)
    {
        s->m_shape_type_index = kind;
        orbak_testing::AddBox(s->m_polys, V3(0, 0, 0), V3(1, 1, 1));
    }
    Shape3D* P() { return s.shape.get(); }
    TestShape s;
};

// A roof on its own sink with the meshes as its input.
struct Layout {
    explicit Layout(std::initializer_list<RoofMesh> meshes)
    {
        for (const RoofMesh& m : meshes) {
            Polys mesh(&sink);
            Fill(mesh, m);
            roof.m_volumes.AddCutEdg(mesh, 1, 1, nullptr);
        }
    }
    void Lay(const ShinglesPreset& preset, const ShingleShapeSet& shapes)
    {
        roof.LayShingles(out, Up(), preset, shapes, kTol);
    }

    // The roof needs the module's cell table.
    bool started = (orbak_testing::Module(), true);
    GxElements sink;
    ShingleRoof roof{&sink};
    Polys out{&sink};
};

ShinglesPreset Preset()
{
    return ShinglesPreset(10);
}

// The roof parts of a mesh, for the edge and face records.
struct Parts {
    explicit Parts(const RoofMesh& m) : mesh(&sink)
    {
        Fill(mesh, m);
        ok = ShingleRoof::AllocRoofParts(parts, mesh, Up(), kTol);
    }
    std::vector<RoofEdge*> OfKind(int kind)
    {
        std::vector<RoofEdge*> out;
        for (int e = 0; e < parts.m_edges.Count(); e++)
            if (parts.m_edges.Get(e).m_kind == kind)
                out.push_back(&parts.m_edges.GetM(e));
        return out;
    }

    GxElements sink;
    Polys mesh;
    ShingleRoofParts parts;
    bool ok = false;
};

} // namespace

TEST(ShingleRoof, GableRoofIsCoveredByClosedUncutBoxes)
{
    BoxShape box(V3(0.25, 0.25, 0.02), 0);
    ShingleShapeSet shapes;
    shapes.m_shingle = box.P();
    // Per face W = 1, H = sqrt(0.5): four columns, then three rows (overlap
    // 0.021447) or, with a row overlap of 0.05, four (0.097631).
    const struct {
        double overlay_y;
        int boxes;
    } cases[] = {{0, 24}, {0.05, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay_y);
        Layout lay({GableRoof()});
        ShinglesPreset preset = Preset();
        preset.m_overlay_y = c.overlay_y;
        lay.Lay(preset, shapes);
        EXPECT_EQ(lay.out.m_pnts.Count(), 8 * c.boxes);
        EXPECT_EQ(lay.out.m_pols.Count(), 6 * c.boxes);
        const orbak_testing::MeshTopologyInfo topo = orbak_testing::MeshTopology(lay.out);
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2 * c.boxes);
        EXPECT_NEAR(orbak_testing::SignedVolume(lay.out), c.boxes * 0.25 * 0.25 * 0.02, 1e-9);
        for (int i = 0; i < lay.out.m_pnts.Count(); i++) {
            const V3 p = lay.out.m_pnts.PntsArray().Get(i).m_pos;
            EXPECT_TRUE(p.x > -0.03 && p.x < 1.03 && p.y > -0.03 && p.y < 1.03 && p.z > -0.03 && p.z < 0.53);
        }
    }
}

TEST(ShingleRoof, ShapesCrossingTheOutlineAreCutToIt)
{
    // A unit face, columns 0.3 apart: the last column reaches past the side
    // and is cut there, or at the side moved out by "OverhangX".
    BoxShape box(V3(0.3, 0.25, 0.02), 0);
    ShingleShapeSet shapes;
    shapes.m_shingle = box.P();
    for (const double overhang : {0.0, 0.05}) {
        SCOPED_TRACE(overhang);
        Layout lay({Tilted(0.5)});
        ShinglesPreset preset = Preset();
        preset.m_overhang_x = overhang;
        lay.Lay(preset, shapes);
        const orbak_testing::MeshTopologyInfo topo = orbak_testing::MeshTopology(lay.out);
        EXPECT_TRUE(topo.closed);
        EXPECT_EQ(topo.euler, 2 * 16);
        // The prism is grown by 10 tol: the right side is cut there.
        EXPECT_NEAR(orbak_testing::SignedVolume(lay.out), (1 + 2 * overhang + 10 * kTol) * 1 * 0.02, 1e-9);
        for (int p = 0; p < lay.out.m_pols.Count(); p++)
            for (int k = 0; k < lay.out.m_pols.Get(p).Count(); k++) {
                const double x = lay.out.m_pols.Get(p).PntPos(k).x;
                EXPECT_TRUE(x > -overhang - 11 * kTol && x < 1 + overhang + 11 * kTol) << x;
            }
    }
}

TEST(ShingleRoof, OnlyFacesBetweenLevelAndWallAreCovered)
{
    BoxShape box(V3(0.25, 0.25, 0.02), 0);
    ShingleShapeSet shapes;
    shapes.m_shingle = box.P();
    const struct {
        const char* name;
        RoofMesh mesh;
        bool covered;
    } cases[] = {
        {"flat roof", FlatBox(), false},
        {"walls", Walls(), false},
        {"0.0005 rad", Tilted(0.0005), false},
        {"0.002 rad", Tilted(0.002), true},
        {"no points", RoofMesh{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout lay({c.mesh});
        lay.Lay(Preset(), shapes);
        EXPECT_EQ(lay.out.m_pols.Count() > 0, c.covered);
    }
}

TEST(ShingleRoof, AFullSinkLaysNothing)
{
    BoxShape box(V3(0.25, 0.25, 0.02), 0);
    ShingleShapeSet shapes;
    shapes.m_shingle = box.P();
    for (const int elems : {4096, 4097}) {
        SCOPED_TRACE(elems);
        Layout lay({GableRoof()});
        for (int i = 0; i < elems; i++)
            lay.sink.m_elem_pnt.AddNew(64);
        lay.Lay(Preset(), shapes);
        EXPECT_EQ(lay.out.m_pols.Count() > 0, elems == 4096);
    }
}

TEST(ShingleRoof, EdgeKindsFollowTheFacesThatShareThem)
{
    {
        SCOPED_TRACE("hip");
        Parts p(HipRoof());
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.parts.m_polygons.Count(), 4);
        // Each shared edge once: a ridge, four hips, four eaves.
        EXPECT_EQ(p.parts.m_edges.Count(), 9);
        ASSERT_EQ(p.OfKind(kRoofEdgRidge).size(), 1u);
        EXPECT_FALSE(p.OfKind(kRoofEdgRidge)[0]->m_sloped);
        ASSERT_EQ(p.OfKind(kRoofEdgSlope).size(), 4u);
        for (const RoofEdge* hip : p.OfKind(kRoofEdgSlope)) {
            EXPECT_TRUE(hip->m_sloped);
            EXPECT_DOUBLE_EQ(hip->m_start.z, 0.5);
            EXPECT_DOUBLE_EQ(hip->m_end.z, 0);
            EXPECT_LT(hip->m_dir.z, 0);
            EXPECT_EQ(hip->m_edgUp, V3(0, 0, 1));
        }
        EXPECT_EQ(p.OfKind(kRoofEdgPlain).size(), 4u);
        // The ridge's two ends each join it and two hips.
        EXPECT_EQ(p.parts.m_pointEdges.Get(4).Count(), 3);
        EXPECT_EQ(p.parts.m_pointEdges.Get(0).Count(), 1);
    }
    {
        SCOPED_TRACE("gable");
        Parts p(GableRoof());
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.OfKind(kRoofEdgRidge).size(), 1u);
        const size_t barges = p.OfKind(kRoofEdgBargeLeft).size() + p.OfKind(kRoofEdgBargeRight).size();
        EXPECT_EQ(barges, 4u);
        EXPECT_EQ(p.OfKind(kRoofEdgBargeLeft).size(), 2u);
        for (int k : {kRoofEdgBargeLeft, kRoofEdgBargeRight})
            for (const RoofEdge* e : p.OfKind(k)) {
                EXPECT_TRUE(e->m_sloped);
                EXPECT_DOUBLE_EQ(e->m_end.z, 0);
            }
        EXPECT_EQ(p.OfKind(kRoofEdgPlain).size(), 2u);
        // Every face has a free left and right side, its eaves at the bottom
        // and the ridge at the top.
        for (int r = 0; r < p.parts.m_polygons.Count(); r++) {
            const RoofPolygon& rp = p.parts.m_polygons.Get(r);
            EXPECT_TRUE(rp.IsFreeLeft());
            EXPECT_TRUE(rp.IsFreeRight());
            ASSERT_EQ(rp.m_bottomEdgs.Count(), 1);
            ASSERT_EQ(rp.m_topEdgs.Count(), 1);
            EXPECT_EQ(rp.m_edgFlags.Get(rp.m_bottomEdgs.Get(0)), kRoofEdgFree | kRoofEdgBottom);
            EXPECT_EQ(rp.m_edgFlags.Get(rp.m_topEdgs.Get(0)), kRoofEdgTop);
            EXPECT_NEAR(rp.m_slope, M_PI / 4, 1e-12);
        }
    }
    {
        SCOPED_TRACE("valley");
        Parts p(Valley());
        ASSERT_TRUE(p.ok);
        // Unregistered, the fold is met again from the second face.
        ASSERT_EQ(p.OfKind(kRoofEdgFold).size(), 2u);
        const RoofEdge& fold = *p.OfKind(kRoofEdgFold)[0];
        EXPECT_EQ(p.OfKind(kRoofEdgFold)[1]->m_startI, fold.m_startI);
        EXPECT_EQ(p.OfKind(kRoofEdgFold)[1]->m_endI, fold.m_endI);
        for (int r = 0; r < p.parts.m_polygons.Count(); r++) {
            const RoofPolygon& rp = p.parts.m_polygons.Get(r);
            int valleys = 0;
            for (int e = 0; e < rp.OutlineCount(); e++) {
                const int a = rp.OutlinePnt(e);
                const int b = rp.OutlinePnt((e + 1) % rp.OutlineCount());
                const bool on = (a == fold.m_startI && b == fold.m_endI) || (a == fold.m_endI && b == fold.m_startI);
                EXPECT_EQ((rp.m_edgFlags.Get(e) & kRoofEdgValley) != 0, on);
                valleys += on;
            }
            EXPECT_EQ(valleys, 1);
        }
        // No point lists it.
        for (int i = 0; i < p.parts.m_pointEdges.Count(); i++)
            for (int k = 0; k < p.parts.m_pointEdges.Get(i).Count(); k++)
                EXPECT_NE(p.parts.m_edges.Get(p.parts.m_pointEdges.Get(i).Get(k)).m_kind, kRoofEdgFold);
    }
}

namespace {

// A field shape 0.5 x 0.25 and side shapes 0.3 wide: alone, with both
// sides, with one.
struct FieldShapes {
    FieldShapes()
    {
        for (ShingleShapeSet* s : {&plain, &sides, &leftOnly, &rightOnly})
            s->m_shingle = shingle.P();
        sides.m_left = leftOnly.m_left = left.P();
        sides.m_right = rightOnly.m_right = right.P();
    }
    BoxShape shingle{V3(0.5, 0.25, 0.02), 0};
    BoxShape left{V3(0.3, 0.25, 0.02), 1};
    BoxShape right{V3(0.3, 0.25, 0.02), 2};
    ShingleShapeSet plain;
    ShingleShapeSet sides;
    ShingleShapeSet leftOnly;
    ShingleShapeSet rightOnly;
};

} // namespace

TEST(ShingleRoof, FieldColumnsAndRows)
{
    // W = 2, H = 1.
    FieldShapes f;
    const ShingleShapeSet& plain = f.plain;
    const ShingleShapeSet& sides = f.sides;
    const double r = 2 / 2.1;
    const struct {
        const char* name;
        const ShingleShapeSet* shapes;
        bool freeSides;
        std::uint32_t flags;
        double drift;
        std::vector<double> cols;
        double sx;
        double oxp;
    } cases[] = {
        {"plain", &plain, true, 0, 0, {0, 0.5, 1, 1.5}, 1, 0},
        {"side shapes, shared sides", &sides, false, 0, 0, {0, 0.5, 1, 1.5}, 1, 0},
        {"side shapes", &sides, true, 0, 0, {0, 0.275, 0.75, 1.225, 1.7}, 1, 0.025},
        {"side shapes, scaling", &sides, true, 1, 0, {0, 0.3 * r, 0.8 * r, 1.3 * r, 1.8 * r}, r, 0},
        {"drift", &sides, true, 0, 0.5, {-0.5, 0, 0.5, 1, 1.5}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShinglesPreset preset = Preset();
        preset.m_flags = c.flags;
        preset.m_drift_x = c.drift;
        DynamicArray<double> cols;
        double sx = 0;
        double oxp = 0;
        ASSERT_TRUE(RoofPolygon::CalcFieldColumns(cols, sx, oxp, 2, *c.shapes, c.freeSides, c.freeSides, preset));
        ASSERT_EQ(cols.Count(), static_cast<int>(c.cols.size()));
        for (int i = 0; i < cols.Count(); i++)
            EXPECT_NEAR(cols.Get(i), c.cols[i], 1e-12) << i;
        EXPECT_NEAR(sx, c.sx, 1e-15);
        EXPECT_NEAR(oxp, c.oxp, 1e-15);
    }
    // Right side only: the right shape ends at W.
    {
        DynamicArray<double> cols;
        double sx = 0;
        double oxp = 0;
        ASSERT_TRUE(RoofPolygon::CalcFieldColumns(cols, sx, oxp, 2, f.rightOnly, false, true, Preset()));
        EXPECT_NEAR(cols.Get(cols.LastI()) + 0.3, 2, 1e-12);
        EXPECT_NEAR(cols.Get(1) - cols.Get(0), 0.5, 1e-12);
    }

    const struct {
        const char* name;
        std::uint32_t flags;
        double overlay;
        double H;
        std::vector<double> rows;
        double sy;
        double oyp;
    } rowCases[] = {
        {"fitted", 0, 0, 1, {0, 0.25, 0.5, 0.75}, 1, 0},
        {"fitted overlap", 0, 0, std::sqrt(0.5), {0, 0.25 - 0.02144660940672627, 0.5 - 2 * 0.02144660940672627}, 1,
         0.02144660940672627},
        {"one row", 0, 0, 0.2, {0}, 1, 0},
        {"fixed overlay", 2, 0.05, 1, {0, 0.2, 0.4, 0.6, 0.8}, 1, 0.05},
        {"scaling", 1, 0.05, 1, {0, 0.19, 0.38, 0.57, 0.76}, 0.96, 0.05},
        {"scaling stretches", 1, 0, 0.9, {0, 0.225, 0.45, 0.675}, 0.9, 0},
    };
    for (const auto& c : rowCases) {
        SCOPED_TRACE(c.name);
        ShinglesPreset preset = Preset();
        preset.m_flags = c.flags;
        preset.m_overlay_y = c.overlay;
        DynamicArray<double> rows;
        double sy = 0;
        double oyp = 0;
        ASSERT_TRUE(RoofPolygon::CalcFieldRows(rows, sy, oyp, c.H, 0.25, preset));
        ASSERT_EQ(rows.Count(), static_cast<int>(c.rows.size()));
        for (int i = 0; i < rows.Count(); i++)
            EXPECT_NEAR(rows.Get(i), c.rows[i], 1e-12) << i;
        EXPECT_NEAR(sy, c.sy, 1e-15);
        EXPECT_NEAR(oyp, c.oyp, 1e-15);
    }
}

TEST(ShingleRoof, FieldsWithoutAdvanceHaveNoColumns)
{
    FieldShapes f;
    const struct {
        const char* name;
        const ShingleShapeSet* shapes;
        double W;
        double overlay;
    } cases[] = {
        {"both sides, step 0", &f.sides, 2, 0.5},
        {"both sides, N = -1", &f.sides, 0.1, 0},
        {"left side, step below 0", &f.leftOnly, 2, 0.6},
        {"right side, step 0", &f.rightOnly, 2, 0.5},
        {"plain, step 0", &f.plain, 2, 0.5},
        {"plain, a million columns", &f.plain, 2, 0.5 - 2e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShinglesPreset preset = Preset();
        preset.m_overlay_x = c.overlay;
        DynamicArray<double> cols;
        double sx = 0;
        double oxp = 0;
        EXPECT_FALSE(RoofPolygon::CalcFieldColumns(cols, sx, oxp, c.W, *c.shapes, true, true, preset));
        EXPECT_LE(cols.Count(), 10001);
    }
}

// A row, a column or a run beyond the limit lays nothing, and the build's
// note names its count and the limit, once however often it is weighed.
TEST(ShingleRoof, CountsBeyondTheLimitAreNotedWithTheLimit)
{
    const char* const limit = " shapes is beyond the limit of 10000 a row or run; none laid there";
    FieldShapes f;
    ClearBuildingNotes();
    ShinglesPreset preset = Preset();
    // A step of 1/4096 over 10011/4096: 10011 columns.
    preset.m_overlay_x = 0.5 - 1.0 / 4096;
    DynamicArray<double> cols;
    double sx = 0;
    double oxp = 0;
    for (int pass = 0; pass < 2; pass++)
        EXPECT_FALSE(RoofPolygon::CalcFieldColumns(cols, sx, oxp, 10011.0 / 4096, f.plain, false, false, preset));
    DynamicArray<double> rows;
    double sy = 0;
    double oyp = 0;
    preset.m_overlay_y = 0.25 - 1.0 / 4096;
    EXPECT_FALSE(RoofPolygon::CalcFieldRows(rows, sy, oyp, 20000.0 / 4096 + preset.m_overlay_y, 0.25, preset));
    double v = 0;
    double ap = 0;
    EXPECT_EQ(RoofEdge::CalcRun(1e6, 0.5, 0.4, false, v, ap), 0);
    EXPECT_EQ(BuildingNotes(), (std::vector<std::string>{std::string("a row of 10011") + limit,
                                                         std::string("a column of 20000") + limit,
                                                         std::string("a run of 1e+07") + limit}));
    ClearBuildingNotes();
}

TEST(ShingleRoof, RunCountAndSpacing)
{
    const struct {
        const char* name;
        double L;
        double m;
        double a;
        bool scaling;
        int N;
        double v;
        double ap;
    } cases[] = {
        {"adjusted overlap", 2, 0.5, 0.1, false, 5, 1, 0.125},
        {"scaling", 2, 0.5, 0.1, true, 5, 0.96, 0.1},
        {"shorter than one", 0.3, 0.5, 0.1, false, 1, 1, 0.1},
        {"no longer than the overlap", 0.1, 0.5, 0.1, false, 0, 1, 0.1},
        {"no advance", 2, 0.1, 0.1, false, 0, 1, 0.1},
        {"too many", 1e6, 0.5, 0.4, false, 0, 1, 0.4},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.5, 0.1, false, 0, 1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double v = 0;
        double ap = 0;
        EXPECT_EQ(RoofEdge::CalcRun(c.L, c.m, c.a, c.scaling, v, ap), c.N);
        EXPECT_NEAR(v, c.v, 1e-15);
        EXPECT_NEAR(ap, c.ap, 1e-15);
    }
    // The step D(k + 1) - D(k) = m v - a'.
    double v = 0;
    double ap = 0;
    RoofEdge::CalcRun(2, 0.5, 0.1, false, v, ap);
    EXPECT_NEAR(0.5 * v - ap, 0.375, 1e-15);
    RoofEdge::CalcRun(2, 0.5, 0.1, true, v, ap);
    EXPECT_NEAR(0.5 * v - ap, 0.38, 1e-15);
}

TEST(ShingleRoof, RunsLieAlongTheirEdges)
{
    BoxShape top(V3(0.2, 0.25, 0.05), 3);
    BoxShape barge(V3(0.1, 0.25, 0.02), 8);
    {
        SCOPED_TRACE("ridge");
        Layout lay({GableRoof()});
        ShingleShapeSet shapes;
        shapes.m_top = top.P();
        lay.Lay(Preset(), shapes);
        // Ridge of length 1: four shapes end to end, centred on the ridge
        // across it.
        ASSERT_EQ(lay.out.m_pols.Count(), 4 * 6);
        for (int i = 0; i < lay.out.m_pnts.Count(); i++) {
            const V3 p = lay.out.m_pnts.PntsArray().Get(i).m_pos;
            EXPECT_TRUE(p.x > -1e-12 && p.x < 1 + 1e-12);
            EXPECT_NEAR(std::fabs(p.y - 0.5), 0.1, 1e-12);
            EXPECT_TRUE(std::fabs(p.z - 0.5) < 1e-12 || std::fabs(p.z - 0.55) < 1e-12);
        }
        EXPECT_NEAR(orbak_testing::SignedVolume(lay.out), 4 * 0.2 * 0.25 * 0.05, 1e-12);
    }
    {
        SCOPED_TRACE("barges");
        Layout lay({GableRoof()});
        ShingleShapeSet shapes;
        shapes.m_bargeLeft = barge.P();
        ShinglesPreset preset = Preset();
        preset.m_overhang_barge = 0.03;
        preset.m_overhang_y = 0.1;
        lay.Lay(preset, shapes);
        // Two left barges of length sqrt(0.5) + 0.1: four shapes each,
        // reaching 0.03 beyond the gable and 0.07 inside, and 0.1 below
        // the eaves along the slope.
        ASSERT_EQ(lay.out.m_pols.Count(), 2 * 4 * 6);
        double minX = 1e9, maxX = -1e9, minZ = 1e9;
        for (int i = 0; i < lay.out.m_pnts.Count(); i++) {
            const V3 p = lay.out.m_pnts.PntsArray().Get(i).m_pos;
            const double across = p.x < 0.5 ? -p.x : p.x - 1;
            minX = std::min(minX, across);
            maxX = std::max(maxX, across);
            minZ = std::min(minZ, p.z);
        }
        EXPECT_NEAR(maxX, 0.03, 1e-12);
        EXPECT_NEAR(minX, -0.07, 1e-12);
        EXPECT_NEAR(minZ, -0.1 * std::sqrt(0.5), 1e-12);
    }
}

TEST(ShingleRoof, ConnectorsJoinRidgeAndHips)
{
    // A cross of three arms in the connector's unscaled frame: point 0 its
    // centre, then one arm along +x and two diagonal ones.
    BoxShape con4(V3(0.2, 0.2, 0.05), 10);
    for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(-1, 1, -1), V3(-1, -1, -1)})
        con4.P()->m_pivots.AddItemToArray(p, 4);
    BoxShape con3(V3(0.2, 0.2, 0.05), 10);
    for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(-1, 0, 0)})
        con3.P()->m_pivots.AddItemToArray(p, 4);
    const struct {
        const char* name;
        RoofMesh mesh;
        std::vector<Shape3D*> connectors;
        int placed;
    } cases[] = {
        {"hip, four points", HipRoof(), {nullptr, con3.P(), con4.P()}, 2},
        {"hip, no four points", HipRoof(), {con3.P()}, 0},
        {"gable end", GableRoof(), {con3.P(), con4.P()}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout lay({c.mesh});
        ShingleShapeSet shapes;
        for (Shape3D* s : c.connectors)
            shapes.m_connectors.AddItemToArray(s, 4);
        lay.Lay(Preset(), shapes);
        ASSERT_EQ(lay.out.m_pols.Count(), 6 * c.placed);
        // Each sits on a ridge end, its arm along the ridge pointing in.
        for (int b = 0; b < c.placed; b++) {
            const V3 origin = lay.out.m_pnts.PntsArray().Get(8 * b).m_pos;
            const V3 along = lay.out.m_pnts.PntsArray().Get(8 * b + 1).m_pos - origin;
            const V3 end = origin.x < 1 ? V3(0.5, 0.5, 0.5) : V3(1.5, 0.5, 0.5);
            EXPECT_NEAR((origin - end).Length(), 0, 1e-12);
            EXPECT_NEAR(along.x, origin.x < 1 ? 0.2 : -0.2, 1e-12);
        }
    }
}

TEST(ShingleRoof, EndShapesAndLengthenedEnds)
{
    BoxShape top(V3(0.2, 0.25, 0.05), 3);
    BoxShape topStart(V3(0.2, 0.1, 0.05), 4);
    BoxShape topEnd(V3(0.2, 0.1, 0.05), 5);
    BoxShape slopeEnd(V3(0.2, 0.1, 0.05), 7);
    ShingleShapeSet shapes;
    shapes.m_top = top.P();
    shapes.m_topStart = topStart.P();
    shapes.m_topEnd = topEnd.P();
    shapes.m_slopeEnd = slopeEnd.P();
    ShinglesPreset preset = Preset();
    preset.m_overlay_top = 0.02;
    preset.m_overhang_top = 0.05;
    Parts p(HipRoof());
    ASSERT_TRUE(p.ok);
    Polys out(&p.sink);
    ASSERT_EQ(p.OfKind(kRoofEdgRidge).size(), 1u);
    RoofEdge& ridge = *p.OfKind(kRoofEdgRidge)[0];
    const V3 start = ridge.m_start;
    const V3 end = ridge.m_end;
    ridge.LayEnds(out, preset, shapes, p.parts.m_pointEdges, ridge.m_endI);
    ridge.LayEnds(out, preset, shapes, p.parts.m_pointEdges, ridge.m_startI);
    // Both end shapes, and the run stops the overlap inside each.
    EXPECT_EQ(out.m_pols.Count(), 12);
    EXPECT_NEAR((ridge.m_end - (end + ridge.m_dir * (0.05 + 0.02 - 0.1))).Length(), 0, 1e-12);
    EXPECT_NEAR((ridge.m_start - (start + ridge.m_dir * (0.1 - 0.05 - 0.02))).Length(), 0, 1e-12);

    // Each hip's eaves point holds only that hip: its end shape is placed.
    // A slope edge square to the fall line is not lengthened.
    preset.m_overhang_y = 0.1;
    RoofEdge& hip = *p.OfKind(kRoofEdgSlope)[0];
    const V3 hipEnd = hip.m_end;
    Polys hipOut(&p.sink);
    hip.LayEnds(hipOut, preset, shapes, p.parts.m_pointEdges, hip.m_endI);
    EXPECT_EQ(hipOut.m_pols.Count(), 6);
    // The overhang measured down the fall line: 0.1 / cos(phi), cos(phi) =
    // 2 / sqrt(6) between a hip and its faces' fall lines; minus the shape.
    EXPECT_NEAR((hip.m_end - hipEnd).Dot(hip.m_dir), 0.1 * std::sqrt(1.5) - 0.1, 1e-12);
    ShingleShapeSet none;
    RoofEdge level = hip;
    level.m_end = hipEnd;
    V3 n;
    ASSERT_TRUE(p.mesh.CalcPolNormal(hip.m_faces.Get(0).m_surfI, n));
    V3 fall = n.Cross(n.Cross(hip.m_edgUp));
    level.m_dir = n.Cross(fall);
    level.m_dir.Normalize();
    level.LayEnds(hipOut, preset, none, p.parts.m_pointEdges, level.m_endI);
    EXPECT_EQ(level.m_end, hipEnd);
}

TEST(ShingleRoof, EveryPlacedShapeOfAHipRoofIsAClosedSolidFacingOut)
{
    BoxShape field(V3(0.25, 0.25, 0.02), 0);
    BoxShape top(V3(0.2, 0.25, 0.05), 3);
    BoxShape topStart(V3(0.2, 0.1, 0.05), 4);
    BoxShape topEnd(V3(0.2, 0.1, 0.05), 5);
    BoxShape slope(V3(0.2, 0.25, 0.04), 6);
    BoxShape slopeEnd(V3(0.2, 0.1, 0.04), 7);
    BoxShape con(V3(0.2, 0.2, 0.05), 10);
    for (const V3& p : {V3(0, 0, 0), V3(1, 0, 0), V3(-1, 1, -1), V3(-1, -1, -1)})
        con.P()->m_pivots.AddItemToArray(p, 4);
    ShingleShapeSet shapes;
    shapes.m_shingle = field.P();
    shapes.m_top = top.P();
    shapes.m_topStart = topStart.P();
    shapes.m_topEnd = topEnd.P();
    shapes.m_slope = slope.P();
    shapes.m_slopeEnd = slopeEnd.P();
    shapes.m_connectors.AddItemToArray(con.P(), 1);
    ShinglesPreset preset = Preset();
    preset.m_overlay_top = 0.02;
    preset.m_overhang_top = 0.05;
    preset.m_offset_top = 0.01;
    preset.m_overlay_slope = 0.03;
    preset.m_offset_slope = 0.01;
    preset.m_overhang_y = 0.05;
    preset.m_overlay_y = 0.02;
    Layout lay({HipRoof()});
    lay.Lay(preset, shapes);
    ASSERT_GT(lay.out.m_pols.Count(), 0);
    EXPECT_TRUE(orbak_testing::MeshTopology(lay.out).closed);
    // The pieces share no points: each one's volume, found through its
    // polygons' points, is positive.
    const int n = lay.out.m_pnts.Count();
    std::vector<int> root(n);
    for (int i = 0; i < n; i++)
        root[i] = i;
    auto find = [&root](int i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (int p = 0; p < lay.out.m_pols.Count(); p++) {
        const Pol& pol = lay.out.m_pols.Get(p);
        for (int k = 1; k < pol.Count(); k++)
            root[find(pol.PntI(k))] = find(pol.PntI(0));
    }
    std::vector<double> volume(n, 0);
    for (int p = 0; p < lay.out.m_pols.Count(); p++) {
        const Pol& pol = lay.out.m_pols.Get(p);
        for (int i = 1; i + 1 < pol.Count(); i++)
            volume[find(pol.PntI(0))] += pol.PntPos(0).Dot(pol.PntPos(i).Cross(pol.PntPos(i + 1))) / 6;
    }
    int pieces = 0;
    for (int i = 0; i < n; i++) {
        const V3 q = lay.out.m_pnts.PntsArray().Get(i).m_pos;
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        if (find(i) == i && volume[i] != 0) {
            pieces++;
            EXPECT_GT(volume[i], 1e-9) << i;
        }
    }
    // Fields, two connectors, four end shapes and the runs.
    EXPECT_GT(pieces, 2 * 8 + 2 + 4);
}

TEST(ShingleRoof, UnboundedPresetsLayNothing)
{
    BoxShape shingle(V3(0.25, 0.25, 0.02), 0);
    BoxShape top(V3(0.2, 0.25, 0.05), 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        bool field;
        double ShinglesPreset::* value;
        double v;
    } cases[] = {
        {"column step 0", true, &ShinglesPreset::m_overlay_x, 0.25},
        {"column step below 0", true, &ShinglesPreset::m_overlay_x, 0.5},
        {"a million columns", true, &ShinglesPreset::m_overlay_x, 0.25 - 1e-6},
        {"row step 0", true, &ShinglesPreset::m_overlay_y, 0.25},
        {"not a number", true, &ShinglesPreset::m_drift_x, nan},
        {"infinite", true, &ShinglesPreset::m_overhang_x, std::numeric_limits<double>::infinity()},
        {"run step 0", false, &ShinglesPreset::m_overlay_top, 0.25},
        {"run not a number", false, &ShinglesPreset::m_offset_top, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layout lay({GableRoof()});
        ShingleShapeSet shapes;
        (c.field ? shapes.m_shingle : shapes.m_top) = c.field ? shingle.P() : top.P();
        ShinglesPreset preset = Preset();
        preset.*c.value = c.v;
        lay.Lay(preset, shapes);
        EXPECT_EQ(lay.out.m_pols.Count(), 0);
        EXPECT_EQ(lay.out.m_pnts.Count(), 0);
    }
}

namespace {

// An object with the shape tags of a shingles object that the set reads.
class ShapeSetObj : public GObj {
    CELL_HEAD_IDENTITY(Crc64WE("TestShingleShapeSetObj"), GObj::CellSKeyStat(), "TestShingleShapeSetObj")

    TAGS_BLOCK(GObj)
    TAG_VALUE(97001, Base, Shingle, BoolCell, false, false)
    TAG_GROUP(97002, 97001, ShingleLib, LibTypeView)
    TAG_VALUE(97003, 97002, Left, BoolCell, false, false)
    TAG_GROUP(97004, 97003, LeftLib, LibTypeView)
    TAG_VALUE(97005, 97004, Top, BoolCell, false, false)
    TAG_GROUP(97006, 97005, TopLib, LibTypeView)
    TAG_ITEM_(97007, 97006, ConnectorList, LibOptContCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(ConnectorList)
    TAGS_BLOCK_END(97007)

    explicit ShapeSetObj(Elements* sink) : GObj(sink) { AllocTags(); }
};

void Choose(LibTypeView& view, const char* file)
{
    orbak_testing::SetNames(view.LOptM(), 7, "Default", file);
    view.LOptTagM().SetDirt();
    view.Refresh();
}

void WriteShingle(const orbak_testing::LibFolder& lib, const char* file, int kind, const V3& dims)
{
    lib.MakeDir(7, "Default");
    EXPECT_TRUE(orbak_testing::WriteShape(lib.Folder(7, "Default") + "/" + file, 7, kind,
                                          [&dims](Shape3D& s) {
                                              s.m_dims = dims;
                                              orbak_testing::AddBox(s.m_polys, V3(0, 0, 0), V3(1, 1, 1));
                                          }));
}

} // namespace

TEST(ShingleShapeSet, TakesTheSwitchedOnShapesAndEveryConnectorEntry)
{
    orbak_testing::Module();
    orbak_testing::MasterScale scale(1);
    orbak_testing::LibFolder lib;
    WriteShingle(lib, "field.s3d", 0, V3(0.25, 0.25, 0.02));
    WriteShingle(lib, "barge.s3d", 8, V3(0.1, 0.25, 0.02));
    WriteShingle(lib, "ridge.s3d", 3, V3(0.2, 0.25, 0.05));
    WriteShingle(lib, "join.s3d", 10, V3(0.2, 0.2, 0.05));
    GxElements sink;
    ShapeSetObj obj(&sink);
    Choose(obj.ShingleLibM(), "field.s3d");
    Choose(obj.LeftLibM(), "barge.s3d");
    Choose(obj.TopLibM(), "ridge.s3d");
    obj.ShingleM().m_value = true;
    obj.LeftM().m_value = true;
    // "Top" stays off.
    Container<LibOpt>& list = obj.ConnectorListM().m_opts;
    for (const char* f : {"join.s3d", "missing.s3d"})
        orbak_testing::SetNames(list.AddNew(4), 7, "Default", f);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, static_cast<LibOpt*>(nullptr), 4);

    ShingleShapeSet shapes(obj);
    ASSERT_NE(shapes.m_shingle, nullptr);
    EXPECT_EQ(shapes.m_shingle->m_dims, V3(0.25, 0.25, 0.02));
    EXPECT_EQ(shapes.m_left, nullptr);
    ASSERT_NE(shapes.m_bargeLeft, nullptr);
    EXPECT_EQ(shapes.m_bargeLeft->m_shape_type_index, 8);
    EXPECT_EQ(shapes.m_top, nullptr);
    for (Shape3D* s : {shapes.m_right, shapes.m_topStart, shapes.m_topEnd, shapes.m_slope, shapes.m_slopeEnd,
                       shapes.m_bargeRight})
        EXPECT_EQ(s, nullptr);
    ASSERT_EQ(shapes.m_connectors.Count(), 3);
    ASSERT_NE(shapes.m_connectors.Get(0), nullptr);
    EXPECT_EQ(shapes.m_connectors.Get(0)->m_shape_type_index, 10);
    EXPECT_EQ(shapes.m_connectors.Get(1), nullptr);
    EXPECT_EQ(shapes.m_connectors.Get(2), nullptr);
}

TEST(ShingleShapeSet, BargeShapesLeaveTheSideFields)
{
    BoxShape left(V3(0.1, 0.25, 0.02), 8);
    BoxShape right(V3(0.1, 0.25, 0.02), 2);
    ShingleShapeSet shapes;
    shapes.m_left = left.P();
    shapes.m_right = right.P();
    shapes.MoveBargeShapes();
    EXPECT_EQ(shapes.m_left, nullptr);
    EXPECT_EQ(shapes.m_bargeLeft, left.P());
    EXPECT_EQ(shapes.m_right, right.P());
    EXPECT_EQ(shapes.m_bargeRight, nullptr);
}

TEST(ShingleRoof, ListEditsKeepTheShapesInStep)
{
    orbak_testing::Module();
    GxElements sink;
    ShingleRoof roof(&sink);
    roof.m_lib_path = ORBAK_FIXTURE_LIBRARY;
    EXPECT_FALSE(roof.DeleteListFile());
    EXPECT_FALSE(roof.ReplaceListFile("r/Default/box.s3d", 7));
    ASSERT_TRUE(roof.AddListFile("r/Default/box.s3d", 7));
    ASSERT_TRUE(roof.AddListFile("r/Default/gone.s3d", 7));
    EXPECT_FALSE(roof.AddListFile("r/Default/box.s3d", 7));
    ASSERT_EQ(roof.m_list_shapes.Count(), 2);
    EXPECT_FALSE(roof.m_list_shapes.Get(1).HasData());
    EXPECT_FALSE(roof.ReplaceListFile("r/Default/box.s3d", 7));
    roof.m_preset->m_list.GetM(0).m_dir_name.SetString("Elsewhere");
    EXPECT_TRUE(roof.ReplaceListFile("r/Default/box.s3d", 7));
    EXPECT_TRUE(roof.m_list_shapes.Get(1).HasData());
    EXPECT_EQ(roof.SelectedListShape(), roof.m_list_shapes.GetMP(1));
    EXPECT_TRUE(roof.DeleteListFile());
    EXPECT_EQ(roof.m_preset->ListCount(), 1);
    EXPECT_EQ(roof.m_list_shapes.Count(), 1);
    EXPECT_EQ(roof.m_preset->ListSel(), 0);
    EXPECT_TRUE(roof.DeleteListFile());
    EXPECT_EQ(roof.m_list_shapes.Count(), 0);
    EXPECT_FALSE(roof.DeleteListFile());
}

} // namespace ShingleRoof_test
