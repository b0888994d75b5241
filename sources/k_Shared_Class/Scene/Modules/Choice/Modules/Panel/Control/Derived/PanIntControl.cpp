#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"

#include "_KTL_/Lang/Asrt.h"

PanIntControl::PanIntControl(std::int32_t id, const TagPath& path, const ParamCell<int>& range, const char* name,
                             const ConditionBase* condition)
    : C4dControl(id, path, name, condition)
{
    m_min = range.m_range[0];
    m_max = range.m_range[range.m_range.Count() - 1];
    m_step = range.m_value > 0 ? range.m_value : 1;
}

void PanIntControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe1b3f3b8af1e7544));
    const PanIntControl& from = static_cast<const PanIntControl&>(src);
    m_min = from.m_min;
    m_max = from.m_max;
    m_step = from.m_step;
    C4dControl::Copy(src);
}

void PanIntControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanIntControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe1b3f3b8af1e7544));
    const PanIntControl& from = static_cast<const PanIntControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

std::int32_t PanIntControl::ValueFromData()
{
    if (!m_value.IsInherited())
        return m_min;
    const std::int32_t v = m_value.Get().m_value;
    if (v < m_min) {
        m_value.GetDirt().m_value = m_min;
        return m_min;
    }
    if (v > m_max) {
        m_value.GetDirt().m_value = m_max;
        return m_max;
    }
    return v;
}

void PanIntControl::ValueToDataDirt(std::int32_t v)
{
    if (!m_value.IsInherited())
        return;
    m_value.GetDirt().m_value = v;
    SetDirt();
}
