#include "system/WndGx/Ui/UiBoxMsg.h"

#include "_KTL_/Lang/MemBlock.h"
#include "system/WndGx/Ui/Controls/UiEnum.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"

void UiBox_Visibility::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value.m_value = static_cast<const UiBox_Visibility&>(old).m_value.m_value;
}

bool UiBox_Visibility::Import(MemBlockReader& reader, double version)
{
    return m_value.Import(reader, version);
}

bool UiBox_Visibility::Export(MemBlockWriter& writer) const
{
    return m_value.Export(writer);
}

SSlave<Cell> UiEnum_Button_State_Act::Processing(const Cell& source)
{
    if (source.CellSKey() == CellKey::UiEnum)
        m_value = ItemAnswer(static_cast<const UiEnum&>(source), m_index.Int());
    else if (source.IsInherited<BoolCell>())
        m_value = static_cast<const BoolCell&>(source).m_value;
    return SSlave<Cell>();
}

void UiEnum_Button_State_Act::Copy(const Cell& old)
{
    BoolCell::Copy(old);
    if (old.CellSKey() == CellSKey())
        m_index.Set(IndexValue(static_cast<const UiEnum_Button_State_Act&>(old).m_index));
}

bool UiEnum_Button_State_Act::ItemAnswer(const UiEnum& source, int index) const
{
    return source.IsItemActive(index);
}

bool UiEnum_Button_Visibility_Act::ItemAnswer(const UiEnum& source, int index) const
{
    return source.IsItemVisible(index);
}

bool UiEnum_Button_State_Act::Import(MemBlockReader& reader, double)
{
    std::int32_t index = 0;
    std::uint8_t answer = 0;
    if (!reader.ReadNext(index) || !reader.ReadNext(answer) || index < -2)
        return false;
    m_index.Set(index);
    m_value = answer != 0;
    return true;
}

bool UiEnum_Button_State_Act::Export(MemBlockWriter& writer) const
{
    const std::int32_t index = m_index.Is() ? m_index.Int() : (m_index.Undefined() ? -1 : -2);
    const std::uint8_t answer = m_value ? 1 : 0;
    return writer.WriteNextRaw(&index, sizeof(index)) && writer.WriteNextRaw(&answer, sizeof(answer));
}

SSlave<Cell> UiScrollView_Button_Vis_Act::Processing(const Cell& source)
{
    if (source.CellSKey() == CellKey::UiScrollView)
        m_value = static_cast<const UiScrollView&>(source).IsButtonVisible();
    else if (source.IsInherited<BoolCell>())
        m_value = static_cast<const BoolCell&>(source).m_value;
    return SSlave<Cell>();
}
