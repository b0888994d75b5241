#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_ArcCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_ArcCutUtil::C4DNumPanel_ArcCutUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    ArcTool::AddArcPanel(*this, helper, false);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CutUtil::CutRowPath("ArcShowDim", CellKey::BoolCell), "Show Dimension", nullptr);
    AddBoolControl(helper, CutUtil::CutRowPath("ArcShowAng", CellKey::BoolCell), "Show Angle", nullptr);
    PreprocessIDs();
}
