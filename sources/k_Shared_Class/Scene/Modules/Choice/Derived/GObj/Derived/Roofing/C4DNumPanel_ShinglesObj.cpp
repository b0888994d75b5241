#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_ShinglesObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace ShinglesRows {

using BuildingPanel::FillPath;
using BuildingPanel::StepTo;

template <const char* Name, std::uint64_t Key>
void Own(TagPath& path)
{
    FillPath(path, "ShinglesObj", {StepTo<ShinglesObj>(Name, Key)});
}

template <const char* Name, std::uint64_t Key>
void InParam(TagPath& path)
{
    FillPath(path, "ShinglesObj",
             {StepTo<ShinglesObj>("Param", CellKey::ShinglesPresetCell), StepTo<ShinglesPresetCell>(Name, Key)});
}

void PortAxis(TagPath& path)
{
    FillPath(path, "ShinglesObj",
             {StepTo<ShinglesObj>("ObjPortAxis", CellKey::PortAxisOpt), StepTo<PortAxisOpt>("PortAxis", CellKey::IntCell)});
}

void Object(TagPath& path)
{
    // The buttons' path: the class step alone.
    path.SetText("ShinglesObj", CellKey::ShinglesObj);
    path.AddItem(CellKey::ShinglesObj, -1, 0, "", 1);
}

constexpr char kPresetLib[] = "PresetLib";
constexpr char kConnectorShapeLib[] = "ConnectorShapeLib";
constexpr char kConnectorList[] = "ConnectorList";
constexpr char kConnectorListAct[] = "ConnectorListAct";

// The active connector lies in the list. The pop-up of an empty list holds
// -1, which names no entry either.
class ConnectorActive : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new ConnectorActive(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        const Cell& act = panel.TagPathToCell(Own<kConnectorListAct, CellKey::IntCell>);
        const Cell& list = panel.TagPathToCell(Own<kConnectorList, CellKey::LibOptContCell>);
        const std::int32_t i = static_cast<const IntCell&>(act).m_value;
        return i >= 0 && i < static_cast<const LibOptContCell&>(list).Count();
    }
};

// One shape: its preview, its switch, its view.
template <const char* Switch, const char* View>
void AddShape(C4DNumPanel_ShinglesObj& pan, s_PanGenHelper& helper)
{
    using BuildingPanel::RowPath;
    const EnableIf on(Own<Switch, CellKey::BoolCell>, 1);
    const TagPath view = RowPath(Own<View, CellKey::LibTypeView>);
    pan.AddGxControl(helper, view, view.LastName(), &on);
    pan.AddBoolControl(helper, RowPath(Own<Switch, CellKey::BoolCell>), "Enabled", nullptr);
    pan.AddLibViewControl(helper, view, view.LastName(), &on);
}

template <class Msg>
void AddButton(C4DNumPanel_ShinglesObj& pan, s_PanGenHelper& helper, const char* label, const ConditionBase* cond)
{
    SObject<Cell> msg;
    msg.MoveObj(new Msg());
    pan.AddBtnControl(helper, BuildingPanel::RowPath(Object), msg, label, cond);
}

template <const char* Name>
void AddDistance(C4DNumPanel_ShinglesObj& pan, s_PanGenHelper& helper, const char* label)
{
    const double max = std::numeric_limits<double>::max();
    pan.AddDblControl(helper, BuildingPanel::RowPath(InParam<Name, CellKey::DistCell>), 1,
                      DblParamCell(0.0, std::numeric_limits<double>::lowest(), max), label, nullptr);
}

#define SHINGLES_NAME_(X) constexpr char k##X[] = #X;
SHINGLES_NAME_(Shingle)
SHINGLES_NAME_(ShingleLib)
SHINGLES_NAME_(Left)
SHINGLES_NAME_(LeftLib)
SHINGLES_NAME_(Right)
SHINGLES_NAME_(RightLib)
SHINGLES_NAME_(Slope)
SHINGLES_NAME_(SlopeLib)
SHINGLES_NAME_(SlopeEnd)
SHINGLES_NAME_(SlopeEndLib)
SHINGLES_NAME_(Top)
SHINGLES_NAME_(TopLib)
SHINGLES_NAME_(TopStart)
SHINGLES_NAME_(TopStartLib)
SHINGLES_NAME_(TopEnd)
SHINGLES_NAME_(TopEndLib)
SHINGLES_NAME_(Scaling)
SHINGLES_NAME_(OverlayYFix)
SHINGLES_NAME_(OverlayX)
SHINGLES_NAME_(DriftX)
SHINGLES_NAME_(OverhangX)
SHINGLES_NAME_(OverlayY)
SHINGLES_NAME_(OverhangY)
SHINGLES_NAME_(OverlayTop)
SHINGLES_NAME_(OverhangTop)
SHINGLES_NAME_(OffsetTop)
SHINGLES_NAME_(OverlaySlope)
SHINGLES_NAME_(OffsetSlope)
SHINGLES_NAME_(OverlayBarge)
SHINGLES_NAME_(OverhangBarge)
SHINGLES_NAME_(OffsetBarge)
SHINGLES_NAME_(InnerOffset)
#undef SHINGLES_NAME_

} // namespace ShinglesRows

C4DNumPanel_ShinglesObj::C4DNumPanel_ShinglesObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using namespace ShinglesRows;
    using BuildingPanel::RowPath;
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    AddParentPanel(*this, helper);
    AddComboControl(helper, RowPath(PortAxis), PanStrItems(6, "Right", "Top", "Back", "Left", "Bottom", "Front"),
                    "Ground Viewport", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Preset", 1);
    AddLibViewControl(helper, RowPath(Own<kPresetLib, CellKey::LibTypeView>), "Preset", nullptr);
    AddButton<ShinglesObj_NewPreset>(*this, helper, "New Preset", nullptr);
    AddButton<ShinglesObj_SavePreset>(*this, helper, "Save Preset", nullptr);
    AddButton<ShinglesObj_DeletePreset>(*this, helper, "Delete Preset", nullptr);
    AddButton<ShinglesObj_NewLib>(*this, helper, "New Dir", nullptr);
    AddButton<ShinglesObj_DeleteLib>(*this, helper, "Delete Dir", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Shingle", 1);
    AddShape<kShingle, kShingleLib>(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Left-Right", 1);
    AddShape<kLeft, kLeftLib>(*this, helper);
    AddShape<kRight, kRightLib>(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Slope shingles", 1);
    AddShape<kSlope, kSlopeLib>(*this, helper);
    AddShape<kSlopeEnd, kSlopeEndLib>(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Ridge shingles", 1);
    AddShape<kTop, kTopLib>(*this, helper);
    AddShape<kTopStart, kTopStartLib>(*this, helper);
    AddShape<kTopEnd, kTopEndLib>(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Connector", 1);
    const ConnectorActive active;
    const TagPath connector = RowPath(Own<kConnectorShapeLib, CellKey::LibTypeView>);
    AddGxControl(helper, connector, connector.LastName(), &active);
    AddComboControl(helper, RowPath(Own<kConnectorListAct, CellKey::IntCell>),
                    RowPath(Own<kConnectorList, CellKey::LibOptContCell>), "", nullptr);
    AddButton<ShinglesObj_AddConnector>(*this, helper, "Add", nullptr);
    AddButton<ShinglesObj_DeleteConnector>(*this, helper, "Delete", &active);
    AddLibViewControl(helper, connector, connector.LastName(), &active);

    AddGroupControl(helper, TagPath(), 0, "Settings", 1);
    AddBoolControl(helper, RowPath(InParam<kScaling, CellKey::BoolCell>), "Allow Shingle Scaling", nullptr);
    AddBoolControl(helper, RowPath(InParam<kOverlayYFix, CellKey::BoolCell>), "Fix Vert Overlay", nullptr);
    AddDistance<kOverlayX>(*this, helper, "Horiz Overlay");
    AddDblControl(helper, RowPath(InParam<kDriftX, CellKey::DblCell>), 3, DblParamCell(0.0, 0.0, 1.0), "Horiz Drift",
                  nullptr);
    AddDistance<kOverhangX>(*this, helper, "Horiz Overhang");
    AddSeparatorControl(helper);
    AddDistance<kOverlayY>(*this, helper, "Vert Overlay");
    AddDistance<kOverhangY>(*this, helper, "Vert Overhang");
    AddSeparatorControl(helper);
    AddDistance<kOverlayTop>(*this, helper, "Top Overlay");
    AddDistance<kOverhangTop>(*this, helper, "Top Overhang");
    AddDistance<kOffsetTop>(*this, helper, "Top Offset");
    AddSeparatorControl(helper);
    AddDistance<kOverlaySlope>(*this, helper, "Slope Overlay");
    AddDistance<kOffsetSlope>(*this, helper, "Slope Offset");
    AddSeparatorControl(helper);
    AddDistance<kOverlayBarge>(*this, helper, "Barge Overlay");
    AddDistance<kOverhangBarge>(*this, helper, "Barge Overhang");
    AddDistance<kOffsetBarge>(*this, helper, "Barge Offset");
    AddSeparatorControl(helper);
    AddDistance<kInnerOffset>(*this, helper, "Inner Offset");
    PreprocessIDs();
}

C4DNumPanel_ShinglesObj& C4DNumPanel_ShinglesObj::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static C4DNumPanel_ShinglesObj s_panel(CellKey::ShinglesObj);
    return s_panel;
}
