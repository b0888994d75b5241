#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "C4D/_Tools/C4dPlatfChoiceTool.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/Dialogs.h"
#include "testing/HostModule.h"

namespace C4dPlatfChoiceToolHCell_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr Int32 kOrbakObj = 1037423;

// A document made active, with objects to select.
struct ActiveDoc {
    Document* doc = Module().host.NewDocument("edit");
    ActiveDoc() { H().SetActive(doc); }
    Node* Add(Node* n, bool selected)
    {
        H().InsertObject(doc, n, nullptr, nullptr);
        if (selected)
            H().SetActiveObject(doc, n, 1);
        return n;
    }
};

std::size_t Count(const std::vector<std::string>& calls, const std::string& prefix)
{
    return orbak_testing::CountCalls(calls, prefix);
}

} // namespace

// By key the class is a plain HCell; the real cell keeps its two tags.
TEST(C4dPlatfChoiceToolHCell, ByKeyAPlainHCellAndTwoTagsOnce)
{
    (void)Module();
    std::unique_ptr<Cell> plain(Cell::Create(CellKey::C4dPlatfChoiceToolHCell));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->CellSKey(), CellKey::HCell);
    ASSERT_TRUE(C4dPlatfChoiceToolHCell::s_holder.IsObj());
    C4dPlatfChoiceToolHCell cell(nullptr);
    cell.AllocTags();
    cell.AllocTags();
    EXPECT_EQ(cell.Tags().Count(), 2);
    cell.EditingDirt().m_value = true;
    cell.SetDefault();
    EXPECT_FALSE(cell.Editing().m_value);
    EXPECT_EQ(cell.Panel().CellSKey(), CellKey::NumPanel);
}

// A second tool replaces the cell.
TEST(C4dPlatfChoiceToolHCell, EachToolMakesANewCell)
{
    (void)Module();
    C4dPlatfChoiceToolHCell::s_holder->EditingM().m_value = true;
    auto tool = std::make_unique<C4dPlatfChoiceTool>();
    ASSERT_TRUE(C4dPlatfChoiceToolHCell::s_holder.IsObj());
    EXPECT_FALSE(C4dPlatfChoiceToolHCell::s_holder->Editing().m_value);
    EXPECT_EQ(C4dPlatfChoiceToolHCell::s_holder->m_tool, tool.get());
    EXPECT_EQ(C4dPlatfChoiceToolHCell::s_holder->Tags().Count(), 2);
}

// The focus's family picks the auto-parent option.
TEST(C4dPlatfChoiceToolHCell, FocusAutoParentOptFollowsTheFocusFamily)
{
    (void)Module();
    ActiveDoc d;
    C4dScene& scene = C4dScene::ActiveScene();
    Opt& opt = g_opt.ObjM();
    const struct {
        std::uint64_t key;
        const AutoParentOpt* option;
    } cases[] = {
        {CellKey::BoolObj, &opt.BoolAutoParent()},
        {CellKey::FloorObj, &opt.PickAutoParent()},
        {CellKey::WindowObj, &opt.WindowAutoParent()},
        {CellKey::OrbakObj, nullptr},
    };
    for (const auto& c : cases) {
        // A focus of the family's class, as the choice tool makes it.
        scene.NewFocus(CellKey::OrbakObj);
        scene.FocusM().m_choice_skey = c.key;
        EXPECT_EQ(C4dPlatfChoiceToolHCell::FocusAutoParentOpt().ObjP(), c.option) << std::hex << c.key;
    }
    scene.DropFocus();
    EXPECT_TRUE(C4dPlatfChoiceToolHCell::FocusAutoParentOpt().IsEmpty());
}

// "Edit" acts only on one selected plug-in object; with another tool active
// it makes the choice tool active, selects the object alone and sends it 7.
TEST(C4dPlatfChoiceToolHCell, EditPutsTheOneSelectedPluginObjectIntoTheChoiceTool)
{
    (void)Module();
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    const C4dChoiceToolHCell_Edit edit;
    {
        ActiveDoc none;
        none.Add(H().NewPluginObject(kOrbakObj), false);
        none.doc->action = 200000083;
        cell.Processing(edit);
        EXPECT_EQ(none.doc->action, 200000083);
    }
    {
        ActiveDoc two;
        two.Add(H().NewPluginObject(kOrbakObj), true);
        two.Add(H().NewPluginObject(kOrbakObj), true);
        two.doc->action = 200000083;
        cell.Processing(edit);
        EXPECT_EQ(two.doc->action, 200000083);
    }
    {
        ActiveDoc cube;
        cube.Add(H().NewObject(5159, "Cube"), true);
        cube.doc->action = 200000083;
        cell.Processing(edit);
        EXPECT_EQ(cube.doc->action, 200000083);
    }
    ActiveDoc one;
    Node* other = one.Add(H().NewPluginObject(kOrbakObj), false);
    Node* obj = one.Add(H().NewPluginObject(kOrbakObj), true);
    obj->name = "Edited";
    one.doc->action = 200000083;
    std::size_t mark = H().Calls().size();
    cell.Processing(edit);
    EXPECT_EQ(one.doc->action, C4dPlatfChoiceTool::kPluginId);
    EXPECT_TRUE(obj->selected);
    EXPECT_FALSE(other->selected);
    std::vector<std::string> calls = CallsSince(mark);
    EXPECT_EQ(Count(calls, "BaseDocument::SetActiveObject(\"Edited\", 0)"), 1u);
    EXPECT_EQ(Count(calls, "C4DAtom::Message(\"Edited\", 7)"), 1u);
    // The object is the scene's edited choice.
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(one.doc));
    auto* data = static_cast<C4dObject*>(obj->plugin);
    ASSERT_TRUE(scene.IsFocusChoice());
    EXPECT_EQ(scene.FocusC().m_choice.ObjP(), data->GObjP());
    EXPECT_EQ(scene.FocusC().m_type, 2);
    // Already the active tool: nothing is selected or sent again, and the
    // other object's edit ends for this one's.
    H().SetActiveObject(one.doc, other, 0);
    mark = H().Calls().size();
    cell.Processing(edit);
    calls = CallsSince(mark);
    EXPECT_EQ(Count(calls, "BaseDocument::SetActiveObject"), 0u);
    EXPECT_EQ(Count(calls, "C4DAtom::Message"), 0u);
    EXPECT_EQ(scene.FocusC().m_choice.ObjP(), static_cast<C4dObject*>(other->plugin)->GObjP());
    EXPECT_EQ(scene.FocusC().m_type, 2);
    // Other messages are ignored.
    EXPECT_TRUE(cell.Processing(Cell()).IsEmpty());
}

// The options panel: this cell, the options and the focus's auto-parent
// option as roots, the template's group, laid out into the dialog.
TEST(C4dPlatfChoiceToolHCell, ConnectAndRebuildThePanel)
{
    (void)Module();
    ActiveDoc d;
    C4dScene::ActiveScene().NewFocus(CellKey::OrbakObj);
    C4dScene::ActiveScene().FocusM().m_choice_skey = CellKey::WindowObj;
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    GeDialog dialog;
    cell.RebuildPanel(dialog);
    const NumPanel& panel = cell.Panel();
    ASSERT_EQ(panel.Roots().Count(), 3);
    EXPECT_EQ(panel.Roots()[0].m_cell.ObjP(), &cell);
    EXPECT_EQ(panel.Roots()[1].m_cell.ObjP(), g_opt.operator->());
    EXPECT_EQ(panel.Roots()[2].m_cell.ObjP(), &g_opt->WindowAutoParent());
    EXPECT_EQ(panel.Roots()[2].m_level, 1);
    ASSERT_GE(panel.ChildCount(), 1);
    EXPECT_EQ(panel.Child(0).CellSKey(), CellKey::C4dGroupControl);
    EXPECT_EQ(panel.OwnerKey(), CellKey::C4dPlatfChoiceToolHCell);
    C4dScene::ActiveScene().DropFocus();
    cell.PanelM().Clear();
}

// The parent rows after the "Auto Parent" group: the combo binds the focus
// family's option at its table id; no root is a choice, so "Change Parent"
// stays unbound and disabled, and without a family the combo is too.
TEST(C4dPlatfChoiceToolHCell, TheParentRowsBindTheFocusFamilysOption)
{
    (void)Module();
    ActiveDoc d;
    C4dScene& scene = C4dScene::ActiveScene();
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    scene.NewFocus(CellKey::OrbakObj);
    scene.FocusM().m_choice_skey = CellKey::FloorObj;
    cell.PanelM().Clear();
    cell.ConnectPanel();
    NumPanel& panel = cell.PanelM();
    // After the snapping section's ten top-level controls and the group.
    ASSERT_GE(panel.ChildCount(), 12);
    HCell& row = panel.ChildM(11);
    ASSERT_EQ(row.CellSKey(), CellKey::C4dHGroupControl);
    auto& change = static_cast<C4dBtnControl&>(row.ChildM(0));
    auto& combo = static_cast<C4dComboControl&>(row.ChildM(1));
    EXPECT_EQ(combo.m_id, 6217);
    EXPECT_FALSE(change.IsBound());
    EXPECT_FALSE(change.IsEnabled());
    AutoParentOpt& pick = g_opt.ObjM().PickAutoParentM();
    const std::int32_t kept = pick.Mode().Get();
    combo.SetPopupI(1);
    EXPECT_EQ(pick.Mode().Get(), 1);
    pick.ModeM() = kept;
    EXPECT_TRUE(combo.IsEnabled());

    scene.DropFocus();
    cell.PanelM().Clear();
    cell.ConnectPanel();
    auto& unbound = static_cast<C4dComboControl&>(cell.PanelM().ChildM(11).ChildM(1));
    EXPECT_FALSE(unbound.IsEnabled());
    EXPECT_EQ(unbound.CalcPopupI(), 0);
    cell.PanelM().Clear();
}

// The snapping section leads the panel: its angle rows keep their table ids,
// and "30" in the angle list writes its step into the options.
TEST(C4dPlatfChoiceToolHCell, TheAngleListWritesTheChosenStep)
{
    (void)Module();
    ActiveDoc d;
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    cell.PanelM().Clear();
    cell.ConnectPanel();
    NumPanel& panel = cell.PanelM();
    ASSERT_GE(panel.ChildCount(), 6);
    auto& angle = static_cast<C4dControl&>(panel.ChildM(4).ChildM(1));
    auto& list = static_cast<C4dControl&>(panel.ChildM(5));
    EXPECT_EQ(angle.m_id, 6201);
    EXPECT_EQ(list.m_id, 6202);
    AngleCell& value = g_opt.ObjM().SnapDataM().AngleValM();
    const double kept = value.m_value;
    list.ProcessButtonPressed(nullptr, list.m_id + 1 + 2);
    EXPECT_EQ(value.m_value, 0.5235987755982988);
    value.m_value = kept;
    panel.Clear();
}

// The ids of the panel's controls on the snapping options, by the text of
// their paths, first control first.
void SnapIds(HCell& cell, std::vector<std::pair<std::string, int>>& out)
{
    const std::string snap = "Opt(b6b7589b51233f08)->SnapData(42620945e1f9e88c)->";
    for (int i = 0; i < cell.ChildCount(); i++) {
        HCell& child = cell.ChildM(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl)) {
            const auto& control = static_cast<C4dControl&>(child);
            const char* text = control.m_path.Text().String();
            if (text != nullptr && std::string(text).rfind(snap, 0) == 0)
                out.emplace_back(std::string(text).substr(snap.size()), control.m_id);
        }
        SnapIds(child, out);
    }
}

// Every control of the snapping section has its row of the table: the ids
// run from 6192 in panel order around the angle rows, none is dynamic.
TEST(C4dPlatfChoiceToolHCell, TheSnappingControlsHaveTheirTableIds)
{
    (void)Module();
    ActiveDoc d;
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    cell.PanelM().Clear();
    cell.ConnectPanel();
    std::vector<std::pair<std::string, int>> ids;
    SnapIds(cell.PanelM(), ids);
    const std::vector<std::pair<std::string, int>> want = {
        {"Mode(5f7c59f8495a8726)", 6192},      {"UcsRul(df95f7aa8d070204)", 6196},   {"Corner(990aa619f33ee71f)", 6197},
        {"Grid(17d0ca2cda205bee)", 6198},      {"GridUnit(c192119123276a27)", 6199}, {"AngleCtrl(17d0ca2cda205bee)", 6200},
        {"AngleVal(9af290b1c96b460c)", 6201},  {"AngleVal(9af290b1c96b460c)", 6202}, {"Surf(17d0ca2cda205bee)", 6207},
        {"Edg(17d0ca2cda205bee)", 6208},       {"Pnt(17d0ca2cda205bee)", 6209},      {"Perp(17d0ca2cda205bee)", 6210},
        {"Tan(17d0ca2cda205bee)", 6211},       {"Int(17d0ca2cda205bee)", 6212},      {"Pivot(17d0ca2cda205bee)", 6213},
        {"Cent(17d0ca2cda205bee)", 6214},      {"Rul(17d0ca2cda205bee)", 6215},      {"RulDiv(df95f7aa8d070204)", 6216},
    };
    EXPECT_EQ(ids, want);
    cell.PanelM().Clear();
}

// "Edit" of an object panel reaches this cell, and is disabled while the
// tool is editing.
TEST(C4dPlatfChoiceToolHCell, TheEditButtonIsDisabledWhileEditing)
{
    (void)Module();
    C4dNumPanel templ(0x7e57c00000066401);
    s_PanGenHelper helper(templ);
    AddCreateEditPanel(templ, helper);
    templ.PreprocessIDs();
    C4dNumPanel panel;
    panel.IniPanel(templ);
    ASSERT_EQ(panel.ChildCount(), 2);
    auto& edit = static_cast<C4dBtnControl&>(panel.ChildM(1));
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    ASSERT_TRUE(edit.IsBound());
    EXPECT_EQ(edit.m_hcell.ObjP(), &cell);
    EXPECT_EQ(edit.m_msg->CellSKey(), CellKey::C4dChoiceToolHCell_Edit);
    cell.EditingM().m_value = true;
    EXPECT_FALSE(edit.IsEnabled());
    cell.EditingM().m_value = false;
    EXPECT_TRUE(edit.IsEnabled());
}

} // namespace C4dPlatfChoiceToolHCell_test
