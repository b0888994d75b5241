#include "system/PopupCellManager.h"

#include <cstring>

#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "system/SysIO.h"
#include "system/WDIR.h"

namespace {

// <preset path>/<folder name>; false, with folder untouched, when either is
// empty.
bool PresetFolder(const Path<char>& folder_name, Path<char>& folder)
{
    const char* preset_path = g_opt.IsObj() ? GetPresetPath(g_opt.Obj()) : "";
    if (preset_path[0] == 0 || folder_name.IsEmpty())
        return false;
    folder.SetString(preset_path);
    folder.AddPath(folder_name);
    return true;
}

// A typed name becomes one file in the preset folder: no '/' that would
// reach another folder (the gate makes missing ones), and not the folder
// itself or its parent.
bool IsPresetFileName(const char* name)
{
    return name[0] != 0 && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

bool SavePreset(const Cell& owner, const Path<char>& folder_name)
{
    DynamicString<char> proposal;
    owner.PresetName(proposal);
    const char* name = GetSysIO().InputString(proposal.String());
    if (name == nullptr || !IsPresetFileName(name))
        return false;
    Path<char> path;
    if (!PresetFolder(folder_name, path))
        return false;
    path.AddString("/", name, ".orbak");

    Container<Chunk> list;
    Chunk* chunk = new Chunk(owner.CellSKey(), 0);
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, chunk, 1);
    MemBlockWriter writer(chunk->m_data);
    if (!owner.Export(writer))
        return false;
    // An existing preset of the name is replaced, never cut by a failed write.
    HddGate gate(path, true);
    return WriteChunks(gate, list);
}

// The chunk's class key is not compared with the owner's: a preset is the
// owner's stream, whichever class wrote it.
void LoadPreset(Cell& owner, const Path<char>& folder_name, const Path<char>& entry)
{
    Path<char> path;
    if (entry.IsEmpty() || !PresetFolder(folder_name, path))
        return;
    path.AddString("/", entry);

    Container<Chunk> list;
    HddGate gate(path);
    if (!ReadChunks(gate, list) || list.Count() != 1)
        return;
    const Chunk& chunk = list.Get(0);
    MemBlockReader reader(chunk.m_data);
    if (owner.Import(reader, chunk.m_version.GetDouble()))
        owner.SetDirtRecur();
}

} // namespace

PresetPopupCellManager::PresetPopupCellManager(Cell& owner, const char* folder_name)
    : m_owner(owner), m_folder_name(folder_name)
{
}

void PresetPopupCellManager::Refresh()
{
    Path<char> folder;
    if (!PresetFolder(m_folder_name, folder))
        return;
    Container<WFILE> files;
    SysIO::ScanFiles(files, folder.String(), "*.orbak", false);
    m_entries.DeleteItems();
    for (int i = 0; i < files.Count(); i++)
        m_entries.AddNew(16).SetString(files.Get(i).name);
    m_entries.AddNew(16).SetString("<Save Preset>");
    m_entries.AddNew(16).SetString("<Open Folder>");
}

void PresetPopupCellManager::Select(std::int32_t index)
{
    const std::int32_t count = m_entries.Count();
    if (index < 0 || count == 0)
        return;
    if (index >= count - 1) {
        // A preset path emptied since the list was built opens nothing.
        Path<char> folder;
        if (PresetFolder(m_folder_name, folder))
            SysIO::OpenPath(folder.String());
        return;
    }
    if (index == count - 2) {
        if (SavePreset(m_owner, m_folder_name))
            Refresh();
        return;
    }
    LoadPreset(m_owner, m_folder_name, m_entries.Get(index));
}

const char* PresetPopupCellManager::Name(std::int32_t index) const
{
    if (index < 0 || index >= m_entries.Count())
        return nullptr;
    return m_entries.Get(index).String();
}
