#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/C4DNumPanel_ExplodeUtil.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_ExplodeUtil::C4DNumPanel_ExplodeUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    AddGroupControl(helper, TagPath(), 0, "Explode", 1);
    PreprocessIDs();
}
