#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_PointCutUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_PointCutUtil::C4DNumPanel_PointCutUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    PreprocessIDs();
}
