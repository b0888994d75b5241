#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_ExtendRoofObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

namespace {

const RoofPanelClass kExtendClass = {"ExtendRoofObj", CellKey::ExtendRoofObj, ExtendRoofObj::TagIndexByName};

// ExtendRoofObj -> Data -> name.
TagPath ExtendDataPath(const char* name, std::uint64_t value_key)
{
    const int index = ExtendRoofObjOpt::TagIndexByNameInBlock(name);
    ASRT("Invalid second tag name!" && index != -1);
    return kExtendClass.GroupPath("Data", CellKey::ExtendRoofObjOpt, name, index, value_key);
}

// Three steps: "Data", its "ObjPortAxis", that group's one tag.
TagPath ExtendPortAxisPath()
{
    TagPath path = ExtendDataPath("ObjPortAxis", CellKey::PortAxisOpt);
    path.AddItem(CellKey::PortAxisOpt, 0, CellKey::IntCell, "PortAxis", 3);
    path.SetLastName("PortAxis");
    path.SetText("ExtendRoofObj", CellKey::ExtendRoofObj, "Data", CellKey::ExtendRoofObjOpt, "ObjPortAxis",
                 CellKey::PortAxisOpt, "PortAxis", CellKey::IntCell);
    return path;
}

} // namespace

C4DNumPanel_ExtendRoofObj::C4DNumPanel_ExtendRoofObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Extend Parent", 1);
    AddParentPanel(*this, helper);
    AddComboControl(helper, ExtendPortAxisPath(), PanStrItems(6, "Right", "Top", "Back", "Left", "Bottom", "Front"),
                    "Ground Viewport", nullptr);

    const double max = std::numeric_limits<double>::max();
    AddGroupControl(helper, TagPath(), 0, "Extend Roof", 1);
    AddDblControl(helper, ExtendDataPath("Extend", CellKey::DistCell), 1, DblParamCell(0.0, 0.0, max), "Extend",
                  nullptr);
    AddDblControl(helper, ExtendDataPath("Thickness", CellKey::DistCell), 1, DblParamCell(0.0, 0.0, max),
                  "Thickness", nullptr);
    AddBoolControl(helper, ExtendDataPath("Reduce", CellKey::IntCell), "Reduce", nullptr);
    PreprocessIDs();
}

C4DNumPanel_ExtendRoofObj& C4DNumPanel_ExtendRoofObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_ExtendRoofObj s_panel(CellKey::ExtendRoofObj);
    return s_panel;
}
