#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WallObj.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"

namespace C4DNumPanel_WallObj_test {

namespace {

// The controls of a panel in display order, the rows of horizontal groups
// after their group.
void Controls(const HCell& cell, std::vector<const C4dControl*>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        const HCell& child = cell.Child(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl))
            out.push_back(&static_cast<const C4dControl&>(child));
        Controls(child, out);
    }
}

// The first control of that label.
const C4dControl* Named(const NumPanel& panel, const char* name)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    for (const C4dControl* c : all)
        if (c->m_name.Cmp(name) == 0)
            return c;
    return nullptr;
}

struct ConnectedWall {
    ConnectedWall() { wall.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(wall.PanM()); }
    bool started = (orbak_testing::Module(), true);
    WallObj wall;
};

} // namespace

// Two walls, one template: the second request answers the first panel, and
// neither wall's panel changes it.
TEST(C4DNumPanel_WallObj, OneTemplateServesEveryWall)
{
    orbak_testing::Module();
    const C4DNumPanel_WallObj& templ = WallObj::PanelTemplate();
    EXPECT_EQ(templ.OwnerKey(), CellKey::WallObj);
    const int rows = templ.ChildCount();
    ConnectedWall a;
    ConnectedWall b;
    EXPECT_EQ(&WallObj::PanelTemplate(), &templ);
    EXPECT_EQ(templ.ChildCount(), rows);
    EXPECT_EQ(a.Pan().OwnerKey(), CellKey::WallObj);
    EXPECT_NE(Named(a.Pan(), "Height"), nullptr);
    EXPECT_NE(Named(b.Pan(), "Height"), nullptr);
}

// The wall's own rows: their paths and labels, the groups they fall in and
// the limits of the two distances.
TEST(C4DNumPanel_WallObj, TheWallsRowsTheirPathsAndGroups)
{
    orbak_testing::Module();
    const C4DNumPanel_WallObj& templ = WallObj::PanelTemplate();
    const C4dControl* wall_group = Named(templ, "Wall");
    const C4dControl* tool_group = Named(templ, "Tool");
    ASSERT_NE(wall_group, nullptr);
    ASSERT_NE(tool_group, nullptr);
    const struct {
        const char* label;
        const char* path;
        const C4dControl* group;
    } rows[] = {
        {"Side Surfaces", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->CustSurf(df95f7aa8d070204)", wall_group},
        {"Side", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->Side(8c996939f313b6db)", wall_group},
        {"Width preset", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->Width(73680679045b384e)", wall_group},
        {"Width", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->Width(73680679045b384e)->Dist(c192119123276a27)",
         wall_group},
        {"", "CsTool(b7ac79c6e1e21463)->DepthType(9296da6965713ad5)", wall_group},
        {"Height", "CsTool(b7ac79c6e1e21463)->Depth(c192119123276a27)", wall_group},
        {"Show Distance", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->ShowDist(df95f7aa8d070204)", tool_group},
        {"Show Angle", "WallObj(5c1ed0408b2e4e42)->Data(d2759aa880e8a15)->ShowAng(df95f7aa8d070204)", tool_group},
    };
    std::vector<const C4dControl*> all;
    Controls(templ, all);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const C4dControl* found = nullptr;
        for (const C4dControl* c : all)
            if (c->m_path.Text().Cmp(r.path) == 0)
                found = c;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->m_name.Cmp(r.label), 0);
        EXPECT_EQ(found->m_parent_id, r.group->m_id);
    }
    // The UV rows follow in their own group.
    EXPECT_NE(Named(templ, "Make UV Map")->m_parent_id, tool_group->m_id);

    const auto& height = static_cast<const PanDblControl&>(*Named(templ, "Height"));
    const auto& width = static_cast<const PanDblControl&>(*Named(templ, "Width"));
    EXPECT_LE(height.m_min, -1e300);
    EXPECT_EQ(width.m_min, 0.0);
    EXPECT_GE(width.m_max, 1e300);
}

// "Height" is enabled only while the chain tool's depth type is 3D; the
// other rows of the group stay enabled.
TEST(C4DNumPanel_WallObj, HeightFollowsTheDepthType)
{
    ConnectedWall w;
    const std::int32_t height = Named(w.Pan(), "Height")->m_id;
    const std::int32_t width = Named(w.Pan(), "Width")->m_id;
    for (const int type : {0, 1, 0}) {
        SCOPED_TRACE(type);
        w.wall.NetTM().DepthTypeM().m_value = type;
        EXPECT_EQ(w.Pan().IsControlEnabled(height), type == 1);
        EXPECT_TRUE(w.Pan().IsControlEnabled(width));
    }
}

// Every control bound to a tag takes its id from the parameter table, none
// a dynamic one: the hidden ones of the wall's other tags too.
TEST(C4DNumPanel_WallObj, EveryBoundControlHasItsTableId)
{
    ConnectedWall w;
    std::vector<const C4dControl*> all;
    Controls(w.Pan(), all);
    int bound = 0;
    for (const C4dControl* c : all) {
        const char* text = c->m_path.Text().String();
        if (text == nullptr || text[0] == 0 || c->m_id >= 450000)
            continue;
        bound++;
        EXPECT_LT(c->m_id, 6219) << text;
    }
    EXPECT_GE(bound, 60);
}

namespace {

void FillShowDist(TagPath& path)
{
    BuildingPanel::FillPath(path, "WallObj",
                            {BuildingPanel::StepTo<WallObj>("Data", CellKey::WallObjOpt),
                             BuildingPanel::StepTo<WallObjOpt>("ShowDist", CellKey::IntCell)});
}

void FillUnknownFirst(TagPath& path)
{
    BuildingPanel::FillPath(path, "WallObj", {BuildingPanel::StepTo<WallObj>("Width", CellKey::IntCell)});
}

void FillUnknownSecond(TagPath& path)
{
    BuildingPanel::FillPath(path, "WallObj",
                            {BuildingPanel::StepTo<WallObj>("Data", CellKey::WallObjOpt),
                             BuildingPanel::StepTo<WallObjOpt>("Depth", CellKey::IntCell)});
}

} // namespace

// The condition compares an integer tag with its value, and its copy does
// the same on the panel it is asked about.
TEST(C4DNumPanel_WallObj, TheConditionComparesWithItsValue)
{
    ConnectedWall w;
    const EnableIf on(FillShowDist, 1);
    const EnableIf off(FillShowDist, 0);
    std::unique_ptr<ConditionBase> copy(on.Clone());
    for (const int v : {0, 1, 2}) {
        SCOPED_TRACE(v);
        w.wall.DataM().ShowDistM().m_value = v;
        EXPECT_EQ(on.IsTrue(w.Pan()), v == 1);
        EXPECT_EQ(copy->IsTrue(w.Pan()), v == 1);
        EXPECT_EQ(off.IsTrue(w.Pan()), v == 0);
    }
}

TEST(C4DNumPanel_WallObjDeathTest, ANameTheOwnerLacksStops)
{
    orbak_testing::Module();
    TagPath path;
    EXPECT_ASRT(FillUnknownFirst(path), "FillPath", "\"Invalid first tag name!\" && s[0].index != -1");
    EXPECT_ASRT(FillUnknownSecond(path), "FillPath", "\"Invalid second tag name!\" && s[1].index != -1");
}

} // namespace C4DNumPanel_WallObj_test
