#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/C4DNumPanel_EdgToStairUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/OptGroupTesting.h"
#include "testing/SceneTesting.h"

namespace EdgToStairUtil_test {

namespace {

using orbak_testing::Module;
using orbak_testing::TagAt;

struct Row {
    std::string kind;
    std::string label;
    std::string path;
    int id;
    double min = 0, max = 0;
};

// Every control below cell in panel order.
void Rows(const HCell& cell, std::vector<Row>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        const HCell& child = cell.Child(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl) &&
            child.CellSKey() != CellKey::C4dHiddenDataControl) {
            const auto& c = static_cast<const NumPanelControl&>(child);
            const char* path = c.m_path.Text().String();
            Row row{c.CellName(), c.m_name.String(), path ? path : "", c.m_id};
            if (c.CellSKey() == CellKey::C4dDblControl) {
                row.min = static_cast<const C4dDblControl&>(c).m_min;
                row.max = static_cast<const C4dDblControl&>(c).m_max;
            }
            out.push_back(row);
        }
        Rows(child, out);
    }
}

// The utility with its per-object action counted.
class CountingUtil : public EdgToStairUtil {
public:
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override
    {
        visits.push_back(index);
        EdgToStairUtil::ModifyWrap(wrap, index, scene);
    }
    std::vector<int> visits;
};

} // namespace

TEST(EdgToStairUtil, MadeByKeyItHoldsItsEdgeToolStepsAndPanel)
{
    Module();
    const std::unique_ptr<Cell> made(Cell::Create(0x9e11eb1a2853dda1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CellSKey(), 0x9e11eb1a2853dda1u);
    EXPECT_EQ(made->ParentSKey(), CellKey::Util);
    EXPECT_STREQ(made->CellName(), "EdgToStairUtil");
    EdgToStairUtil& u = static_cast<EdgToStairUtil&>(*made);
    const char* names[] = {"SetSuggest", "EdgT", "Steps", "Pan"};
    ASSERT_EQ(u.Tags().Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(TagAt(u, i).Name().String(), names[i]);
    EXPECT_EQ(TagAt(u, 1).Get().CellSKey(), CellKey::SegTool);
    EXPECT_EQ(TagAt(u, 2).Get().CellSKey(), CellKey::StepsOpt);
    EXPECT_TRUE(u.IsTool());
    EXPECT_EQ(&u.Tool(), &u.EdgT());
    EXPECT_STREQ(u.CursorCaption(), "Edg To Stair");
    EXPECT_TRUE(u.UcsWrap().IsEmpty());
    // Built with its panel: the template's controls, then hidden ones.
    const NumPanel& templ = C4DNumPanel_EdgToStairUtil::Instance();
    ASSERT_GE(u.PanM().ChildCount(), templ.ChildCount());
    for (int i = 0; i < templ.ChildCount(); i++)
        EXPECT_EQ(u.PanM().Child(i).CellSKey(), templ.Child(i).CellSKey()) << i;
}

// A new utility takes the tree's step options.
TEST(EdgToStairUtil, StepsFollowTheTreesSteps)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StepsM().StepDepthM().m_value = 0.25;
    opt.StepsM().TypeM() = 2;
    opt.StepsM().RailPresetM().HighM().m_value = 1.25;
    EdgToStairUtil u;
    EXPECT_EQ(u.Steps().StepDepth().m_value, 0.25);
    EXPECT_EQ(u.Steps().Type().Get(), 2);
    EXPECT_EQ(u.Steps().RailPreset().High().m_value, 1.25);
    opt.StepsM().SetDefault();
}

// Modify visits the selection in order; with nothing selected it visits
// nothing in any snap mode, since no object under the work UCS is offered.
TEST(EdgToStairUtil, ModifyVisitsTheSelectionOnly)
{
    Module();
    orbak_testing::FakeDoc doc;
    for (const char* name : {"a", "b", "c"})
        doc.Add(name, 3);
    orbak_testing::TestScene scene{doc};
    scene.SyncAll();
    CountingUtil u;
    u.IniScene(SSlave<Scene>(&scene));
    const int mode = g_opt->SnapData().Mode().m_value;
    for (int snap = 0; snap < 4; snap++) {
        SCOPED_TRACE(snap);
        g_opt.ObjM().SnapDataM().ModeM().m_value = snap;
        doc.selection = {};
        scene.SyncAndRefreshWraps();
        u.visits.clear();
        u.Modify();
        EXPECT_TRUE(u.visits.empty());
        EXPECT_TRUE(u.UcsWrap().IsEmpty());
        doc.selection = {2, 0, 1};
        scene.SyncAndRefreshWraps();
        u.Modify();
        EXPECT_EQ(u.visits, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(u.CloneListCount(), 3);
        EXPECT_EQ(u.CloneList(0).Count(), 0);
    }
    g_opt.ObjM().SnapDataM().ModeM().m_value = mode;
}

// The step rows without platform and sides per segment, with the table's
// ids of the utility, then the group "Tool".
TEST(C4DNumPanel_EdgToStairUtil, TheStepRowsThenTheToolGroup)
{
    Module();
    const C4DNumPanel_EdgToStairUtil& templ = C4DNumPanel_EdgToStairUtil::Instance();
    EXPECT_EQ(&templ, &C4DNumPanel_EdgToStairUtil::Instance());
    EXPECT_EQ(templ.OwnerKey(), 0x9e11eb1a2853dda1u);
    EdgToStairUtil u;
    const double max = 1.7976931348623157e308;
    const std::string steps = "StepsOpt(eb3bf67742e92741)->";
    const std::string preset = steps + "RailPreset(c086d3a9425170c7)->";
    const std::vector<Row> want = {
        {"C4dGroupControl", "Steps", "", -1},
        {"C4dEnumControl", "", steps + "Type(e2ef67ad6af52557)", 5879},
        {"C4dBoolControl", "Reduce", steps + "Reduce(df95f7aa8d070204)", 5883},
        {"C4dDblControl", "Step Depth", steps + "StepDepth(c192119123276a27)", 5884, 0, max},
        {"C4dBoolControl", "Step Snap", "Opt(b6b7589b51233f08)->Stairs(fe2045fafc926176)->Snap(df95f7aa8d070204)", 5885},
        {"C4dDblControl", "Step Height", steps + "StepHeight(c192119123276a27)", 5886, -max, max},
        {"C4dDblControl", "Thickness", steps + "Thickness(c192119123276a27)", 5887, -max, max},
        {"C4dDblControl", "Step Offset", steps + "StepOffset(c192119123276a27)", 5888, -max, max},
        {"C4dGroupControl", "Railing", "", -1},
        {"C4dEnumControl", "Railing", steps + "Rail(1ee355dd41a8b101)", 0},
        {"C4dHGroupControl", "", "", -1},
        {"C4dBoolControl", "Left", steps + "LeftRail(df95f7aa8d070204)", 5889},
        {"C4dBoolControl", "Right", steps + "RightRail(df95f7aa8d070204)", 5890},
        {"C4dComboControl", "", steps + "RailPreset(c086d3a9425170c7)", 5891},
        {"C4dDblControl", "High", preset + "High(c192119123276a27)", 5892, -max, max},
        {"C4dDblControl", "Low", preset + "Low(c192119123276a27)", 5893, -max, max},
        {"C4dDblControl", "Offset", preset + "Offset(c192119123276a27)", 5894, -max, max},
        {"C4dGroupControl", "Tool", "", -1},
    };
    std::vector<Row> rows;
    Rows(u.PanM(), rows);
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t i = 0; i < rows.size(); i++) {
        SCOPED_TRACE(want[i].label + " " + want[i].path);
        EXPECT_EQ(rows[i].kind, want[i].kind);
        EXPECT_EQ(rows[i].label, want[i].label);
        EXPECT_EQ(rows[i].path, want[i].path);
        EXPECT_EQ(rows[i].min, want[i].min);
        EXPECT_EQ(rows[i].max, want[i].max);
        if (want[i].id > 0) {
            EXPECT_EQ(rows[i].id, want[i].id);
        } else if (want[i].id == 0) {
            // Not in the table: a dynamic id, above every table id.
            EXPECT_GT(rows[i].id, 6218);
        }
    }
}

} // namespace EdgToStairUtil_test
