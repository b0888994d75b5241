// ParamPreset: the base of the parameter presets, library payloads in ".psr"
// files: a list of references to library shapes and a chosen position in it,
// followed in the file by the concrete preset's own parameters. It owns the
// list and the position and reads and writes their part of the file, the
// parameter part; the concrete preset (ShinglesPreset, the only one) reads
// and writes the whole file.
//
// The parameter part, version 2 (version 1, read only, holds the count and
// the two names of each reference, no type, length or position):
//   "%d\n" the count n; per reference its folder and file as counted texts,
//   "%d\n" its library type and a length line (always 0); "%d\n" the
//   position, -1 for none.
// Every reference read is a shingle shape's (type 7), whatever the file says.
#pragma once

#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/Modules/Lib/Presets/PFile.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"

class Elements;
class Shape3D;
class TextFile;

class ParamPreset : public OldLibFile {
public:
    // No reference, position -1.
    explicit ParamPreset(int lib_type);
    ~ParamPreset() override;

    bool HasData() const override { return true; }
    const char* FileExt() const override { return ".psr"; }

    // No reference, position -1.
    virtual void Reset();
    // The source's references (by position), position and the loaded flag.
    virtual void CopyFrom(const ParamPreset& src);

    int ListCount() const { return m_list.Count(); }
    // The parameter part of the given version appended to the list; false
    // for a damaged part, the preset then reset, and for an unknown version.
    bool ReadParamPart(TextFile& in, int version);
    void WriteParamPart(TextFile& out) const;
    // A new shape, the caller's, read from the library file that reference
    // index names; a reference that could not be read gives an empty shape.
    Shape3D* LoadShape3D(int index, const char* root_path, Elements* sink) const;

    // The list edits (ParamPresetList.cpp). A path names at least a folder
    // and a file as its last two names ("/" between names); a shorter path
    // is refused. With refuseDuplicate an entry of the same type, folder and
    // file refuses.
    //
    // A new last entry, then selected.
    bool AddListFile(const char* path, int libraryType, bool refuseDuplicate);
    // The selected entry's folder, file and type overwritten; the selection
    // must be valid.
    bool ReplaceListFile(const char* path, int libraryType, bool refuseDuplicate);
    // Entry index deleted, the gap closed; the selection becomes index - 1
    // (-1 when the first went).
    void DeleteListFile(int index);
    // The selection names an entry.
    bool IsListSelValid() const;
    int ListSel() const;

    // The members, in this order.
    Tag m_index{"", nullptr, new IdxCell()};
    Container<PFile> m_list;
};
