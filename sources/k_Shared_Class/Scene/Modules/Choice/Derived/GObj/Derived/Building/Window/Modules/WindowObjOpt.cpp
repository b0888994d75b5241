#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

bool WindowOpt::PresetName(DynamicString<char>& name) const
{
    name.AddString("Window1");
    return true;
}
