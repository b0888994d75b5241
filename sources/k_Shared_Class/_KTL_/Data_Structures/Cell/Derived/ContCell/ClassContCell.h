// ClassContCell: the abstract list of named items that a combo box shows; it
// answers how many items there are and the name of each. StringContCell is
// the list of texts, a Cell owning its texts in the public member m_value.
//
// A null slot keeps its place in a StringContCell: it is copied as null,
// streamed as absent and compares equal only to a null slot; its name is the
// empty text, as is the name of an empty text. Two texts compare equal when
// they hold the same characters (an empty text equals an empty text however
// it is held).
//
// Own bytes: the count (int32), then per slot a presence byte (1 or 0) and,
// for a text, the text as DynamicString::Export writes it. Import reads into
// a list of its own and takes it over only when the whole list was read: a
// short, oversized or corrupt stream answers false and leaves the list as it
// was.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"

class ClassContCell : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(ClassContCell, Cell)

    // Null items included.
    virtual int Count() const = 0;
    // Stops on an index outside 0 .. Count() - 1.
    virtual const char* ItemName(int index) const = 0;
};

class StringContCell : public ClassContCell {
    CELL_HEAD_CLASS(StringContCell, ClassContCell)

    StringContCell() = default;
    StringContCell(const StringContCell&) = delete;
    StringContCell& operator=(const StringContCell&) = delete;

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    int Count() const override;
    const char* ItemName(int index) const override;
    // New texts with the characters of the given ones; marks nothing.
    virtual void Set(const Container<DynamicString<char>>& value);

    Container<DynamicString<char>> m_value;
};
