#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/C4DNumPanel_EdgToStairUtil.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"

C4DNumPanel_EdgToStairUtil::C4DNumPanel_EdgToStairUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    StepsOpt::AddStepsPanel(*this, helper, false, false);
    AddGroupControl(helper, TagPath(), 1, "Tool", 1);
    PreprocessIDs();
}

const C4DNumPanel_EdgToStairUtil& C4DNumPanel_EdgToStairUtil::Instance()
{
    static const C4DNumPanel_EdgToStairUtil s_template(EdgToStairUtil::CellSKeyStat());
    return s_template;
}
