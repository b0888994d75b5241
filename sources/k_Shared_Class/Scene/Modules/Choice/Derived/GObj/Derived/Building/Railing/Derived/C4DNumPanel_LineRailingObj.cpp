#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_LineRailingObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

// Named, not anonymous: the units of a layer are built in batches.
namespace LineRailingRows {

using BuildingPanel::FillPath;
using BuildingPanel::StepTo;

void FillData(TagPath& path, const char* name, std::uint64_t value_key)
{
    FillPath(path, "LineRailingObj",
             {StepTo<LineRailingObj>("Data", CellKey::LineRailingOpt), StepTo<LineRailingOpt>(name, value_key)});
}

void FillMode(TagPath& path) { FillData(path, "Mode", CellKey::ec_LineType); }
void FillShowDist(TagPath& path) { FillData(path, "ShowDist", CellKey::IntCell); }
void FillShowAng(TagPath& path) { FillData(path, "ShowAng", CellKey::IntCell); }
void FillShowWght(TagPath& path) { FillData(path, "ShowWght", CellKey::IntCell); }
// The condition's own path to the mode, apart from the row's.
void FillIsCurve(TagPath& path) { FillData(path, "Mode", CellKey::ec_LineType); }

} // namespace LineRailingRows

C4DNumPanel_LineRailingObj::C4DNumPanel_LineRailingObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using BuildingPanel::RowPath;
    using namespace LineRailingRows;
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    RailingObj::AddRailingPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    AddEnumControl(helper, RowPath(FillMode), 0, PanStrItems(3, "Line", "Curve", "Spline"), "", nullptr);
    NetTool::AddChainPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(FillShowDist), "Show Distance", nullptr);
    AddBoolControl(helper, RowPath(FillShowAng), "Show Angle", nullptr);
    const EnableIf curve(FillIsCurve, 1);
    AddBoolControl(helper, RowPath(FillShowWght), "Show Weight", &curve);
    PreprocessIDs();
}
