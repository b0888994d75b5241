#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"

#include <gtest/gtest.h>

#include "testing/EditToolTesting.h"

namespace PointTool_test {

namespace {

const auto* const g_cells = orbak_testing::UseEditToolCells();

TEST(PointTool, OneHandleThatLaterPressesMoveAndResetRemoves)
{
    orbak_testing::EditWorld w;
    PointTool tool;
    orbak_testing::FakeCameraEvent& ev = w.Ev(Vec3<double>(0.2, 0.1, 0), 0, 0);
    EXPECT_EQ(tool.ProcessDown(ev, w.scene), 7);
    ASSERT_EQ(tool.m_hnd.Count(), 1);
    EXPECT_TRUE(tool.IsPhase());
    const Hnd* h = &tool.PointHnd().Obj();
    EXPECT_EQ(h->Pos(), Vec3<double>(0.2, 0.1, 0));
    EXPECT_EQ(tool.ProcessUp(ev, w.scene), 10);
    EXPECT_EQ(tool.ProcessDown(w.Ev(Vec3<double>(0.5, 0.4, 0), 0, 0), w.scene), 8);
    EXPECT_EQ(tool.m_hnd.Count(), 1) << "never a second handle";
    EXPECT_EQ(&tool.PointHnd().Obj(), h);
    EXPECT_EQ(h->Pos(), Vec3<double>(0.5, 0.4, 0));
    EXPECT_EQ(tool.ProcessDrag(w.Ev(Vec3<double>(0.7, 0.4, 0), 2, 0), w.scene), 0);
    EXPECT_NEAR(h->Pos().x, 0.7, 1e-12);
    EXPECT_EQ(tool.ProcessHover(ev), 1);
    // A drag while one of its buttons is held is the buttons'.
    w.opt.Tree().GlobalM().ButtonsEnabledM().m_value = 1;
    tool.m_buttons.m_press = true;
    EXPECT_EQ(tool.ProcessDrag(w.Ev(Vec3<double>(0.9, 0.4, 0), 2, 0), w.scene), 4);
    EXPECT_NEAR(h->Pos().x, 0.7, 1e-12) << "the point stays";
    tool.m_buttons.m_press = false;

    tool.Reset();
    EXPECT_FALSE(tool.IsPhase());
    EXPECT_TRUE(tool.m_hnd.IsEmpty());
    EXPECT_EQ(tool.ProcessDown(ev, w.scene), 7) << "a new handle after Reset";
    CSys<double> cs;
    EXPECT_FALSE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, Vec3<double>(0, 0, 0));
    EXPECT_EQ(cs.m_i, Vec3<double>(1, 0, 0));
    EXPECT_EQ(cs.m_k, Vec3<double>(0, 0, 1));
}

} // namespace

}  // namespace PointTool_test
