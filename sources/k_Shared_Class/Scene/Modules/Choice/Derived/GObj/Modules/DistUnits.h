// Distance units: a length in metres written as display text with its unit,
// for example "1.2345[km]". The unit is an ec_DistUnits value: 0 picks a
// metric and 1 an imperial unit by the length's size, 2 to 12 name one unit
// each ("Mm", "km", "m", "dm", "cm", "mm", "um", "nm", "mi", "ft", "in"). The
// decimals are 0 to 9, or -1 to pick them by the size of the number shown.
//
// The display settings are those of the live option tree: System and Digits
// of its global group's "Units" (GlobalDistUnits).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

template <class T>
class DynamicString;

// With unit 0 or 1, chooses the unit for the non-negative length in metres
// and writes it into unit; answers the metres per unit of the (chosen) unit.
// A unit outside 0 to 12 is a programming error.
double UnitSize(ec_DistUnits& unit, double length);

// Replaces text with the length and its unit, at most 128 characters. With
// unit 0 or 1 the chosen unit is left in unit. A precission other than -1
// and 0 to 9 is a programming error.
void UnitName(DynamicString<char>& text, ec_DistUnits& unit, int precission, double length);
// As UnitName, on a copy of unit: the caller's cell keeps its value.
void DistUnitName(DynamicString<char>& text, const ec_DistUnits& unit, int precission, double length);

// The display unit (an ec_DistUnits value) and decimals of distance texts.
struct DistUnitsSetting {
    std::int32_t m_system;
    std::int32_t m_digits;
};

// System and Digits of the live option tree's "Global"/"Units", ready for
// UnitName: stored options may hold any value, so a System outside 0 to 12
// reads as 0 and Digits outside -1 to 9 as 2; without a tree, 0 and 2.
DistUnitsSetting GlobalDistUnits();
