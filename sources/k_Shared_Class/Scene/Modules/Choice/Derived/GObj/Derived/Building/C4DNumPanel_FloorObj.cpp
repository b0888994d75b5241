#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FloorObj.h"

#include <climits>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace FloorPanelRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

Step Floor() { return StepTo<FloorObj>("Floor", CellKey::FloorObjOpt); }

void FillPortAxis(TagPath& path)
{
    FillPath(path, "FloorObj",
             {StepTo<FloorObj>("ObjPortAxis", CellKey::PortAxisOpt), {CellKey::PortAxisOpt, 0, CellKey::IntCell, "PortAxis"}});
}
void FillMode(TagPath& path) { FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Mode", CellKey::ec_FloorMode)}); }
void FillReduce(TagPath& path) { FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Reduce", CellKey::IntCell)}); }
void FillCount(TagPath& path) { FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Count", CellKey::IntCell)}); }
void FillOffset(TagPath& path) { FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Offset", CellKey::DistCell)}); }
void FillMode2D3D(TagPath& path)
{
    FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Mode2D3D", CellKey::IntCell)});
}
void FillThickness(TagPath& path)
{
    FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Thickness", CellKey::DistCell)});
}
// The condition's own path to the 2D / 3D cycle, apart from the row's.
void FillIs3D(TagPath& path) { FillPath(path, "FloorObj", {Floor(), StepTo<FloorObjOpt>("Mode2D3D", CellKey::IntCell)}); }

} // namespace FloorPanelRows

namespace FloorRow = FloorPanelRows;
using BuildingPanel::RowPath;

C4DNumPanel_FloorObj::C4DNumPanel_FloorObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    AddParentPanel(*this, helper);
    AddComboControl(helper, RowPath(FloorRow::FillPortAxis), PanStrItems(6, "Right", "Top", "Back", "Left", "Bottom", "Front"),
                    "Ground Viewport", nullptr);

    const double max = std::numeric_limits<double>::max();
    AddGroupControl(helper, TagPath(), 0, "Floor", 1);
    AddEnumControl(helper, RowPath(FloorRow::FillMode), 0, PanStrItems(2, "Floor", "Ceiling"), "", nullptr);
    AddBoolControl(helper, RowPath(FloorRow::FillReduce), "Reduce", nullptr);
    AddIntControl(helper, RowPath(FloorRow::FillCount), IntParamCell(0, 1, INT_MAX), "Count", nullptr);
    AddDblControl(helper, RowPath(FloorRow::FillOffset), 1, DblParamCell(0.0, 0.0, max), "Offset", nullptr);
    AddEnumControl(helper, RowPath(FloorRow::FillMode2D3D), 0, PanStrItems(2, "2D", "3D"), "", nullptr);
    const EnableIf is_3d(FloorRow::FillIs3D, 1);
    AddDblControl(helper, RowPath(FloorRow::FillThickness), 1, DblParamCell(0.0, 0.0, max), "Thickness", &is_3d);
    PreprocessIDs();
}
