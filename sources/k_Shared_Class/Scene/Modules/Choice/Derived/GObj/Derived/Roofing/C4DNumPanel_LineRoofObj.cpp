#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_LineRoofObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofPanelPaths.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

const RoofPanelClass kLineRoof = {"LineRoofObj", CellKey::LineRoofObj, LineRoofObj::TagIndexByName};

// LineRoofObj -> Roof -> name.
TagPath LineRoofPath(const char* name, std::uint64_t value_key)
{
    return kLineRoof.RoofPath(name, value_key);
}

// NetTool -> name.
TagPath LineToolPath(const char* name, std::uint64_t value_key)
{
    const int first = NetTool::TagIndexByName(name);
    ASRT("Invalid first tag name!" && first != -1);
    TagPath path;
    path.SetText("NetTool", CellKey::NetTool, name, value_key);
    path.AddItem(CellKey::NetTool, first, value_key, name, 1);
    path.SetLastName(name);
    return path;
}

void FillLineType(TagPath& path)
{
    path = LineRoofPath("Type", CellKey::ec_RoofType);
}

void FillLineCustFrontBack(TagPath& path)
{
    path = LineRoofPath("CustFrontBack", CellKey::IntCell);
}

bool IsLineNotGabled(NumPanel& panel)
{
    return static_cast<const EnumICell&>(panel.TagPathToCell(FillLineType)).m_value != 0;
}

bool IsLineCustom(NumPanel& panel)
{
    return static_cast<const IntCell&>(panel.TagPathToCell(FillLineCustFrontBack)).m_value != 0;
}

} // namespace

C4DNumPanel_LineRoofObj::C4DNumPanel_LineRoofObj(std::uint64_t owner) : C4dNumPanel(owner)
{
    s_PanGenHelper gen(*this);
    AddCreateEditPanel(*this, gen);
    Ucs::AddSnapPanel(*this, gen, true, true);
    BoolObj::AddPanel(*this, gen);

    const double half_pi = 1.5707963267948966;
    const double max = std::numeric_limits<double>::max();
    AddGroupControl(gen, TagPath(), 0, "Roof", 1);
    const PanStrItems types(3, "Gabled", "Hipped", "Side");
    AddEnumControl(gen, LineRoofPath("Type", CellKey::ec_RoofType), 0, types, "", nullptr);
    AddDblControl(gen, LineRoofPath("SideSlope", CellKey::DblCell), 2, DblParamCell(0.0, 0.0, half_pi), "Slope", nullptr);
    {
        // "Custom Front-Back": a hipped or side roof.
        class EnableIf : public ConditionBase {
        public:
            ConditionBase* Clone() const override { return new EnableIf(); }
            bool IsTrue(NumPanel& panel) const override { return IsLineNotGabled(panel); }
        };
        const EnableIf cond;
        AddBoolControl(gen, LineRoofPath("CustFrontBack", CellKey::IntCell), "Custom Front-Back", &cond);
    }
    {
        // "Front Slope": a hipped or side roof with its own end slopes.
        class EnableIf : public ConditionBase {
        public:
            ConditionBase* Clone() const override { return new EnableIf(); }
            bool IsTrue(NumPanel& panel) const override { return IsLineNotGabled(panel) && IsLineCustom(panel); }
        };
        const EnableIf cond;
        AddDblControl(gen, LineRoofPath("FrontSlope", CellKey::DblCell), 2, DblParamCell(0.0, 0.0, half_pi), "Front Slope",
                      &cond);
    }
    {
        // "Back Slope": the same.
        class EnableIf : public ConditionBase {
        public:
            ConditionBase* Clone() const override { return new EnableIf(); }
            bool IsTrue(NumPanel& panel) const override { return IsLineNotGabled(panel) && IsLineCustom(panel); }
        };
        const EnableIf cond;
        AddDblControl(gen, LineRoofPath("BackSlope", CellKey::DblCell), 2, DblParamCell(0.0, 0.0, half_pi), "Back Slope",
                      &cond);
    }

    AddGroupControl(gen, TagPath(), 0, "Tool", 1);
    const PanStrItems sides(3, "Left", "Right", "Center");
    AddEnumControl(gen, LineToolPath("Side", CellKey::ec_LRC), 0, sides, "", nullptr);
    AddDblControl(gen, LineToolPath("Width", CellKey::DistCell), 1, DblParamCell(0.0, 0.0, max), "Width", nullptr);
    AddSeparatorControl(gen);
    AddGroupControl(gen, TagPath(), 0, "Tool", 1);
    NetTool::AddChainPanel(*this, gen);
    AddSeparatorControl(gen);
    AddBoolControl(gen, LineRoofPath("LineShowDist", CellKey::IntCell), "Show Distance", nullptr);
    AddBoolControl(gen, LineRoofPath("LineShowAng", CellKey::IntCell), "Show Angle", nullptr);
    GObj::AddUvPanel(*this, gen);
    PreprocessIDs();
}

C4DNumPanel_LineRoofObj& C4DNumPanel_LineRoofObj::Instance()
{
    // Made on first use, freed when the module is unloaded (the host may
    // unload it and go on).
    static C4DNumPanel_LineRoofObj s_panel(CellKey::LineRoofObj);
    return s_panel;
}
