#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsArea.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"

namespace CsArea_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// A tool whose area module can link two integer tags of an owner, and a
// square polygon on an object that its work UCS can lie on.
class CsAreaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        n = doc.Add("Obj", 3);
        scene.SyncAll();
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                                 {{0, 1, 2, 3}}));
    }
    void TearDown() override
    {
        area().PolTagM().ReleaseTag();
        area().ObjTagM().ReleaseTag();
    }
    CsArea& area() { return tool.AreaM(); }
    // The work UCS placed, on the square or on nothing.
    void Place(bool on_polygon)
    {
        Ucs& ucs = tool.WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V()));
        ucs.MovePick(on_polygon ? new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(n))
                                : nullptr);
    }
    void Link(bool pol, bool obj)
    {
        if (pol)
            area().PolTagM().SetTag(pol_tag);
        if (obj)
            area().ObjTagM().SetTag(obj_tag);
    }
    void Refresh()
    {
        area().SetDirt();
        tool.Refresh();
    }
    int& PolValue() { return pol_tag.CellTM<IntCell>().m_value; }
    int& ObjValue() { return obj_tag.CellTM<IntCell>().m_value; }
    int GroupCount() { return tool.m_buttons.m_cur->Count(); }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    HCell owner;
    Tag pol_tag{"Pol", &owner, new IntCell()};
    Tag obj_tag{"Obj", &owner, new IntCell()};
    TestCsTool tool;
};

} // namespace

TEST_F(CsAreaTest, TagsAndDefault)
{
    ASSERT_EQ(area().Tags().Count(), 3);
    EXPECT_STREQ(area().Tags().Get(0).Name().String(), "Enabled");
    EXPECT_TRUE(area().Tags().Get(1).IsExTag());
    EXPECT_TRUE(area().Tags().Get(2).IsExTag());
    area().EnabledM().m_value = 1;
    area().SetDefault();
    EXPECT_EQ(area().Enabled().m_value, 0);
    EXPECT_TRUE(area().EnabledTag().IsDirt());
    EXPECT_FALSE(area().IsPol());
}

// Without the module enabled, a placed UCS on a polygon, or the links, no
// toggle shows and the area is not active.
TEST_F(CsAreaTest, NoButtonsUnlessEnabledOnAPolygonWithLinks)
{
    struct Case {
        const char* what;
        int enabled;
        int placed; // 0 not placed, 1 on nothing, 2 on the polygon
        bool linked;
    } const cases[] = {
        {"disabled", 0, 2, true},
        {"not placed", 1, 0, true},
        {"off the polygon", 1, 1, true},
        {"no links", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().MovePick(nullptr);
        if (c.placed > 0)
            Place(c.placed == 2);
        area().EnabledM().m_value = c.enabled;
        if (c.linked)
            Link(true, true);
        PolValue() = 1;
        Refresh();
        EXPECT_EQ(GroupCount(), 0);
        EXPECT_FALSE(area().IsActive());
    }
}

// Both linked and on: the obj toggle wins, which leaves the area inactive;
// with only "Pol" linked its value alone decides.
TEST_F(CsAreaTest, BothOnLeavesObj)
{
    Place(true);
    area().EnabledM().m_value = 1;
    Link(true, true);
    PolValue() = 1;
    ObjValue() = 1;
    Refresh();
    ASSERT_EQ(GroupCount(), 2);
    EXPECT_STREQ(area().m_pol_but->Text(), "pol");
    EXPECT_STREQ(area().m_obj_but->Text(), "obj");
    EXPECT_TRUE(area().m_pol_but->m_visible && area().m_obj_but->m_visible);
    EXPECT_EQ(PolValue(), 0);
    EXPECT_EQ(ObjValue(), 1);
    EXPECT_TRUE(pol_tag.IsDirt());
    EXPECT_FALSE(area().IsActive());

    TearDown();
    Link(true, false);
    PolValue() = 1;
    EXPECT_TRUE(area().IsActive());
    PolValue() = 0;
    EXPECT_FALSE(area().IsActive());
}

// Disabling hides the toggles; enabling again shows the same ones.
TEST_F(CsAreaTest, DisablingHidesTheSameButtons)
{
    Place(true);
    area().EnabledM().m_value = 1;
    Link(true, false);
    Refresh();
    ASSERT_EQ(GroupCount(), 1);
    const But* made = area().m_pol_but.ObjP();
    EXPECT_TRUE(area().m_obj_but.IsEmpty());

    area().EnabledDirt().m_value = 0;
    tool.Refresh();
    EXPECT_FALSE(area().m_pol_but->m_visible);
    EXPECT_FALSE(area().EnabledTag().IsDirt());

    area().EnabledDirt().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(area().m_pol_but.ObjP(), made);
    EXPECT_TRUE(area().m_pol_but->m_visible);
    EXPECT_EQ(GroupCount(), 1);
}

} // namespace CsArea_test
