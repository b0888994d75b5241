#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WallObj.h"

#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace WallPanelRows {

using BuildingPanel::FillPath;
using BuildingPanel::Step;
using BuildingPanel::StepTo;

Step Data() { return StepTo<WallObj>("Data", CellKey::WallObjOpt); }

void FillCustSurf(TagPath& path) { FillPath(path, "WallObj", {Data(), StepTo<WallObjOpt>("CustSurf", CellKey::IntCell)}); }
void FillSide(TagPath& path) { FillPath(path, "WallObj", {Data(), StepTo<WallObjOpt>("Side", CellKey::ec_LRC)}); }
void FillWidthPreset(TagPath& path)
{
    FillPath(path, "WallObj", {Data(), StepTo<WallObjOpt>("Width", CellKey::PopupDistSize1D)});
}
void FillWidth(TagPath& path)
{
    FillPath(path, "WallObj",
             {Data(), StepTo<WallObjOpt>("Width", CellKey::PopupDistSize1D),
              {CellKey::PopupDistSize1D, 0, CellKey::DistCell, "Dist"}});
}
void FillDepthType(TagPath& path) { FillPath(path, "CsTool", {StepTo<CsTool>("DepthType", CellKey::ec_2D3D)}); }
void FillDepth(TagPath& path) { FillPath(path, "CsTool", {StepTo<CsTool>("Depth", CellKey::DistCell)}); }
// The condition's own path to the depth type, apart from the row's.
void FillIs3D(TagPath& path) { FillPath(path, "CsTool", {StepTo<CsTool>("DepthType", CellKey::ec_2D3D)}); }
void FillShowDist(TagPath& path) { FillPath(path, "WallObj", {Data(), StepTo<WallObjOpt>("ShowDist", CellKey::IntCell)}); }
void FillShowAng(TagPath& path) { FillPath(path, "WallObj", {Data(), StepTo<WallObjOpt>("ShowAng", CellKey::IntCell)}); }

} // namespace WallPanelRows

using namespace WallPanelRows;
using BuildingPanel::RowPath;

C4DNumPanel_WallObj::C4DNumPanel_WallObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    const double max = std::numeric_limits<double>::max();
    AddGroupControl(helper, TagPath(), 0, "Wall", 1);
    AddBoolControl(helper, RowPath(FillCustSurf), "Side Surfaces", nullptr);
    AddEnumControl(helper, RowPath(FillSide), 0, PanStrItems(3, "Left", "Right", "Center"), "Side", nullptr);
    AddComboControl(helper, RowPath(FillWidthPreset), "Width preset", nullptr);
    AddDblControl(helper, RowPath(FillWidth), 1, DblParamCell(0.0, 0.0, max), "Width", nullptr);
    AddEnumControl(helper, RowPath(FillDepthType), 0, PanStrItems(2, "2D", "3D"), "", nullptr);
    const EnableIf is_3d(FillIs3D, 1);
    AddDblControl(helper, RowPath(FillDepth), 1, DblParamCell(0.0, std::numeric_limits<double>::lowest(), max), "Height", &is_3d);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    NetTool::AddChainPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FillShowDist), "Show Distance", nullptr);
    AddBoolControl(helper, RowPath(FillShowAng), "Show Angle", nullptr);

    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}
