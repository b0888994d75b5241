#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/AsrtDeath.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DPlace_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::AddFixRanges;
using orbak_testing::ExpectVec;
using orbak_testing::FrameAt;
using orbak_testing::TestShape;

// The target mesh of a test, on a sink of its own.
struct Target {
    GxElements sink;
    Polys mesh{&sink};
    const Vec3<double>& Pnt(int i) const { return mesh.m_pnts.PntsArray().Get(i).m_pos; }
};

// A window of the unit box whose frame pieces (x 0 .. 0.1 and 0.9 .. 1) keep
// their width: stretched to 2 they stay 0.1 wide, the frame's origin moves
// the body and the record names the shape.
TEST(Shape3DPlace, DefaultPlacementStretchesAndMoves)
{
    TestShape s(e_LibType::window);
    AddBox(s->m_polys, Vec3<double>(0, 0, -1), Vec3<double>(0.1, 1, 0));
    AddBox(s->m_polys, Vec3<double>(0.9, 0, -1), Vec3<double>(1, 1, 0));
    AddFixRanges(*s, 0, {{0, 0.1}, {0.9, 1}});
    Target t;
    AddBox(t.mesh, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    const Interval added = s->AddShapeToPolys(t.mesh, FrameAt({10, 0, 0}), Vec3<double>(2, 1.5, 0.2), 0);
    EXPECT_EQ(added.StartI(), 6);
    EXPECT_EQ(added.Count(), 12);
    EXPECT_EQ(t.mesh.m_pnts.Count(), 24);
    EXPECT_EQ(t.mesh.m_shpinsts.Count(), 0);
    ExpectVec(t.Pnt(8), {10, 0, -0.2});
    ExpectVec(t.Pnt(8 + 7), {10.1, 1.5, 0});
    ExpectVec(t.Pnt(16), {11.9, 0, -0.2});
    ExpectVec(t.Pnt(16 + 7), {12, 1.5, 0});
}

// Mode 1 leaves one record in place of the polygons; mode 3 both; any
// other mode nothing.
TEST(Shape3DPlace, ModesDecideRecordAndPolygons)
{
    struct Case {
        int mode, records, pols;
    } const cases[] = {{0, 0, 6}, {1, 1, 0}, {2, 0, 6}, {3, 1, 6}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        TestShape s(e_LibType::shape3d);
        AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        Target t;
        const Interval added = s->AddShapeToPolys(t.mesh, FrameAt({1, 2, 3}), Vec3<double>(2, 3, 4), c.mode);
        EXPECT_EQ(added.StartI(), 0) << c.mode;
        EXPECT_EQ(added.Count(), c.pols) << c.mode;
        ASSERT_EQ(t.mesh.m_shpinsts.Count(), c.records) << c.mode;
        if (c.records == 0)
            continue;
        const ShpInst& rec = t.mesh.m_shpinsts.Get(0);
        ExpectVec(rec.m_frame.m_o, {1, 2, 3});
        ExpectVec(rec.m_size, {2, 3, 4});
        EXPECT_EQ(rec.m_libtype, e_LibType::shape3d);
        EXPECT_STREQ(rec.m_name1.String(), "dir");
        EXPECT_STREQ(rec.m_name2.String(), "shape");
        EXPECT_EQ(rec.m_pnts.Count(), 0);
    }
}

// A size component of 0 keeps the frame's own axis there.
TEST(Shape3DPlace, ZeroSizeKeepsTheFrameAxis)
{
    TestShape s(e_LibType::shape3d);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    Target t;
    CSys<double> cs = FrameAt({0, 0, 0});
    cs.m_j = Vec3<double>(0, 5, 0);
    s->AddShapeToPolys(t.mesh, cs, Vec3<double>(2, 0, 3), 0);
    // Without fixed ranges the target 0 on y still spans 0 .. 1: y = 1
    // lands on the frame's own y axis.
    ExpectVec(t.Pnt(7), {2, 5, 3});
    ExpectVec(t.Pnt(2), {0, 5, 0});
}

// Straight into the target or through a scratch copy (which a UV map
// takes), the placed polygons are the shape's on the target's numbering,
// turned round keeping their first corner under a mirrored frame, bounded by
// their placed points; the point records keep all but their position.
TEST(Shape3DPlace, PlacedPolygonsFollowTheFrame)
{
    struct Case {
        bool uv, mirror;
    } const cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        TestShape s(e_LibType::shape3d);
        AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        s->m_polys.m_pnts.PntsArrayM().GetM(3).m_state = 1;
        if (c.uv)
            UVMaps::AddUVMap(s->m_polys.m_uvmaps, "uv", 6);
        Target t;
        AddBox(t.mesh, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        CSys<double> cs = FrameAt({10, 0, 0});
        if (c.mirror)
            cs.m_k = Vec3<double>(0, 0, -1);
        s->AddShapeToPolys(t.mesh, cs, Vec3<double>(2, 3, 4), 0);
        ASSERT_EQ(t.mesh.m_pols.Count(), 12);
        for (int i = 0; i < 8; i++) {
            const Pnt<double>& from = s->m_polys.m_pnts.PntsArray().Get(i);
            const Pnt<double>& to = t.mesh.m_pnts.PntsArray().Get(8 + i);
            EXPECT_EQ(to.m_state, from.m_state) << c.uv << c.mirror << i;
            ExpectVec(to.m_pos, {10 + 2 * from.m_pos.x, 3 * from.m_pos.y, (c.mirror ? -4 : 4) * from.m_pos.z});
        }
        for (int p = 0; p < 6; p++) {
            const Pol& from = s->m_polys.m_pols.Get(p);
            const Pol& to = t.mesh.m_pols.Get(6 + p);
            const int n = from.Count();
            ASSERT_EQ(to.Count(), n);
            BBox<double> box;
            box.m_min = box.m_max = to.PntPos(0);
            box.m_active = true;
            for (int k = 0; k < n; k++) {
                EXPECT_EQ(to.PntI(k), 8 + from.PntI(c.mirror ? (n - k) % n : k)) << c.uv << c.mirror << p;
                box.AddPnt(to.PntPos(k));
            }
            ExpectVec(to.m_box.m_min, box.m_min);
            ExpectVec(to.m_box.m_max, box.m_max);
        }
    }
}

// A one-pivot element keeps its natural size and lands its pivot on P.
TEST(Shape3DPlace, OnePivotElementLandsOnThePoint)
{
    TestShape s(e_LibType::element, Vec3<double>(2, 1, 1));
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    s->m_pivots.AddItemToArray(Vec3<double>(0.5, 0, 0), 1);
    Target t;
    const Vec3<double> P(5, 5, 5);
    s->AddShapeAtCSysToPolys(t.mesh, P, FrameAt({100, 100, 100}), 3);
    ASSERT_EQ(t.mesh.m_shpinsts.Count(), 1);
    const ShpInst& rec = t.mesh.m_shpinsts.Get(0);
    ExpectVec(rec.m_frame.m_o, {4, 5, 5});
    ExpectVec(rec.m_frame.m_i, {1, 0, 0});
    ExpectVec(rec.m_frame.m_k, {0, 0, 1});
    ExpectVec(rec.m_size, {2, 1, 1});
    ASSERT_EQ(rec.m_pnts.Count(), 1);
    ExpectVec(rec.m_pnts.Get(0), P);
    ExpectVec(t.Pnt(0), {4, 5, 5});
    ExpectVec(t.Pnt(7), {6, 6, 6});
}

// A shape holding nested instances, their shapes put into its cache as
// loaded: a plain box at x 0 .. 0.5 of the outer unit box and an element
// with its own size.
struct Nested : ::testing::Test {
    void SetUp() override
    {
        AddBox(outer->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        AddCached(e_LibType::shape3d, "inner");
        AddCached(e_LibType::element, "elem");
        AddRecord(e_LibType::shape3d, "inner", Vec3<double>(0, 0, 0), Vec3<double>(0.5, 1, 1));
        AddRecord(e_LibType::element, "elem", Vec3<double>(0.5, 0, 0), Vec3<double>(0.2, 0.2, 0.2));
    }
    Shape3D& AddCached(int lib_type, const char* file)
    {
        Shape3D* s = new Shape3D(&outer.materials, lib_type);
        s->m_dims = Vec3<double>(1, 1, 1);
        s->m_dir_name.SetString("dir");
        s->m_file_name.SetString(file);
        s->m_is_loaded = true;
        s->m_inst_cache = &outer->m_inst_shapes;
        AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        Container<Shape3D>& c = outer->m_inst_shapes;
        c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, s, 4);
        return *s;
    }
    static void AddRecordTo(Shape3D& shape, int lib_type, const char* file, const Vec3<double>& o,
                            const Vec3<double>& size)
    {
        ShpInst* rec = new ShpInst(FrameAt(o), size, nullptr, nullptr, lib_type, "dir", file);
        Container<ShpInst>& c = shape.m_polys.m_shpinsts;
        c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, rec, 4);
    }
    void AddRecord(int lib_type, const char* file, const Vec3<double>& o, const Vec3<double>& size)
    {
        AddRecordTo(*outer, lib_type, file, o, size);
    }
    TestShape outer{e_LibType::shape3d};
    Target t;
};

TEST_F(Nested, ModeZeroPlacesEveryLevelsPolygons)
{
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(4, 2, 2), 0);
    EXPECT_EQ(added.Count(), 18);
    EXPECT_EQ(t.mesh.m_shpinsts.Count(), 0);
    // The plain nested box stretches with the outer shape: x 0 .. 2.
    ExpectVec(t.Pnt(8), {0, 0, 0});
    ExpectVec(t.Pnt(15), {2, 2, 2});
    // The element moves with the placement (its origin 0.5 -> 2) and keeps
    // its size 0.2.
    ExpectVec(t.Pnt(16), {2, 0, 0});
    ExpectVec(t.Pnt(23), {2.2, 0.2, 0.2});
    // Both nested shapes came from the cache, which did not grow.
    EXPECT_EQ(outer->m_inst_shapes.Count(), 2);
}

TEST_F(Nested, ModeTwoGivesNestedShapesAsRecordsOnly)
{
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(4, 2, 2), 2);
    EXPECT_EQ(added.Count(), 6);
    ASSERT_EQ(t.mesh.m_shpinsts.Count(), 2);
    const ShpInst& inner = t.mesh.m_shpinsts.Get(0);
    ExpectVec(inner.m_frame.m_o, {0, 0, 0});
    ExpectVec(inner.m_size, {2, 2, 2});
    ExpectVec(inner.m_frame.m_i, {1, 0, 0});
    const ShpInst& elem = t.mesh.m_shpinsts.Get(1);
    ExpectVec(elem.m_frame.m_o, {2, 0, 0});
    ExpectVec(elem.m_size, {0.2, 0.2, 0.2});
}

TEST_F(Nested, ModeThreeGivesRecordsAndPolygonsAtEveryLevel)
{
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(4, 2, 2), 3);
    EXPECT_EQ(added.Count(), 18);
    EXPECT_EQ(t.mesh.m_shpinsts.Count(), 3);
}

// A shape that names itself is placed once more from the cache and stops
// there: the cached copy, already being placed, adds its record only.
TEST_F(Nested, ShapeNestingItselfStops)
{
    outer->m_file_name.SetString("self");
    Shape3D& self = AddCached(e_LibType::shape3d, "self");
    AddRecordTo(self, e_LibType::shape3d, "self", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddRecord(e_LibType::shape3d, "self", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), 0);
    // outer, inner, element, then the cached self with its own box.
    EXPECT_EQ(added.Count(), 24);
    EXPECT_EQ(t.mesh.m_shpinsts.Count(), 1);
    EXPECT_FALSE(self.m_placing);
    EXPECT_FALSE(outer->m_placing);
}

// Two shapes naming each other in a ring stop as well.
TEST_F(Nested, ShapesNamingEachOtherStop)
{
    Shape3D& a = AddCached(e_LibType::shape3d, "a");
    Shape3D& b = AddCached(e_LibType::shape3d, "b");
    AddRecordTo(a, e_LibType::shape3d, "b", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddRecordTo(b, e_LibType::shape3d, "a", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddRecord(e_LibType::shape3d, "a", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), 0);
    // outer, inner, element, a, b; then a again adds its record.
    EXPECT_EQ(t.mesh.m_pols.Count(), 30);
    EXPECT_EQ(t.mesh.m_shpinsts.Count(), 1);
}

// A nested shape whose file is missing stays in the cache unloaded: it is
// skipped, then found again without another read.
TEST_F(Nested, MissingNestedShapeIsSkippedFromTheCache)
{
    orbak_testing::TempDir root;
    outer->m_root_path.SetString(root.Path().c_str());
    AddRecord(e_LibType::shape3d, "missing", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddRecord(e_LibType::shape3d, "missing", Vec3<double>(0.5, 0, 0), Vec3<double>(1, 1, 1));
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), 0);
    EXPECT_EQ(added.Count(), 18);
    ASSERT_EQ(outer->m_inst_shapes.Count(), 3);
    EXPECT_FALSE(outer->m_inst_shapes.Get(2).m_is_loaded);
    EXPECT_EQ(outer->m_inst_shapes.Get(2).m_inst_cache, &outer->m_inst_shapes);
}

// A nested shape read from its file: one read for two references, both
// placed; the unsafe and the NUL-holding names beside it read nothing,
// though the text before the NUL names that very file.
TEST_F(Nested, NestedShapeIsReadOnceFromItsFile)
{
    orbak_testing::TempDir root;
    outer->m_root_path.SetString((root.Path() + "/").c_str());
    Path<char> path;
    ASSERT_TRUE(OldLibFile::FilePath(e_LibType::shape3d, "dir", "disk.s3d", outer->RootPath(), path));
    std::filesystem::create_directories(std::filesystem::path(path.String()).parent_path());
    TestShape disk(e_LibType::shape3d);
    AddBox(disk->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    ASSERT_TRUE(disk->SaveFile(path.String()));

    AddRecord(e_LibType::shape3d, "disk.s3d", Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddRecord(e_LibType::shape3d, "disk.s3d", Vec3<double>(0.5, 0, 0), Vec3<double>(1, 1, 1));
    ShpInst* nul = new ShpInst(FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), nullptr, nullptr, e_LibType::shape3d, "dir", "");
    nul->m_name2.SetStringN("disk.s3d\0/x", 11);
    Container<ShpInst>& recs = outer->m_polys.m_shpinsts;
    recs.m_array = MoveItemToCont(recs.m_array, recs.m_count, recs.m_count_mem, nul, 4);
    const Interval added = outer->AddShapeToPolys(t.mesh, FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), 0);
    EXPECT_EQ(added.Count(), 6 * 5);
    ASSERT_EQ(outer->m_inst_shapes.Count(), 4);
    EXPECT_TRUE(outer->m_inst_shapes.Get(2).m_is_loaded);
    EXPECT_FALSE(outer->m_inst_shapes.Get(3).m_is_loaded);
    EXPECT_EQ(outer->m_inst_shapes.Get(3).m_file_name.StrCount(), 11);
}

// Instance references come from files: a name with a "/", "." or "..", or
// a NUL inside it, never reaches the disk; the reference loads nothing.
TEST_F(Nested, UnsafeReferenceNamesLoadNothing)
{
    const char* const names[] = {"../shape", ".", "..", "a/b"};
    for (const char* name : names) {
        ShpInst rec(FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), nullptr, nullptr, e_LibType::shape3d, name, "f");
        EXPECT_FALSE(outer->FindInstShape(rec).m_is_loaded) << name;
    }
    ShpInst rec(FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), nullptr, nullptr, e_LibType::shape3d, "dir", "inner");
    rec.m_name2.SetStringN("inner\0/../x", 11);
    Shape3D& found = outer->FindInstShape(rec);
    EXPECT_FALSE(found.m_is_loaded);
    EXPECT_NE(&found, &outer->m_inst_shapes.Get(0));
}

// An element record of two points belongs to a path placement; with a shape
// of fewer than two pivots (a file may pair them) it places nothing.
TEST_F(Nested, TwoPointElementRecordNeedsTwoPivots)
{
    Shape3D& elem = outer->m_inst_shapes.GetM(1);
    DynamicArray<Vec3<double>> pnts;
    pnts.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    pnts.AddItemToArray(Vec3<double>(1, 0, 0), 2);
    ShpInst rec(FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), &pnts, nullptr, e_LibType::element, "dir", "elem");
    elem.AddInstToPolys(t.mesh, rec, 0);
    EXPECT_EQ(t.mesh.m_pols.Count(), 0);
    pnts.AddItemToArray(Vec3<double>(2, 0, 0), 2);
    ShpInst three(FrameAt({0, 0, 0}), Vec3<double>(1, 1, 1), &pnts, nullptr, e_LibType::element, "dir", "elem");
    elem.AddInstToPolys(t.mesh, three, 0);
    EXPECT_EQ(t.mesh.m_pols.Count(), 0);
}

TEST_F(Nested, ListedInstanceOutsideTheListStops)
{
    DynamicArray<int> insts;
    insts.AddItemToArray(5, 1);
    Shape3D::AxisRanges none;
    EXPECT_ASRT(outer->AddPolysByRanges(t.mesh, FrameAt({0, 0, 0}), none, none, 0, nullptr, &insts), "Get",
                "index>=0 && index<Count() && m_array[index]!=nullptr");
}

} // namespace

} // namespace Shape3DPlace_test
