#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContVecCells.h"

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"
#include "_KTL_/Lang/MemBlock.h"


// New elements by each source element's class key, so that an element of a
// derived class stays one; a class without Create leaves its slot null.
template <class Cls, class E>
void ContVecCell<Cls, E>::Set(const Container<E>& value)
{
    // Emptying first would leave nothing to copy from.
    if (&value == &m_value)
        return;
    ContCellList::Restart(m_value, value.Count());
    for (int i = 0; i < value.Count(); i++) {
        const E* src = value.GetP(i);
        E* item = nullptr;
        if (src != nullptr) {
            item = static_cast<E*>(Cell::Create(src->CellSKey()));
            if (item != nullptr)
                item->Copy(*src);
        }
        ContCellList::Append(m_value, item);
    }
}

// The source's class is this one or derives from it (checked first).
template <class Cls, class E>
void ContVecCell<Cls, E>::Copy(const Cell& old)
{
    Cell::Copy(old);
    Set(static_cast<const ContVecCell&>(old).m_value);
}

template <class Cls, class E>
SSlave<Cell> ContVecCell<Cls, E>::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), Cls::CellSKeyStat()))
        Set(static_cast<const ContVecCell&>(msg).m_value);
    return SSlave<Cell>();
}

// A null slot equals only a null slot.
template <class Cls, class E>
bool ContVecCell<Cls, E>::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const Container<E>& b = static_cast<const ContVecCell&>(other).m_value;
    if (m_value.Count() != b.Count())
        return false;
    for (int i = 0; i < m_value.Count(); i++) {
        const E* x = m_value.GetP(i);
        const E* y = b.GetP(i);
        if (x == nullptr || y == nullptr) {
            if (x != y)
                return false;
            continue;
        }
        if (!(static_cast<const Cell&>(*x) == *y))
            return false;
    }
    return true;
}

template <class Cls, class E>
bool ContVecCell<Cls, E>::Import(MemBlockReader& reader, double version)
{
    return ContCellList::ImportList(m_value, reader, [&](E& item) { return item.Import(reader, version); });
}

template <class Cls, class E>
bool ContVecCell<Cls, E>::Export(MemBlockWriter& writer) const
{
    return ContCellList::ExportList(m_value, writer, [&](const E& item) { return item.Export(writer); });
}

template class ContVecCell<ContVec2DCell, Vec2DCell>;
template class ContVecCell<ContVec2FCell, Vec2FCell>;
template class ContVecCell<ContVec3DCell, Vec3DCell>;
template class ContVecCell<ContVec4DCell, Vec4DCell>;
