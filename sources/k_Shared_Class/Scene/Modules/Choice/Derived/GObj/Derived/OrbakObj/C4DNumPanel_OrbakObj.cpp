#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"

C4DNumPanel_OrbakObj::C4DNumPanel_OrbakObj() : C4dNumPanel(CellKey::OrbakObj) {}

C4DNumPanel_OrbakObj& C4DNumPanel_OrbakObj::Instance()
{
    // Made on first use, freed when the module is unloaded (the host may
    // unload it and go on).
    static C4DNumPanel_OrbakObj s_panel;
    return s_panel;
}
