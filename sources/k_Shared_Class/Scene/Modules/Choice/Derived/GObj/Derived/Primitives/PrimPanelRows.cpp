#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"

TagPath PrimRowPath(const char* root_name, std::uint64_t root_key, const PrimRowTag& first)
{
    const int index = first.lookup(first.name);
    ASRT("Invalid first tag name!" && index != -1);
    TagPath path;
    path.SetText(root_name, root_key, first.name, first.value_key);
    path.AddItem(root_key, index, first.value_key, first.name, 1);
    path.SetLastName(first.name);
    return path;
}

TagPath PrimRowPath(const char* root_name, std::uint64_t root_key, const PrimRowTag& first, const PrimRowTag& second)
{
    const int index = first.lookup(first.name);
    ASRT("Invalid first tag name!" && index != -1);
    const int index2 = second.lookup(second.name);
    ASRT("Invalid second tag name!" && index2 != -1);
    TagPath path;
    path.SetText(root_name, root_key, first.name, first.value_key, second.name, second.value_key);
    path.AddItem(root_key, index, first.value_key, first.name, 2);
    path.AddItem(first.value_key, index2, second.value_key, second.name, 2);
    path.SetLastName(second.name);
    return path;
}

std::int32_t PrimRowValue(const Cell& cell)
{
    if (Cell::IsInherited(cell.CellSKey(), EnumICell::CellSKeyStat()))
        return static_cast<const EnumICell&>(cell).m_value;
    ASRT(Cell::IsInherited(cell.CellSKey(), IntCell::CellSKeyStat()));
    return static_cast<const IntCell&>(cell).m_value;
}
