#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"

namespace Hnd_test {

namespace {

using orbak_testing::FakeCameraEvent;
using orbak_testing::LiveOpt;
using orbak_testing::RecordingViewport;

TEST(ValType, NewAndDefaultValues)
{
    ValType v;
    EXPECT_EQ(v.Type().Get(), -1);
    EXPECT_EQ(v.Adjust().Get(), -1);
    EXPECT_EQ(v.Range().Get(), 0);
    v.TypeDirt().m_value = 1;
    v.AdjustDirt().m_value = 0;
    v.RangeDirt().m_value = 3;
    v.RangeTagM().Refresh();
    v.SetDefault();
    EXPECT_EQ(v.Type().Get(), 1);
    EXPECT_EQ(v.Adjust().Get(), 0);
    EXPECT_EQ(v.Range().Get(), 0);
    EXPECT_TRUE(v.RangeTag().IsDirt());
}

// A handle bound to a double and a value type of the given range.
struct Bound {
    HCell owner;
    Tag value{"Val", &owner, new DblCell()};
    Tag type{"Type", &owner, new ValType()};
    Hnd hnd{&value, &type};

    explicit Bound(int range) { type.CellTM<ValType>().RangeDirt().m_value = range; }
};

// The range clamps what is stored: not negative, not positive, the handle's
// own interval (whose minimum wins when the limits cross), or nothing.
TEST(Hnd, StoredValuesAreClampedToTheRange)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        int range;
        double lo, hi, v, stored;
    } const cases[] = {
        {1, 0, 0, -3, 0},   {1, 0, 0, 3, 3},    {2, 0, 0, 3, 0},   {2, 0, 0, -3, -3},
        {3, 5, 2, 0, 5},    {3, 5, 2, 9, 5},    {3, 1, 4, 9, 4},   {0, 1, 4, 9, 9},
        {-1, 1, 4, -kMax, -kMax},
    };
    for (const Case& c : cases) {
        Bound b(c.range);
        b.hnd.SetRange(c.lo, c.hi);
        b.value.Refresh();
        EXPECT_EQ(b.hnd.SetTagDbl(c.v), c.stored) << c.range << " " << c.v;
        EXPECT_EQ(b.hnd.TagDbl(), c.stored);
        EXPECT_TRUE(b.value.IsDirt());
        EXPECT_EQ(b.hnd.HasRange(), c.range > 0);
    }
}

// Without tags a handle reads 0, ignores stores, and a drag start only takes
// its position.
TEST(Hnd, WithoutTagsReadsZeroAndIgnoresStores)
{
    Hnd hnd(Vec3<double>(1, 2, 3));
    EXPECT_EQ(hnd.TagDbl(), 0);
    EXPECT_EQ(hnd.SetTagDbl(7), 7);
    EXPECT_EQ(hnd.TagDbl(), 0);
    EXPECT_FALSE(hnd.HasRange());
    hnd.SetPos(Vec3<double>(4, 5, 6));
    hnd.StartDrag();
    EXPECT_EQ(hnd.DragStart(), Vec3<double>(4, 5, 6));
    EXPECT_EQ(hnd.StartVal(), 0);
    EXPECT_EQ(hnd.Priority(), 0);
    EXPECT_EQ(Hnd(nullptr, Vec3<double>()).Priority(), 1);
    EXPECT_ASRT(hnd.WorkUcs(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

// In an axis view the handle keeps its coordinate along the view axis; in
// perspective it takes the whole scene point.
TEST(Hnd, MoveToEventKeepsTheViewAxisCoordinateInAxisViews)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(5));
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.SetRay(BRay<double>(Vec3<double>(2, 3, 0), Vec3<double>(0, 0, -1)));
    Hnd hnd(Vec3<double>(0, 0, 7));
    hnd.Deactivate();
    hnd.MoveToEvent(ev);
    EXPECT_TRUE(hnd.IsActive());
    EXPECT_EQ(hnd.Pos(), Vec3<double>(2, 3, 7));
    vp.SetProj(e_PAxis(6));
    vp.SetCameraRay(BRay<double>(Vec3<double>(2, 3, 10), Vec3<double>(0, 0, 1)));
    hnd.MoveToEvent(ev);
    EXPECT_EQ(hnd.Pos(), Vec3<double>(2, 3, 0));
    FakeCameraEvent free(nullptr, Vec3<double>(0, 0, 10));
    EXPECT_ASRT(hnd.MoveToEvent(free), "ViewportC", "IsViewport()");
}

// The tool's slaves of a handle empty when it goes; only an active, visible
// handle draws its point.
TEST(Hnd, SlavesEmptyWithTheHandleAndHiddenOnesDrawNothing)
{
    SSlave<Hnd> slave;
    {
        Hnd hnd{Vec3<double>()};
        slave = &hnd;
        EXPECT_TRUE(slave.IsObj());
        RecordingViewport vp;
        vp.SetProj(e_PAxis(5));
        EXPECT_TRUE(hnd.Draw(vp));
        hnd.SetHidden(true);
        EXPECT_FALSE(hnd.Draw(vp));
        hnd.SetHidden(false);
        hnd.Deactivate();
        EXPECT_FALSE(hnd.Draw(vp));
        ASSERT_EQ(vp.pnts2d.size(), 1u);
        EXPECT_EQ(vp.pnts2d[0].size, 2);
        EXPECT_EQ(vp.pnts2d[0].colour, 1);
    }
    EXPECT_FALSE(slave.IsObj());
}

// A front view of 0.01 a pixel; a press at the origin, then a drag dx
// pixels to the right.
struct Drag {
    LiveOpt opt;
    RecordingViewport vp;
    FakeCameraEvent ev{&vp, Vec3<double>(0, 0, 10)};

    Drag()
    {
        vp.SetProj(e_PAxis(5));
        vp.SetPixSize(0.01);
        ev.SetKind(0);
        ev.SetRay(BRay<double>(Vec3<double>(), Vec3<double>(0, 0, -1)));
        ev.SetupFromViewport();
    }
    void To(double dx)
    {
        ev.SetKind(2);
        ev.SetRay(BRay<double>(Vec3<double>(dx * 0.01, 0, 0), Vec3<double>(0, 0, -1)));
        ev.SetupFromViewport();
    }
};

// Weights step by DeltaWeightPrec digits per DeltaSens pixels, one that
// starts at 0 (or below) the other way; angles by DeltaAnglePrec digits of a
// degree; distances by the 1-2-5 step of DeltaSens pixels. A drag back to
// the press point leaves the tag as it was.
TEST(HndDragValue, StepsByKindFromTheValueAtTheDragStart)
{
    struct Case {
        int kind;
        double start, dx, out;
    } const cases[] = {
        {0, 0, 5, -0.05},  {0, 0.5, 5, 0.55},           {0, -1, 5, -1.05},
        {2, 0, 3, 3 * std::numbers::pi / 180},         {1, 1, 7, 1.07},
        {1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Drag d;
        d.opt.Tree().SnapDataM().DeltaSensM().m_value = 0; // reads as 1
        Bound b(0);
        b.type.CellTM<ValType>().TypeDirt().m_value = c.kind;
        b.hnd.SetTagDbl(c.start);
        b.hnd.StartDrag();
        b.value.Refresh();
        d.To(c.dx);
        b.hnd.DragValue(d.ev);
        EXPECT_NEAR(b.hnd.TagDbl(), c.out, 1e-12) << c.kind << " " << c.start << " " << c.dx;
        EXPECT_EQ(b.value.IsDirt(), c.dx != 0) << c.kind << " " << c.dx;
    }
}

// A rounding quotient beyond 32 bits has no step: the value stays.
TEST(HndDragValue, HugeQuotientsLeaveTheValue)
{
    Drag d;
    Bound b(0);
    b.type.CellTM<ValType>().TypeDirt().m_value = 1;
    b.hnd.SetTagDbl(1e300);
    b.hnd.StartDrag();
    d.To(5);
    b.hnd.DragValue(d.ev);
    EXPECT_EQ(b.hnd.TagDbl(), 1e300);
}

// The weight as its magnitude to the right, the angle in degrees above.
TEST(HndDrawValue, WeightsToTheRightAnglesAbove)
{
    Drag d;
    Bound b(0);
    b.type.CellTM<ValType>().TypeDirt().m_value = 0;
    b.hnd.SetTagDbl(-1.234);
    b.hnd.DrawValue(d.vp);
    b.type.CellTM<ValType>().TypeDirt().m_value = 2;
    b.hnd.SetTagDbl(std::numbers::pi / 2);
    b.hnd.DrawValue(d.vp);
    ASSERT_EQ(d.vp.texts.size(), 2u);
    EXPECT_EQ(d.vp.texts[0].text, "1.23");
    EXPECT_EQ(d.vp.texts[0].p, Vec2<int>(30, 0));
    EXPECT_EQ(d.vp.texts[1].text, "90 deg");
    EXPECT_EQ(d.vp.texts[1].p, Vec2<int>(0, -10));
    b.hnd.SetHidden(true);
    b.hnd.DrawValue(d.vp);
    EXPECT_EQ(d.vp.texts.size(), 2u);
}

} // namespace

} // namespace Hnd_test
