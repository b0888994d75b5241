#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_StairRailingObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"

C4DNumPanel_StairRailingObj::C4DNumPanel_StairRailingObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    AddParentPanel(*this, helper);
    RailingObj::AddRailingPanel(*this, helper);
    PreprocessIDs();
}
