#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_CircCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_CircCutUtil::C4DNumPanel_CircCutUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    CircTool::AddCircPanel(*this, helper, false);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CutUtil::CutRowPath("CircShowDim", CellKey::BoolCell), "Show Dimension", nullptr);
    PreprocessIDs();
}
