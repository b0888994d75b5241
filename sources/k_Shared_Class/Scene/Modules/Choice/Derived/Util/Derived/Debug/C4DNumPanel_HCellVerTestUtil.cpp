#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/C4DNumPanel_HCellVerTestUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"
#include "Scene/Modules/Opt/OptTagPath.h"

namespace {

// A button that hands its message to the utility itself.
void AddUtilButton(C4dNumPanel& panel, s_PanGenHelper& helper, Cell* msg_cell, const char* name)
{
    TagPath util;
    util.SetText("HCellVerTestUtil", CellKey::HCellVerTestUtil);
    util.AddItem(CellKey::HCellVerTestUtil, -1, 0, "", 1);
    SObject<Cell> msg;
    msg.MoveObj(msg_cell);
    panel.AddBtnControl(helper, util, msg, name, nullptr);
}

void AddSwitch(C4dNumPanel& panel, s_PanGenHelper& helper, const char* name, const char* label)
{
    panel.AddBoolControl(helper, OptTagPath("Global", CellKey::GlobalOpt, name, CellKey::IntCell), label, nullptr);
}

} // namespace

C4DNumPanel_HCellVerTestUtil::C4DNumPanel_HCellVerTestUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 1, "Testing", 1);
    AddUtilButton(*this, helper, new HCellVerTestUtil_ExecuteTest(), "HCellVerTestUtil Start!");
    AddGroupControl(helper, TagPath(), 1, "Stat Left", 1);
    AddSwitch(*this, helper, "StatGObj", "GObj");
    AddSwitch(*this, helper, "StatPan", "Panel");
    AddSwitch(*this, helper, "StatMaterials", "Materials");
    AddGroupControl(helper, TagPath(), 1, "Stat Right", 1);
    AddSwitch(*this, helper, "StatSceneWraps", "SceneWraps");
    AddGroupControl(helper, TagPath(), 1, "Helpers", 1);
    AddSwitch(*this, helper, "MouseRay", "MouseRay");
    AddSwitch(*this, helper, "WrapSnapBuff", "Wrap SnapBuff");
    AddGroupControl(helper, TagPath(), 1, "Stat Log", 1);
    AddUtilButton(*this, helper, new HCellVerTestUtil_OpenLogFile(), "Open Log File");
    AddSwitch(*this, helper, "LogBuild", "Build");
    AddSwitch(*this, helper, "LogUndo", "Undo");
    AddSwitch(*this, helper, "LogWrapHierarchy", "Wrap-Hierarchy");
    PreprocessIDs();
}

const C4DNumPanel_HCellVerTestUtil& C4DNumPanel_HCellVerTestUtil::Instance()
{
    static const C4DNumPanel_HCellVerTestUtil s_template(HCellVerTestUtil::CellSKeyStat());
    return s_template;
}
