#include "Scene/Modules/Choice/Modules/Tool/Derived/AdjustTool.h"

#include <gtest/gtest.h>

#include "testing/CsToolWorld.h"
#include "testing/EditToolTesting.h"

namespace AdjustTool_test {

namespace {

using V = Vec3<double>;

const auto* const g_cells = orbak_testing::UseEditToolCells();

TEST(AdjustTool, PressesCaptureTheReferencedValues)
{
    orbak_testing::CsToolWorld<AdjustTool> w;
    AdjustTool& tool = w.tool;
    tool.m_start1 = 4;
    tool.m_start2 = 5;
    tool.m_index = 3;
    w.Down(V(0, 0, 0));
    EXPECT_TRUE(tool.m_started);
    EXPECT_EQ(tool.m_index, -1);
    EXPECT_EQ(tool.m_start1, 4) << "no references: the start values stay";
    EXPECT_EQ(tool.m_start2, 5);

    double a = 1.5, b = -2;
    tool.ex_val1 = &a;
    tool.ex_val2 = &b;
    tool.m_index = 0;
    tool.ProcessNextDown(w.Ev(V(0, 0, 0), 0), w.scene);
    EXPECT_EQ(tool.m_index, -1);
    EXPECT_EQ(tool.m_start1, 1.5);
    EXPECT_EQ(tool.m_start2, -2);

    EXPECT_FALSE(tool.HasBaseHnd());
    Hnd h(V(1, 2, 3));
    tool.active_hnd = &h;
    EXPECT_EQ(&tool.BaseHnd(), &h);
    EXPECT_EQ(tool.ProcessDrag(w.Ev(V(0, 0, 0), 2), w.scene), 9) << "a drag the base took nothing of";
    w.opt.Tree().GlobalM().ButtonsEnabledM().m_value = 1;
    tool.m_buttons.m_press = true;
    EXPECT_EQ(tool.ProcessDrag(w.Ev(V(0, 0, 0), 2), w.scene), 4) << "the buttons' answer";
    tool.m_buttons.m_press = false;
    tool.active_hnd = nullptr;

    CSys<double> cs;
    EXPECT_FALSE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(0, 0, 0));
    EXPECT_EQ(cs.m_i, V(1, 0, 0));
    EXPECT_EQ(cs.m_j, V(0, 1, 0));
    tool.Reset();
    EXPECT_FALSE(tool.m_started);
}

} // namespace

}  // namespace AdjustTool_test
