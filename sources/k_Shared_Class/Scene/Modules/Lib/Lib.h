// Lib: the root of the shape library, one per process in s_lib_root.
//
// The library lives on disk below one folder, the preset path, which the root
// reads through its "PresetPath" ExTag, bound to the global options' tag of
// that name; it keeps no copy of the text beyond m_path, the path its type
// items were made for. m_libs is empty (and m_path empty) or holds the
// eleven type-folder items of s_lib_type_table in table order.
//
// A new preset path means a new root: ReplaceLibRoot makes one, and the old
// root with every item is deleted.
//
// Options name their entry by texts; RefreshLibView rescans the disk and
// points an option at the items its names denote, falling back to the first
// folder and file where a name is gone. Only the option's names change, and
// nothing is marked changed. A root made for an older path, or one without
// items, changes no option.
#pragma once

#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class LibOpt;
class LibView;
class OldLibFile;

class Lib : public HCell {
    CELL_HEAD_CLASS(Lib, HCell)

    TAGS_BLOCK(HCell)
    TAG_EX(260, Base, PresetPath)
    TAGS_BLOCK_END(260)

    Lib() { AllocTags(); }
    // Leaves the preset-path tag's Synapser first.
    ~Lib() override;

    // Binds the "PresetPath" ExTag to tag, whose value must be a StringCell,
    // after releasing a binding to a live tag; the tag's Synapser (made when
    // it has none) then tells the root of every change of the path.
    void SetPresetPath(Tag& tag);
    // Unbinds from a live tag; otherwise nothing.
    void ReleasePresetPath();
    // Bound to a live tag that holds a value.
    bool IsPresetPath() const;
    // The bound tag's text; the root must be bound.
    const DynamicString<char>& PresetPath() const;
    // Makes the type items for the preset path, once per root, and each type
    // folder below the path on disk where it is missing (failures are not
    // reported: the item stays, and scans of it find nothing). An empty path
    // makes nothing.
    void Alloc();
    // Rebuilds the items when the bound path is not the one they were made
    // for; otherwise changes nothing, not even the change mark.
    void Refresh() override;

    // Rescans the folders of opt's type and, with point_dir, points opt at
    // the folder of its "Dir" (else the first) and rescans that folder's
    // files; with point_file also at the file of its "File" among the files
    // of the sub-types (both -1: every file; else shapes are loaded for the
    // filter). Names without an item end empty. point_file needs point_dir.
    // False, opt unchanged, when the root is not current or opt has no type.
    bool RefreshLibView(LibOpt& opt, int sub_type, int sub_type2, bool point_dir, bool point_file);
    // The same for the option a view shows, with the view's sub-types.
    bool RefreshView(LibView& view, bool point_dir, bool point_file);
    // Points opt at the items of its names without touching the disk; true
    // only when both names were found. False, opt unchanged, for an option
    // without a type or a root without items.
    bool ConnectSelection(LibOpt& opt);
    // The payload of opt's file, read on first use; opt must follow a file.
    OldLibFile* LoadShape(LibOpt& opt);
    // True when opt's file holds a shape: from the items in memory when its
    // names are found there, else after one rescan (which may choose another
    // file).
    bool LoadShapeRefresh(LibOpt& opt, int sub_type, int sub_type2);

    // The path the items were made for, and the items.
    const Path<char>& LibPath() const { return m_path; }
    const Container<LibDir>& Libs() const { return m_libs; }
    bool IsLibs() const { return m_libs.Count() == ec_LibType::count; }

private:
    Path<char> m_path;
    Container<LibDir> m_libs;
};

extern SObject<Lib> s_lib_root;

// Makes a new root bound to preset_path, runs its Alloc, deletes the current
// root and installs the new one. The current root is gone afterwards: code
// running inside it must let the replacement happen after it returns.
void ReplaceLibRoot(Tag& preset_path);
