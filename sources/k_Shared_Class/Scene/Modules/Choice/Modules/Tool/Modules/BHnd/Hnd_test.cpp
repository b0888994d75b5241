#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

#include <limits>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "testing/AsrtDeath.h"
#include "testing/FakeCamera.h"
#include "testing/RecordingViewport.h"

namespace Hnd_test {

namespace {

using orbak_testing::FakeCameraEvent;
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

} // namespace

} // namespace Hnd_test
