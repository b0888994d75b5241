#include "Scene/Modules/Lib/Modules/OldLibFile.h"

#include <cstring>

#include "Scene/Modules/Lib/LibTypeTable.h"
#include "system/TextFile.h"

bool OldLibFile::IsSafeName(const char* name)
{
    if (name == nullptr)
        return true;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    return std::strchr(name, '/') == nullptr;
}

bool OldLibFile::FilePath(int lib_type, const char* folder, const char* file, const char* root_path,
                          Path<char>& path)
{
    path.Reset();
    if (lib_type < 0 || lib_type >= ec_LibType::count || !IsSafeName(folder) || !IsSafeName(file))
        return false;
    path.SetString(root_path != nullptr ? root_path : "");
    path.AddPath(DynamicString<char>(s_lib_type_table[lib_type].m_folder));
    path.AddPath(DynamicString<char>(folder != nullptr ? folder : ""));
    path.AddPath(DynamicString<char>(file != nullptr ? file : ""));
    return true;
}

bool OldLibFile::OpenForRead(const char* root_path, const char* folder, const char* file, TextFile& in)
{
    if (root_path != m_root_path.String())
        m_root_path.SetString(root_path != nullptr ? root_path : "");
    m_dir_name.SetString(folder != nullptr ? folder : "");
    m_file_name.SetString(file != nullptr ? file : "");
    Path<char> path;
    if (!FilePath(m_lib_type, m_dir_name.String(), m_file_name.String(), m_root_path.String(), path))
        return false;
    return in.ReadFrom(path.String());
}
