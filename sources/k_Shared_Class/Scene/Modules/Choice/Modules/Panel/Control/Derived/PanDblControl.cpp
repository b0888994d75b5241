#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"

#include <cmath>

#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

double LimitToHost(std::int32_t unit, double x)
{
    if (unit != 1)
        return x;
    const double s = GetMasterScale();
    const double bound = s * 1.7976931348623157e308;
    if (x >= bound)
        return bound;
    if (x <= -bound)
        return -bound;
    return x / s;
}

double DefaultStep(std::int32_t unit)
{
    if (unit == 3)
        return 0.01;
    if (unit == 2)
        return 0.017453292519943295;
    return 1.0;
}

PanDblControl::PanDblControl(std::int32_t id, const TagPath& path, std::int32_t unit, const ParamCell<double>& range, const char* name,
                             const ConditionBase* condition)
    : C4dControl(id, path, name, condition), m_unit(unit)
{
    m_min = LimitToHost(unit, range.m_range[0]);
    m_max = LimitToHost(unit, range.m_range[range.m_range.Count() - 1]);
    m_step = range.m_value > 0 ? LimitToHost(unit, range.m_value) : DefaultStep(unit);
}

void PanDblControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xfb83575486b15f63));
    const PanDblControl& from = static_cast<const PanDblControl&>(src);
    m_min = from.m_min;
    m_max = from.m_max;
    m_step = from.m_step;
    m_unit = from.m_unit;
    C4dControl::Copy(src);
}

void PanDblControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanDblControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xfb83575486b15f63));
    const PanDblControl& from = static_cast<const PanDblControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

double PanDblControl::ValueFromData()
{
    if (!m_value.IsInherited())
        return m_min;
    double v = m_value.Get().m_value;
    if (v < m_min) {
        m_value.GetDirt().m_value = m_min;
        v = m_min;
    }
    if (v > m_max) {
        m_value.GetDirt().m_value = m_max;
        v = m_max;
    }
    return v;
}

void PanDblControl::ValueToDataDirt(double v)
{
    if (m_value.IsInherited() && std::isfinite(v))
        m_value.GetDirt().m_value = v;
    SetDirt();
}
