#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"

C4DNumPanel_OrbakObj::C4DNumPanel_OrbakObj() : C4dNumPanel(CellKey::OrbakObj) {}

C4DNumPanel_OrbakObj& C4DNumPanel_OrbakObj::Instance()
{
    // Never freed: the module's end takes it with the process.
    static C4DNumPanel_OrbakObj* s_panel = new C4DNumPanel_OrbakObj();
    return *s_panel;
}
