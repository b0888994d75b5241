#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "system/SysIO.h"

bool DistSize1D::PresetName(DynamicString<char>& name) const
{
    const DistUnitsSetting units = GlobalDistUnits();
    DynamicString<char> text;
    DistUnitName(text, ec_DistUnits(units.m_system), units.m_digits, Dist().m_value * GetMasterScale());
    name.AddString(text);
    return true;
}
