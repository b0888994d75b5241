#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_LineCutUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

void FillLineMode(TagPath& path)
{
    path = CutUtil::CutRowPath("LineMode", CellKey::ec_LineType);
}

} // namespace

C4DNumPanel_LineCutUtil::C4DNumPanel_LineCutUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    NetTool::AddChainPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CutUtil::CutRowPath("LineShowDist", CellKey::BoolCell), "Show Distance", nullptr);
    AddBoolControl(helper, CutUtil::CutRowPath("LineShowAng", CellKey::BoolCell), "Show Angle", nullptr);
    // Weights are the values of the curve's control points only.
    const EnableIf<FillLineMode, 1> curve;
    AddBoolControl(helper, CutUtil::CutRowPath("LineShowWght", CellKey::BoolCell), "Show Weight", &curve);
    PreprocessIDs();
}
