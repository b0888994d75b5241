// PathCell: a Cell holding one file-system path, m_value, empty when created
// (the folder and the file of a shape-library option, for example).
//
// As every value cell it has no change mark of its own: Set, Copy, Processing
// and Import change the path and tell no one. operator== wants the same class
// key and the same text, the empty path equalling the empty path however it
// is held.
//
// Own bytes: the path as DynamicString::Export writes it, a signed 32-bit
// character count and one 16-bit value per character. Import refuses a short
// stream and a count the stream cannot hold, keeping the path it had.
#pragma once

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"

class PathCell : public Cell {
    CELL_HEAD_CLASS(PathCell, Cell)

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The characters of value.
    virtual void Set(const DynamicString<char>& value);

    Path<char> m_value;
};
