#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_AutoRoofObj.h"

#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

namespace {

const RoofPanelClass kAutoClass = {"AutoRoofObj", CellKey::AutoRoofObj, AutoRoofObj::TagIndexByName};

// Three steps: "Data", its "ObjPortAxis", that group's one tag.
TagPath PortAxisPath()
{
    const int data = kAutoClass.GroupIndex("Data");
    const int axis = AutoRoofObjOpt::TagIndexByNameInBlock("ObjPortAxis");
    TagPath path;
    path.AddItem(CellKey::AutoRoofObj, data, CellKey::AutoRoofObjOpt, "Data", 3);
    path.AddItem(CellKey::AutoRoofObjOpt, axis, CellKey::PortAxisOpt, "ObjPortAxis", 3);
    path.AddItem(CellKey::PortAxisOpt, 0, CellKey::IntCell, "PortAxis", 3);
    path.SetLastName("PortAxis");
    path.SetText("AutoRoofObj", CellKey::AutoRoofObj, "Data", CellKey::AutoRoofObjOpt, "ObjPortAxis",
                 CellKey::PortAxisOpt, "PortAxis", CellKey::IntCell);
    return path;
}

} // namespace

C4DNumPanel_AutoRoofObj::C4DNumPanel_AutoRoofObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    AddParentPanel(*this, helper);
    AddComboControl(helper, PortAxisPath(), PanStrItems(6, "Right", "Top", "Back", "Left", "Bottom", "Front"),
                    "Ground Viewport", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Auto Roof", 1);
    AddDblControl(helper, kAutoClass.RoofPath("SideSlope", CellKey::DblCell), 2,
                  DblParamCell(0.0, 0.0, 1.5707963267948966), "Slope", nullptr);
    AddIntControl(helper,
                  kAutoClass.GroupPath("Data", CellKey::AutoRoofObjOpt, "MaxIter",
                                       AutoRoofObjOpt::TagIndexByNameInBlock("MaxIter"), CellKey::IntCell),
                  IntParamCell(0, 1, INT_MAX), "Max. Cycles", nullptr);
    PreprocessIDs();
}

C4DNumPanel_AutoRoofObj& C4DNumPanel_AutoRoofObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_AutoRoofObj s_panel(CellKey::AutoRoofObj);
    return s_panel;
}
