// TagPathCell: a Cell holding one tag path, m_value, created with no items,
// the by-name flag clear, an empty last name and an empty text.
//
// As every value cell it has no change mark of its own: Set, Copy, Processing
// and Import change the path and tell no one. Copy, Processing and Set take
// the whole path (TagPath::Copy); operator== wants the same class key and
// equal paths (TagPath::operator==, which leaves texts, flags and names out).
//
// Own bytes: the path's stream form (TagPath.h): its text, then its items'
// keys and indices. Names, the last name and the flag are not in it, so an
// imported path keeps the last name and flag it had and its items have empty
// names; a failed import leaves the path as it was.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

class TagPathCell : public Cell {
    CELL_HEAD_CLASS(TagPathCell, Cell)

    void Copy(const Cell& old) override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    virtual void Set(const TagPath& value);

    TagPath m_value;
};
