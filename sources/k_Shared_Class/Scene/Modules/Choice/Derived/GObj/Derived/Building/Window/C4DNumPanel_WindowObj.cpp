#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/C4DNumPanel_WindowObj.h"

#include <limits>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace WindowPanelRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

Step Data() { return StepTo<WindowObj>("Data", CellKey::WindowObjOpt); }
Step Preset() { return StepTo<WindowObjOpt>("Preset", CellKey::PopupWindowOpt); }
Step Shape() { return StepTo<WindowOpt>("WindowShape", CellKey::WindowShapeOpt); }
Step Corn() { return StepTo<RectTool>("Corn", CellKey::RectCorn); }

void FillDrillMode(TagPath& p) { FillPath(p, "WindowObj", {Data(), StepTo<WindowObjOpt>("DrillMode", CellKey::ec_DrillMode)}); }
void FillDrillDepth(TagPath& p) { FillPath(p, "WindowObj", {Data(), StepTo<WindowObjOpt>("DrillDepth", CellKey::DistCell)}); }
void FillOffset(TagPath& p) { FillPath(p, "WindowObj", {Data(), StepTo<WindowObjOpt>("Offset", CellKey::DblCell)}); }
void FillLeftCorn(TagPath& p) { FillPath(p, "RectTool", {Corn(), StepTo<RectCorn>("LeftCorn", CellKey::IntCell)}); }
void FillRightCorn(TagPath& p) { FillPath(p, "RectTool", {Corn(), StepTo<RectCorn>("RightCorn", CellKey::IntCell)}); }
void FillCornEnabled(TagPath& p) { FillPath(p, "RectTool", {Corn(), StepTo<RectCorn>("Enabled", CellKey::IntCell)}); }
void FillCorn(TagPath& p) { FillPath(p, "RectTool", {Corn()}); }
Step Size() { return StepTo<WindowObjOpt>("Size", CellKey::PopupRectToolSize); }
void FillSize(TagPath& p) { FillPath(p, "WindowObj", {Data(), Size()}); }
void FillSizeX(TagPath& p) { FillPath(p, "WindowObj", {Data(), Size(), StepTo<RectToolSize>("X", CellKey::DistCell)}); }
void FillSizeY(TagPath& p) { FillPath(p, "WindowObj", {Data(), Size(), StepTo<RectToolSize>("Y", CellKey::DistCell)}); }
void FillShowDim(TagPath& p) { FillPath(p, "WindowObj", {Data(), StepTo<WindowObjOpt>("ShowDim", CellKey::IntCell)}); }
void FillPreset(TagPath& p) { FillPath(p, "WindowObj", {Data(), Preset()}); }
void FillShape(TagPath& p) { FillPath(p, "WindowObj", {Data(), Preset(), Shape()}); }

// A tag of the preset (WindowOpt) of that name and value class.
template <const char* Name, std::uint64_t Key>
void FillOpt(TagPath& p)
{
    FillPath(p, "WindowObj", {Data(), Preset(), StepTo<WindowOpt>(Name, Key)});
}
// A tag of the preset's shape.
template <const char* Name, std::uint64_t Key>
void FillShapeTag(TagPath& p)
{
    FillPath(p, "WindowObj", {Data(), Preset(), Shape(), StepTo<WindowShapeOpt>(Name, Key)});
}

constexpr char kSides[] = "Sides";
constexpr char kMaterials[] = "Materials";
constexpr char kHCount[] = "HCount";
constexpr char kVCount[] = "VCount";
constexpr char kTopType[] = "TopType";
constexpr char kTopSlope[] = "TopSlope";
constexpr char kGlass[] = "Glass";
constexpr char kGlassThick[] = "GlassThick";
constexpr char kInFrame[] = "InFrame";
constexpr char kInFrameSize[] = "InFrameSize";
constexpr char kInFrameDepth[] = "InFrameDepth";
constexpr char kOutFrame[] = "OutFrame";
constexpr char kOutFrameSize[] = "OutFrameSize";
constexpr char kOutFrameDepth[] = "OutFrameDepth";
constexpr char kOutFrameDepthFrom[] = "OutFrameDepthFrom";
constexpr char kSill[] = "Sill";
constexpr char kSillHeight[] = "SillHeight";
constexpr char kSillExtend[] = "SillExtend";
constexpr char kSillDepth[] = "SillDepth";
constexpr char kSillDepthFrom[] = "SillDepthFrom";

const WindowOpt& PresetOf(NumPanel& panel) { return static_cast<const WindowOpt&>(panel.TagPathToCell(FillPreset)); }
const WindowShapeOpt& ShapeOf(NumPanel& panel)
{
    return static_cast<const WindowShapeOpt&>(panel.TagPathToCell(FillShape));
}
// Each 3D test resolves the preset anew, as every condition does.
bool Is3D(NumPanel& panel) { return PresetOf(panel).GeomType().Is3D(); }

// A row's condition: a test of the panel's cells.
class WindowCondition : public ConditionBase {
public:
    explicit WindowCondition(bool (*test)(NumPanel& panel)) : m_test(test) {}
    ConditionBase* Clone() const override { return new WindowCondition(*this); }
    bool IsTrue(NumPanel& panel) const override { return m_test(panel); }

private:
    bool (*m_test)(NumPanel& panel);
};

bool IsUserDepth(NumPanel& panel)
{
    return static_cast<const EnumICell&>(panel.TagPathToCell(FillDrillMode)).m_value == 2;
}
bool IsCornOn(NumPanel& panel) { return static_cast<const IntCell&>(panel.TagPathToCell(FillCornEnabled)).m_value != 0; }
bool IsLeftCornPossible(NumPanel& panel)
{
    return IsCornOn(panel) && static_cast<const RectCorn&>(panel.TagPathToCell(FillCorn)).m_leftCornPossible;
}
bool IsRightCornPossible(NumPanel& panel)
{
    return IsCornOn(panel) && static_cast<const RectCorn&>(panel.TagPathToCell(FillCorn)).m_rightCornPossible;
}
bool Always(NumPanel& panel)
{
    (void)ShapeOf(panel);
    return true;
}
bool IsVCountUsed(NumPanel& panel)
{
    const WindowShapeOpt& shape = ShapeOf(panel);
    return shape.TopType().m_value == 0 || shape.HCount().m_value > 1;
}
bool IsRaisedTop(NumPanel& panel) { return ShapeOf(panel).TopType().m_value != 0; }
bool IsGlass3D(NumPanel& panel) { return Is3D(panel) && PresetOf(panel).Glass().m_value != 0; }
bool IsInFrame(NumPanel& panel) { return PresetOf(panel).InFrame().m_value != 0; }
bool IsInFrame3D(NumPanel& panel) { return IsInFrame(panel) && Is3D(panel); }
bool IsOutFrame3D(NumPanel& panel) { return PresetOf(panel).OutFrame().m_value != 0 && Is3D(panel); }
bool IsSill(NumPanel& panel) { return PresetOf(panel).Sill().m_value != 0; }
bool IsSill3D(NumPanel& panel) { return IsSill(panel) && Is3D(panel); }

} // namespace WindowPanelRows

using namespace WindowPanelRows;
using BuildingPanel::RowPath;

C4DNumPanel_WindowObj::C4DNumPanel_WindowObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);

    const double max = std::numeric_limits<double>::max();
    const DblParamCell dist(0.0, 0.0, max);
    const PanStrItems align(2, "Window", "Wall");

    AddGroupControl(helper, TagPath(), 0, "Wall", 1);
    AddEnumControl(helper, RowPath(FillDrillMode), 0, PanStrItems(3, "Off", "Auto", "User"), "Drill Mode", nullptr);
    const WindowCondition user(IsUserDepth);
    AddDblControl(helper, RowPath(FillDrillDepth), 1, dist, "Drill Depth", &user);
    AddDblControl(helper, RowPath(FillOffset), 1, DblParamCell(0.0, -max, max), "Window Offset", nullptr);
    AddParentPanel(*this, helper);
    AddSeparatorControl(helper);
    BeginHGroup(helper);
    const WindowCondition left(IsLeftCornPossible);
    const WindowCondition right(IsRightCornPossible);
    AddBoolControl(helper, RowPath(FillLeftCorn), "Left Corner", &left);
    AddBoolControl(helper, RowPath(FillRightCorn), "Right Corner", &right);
    EndHGroup(helper);

    AddGroupControl(helper, TagPath(), 0, "Size", 1);
    AddComboControl(helper, RowPath(FillSize), "", nullptr);
    AddDblControl(helper, RowPath(FillSizeX), 1, dist, "Width", nullptr);
    AddDblControl(helper, RowPath(FillSizeY), 1, dist, "Height", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FillShowDim), "Show Dimension", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Window", 1);
    AddComboControl(helper, RowPath(FillPreset), "", nullptr);
    AddSeparatorControl(helper);
    AddIntControl(helper, RowPath(FillOpt<kSides, CellKey::IntCell>), IntParamCell(0, 2, 2147483647), "Sides per Seg",
                  nullptr);
    AddBoolControl(helper, RowPath(FillOpt<kMaterials, CellKey::IntCell>), "Glass-Frame Surfaces", nullptr);
    AddSeparatorControl(helper);
    const IntParamCell count(0, 1, 16);
    const WindowCondition always(Always);
    const WindowCondition vcount(IsVCountUsed);
    AddIntControl(helper, RowPath(FillShapeTag<kHCount, CellKey::IntCell>), count, "H Count", &always);
    AddIntControl(helper, RowPath(FillShapeTag<kVCount, CellKey::IntCell>), count, "V Count", &vcount);
    AddComboControl(helper, RowPath(FillShapeTag<kTopType, CellKey::ec_WindowTopType>),
                    PanStrItems(7, "Flat", "Triangle", "Arch", "Triangle Right", "Triangle Left", "Arch Right",
                                "Arch Left"),
                    "Top", nullptr);
    const WindowCondition raised(IsRaisedTop);
    AddDblControl(helper, RowPath(FillShapeTag<kTopSlope, CellKey::AngleCell>), 2,
                  DblParamCell(0.0, 0.0, std::numbers::pi / 2), "Top Slope", &raised);
    AddSeparatorControl(helper);
    const WindowCondition is_3d(Is3D);
    const WindowCondition glass(IsGlass3D);
    AddBoolControl(helper, RowPath(FillOpt<kGlass, CellKey::IntCell>), "Glass", &is_3d);
    AddDblControl(helper, RowPath(FillOpt<kGlassThick, CellKey::DistCell>), 1, dist, "Thickness", &glass);
    AddSeparatorControl(helper);
    const WindowCondition in_frame(IsInFrame);
    const WindowCondition in_frame_3d(IsInFrame3D);
    AddBoolControl(helper, RowPath(FillOpt<kInFrame, CellKey::IntCell>), "Inner Frame", nullptr);
    AddDblControl(helper, RowPath(FillOpt<kInFrameSize, CellKey::DistCell>), 1, dist, "Size", &in_frame);
    AddDblControl(helper, RowPath(FillOpt<kInFrameDepth, CellKey::DistCell>), 1, dist, "Depth", &in_frame_3d);
    AddSeparatorControl(helper);
    const WindowCondition out_frame(IsOutFrame3D);
    AddBoolControl(helper, RowPath(FillOpt<kOutFrame, CellKey::IntCell>), "Outer Frame", nullptr);
    AddDblControl(helper, RowPath(FillOpt<kOutFrameSize, CellKey::DistCell>), 1, dist, "Size", &out_frame);
    AddDblControl(helper, RowPath(FillOpt<kOutFrameDepth, CellKey::DistCell>), 1, dist, "Depth", &out_frame);
    AddEnumControl(helper, RowPath(FillOpt<kOutFrameDepthFrom, CellKey::ec_WinAlign>), 0, align, "Depth From",
                   &out_frame);
    AddSeparatorControl(helper);
    const WindowCondition sill(IsSill);
    const WindowCondition sill_3d(IsSill3D);
    AddBoolControl(helper, RowPath(FillOpt<kSill, CellKey::IntCell>), "Sill", nullptr);
    AddDblControl(helper, RowPath(FillOpt<kSillHeight, CellKey::DistCell>), 1, dist, "Height", &sill);
    AddDblControl(helper, RowPath(FillOpt<kSillExtend, CellKey::DistCell>), 1, dist, "Side Extend", &sill);
    AddDblControl(helper, RowPath(FillOpt<kSillDepth, CellKey::DistCell>), 1, dist, "Depth", &sill_3d);
    AddEnumControl(helper, RowPath(FillOpt<kSillDepthFrom, CellKey::ec_WinAlign>), 0, align, "Depth From", &sill_3d);
    PreprocessIDs();
}
