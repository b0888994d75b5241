#include "_KTL_/Data_Structures/Cell/CellTable.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Lang/Asrt.h"

CellTable s_cell_table;

namespace {

inline const s_CellDesc* FindDesc(std::uint64_t key)
{
    const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
    return rec != nullptr ? &rec->m_second : nullptr;
}

// Stored data may only name classes that a bare key can build harmlessly:
// registered with a Create, with every ancestor in the table, and neither a
// gate-owning cell (windows among them) nor a gate.
bool IsCreatableFromStream(std::uint64_t key)
{
    const s_CellDesc* own = FindDesc(key);
    if (own == nullptr || own->m_create == nullptr)
        return false;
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

// The key this thread created by last and its checked Create. Code creates
// many cells of one class in a row, and the call through the record waits
// for the address it jumps to: read from here, that address is one load away
// instead of at the end of the table's chain of loads. A record never
// changes once registered, so the pair stays true; one per thread, so that
// no other thread can tear it.
thread_local std::uint64_t t_last_key = 0;
thread_local Cell* (*t_last_create)() = nullptr;

} // namespace

bool IsInheritedKnown(std::uint64_t key, std::uint64_t base)
{
    for (std::uint64_t c = key; c != 0;) {
        if (c == base)
            return true;
        const s_CellDesc* desc = FindDesc(c);
        if (desc == nullptr)
            return false;
        c = desc->m_parent_skey();
    }
    return false;
}

Cell* Cell::Create(std::uint64_t key)
{
    if (t_last_create != nullptr && key == t_last_key) [[likely]]
        return t_last_create();
    const s_CellDesc* desc = FindDesc(key);
    if (desc == nullptr || desc->m_create == nullptr) {
        if (key == 0)
            return nullptr;
        ASRT("Cannot create not registered cell!" && false);
    }
    t_last_key = key;
    t_last_create = desc->m_create_checked;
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

// The last question this thread asked, and its answer. Code asks the same
// one many times in a row (the class checks of a tag's accessors, a path's
// steps into groups); records never change once registered, so the answer
// stays true, and one per thread, so that no other thread can tear it.
thread_local std::uint64_t t_inherited_key = 0;
thread_local std::uint64_t t_inherited_base = 0;
thread_local bool t_inherited = false;

bool Cell::IsInherited(std::uint64_t key, std::uint64_t base, ByTable)
{
    if (key == t_inherited_key && base == t_inherited_base) [[likely]]
        return t_inherited;
    bool inherited = false;
    for (std::uint64_t c = key; c != 0;) {
        if (c == base) {
            inherited = true;
            break;
        }
        const s_CellDesc* desc = FindDesc(c);
        if (desc == nullptr)
            ASRT("Cell is not in cell table!" && false);
        c = desc->m_parent_skey();
    }
    t_inherited_key = key;
    t_inherited_base = base;
    t_inherited = inherited;
    return inherited;
}

void RegisterCellAreas(const CellArea* areas, int count)
{
    DynamicArray<CellRegistration> classes;
    for (int i = 0; i < count; i++)
        areas[i](classes);

#define CELL_CLASS_KEY_(name, key) key,
    static constexpr std::uint64_t kListed[] = {CELL_CLASS_LIST(CELL_CLASS_KEY_)};
    static constexpr std::uint64_t kAncestryOnly[] = {CELL_UNREGISTERED_CLASS_LIST(CELL_CLASS_KEY_)};
#undef CELL_CLASS_KEY_
    // At most a few hundred of each, once at start-up: a plain scan keeps the
    // list's order without sorting.
    int entered = 0;
    auto enter = [&](std::uint64_t key, bool ancestry_only) {
        for (int i = 0; i < classes.Count(); i++) {
            const CellRegistration& c = classes.Get(i);
            if (c.m_key == key && c.m_ancestry_only == ancestry_only) {
                c.m_register();
                entered++;
            }
        }
    };
    for (std::uint64_t key : kListed)
        enter(key, false);
    for (std::uint64_t key : kAncestryOnly)
        enter(key, true);
    ASRT("Cell class is not in the registration list!" && entered == classes.Count());
}
