#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CsToolScene.h"
#include "testing/RectToolTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace RectTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const V X(1, 0, 0), Y(0, 1, 0);
const V P(1, 2, 0);

void ExpectNear(const V& got, const V& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

using Slot = SObject<CsHnd> RectTool::*;

} // namespace

// Made by key: the base's sixteen tags, then "Mode" in the corner mode, the
// corner module held by its tag of the tool, and the unbound size link; no
// handle, no fixed corner.
TEST(RectTool, MadeByKeyWithItsBlockAndNoHandles)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::RectTool));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->CellSKey(), CellKey::RectTool);
    RectTool& tool = static_cast<RectTool&>(*cell);
    ASSERT_EQ(tool.Tags().Count(), 19);
    const char* const names[] = {"Mode", "Corn", "Size"};
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(tool.Tags().Get(16 + i).Name().String(), names[i]);
    EXPECT_EQ(tool.Mode().m_value, 1);
    EXPECT_EQ(tool.Corn().CellSKey(), CellKey::RectCorn);
    EXPECT_EQ(&CsTool::OfModule(tool.Corn()), &tool);
    EXPECT_FALSE(tool.SizeTag().IsData());
    EXPECT_FALSE(tool.HasBaseHnd());
    EXPECT_EQ(tool.FixedCorner(), -1);
    EXPECT_EQ(tool.m_hnd.Count(), 0);
    tool.AllocTags();
    EXPECT_EQ(tool.Tags().Count(), 19);

    struct Case {
        const char* name;
        int index;
    } const cases[] = {{"Size", 18}, {"Corn", 17},     {"Mode", 16},  {"StepOffset", 15}, {"StepDist", 14},
                       {"Step", 13}, {"LibEx", 12},    {"Phase", 1},  {"Fix", 0},         {"size", -1},
                       {"Left", -1}, {"Enabled", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RectTool::TagIndexByName(c.name), c.index) << c.name;
}

// The older data's size inside the tool and its depth "SizeZ": the entry of
// the oldest range that still covers the data wins, by name and by stored
// class.
TEST(RectTool, LegacyTagsByVersionAndStoredClass)
{
    RectTool tool;
    const double best = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } const cases[] = {
        {"Size", CellKey::PopupRectToolSize, 5.51, 1},  {"Size", CellKey::RectToolSize, 5.51, -1},
        {"Size", CellKey::RectToolSize, 5.4, 2},        {"Size", CellKey::PopupRectToolSize, 5.4, 1},
        {"Size", CellKey::RectToolSize, 5.6, -1},       {"Size", CellKey::PopupRectToolSize, 5.6, -1},
        {"SizeZ", CellKey::DistCell, 5.5103, 3},        {"SizeZ", CellKey::DistCell, 5.51, 3},
        {"SizeZ", CellKey::DistCell, 5.52, -1},         {"SizeZ", CellKey::DblCell, 5.5, -1},
        {"But2d", CellKey::IntCell, 5.2, 0},            {"Mode", CellKey::IntCell, 5.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool.FindLegacyTagKey(c.name, c.key, c.version, best), c.index) << c.name << " " << c.version;
    // By name alone the nearer range wins.
    EXPECT_EQ(tool.FindLegacyTag("Size", 5.4, best), 2);
    EXPECT_EQ(tool.FindLegacyTag("Size", 5.51, best), 1);

    struct Made {
        int index;
        const char* name;
        std::uint64_t key;
        double last, target;
        const char* path;
    } const made[] = {
        {1, "Size", CellKey::PopupRectToolSize, 5.5103, 0, ""},
        {2, "Size", CellKey::RectToolSize, 5.5, 0, ""},
        {3, "SizeZ", CellKey::DistCell, 5.5103, 2018.1, "CsTool(b7ac79c6e1e21463)->Depth(0)"},
    };
    for (const Made& m : made) {
        SObject<LegacyTag> holder;
        tool.AllocLegacyTag(m.index, holder);
        ASSERT_TRUE(holder.IsObj()) << m.index;
        EXPECT_STREQ(holder.Obj().Name().String(), m.name);
        EXPECT_EQ(holder.Obj().Get().CellSKey(), m.key);
        EXPECT_EQ(holder.Obj().LastVersion(), m.last);
        EXPECT_EQ(holder.Obj().TargetVersion(), m.target);
        EXPECT_STREQ(holder.Obj().TagPathC().Text().String(), m.path);
    }

    // A stored "SizeZ" reaches the depth from old data only.
    const Bytes bytes =
        StreamBuilder().Count(1).Record("SizeZ", CellKey::DistCell, ValueBytes(2.5), "5.5").Get();
    for (const double version : {5.5, 2018.1}) {
        RectTool stored;
        MemBlock mb(64);
        {
            MemBlockWriter writer(mb);
            writer.WriteNextRaw(bytes.data(), bytes.size());
        }
        MemBlockReader reader(mb);
        ASSERT_TRUE(stored.Import(reader, version)) << version;
        EXPECT_EQ(stored.DepthTag().Dbl(), version == 5.5 ? 2.5 : 0.0) << version;
    }
}

// One tool follows one size tag: a new link leaves the first owner's
// synapser, whose changes no longer reach the tool.
TEST(RectTool, SizeLinkFollowsOneOwnerAtATime)
{
    RectOwner first, second;
    RectTool tool;
    tool.SetSize(first.SizeTagM());
    first.SizeM().SignXM().m_value = -1;
    first.SizeM().XM().m_value = 3;
    first.SizeM().SignYM().m_value = -1;
    first.SizeM().YM().m_value = 2;
    EXPECT_EQ(tool.SignedSizeX(), -3);
    EXPECT_EQ(tool.SignedSizeY(), -2);

    tool.SetSize(second.SizeTagM());
    EXPECT_EQ(tool.SignedSizeX(), 1);
    for (HCell* cell : {static_cast<HCell*>(&first), static_cast<HCell*>(&second), static_cast<HCell*>(&tool)}) {
        cell->SetDirtRecur();
        cell->Refresh();
    }
    (void)first.SizeM().XDirt();
    EXPECT_FALSE(tool.IsDirt());
    (void)second.SizeM().XDirt();
    EXPECT_TRUE(tool.IsDirt());
    // The tool's writes mark the owner's size.
    second.SetDirtRecur();
    second.Refresh();
    tool.SizeM().YDirt().m_value = 4;
    EXPECT_TRUE(second.SizeTag().IsDirt());

    tool.ReleaseSize();
    EXPECT_FALSE(tool.SizeTag().IsData());
    tool.ReleaseSize();
}

TEST(RectToolDeathTest, SizeLinkTakesOnlyARectangleSize)
{
    RectOwner owner;
    RectTool tool;
    EXPECT_ASRT(tool.SetSize(owner.StepTagM()), "SetSize",
                "\"EX_TAG is initalized with incompatible type!\" && tag.IsData() && "
                "tag.Get().IsInherited<RectToolSize>()");
    EXPECT_ASRT((void)tool.Size(), "CellT", "IsData()");
    EXPECT_ASRT((void)tool.BaseHnd(), "BaseHnd", "m_hnd_centre.IsObj()");
}

// The drags of the three modes, the step snapping of a side and a typed
// size, each from a construction started at P on the XY plane.
TEST(RectTool, DragsShapeTheRectangleByMode)
{
    struct Move {
        Slot slot;
        V to;
    };
    struct Case {
        const char* name;
        int mode;
        Move moves[2];
        int nmoves;
        double step;   // 0: no step snapping; below 0: on, distance 0
        double typed_x; // 0: none
        double x, y, sx, sy;
        int fixed;
        V centre;
        Slot kept;
        V kept_at;
    } const cases[] = {
        {"corner", 1, {{&RectTool::m_hnd_b, P + X * 3 + Y * 2}}, 1, 0, 0,
         3, 2, 1, -1, 3, P + X * 1.5 + Y, &RectTool::m_hnd_d, P},
        {"centre", 0, {{&RectTool::m_hnd_b, P + X * 3 - Y * 2}}, 1, 0, 0,
         6, 4, 1, 1, -1, P, &RectTool::m_hnd_b, P + X * 3 - Y * 2},
        {"rotated", 2, {{&RectTool::m_hnd_b, P + X * 4}, {&RectTool::m_hnd_top, P + X * 2 + Y * 2}}, 2, 0, 0,
         4, 2, 1, 1, 0, P + X * 2 + Y, &RectTool::m_hnd_a, P},
        {"top snapped", 1, {{&RectTool::m_hnd_b, P + X * 3 - Y * 2}, {&RectTool::m_hnd_top, P + X * 1.5 - Y * 0.87}}, 2,
         0.25, 0, 3, 1.25, 1, 1, 0, P + X * 1.5 - Y * 1.375, &RectTool::m_hnd_top, P + X * 1.5 - Y * 0.75},
        {"step 0", 1, {{&RectTool::m_hnd_b, P + X * 3 - Y * 2}, {&RectTool::m_hnd_top, P + X * 1.5 - Y * 0.87}}, 2,
         -1, 0, 3, 1.13, 1, 1, 0, P + X * 1.5 - Y * 1.435, &RectTool::m_hnd_top, P + X * 1.5 - Y * 0.87},
        {"typed X", 1, {{&RectTool::m_hnd_c, P + X * 3 + Y * 2}}, 1, 0, 4,
         4, 2, 1, 1, 0, P + X * 2 + Y, &RectTool::m_hnd_a, P},
    };
    for (const Case& c : cases) {
        RectRig rig;
        rig.Start(c.mode, P);
        rig.tool.OrientHVM() = 1;
        if (c.step != 0)
            rig.Steps(c.step > 0 ? c.step : 0);
        for (int i = 0; i < c.nmoves; i++)
            rig.Drag(c.moves[i].slot, c.moves[i].to);
        if (c.typed_x != 0) {
            rig.Size().XDirt().m_value = c.typed_x;
            rig.tool.Refresh();
        }
        const RectToolSize& size = rig.Size();
        EXPECT_NEAR(size.X().m_value, c.x, 1e-9) << c.name;
        EXPECT_NEAR(size.Y().m_value, c.y, 1e-9) << c.name;
        EXPECT_EQ(size.SignX().m_value, c.sx) << c.name;
        EXPECT_EQ(size.SignY().m_value, c.sy) << c.name;
        EXPECT_EQ(rig.tool.FixedCorner(), c.fixed) << c.name;
        ExpectNear(rig.tool.m_hnd_centre->Pos(), c.centre, c.name);
        ExpectNear((rig.tool.*c.kept)->Pos(), c.kept_at, c.name);
        CSys<double> cs;
        ASSERT_TRUE(rig.tool.ToolCs(cs));
        ExpectNear(cs.m_o, c.centre, std::string(c.name) + " tool CS");
        EXPECT_EQ(rig.tool.m_hnd_c.IsObj(), c.mode != 2) << c.name;
        EXPECT_EQ(rig.tool.m_hnd_d.IsObj(), c.mode != 2) << c.name;
    }
}

// A typed size keeps the fixed corner through sizes it cannot place: typed
// as 0 and back, the rectangle grows again from that corner, on the side it
// lay; typed so large that its half swallows the corner's position, nothing
// moves, and typed back it is where it was.
TEST(RectTool, ATypedSizeOfNoneOrBeyondPlacingKeepsTheFixedCorner)
{
    const struct {
        const char* name;
        V drag_to;
        V corner;  // the opposite corner, where the rectangle grows to
    } cases[] = {
        {"up right", P + X * 3 + Y * 2, P + X * 3 + Y * 2},
        {"down left", P - X * 3 - Y * 2, P - X * 3 - Y * 2},
        {"up left", P - X * 3 + Y * 2, P - X * 3 + Y * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectRig rig;
        rig.Start(1, P);
        rig.tool.OrientHVM() = 1;
        rig.Drag(&RectTool::m_hnd_b, c.drag_to);
        const V centre = rig.tool.m_hnd_centre->Pos();
        ExpectNear(centre, (P + c.corner) * 0.5, "drawn");
        // The rig's size belongs to a test owner, not to the tool, so a typed
        // value marks the tool as the panel's change would.
        const auto type = [&](double value) {
            rig.Size().XDirt().m_value = value;
            rig.tool.SetDirt();
            rig.tool.Refresh();
        };
        for (const double typed : {0.0, 1e17, 1e308, std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(typed);
            type(typed);
            type(3);
            ExpectNear(rig.tool.m_hnd_centre->Pos(), centre, "typed back");
            EXPECT_EQ(rig.tool.m_hnd_centre->Pos().x, centre.x);
        }
    }
}

// Rebuilt from its size, signs and frame (as when its owner is read from its
// record, after a load, an undo or a redo), a rectangle has no fixed corner;
// a size typed then keeps the corner its first press placed, where the one
// never rebuilt keeps its fixed corner: both end on the same rectangle. The
// centre mode keeps the centre either way.
TEST(RectTool, ATypedSizeAfterARebuildKeepsThePressCorner)
{
    const struct {
        const char* name;
        int mode;
        V drag_to;
    } cases[] = {
        {"corner up right", 1, P + X * 3 + Y * 2},
        {"corner down left", 1, P - X * 3 - Y * 2},
        {"corner up left", 1, P - X * 3 + Y * 2},
        {"corner down right", 1, P + X * 3 - Y * 2},
        {"rotated left", 2, P - X * 3},
        {"centre", 0, P + X * 3 + Y * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        V centres[2];
        for (const bool rebuilt : {false, true}) {
            RectRig rig;
            rig.Start(c.mode, P);
            rig.Drag(&RectTool::m_hnd_b, c.drag_to);
            if (rebuilt) {
                rig.tool.FreeHnds();
                (void)rig.tool.ModeDirt();
                rig.tool.RebuildHnds();
                ASSERT_EQ(rig.tool.FixedCorner(), -1);
            }
            const auto type = [&](double value) {
                rig.Size().XDirt().m_value = value;
                rig.tool.SetDirt();
                rig.tool.Refresh();
            };
            type(5);
            centres[rebuilt] = rig.tool.m_hnd_centre->Pos();
            if (c.mode != 0) {
                // The press corner is still at the press.
                const Slot pressed = c.mode == 1 ? &RectTool::m_hnd_d : &RectTool::m_hnd_a;
                ExpectNear((rig.tool.*pressed)->Pos(), P, rebuilt ? "rebuilt" : "forward");
            }
            // A size too large to place and typed back: where it was.
            type(1e308);
            type(5);
            ExpectNear(rig.tool.m_hnd_centre->Pos(), centres[rebuilt], "typed back");
        }
        ExpectNear(centres[1], centres[0], "the rebuilt one's centre");
    }
}

// The rebuild: nine handles in the corner modes, seven rotated, all at the
// tool CS origin's shape of the size, listed in creation order; a reset
// frees them and leaves no dead reference in the list.
TEST(RectTool, HandlesRebuiltPerModeAndFreedByReset)
{
    RectRig rig;
    rig.Start(1, P);
    EXPECT_EQ(rig.tool.Phase().m_value, 1);
    ASSERT_EQ(rig.tool.m_hnd.Count(), 9);
    const Slot order[] = {&RectTool::m_hnd_a,   &RectTool::m_hnd_b,    &RectTool::m_hnd_d,
                          &RectTool::m_hnd_c,   &RectTool::m_hnd_bottom, &RectTool::m_hnd_top,
                          &RectTool::m_hnd_left, &RectTool::m_hnd_right, &RectTool::m_hnd_centre};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(&rig.tool.m_hnd.Get(i).Obj(), &(rig.tool.*order[i]).Obj()) << i;
    EXPECT_EQ(&rig.tool.BaseHnd(), &rig.tool.m_hnd_centre.Obj());
    EXPECT_EQ(rig.tool.m_hnd_centre->CsFlags(), 0x400020);
    ASSERT_NE(rig.tool.m_hnd_a->ConstrP(), nullptr);
    EXPECT_EQ(&rig.tool.m_hnd_a->ConstrP()->RefPnt(), &rig.tool.m_hnd_c->Pos());

    rig.tool.ModeM() = 2;
    (void)rig.tool.ModeDirt();
    rig.tool.RebuildHnds();
    ASSERT_EQ(rig.tool.m_hnd.Count(), 7);
    EXPECT_EQ(rig.tool.m_hnd_b->Priority(), 2147483647);
    EXPECT_EQ(rig.tool.m_hnd_a->Priority(), 3);
    EXPECT_EQ(&rig.tool.m_hnd_a->ConstrP()->RefPnt(), &rig.tool.m_hnd_b->Pos());

    rig.tool.Reset();
    EXPECT_EQ(rig.tool.m_hnd.Count(), 0);
    EXPECT_FALSE(rig.tool.HasBaseHnd());
    EXPECT_EQ(rig.tool.FixedCorner(), -1);
}

// Snapping to whole steps, halves away from zero; a count that leaves 32
// bits snaps nothing.
TEST(RectTool, SnapToStepRoundsHalvesAwayFromZero)
{
    struct Case {
        double v, d;
        bool snapped;
        double want;
    } const cases[] = {
        {1.13, 0.25, true, 1.25},  {-1.13, 0.25, true, -1.25}, {0.125, 0.25, true, 0.25},
        {-0.125, 0.25, true, -0.25}, {1.0, 1e-300, false, 1.0}, {-1.0, 1e-300, false, -1.0},
        {0, 0.25, true, 0},
    };
    for (const Case& c : cases) {
        double v = c.v;
        EXPECT_EQ(RectTool::SnapToStep(v, c.d), c.snapped) << c.v;
        EXPECT_NEAR(v, c.want, 1e-12) << c.v;
    }
}

// A step distance that is 0, below 0 or not finite has no steps: the side
// keeps the cursor's extent.
TEST(RectTool, NoStepsWithoutAUsableStepDistance)
{
    for (const double d : {0.0, -0.25, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        RectRig rig;
        rig.Start(1, P);
        rig.tool.OrientHVM() = 1;
        rig.Steps(d);
        double got = 0;
        EXPECT_FALSE(rig.tool.StepSnapDist(got)) << d;
        rig.Drag(&RectTool::m_hnd_b, P + X * 3 - Y * 2);
        rig.Drag(&RectTool::m_hnd_top, P + X * 1.5 - Y * 0.87);
        EXPECT_NEAR(rig.Size().Y().m_value, 1.13, 1e-9) << d;
    }
}

TEST(RectTool, SizeBoxSpansTheSignedSizeAroundTheOrigin)
{
    RectRig rig;
    rig.Size().XM().m_value = 3;
    rig.Size().SignXM().m_value = -1;
    rig.Size().YM().m_value = 2;
    rig.tool.DepthTypeM() = 1;
    CSys<double> cs;
    EXPECT_EQ(rig.tool.CalcSizeBox(cs), 1);
    ExpectNear(cs.m_i, V(-3, 0, 0), "i");
    ExpectNear(cs.m_j, V(0, 2, 0), "j");
    ExpectNear(cs.m_k, V(0, 0, 1), "k");
    ExpectNear(cs.m_o, V(1.5, -1, 0), "o");
    rig.tool.DepthTagM().DblM() = 0.5;
    EXPECT_EQ(rig.tool.CalcSizeBox(cs), 0.5);
}

// Rotated, the far side hangs off A and B by the signed Y; the frame points
// start at the fixed corner and run along the rectangle's sides, whichever
// corner was dragged, so the rectangle spans 0 to 1 along both.
TEST(RectTool, CornerPointsAndRectFrame)
{
    RectRig rig;
    DynamicArray<V> pnts;
    EXPECT_FALSE(rig.tool.CalcCornerPnts(pnts));
    rig.Start(2, P);
    rig.Drag(&RectTool::m_hnd_b, P + X * 4);
    EXPECT_FALSE(rig.tool.CalcCornerPnts(pnts)); // Y still 0
    rig.Size().YM().m_value = 2;
    rig.Size().SignYM().m_value = -1;
    ASSERT_TRUE(rig.tool.CalcCornerPnts(pnts));
    ASSERT_EQ(pnts.Count(), 4);
    const V want[] = {P, P + X * 4, P + X * 4 - Y * 2, P - Y * 2};
    for (int i = 0; i < 4; i++)
        ExpectNear(pnts.Get(i), want[i], "corner " + std::to_string(i));

    const struct {
        Slot dragged;
        V dx, dy; // the drag from P, split along X and Y
        int fixed;
    } drags[] = {
        {&RectTool::m_hnd_a, X * -3, Y * -2, 2}, // fixed corner C
        {&RectTool::m_hnd_b, X * 3, Y * 2, 3},   // fixed corner D, up and right
        {&RectTool::m_hnd_b, X * 3, Y * -2, 3},  // fixed corner D, down and right
    };
    for (const auto& d : drags) {
        const std::string what = "fixed " + std::to_string(d.fixed) + " y " + std::to_string(d.dy.y);
        RectRig corner;
        corner.Start(1, P);
        corner.Drag(d.dragged, P + d.dx + d.dy);
        ASSERT_EQ(corner.tool.FixedCorner(), d.fixed) << what;
        V three[3];
        corner.tool.CalcRectCs(three, Vec2<double>(3, 2), nullptr);
        ExpectNear(three[0], P, what + ": origin at the fixed corner");
        ExpectNear(three[1], P + d.dx, what + ": X side");
        ExpectNear(three[2], P + d.dy, what + ": Y side");
        CSys<double> frame(X, Y, V(0, 0, 1), P);
        corner.tool.CalcRectCs(three, Vec2<double>(3, 2), &frame);
        ExpectNear(three[0], V(), what + ": origin in the frame");
        ExpectNear(three[1], d.dx, what + ": X side in the frame");
    }
}

// The height ratio follows the shape's diagonal; a shape without a
// footprint keeps 1.
TEST(RectTool, HeightRatioOfTheLibraryShape)
{
    struct Case {
        const char* name;
        bool shape;
        V dims;
        double want;
    } const cases[] = {
        {"no shape", false, V(), 1},        {"flat", true, V(3, 4, 0), 1},
        {"no footprint", true, V(0, 0, 2), 1}, {"scaled", true, V(3, 4, 10), 10.0 / 5 * std::sqrt(13.0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RectTool::HeightRatio(c.shape ? &c.dims : nullptr, 3, 2), c.want, 1e-12) << c.name;
}

// Outside a phase nothing is drawn; in one the fixed corner's L mark, the
// outline and, with step snapping, the step count beside both arrows.
TEST(RectTool, DrawRectMarksOutlineAndStepCount)
{
    {
        RectRig idle;
        idle.tool.OrientHVM() = 1;
        idle.tool.DrawRect(idle.vp, true, true);
        EXPECT_TRUE(idle.vp.lines2d.empty());
        EXPECT_TRUE(idle.vp.texts.empty());
    }
    struct Case {
        const char* name;
        double step; // below 0: no step snapping
        const char* text; // null: none
    } const cases[] = {
        {"steps", 0.25, "s 4"},
        {"no steps", -1, nullptr},
        {"step 0", 0, nullptr},
        {"step NaN", std::numeric_limits<double>::quiet_NaN(), nullptr},
        {"tiny step", 1e-300, "s 2147483647"},
    };
    for (const Case& c : cases) {
        RectRig rig;
        rig.Start(1, P);
        rig.Drag(&RectTool::m_hnd_b, P + X * 3 - Y * 2);
        rig.Size().YM().m_value = 1.1;
        rig.tool.OrientHVM() = 1;
        if (!(c.step < 0))
            rig.Steps(c.step);
        rig.tool.DrawRect(rig.vp, true, false);
        int red = 0, grey = 0;
        for (const RecordingViewport::Line2D& l : rig.vp.lines2d) {
            red += l.colour == Viewport::kRed;
            grey += l.colour == Viewport::kGrey;
        }
        EXPECT_EQ(red, 2) << c.name;
        EXPECT_EQ(grey, 4) << c.name;
        if (c.text == nullptr) {
            EXPECT_TRUE(rig.vp.texts.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(rig.vp.texts.size(), 2u) << c.name;
        for (const RecordingViewport::Text& t : rig.vp.texts) {
            EXPECT_EQ(t.text, c.text) << c.name;
            EXPECT_EQ(t.anchor, 4) << c.name;
        }
    }
}

// The owner's mode option drives "Mode" and gets the three mode buttons; a
// refresh in a phase with an orientation adds its pop-up button once.
TEST(RectTool, ModeButtonsAndOrientationButton)
{
    RectRig rig;
    rig.owner.ModeM() = 2;
    rig.tool.ConnectMode(rig.owner.ModeTagM(), true);
    EXPECT_EQ(rig.tool.Mode().m_value, 2);
    const ButGroup& group = rig.tool.m_buttons.m_cur.Obj();
    ASSERT_EQ(group.Count(), 3);
    const char* const texts[] = {"Cent", "Corn", "Rot"};
    for (int i = 0; i < 3; i++) {
        const But& but = group.Get(i);
        EXPECT_STREQ(but.m_text.String(), texts[i]);
        EXPECT_EQ(but.m_cells.min, Vec2<int>(i + 1, 1)) << texts[i];
        EXPECT_EQ(static_cast<const ChoiceBut&>(but).m_choice, i);
    }
    rig.Start(1, P);
    rig.tool.OrientHVM() = 0;
    for (int pass = 0; pass < 2; pass++) {
        rig.tool.SetDirt();
        rig.tool.Refresh();
    }
    ASSERT_EQ(group.Count(), 4);
    const PopChoiceBut& orient = static_cast<const PopChoiceBut&>(group.Get(3));
    EXPECT_EQ(orient.m_cells.min, Vec2<int>(0, 1));
    ASSERT_EQ(orient.m_texts.Count(), 2);
    EXPECT_STREQ(orient.m_texts.Get(1).String(), "%|");
    EXPECT_EQ(&orient.m_tag.Obj(), &rig.tool.OrientHVTag());
}

// Through the base's events in a scene: the first press answers 7 and
// opens the rectangle from corner B, a drag answers 9, the next press of
// the rotated mode opens the second side.
class RectToolEvents : public CsToolScene<RectTool> {
protected:
    RectToolEvents() { tool.SetSize(owner.SizeTagM()); }
    CSys<double> Cs()
    {
        CSys<double> cs;
        EXPECT_TRUE(tool.ToolCs(cs));
        return cs;
    }

    RectOwner owner;
};

TEST_F(RectToolEvents, PressesAndDragsThroughTheBase)
{
    ASSERT_EQ(Down(P), 7);
    EXPECT_EQ(tool.Phase().m_value, 1);
    ASSERT_TRUE(tool.active_hnd.IsObj());
    EXPECT_EQ(&tool.active_hnd.Obj(), &tool.m_hnd_b.Obj());
    EXPECT_EQ(owner.Size().X().m_value, 0);
    const CSys<double> cs = Cs();
    ExpectNear(cs.m_o, P, "origin");
    EXPECT_EQ(Drag(P + cs.m_i * 3 + cs.m_j * 2), 9);
    EXPECT_NEAR(owner.Size().X().m_value, 3, 1e-9);
    EXPECT_NEAR(owner.Size().Y().m_value, 2, 1e-9);
    EXPECT_EQ(owner.Size().SignY().m_value, -1);
    EXPECT_EQ(tool.FixedCorner(), 3);
    ExpectNear(tool.m_hnd_centre->Pos(), P + cs.m_i * 1.5 + cs.m_j, "centre");
}

TEST_F(RectToolEvents, RotatedNextPressOpensTheSecondSide)
{
    tool.ModeM() = 2;
    ASSERT_EQ(Down(P), 7);
    const CSys<double> cs = Cs();
    ASSERT_EQ(Drag(P + cs.m_i * 4), 9);
    EXPECT_NEAR(owner.Size().X().m_value, 4, 1e-9);
    EXPECT_EQ(Down(P + cs.m_i * 2 + cs.m_j * 2), 8);
    ASSERT_TRUE(tool.active_hnd.IsObj());
    EXPECT_EQ(&tool.active_hnd.Obj(), &tool.m_hnd_top.Obj());
    EXPECT_NEAR(owner.Size().Y().m_value, 2, 1e-9);
    ExpectNear(tool.m_hnd_centre->Pos(), P + cs.m_i * 2 + Cs().m_j, "centre");
}

// A fixed size moves with the centre; a fixed size of nothing is let go.
TEST_F(RectToolEvents, FixedSizeFollowsTheCentreUnlessEmpty)
{
    struct Case {
        double x;
        int fix_after;
        bool centre_active;
    } const cases[] = {{2, 1, true}, {0, 0, false}};
    for (const Case& c : cases) {
        tool.Reset();
        tool.FixM().m_value = 1;
        owner.SizeM().XM().m_value = c.x;
        ASSERT_EQ(Down(P), 7) << c.x;
        EXPECT_EQ(tool.Fix().m_value, c.fix_after) << c.x;
        ASSERT_TRUE(tool.active_hnd.IsObj());
        EXPECT_EQ(&tool.active_hnd.Obj() == &tool.m_hnd_centre.Obj(), c.centre_active) << c.x;
        EXPECT_EQ(owner.Size().X().m_value, c.x) << c.x;
    }
}

// The construction-tool stream target's seeds of the rectangle tool (row 1);
// fuzz/make-seeds writes them. The legacy depth "SizeZ" as data of 5.5,
// where it is read, and "But2d" as data of 5.2036.
ORBAK_SEED_WRITER(RectToolStreams)
{
    LiveOpt opt;
    RectTool plain;
    RectTool set;
    set.ModeM() = 2;
    set.PhaseM().m_value = 1;
    set.OrientHVM() = 1;
    set.DepthTypeM().m_value = 1;
    set.DepthTagM().DblM() = 2.5;
    set.ToolRayCsM().m_value = BRay<double>(V(1, 2, 0), V(0, 1, 0));
    set.CornM().EnabledM().m_value = 1;
    set.CornM().LeftCornM().m_value = 1;
    const Bytes size_z =
        StreamBuilder().Count(1).Record("SizeZ", CellKey::DistCell, ValueBytes(2.5), "5.5").Get();
    const Bytes but2d =
        StreamBuilder().Count(1).Record("But2d", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.2036").Get();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"rect", ToolStreamSeed(1, kCellStreamVersion, Exported(plain))},
                {"rect-set", ToolStreamSeed(1, kCellStreamVersion, Exported(set))},
                {"rect-set-5.5", ToolStreamSeed(1, 5.5, Exported(set))},
                {"rect-sizez-5.5", ToolStreamSeed(1, 5.5, size_z)},
                {"rect-but2d-5.2036", ToolStreamSeed(1, 5.2036, but2d)}});
}

} // namespace RectTool_test
