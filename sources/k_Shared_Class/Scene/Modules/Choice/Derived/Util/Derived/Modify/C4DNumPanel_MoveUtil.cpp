#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MoveUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyPanelRows.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

C4DNumPanel_MoveUtil::C4DNumPanel_MoveUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddModifyHeadRows(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Move", 1);
    const ParamCell<double> dist(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, VectorToolRowPath("Dist", CellKey::DistCell), 1, dist, "Distance", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, ModifyOptRowPath("MoveShowDist", CellKey::IntCell), "Show Distance", nullptr);
    AddCloneRows(*this, helper, "VectorTool", CellKey::VectorTool, VectorTool::TagIndexByName);
    PreprocessIDs();
}
