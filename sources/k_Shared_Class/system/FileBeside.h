// FileBeside: a file written beside its target and renamed over it only once
// every byte was taken, so that a write that fails part way never leaves a
// cut file: the target keeps its old content and the file beside it is
// removed. The options files and the presets (through a replacing disk gate)
// are written so.
//
// Closed -> Open -> writes through File() -> Finish -> closed. Destroying an
// open one finishes it as failed.
#pragma once

#include <cstdio>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

class FileBeside {
public:
    FileBeside() = default;
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;
    ~FileBeside();

    // A new file under a name no other writer uses, in the folder of path,
    // with the mode a plain create gives. With make_folders, the missing
    // folders of path are made when the first try fails. False, closed, when
    // no file could be made.
    bool Open(const char* path, bool make_folders);
    bool IsOpen() const { return m_file != nullptr; }
    std::FILE* File() const { return m_file; }
    // With ok (the writer's own verdict), flushes and closes the file and
    // renames it over the target; true when all of that succeeded. With
    // sync, the bytes are on the disk before the rename, so that not even a
    // crash of the system can leave a cut target; without, a crash may (a
    // write that fails still cannot). Otherwise, or on any failure, the file
    // beside is removed and the target is as it was.
    bool Finish(bool ok, bool sync);

private:
    std::FILE* m_file = nullptr;
    DynamicString<char> m_temp;
    DynamicString<char> m_target;
};
