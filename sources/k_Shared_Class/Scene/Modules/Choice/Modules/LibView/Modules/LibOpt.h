// LibOpt: one entry of the shape library, by name: a library type ("LType",
// an ec_LibType, -1 for none), one folder directly inside the type's folder
// ("Dir") and one file inside that folder ("File", with its extension).
//
// The names are the stored part. None of the three has a default: SetDefault
// checks the block and the cells' classes and changes nothing, so an owner
// that wants a particular type writes it in its own default step (the option
// tree does so for its element and shingle selections).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"

class LibOpt : public HCell {
    CELL_HEAD_CLASS(LibOpt, HCell)

    // Made as the cell comes from its Create, holding -1: an assignment of
    // -1 would wrap to the last type.
    TAGS_BLOCK(HCell)
    TAG_ITEM_(255, Base, LType, ec_LibType, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(LType)
    TAG_ITEM_(256, 255, Dir, PathCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(Dir)
    TAG_ITEM_(257, 256, File, PathCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(File)
    TAGS_BLOCK_END(257)

    LibOpt() { AllocTags(); }

    bool HasLType() const { return LType().m_value != ec_LibType::err; }
    // A type, a folder and a file: an entry that can be loaded.
    bool IsFile() const { return HasLType() && !Dir().m_value.IsEmpty() && !File().m_value.IsEmpty(); }
};
