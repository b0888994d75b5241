// CsCloned: the clone module of a construction tool, the value of its
// "Clone" tag. "Enabled" says the owner offers copies at all, "Cloned" that
// the operation under way makes copies, "Count" how many (at least 1 while
// enabled, which the refresh restores).
//
// The module reaches its tool as the owner of the tag that holds it; a
// module held anywhere else is a programming error.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class CsTool;

class CsCloned : public HCell {
    CELL_HEAD_CLASS(CsCloned, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(1000, Base, Enabled, IntCell, 0, 0)
    TAG_VALUE(1001, 1000, Cloned, IntCell, 0, 0)
    TAG_VALUE(1002, 1001, Count, IntCell, 1, 1)
    TAGS_BLOCK_END(1002)

    CsCloned() { AllocTags(); }

    // While enabled, a changed "Count" below 1 becomes 1, unmarked; the
    // changed tags' marks are cleared; then the cell's own refresh.
    void Refresh() override;
    // The tool's reset leaves the module as it is.
    void Reset() {}

    const CsTool& Tool() const;
};
