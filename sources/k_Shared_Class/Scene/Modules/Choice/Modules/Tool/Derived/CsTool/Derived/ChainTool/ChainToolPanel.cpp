// The chain tool's panel section: the lock, the two chain commands and the
// typed length and angle of the last segment, each bound by a path from the
// chain tool or the option tree, which the owner registers as roots.
#include <limits>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// One step from the class named to its tag of that name at index tag_idx.
TagPath OneStep(const char* cls, std::uint64_t key, int tag_idx, const char* name, std::uint64_t value_key)
{
    ASRT("Invalid first tag name!" && tag_idx != -1);
    TagPath path;
    path.SetText(cls, key, name, value_key);
    path.AddItem(key, tag_idx, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

TagPath ToolTagPath(const char* name, std::uint64_t value_key)
{
    return OneStep("NetTool", CellKey::NetTool, NetTool::TagIndexByName(name), name, value_key);
}

void FillTool(TagPath& path)
{
    path.SetText("NetTool", CellKey::NetTool);
    path.AddItem(CellKey::NetTool, -1, 0, "", 1);
}

void FillLocked(TagPath& path)
{
    path = ToolTagPath("Locked", CellKey::IntCell);
}

NetTool& Tool(NumPanel& panel)
{
    return static_cast<NetTool&>(panel.TagPathToCell(FillTool));
}

// "Locked": while the chain is closed or locked.
class EnableIfClosedOrLocked : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfClosedOrLocked(); }
    bool IsTrue(NumPanel& panel) const override
    {
        const NetTool& tool = Tool(panel);
        return tool.IsChainClosed() || static_cast<const IntCell&>(panel.TagPathToCell(FillLocked)).m_value != 0;
    }
};

// "Distance": while the last point is placed.
class EnableIfLastPnt : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfLastPnt(); }
    bool IsTrue(NumPanel& panel) const override { return Tool(panel).IsLastPntActive(); }
};

// "Angle": the same, with an angle at the last inner point.
class EnableIfLastAngle : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfLastAngle(); }
    bool IsTrue(NumPanel& panel) const override { return Tool(panel).IsLastAngleActive(); }
};

void AddMsgButton(NumPanel& panel, s_PanGenHelper& gen, std::uint64_t msg_key, const char* name)
{
    TagPath tool;
    FillTool(tool);
    SObject<Cell> msg;
    msg.MoveObj(Cell::Create(msg_key));
    panel.AddBtnControl(gen, tool, msg, name, nullptr);
}

} // namespace

void NetTool::AddLockPanel(NumPanel& panel, s_PanGenHelper& gen)
{
    const EnableIfClosedOrLocked closed_or_locked;
    panel.AddBoolControl(gen, ToolTagPath("Locked", CellKey::IntCell), "Locked", &closed_or_locked);
    panel.AddBoolControl(gen, OneStep("Opt", CellKey::Opt, Opt::TagIndexByName("AutoLock"), "AutoLock", CellKey::IntCell),
                         "Auto Lock", nullptr);
}

void NetTool::AddChainPanel(NumPanel& panel, s_PanGenHelper& gen)
{
    AddLockPanel(panel, gen);
    AddMsgButton(panel, gen, CellKey::NetTool_Close, "Close");
    AddMsgButton(panel, gen, CellKey::NetTool_DeleteLast, "Delete last");
    panel.AddSeparatorControl(gen);
    const double max = std::numeric_limits<double>::max();
    const EnableIfLastPnt last_pnt;
    panel.AddDblControl(gen, ToolTagPath("Dist", CellKey::DistCell), 1, DblParamCell(0.0, 0.0, max), "Distance", &last_pnt);
    const double pi = 3.141592653589793;
    const EnableIfLastAngle last_angle;
    panel.AddDblControl(gen, ToolTagPath("Angle", CellKey::DblCell), 2, DblParamCell(0.0, -pi, pi), "Angle", &last_angle);
    // "Points" is never looked up by name.
    panel.AddHiddenDataControl(gen, OneStep("NetTool", CellKey::NetTool, TAGS_BLOCK_INDEX_1087, "Points", CellKey::ContNetPnt));
}
