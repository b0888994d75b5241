// Ucs's panel section (Ucs.h): the UCS mode, ruler and corner, then the
// snapping switches and steps, each bound to a SnapData option by a
// three-step path from the option tree.
#include <cfloat>
#include <numbers>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

TagPath SnapTagPath(const char* name, std::uint64_t value_key)
{
    const int group = Opt::TagIndexByName("SnapData");
    ASRT("Invalid first tag name!" && group != -1);
    const int index = SnapOpt::TagIndexByName(name);
    ASRT("Invalid second tag name!" && index != -1);
    TagPath path;
    path.SetText("Opt", CellKey::Opt, "SnapData", CellKey::SnapOpt, name, value_key);
    path.AddItem(CellKey::Opt, group, CellKey::SnapOpt, "SnapData", 2);
    path.AddItem(CellKey::SnapOpt, index, value_key, name, 2);
    path.SetLastName(name);
    return path;
}

void FillMode(TagPath& path) { path = SnapTagPath("Mode", CellKey::ec_UcsMode); }
void FillGrid(TagPath& path) { path = SnapTagPath("Grid", CellKey::BoolCell); }
void FillEdg(TagPath& path) { path = SnapTagPath("Edg", CellKey::BoolCell); }
void FillSurf(TagPath& path) { path = SnapTagPath("Surf", CellKey::BoolCell); }
void FillRul(TagPath& path) { path = SnapTagPath("Rul", CellKey::BoolCell); }

std::int32_t Mode(NumPanel& panel) { return static_cast<const ec_UcsMode&>(panel.TagPathToCell(FillMode)).Get(); }
bool IsOn(NumPanel& panel, void (*fill)(TagPath&)) { return static_cast<const BoolCell&>(panel.TagPathToCell(fill)).m_value; }

// Ruler and Grid: while the UCS is not off.
class EnableIfModeOn : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfModeOn(); }
    bool IsTrue(NumPanel& panel) const override { return Mode(panel) != 0; }
};

// The corner: in Auto only.
class EnableIfModeAuto : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfModeAuto(); }
    bool IsTrue(NumPanel& panel) const override { return Mode(panel) == 1; }
};

// The grid step: in Auto with the grid on.
class EnableIfGridUnit : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfGridUnit(); }
    bool IsTrue(NumPanel& panel) const override { return Mode(panel) == 1 && IsOn(panel, FillGrid); }
};

// The snaps that need an object's edges or faces.
class EnableIfEdgOrSurf : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfEdgOrSurf(); }
    bool IsTrue(NumPanel& panel) const override { return IsOn(panel, FillEdg) || IsOn(panel, FillSurf); }
};

class EnableIfEdg : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfEdg(); }
    bool IsTrue(NumPanel& panel) const override { return IsOn(panel, FillEdg); }
};

// The ruler's parts: while the ruler snap can run.
class EnableIfEdgAndRul : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfEdgAndRul(); }
    bool IsTrue(NumPanel& panel) const override { return IsOn(panel, FillEdg) && IsOn(panel, FillRul); }
};

// Tangent snapping is held in the options but never offered.
class EnableNever : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableNever(); }
    bool IsTrue(NumPanel&) const override { return false; }
};

} // namespace

void Ucs::AddSnapPanel(NumPanel& panel, s_PanGenHelper& helper, bool group_default, bool corner_on_ucs)
{
    const std::int32_t open = group_default ? 1 : 0;
    const EnableIfModeOn mode_on;
    const EnableIfModeAuto mode_auto;
    const EnableIfGridUnit grid_unit;
    const EnableIfEdgOrSurf edg_or_surf;
    const EnableIfEdg edg;
    const EnableIfEdgAndRul edg_and_rul;
    const EnableNever never;

    panel.AddGroupControl(helper, TagPath(), 1, "Ucs", open);
    panel.BeginHGroup(helper);
    const PanStrItems modes(3, "Off", "Auto", "Fix");
    panel.AddEnumControl(helper, SnapTagPath("Mode", CellKey::ec_UcsMode), 0, modes, "", nullptr);
    panel.AddBoolControl(helper, SnapTagPath("UcsRul", CellKey::IntCell), "Ruler", &mode_on);
    TagPath corner;
    if (corner_on_ucs) {
        corner.SetText("Ucs", CellKey::Ucs, "Corner", CellKey::ec_Corn4);
        corner.AddItem(CellKey::Ucs, TAGS_BLOCK_INDEX_793, CellKey::ec_Corn4, "Corner", 1);
        corner.SetLastName("Corner");
    } else {
        corner = SnapTagPath("Corner", CellKey::ec_Corn4);
    }
    const PanStrItems corners(4, "left down", "right down", "right up", "left up");
    panel.AddComboControl(helper, corner, corners, "Auto Corner", &mode_auto);
    panel.EndHGroup(helper);

    panel.AddGroupControl(helper, TagPath(), 1, "Snapping", open);
    panel.BeginHGroup(helper);
    panel.AddBoolControl(helper, SnapTagPath("Grid", CellKey::BoolCell), "Grid", &mode_on);
    const ParamCell<double> unit_range(0.0, 0.0, DBL_MAX);
    panel.AddDblControl(helper, SnapTagPath("GridUnit", CellKey::DistCell), 1, unit_range, "", &grid_unit);
    panel.EndHGroup(helper);
    panel.BeginHGroup(helper);
    panel.AddBoolControl(helper, SnapTagPath("AngleCtrl", CellKey::BoolCell), "Angle <ctrl>", nullptr);
    const TagPath angle = SnapTagPath("AngleVal", CellKey::AngleCell);
    const ParamCell<double> angle_range(std::numbers::pi / 180, 0.0, std::numbers::pi);
    panel.AddDblControl(helper, angle, 2, angle_range, "", nullptr);
    panel.EndHGroup(helper);
    const PanStrValItems<double, AngleCell> angles(8, "90", std::numbers::pi / 2, "45", std::numbers::pi / 4, "30",
                                                   std::numbers::pi / 6, "10", std::numbers::pi / 18);
    panel.AddEnumControl(helper, angle, 1, angles, "", nullptr);

    panel.BeginHGroup(helper);
    panel.AddBoolControl(helper, SnapTagPath("Surf", CellKey::BoolCell), "Surf", nullptr);
    panel.AddBoolControl(helper, SnapTagPath("Edg", CellKey::BoolCell), "Edg", nullptr);
    panel.AddBoolControl(helper, SnapTagPath("Pnt", CellKey::BoolCell), "Pnt", nullptr);
    panel.EndHGroup(helper);
    panel.BeginHGroup(helper);
    panel.AddBoolControl(helper, SnapTagPath("Perp", CellKey::BoolCell), "Perp", &edg_or_surf);
    panel.AddBoolControl(helper, SnapTagPath("Tan", CellKey::BoolCell), "Tan", &never);
    panel.AddBoolControl(helper, SnapTagPath("Int", CellKey::BoolCell), "Int", &edg_or_surf);
    panel.EndHGroup(helper);
    panel.BeginHGroup(helper);
    panel.AddBoolControl(helper, SnapTagPath("Pivot", CellKey::BoolCell), "Pivot", nullptr);
    panel.AddBoolControl(helper, SnapTagPath("Cent", CellKey::BoolCell), "Cent", &edg_or_surf);
    panel.AddBoolControl(helper, SnapTagPath("Rul", CellKey::BoolCell), "Rul", &edg);
    panel.EndHGroup(helper);
    const ParamCell<int> div_range(0, 1, 2147483647);
    panel.AddIntControl(helper, SnapTagPath("RulDiv", CellKey::IntCell), div_range, "Rul Count", &edg_and_rul);
}
