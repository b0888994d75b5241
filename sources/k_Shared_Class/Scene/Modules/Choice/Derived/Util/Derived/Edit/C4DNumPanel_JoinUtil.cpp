#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/C4DNumPanel_JoinUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

C4DNumPanel_JoinUtil::C4DNumPanel_JoinUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    AddGroupControl(helper, TagPath(), 0, "Join", 1);
    PreprocessIDs();
}

const C4DNumPanel_JoinUtil& C4DNumPanel_JoinUtil::Instance()
{
    static const C4DNumPanel_JoinUtil s_template(JoinUtil::CellSKeyStat());
    return s_template;
}
