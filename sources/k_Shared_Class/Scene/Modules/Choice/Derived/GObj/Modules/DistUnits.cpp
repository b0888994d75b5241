#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"

#include <cmath>

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

enum : std::int32_t {
    AUTO_METRIC = 0,
    AUTO_IMPERIAL = 1,
    MEGAMETRE = 2,
    KILOMETRE = 3,
    METRE = 4,
    MILLIMETRE = 7,
    MICROMETRE = 8,
    NANOMETRE = 9,
    MILE = 10,
    FOOT = 11,
    INCH = 12,
};

struct UnitRow {
    const char* text;
    double metres;
};

// By ec_DistUnits value; the automatic values have no unit of their own.
constexpr UnitRow kUnits[ec_DistUnits::count] = {
    {"", 0.0},        {"", 0.0},        {"Mm", 1000000.0}, {"km", 1000.0},
    {"m", 1.0},       {"dm", 0.1},      {"cm", 0.01},      {"mm", 0.001},
    {"um", 0.000001}, {"nm", 1e-9},     {"mi", 1609.344},  {"ft", 0.3048},
    {"in", 0.0254},
};

constexpr DistUnitsSetting kDefaultSetting = {AUTO_METRIC, 2};


// Decimetres and centimetres are never chosen; zero gives nanometres.
std::int32_t ChooseMetric(double length)
{
    if (length >= 1000000.0)
        return MEGAMETRE;
    if (length >= 1000.0)
        return KILOMETRE;
    if (length >= 1.0)
        return METRE;
    if (length >= 0.001)
        return MILLIMETRE;
    if (length >= 0.000001)
        return MICROMETRE;
    return NANOMETRE;
}

std::int32_t ChooseImperial(double length)
{
    if (length >= 1609.344)
        return MILE;
    if (length >= 0.3048)
        return FOOT;
    return INCH;
}

int AutoPrecission(double value)
{
    if (value >= 10000.0)
        return 0;
    if (value >= 1000.0)
        return 1;
    if (value >= 100.0)
        return 2;
    if (value >= 10.0)
        return 3;
    return 4;
}

} // namespace

double UnitSize(ec_DistUnits& unit, double length)
{
    ASRT(unit.m_value>=0 && unit.m_value<ec_DistUnits::count);
    if (unit.m_value == AUTO_METRIC)
        unit.m_value = ChooseMetric(length);
    else if (unit.m_value == AUTO_IMPERIAL)
        unit.m_value = ChooseImperial(length);
    return kUnits[unit.m_value].metres;
}

void UnitName(DynamicString<char>& text, ec_DistUnits& unit, int precission, double length)
{
    const bool negative = length < 0.0;
    // fabs also drops the sign of -0.0, which would otherwise print as "-0".
    length = std::fabs(length);
    const double value = length / UnitSize(unit, length);
    if (precission == -1)
        precission = AutoPrecission(value);
    ASRT(precission>=0 && precission<=9);
    // "%.*f" with the decimals as argument writes what "%.<decimals>f" writes.
    text.Printf(128, "%s%.*f[%s]", negative ? "-" : "", precission, value, kUnits[unit.m_value].text);
}

void DistUnitName(DynamicString<char>& text, const ec_DistUnits& unit, int precission, double length)
{
    ec_DistUnits copy(unit.m_value);
    UnitName(text, copy, precission, length);
}

DistUnitsSetting GlobalDistUnits()
{
    if (!g_opt.IsObj())
        return kDefaultSetting;
    const UnitsData& units = g_opt.Obj().Global().Units();
    DistUnitsSetting setting = {units.System().m_value, units.Digits().m_value};
    if (setting.m_system < 0 || setting.m_system >= ec_DistUnits::count)
        setting.m_system = kDefaultSetting.m_system;
    if (setting.m_digits < -1 || setting.m_digits > 9)
        setting.m_digits = kDefaultSetting.m_digits;
    return setting;
}
