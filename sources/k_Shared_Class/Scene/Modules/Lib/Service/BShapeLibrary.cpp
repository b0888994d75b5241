#include "Scene/Modules/Lib/Service/BShapeLibrary.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Lib/LibTypeTable.h"
#include "Scene/Modules/Lib/Shapes/Shape2D.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/SysIO.h"
#include "system/TextFile.h"

namespace {

// Longest folder path the service builds, its terminator excluded.
constexpr int kMaxPath = 259;

bool IsLookupName(const char* name)
{
    return name != nullptr && name[0] != '\0' && OldLibFile::IsSafeName(name);
}

// Records whose names could leave their folder when joined into a path.
template <class R>
void DropUnsafeRecords(Container<R>& records)
{
    for (int i = 0; i < records.Count();) {
        if (IsLookupName(records.Get(i).name))
            i++;
        else
            DeleteItemInCont(records.m_array, records.m_count, i);
    }
}

bool HasExtension(const char* name, const char* ext)
{
    const std::size_t n = std::strlen(name);
    const std::size_t e = std::strlen(ext);
    return n >= e && std::strcmp(name + n - e, ext) == 0;
}

// The payload of a file of library type t read from the file's full path:
// a nested file loads from where it lies, not from the chosen folder. Null
// for a file of another type's extension. A file that cannot be read still
// gives its payload, not loaded.
OldLibFile* NewPayloadFromFile(Elements* elements, int t, const char* root_path, const char* folder,
                               const WFILE& file)
{
    if (!HasExtension(file.name, s_lib_type_table[t].m_extension))
        return nullptr;
    OldLibFile* payload = OldLibFile::NewByLibType(elements, t);
    payload->m_root_path.SetString(root_path != nullptr ? root_path : "");
    payload->m_dir_name.SetString(folder);
    payload->m_file_name.SetString(file.name);
    // The kinds' readers mark the payload loaded when the whole file was read.
    TextFile in;
    if (!in.ReadFrom(file.path))
        return payload;
    payload->ReadText(in);
    return payload;
}

void AppendPayload(Container<OldLibFile>& presets, OldLibFile* payload)
{
    presets.m_array = MoveItemToCont(presets.m_array, presets.m_count, presets.m_count_mem, payload, 1);
}

} // namespace

BShapeLibrary::BShapeLibrary()
{
    CreateRecursiveMutex(m_mutex);
    AllocTags();
}

BShapeLibrary::~BShapeLibrary()
{
    ReleaseLoadingThread();
    m_sub_types.Reset();
    m_options = static_cast<Cell*>(nullptr);
    DestroyRecursiveMutex(m_mutex);
    m_presets.DeleteItems();
    m_lib_dir_files.DeleteItems();
    m_lib_dirs.DeleteItems();
}

void BShapeLibrary::Refresh()
{
    HCell::Refresh();
}

void BShapeLibrary::IniLibrary(Elements* elements, const char* preset_path, const SSlave<Cell>& options)
{
    MutexLock lock(m_mutex);
    m_options = options;
    m_elements = elements;
    m_preset_path = preset_path;
    m_row = nullptr;
}

void BShapeLibrary::ReleaseLoadingThread()
{
    if (!m_loading_thread.IsEmpty())
        m_loading_thread.ResetObj();
}

void BShapeLibrary::DeleteLists()
{
    m_lib_dirs.DeleteItems();
    m_lib_dir_files.DeleteItems();
    m_presets.DeleteItems();
}

void BShapeLibrary::SetLibType_LOCK(int i, bool rescan)
{
    if (m_rows.Count() == 0)
        return;
    ReleaseLoadingThread();
    MutexLock lock(m_mutex);
    DeleteLists();
    m_row = m_rows.Get((i > 0 ? i : 0) % m_rows.Count());
    if (!rescan)
        return;
    if (m_row->lib_type == -1) {
        if (m_row->primitive != -1)
            RefreshPrimitive_LOCK();
    } else {
        RefreshLibDir_LOCK();
        RefreshLibDirFile_LOCK();
        RefreshPresets_LOCK();
    }
}

void BShapeLibrary::RefreshLibDir_LOCK()
{
    ASRT(m_loading_thread.IsEmpty());
    MutexLock lock(m_mutex);
    if (m_row == nullptr || m_row->lib_type < 0 || m_row->lib_type >= ec_LibType::count)
        return;
    // A path too long for the records is a folder that cannot be made.
    char path[kMaxPath + 1] = "";
    const char* root = m_preset_path != nullptr ? m_preset_path : "";
    const char* folder = s_lib_type_table[m_row->lib_type].m_folder;
    bool made = false;
    if (root[0] != '\0' && std::strlen(root) + std::strlen(folder) <= kMaxPath) {
        std::strcpy(path, root);
        std::strcat(path, folder);
        made = SysIO::CreateDirectories(path);
    }
    if (made) {
        m_lib_dirs.DeleteItems();
        SysIO::ScanDirectories(m_lib_dirs, path, "*", true);
        DropUnsafeRecords(m_lib_dirs);
        return;
    }
    GetSysIO().MessageC("Shape Library fails to initialize!", "Please set the Preset path!");
    if (g_opt.IsObj())
        g_opt.ObjM().GlobalM().SelectShapeLibDir();
    GetSysIO().MessageC("Preset path updated!", "Restart the tool to take effect!");
}

void BShapeLibrary::RefreshLibDirFile_LOCK()
{
    ASRT(m_loading_thread.IsEmpty());
    MutexLock lock(m_mutex);
    if (m_row == nullptr || m_row->lib_type == -1)
        return;
    m_lib_dir_files.DeleteItems();
    m_presets.DeleteItems();
    if (m_lib_dirs.Count() > 0) {
        if (m_row->dir_index < 0 || m_row->dir_index >= m_lib_dirs.Count())
            m_row->dir_index = 0;
        const char* folder = m_lib_dirs.Get(m_row->dir_index).path;
        for (const char* mask : {"*.s1d", "*.s2d", "*.s3d", "*.psr"})
            SysIO::ScanFiles(m_lib_dir_files, folder, mask, true);
        DropUnsafeRecords(m_lib_dir_files);
    }
    for (int i = 0; i < m_lib_dir_files.Count(); i++)
        AppendPayload(m_presets, nullptr);
    FilterSubTypes();
}

void BShapeLibrary::FilterSubTypes()
{
    if (m_sub_types.Count() == 0)
        return;
    for (int i = 0; i < m_lib_dir_files.Count();) {
        bool keep = !IsPresetValid(i);
        for (int k = 0; !keep && k < m_sub_types.Count(); k++)
            keep = m_presets.Get(i).ShapeTypeIndex() == m_sub_types.Get(k);
        if (keep) {
            i++;
        } else {
            DeleteItemInCont(m_lib_dir_files.m_array, m_lib_dir_files.m_count, i);
            DeleteItemInCont(m_presets.m_array, m_presets.m_count, i);
        }
    }
}

bool BShapeLibrary::IsPresetValid(int i)
{
    MutexLock lock(m_mutex);
    // A primitive row holds its payload without a record: no file to ask for.
    if (m_row == nullptr || m_row->lib_type < 0 || m_row->lib_type >= ec_LibType::count)
        return false;
    const Container<WFILE>& lib_dir_files = m_lib_dir_files;
    ASRT(m_presets.Count()==lib_dir_files.Count());
    if (m_lib_dirs.Count() == 0 || i < 0 || i >= lib_dir_files.Count())
        return false;
    if (m_presets.IsObj(i))
        return true;
    const int d = m_row->dir_index >= 0 && m_row->dir_index < m_lib_dirs.Count() ? m_row->dir_index : 0;
    OldLibFile* payload =
        NewPayloadFromFile(m_elements, m_row->lib_type, m_preset_path, m_lib_dirs.Get(d).name, lib_dir_files.Get(i));
    if (payload == nullptr)
        return false;
    SetItemInCont(m_presets.m_array, m_presets.m_count, i, payload);
    return true;
}

void BShapeLibrary::RefreshPresets_LOCK()
{
    ASRT(m_loading_thread.IsEmpty());
    const Container<WFILE>& lib_dir_files = m_lib_dir_files;
    ASRT(lib_dir_files.Count()==m_presets.Count());
}

void BShapeLibrary::RefreshPrimitive_LOCK()
{
    ASRT(m_loading_thread.IsEmpty());
    MutexLock lock(m_mutex);
    if (m_row == nullptr)
        return;
    const double scale = GetMasterScale();
    if (m_row->primitive == 1) {
        Shape2D* square = new Shape2D(m_elements, 1);
        DynamicArray<Vec3<double>> pnts;
        const double corners[5][2] = {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}, {0.1, 0.1}};
        for (const auto& c : corners)
            pnts.AddItemToArray(Vec3<double>(c[0] / scale, c[1] / scale, 0), 5);
        square->shape_curs.AddCurFromPntArray(pnts, false, -1, 1);
        AppendPayload(m_presets, square);
    } else if (m_row->primitive == 2 || m_row->primitive == 3) {
        _PrimObj box(m_elements);
        UVParams uv;
        const double side = 1 / scale;
        box.BuildBoxPrim(0, m_row->primitive == 2 ? 0 : 1, -1, nullptr, uv, side, side, side);
        box.m_polys.Move(Vec3<double>(0.5, 0.5, 0));
        Shape3D* shape = new Shape3D(m_elements, 2);
        shape->m_polys.AddPolysNurbsUV(box.m_polys, true, false, false);
        AppendPayload(m_presets, shape);
    }
}

void BShapeLibrary::SetDirIndex_LOCK(int k)
{
    ReleaseLoadingThread();
    MutexLock lock(m_mutex);
    if (k >= 0 && m_row != nullptr && k < m_lib_dirs.Count()) {
        m_row->dir_index = k;
        RefreshLibDirFile_LOCK();
        RefreshPresets_LOCK();
    }
}

int BShapeLibrary::FindShape_LOCK(int t, const char* folder, const char* file)
{
    ReleaseLoadingThread();
    MutexLock lock(m_mutex);
    // Names from a stored preset: one that could leave its folder is refused
    // before any row is touched. An empty name is searched and matches none.
    if (folder == nullptr || file == nullptr || !OldLibFile::IsSafeName(folder) || !OldLibFile::IsSafeName(file))
        return -1;
    for (int j = 0; j < m_rows.Count(); j++) {
        st_LIB_OPTIONS* row = m_rows.Get(j);
        if (row->lib_type != t)
            continue;
        SetLibType_LOCK(j, false);
        RefreshLibDir_LOCK();
        for (int k = 0; k < m_lib_dirs.Count(); k++) {
            if (std::strcmp(m_lib_dirs.Get(k).name, folder) != 0)
                continue;
            row->dir_index = k;
            RefreshLibDirFile_LOCK();
            for (int f = 0; f < m_lib_dir_files.Count(); f++) {
                if (std::strcmp(m_lib_dir_files.Get(f).name, file) == 0) {
                    RefreshPresets_LOCK();
                    row->file_index = f;
                    return j;
                }
            }
        }
    }
    return -1;
}

void RegisterShapeLibraryCells(DynamicArray<CellRegistration>& classes)
{
    classes.AddItemToArray(CellClass<BShapeLibrary_ShapeLoaded>(), 8);
}
