// LibOpt: one entry of the shape library, by name: a library type ("LType",
// an ec_LibType, -1 for none), one folder directly inside the type's folder
// ("Dir") and one file inside that folder ("File", with its extension).
//
// The names are the stored part. None of the three has a default: SetDefault
// checks the block and the cells' classes and changes nothing, so an owner
// that wants a particular type writes it in its own default step (the option
// tree does so for its element and shingle selections).
//
// Beside the names it carries, while the program runs, where they were last
// found: the positions of the folder and file in the scanned lists (-1 none)
// and slave links to the library items (empty once the items are deleted, as
// a rescan or a new library root does). None of them is stored or compared.
//
// LibOptContCell: a list of LibOpt values that the cell stream carries; an
// entry may be null. Its record is the list record of ContCellList (a count,
// then per entry a presence byte and, when present, the entry's own record).
// A refused import leaves the list as it was.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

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
    // Holding the type, folder and file from the start; nothing marked, no
    // links.
    LibOpt(const ec_LibType& type, const char* folder, const char* file);

    bool HasLType() const { return LType().m_value != ec_LibType::err; }
    // A type, a folder and a file: an entry that can be loaded.
    bool IsFile() const { return HasLType() && !Dir().m_value.IsEmpty() && !File().m_value.IsEmpty(); }

    // The names, positions and links of src; nothing is marked. The links
    // follow src's items, not copies of them.
    void CopyValues(const LibOpt& src);
    // Positions -1, links empty.
    void ReleaseLinks();

    std::int32_t m_dir_index = -1;
    std::int32_t m_file_index = -1;
    // The type folder, the chosen folder inside it, the chosen file.
    SSlave<LibDir> m_lib;
    SSlave<LibDir> m_dir;
    SSlave<LibItem> m_file;
};

class LibOptContCell : public ClassContCell {
    CELL_HEAD_CLASS(LibOptContCell, ClassContCell)

    LibOptContCell() = default;
    LibOptContCell(const LibOptContCell&) = delete;
    LibOptContCell& operator=(const LibOptContCell&) = delete;

    void Copy(const Cell& old) override;
    // A message of this class (or a derived one) replaces the entries by
    // copies of its own; others are ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The same class key and pairwise equal entries; neither side may hold a
    // null entry.
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    int Count() const override { return m_opts.Count(); }
    // The entry's "File", what a combo box shows of it.
    const char* ItemName(int index) const override;
    // The entries become copies of opts'.
    virtual void SetItems(const Container<LibOpt>& opts);
    // A new entry at the end, no type and empty names; a full list grows by
    // countplus places, which must be positive.
    LibOpt& AddNew(int countplus);
    // Entry index removed, the ones behind it moving up in order; the index
    // must be in range.
    void DeleteAt(int index);

    // New LibOpt values following src's entries (CopyValues); a null entry
    // stays null.
    static void CloneEntries(Container<LibOpt>& copies, const Container<LibOpt>& src);

    Container<LibOpt> m_opts;
};
