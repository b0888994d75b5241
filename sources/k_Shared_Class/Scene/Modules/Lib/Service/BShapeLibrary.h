// BShapeLibrary: the row-based browser of the shape library behind the host's
// library browser, apart from the library root Lib. Each row of m_rows names
// a library type, whose folders and files it lists, or a primitive, for which
// it builds one payload in memory. For the current row it holds the folder
// records below the type folder (recursive, in the order the file system
// gives them), the file records of the chosen folder (recursive, the masks
// ".s1d", ".s2d", ".s3d", ".psr" in turn) and one payload slot per file
// record, null until IsPresetValid loads it. A primitive row holds its one
// built payload and no records.
//
// Invariant: outside a refresh step m_presets has as many slots as
// m_lib_dir_files has records, except for a primitive row (one payload, no
// records). Every operation named "_LOCK" runs under m_mutex, which is
// recursive: the steps call each other on the same thread.
//
// Record names are made into no path, but the folder and file names a caller
// looks up come from documents: a name holding "/" or being empty, "." or
// ".." is refused, and records with such names are not listed. A payload is
// read from its record's full path, and only when the record's extension is
// the row type's.
//
// Nothing starts a preset loader: m_loading_thread stays empty, and the steps
// that release it and check it stay as the refresh's guards.
#pragma once

#include <cstdint>

#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/Legacy/SContainer.h"
#include "_KTL_/Data_Structures/Smart/Legacy/SPointer.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/Thread/RecursiveMutex.h"
#include "system/WDIR.h"

class Elements;
struct CellRegistration;

// One row of the library browser. The service writes dir_index and
// file_index back, so a row remembers its choice across switches.
struct st_LIB_OPTIONS {
    // 0 .. 10, or -1 for a primitive row.
    std::int32_t lib_type;
    // Of a primitive row: 1 a 2D square, 2 a box, 3 a pyramid; -1 none.
    std::int32_t primitive;
    std::int32_t dir_index;
    std::int32_t file_index;
};

// A background preset loader; the service never makes one.
class LoadingPresetsThread {
public:
    virtual ~LoadingPresetsThread() = default;
};

class BShapeLibrary : public HCell {
    CELL_HEAD_CLASS(BShapeLibrary, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(990, Base, DirIndex, IntCell, 0, 0)
    TAG_VALUE(991, 990, FileIndex, IntCell, 0, 0)
    TAG_VALUE(992, 991, FileNames, StringContCell, Container<DynamicString<char>>(), Container<DynamicString<char>>())
    TAG_VALUE(993, 992, DirNames, StringContCell, Container<DynamicString<char>>(), Container<DynamicString<char>>())
    TAG_EX(994, 993, ExLibType)
    TAGS_BLOCK_END(994)

    BShapeLibrary();
    ~BShapeLibrary() override;

    // Bound to a live tag holding a value.
    bool IsExLibType() const { return ExLibTypeTag().IsData(); }
    // The bound value; stops when unbound.
    const IntCell& ExLibType() const { return ExLibTypeTag().CellT<IntCell>(); }

    // The tags and children, when marked (HCell's refresh).
    void Refresh() override;
    // The sink payloads write into, the preset path (read in place: it must
    // outlive the service) and the options cell to follow; no current row.
    virtual void IniLibrary(Elements* elements, const char* preset_path, const SSlave<Cell>& options);

    // Row max(i, 0) mod the row count becomes current, its lists emptied;
    // with rescan they are filled. Without rows nothing happens.
    void SetLibType_LOCK(int i, bool rescan);
    // Folder k of the current row, when it is one, is chosen and its files
    // listed.
    void SetDirIndex_LOCK(int k);
    // The first row of type t with a folder named folder holding a file named
    // file becomes current with both chosen; its position, or -1.
    int FindShape_LOCK(int t, const char* folder, const char* file);

    void RefreshLibDir_LOCK();
    void RefreshLibDirFile_LOCK();
    void RefreshPrimitive_LOCK();
    void RefreshPresets_LOCK();

    // Whether file i has a payload, loading it on demand.
    bool IsPresetValid(int i);

    // The members, in this order.
    Elements* m_elements = nullptr;
    const char* m_preset_path = nullptr;
    // The rows are the creator's; only the array is freed here.
    DynamicArray<st_LIB_OPTIONS*> m_rows;
    st_LIB_OPTIONS* m_row = nullptr;
    Container<WDIR> m_lib_dirs;
    Container<WFILE> m_lib_dir_files;
    Container<OldLibFile> m_presets;
    RecursiveMutexStorage m_mutex;
    SSlave<Cell> m_options;
    // Shape type indexes to keep; empty keeps every file.
    DynamicArray<int> m_sub_types;
    SPointer<LoadingPresetsThread> m_loading_thread;

protected:
    // m_mutex held while it lives.
    class MutexLock {
    public:
        explicit MutexLock(RecursiveMutexStorage& mutex) : m_mutex(mutex) { LockRecursiveMutex(m_mutex); }
        ~MutexLock() { UnlockRecursiveMutex(m_mutex); }
        MutexLock(const MutexLock&) = delete;
        MutexLock& operator=(const MutexLock&) = delete;

    private:
        RecursiveMutexStorage& m_mutex;
    };

private:
    void ReleaseLoadingThread();
    void DeleteLists();
    // Drops the files whose payload's shape type index is not one of
    // m_sub_types.
    void FilterSubTypes();
};

// The service's message that a shape was loaded: an IdxCell, -1 when made.
class BShapeLibrary_ShapeLoaded : public IdxCell {
    CELL_HEAD_CLASS(BShapeLibrary_ShapeLoaded, IdxCell)
};

// The service's own classes: the message cell. BShapeLibrary is made by key
// in its host form, which the module's registration enters.
void RegisterShapeLibraryCells(DynamicArray<CellRegistration>& classes);
