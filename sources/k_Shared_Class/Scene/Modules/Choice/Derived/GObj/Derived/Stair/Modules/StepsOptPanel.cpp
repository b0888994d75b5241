// The step rows of every stair panel: the step kind and sizes, the global
// step snap and the railing traced along the steps.
#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairsOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

TagPath StepsPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("StepsOpt", CellKey::StepsOpt, {tag, StepsOpt::TagIndexByName, value_key});
}

TagPath PresetPath(const char* tag)
{
    return PrimRowPath("StepsOpt", CellKey::StepsOpt,
                       {"RailPreset", StepsOpt::TagIndexByName, CellKey::PopupRailingObjOpt},
                       {tag, RailingOpt::TagIndexByName, CellKey::DistCell});
}

void FillType(TagPath& path)
{
    path = StepsPath("Type", CellKey::ec_StepsType);
}

void FillRail(TagPath& path)
{
    path = StepsPath("Rail", CellKey::ec_StairRail);
}

// The step options themselves: one step of the class, no tag.
void FillSteps(TagPath& path)
{
    path.SetText("StepsOpt", CellKey::StepsOpt);
    path.AddItem(CellKey::StepsOpt, -1, 0, "", 1);
}

class EnableIfRailSet : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfRailSet(); }
    bool IsTrue(NumPanel& panel) const override { return PrimRowValue(panel.TagPathToCell(FillRail)) != 0; }
};

// The railing heights and offset: for the rail kinds from low to 3
// ("Preset"), read from the step options' own "Rail".
class EnableIfRailFrom : public ConditionBase {
public:
    explicit EnableIfRailFrom(int low) : m_low(low) {}
    ConditionBase* Clone() const override { return new EnableIfRailFrom(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        const int rail = static_cast<const StepsOpt&>(panel.TagPathToCell(FillSteps)).Rail().Get();
        return rail >= m_low && rail <= 3;
    }

private:
    int m_low;
};

} // namespace

void StepsOpt::AddStepsPanel(NumPanel& panel, s_PanGenHelper& pan_gen_helper, bool showPlatform, bool showSidesPerSeg)
{
    s_PanGenHelper& h = pan_gen_helper;
    const ParamCell<double> unbounded(0.0, -DBL_MAX, DBL_MAX);
    panel.AddGroupControl(h, TagPath(), 0, "Steps", 1);
    const PanStrItems types(3, kTypeLabels[0], kTypeLabels[1], kTypeLabels[2]);
    panel.AddEnumControl(h, StepsPath("Type", CellKey::ec_StepsType), 0, types, "", nullptr);
    panel.AddBoolControl(h, StepsPath("Reduce", CellKey::IntCell), "Reduce", nullptr);
    if (showSidesPerSeg)
        panel.AddIntControl(h, StepsPath("SidesPerSeg", CellKey::IntCell), ParamCell<int>(0, 2, 2147483647),
                            "Sides per Seg", nullptr);
    if (showPlatform) {
        const PanStrItems platforms(4, kPlatfLabels[0], kPlatfLabels[1], kPlatfLabels[2], kPlatfLabels[3]);
        panel.AddEnumControl(h, StepsPath("Platf", CellKey::ec_StairPlatf), 0, platforms, "Platform", nullptr);
    }
    panel.AddDblControl(h, StepsPath("StepDepth", CellKey::DistCell), 1, ParamCell<double>(0.0, 0.0, DBL_MAX),
                        "Step Depth", nullptr);
    panel.AddBoolControl(h,
                         PrimRowPath("Opt", CellKey::Opt, {"Stairs", Opt::TagIndexByName, CellKey::StairsOpt},
                                     {"Snap", StairsOpt::TagIndexByNameInBlock, CellKey::IntCell}),
                         "Step Snap", nullptr);
    panel.AddDblControl(h, StepsPath("StepHeight", CellKey::DistCell), 1, unbounded, "Step Height", nullptr);
    const EnableIf<FillType, 2> steps_kind;
    panel.AddDblControl(h, StepsPath("Thickness", CellKey::DistCell), 1, unbounded, "Thickness", &steps_kind);
    panel.AddDblControl(h, StepsPath("StepOffset", CellKey::DistCell), 1, unbounded, "Step Offset", &steps_kind);

    panel.AddGroupControl(h, TagPath(), 0, "Railing", 1);
    const PanStrItems rails(5, kRailLabels[0], kRailLabels[1], kRailLabels[2], kRailLabels[3], kRailLabels[4]);
    panel.AddEnumControl(h, StepsPath("Rail", CellKey::ec_StairRail), 0, rails, "Railing", nullptr);
    const EnableIfRailSet rail_set;
    panel.BeginHGroup(h);
    panel.AddBoolControl(h, StepsPath("LeftRail", CellKey::IntCell), "Left", &rail_set);
    panel.AddBoolControl(h, StepsPath("RightRail", CellKey::IntCell), "Right", &rail_set);
    panel.EndHGroup(h);
    const EnableIf<FillRail, 3> preset;
    panel.AddComboControl(h, StepsPath("RailPreset", CellKey::PopupRailingObjOpt), "", &preset);
    const EnableIfRailFrom curve(1);
    const EnableIfRailFrom surface(2);
    panel.AddDblControl(h, PresetPath("High"), 1, unbounded, "High", &curve);
    panel.AddDblControl(h, PresetPath("Low"), 1, unbounded, "Low", &surface);
    panel.AddDblControl(h, PresetPath("Offset"), 1, unbounded, "Offset", &curve);
}
