#include "Scene/Modules/Choice/Derived/Util/Derived/C4DNumPanel_OrbakOptUtil.h"

#include <climits>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Modules/Opt/OptTagPath.h"

namespace {

void FillButtonsEnabled(TagPath& path)
{
    path = OptTagPath("Global", CellKey::GlobalOpt, "ButtonsEnabled", CellKey::IntCell);
}

// The button size and gap rows: while the on-screen buttons are on.
class EnableIfButtons : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfButtons(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const IntCell&>(panel.TagPathToCell(FillButtonsEnabled)).m_value != 0;
    }
};

} // namespace

C4DNumPanel_OrbakOptUtil::C4DNumPanel_OrbakOptUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    const std::uint64_t G = CellKey::GlobalOpt;
    const std::uint64_t S = CellKey::SnapOpt;
    const ParamCell<int> from1(0, 1, INT_MAX);

    AddGroupControl(helper, TagPath(), 1, "Shape Library", 1);
    BeginHGroup(helper);
    {
        // The option tree itself: the class step alone.
        TagPath opt;
        opt.SetText("Opt", CellKey::Opt);
        opt.AddItem(CellKey::Opt, -1, 0, "", 1);
        SObject<Cell> msg;
        msg.MoveObj(new Opt_SetPresetPathUser());
        AddBtnControl(helper, opt, msg, "Custom Preset Path", nullptr);
    }
    AddStringControl(helper, OptTagPath("Global", G, "PresetPath", CellKey::StringCell), "", nullptr);
    EndHGroup(helper);

    AddGroupControl(helper, TagPath(), 1, "Units", 1);
    AddEnumControl(helper,
                   OptTagPath("Global", G, "Units", CellKey::UnitsData, "System", UnitsData::TAGS_BLOCK_INDEX_151,
                           CellKey::ec_DistUnits),
                   0, PanStrItems(2, "SI", "English"), "Dimension Unit", nullptr);
    AddIntControl(helper,
                  OptTagPath("Global", G, "Units", CellKey::UnitsData, "Digits", UnitsData::TAGS_BLOCK_INDEX_152,
                          CellKey::IntCell),
                  ParamCell<int>(0, 0, 16), "Distance Precision [digit]", nullptr);

    AddGroupControl(helper, TagPath(), 1, "Snapping", 1);
    AddBoolControl(helper, OptTagPath("SnapData", S, "Hover", CellKey::IntCell), "UCS Hover", nullptr);
    AddIntControl(helper, OptTagPath("SnapData", S, "SnapPix", CellKey::IntCell), from1, "Snap Size [px]", nullptr);
    AddIntControl(helper, OptTagPath("SnapData", S, "GripPix", CellKey::IntCell), from1, "Handle Grip Size [px]",
                  nullptr);
    AddSeparatorControl(helper);
    AddEnumControl(helper, OptTagPath("SnapData", S, "DeltaWeightPrec", CellKey::IntCell), 0,
                   PanStrItems(4, "1", "0.1", "0.01", "0.001"), "Mouse Weight Step", nullptr);
    AddEnumControl(helper, OptTagPath("SnapData", S, "DeltaAnglePrec", CellKey::IntCell), 0,
                   PanStrItems(3, "1[deg]", "0.1[deg]", "0.01[deg]"), "Mouse Angle Step", nullptr);

    AddGroupControl(helper, TagPath(), 1, "Tool Buttons", 1);
    TagPath enabled;
    FillButtonsEnabled(enabled);
    AddBoolControl(helper, enabled, "OGL Buttons", nullptr);
    const EnableIfButtons on;
    AddIntControl(helper, OptTagPath("Global", G, "ButtonSizePix", CellKey::IntCell), from1, "Button Size [px]", &on);
    AddIntControl(helper, OptTagPath("Global", G, "ButtonGapPix", CellKey::IntCell), ParamCell<int>(0, 0, INT_MAX),
                  "Button Gap [px]", &on);
    PreprocessIDs();
}
