#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

#include <cstring>

#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBoolControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGxControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHGroupControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dLibViewControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dSeparatorControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStaticTextControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStringControl.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Modules/BUndo.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/HostCalls.h"
#include "platform/host/sdk/PanelHost.h"

NumPanel* CreatePlatfNumPanel()
{
    return new C4dNumPanel();
}

std::int32_t C4dNumPanel::s_group_id_generator = 500000;

namespace {

// After a panel's change, which may have set an option: the options, and
// every object's rows that show them, in the same edit.
void RefreshOptions()
{
    if (g_opt.IsObj())
        g_opt->Refresh();
    GiveOptionsToEveryObject();
}

// Appends control as the last child of the builder's current parent.
void Append(s_PanGenHelper& helper, C4dControl* control)
{
    ASRT(helper.act_parent.IsObj());
    helper.act_parent.ObjM().ConnectAdd(control);
}

bool IsSwitch(const HCell& cell)
{
    return cell.CellSKey() == CellKey::NumPanelSwitch;
}

C4dControl& ControlAt(HCell& parent, int i)
{
    return static_cast<C4dControl&>(parent.ChildM(i));
}

// Each control below parent whose path reaches a tag from root, handed to
// act; a row's controls each by their own path.
template <typename Act>
void ForEachReachedFrom(HCell& parent, HCell& root, const Act& act)
{
    for (int i = 0; i < parent.ChildCount(); i++) {
        if (IsSwitch(parent.Child(i)))
            continue;
        C4dControl& control = ControlAt(parent, i);
        if (control.CellSKey() == CellKey::C4dHGroupControl) {
            ForEachReachedFrom(control, root, act);
            continue;
        }
        SSlave<HCell> cell;
        Index index;
        if (HCell::TagPathToTag(root, cell, index, control.m_path, -1.0) && cell.IsObj() && index.Is())
            act(control);
    }
}

} // namespace

void C4dNumPanel::AddGroupControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t always_enabled, const char* title,
                                  std::int32_t open)
{
    Append(helper, new C4dGroupControl(-1, path, always_enabled != 0, title, open != 0));
}

void C4dNumPanel::AddSeparatorControl(s_PanGenHelper& helper)
{
    Append(helper, new C4dSeparatorControl());
}

void C4dNumPanel::AddIntControl(s_PanGenHelper& helper, const TagPath& path, const ParamCell<int>& range, const char* name,
                                const ConditionBase* condition)
{
    Append(helper, new C4dIntControl(-1, path, range, name, condition));
}

void C4dNumPanel::AddDblControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t unit, const ParamCell<double>& range,
                                const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dDblControl(-1, path, unit, range, name, condition));
}

void C4dNumPanel::AddStringControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dStringControl(-1, path, name, condition));
}

void C4dNumPanel::AddBoolControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dBoolControl(-1, path, name, condition));
}

void C4dNumPanel::AddEnumControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t type, const PanStrItems& items,
                                 const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dEnumControl(-1, path, type, items, name, condition));
}

void C4dNumPanel::AddComboControl(s_PanGenHelper& helper, const TagPath& path, const PanStrItems& items, const char* name,
                                  const ConditionBase* condition)
{
    Append(helper, new C4dComboControl(-1, path, items, name, condition));
}

void C4dNumPanel::AddComboControl(s_PanGenHelper& helper, const TagPath& path, const TagPath& list, const char* name,
                                  const ConditionBase* condition)
{
    Append(helper, new C4dComboControl(-1, path, list, name, condition));
}

void C4dNumPanel::AddComboControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dComboControl(-1, path, name, condition));
}

void C4dNumPanel::AddLibViewControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dLibViewControl(-1, path, name, condition));
}

void C4dNumPanel::AddBtnControl(s_PanGenHelper& helper, const TagPath& path, SObject<Cell>& msg, const char* name,
                                const ConditionBase* condition)
{
    Append(helper, new C4dBtnControl(-1, path, msg, name, condition));
}

void C4dNumPanel::AddGxControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition)
{
    Append(helper, new C4dGxControl(-1, path, name, condition));
}

void C4dNumPanel::AddHiddenDataControl(s_PanGenHelper& helper, const TagPath& path)
{
    Append(helper, new C4dHiddenDataControl(-1, path));
}

void C4dNumPanel::AddStaticTextControl(s_PanGenHelper& helper, const char* text, const ConditionBase* condition)
{
    Append(helper, new C4dStaticTextControl(-1, text, condition));
}

void C4dNumPanel::BeginHGroup(s_PanGenHelper& helper)
{
    auto* row = new C4dHGroupControl();
    Append(helper, row);
    helper.act_parent = row;
}

void C4dNumPanel::EndHGroup(s_PanGenHelper& pan_gen_helper)
{
    ASRT("Trying to close unopened horizontal group!" && pan_gen_helper.act_parent->CellSKey() == 0x9f04208575e61934);
    HCell& row = pan_gen_helper.act_parent.ObjM();
    pan_gen_helper.act_parent = &row.ParentCastM<HCell>();
}

void C4dNumPanel::IniPanel(const NumPanel& templ)
{
    if (C4dPlatfChoiceToolHCell::s_holder.IsObj())
        AddRootHCell(C4dPlatfChoiceToolHCell::s_holder.ObjM(), 1);
    NumPanel::IniPanel(templ);
}

void C4dNumPanel::ForceExportToParamMap()
{
    ASRT(IsPanelParentWrap());
    BaseObject* node = static_cast<C4dWrap&>(PanelParentWrapM()).NodeMP();
    // A node that went exports nothing.
    if (node == nullptr)
        return;
    ExportToContainer(*node->GetDataInstance());
}

BaseContainer* C4dNumPanel::HostData()
{
    if (IsPanelParentWrap()) {
        BaseObject* node = static_cast<C4dWrap&>(PanelParentWrapM()).NodeMP();
        if (node != nullptr)
            return node->GetDataInstance();
    }
    return m_host_data;
}

void C4dNumPanel::PreprocessIDs()
{
    ASRT("Dynamic id is conflicting with parameter map!" && ParamMapGenerator::MaxId() < m_id_generator_static);
    PreprocessIDsRecur(*this, 802);
}

void C4dNumPanel::PreprocessIDsRecur(HCell& parent, std::int32_t group)
{
    for (int i = 0; i < parent.ChildCount(); i++) {
        HCell& child = parent.ChildM(i);
        if (IsSwitch(child)) {
            for (int c = 0; c < child.ChildCount(); c++) {
                HCell& cs = child.ChildM(c);
                for (int k = 0; k < cs.ChildCount(); k++)
                    ControlAt(cs, k).m_parent_id = group;
            }
            continue;
        }
        C4dControl& control = static_cast<C4dControl&>(child);
        if (control.CellSKey() == CellKey::C4dGroupControl) {
            control.m_parent_id = 802;
            control.m_id = s_group_id_generator;
            group = control.m_id;
            s_group_id_generator += control.IdCount();
        } else {
            control.m_parent_id = group;
            control.m_id = m_id_generator_static;
            m_id_generator_static += control.IdCount();
        }
        PreprocessIDsRecur(control, control.CellSKey() == CellKey::C4dHGroupControl ? control.m_id : control.m_parent_id);
    }
}

void C4dNumPanel::ExportToContainer(BaseContainer& container, Controls which)
{
    for (int i = 0; i < ChildCount(); i++) {
        if (IsSwitch(Child(i)))
            continue;
        const bool hidden = Child(i).CellSKey() == CellKey::C4dHiddenDataControl;
        if (which == Controls::All || hidden == (which == Controls::HiddenData))
            ControlAt(*this, i).ExportTagsToPanelAndParamMap(&container);
    }
}

void C4dNumPanel::ImportFromContainer(BaseContainer& container)
{
    for (int i = 0; i < ChildCount(); i++)
        if (!IsSwitch(Child(i)))
            ControlAt(*this, i).ImportTagsFromPanelAndParamMap(&container, -1);
}

void C4dNumPanel::ImportFromContainer(BaseContainer& container, HCell& root)
{
    ForEachReachedFrom(*this, root,
                       [&](C4dControl& control) { control.ImportTagsFromPanelAndParamMap(&container, -1); });
}

void C4dNumPanel::ExportToContainer(BaseContainer& container, HCell& root)
{
    ForEachReachedFrom(*this, root, [&](C4dControl& control) { control.ExportTagsToPanelAndParamMap(&container); });
}

void C4dNumPanel::RedrawAfterChange()
{
    DrawViews(258, 0);
    EventAdd(0);
    HostGeneralCall1416();
}

void C4dNumPanel::ProcessNodeMessage(GeListNode* node, std::int32_t type, void* data)
{
    const bool described = type == MSG_DESCRIPTION_CHECKUPDATE || type == MSG_DESCRIPTION_COMMAND ||
                           type == MSG_DESCRIPTION_POSTSETPARAMETER || type == MSG_DESCRIPTION_USERINTERACTION_END;
    // A description message without its data names no parameter.
    if (!described || node == nullptr || (data == nullptr && type != MSG_DESCRIPTION_USERINTERACTION_END))
        return;
    BaseContainer* container = static_cast<BaseList2D*>(node)->GetDataInstance();
    switch (type) {
    case MSG_DESCRIPTION_CHECKUPDATE: {
        const DescID* descid = static_cast<DescriptionCheckUpdate*>(data)->descid;
        if (descid != nullptr)
            ProcessPanelEvent({0, (*descid)[0].id, container});
        break;
    }
    case MSG_DESCRIPTION_COMMAND: {
        const std::int32_t id = static_cast<DescriptionCommand*>(data)->id[0].id;
        ProcessPanelEvent({0, id, container});
        if (ProcessPanelEvent({2, id, container})) {
            RefreshOptions();
            RedrawAfterChange();
        }
        ProcessPanelEvent({3, id, container});
        break;
    }
    case MSG_DESCRIPTION_POSTSETPARAMETER: {
        const DescID* descid = static_cast<DescriptionPostSetValue*>(data)->descid;
        if (descid == nullptr)
            break;
        const std::int32_t id = (*descid)[0].id;
        SSlave<Scene> scene = PanelParentScene();
        const bool own_step = scene.IsObj() && !scene->UndoC().IsActive();
        if (own_step)
            ProcessPanelEvent({0, id, container});
        if (ProcessPanelEvent({1, id, container})) {
            RefreshOptions();
            RedrawAfterChange();
        }
        if (own_step)
            ProcessPanelEvent({3, id, container});
        break;
    }
    case MSG_DESCRIPTION_USERINTERACTION_END:
        ProcessPanelEvent({3, -1, container});
        break;
    default:
        break;
    }
}

bool C4dNumPanel::IsControlEnabled(std::int32_t id)
{
    SSlave<NumPanelControl> control = FindControlById(id);
    return control.IsEmpty() || control->IsEnabled();
}

void C4dNumPanel::DescribeControls(GeListNode* node, Description* description, std::int32_t& flags, bool choice_tool)
{
    if (!description->LoadDescription(Obase))
        return;
    const DescID* single = description->GetSingleDescID();
    for (int i = 0; i < ChildCount(); i++) {
        if (IsSwitch(Child(i)))
            continue;
        C4dControl& control = ControlAt(*this, i);
        const bool button = control.CellSKey() == CellKey::C4dBtnControl;
        if (choice_tool && button && std::strcmp(control.m_name.String(), "Edit") == 0)
            continue;
        control.CreateC4DWindowControl(node, single, description);
        // What follows the first button (the tool's options) is not the
        // attribute manager's.
        if (!choice_tool && button)
            break;
    }
    if (choice_tool) {
        SSlave<ParamMapGenerator> generator = ParamMapGenerator::FindByOwnerKey(m_owner_key);
        if (generator.IsObj())
            generator->MarkUnusedItems();
    }
    flags |= 2;
}

void C4dNumPanel::GetDDescription(GeListNode* node, Description* description, std::int32_t& flags)
{
    DescribeControls(node, description, flags, false);
}

void C4dNumPanel::GetDDescriptionForChoiceTool(GeListNode* node, Description* description, std::int32_t& flags)
{
    DescribeControls(node, description, flags, true);
}

void C4dNumPanel::CreateDialogLayout(GeDialog& dialog)
{
    dialog.LayoutFlushGroup(802);
    dialog.GroupBegin(802, 63, 1, 0, String(), 0, 0, 0);
    C4dGroupControl* open_group = nullptr;
    for (int i = 0; i < ChildCount(); i++) {
        if (IsSwitch(Child(i)))
            continue;
        C4dControl& control = ControlAt(*this, i);
        control.SetDlg(&dialog);
        if (control.CellSKey() == CellKey::C4dGroupControl) {
            if (open_group != nullptr)
                open_group->EndDialogControl();
            open_group = static_cast<C4dGroupControl*>(&control);
            open_group->BeginDialogControl();
        } else if (control.CellSKey() == CellKey::C4dHGroupControl) {
            C4dHGroupControl& row = static_cast<C4dHGroupControl&>(control);
            row.BeginDialogControl();
            row.CreateDialogControl();
            row.EndDialogControl();
        } else {
            control.CreateDialogControl();
        }
    }
    if (open_group != nullptr)
        open_group->EndDialogControl();
    dialog.GroupEnd();
    RefreshEnabledAll();
    dialog.LayoutChanged(802);
}

bool C4dNumPanel::ProcessDialogCommand(std::int32_t id)
{
    ProcessPanelEvent({0, id, nullptr});
    if (ProcessPanelEvent({2, id, nullptr})) {
        SSlave<Scene> scene = PanelParentScene();
        if (scene.IsObj())
            scene->Modify();
        RefreshOptions();
        Refresh();
        RedrawAfterChange();
    }
    return ProcessPanelEvent({3, id, nullptr});
}

bool C4dNumPanel::ProcessDialogMessage(const BaseContainer&, BaseContainer&)
{
    return false;
}
