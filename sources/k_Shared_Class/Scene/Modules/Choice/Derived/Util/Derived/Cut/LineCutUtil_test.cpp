#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/LineCutUtil.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CutLeafTesting.h"

namespace LineCutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A triangle of chain points around the box's centre, locked or not.
struct LineCutWorld : CutLeafWorld<LineCutUtil> {
    LineCutWorld() { util.CreateButtons(); }
    void Triangle(bool locked)
    {
        for (const V& p : {V(-0.25, -0.25, 0), V(0.25, -0.25, 0), V(0, 0.25, 0)})
            Press(p);
        util.NetTM().LockedM().m_value = locked ? 1 : 0;
    }
};

} // namespace

// Sub and Int are offered for a locked chain in the UCS modes Auto and Fix
// only; in Off and Ruler every cut is a 2D slice on the polygons the chain
// lies on, and the slice type follows.
TEST(LineCutUtil, WhatTheChainOffersByLockAndUcsMode)
{
    const struct {
        int ucs_mode;
        bool locked;
        bool sub_int;
        int slc_type;
    } cases[] = {
        {1, true, true, 1}, {2, true, true, 1}, {1, false, false, 1}, {0, true, false, 0}, {3, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ucs_mode) + (c.locked ? " locked" : ""));
        LineCutWorld w;
        g_opt.ObjM().SnapDataM().ModeM().m_value = c.ucs_mode;
        g_opt.ObjM().CutM().CutModeM() = 1;
        g_opt.ObjM().CutM().SlcTypeM() = 1 - c.slc_type;
        w.Triangle(c.locked);
        w.Step();
        EXPECT_EQ(w.util.SubBut()->m_visible, c.sub_int);
        EXPECT_EQ(w.util.IntBut()->m_visible, c.sub_int);
        EXPECT_EQ(g_opt->Cut().CutMode().Get(), c.sub_int ? 1 : 0);
        EXPECT_EQ(g_opt->Cut().SlcType().Get(), c.slc_type);
    }
}

// The cutter carries "SketchColor"; a locked chain of three points in
// "Line" is a closed triangle.
TEST(LineCutUtil, TheCutterCurveOfTheChain)
{
    LineCutWorld w;
    g_opt.ObjM().SketchColorM().m_value = 12;
    w.Triangle(true);
    Curs curs;
    ASSERT_TRUE(w.util.MakeCutCurs(curs));
    ASSERT_EQ(curs.Count(), 1);
    EXPECT_EQ(curs.m_curs.Get(0).OwnerI(), 12);
    EXPECT_EQ(curs.m_curs.Get(0).SegCount(), 3);
    EXPECT_TRUE(curs.m_curs.Get(0).IsClosedLocked());
    EXPECT_TRUE(w.util.IsCutClosed());
}

// A changed line type gives the chain's points their value type on the next
// refresh: weights for "Cur", none otherwise; only "Line" is straight.
TEST(LineCutUtil, LineTypeSetsThePointsValueType)
{
    LineCutWorld w;
    EXPECT_EQ(ButtonCells(w.util.NetT()), "LCK 0 1, Line 1 1, Cur 2 1, Spl 3 1, 2D 2 0, 3D 3 0, Slc 1 2, Sub 2 2, Int 3 2");
    const struct {
        int type;
        int value, adjust, range;
        bool straight;
    } cases[] = {{1, 0, 1, 1, false}, {2, -1, -1, -1, false}, {1, 0, 1, 1, false}, {0, -1, -1, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        g_opt.ObjM().CutM().LineModeDirt() = c.type;
        w.util.SetDirt();
        w.util.Refresh();
        const ValType& vt = w.util.NetT().ToolValType();
        EXPECT_EQ(vt.Type().m_value, c.value);
        EXPECT_EQ(vt.Adjust().m_value, c.adjust);
        EXPECT_EQ(vt.Range().m_value, c.range);
        EXPECT_EQ(w.util.IsCutStraight(), c.straight);
    }
}

} // namespace LineCutUtil_test
