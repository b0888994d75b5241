#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FloorObj.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"
#include "testing/HostModule.h"
#include "testing/PanelControlsTesting.h"

namespace C4DNumPanel_FloorObj_test {

namespace {

using namespace orbak_testing;

struct ConnectedFloor {
    ConnectedFloor() { floor.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(floor.PanM()); }
    bool started = (Module(), true);
    FloorObj floor;
};

} // namespace

// The floor's own rows: their paths and labels, the groups they fall in,
// "Count" from 1 by 1 and the distances from 0; one template for every floor.
TEST(C4DNumPanel_FloorObj, TheFloorsRowsTheirPathsAndGroups)
{
    Module();
    const C4DNumPanel_FloorObj& templ = FloorObj::PanelTemplate();
    EXPECT_EQ(templ.OwnerKey(), CellKey::FloorObj);
    const C4dControl* parent_group = Named(templ, "Auto Parent");
    const C4dControl* floor_group = Named(templ, "Floor");
    ASSERT_NE(parent_group, nullptr);
    ASSERT_NE(floor_group, nullptr);
    const struct {
        const char* label;
        const char* path;
        const C4dControl* group;
    } rows[] = {
        {"Ground Viewport", "FloorObj(272215b8bb8cfe5c)->ObjPortAxis(c3880130367866e8)->PortAxis(df95f7aa8d070204)",
         parent_group},
        {"", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode(ac21933b443f24e3)", floor_group},
        {"Reduce", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Reduce(df95f7aa8d070204)", floor_group},
        {"Count", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Count(df95f7aa8d070204)", floor_group},
        {"Offset", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Offset(c192119123276a27)", floor_group},
        {"", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Mode2D3D(df95f7aa8d070204)", floor_group},
        {"Thickness", "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Thickness(c192119123276a27)", floor_group},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const C4dControl* found = ByPath(templ, r.path);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->m_name.Cmp(r.label), 0);
        EXPECT_EQ(found->m_parent_id, r.group->m_id);
    }
    EXPECT_EQ(Named(templ, "Make UV Map"), nullptr);
    const auto& count = static_cast<const PanIntControl&>(*Named(templ, "Count"));
    EXPECT_EQ(count.m_min, 1);
    EXPECT_EQ(count.m_max, INT_MAX);
    for (const char* name : {"Offset", "Thickness"}) {
        const auto& dist = static_cast<const PanDblControl&>(*Named(templ, name));
        EXPECT_EQ(dist.m_min, 0.0) << name;
        EXPECT_GE(dist.m_max, 1e300) << name;
    }
    ConnectedFloor a;
    ConnectedFloor b;
    EXPECT_EQ(&FloorObj::PanelTemplate(), &templ);
    EXPECT_NE(Named(b.Pan(), "Count"), nullptr);
}

// "Thickness" is enabled only in 3D; "Offset" always. Every control bound to
// a tag of the floor takes its id from the parameter table.
TEST(C4DNumPanel_FloorObj, ThicknessFollowsTheDimensionAndIdsComeFromTheTable)
{
    ConnectedFloor f;
    const std::int32_t thickness = Named(f.Pan(), "Thickness")->m_id;
    const std::int32_t offset = Named(f.Pan(), "Offset")->m_id;
    for (const int dim : {0, 1, 0}) {
        SCOPED_TRACE(dim);
        f.floor.FloorM().Mode2D3DM().m_value = dim;
        EXPECT_EQ(f.Pan().IsControlEnabled(thickness), dim == 1);
        EXPECT_TRUE(f.Pan().IsControlEnabled(offset));
    }
    EXPECT_EQ(ByPath(f.Pan(), "FloorObj(272215b8bb8cfe5c)->Floor(2d367f4d828be8c3)->Count(df95f7aa8d070204)")->m_id,
              2009);
    std::vector<const C4dControl*> all;
    Controls(f.Pan(), all);
    int own = 0;
    for (const C4dControl* c : all) {
        const std::string text = c->m_path.Text().String() != nullptr ? c->m_path.Text().String() : "";
        if (text.rfind("FloorObj(", 0) != 0)
            continue;
        own++;
        EXPECT_LT(c->m_id, 6219) << text;
    }
    EXPECT_GE(own, 7);
}

} // namespace C4DNumPanel_FloorObj_test
