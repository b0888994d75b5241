#include "_KTL_/Data_Structures/Cell/CellTable.h"

#include "_KTL_/Lang/Asrt.h"

CellTable s_cell_table;

namespace {

inline const s_CellDesc* FindDesc(std::uint64_t key)
{
    const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
    return rec != nullptr ? &rec->m_second : nullptr;
}

// Stored data may only name classes that a bare key can build harmlessly:
// registered, with every ancestor registered, and neither a gate-owning cell
// (windows among them) nor a gate.
bool IsCreatableFromStream(std::uint64_t key)
{
    for (std::uint64_t c = key; c != 0;) {
        if (c == CellKey::GCell || c == CellKey::VirtualGate)
            return false;
        const s_CellDesc* desc = FindDesc(c);
        if (desc == nullptr)
            return false;
        c = desc->m_parent_skey();
    }
    return key != 0;
}

} // namespace

Cell* Cell::Create(std::uint64_t key)
{
    const s_CellDesc* desc = FindDesc(key);
    if (desc == nullptr) {
        if (key == 0)
            return nullptr;
        ASRT("Cannot create not registered cell!" && false);
    }
    return desc->m_create_checked();
}

Cell* Cell::CreateFromStream(std::uint64_t key)
{
    if (!IsCreatableFromStream(key))
        return nullptr;
    Cell* cell = FindDesc(key)->m_create();
    if (cell != nullptr && cell->CellSKey() != key) {
        delete cell;
        return nullptr;
    }
    return cell;
}

// A key equal to the base answers before any lookup.
bool Cell::IsInherited(std::uint64_t key, std::uint64_t base)
{
    for (std::uint64_t c = key; c != 0;) {
        if (c == base)
            return true;
        const s_CellDesc* desc = FindDesc(c);
        if (desc == nullptr)
            ASRT("Cell is not in cell table!" && false);
        c = desc->m_parent_skey();
    }
    return false;
}
