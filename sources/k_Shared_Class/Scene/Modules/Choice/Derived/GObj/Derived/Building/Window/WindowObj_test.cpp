#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/C4DNumPanel_WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/SceneTesting.h"

namespace WindowObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A connected window bound to a node of a fake document.
struct World {
    World()
    {
        node = doc.Add("Window", 3);
        wrap = std::make_unique<FakeWrap>(scene, doc, node);
        win.ConnectOpt();
        win.WrapSLM() = SSlave<Wrap>(wrap.get());
    }
    ~World() { win.WrapSLM() = SSlave<Wrap>(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A 1 x 1 window drilling 0.3 deep.
    void Place()
    {
        win.DataM().SizeM().XM().m_value = 1;
        win.DataM().SizeM().YM().m_value = 1;
        win.DataM().DrillModeM().m_value = 2;
        win.DataM().DrillDepthM().m_value = 0.3;
    }
    WindowOpt& Preset() { return win.DataM().PresetM(); }
    // The tool's rectangle drawn from its lower left corner, its far handle
    // dragged to (1, 1).
    RectTool& DrawFromCorner()
    {
        RectTool& tool = win.RecTM();
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, -1), V()));
        tool.ModeM() = 1;
        tool.SetToolCsOrigin(V(0.5, 0.5, 0));
        (void)tool.ModeDirt();
        tool.RebuildHnds();
        tool.m_hnd_b->SetPos(V(1, 1, 0));
        tool.active_hnd = &tool.m_hnd_b.ObjM();
        tool.DragHnd();
        tool.PhaseM().m_value = 1;
        return tool;
    }
    // The rebuild's steps in the world frame.
    void Build()
    {
        win.FreeMesh();
        const CSys<double> cs(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0));
        BuildWindow(win, cs, 1e-4);
    }

    bool started = (Module(), true);
    FakeDoc doc;
    TestScene scene{doc};
    int node = -1;
    std::unique_ptr<FakeWrap> wrap;
    WindowObj win;
};

// The polygons of one material: their signed volume and their extent.
struct Part {
    double volume = 0;
    BBox<double> box;
    int pols = 0;
};

std::map<int, Part> Parts(const Polys& mesh)
{
    std::map<int, Part> parts;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        Part& part = parts[pol->Attr3];
        if (part.pols++ == 0)
            part.box.SetEmpty();
        for (int i = 0; i < pol->Count(); i++)
            part.box.AddPnt(pol->PntPos(i));
        for (int i = 1; i + 1 < pol->Count(); i++)
            part.volume += pol->PntPos(0).Dot(pol->PntPos(i).Cross(pol->PntPos(i + 1))) / 6;
    }
    return parts;
}

} // namespace

// The stored tag block and the links the connection makes.
TEST(WindowObj, TagsAndConnection)
{
    World w;
    const char* names[] = {"SetSuggest", "UV", "RecT", "Data", "Pan"};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(WindowObj::TagIndexByNameInBlock(names[i]), i) << names[i];
    EXPECT_EQ(w.win.CellSKey(), 0xf6bc73e67997e71du);
    EXPECT_EQ(w.win.ParentSKey(), 0xe5c5a9c57e4526bau);
    EXPECT_STREQ(w.win.CursorCaption(), "Create Window");
    EXPECT_TRUE(w.win.IsTool());
    EXPECT_TRUE(w.win.IsModifier());
    EXPECT_TRUE(w.win.IsParentDependent());
    EXPECT_TRUE(w.win.HasOwnGeom());
    EXPECT_EQ(w.win.ObjCSysMode(), 0);
    // A new window picks its parent by default.
    EXPECT_EQ(w.win.AutoParentMode(), 2);
    EXPECT_TRUE(w.win.IsValidParent(SSlave<Wrap>()));
    EXPECT_TRUE(w.win.NeedsParent());
    w.win.DataM().DrillModeM().m_value = 0;
    EXPECT_FALSE(w.win.NeedsParent());

    // The rectangle the user drags is the window's size.
    const RectTool& tool = w.win.RecT();
    EXPECT_EQ(&tool.Size(), &w.win.Data().Size());
    w.win.DataM().SizeM().XM().m_value = 1.25;
    EXPECT_EQ(tool.Size().X().m_value, 1.25);
    // The corner module is on, its edge switches the outer frame's.
    RectCorn& corn = w.win.RecTM().CornM();
    EXPECT_NE(corn.Enabled().m_value, 0);
    ASSERT_TRUE(corn.IsEdg());
    WindowOpt& preset = w.win.DataM().PresetM();
    EXPECT_EQ(&corn.LeftEdgTagM(), &preset.OutFrameLeftTagM());
    EXPECT_EQ(&corn.RightEdgTagM(), &preset.OutFrameRightTagM());
    EXPECT_EQ(&corn.DownEdgTagM(), &preset.OutFrameDownTagM());
    EXPECT_EQ(&corn.UpEdgTagM(), &preset.OutFrameUpTagM());
}

// A rebuild whose tool has no handles yet builds nothing and leaves no
// earlier opening or drill prism behind, where it used to stop.
TEST(WindowObj, ARebuildWithoutHandlesBuildsNothing)
{
    World w;
    w.win.RecTM().FreeHnds();
    auto* line = new LineSegment<double>();
    line->AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    w.win.m_opening.m_array =
        MoveItemToCont(w.win.m_opening.m_array, w.win.m_opening.m_count, w.win.m_opening.m_count_mem,
                       static_cast<BaseSegment<double>*>(line), 4);
    w.win.m_drill.MoveObj(new Polys(w.win.ElemP()));
    w.win.FreeMesh();
    EXPECT_FALSE(w.win.BuildMesh());
    EXPECT_FALSE(w.win.HasMesh());
    EXPECT_EQ(w.win.m_opening.Count(), 0);
    EXPECT_FALSE(w.win.m_drill.IsObj());
}

// A window drawn from its lower left corner and widened while another object
// is in focus grows from that corner: its node moves with the tool's frame
// (the centre 0.5 -> 0.7), where its drill prism is computed, so the mesh the
// node places stays over the opening.
TEST(WindowObj, WidenedOutOfFocusItsNodeFollowsItsOpening)
{
    World w;
    w.Place();
    RectTool& tool = w.DrawFromCorner();
    ASSERT_NE(tool.FixedCorner(), -1);
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_NEAR(cs.m_o.x, 0.5, 1e-9);
    w.wrap->SetPlatfObjCSys(cs, false);
    ASSERT_FALSE(w.scene.IsFocusChoice() && w.scene.FocusC().m_choice.ObjP() == &w.win);

    w.win.DataM().SizeM().XDirt().m_value = 1.4;
    w.win.FreeMesh();
    ASSERT_TRUE(w.win.BuildMesh());
    ASSERT_TRUE(tool.ToolCs(cs));
    const V node = w.wrap->GetPlatfObjCSys().m_o;
    EXPECT_NEAR(node.x, 0.7, 1e-9);
    EXPECT_NEAR(node.x, cs.m_o.x, 1e-12);
    EXPECT_NEAR(node.y, cs.m_o.y, 1e-12);
}

// A size, depth, offset or frame part whose outline has no finite measure
// (infinite, no number, or so large that its lengths overflow): the build is
// refused with its note, leaves no opening or drill prism, and the node keeps
// its place, so the value typed back builds the window as it was.
TEST(WindowObj, NoFiniteOutlineBuildsNothingAndKeepsItsPlace)
{
    World w;
    w.Place();
    RectTool& tool = w.DrawFromCorner();
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    w.wrap->SetPlatfObjCSys(cs, false);
    w.win.FreeMesh();
    ASSERT_TRUE(w.win.BuildMesh());
    const int pols = w.win.m_polys.m_pols.Count();
    const int opening = w.win.m_opening.Count();
    const V node = w.wrap->GetPlatfObjCSys().m_o;

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    WindowObjOpt& data = w.win.DataM();
    WindowOpt& opt = w.Preset();
    double* const fields[] = {&data.SizeM().XM().m_value,  &data.SizeM().YM().m_value,
                              &data.DrillDepthM().m_value, &data.OffsetM().m_value,
                              &opt.InFrameSizeM().m_value, &opt.GlassThickM().m_value};
    for (double* field : fields)
        for (const double bad : {1e308, 1e160, -1e308, inf, -inf, nan}) {
            SCOPED_TRACE(testing::Message() << (field - fields[0]) << " " << bad);
            const double kept = *field;
            *field = bad;
            w.win.FreeMesh();
            EXPECT_FALSE(w.win.BuildMesh());
            EXPECT_FALSE(w.win.HasMesh());
            EXPECT_EQ(w.win.m_opening.Count(), 0);
            EXPECT_FALSE(w.win.m_drill.IsObj());
            EXPECT_STREQ(w.win.BuildNote().String(),
                         "Refused: the window's size, depth, offset or frame parts give no finite outline.");
            *field = kept;
            w.win.FreeMesh();
            ASSERT_TRUE(w.win.BuildMesh());
            EXPECT_EQ(w.win.m_polys.m_pols.Count(), pols);
            EXPECT_EQ(w.win.m_opening.Count(), opening);
            const V now = w.wrap->GetPlatfObjCSys().m_o;
            EXPECT_NEAR(now.x, node.x, 1e-12);
            EXPECT_NEAR(now.y, node.y, 1e-12);
        }
}

// Defaults in a 0.3 wall: an inner frame ring and one pane of glass, both
// centred 0.04 deep, facing out; the drill prism through the wall and a
// tenth of it out of both faces.
TEST(WindowObj, TheDefaultWindowAndItsDrillPrism)
{
    World w;
    w.Place();
    w.Build();
    const std::map<int, Part> parts = Parts(w.win.m_polys);
    ASSERT_EQ(parts.size(), 2u);
    const Part* frame = nullptr;
    const Part* glass = nullptr;
    for (const auto& [mat, part] : parts) {
        EXPECT_GE(mat, 0);
        (part.volume > 0.01 ? frame : glass) = &part;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(glass, nullptr);
    EXPECT_NEAR(frame->volume, 0.023552, 1e-9);
    EXPECT_NEAR(frame->box.m_min.z, -0.08, 1e-12);
    EXPECT_NEAR(frame->box.m_max.z, 0.0, 1e-12);
    EXPECT_NEAR(frame->box.m_min.x, -0.5, 1e-12);
    EXPECT_NEAR(glass->volume, 0.0028224, 1e-10);
    EXPECT_NEAR(glass->box.m_min.z, -0.042, 1e-12);
    EXPECT_NEAR(glass->box.m_max.z, -0.038, 1e-12);
    EXPECT_NEAR(glass->box.m_max.x, 0.42, 1e-12);

    ASSERT_TRUE(w.win.m_drill.IsObj());
    const Polys& drill = w.win.m_drill.Obj();
    const std::map<int, Part> cut = Parts(drill);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut.begin()->first, -1);
    EXPECT_NEAR(cut.begin()->second.box.m_max.z, 0.03, 1e-12);
    EXPECT_NEAR(cut.begin()->second.box.m_min.z, -0.33, 1e-12);
    EXPECT_NEAR(cut.begin()->second.volume, 0.36, 1e-9);
}

// The drill prism cut out of a 4 x 2.5 wall 0.3 thick behind the window (its
// front face the window's plane): the wall stays one closed solid, its
// volume less exactly the 1 x 1 x 0.3 opening, and the opening's corners are
// the window's, through both faces.
TEST(WindowObj, ItsCutLeavesTheWallClosedLessTheOpening)
{
    World w;
    w.Place();
    w.Build();
    ASSERT_TRUE(w.win.m_drill.IsObj());
    Polys wall(nullptr);
    AddPnts(wall, {V(-2, -1.25, -0.3), V(2, -1.25, -0.3), V(2, 1.25, -0.3), V(-2, 1.25, -0.3), V(-2, -1.25, 0),
                   V(2, -1.25, 0), V(2, 1.25, 0), V(-2, 1.25, 0)});
    for (const auto& f : {std::initializer_list<int>{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5},
                          {2, 3, 7, 6}, {3, 0, 4, 7}})
        AddPol(wall, f);
    ASSERT_NEAR(SignedVolume(wall), 3.0, 1e-12);
    CVolumes volumes;
    volumes.AddCutEdg(wall, 0, 1, nullptr);
    Polys cut(nullptr);
    volumes.CutPolysByEdges(cut, nullptr, w.win.m_drill.Obj(), nullptr, 2, 1e-6);
    EXPECT_TRUE(MeshTopology(cut).closed);
    EXPECT_NEAR(SignedVolume(cut), 3.0 - 0.3, 1e-9);
    int corners = 0;
    for (int i = 0; i < cut.m_pnts.Count(); i++) {
        const V p = cut.m_pnts.PntsArray().Get(i).m_pos;
        corners += std::fabs(std::fabs(p.x) - 0.5) < 1e-9 && std::fabs(std::fabs(p.y) - 0.5) < 1e-9 &&
                   (std::fabs(p.z) < 1e-9 || std::fabs(p.z + 0.3) < 1e-9);
    }
    EXPECT_EQ(corners, 8);
}

// The outer frame measured from the wall passes through the 0.3 wall and
// stands out 0.02 on both faces; with its left and right sides only it is
// two pieces, each the side's outer strip down to the opening's side.
TEST(WindowObj, TheOuterFrameFromTheWall)
{
    World w;
    w.Place();
    WindowOpt& opt = w.Preset();
    opt.OutFrameM().m_value = 1;
    opt.InFrameM().m_value = 0;
    opt.GlassM().m_value = 0;
    w.Build();
    std::map<int, Part> parts = Parts(w.win.m_polys);
    ASSERT_EQ(parts.size(), 1u);
    const Part& ring = parts.begin()->second;
    EXPECT_NEAR(ring.box.m_max.z, 0.02, 1e-12);
    EXPECT_NEAR(ring.box.m_min.z, -0.32, 1e-12);
    EXPECT_NEAR(ring.box.m_max.x, 0.5, 1e-12);
    // The drawn rectangle less the 0.8 x 0.8 opening, 0.34 deep.
    EXPECT_NEAR(ring.volume, (1 - 0.64) * 0.34, 1e-9);
    // The cut follows the frame's outline.
    EXPECT_NEAR(Parts(w.win.m_drill.Obj()).begin()->second.volume, 0.36, 1e-9);

    opt.OutFrameDownM().m_value = 0;
    opt.OutFrameUpM().m_value = 0;
    w.Build();
    parts = Parts(w.win.m_polys);
    ASSERT_EQ(parts.size(), 1u);
    // Two 0.1 x 1 strips; the faces of the two pieces are apart.
    EXPECT_NEAR(parts.begin()->second.volume, 2 * 0.1 * 1 * 0.34, 1e-9);
    int caps = 0;
    for (int p = 0; p < w.win.m_polys.m_pols.Count(); p++)
        if (const Pol* pol = w.win.m_polys.PolP(p); pol != nullptr && std::fabs(pol->PntPos(0).z - 0.02) < 1e-12) {
            bool flat = true;
            for (int i = 0; i < pol->Count(); i++)
                flat = flat && std::fabs(pol->PntPos(i).z - 0.02) < 1e-12;
            caps += flat;
        }
    EXPECT_EQ(caps, 2);
}

// The sill from the wall spans it and stands out by its depth on both
// faces; without materials every face carries -1.
TEST(WindowObj, SillAndNoMaterials)
{
    World w;
    w.Place();
    WindowOpt& opt = w.Preset();
    opt.SillM().m_value = 1;
    opt.MaterialsM().m_value = 0;
    w.Build();
    const std::map<int, Part> parts = Parts(w.win.m_polys);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts.begin()->first, -1);
    EXPECT_NEAR(parts.begin()->second.box.m_max.z, 0.05, 1e-12);
    EXPECT_NEAR(parts.begin()->second.box.m_min.z, -0.35, 1e-12);
    EXPECT_NEAR(parts.begin()->second.box.m_min.y, -0.5, 1e-12);
}

// The flat kind draws its outline and its inner frame's loop as two closed
// curves and no polygon, and drills with its own outline, not with that of
// an earlier build of the other kind.
TEST(WindowObj, TheFlatKindDrawsCurvesAndDrillsWithItsOwnOutline)
{
    World w;
    w.Place();
    w.Build();
    EXPECT_NEAR(Parts(w.win.m_drill.Obj()).begin()->second.volume, 0.36, 1e-9);
    w.Preset().GeomTypeM().m_value = 0;
    w.win.DataM().SizeM().XM().m_value = 2;
    w.Build();
    EXPECT_EQ(w.win.m_polys.m_pols.Count(), 0);
    ASSERT_EQ(w.win.m_curs.Count(), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(w.win.m_curs.m_curs.Get(i).IsClosedLocked()) << i;
    ASSERT_TRUE(w.win.m_drill.IsObj());
    EXPECT_NEAR(Parts(w.win.m_drill.Obj()).begin()->second.volume, 2 * 0.36, 1e-9);
    // Without the frames: the bars and the outline's sides as open curves.
    w.Preset().InFrameM().m_value = 0;
    w.Build();
    EXPECT_EQ(w.win.m_curs.Count(), 4);
}

// Drilling Off, a typed depth of 0, or Auto without a wall behind: the
// window's own mesh, no prism.
TEST(WindowObj, NoDepthNoPrism)
{
    World w;
    w.Place();
    for (const int mode : {0, 2, 1}) {
        SCOPED_TRACE(mode);
        w.win.DataM().DrillModeM().m_value = mode;
        w.win.DataM().DrillDepthM().m_value = 0;
        w.Build();
        EXPECT_GT(w.win.m_polys.m_pols.Count(), 0);
        EXPECT_FALSE(w.win.m_drill.IsObj());
    }
}

// Typed or stored values beyond the panel's ranges: no stop, and no point
// that is not finite in either mesh.
TEST(WindowObj, ExtremeValuesBuildFiniteMeshesOrNone)
{
    const double big = 1e300;
    const struct {
        double x, y, depth, offset;
        int hcount, vcount, top;
        double in_frame;
    } cases[] = {
        {0, 1, 0.3, 0, 1, 1, 0, 0.08},        {1, 0, 0.3, 0, 1, 1, 0, 0.08},
        {-1, -1, 0.3, 0, 1, 1, 0, 0.08},      {big, big, big, big, 1, 1, 0, 0.08},
        {1, 1, -0.3, -big, 1, 1, 0, 0.08},    {1, 1, 0.3, 0, 0, -5, 0, 0.08},
        {1, 1, 0.3, 0, 16, 16, 2, 0.08},      {1, 1, 0.3, 0, 3, 2, 9, 0.08},
        {1, 1, 0.3, 0, 1, 1, 0, 2.0},         {1, 1, 0.3, 0, 1, 1, 0, -0.1},
        {1e-12, 1e-12, 1e-12, 0, 1, 1, 2, 0.08},
    };
    World w;
    w.Place();
    int refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.depth << " " << c.offset << " " << c.hcount
                                        << " " << c.vcount << " " << c.top << " " << c.in_frame);
        WindowObjOpt& data = w.win.DataM();
        data.SizeM().XM().m_value = c.x;
        data.SizeM().YM().m_value = c.y;
        data.DrillDepthM().m_value = c.depth;
        data.OffsetM().m_value = c.offset;
        WindowShapeOpt& shape = w.Preset().WindowShapeM();
        shape.HCountM().m_value = c.hcount;
        shape.VCountM().m_value = c.vcount;
        shape.TopTypeM().m_value = c.top;
        w.Preset().InFrameSizeM().m_value = c.in_frame;
        // Frame parts that would vanish beside the size are refused before
        // the build.
        if (!w.win.IsBuildableScale()) {
            refused++;
            continue;
        }
        w.Build();
        const auto finite = [](const Polys& mesh) {
            for (int i = 0; i < mesh.m_pnts.Count(); i++) {
                const V p = mesh.m_pnts.PntsArray().Get(i).m_pos;
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(finite(w.win.m_polys));
        if (w.win.m_drill.IsObj()) {
            EXPECT_TRUE(finite(w.win.m_drill.Obj()));
        }
    }
    // The two of 1e300.
    EXPECT_EQ(refused, 2);
}

} // namespace WindowObj_test
