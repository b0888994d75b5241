#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MirrorUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyPanelRows.h"

const C4DNumPanel_MirrorUtil& C4DNumPanel_MirrorUtil::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_MirrorUtil s_template(CellKey::MirrorUtil);
    return s_template;
}

C4DNumPanel_MirrorUtil::C4DNumPanel_MirrorUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddModifyHeadRows(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Mirror", 1);
    AddBoolControl(helper, ModifyOptRowPath("MirrorClone", CellKey::IntCell), "Cloned", nullptr);
    PreprocessIDs();
}
