#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_SpiralStairObj.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/PathStairPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_SpiralStairObj::C4DNumPanel_SpiralStairObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, false, true);
    StepsOpt::AddStepsPanel(*this, helper, false, true);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    AddDblControl(helper,
                  PrimRowPath("AngleTool", CellKey::AngleTool, {"Angle", AngleTool::TagIndexByNameInBlock, CellKey::DblCell}),
                  2, ParamCell<double>(0.0, -DBL_MAX, DBL_MAX), "Angle", nullptr);
    AddDblControl(helper,
                  PrimRowPath("AngleTool", CellKey::AngleTool,
                              {"Radius", AngleTool::TagIndexByNameInBlock, CellKey::DistCell}),
                  1, ParamCell<double>(0.0, 0.0, DBL_MAX), "Radius", nullptr);
    path_stair::AddHeightAndShowRows(*this, helper, "SpiralStairObj", CellKey::SpiralStairObj,
                                     SpiralStairObj::TagIndexByName);

    PreprocessIDs();
}
