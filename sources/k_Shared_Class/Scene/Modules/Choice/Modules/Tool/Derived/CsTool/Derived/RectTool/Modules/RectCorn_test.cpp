#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/Modules/RectCorn.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/RectToolTesting.h"
#include "testing/StreamBuilder.h"

namespace RectCorn_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// A window-like owner: a rectangle drawn in the corner mode, the module
// enabled, and with edges its frame tags linked as the window links them.
struct Window : RectRig {
    explicit Window(bool edges)
    {
        Start(1, V(0, 0, 0));
        Drag(&RectTool::m_hnd_b, V(3, 2, 0));
        tool.EnableCorn();
        RectCorn& corn = tool.CornM();
        if (edges) {
            corn.SetEdg(owner.OutFrameTagM());
            corn.SetLeftEdg(owner.OutFrameLeftTagM());
            corn.SetRightEdg(owner.OutFrameRightTagM());
            corn.SetDownEdg(owner.OutFrameDownTagM());
            corn.SetUpEdg(owner.OutFrameUpTagM());
        }
    }
    RectCorn& Corn() { return tool.CornM(); }
    void Refresh()
    {
        tool.SetDirt();
        tool.Refresh();
    }
    int Strip() const { return tool.m_ucs_buts.Count(); }
};

} // namespace

// A module its owner never enabled makes no button.
TEST(RectCorn, NoButtonsUntilEnabled)
{
    RectRig rig;
    rig.Start(1, V());
    rig.tool.SetDirt();
    rig.tool.Refresh();
    EXPECT_EQ(rig.tool.m_ucs_buts.Count(), 0);
    EXPECT_FALSE(rig.tool.Corn().IsLeftCorn());
}

// Without "Edg" exactly the two corner buttons, each shown where the owner
// found a corner possible, the left one at the side of the smaller X.
TEST(RectCorn, CornerButtonsOnlyWithoutEdgeSwitch)
{
    Window w(false);
    w.Corn().m_leftCornPossible = true;
    w.Refresh();
    ASSERT_EQ(w.Strip(), 2);
    RectCorn& corn = w.Corn();
    EXPECT_EQ(&w.tool.m_ucs_buts.Get(0), &corn.m_but_left_corn.Obj());
    EXPECT_EQ(&w.tool.m_ucs_buts.Get(1), &corn.m_but_right_corn.Obj());
    EXPECT_STREQ(corn.m_but_left_corn->m_text.String(), "corn");
    EXPECT_EQ(corn.m_but_left_corn->m_col, -2);
    EXPECT_EQ(corn.m_but_right_corn->m_col, 2);
    EXPECT_TRUE(corn.m_but_left_corn->m_visible);
    EXPECT_FALSE(corn.m_but_right_corn->m_visible);
    EXPECT_EQ(&corn.m_but_left_corn->m_hnd.Obj(), &w.tool.m_hnd_left.Obj());
    EXPECT_EQ(&corn.m_but_right_corn->m_hnd.Obj(), &w.tool.m_hnd_right.Obj());
    EXPECT_EQ(&corn.m_but_left_corn->m_tag.Obj(), &corn.LeftCornTag());
}

// The edge buttons: shown by the owner's switch, moved outward beside a
// possible corner, and bound by the size's signs to the sides at the
// smaller and larger X and Y.
TEST(RectCorn, EdgeButtonsBySwitchCornersAndSigns)
{
    struct Case {
        const char* name;
        int frame;
        bool left_possible, right_possible;
        double sign_x, sign_y;
        int left_col, right_col;
    } const cases[] = {
        {"hidden", 0, false, false, 1, 1, -2, 2},
        {"shown", 1, false, false, 1, 1, -2, 2},
        {"left corner", 1, true, false, 1, -1, -3, 2},
        {"right corner, -X", 1, false, true, -1, 1, -2, 3},
    };
    for (const Case& c : cases) {
        Window w(true);
        RectCorn& corn = w.Corn();
        w.owner.OutFrameM().m_value = c.frame;
        corn.m_leftCornPossible = c.left_possible;
        corn.m_rightCornPossible = c.right_possible;
        w.Size().SignXM().m_value = c.sign_x;
        w.Size().SignYM().m_value = c.sign_y;
        w.Refresh();
        ASSERT_EQ(w.Strip(), 6) << c.name;
        EXPECT_EQ(corn.m_but_left_edg->m_col, c.left_col) << c.name;
        EXPECT_EQ(corn.m_but_right_edg->m_col, c.right_col) << c.name;
        EXPECT_EQ(corn.m_but_up_edg->m_row, 2) << c.name;
        EXPECT_EQ(corn.m_but_down_edg->m_row, -2) << c.name;
        for (const SSlave<UcsBut>* but :
             {&corn.m_but_left_edg, &corn.m_but_right_edg, &corn.m_but_up_edg, &corn.m_but_down_edg})
            EXPECT_EQ((*but)->m_visible, c.frame != 0) << c.name;
        RectTool& t = w.tool;
        const Hnd* left = c.sign_x > 0 ? &t.m_hnd_left.Obj() : &t.m_hnd_right.Obj();
        const Hnd* right = c.sign_x > 0 ? &t.m_hnd_right.Obj() : &t.m_hnd_left.Obj();
        const Hnd* up = c.sign_y > 0 ? &t.m_hnd_top.Obj() : &t.m_hnd_bottom.Obj();
        EXPECT_EQ(&corn.m_but_left_corn->m_hnd.Obj(), left) << c.name;
        EXPECT_EQ(&corn.m_but_left_edg->m_hnd.Obj(), left) << c.name;
        EXPECT_EQ(&corn.m_but_right_edg->m_hnd.Obj(), right) << c.name;
        EXPECT_EQ(&corn.m_but_up_edg->m_hnd.Obj(), up) << c.name;
        EXPECT_EQ(&corn.m_but_left_edg->m_tag.Obj(), &w.owner.OutFrameLeftTag()) << c.name;
        EXPECT_EQ(&corn.m_but_up_edg->m_tag.Obj(), &w.owner.OutFrameUpTag()) << c.name;
    }
}

// Buttons deleted from the strip come back at the next refresh; a change of
// a linked owner tag marks the tool.
TEST(RectCorn, LostButtonsReturnAndOwnerChangesMarkTheTool)
{
    Window w(true);
    w.Refresh();
    ASSERT_EQ(w.Strip(), 6);
    w.tool.m_ucs_buts.DeleteItems();
    EXPECT_FALSE(w.Corn().m_but_left_corn.IsObj());
    w.Refresh();
    EXPECT_EQ(w.Strip(), 6);

    w.owner.SetDirtRecur();
    w.owner.Refresh();
    w.tool.SetDirtRecur();
    w.tool.Refresh();
    EXPECT_FALSE(w.tool.IsDirt());
    (void)w.owner.OutFrameDirt();
    EXPECT_TRUE(w.tool.IsDirt());

    // Rebinding leaves the first tag's synapser.
    w.Corn().SetEdg(w.owner.StepTagM());
    w.tool.Refresh();
    EXPECT_FALSE(w.tool.IsDirt());
    (void)w.owner.OutFrameDirt();
    EXPECT_FALSE(w.tool.IsDirt());
    w.Corn().ReleaseEdg();
    EXPECT_FALSE(w.Corn().IsEdg());
    w.Corn().ReleaseEdg();
}

TEST(RectCorn, CornerWantedOnlyWhileEnabled)
{
    struct Case {
        int enabled, left, right;
        bool is_left, is_right;
    } const cases[] = {{0, 1, 1, false, false}, {1, 1, 0, true, false}, {1, 0, 1, false, true}};
    for (const Case& c : cases) {
        RectCorn corn;
        corn.EnabledM().m_value = c.enabled;
        corn.LeftCornM().m_value = c.left;
        corn.RightCornM().m_value = c.right;
        EXPECT_EQ(corn.IsLeftCorn(), c.is_left) << c.enabled << c.left;
        EXPECT_EQ(corn.IsRightCorn(), c.is_right) << c.enabled << c.right;
    }
    RectCorn corn;
    corn.EnabledM().m_value = 1;
    corn.LeftCornM().m_value = 1;
    corn.SetDefault();
    EXPECT_EQ(corn.Enabled().m_value, 0);
    EXPECT_EQ(corn.LeftCorn().m_value, 0);
    EXPECT_TRUE(corn.EnabledTag().IsDirt());
}

// Older data's "Left" and "Right" land in "LeftCorn" and "RightCorn"; newer
// data's are not read.
TEST(RectCorn, LegacyLeftAndRight)
{
    RectCorn corn;
    const double best = std::numeric_limits<double>::max();
    EXPECT_EQ(corn.FindLegacyTag("Left", 5.5, best), 0);
    EXPECT_EQ(corn.FindLegacyTag("Right", 5.5103, best), 1);
    EXPECT_EQ(corn.FindLegacyTag("Left", 2018.1, best), -1);
    EXPECT_EQ(corn.FindLegacyTagKey("Right", CellKey::IntCell, 5.5, best), 1);
    EXPECT_EQ(corn.FindLegacyTagKey("Right", CellKey::DblCell, 5.5, best), -1);
    SObject<LegacyTag> holder;
    corn.AllocLegacyTag(1, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().TagPathC().Text().String(), "RectCorn(96135648d53f26f9)->RightCorn(0)");
    EXPECT_EQ(holder.Obj().TargetVersion(), 2018.1);

    const Bytes bytes =
        StreamBuilder().Count(1).Record("Left", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.5").Get();
    for (const double version : {5.5, 2018.1}) {
        RectCorn stored;
        MemBlock mb(64);
        {
            MemBlockWriter writer(mb);
            writer.WriteNextRaw(bytes.data(), bytes.size());
        }
        MemBlockReader reader(mb);
        ASSERT_TRUE(stored.Import(reader, version)) << version;
        EXPECT_EQ(stored.LeftCorn().m_value, version == 5.5 ? 1 : 0) << version;
    }
}

TEST(RectCornDeathTest, LinksTakeOnlyIntegerTags)
{
    RectOwner owner;
    RectCorn corn;
    EXPECT_ASRT(corn.SetLeftEdg(owner.StepDistTagM()), "BindEdge",
                "\"EX_TAG is initalized with incompatible type!\" && tag.IsData() && "
                "tag.Get().IsInherited<IntCell>()");
    EXPECT_ASRT(corn.LeftEdgTagM(), "TagM", "IsData()");
}

} // namespace RectCorn_test
