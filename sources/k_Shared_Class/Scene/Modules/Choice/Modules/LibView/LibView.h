// LibView: the cell through which an object, tool or utility browses the
// shape library for one LibOpt, the value of the tag its "Pointer" links.
// Every change of that tag reaches the view through the tag's Synapser, and
// the next Refresh rescans the library for the option, which rebuilds the
// option's positions and links. The operations here change only the
// option's names ("Dir", "File", each marked changed), never its positions:
// those follow at the next refresh.
//
// Names reach the disk from documents, other people's files and the user:
// a folder or file name that holds "/" or a NUL, or is "." or "..", is
// refused before any path is made of it, and the operation answers false.
//
// The view is abstract; LibTypeView owns its LibOpt.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Lib;
class LibOpt;
class OldLibFile;
class Shape3D;
class ShinglesPreset;

class LibView : public HCell {
    CELL_HEAD_CLASS_ABSTRACT(LibView, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(263, Base, OptI, IntCell, 0, 0)
    TAG_VALUE(264, 263, SubType, IntCell, -1, -1)
    TAG_VALUE(265, 264, SubType2, IntCell, -1, -1)
    TAG_EX(266, 265, Pointer)
    TAGS_BLOCK_END(266)

    // Follows the library root when there is one.
    LibView();
    ~LibView() override;

    // The shown option; the view must be bound.
    const LibOpt& Pointer() const;
    LibOpt& PointerM();
    // Marks the bound tag changed first.
    LibOpt& PointerDirt();

    // Binds the view to tag, whose value must be a LibOpt, after releasing a
    // binding to a live tag.
    void SetPointer(Tag& tag);
    void ReleasePointer();

    // When the view is marked and so is the bound tag: clears the tag's mark
    // and rescans for the option with both selections (without a root, the
    // option's positions become -1); then the cell's own refresh.
    void Refresh() override;

    // Chooses the folder or file at a position of the lists the option's
    // links hold, by writing its name; the position held changes nothing.
    void SetDirIndex(int position);
    void SetFileIndex(int position);
    // Creates the folder name (every missing level) in the type's folder and
    // chooses it; the empty name chooses no folder. False, nothing changed,
    // without a name, type or root, for a refused name or when the folder
    // cannot be made.
    bool AddDir(const char* name);
    // Removes the chosen folder when it is empty, then chooses the one
    // before it (none for the first).
    bool DelDir();
    // Asks for a name (the chosen file's, to start) and writes payload as
    // that name with payload's extension into the chosen folder; over an
    // existing file only when the user agrees. True when written, the file
    // then chosen.
    bool SaveShape(OldLibFile& payload);
    // Deletes the chosen file; the name stays until the next refresh.
    bool DelShape();

    // The loaded shape of the chosen file, or null; never loads.
    OldLibFile* FilePayloadP();
    // The chosen file's 3D shape, read on first use; null without a file.
    Shape3D* ShapeDeferMP();
    // The chosen file's shingles preset, read on first use; null without a
    // file.
    ShinglesPreset* PresetDeferMP();

protected:
    // Names the check as its reports show it.
    bool IsFile() const;

    SSlave<Lib> m_lib_root;
};
