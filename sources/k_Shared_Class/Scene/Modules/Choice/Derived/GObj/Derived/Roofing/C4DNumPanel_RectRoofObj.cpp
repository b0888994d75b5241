#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_RectRoofObj.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

const RoofPanelClass kRectClass = {"RectRoofObj", CellKey::RectRoofObj, RectRoofObj::TagIndexByName};

TagPath RoofPath(const char* name, std::uint64_t value_key)
{
    return kRectClass.RoofPath(name, value_key);
}

TagPath DataPath(const char* name, int index, std::uint64_t value_key)
{
    return kRectClass.GroupPath("Data", CellKey::RectRoofObjOpt, name, index, value_key);
}

TagPath SizePath(const char* name, int index)
{
    TagPath path = DataPath("Size", RectRoofObjOpt::TAGS_BLOCK_INDEX_536, CellKey::PopupRectToolSize);
    path.SetText("RectRoofObj", CellKey::RectRoofObj, "Data", CellKey::RectRoofObjOpt, "Size",
                 CellKey::PopupRectToolSize, name, CellKey::DistCell);
    path.AddItem(CellKey::PopupRectToolSize, index, CellKey::DistCell, name, 3);
    path.SetLastName(name);
    return path;
}

void FillType(TagPath& path)
{
    path = RoofPath("Type", CellKey::ec_RoofType);
}

void FillCustom(TagPath& path)
{
    path = RoofPath("CustFrontBack", CellKey::IntCell);
}

// "Custom Front-Back": for hipped and side roofs.
class EnableIfNotGabled : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfNotGabled(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const ec_RoofType&>(panel.TagPathToCell(FillType)).Get() != 0;
    }
};

// The front and back slopes: as above, with the custom slopes on.
class EnableIfCustomEnds : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfCustomEnds(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const ec_RoofType&>(panel.TagPathToCell(FillType)).Get() != 0 &&
               static_cast<const IntCell&>(panel.TagPathToCell(FillCustom)).m_value != 0;
    }
};

} // namespace

C4DNumPanel_RectRoofObj::C4DNumPanel_RectRoofObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    const ParamCell<double> slope(0.0, 0.0, 1.5707963267948966);
    const ParamCell<double> size(0.0, 0.0, DBL_MAX);
    AddGroupControl(helper, TagPath(), 0, "Roof", 1);
    const PanStrItems types(3, "Gabled", "Hipped", "Side");
    AddEnumControl(helper, RoofPath("Type", CellKey::ec_RoofType), 0, types, "", nullptr);
    AddDblControl(helper, RoofPath("SideSlope", CellKey::DblCell), 2, slope, "Slope", nullptr);
    const EnableIfNotGabled not_gabled;
    AddBoolControl(helper, RoofPath("CustFrontBack", CellKey::IntCell), "Custom Front-Back", &not_gabled);
    const EnableIfCustomEnds custom;
    AddDblControl(helper, RoofPath("FrontSlope", CellKey::DblCell), 2, slope, "Front Slope", &custom);
    AddDblControl(helper, RoofPath("BackSlope", CellKey::DblCell), 2, slope, "Back Slope", &custom);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    const PanStrItems modes(3, "Center", "Corner", "Rotate");
    AddEnumControl(helper, DataPath("Mode", RectRoofObjOpt::TAGS_BLOCK_INDEX_535, CellKey::ec_TRectMode), 0, modes, "",
                   nullptr);
    AddComboControl(helper, DataPath("Size", RectRoofObjOpt::TAGS_BLOCK_INDEX_536, CellKey::PopupRectToolSize), "",
                    nullptr);
    AddDblControl(helper, SizePath("X", RectToolSize::TAGS_BLOCK_INDEX_156), 1, size, "Width", nullptr);
    AddDblControl(helper, SizePath("Y", RectToolSize::TAGS_BLOCK_INDEX_157), 1, size, "Height", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RoofPath("RectShowDim", CellKey::IntCell), "Show Dimension", nullptr);

    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_RectRoofObj& C4DNumPanel_RectRoofObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_RectRoofObj s_panel(CellKey::RectRoofObj);
    return s_panel;
}
