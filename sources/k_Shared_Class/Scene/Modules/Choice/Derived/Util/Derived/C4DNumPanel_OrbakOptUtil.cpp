#include "Scene/Modules/Choice/Derived/Util/Derived/C4DNumPanel_OrbakOptUtil.h"

#include <climits>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// A path from the option tree through a group found by name to its tag
// found by name; a third step, when given, into that tag's group.
TagPath OptPath(const char* group, std::uint64_t group_key, const char* name, std::uint64_t value_key,
                const char* sub = nullptr, int sub_index = -1, std::uint64_t sub_key = 0)
{
    const int g = Opt::TagIndexByName(group);
    ASRT("Invalid first tag name!" && g >= 0);
    const int t = group_key == CellKey::GlobalOpt ? GlobalOpt::TagIndexByName(name) : SnapOpt::TagIndexByName(name);
    ASRT("Invalid second tag name!" && t >= 0);
    TagPath path;
    path.SetText("Opt", CellKey::Opt, group, group_key, name, value_key, sub, sub_key);
    path.AddItem(CellKey::Opt, g, group_key, group, 2);
    path.AddItem(group_key, t, value_key, name, 2);
    if (sub != nullptr) {
        path.AddItem(value_key, sub_index, sub_key, sub, 2);
        path.SetLastName(sub);
    } else {
        path.SetLastName(name);
    }
    return path;
}

void FillButtonsEnabled(TagPath& path)
{
    path = OptPath("Global", CellKey::GlobalOpt, "ButtonsEnabled", CellKey::IntCell);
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
    AddStringControl(helper, OptPath("Global", G, "PresetPath", CellKey::StringCell), "", nullptr);
    EndHGroup(helper);

    AddGroupControl(helper, TagPath(), 1, "Units", 1);
    AddEnumControl(helper,
                   OptPath("Global", G, "Units", CellKey::UnitsData, "System", UnitsData::TAGS_BLOCK_INDEX_151,
                           CellKey::ec_DistUnits),
                   0, PanStrItems(2, "SI", "English"), "Dimension Unit", nullptr);
    AddIntControl(helper,
                  OptPath("Global", G, "Units", CellKey::UnitsData, "Digits", UnitsData::TAGS_BLOCK_INDEX_152,
                          CellKey::IntCell),
                  ParamCell<int>(0, 0, 16), "Distance Precision [digit]", nullptr);

    AddGroupControl(helper, TagPath(), 1, "Snapping", 1);
    AddBoolControl(helper, OptPath("SnapData", S, "Hover", CellKey::IntCell), "UCS Hover", nullptr);
    AddIntControl(helper, OptPath("SnapData", S, "SnapPix", CellKey::IntCell), from1, "Snap Size [px]", nullptr);
    AddIntControl(helper, OptPath("SnapData", S, "GripPix", CellKey::IntCell), from1, "Handle Grip Size [px]",
                  nullptr);
    AddSeparatorControl(helper);
    AddEnumControl(helper, OptPath("SnapData", S, "DeltaWeightPrec", CellKey::IntCell), 0,
                   PanStrItems(4, "1", "0.1", "0.01", "0.001"), "Mouse Weight Step", nullptr);
    AddEnumControl(helper, OptPath("SnapData", S, "DeltaAnglePrec", CellKey::IntCell), 0,
                   PanStrItems(3, "1[deg]", "0.1[deg]", "0.01[deg]"), "Mouse Angle Step", nullptr);

    AddGroupControl(helper, TagPath(), 1, "Tool Buttons", 1);
    TagPath enabled;
    FillButtonsEnabled(enabled);
    AddBoolControl(helper, enabled, "OGL Buttons", nullptr);
    const EnableIfButtons on;
    AddIntControl(helper, OptPath("Global", G, "ButtonSizePix", CellKey::IntCell), from1, "Button Size [px]", &on);
    AddIntControl(helper, OptPath("Global", G, "ButtonGapPix", CellKey::IntCell), ParamCell<int>(0, 0, INT_MAX),
                  "Button Gap [px]", &on);
    PreprocessIDs();
}
