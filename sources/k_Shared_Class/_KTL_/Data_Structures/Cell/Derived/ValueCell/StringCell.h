// StringCell: a Cell holding one text, m_value.
//
// As every value cell it has no change mark of its own: Set, Clear, Copy,
// Processing and Import change the text and tell no one. operator==(const
// Cell&) wants the same class key and the same text; the empty text equals
// the empty text however it is held (no characters at all, or only the
// terminator), as both stream the same bytes. operator==(const StringCell&)
// compares the texts alone.
//
// Own bytes: the text as DynamicString::Export writes it, a signed 32-bit
// character count and one 16-bit value per character. Import refuses a count
// the stream cannot hold and keeps the text it had.
#pragma once

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"

class StringCell : public Cell {
    CELL_HEAD_CLASS(StringCell, Cell)

    StringCell() = default;
    StringCell(const StringCell& src) : Cell(src) { m_value.SetString(src.m_value); }

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // An empty source empties the text.
    virtual void Set(const DynamicString<char>& value);
    // Keeps the memory for the next text.
    virtual void Clear();
    virtual StringCell& operator=(const StringCell& other);
    virtual bool operator==(const StringCell& other) const;

    DynamicString<char> m_value;
};
