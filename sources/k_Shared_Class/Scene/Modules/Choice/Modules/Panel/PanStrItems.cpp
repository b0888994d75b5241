#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

#include <cstdarg>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

PanStrItems::PanStrItems(std::int32_t count, ...)
{
    std::va_list args;
    va_start(args, count);
    for (std::int32_t i = 0; i < count; i++)
        m_items.AddItemToArray(va_arg(args, const char*), count);
    va_end(args);
}

Cell* PanStrItems::NewValueCell(std::int32_t) const
{
    return nullptr;
}

template <class T, class C>
PanStrValItems<T, C>::PanStrValItems(std::int32_t n, ...)
{
    const std::int32_t pairs = n / 2;
    AllocContNull(m_values.m_array, m_values.m_count, m_values.m_count_mem, pairs);
    std::va_list args;
    va_start(args, n);
    for (std::int32_t i = 0; i < pairs; i++) {
        m_items.AddItemToArray(va_arg(args, const char*), pairs);
        C* cell = new C();
        cell->m_value = static_cast<T>(va_arg(args, T));
        m_values.m_array[i] = cell;
    }
    va_end(args);
}

template <class T, class C>
Cell* PanStrValItems<T, C>::NewValueCell(std::int32_t index) const
{
    C* cell = new C();
    cell->Copy(m_values.Get(index));
    return cell;
}

template class PanStrValItems<double, AngleCell>;
