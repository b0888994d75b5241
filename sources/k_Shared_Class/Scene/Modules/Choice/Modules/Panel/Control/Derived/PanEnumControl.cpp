#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanEnumControl.h"

#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// A tenth of a degree: how near a bound angle must lie to an item's.
constexpr double c_AngleTolerance = 0.0017453292519943296;

// The bound cell as a T, stopping when it is none.
template <class T>
struct BoundAs {
    const ControlBTagConnector<Cell>& c;
    template <class U>
    bool IsInherited() const
    {
        return c.IsInherited<U>();
    }
    const T& Get() const
    {
        ASRT(IsInherited<T>());
        return static_cast<const T&>(c.Get());
    }
};

void AppendCell(Container<Cell>& cells, Cell* cell)
{
    cells.m_array = MoveItemToCont(cells.m_array, cells.m_count, cells.m_count_mem, cell, 4);
}

} // namespace

PanEnumControl::PanEnumControl(std::int32_t id, const TagPath& path, std::int32_t type, const PanStrItems& items, const char* name,
                               const ConditionBase* condition)
    : C4dControl(id, path, name, condition)
{
    m_type = type;
    for (int i = 0; i < items.Count(); i++)
        m_items.AddItemToArray(items.Item(i), items.Count());
    ASRT("Value enums must have values attached to all items!" && (type != e_EnumControlType::value || items.ValueShortKey() != 0));
    if (items.ValueShortKey() != 0)
        for (int i = 0; i < items.Count(); i++)
            AppendCell(m_values, items.NewValueCell(i));
}

void PanEnumControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xb41c7b54f90b4e9d));
    const PanEnumControl& from = static_cast<const PanEnumControl&>(src);
    m_type = from.m_type;
    for (int i = 0; i < from.m_items.Count(); i++)
        m_items.AddItemToArray(from.m_items.Get(i), from.m_items.Count());
    for (int i = 0; i < from.m_values.Count(); i++) {
        Cell* cell = Cell::Create(from.m_values.Get(i).CellSKey());
        cell->Copy(from.m_values.Get(i));
        AppendCell(m_values, cell);
    }
    C4dControl::Copy(src);
}

void PanEnumControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanEnumControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xb41c7b54f90b4e9d));
    const PanEnumControl& from = static_cast<const PanEnumControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

std::int32_t PanEnumControl::ReadIdxValue() const
{
    // A binding whose tag went shows no item.
    if (!m_value.IsData())
        return -1;
    if (m_type == e_EnumControlType::index) {
        if (m_value.IsInherited<EnumICell>())
            return static_cast<const EnumICell&>(m_value.Get()).m_value;
        return BoundAs<IntCell>{m_value}.Get().m_value;
    }
    const Cell& bound = m_value.Get();
    if (bound.CellSKey() == CellKey::AngleCell) {
        const double v = static_cast<const AngleCell&>(bound).m_value;
        for (int i = 0; i < m_values.Count(); i++) {
            ASRT(Cell::IsInherited(m_values[i].CellSKey(),0x9af290b1c96b460c));
            const double item = static_cast<const AngleCell&>(m_values[i]).m_value;
            if (item >= v - c_AngleTolerance && item <= v + c_AngleTolerance)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < m_values.Count(); i++)
        if (bound == m_values[i])
            return i;
    return -1;
}

void PanEnumControl::WriteIdxValue(std::int32_t i)
{
    if (!m_value.IsData())
        return;
    if (m_type == e_EnumControlType::index) {
        if (m_value.IsInherited<EnumICell>()) {
            // An enumeration holds only its own values; the list may be longer.
            const EnumICell& cell = static_cast<const EnumICell&>(m_value.Get());
            if (i >= -1 && i < cell.ValueCount())
                static_cast<EnumICell&>(m_value.GetDirt()).m_value = i;
        } else {
            BoundAs<IntCell>{m_value}.Get();
            static_cast<IntCell&>(m_value.GetDirt()).Set(i);
        }
        SetDirt();
        return;
    }
    if (i != -1)
        m_value.GetDirt().Copy(m_values.Get(i));
    SetDirt();
}

DynamicString<char> PanEnumControl::CalcItemLabel(std::int32_t i, bool current, const char* suffix) const
{
    DynamicString<char> label;
    const char* item = m_items.Get(i);
    if (current)
        label.SetString("-->  ");
    label.AddString(item != nullptr ? item : "");
    label.AddString(suffix);
    if (current)
        label.AddString("  <--");
    return label;
}

const char* PanEnumControl::CalcUnitSuffix() const
{
    return m_value.IsInherited<AngleCell>() ? "  \xc2\xb0" : "";
}
