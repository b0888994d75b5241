// LibDir: a folder of the shape library: a type folder below the preset path
// (its m_dirs hold the user's folders inside it) or a folder of the user's
// (its m_files hold the files of the type's extension inside it).
//
// The lists follow the disk through SyncDirs and SyncFiles, given the scan's
// records sorted byte-wise by name: afterwards a list holds one item per
// record in record order, and an item whose name is still listed is the same
// object as before, with everything it holds. Dropped items are deleted, so
// the slave links of options that followed them read empty.
//
// File items are made by the maker the library layer installs
// (SetFileMaker); without one a file is a plain LibItem that loads nothing.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Modules/LibItem.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"

class LibOpt;
struct WDIR;
struct WFILE;

class LibDir : public LibItem {
    CELL_HEAD_CLASS_NO_CREATE(LibDir, LibItem)

    using FileMaker = LibItem* (*)(std::int32_t lib_type, const char* name);

    LibDir(std::int32_t lib_type, const char* name) : LibItem(lib_type, name) {}
    // The files go first, then the folders.
    ~LibDir() override;

    // The maker of file items from now on; null gives plain items again.
    static void SetFileMaker(FileMaker maker);

    void SyncDirs(const Container<WDIR>& records);
    void SyncFiles(const Container<WFILE>& records);

    // The first folder named exactly as opt's "Dir": opt follows it, with its
    // position. Without one, opt's folder position becomes -1, its folder
    // link stays, and the answer is false.
    bool PointDir(LibOpt& opt) const;
    // The first file named exactly as opt's "File"; without one opt's file
    // link is empty, its position -1, and the answer false.
    bool PointFile(LibOpt& opt) const;
    // Chooses opt's file: with both sub-types -1 the file of its "File", else
    // the first file; otherwise among the files whose loaded shape has the
    // type index sub_type or sub_type2 (not -1), the one of "File", else the
    // first. A file chosen other than by name writes its name into "File"
    // (no change mark). None to choose: link empty, position -1, false.
    bool PointFileBySubType(LibOpt& opt, int sub_type, int sub_type2) const;
    // Loads the shape of every file that has none, from root and opt's "Dir".
    void LoadShapes(const char* root, const LibOpt& opt);

    Container<LibDir> m_dirs;
    Container<LibItem> m_files;
};
