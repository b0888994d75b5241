#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_ScaleUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

const C4DNumPanel_ScaleUtil& C4DNumPanel_ScaleUtil::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_ScaleUtil s_template(CellKey::ScaleUtil);
    return s_template;
}

C4DNumPanel_ScaleUtil::C4DNumPanel_ScaleUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddModifyHeadRows(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Scale", 1);
    const PanStrItems types(3, "1D", "2D", "3D");
    AddEnumControl(helper, ModifyOptRowPath("ScaleType", CellKey::ec_ScaleType), 0, types, "Scale Mode", nullptr);
    const ParamCell<double> range(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, VectorToolRowPath("Scale", CellKey::DblCell), 3, range, "Factor", nullptr);
    AddDblControl(helper, VectorToolRowPath("ScaleDist", CellKey::DistCell), 1, range, "Scale Distance", nullptr);
    AddDblControl(helper, VectorToolRowPath("Dist", CellKey::DistCell), 1, range, "Full Distance", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, ModifyOptRowPath("ScaleShowDist", CellKey::IntCell), "Show Distance", nullptr);
    PreprocessIDs();
}
