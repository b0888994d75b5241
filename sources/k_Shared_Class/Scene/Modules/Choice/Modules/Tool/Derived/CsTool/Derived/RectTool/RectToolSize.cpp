#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "system/SysIO.h"

// The values are in document units; the texts show metres converted.
bool RectToolSize::PresetName(DynamicString<char>& name) const
{
    const DistUnitsSetting units = GlobalDistUnits();
    const double scale = GetMasterScale();
    DynamicString<char> text;
    DistUnitName(text, ec_DistUnits(units.m_system), units.m_digits, X().m_value * scale);
    name.AddString(text);
    name.AddString(" x ");
    DistUnitName(text, ec_DistUnits(units.m_system), units.m_digits, Y().m_value * scale);
    name.AddString(text);
    return true;
}
