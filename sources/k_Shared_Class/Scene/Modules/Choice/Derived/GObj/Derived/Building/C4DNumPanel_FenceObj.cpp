#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FenceObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace FenceRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

Step Data() { return StepTo<FenceObj>("Data", CellKey::FenceObjOpt); }
void FillData(TagPath& path, const char* name, std::uint64_t value_key)
{
    FillPath(path, "FenceObj", {Data(), StepTo<FenceObjOpt>(name, value_key)});
}

void FillEnabledFen(TagPath& path) { FillData(path, "EnabledFen", CellKey::BoolCell); }
void FillHeightFen(TagPath& path) { FillData(path, "HeightFen", CellKey::DistCell); }
void FillFenPreview(TagPath& path) { FillData(path, "FenView", CellKey::LibTypeView); }
void FillFenView(TagPath& path) { FillData(path, "FenView", CellKey::LibTypeView); }
void FillEnabledCol(TagPath& path) { FillData(path, "EnabledCol", CellKey::BoolCell); }
void FillHeightCol(TagPath& path) { FillData(path, "HeightCol", CellKey::DistCell); }
void FillColPreview(TagPath& path) { FillData(path, "ColView", CellKey::LibTypeView); }
void FillColView(TagPath& path) { FillData(path, "ColView", CellKey::LibTypeView); }
// The conditions' own paths to the two switches, apart from the rows'.
void FillIsFen(TagPath& path) { FillData(path, "EnabledFen", CellKey::BoolCell); }
void FillIsCol(TagPath& path) { FillData(path, "EnabledCol", CellKey::BoolCell); }
void FillLastSeg(TagPath& path) { FillPath(path, "FenceObj", {StepTo<FenceObj>("LastSeg", CellKey::BoolCell)}); }
void FillTerrain(TagPath& path) { FillPath(path, "FenceObj", {StepTo<FenceObj>("Terrain", CellKey::BoolCell)}); }
void FillShowDist(TagPath& path) { FillData(path, "ShowDist", CellKey::IntCell); }
void FillShowAng(TagPath& path) { FillData(path, "ShowAng", CellKey::IntCell); }

} // namespace FenceRows

using BuildingPanel::RowPath;

namespace {

// A group of the fence's: its switch, then its height and its library
// rows, enabled while the switch is on.
void AddShapeGroup(C4DNumPanel_FenceObj& pan, s_PanGenHelper& helper, const char* title,
                   void (*enabled)(TagPath&), void (*height)(TagPath&), void (*preview)(TagPath&),
                   void (*view)(TagPath&), void (*is_on)(TagPath&))
{
    const double max = std::numeric_limits<double>::max();
    pan.AddGroupControl(helper, TagPath(), 0, title, 1);
    pan.AddBoolControl(helper, RowPath(enabled), "Enabled", nullptr);
    const EnableIf on(is_on, 1);
    pan.AddDblControl(helper, RowPath(height), 1, DblParamCell(0.0, 0.0, max), "Height", &on);
    const TagPath gx = RowPath(preview);
    pan.AddGxControl(helper, gx, gx.LastName(), &on);
    const TagPath lib = RowPath(view);
    pan.AddLibViewControl(helper, lib, lib.LastName(), &on);
}

} // namespace

C4DNumPanel_FenceObj::C4DNumPanel_FenceObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    AddShapeGroup(*this, helper, "Fence", FenceRows::FillEnabledFen, FenceRows::FillHeightFen,
                  FenceRows::FillFenPreview, FenceRows::FillFenView, FenceRows::FillIsFen);
    AddShapeGroup(*this, helper, "Column", FenceRows::FillEnabledCol, FenceRows::FillHeightCol,
                  FenceRows::FillColPreview, FenceRows::FillColView, FenceRows::FillIsCol);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    NetTool::AddChainPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FenceRows::FillLastSeg), "Last Segment", nullptr);
    AddBoolControl(helper, RowPath(FenceRows::FillTerrain), "Project to terrain", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FenceRows::FillShowDist), "Show Distance", nullptr);
    AddBoolControl(helper, RowPath(FenceRows::FillShowAng), "Show Angle", nullptr);
    PreprocessIDs();
}
