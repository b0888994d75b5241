#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CircCutUtil.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CutLeafTesting.h"

namespace CircCutUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The circle of radius r about the origin by a press and a drag of its
// radius point, then one modification step.
struct CircCutWorld : CutLeafWorld<CircCutUtil> {
    void Draw(double r)
    {
        Press(V());
        util.CircTM().active_hnd = &util.CircTM().m_hnd_radius.ObjM();
        DragTo(V(r, 0, 0));
        Step();
    }
};

} // namespace

// The circle reaches the box as the polygon of its division points, 8
// "CurDiv" of them, all on the circle: Sub leaves the box without the
// unit-high prism over that polygon, Int the prism, each closed by the
// prism's walls. (The polygon turns either way, as the tool CS does.)
TEST(CircCutUtil, CutsTheBoxByTheDividedCircle)
{
    const double r = 0.25;
    for (const int div : {1, 4}) {
        SCOPED_TRACE(div);
        double volume[2] = {0, 0};
        double area[2] = {0, 0};
        double prism = 0;
        double walls = 0;
        for (int mode = 1; mode <= 2; mode++) {
            CircCutWorld w;
            g_opt.ObjM().CutM().CurDivM().m_value = div;
            g_opt.ObjM().CutM().CutModeM() = mode;
            w.Draw(r);
            EXPECT_EQ(g_opt->Cut().CutMode().Get(), mode);
            EXPECT_TRUE(IsNodeClosed(w.Box()));
            volume[mode - 1] = NodeVolume(w.Box());
            area[mode - 1] = NodeArea(w.Box());
            Curs curs;
            ASSERT_TRUE(w.util.MakeCutCurs(curs));
            curs.SegsToLines(div);
            const Cur& cur = curs.m_curs.Get(0);
            ASSERT_EQ(cur.SegCount(), 8 * div);
            prism = 0;
            walls = 0;
            for (int i = 0; i < cur.SegCount(); i++) {
                const BaseSegment<double>& s = cur.Segs().Get(i);
                const V a = s.CalcPnt(s.StartT()), b = s.CalcPnt(s.EndT());
                EXPECT_NEAR(std::hypot(a.x, a.y), r, 1e-12);
                prism += a.Cross(b).z / 2;
                walls += (b - a).Length();
            }
        }
        prism = std::abs(prism);
        EXPECT_NEAR(volume[0], 1 - prism, 1e-9);
        EXPECT_NEAR(volume[1], prism, 1e-9);
        EXPECT_NEAR(area[0], 6 - 2 * prism + walls, 1e-9);
        EXPECT_NEAR(area[1], 2 * prism + walls, 1e-9);
    }
}

// The tool takes "CircMode" and its four buttons before the cut buttons;
// the closed, curved cutter offers Sub and Int and the curve division.
TEST(CircCutUtil, ToolModeButtonsAndWhatTheCutterOffers)
{
    CircCutWorld w;
    g_opt.ObjM().CutM().CircModeM() = 3;
    EXPECT_EQ(CircCutUtil().CircT().ModeValue(), 3);
    w.util.CreateButtons();
    EXPECT_EQ(ButtonCells(w.util.CircT()), "Rad 0 1, Diam 1 1, 3pnt 2 1, Elps 3 1, 2D 2 0, 3D 3 0, Slc 1 2, Sub 2 2, Int 3 2");
    g_opt.ObjM().CutM().CutModeM() = 2;
    w.Draw(0.25);
    EXPECT_TRUE(w.util.SubBut()->m_visible);
    EXPECT_EQ(g_opt->Cut().CutMode().Get(), 2);
    EXPECT_FALSE(w.util.IsCutStraight());
}

} // namespace CircCutUtil_test
