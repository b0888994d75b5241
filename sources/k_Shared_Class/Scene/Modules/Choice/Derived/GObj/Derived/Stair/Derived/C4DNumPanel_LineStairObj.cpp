#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_LineStairObj.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/PathStairPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

TagPath ToolPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("NetTool", CellKey::NetTool, {tag, NetTool::TagIndexByName, value_key});
}

TagPath StairPath(const char* tag)
{
    return PrimRowPath("LineStairObj", CellKey::LineStairObj, {tag, LineStairObj::TagIndexByName, CellKey::IntCell});
}

} // namespace

C4DNumPanel_LineStairObj::C4DNumPanel_LineStairObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    StepsOpt::AddStepsPanel(*this, helper, true, false);

    AddGroupControl(helper, TagPath(), 0, "Stairs", 1);
    const PanStrItems sides(3, "Left", "Right", "Center");
    AddEnumControl(helper, ToolPath("Side", CellKey::ec_LRC), 0, sides, "", nullptr);
    AddDblControl(helper, ToolPath("Width", CellKey::DistCell), 1, ParamCell<double>(0.0, 0.0, DBL_MAX), "Width",
                  nullptr);
    path_stair::AddHeightRows(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    NetTool::AddChainPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, StairPath("ShowDist"), "Show Distance", nullptr);
    AddBoolControl(helper, StairPath("ShowAng"), "Show Angle", nullptr);

    PreprocessIDs();
}

C4DNumPanel_LineStairObj& C4DNumPanel_LineStairObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_LineStairObj s_panel(CellKey::LineStairObj);
    return s_panel;
}
