// The railing section of the railing panels: one group "Railing", the preset
// row, then the 36 options in their block's order.
#include <climits>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

// Named, not anonymous: the units of a layer are built in batches.
namespace RailingRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

Step Railing() { return StepTo<RailingObj>("Railing", CellKey::PopupRailingObjOpt); }

void FillOpt(TagPath& path, const char* name, std::uint64_t value_key)
{
    FillPath(path, "RailingObj", {Railing(), {PopupRailingObjOpt::CellSKeyStat(), RailingOpt::TagIndexByName(name), value_key, name}});
}

void FillBlock(TagPath& path) { FillPath(path, "RailingObj", {Railing()}); }

#define RAIL_ROW(Name, Key) \
    void Fill##Name(TagPath& path) { FillOpt(path, #Name, CellKey::Key); }
RAIL_ROW(SidesPerSeg, IntCell)
RAIL_ROW(High, DistCell)
RAIL_ROW(Low, DistCell)
RAIL_ROW(Offset, DistCell)
RAIL_ROW(RailProfile, ec_RailProfile)
RAIL_ROW(RailSize, DistCell)
RAIL_ROW(RailExtend, DistCell)
RAIL_ROW(SubRailProfile, ec_RailProfile)
RAIL_ROW(SubRailSize, DistCell)
RAIL_ROW(SubRailExtend, DistCell)
RAIL_ROW(SubRailHighDrift, DistCell)
RAIL_ROW(SubRailLowDrift, DistCell)
RAIL_ROW(SubRailCount, IntCell)
RAIL_ROW(Post, ec_RailProfile)
RAIL_ROW(PostLShape, IntCell)
RAIL_ROW(PostStep, IntCell)
RAIL_ROW(PostSize, DistCell)
RAIL_ROW(PostPlace, ec_RailPostPlace)
RAIL_ROW(SubPost, ec_RailProfile)
RAIL_ROW(SubPostLShape, IntCell)
RAIL_ROW(SubPostStep, IntCell)
RAIL_ROW(SubPostSize, DistCell)
RAIL_ROW(SubPostPlace, ec_RailSubPostPlace)
RAIL_ROW(SubPostHighDrift, DistCell)
RAIL_ROW(SubPostLowDrift, DistCell)
RAIL_ROW(SubPostStartEndDrift, DistCell)
RAIL_ROW(SubPostDivide, ec_RailSubPostDiv)
RAIL_ROW(SubPostDistance, DistCell)
RAIL_ROW(SubPostCount, IntCell)
RAIL_ROW(Fill, IntCell)
RAIL_ROW(FillThickness, DistCell)
RAIL_ROW(FillH, ec_RailFillingH)
RAIL_ROW(FillV, ec_RailFillingV)
RAIL_ROW(FillHighDrift, DistCell)
RAIL_ROW(FillLowDrift, DistCell)
RAIL_ROW(FillStartEndDrift, DistCell)
#undef RAIL_ROW

} // namespace RailingRows

namespace {

using BuildingPanel::RowPath;

// The enable rules of the railing rows; each reads the tags anew whenever
// the host asks.
class RailEnableIf : public ConditionBase {
public:
    enum Rule {
        NotNone,     // the profile or count tag is not 0
        Sized,       // the profile is 2 "Rect" or 3 "Circ"
        DivideIs0,   // sub-posts on and divided "Absolute"
        DivideIs1,   // sub-posts on and divided "Relative"
        OffsetSet,   // the block's Offset unequal to 0.0 (a NaN as well)
        FillOn,      // the block's Fill not 0
    };

    RailEnableIf(Rule rule, void (*fill)(TagPath& path)) : m_rule(rule), m_fill(fill) {}

    ConditionBase* Clone() const override { return new RailEnableIf(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        switch (m_rule) {
        case NotNone:
            return IntOf(panel, m_fill) != 0;
        case Sized: {
            const int v = IntOf(panel, m_fill);
            return v == 2 || v == 3;
        }
        case DivideIs0:
        case DivideIs1:
            if (IntOf(panel, RailingRows::FillSubPost) == 0)
                return false;
            return IntOf(panel, RailingRows::FillSubPostDivide) == (m_rule == DivideIs0 ? 0 : 1);
        case OffsetSet:
            return Block(panel).Offset().m_value != 0.0;
        case FillOn:
            return Block(panel).Fill().m_value != 0;
        }
        return true;
    }

private:
    static int IntOf(NumPanel& panel, void (*fill)(TagPath& path))
    {
        const Cell& cell = panel.TagPathToCell(fill);
        if (cell.IsInherited<EnumICell>())
            return static_cast<const EnumICell&>(cell).m_value;
        ASRT(cell.IsInherited<IntCell>());
        return static_cast<const IntCell&>(cell).m_value;
    }
    static const RailingOpt& Block(NumPanel& panel)
    {
        const Cell& cell = panel.TagPathToCell(RailingRows::FillBlock);
        ASRT(cell.IsInherited<RailingOpt>());
        return static_cast<const RailingOpt&>(cell);
    }

    Rule m_rule;
    void (*m_fill)(TagPath& path);
};

using Fill = void (*)(TagPath& path);

// The head rows the posts and the sub-posts share: the profile, the L-leg
// and step switches side by side, the size.
void AddPostHead(NumPanel& pan, s_PanGenHelper& helper, const char* label, Fill profile, Fill lshape, Fill step,
                 Fill size, const PanStrItems& profiles, const RailEnableIf& offset_set, const RailEnableIf& on)
{
    const RailEnableIf sized(RailEnableIf::Sized, profile);
    pan.AddEnumControl(helper, RowPath(profile), 0, profiles, label, nullptr);
    pan.BeginHGroup(helper);
    pan.AddBoolControl(helper, RowPath(lshape), "L-Shape", &offset_set);
    pan.AddBoolControl(helper, RowPath(step), "Segment Step", &on);
    pan.EndHGroup(helper);
    pan.AddDblControl(helper, RowPath(size), 1, DblParamCell(0.0, 0.0, std::numeric_limits<double>::max()), "Size",
                      &sized);
}

} // namespace

void RailingObj::AddRailingPanel(NumPanel& pan, s_PanGenHelper& helper)
{
    using namespace RailingRows;
    const double lo = std::numeric_limits<double>::lowest();
    const double hi = std::numeric_limits<double>::max();
    const DblParamCell any(0.0, lo, hi);
    const DblParamCell from0(0.0, 0.0, hi);
    const PanStrItems profiles(4, "None", "Curve", "Rect", "Circ");
    const RailEnableIf offset_set(RailEnableIf::OffsetSet, nullptr);
    const RailEnableIf fill_on(RailEnableIf::FillOn, nullptr);

    pan.AddGroupControl(helper, TagPath(), 0, "Railing", 1);
    pan.AddComboControl(helper, RowPath(FillBlock), "", nullptr);
    pan.AddIntControl(helper, RowPath(FillSidesPerSeg), IntParamCell(0, 2, INT_MAX), "Sides per Seg", nullptr);
    pan.AddDblControl(helper, RowPath(FillHigh), 1, any, "High", nullptr);
    pan.AddDblControl(helper, RowPath(FillLow), 1, any, "Low", nullptr);
    pan.AddDblControl(helper, RowPath(FillOffset), 1, any, "Offset", nullptr);
    pan.AddSeparatorControl(helper);

    const RailEnableIf rail_on(RailEnableIf::NotNone, FillRailProfile);
    const RailEnableIf rail_sized(RailEnableIf::Sized, FillRailProfile);
    pan.AddEnumControl(helper, RowPath(FillRailProfile), 0, profiles, "Railing", nullptr);
    pan.AddDblControl(helper, RowPath(FillRailSize), 1, from0, "Size", &rail_sized);
    pan.AddDblControl(helper, RowPath(FillRailExtend), 1, any, "Extend", &rail_on);
    pan.AddSeparatorControl(helper);

    const RailEnableIf sub_on(RailEnableIf::NotNone, FillSubRailProfile);
    const RailEnableIf sub_sized(RailEnableIf::Sized, FillSubRailProfile);
    pan.AddEnumControl(helper, RowPath(FillSubRailProfile), 0, profiles, "Sub-Rail", nullptr);
    pan.AddDblControl(helper, RowPath(FillSubRailSize), 1, from0, "Size", &sub_sized);
    pan.AddDblControl(helper, RowPath(FillSubRailExtend), 1, any, "Extend", &sub_on);
    pan.AddDblControl(helper, RowPath(FillSubRailHighDrift), 1, any, "High Drift", &sub_on);
    pan.AddDblControl(helper, RowPath(FillSubRailLowDrift), 1, any, "Low Drift", &sub_on);
    pan.AddIntControl(helper, RowPath(FillSubRailCount), IntParamCell(0, 1, INT_MAX), "Count", &sub_on);
    pan.AddSeparatorControl(helper);

    const RailEnableIf post_on(RailEnableIf::NotNone, FillPost);
    AddPostHead(pan, helper, "Posts", FillPost, FillPostLShape, FillPostStep, FillPostSize, profiles, offset_set,
                post_on);
    pan.AddComboControl(helper, RowPath(FillPostPlace), PanStrItems(3, "Segment Ends", "Corner Ends", "Rail Ends"),
                        "Placement", &post_on);
    pan.AddSeparatorControl(helper);

    const RailEnableIf subpost_on(RailEnableIf::NotNone, FillSubPost);
    const RailEnableIf absolute(RailEnableIf::DivideIs0, nullptr);
    const RailEnableIf relative(RailEnableIf::DivideIs1, nullptr);
    AddPostHead(pan, helper, "Sub-Posts", FillSubPost, FillSubPostLShape, FillSubPostStep, FillSubPostSize, profiles,
                offset_set, subpost_on);
    pan.AddComboControl(helper, RowPath(FillSubPostPlace),
                        PanStrItems(6, "Inside Segments", "Inside Corners", "Inside Rail", "Along Segments",
                                    "Along Corners", "Along Rail"),
                        "Placement", &subpost_on);
    pan.AddDblControl(helper, RowPath(FillSubPostHighDrift), 1, any, "High Drift", &subpost_on);
    pan.AddDblControl(helper, RowPath(FillSubPostLowDrift), 1, any, "Low Drift", &subpost_on);
    pan.AddDblControl(helper, RowPath(FillSubPostStartEndDrift), 1, any, "Start-End Drift", &subpost_on);
    pan.AddEnumControl(helper, RowPath(FillSubPostDivide), 0, PanStrItems(2, "Absolute", "Relative"), "Divide",
                       &subpost_on);
    pan.AddDblControl(helper, RowPath(FillSubPostDistance), 1, from0, "Distance", &absolute);
    pan.AddIntControl(helper, RowPath(FillSubPostCount), IntParamCell(0, 1, INT_MAX), "Count", &relative);
    pan.AddSeparatorControl(helper);

    pan.AddBoolControl(helper, RowPath(FillFill), "Filling", nullptr);
    pan.AddDblControl(helper, RowPath(FillFillThickness), 1, from0, "Thickness", &fill_on);
    pan.AddComboControl(helper, RowPath(FillFillH),
                        PanStrItems(5, "Along Segment", "Along Rail", "Between Posts", "Between Sub-Posts",
                                    "Between Posts & Sub-Posts"),
                        "Filling H", &fill_on);
    pan.AddComboControl(helper, RowPath(FillFillV), PanStrItems(2, "Low To High", "Between Sub-Rail"), "Filling V",
                        &fill_on);
    pan.AddDblControl(helper, RowPath(FillFillHighDrift), 1, any, "High Drift", &fill_on);
    pan.AddDblControl(helper, RowPath(FillFillLowDrift), 1, any, "Low Drift", &fill_on);
    // Unlike the sub-posts', the filling's start-end drift has a floor.
    pan.AddDblControl(helper, RowPath(FillFillStartEndDrift), 1, from0, "Start-End Drift", &fill_on);
}
