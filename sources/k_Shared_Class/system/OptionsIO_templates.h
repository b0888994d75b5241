// The two options files in the plug-in data folder: "options.cfg" holds the
// options record as its exact memory image, the same path with "g" appended
// the option tree as its cell stream, with nothing before or after it.
//
// The system layer cannot name the record's class nor the tree's, so the
// readers and writers are templates over their two holders, which the scene
// instantiates. What the classes must offer:
//   Options  plain data whose memory image is the file; ImportFileBytes(data,
//            size) takes it from the bytes of a file (none when missing) and
//            answers whether they gave the whole record.
//   Tree     a default constructor that builds the built-in values; Import,
//            Export and Refresh of the cell stream; GlobalM().PresetPathTagM(),
//            the preset path the shape library follows. ReplaceLibRoot(Tag&)
//            must be declared where the templates are instantiated (it is
//            found through its argument).
//
// A save never leaves a cut file: each file is written beside its target and
// renamed over it only once every byte is on the disk. A file that fails to
// load never stops the host: it leaves the built-in values, and a tree file
// whose stream is refused is kept aside as "options.cfgg.bak", so that the
// next save cannot overwrite the only copy of the user's settings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/SysIO.h"

// The record file: the plug-in data folder, "/", "options.cfg"; with create,
// every missing folder of it is made.
void OptionsFilePath(const SysIO& sysio, DynamicString<char>& path, bool create);

// ------------------------------------------------------------ file steps

enum class FileWrite {
    written,
    // The file beside the target could not be made: nothing was written.
    not_opened,
    // A write, the sync, the close or the rename failed; the target is as
    // it was.
    failed,
};

// Writes the bytes to a file beside the target and renames it over path
// (FileBeside.h); the target's folder must exist.
FileWrite WriteFileReplacing(const char* path, const void* data, std::uint64_t size);
// The blocks of bytes in order, the last one as far as it is filled.
FileWrite WriteFileReplacing(const char* path, const MemBlock& bytes);
// Test seam: the step that puts bytes into the file beside the target (true
// when all went); null restores the real one. Tests make a write fail with it.
using FileWriteStep = bool (*)(std::FILE* file, const unsigned char* data, std::uint64_t size);
void SetFileWriteStep(FileWriteStep step);

// Up to size bytes from the start of a regular file into data; answers the
// bytes read, -1 when path is no regular file or does not open. Nothing else
// is opened: a pipe of that name would block the reader.
std::int64_t ReadFileStart(const char* path, void* data, std::uint64_t size);

struct FileBytes {
    std::unique_ptr<unsigned char[]> m_data;
    std::uint64_t m_size = 0;
};
// A whole regular file in one read. False, bytes empty, when path is no
// regular file, does not open, is empty, cannot be held in memory or reads
// short.
bool ReadWholeFile(const char* path, FileBytes& bytes);

// Renames a file that was refused to its path with ".bak" appended,
// replacing an older one.
bool KeepRefusedFile(const char* path);

// ------------------------------------------------------------ byte work

// The bytes of a tree file imported into the held tree as data without a
// version (records placed by name and value key). When the stream is
// refused, a freshly built tree replaces the held one and the answer is
// false.
template <class Tree>
bool ImportOptionsTree(SObject<Tree>& g_opt, const unsigned char* data, std::uint64_t size)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    writer.WriteNextRaw(data, size);
    MemBlockReader reader(block);
    if (g_opt.ObjM().Import(reader, 0.0))
        return true;
    Tree* fresh = new Tree();
    g_opt.ResetObj();
    g_opt.MoveObj(fresh);
    return false;
}

// ------------------------------------------------------------ load and save

// Reads both files into the holders, which start-up has just filled with a
// new record and a freshly built tree. True when the record file gave the
// whole record or the tree file was read whole (imported or not). Then the
// tree's marks are cleared and a new shape-library root follows its preset
// path.
template <class Options, class Tree>
bool LoadOptions(SObject<Options>& options, SObject<Tree>& g_opt)
{
    ASRT(options.IsObj());
    ASRT(g_opt.IsObj());
    DynamicString<char> path;
    OptionsFilePath(GetSysIO(), path, false);

    // Read into a copy, so that the held record changes at once or not at all.
    Options record = options.Obj();
    unsigned char head[sizeof(Options)];
    const std::int64_t got = ReadFileStart(path.String(), head, sizeof(head));
    bool answer = record.ImportFileBytes(head, got < 0 ? 0 : static_cast<std::uint64_t>(got));
    options.ObjM() = record;

    path.AddString("g");
    FileBytes tree;
    if (ReadWholeFile(path.String(), tree)) {
        if (!ImportOptionsTree(g_opt, tree.m_data.get(), tree.m_size))
            KeepRefusedFile(path.String());
        answer = true;
    }
    Tree& root = g_opt.ObjM();
    root.Refresh();
    ReplaceLibRoot(root.GlobalM().PresetPathTagM());
    return answer;
}

// Writes both files from the holders; nothing when either is empty. The
// tree's marks are cleared first. A record file that cannot be made still
// lets the tree file be written; a record write that fails stops the save;
// a tree that does not export leaves its file as it was. True when both
// files were replaced.
template <class Options, class Tree>
bool SaveOptions(SObject<Options>& options, SObject<Tree>& g_opt)
{
    if (!options.IsObj() || !g_opt.IsObj())
        return false;
    g_opt.ObjM().Refresh();
    DynamicString<char> path;
    OptionsFilePath(GetSysIO(), path, true);
    const FileWrite record = WriteFileReplacing(path.String(), &options.Obj(), sizeof(Options));
    if (record == FileWrite::failed)
        return false;

    path.AddString("g");
    MemBlock bytes(1024);
    MemBlockWriter writer(bytes);
    if (!g_opt.Obj().Export(writer))
        return false;
    return WriteFileReplacing(path.String(), bytes) == FileWrite::written && record == FileWrite::written;
}
