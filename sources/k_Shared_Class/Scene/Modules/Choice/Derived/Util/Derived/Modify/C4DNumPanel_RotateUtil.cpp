#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_RotateUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyPanelRows.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"

const C4DNumPanel_RotateUtil& C4DNumPanel_RotateUtil::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_RotateUtil s_template(CellKey::RotateUtil);
    return s_template;
}

C4DNumPanel_RotateUtil::C4DNumPanel_RotateUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddModifyHeadRows(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Rotate", 1);
    const ParamCell<double> angle(0.0, -DBL_MAX, DBL_MAX);
    AddDblControl(helper,
                  PrimRowPath("AngleTool", CellKey::AngleTool, {"Angle", AngleTool::TagIndexByNameInBlock, CellKey::DblCell}),
                  2, angle, "Angle", nullptr);
    AddCloneRows(*this, helper, "AngleTool", CellKey::AngleTool, AngleTool::TagIndexByNameInBlock);
    AddSeparatorControl(helper);
    AddBoolControl(helper, ModifyOptRowPath("RotShowAng", CellKey::IntCell), "Show Angle", nullptr);
    PreprocessIDs();
}
