#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"

#include <cstring>

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Lang/Asrt.h"

C4DNumPanel_OrbakObj::C4DNumPanel_OrbakObj() : C4dNumPanel(CellKey::OrbakObj)
{
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 0, "ORBAK Object", 1);
    AddStaticTextControl(helper, "", nullptr);
    AddHiddenDataControl(helper, TagPathOf("Points", CellKey::DAV3DCell));
    AddHiddenDataControl(helper, TagPathOf("Polys", CellKey::PolysCell));
    AddHiddenDataControl(helper, TagPathOf("UVMaps", CellKey::UVMapsCell));
    AddHiddenDataControl(helper, TagPathOf("Materials", CellKey::MaterialsCell));
    PreprocessIDs();
}

C4DNumPanel_OrbakObj& C4DNumPanel_OrbakObj::Instance()
{
    // Made on first use, freed when the module is unloaded (the host may
    // unload it and go on).
    static C4DNumPanel_OrbakObj s_panel;
    return s_panel;
}

int C4DNumPanel_OrbakObj::TagItem(const char* name)
{
    static const char* const names[] = {"SetSuggest", "UV", "Points", "Polys", "UVMaps", "Materials", "Pan"};
    for (int i = 0; i < 7; i++)
        if (std::strcmp(name, names[i]) == 0)
            return i;
    ASRT("Invalid first tag name!" && false);
    return -1;
}

TagPath C4DNumPanel_OrbakObj::TagPathOf(const char* name, std::uint64_t value_key)
{
    TagPath path;
    path.SetText("OrbakObj", CellKey::OrbakObj, name, value_key);
    path.AddItem(CellKey::OrbakObj, TagItem(name), value_key, name, 1);
    path.SetLastName(name);
    return path;
}
