#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_NGonRoofObj.h"

#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

const RoofPanelClass kNGonClass = {"NGonRoofObj", CellKey::NGonRoofObj, NGonRoofObj::TagIndexByName};

} // namespace

C4DNumPanel_NGonRoofObj::C4DNumPanel_NGonRoofObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Roof", 1);
    const PanStrItems tips(2, "Tip", "Edge");
    AddEnumControl(helper,
                   kNGonClass.GroupPath("Data", CellKey::NGonRoofObjOpt, "TipEdge", NGonRoofObjOpt::TAGS_BLOCK_INDEX_531,
                                    CellKey::ec_RoofTipEdge),
                   0, tips, "", nullptr);
    const ParamCell<int> sides(0, 3, INT_MAX);
    AddIntControl(helper,
                  kNGonClass.GroupPath("Data", CellKey::NGonRoofObjOpt, "Sides", NGonRoofObjOpt::TAGS_BLOCK_INDEX_532,
                                   CellKey::IntCell),
                  sides, "Sides", nullptr);
    const ParamCell<double> slope(0.0, 0.0, 1.5707963267948966);
    AddDblControl(helper, kNGonClass.RoofPath("SideSlope", CellKey::DblCell), 2, slope, "Slope", nullptr);
    CircTool::AddCircPanel(*this, helper, false);
    AddSeparatorControl(helper);
    AddBoolControl(helper, kNGonClass.RoofPath("NGonShowDim", CellKey::IntCell), "Show Dimension", nullptr);

    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_NGonRoofObj& C4DNumPanel_NGonRoofObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_NGonRoofObj s_panel(CellKey::NGonRoofObj);
    return s_panel;
}
