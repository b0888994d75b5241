// The lists of vector cells: ContVec2DCell, ContVec2FCell, ContVec3DCell and
// ContVec4DCell, each a Cell owning a list of vector cells (VecCells.h) in the
// public member m_value.
//
// Invariants: every slot of m_value is null or an element the cell owns, of
// the list's element class or a class derived from it. A null slot keeps its
// place: it is copied as null and streamed as absent.
//
// Copy, Processing and Set replace the list by new elements made by each
// source element's own class key, so a derived element stays derived;
// operator== wants the same class key, equal counts and, slot by slot, both
// slots null or two elements equal by their own operator==.
//
// Own bytes: the count (int32), then per slot a presence byte (1 or 0) and,
// for an element, its own bytes; no class key, so elements always come back
// as the plain element class. Import reads into a list of its own and takes
// it over only when the whole list was read: a short, oversized or corrupt
// stream answers false and leaves the list as it was.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"

// Cls is the class with the identity (its key is the one Processing looks
// for); E the element class.
template <class Cls, class E>
class ContVecCell : public Cell {
public:
    ContVecCell() = default;
    ContVecCell(const ContVecCell&) = delete;
    ContVecCell& operator=(const ContVecCell&) = delete;

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Copies of the source's elements; marks nothing.
    virtual void Set(const Container<E>& value);

    Container<E> m_value;
};

class ContVec2DCell : public ContVecCell<ContVec2DCell, Vec2DCell> {
    CELL_HEAD_CLASS(ContVec2DCell, Cell)
};

class ContVec2FCell : public ContVecCell<ContVec2FCell, Vec2FCell> {
    CELL_HEAD_CLASS(ContVec2FCell, Cell)
};

class ContVec3DCell : public ContVecCell<ContVec3DCell, Vec3DCell> {
    CELL_HEAD_CLASS(ContVec3DCell, Cell)
};

class ContVec4DCell : public ContVecCell<ContVec4DCell, Vec4DCell> {
    CELL_HEAD_CLASS(ContVec4DCell, Cell)
};

extern template class ContVecCell<ContVec2DCell, Vec2DCell>;
extern template class ContVecCell<ContVec2FCell, Vec2FCell>;
extern template class ContVecCell<ContVec3DCell, Vec3DCell>;
extern template class ContVecCell<ContVec4DCell, Vec4DCell>;
