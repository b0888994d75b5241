#include <string>
#include <vector>

#include "Scene/Modules/Lib/Presets/ParamPreset.h"

namespace {

// The names of path between "/" (empty names skipped); the folder and file
// are the last two. False for fewer than three names.
bool SplitListPath(const char* path, std::string& folder, std::string& file)
{
    if (path == nullptr)
        return false;
    std::vector<std::string> names;
    std::string name;
    for (const char* c = path;; ++c) {
        if (*c == '/' || *c == '\0') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
            if (*c == '\0')
                break;
        } else {
            name += *c;
        }
    }
    if (names.size() < 3)
        return false;
    folder = names[names.size() - 2];
    file = names.back();
    return true;
}

bool HasListEntry(const Container<PFile>& list, const PFile& ref)
{
    for (int i = 0; i < list.Count(); i++)
        if (!list.IsEmpty(i) && list.Get(i).IsSameRef(ref))
            return true;
    return false;
}

} // namespace

int ParamPreset::ListSel() const
{
    return IndexValue(m_index.Idx());
}

bool ParamPreset::IsListSelValid() const
{
    const int sel = ListSel();
    return sel >= 0 && sel < m_list.Count() && !m_list.IsEmpty(sel);
}

bool ParamPreset::AddListFile(const char* path, int libraryType, bool refuseDuplicate)
{
    std::string folder;
    std::string file;
    if (!SplitListPath(path, folder, file))
        return false;
    PFile* ref = new PFile(folder.c_str(), file.c_str(), libraryType);
    if (refuseDuplicate && HasListEntry(m_list, *ref)) {
        delete ref;
        return false;
    }
    m_list.m_array = MoveItemToCont(m_list.m_array, m_list.m_count, m_list.m_count_mem, ref, 16);
    m_index.IdxM().Set(m_list.Count() - 1);
    return true;
}

bool ParamPreset::ReplaceListFile(const char* path, int libraryType, bool refuseDuplicate)
{
    std::string folder;
    std::string file;
    if (!IsListSelValid() || !SplitListPath(path, folder, file))
        return false;
    const PFile ref(folder.c_str(), file.c_str(), libraryType);
    if (refuseDuplicate && HasListEntry(m_list, ref))
        return false;
    m_list.GetM(ListSel()).CopyRef(ref);
    return true;
}

void ParamPreset::DeleteListFile(int index)
{
    DeleteItemInCont(m_list.m_array, m_list.m_count, index);
    m_index.IdxM().Set(index - 1);
}
