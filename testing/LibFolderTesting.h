// A small shape library for tests: a preset path below a fresh temporary
// folder, bound to a root that is installed as s_lib_root while the object
// lives, and helpers that make folders and files in its type folders.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/LibTypeTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "testing/TempDir.h"

namespace orbak_testing {

// Stands for the global options' preset-path tag.
class LibPathHolder : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestLibFolderPath"), HCell::CellSKeyStat(), "TestLibFolderPath")
    static Cell* Create() { return new LibPathHolder(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(9971, Base, Path, StringCell, "")
    TAGS_BLOCK_END(9971)

    LibPathHolder() { AllocTags(); }
};

class LibFolder {
public:
    LibFolder()
    {
        m_holder.PathM().m_value.SetString(Root().c_str());
        ReplaceLibRoot(m_holder.PathTagM());
    }
    ~LibFolder() { s_lib_root.ResetObj(); }
    LibFolder(const LibFolder&) = delete;
    LibFolder& operator=(const LibFolder&) = delete;

    Lib& Library() { return s_lib_root.ObjM(); }
    Tag& PathTag() { return m_holder.PathTagM(); }
    std::string Root() const { return m_dir.File("lib"); }
    std::string TypeFolder(int type) const { return Root() + s_lib_type_table[type].m_folder; }
    std::string Folder(int type, const std::string& dir) const { return TypeFolder(type) + "/" + dir; }

    void MakeDir(int type, const std::string& dir) const { std::filesystem::create_directories(Folder(type, dir)); }
    void MakeFile(int type, const std::string& dir, const std::string& file, const std::string& bytes = "") const
    {
        MakeDir(type, dir);
        std::ofstream(Folder(type, dir) + "/" + file, std::ios::binary) << bytes;
    }
    bool Exists(int type, const std::string& dir, const std::string& file = "") const
    {
        return std::filesystem::exists(file.empty() ? Folder(type, dir) : Folder(type, dir) + "/" + file);
    }

private:
    TempDir m_dir;
    LibPathHolder m_holder;
};

inline void SetNames(LibOpt& opt, int type, const char* dir, const char* file)
{
    opt.LTypeM().m_value = type;
    opt.DirM().m_value.SetString(dir);
    opt.FileM().m_value.SetString(file);
}

} // namespace orbak_testing
