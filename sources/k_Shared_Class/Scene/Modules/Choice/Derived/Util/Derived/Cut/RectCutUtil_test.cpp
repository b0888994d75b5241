#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"

#include <utility>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/CutLeafTesting.h"
#include "testing/PanelRowTesting.h"

namespace RectCutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The rectangle from corner a to corner b by a press and a drag, then one
// modification step.
struct RectCutWorld : CutLeafWorld<RectCutUtil> {
    void Draw(const V& a, const V& b)
    {
        Press(a);
        DragTo(b);
        Step();
    }
};

} // namespace

// Swept along the work plane's normal through the box (a 3D cut, since no
// polygon is picked): the slice splits the box along the square's walls and
// keeps it whole; Sub leaves the box around the square's column, Int the
// column, each closed by the column's four walls, whichever way the
// rectangle was dragged.
TEST(RectCutUtil, CutsTheBoxThroughTheSweptRectangle)
{
    const V lo(-0.25, -0.25, 0), hi(0.25, 0.25, 0), ul(-0.25, 0.25, 0), lr(0.25, -0.25, 0);
    const std::pair<V, V> drags[] = {{lo, hi}, {hi, lo}, {ul, lr}};
    for (const auto& drag : drags) {
        const double volume[3] = {1, 0.75, 0.25};
        const double area[3] = {6, 7.5, 2.5};
        for (int mode = 0; mode < 3; mode++) {
            SCOPED_TRACE(mode);
            RectCutWorld w;
            g_opt.ObjM().CutM().CutModeM() = mode;
            w.Draw(drag.first, drag.second);
            EXPECT_EQ(g_opt->Cut().CutMode().Get(), mode);
            EXPECT_EQ(g_opt->Cut().SlcType().Get(), 1);
            const FakeNode& node = w.Box();
            EXPECT_TRUE(IsNodeClosed(node));
            EXPECT_NEAR(NodeVolume(node), volume[mode], 1e-9);
            EXPECT_NEAR(NodeArea(node), area[mode], 1e-9);
            if (mode == 0) {
                EXPECT_GT(node.faces.size(), 6u);
            }
        }
    }
}

// The rows of the panel, and "Width" typed into it: the utility's size and
// the option tree's "RectSize" take it; the tool draws and cuts with it.
TEST(RectCutUtil, PanelRowsAndTheWidthShared)
{
    RectCutWorld w;
    const NumPanel& pan = w.util.PanM();
    const int first = PanelRowIndex(pan, "Tool");
    ASSERT_GE(first, 0);
    const double max = 1.7976931348623157e308;
    ExpectPanelRows(pan, first,
                    {{CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
                     {CellKey::C4dComboControl, "", "RectCutUtil(6cc253a3af0c1dc5)->Size(61300ef98eeb8bca)", 0, 0, false},
                     {CellKey::C4dDblControl, "Width",
                      "RectCutUtil(6cc253a3af0c1dc5)->Size(61300ef98eeb8bca)->X(c192119123276a27)", 0, max, false},
                     {CellKey::C4dDblControl, "Height",
                      "RectCutUtil(6cc253a3af0c1dc5)->Size(61300ef98eeb8bca)->Y(c192119123276a27)", 0, max, false},
                     {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
                     {CellKey::C4dBoolControl, "Show Dimension",
                      "Opt(b6b7589b51233f08)->Cut(2f9714cf7a2b60d5)->RectShowDim(17d0ca2cda205bee)", 0, 0, false}});
    auto& width = const_cast<PanDblControl&>(
        static_cast<const PanDblControl&>(pan.Child(PanelRowIndex(pan, "Width"))));
    // As the host tool starts it: the options follow the utility's tags.
    FocusChoiceOptTags(w.util);
    width.ValueToDataDirt(0.75);
    w.util.Refresh();
    g_opt.ObjM().Refresh();
    UnfocusChoiceOptTags(w.util);
    EXPECT_EQ(w.util.Size().X().m_value, 0.75);
    EXPECT_EQ(g_opt->RectSize().X().m_value, 0.75);
    EXPECT_EQ(&w.util.RectT().Size(), &w.util.Size());
}

// The tool follows the options: its mode "RectMode" (Corner after a reset)
// and the three mode buttons beside the cut buttons; Sub and Int offered.
TEST(RectCutUtil, ToolModeAndButtons)
{
    RectCutWorld w;
    w.util.CreateButtons();
    EXPECT_EQ(w.util.RectT().ModeValue(), RectTool::kModeCorner);
    EXPECT_EQ(ButtonCells(w.util.RectT()), "Cent 1 1, Corn 2 1, Rot 3 1, 2D 2 0, 3D 3 0, Slc 1 2, Sub 2 2, Int 3 2");
    w.Draw(V(-0.25, -0.25, 0), V(0.25, 0.25, 0));
    EXPECT_TRUE(w.util.SubBut()->m_visible);
    EXPECT_TRUE(w.util.IntBut()->m_visible);
}

} // namespace RectCutUtil_test
