#include "Scene/Modules/Lib/Lib.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/LibTypeTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"
#include "system/WDIR.h"

SObject<Lib> s_lib_root;

Lib::~Lib()
{
    ReleasePresetPath();
}

void Lib::SetPresetPath(Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.Get().IsInherited<StringCell>());
    ReleasePresetPath();
    PresetPathTagM().SetTag(tag);
}

void Lib::ReleasePresetPath()
{
    PresetPathTagM().ReleaseTag();
}

bool Lib::IsPresetPath() const
{
    return PresetPathTag().IsData();
}

const DynamicString<char>& Lib::PresetPath() const
{
    return PresetPathTag().CellT<StringCell>().m_value;
}

void Lib::Alloc()
{
    ASRT(m_path.IsEmpty() && m_libs.IsEmpty());
    const DynamicString<char>& path = PresetPath();
    if (path.IsEmpty())
        return;
    m_path.SetString(path);
    for (const s_LibTypeRow& row : s_lib_type_table) {
        const int type = static_cast<int>(&row - s_lib_type_table);
        LibDir* dir = new LibDir(type, row.m_folder);
        Path<char> folder(m_path);
        folder.AddPath(dir->Name());
        SysIO::CreateDirectories(folder.String());
        m_libs.m_array = MoveItemToCont(m_libs.m_array, m_libs.m_count, m_libs.m_count_mem, dir, ec_LibType::count);
    }
}

namespace {

bool IsLibType(const LibOpt& opt)
{
    const int type = opt.LType().m_value;
    return type >= 0 && type < ec_LibType::count;
}

// Byte order of the full paths, which within one folder is that of the names.
template <class Record>
void SortRecords(Container<Record>& records)
{
    const int n = records.Count();
    if (n < 2)
        return;
    if (n <= 15)
        SortNetworkP<Record>(records.m_array, 0, n - 1);
    else
        SmoothSortP<Record>(records.m_array, 0, n - 1);
}

template <class Item, class Record>
bool IsInLine(const Container<Item>& list, const Container<Record>& records)
{
    if (list.Count() != records.Count())
        return false;
    for (int i = 0; i < list.Count(); i++)
        if (std::strcmp(list.Get(i).Name().String(), records.Get(i).name) != 0)
            return false;
    return true;
}

void ClearNames(LibOpt& opt)
{
    opt.DirM().m_value.Reset();
    opt.FileM().m_value.Reset();
}

} // namespace

void Lib::Refresh()
{
    if (!m_path.IsEmpty() && IsPresetPath() && m_path == PresetPath() && !m_libs.IsEmpty())
        return;
    m_path.Reset();
    m_libs.DeleteItems();
    Alloc();
    HCell::Refresh();
}

bool Lib::RefreshLibView(LibOpt& opt, int sub_type, int sub_type2, bool point_dir, bool point_file)
{
    if (m_path.IsEmpty() || !IsPresetPath() || !(m_path == PresetPath()) || !IsLibType(opt))
        return false;
    opt.ReleaseLinks();
    ASRT(IsLibs());
    LibDir& lib = m_libs.GetM(opt.LType().m_value);
    opt.m_lib = &lib;
    // Names the two sides as the check reads.
    const struct {
        const SSlave<LibDir>& m_lib;
        const LibOpt& m_opt;
        int LType() const { return m_opt.LType().m_value; }
    } pointer{opt.m_lib, opt};
    ASRT(pointer.m_lib->LType() == pointer.LType());

    Path<char> type_folder(m_path);
    type_folder.AddPath(lib.Name());
    Container<WDIR> dirs;
    SysIO::ScanDirectories(dirs, type_folder.String(), "*", false);
    SortRecords(dirs);
    if (!IsInLine(lib.m_dirs, dirs))
        lib.SyncDirs(dirs);

    if (!point_dir) {
        ASRT(!point_file);
        ClearNames(opt);
        return true;
    }
    if (lib.m_dirs.IsEmpty()) {
        ClearNames(opt);
        return true;
    }
    if (!lib.PointDir(opt)) {
        opt.m_dir = &lib.m_dirs.GetM(0);
        opt.m_dir_index = 0;
        opt.DirM().m_value.SetString(lib.m_dirs.Get(0).Name());
    }
    LibDir& dir = opt.m_dir.ObjM();

    Path<char> folder(type_folder);
    folder.AddPath(dir.Name());
    DynamicString<char> mask("*");
    mask.AddString(s_lib_type_table[lib.LType()].m_extension);
    Container<WFILE> files;
    SysIO::ScanFiles(files, folder.String(), mask.String(), false);
    SortRecords(files);
    if (!IsInLine(dir.m_files, files))
        dir.SyncFiles(files);

    if (sub_type != -1 || sub_type2 != -1)
        dir.LoadShapes(m_path.String(), opt);
    if (!point_file) {
        opt.FileM().m_value.Reset();
        return true;
    }
    if (!dir.PointFileBySubType(opt, sub_type, sub_type2))
        opt.FileM().m_value.Reset();
    return true;
}

bool Lib::RefreshView(LibView& view, bool point_dir, bool point_file)
{
    return RefreshLibView(view.PointerM(), view.SubType().m_value, view.SubType2().m_value, point_dir, point_file);
}

bool Lib::ConnectSelection(LibOpt& opt)
{
    if (!IsLibs() || !IsLibType(opt))
        return false;
    LibDir& lib = m_libs.GetM(opt.LType().m_value);
    opt.m_lib = &lib;
    if (!lib.PointDir(opt))
        return false;
    return opt.m_dir->PointFile(opt);
}

OldLibFile* Lib::LoadShape(LibOpt& opt)
{
    return opt.m_file->LoadShape(m_path.String(), opt.Dir().m_value.String(), opt.File().m_value.String());
}

bool Lib::LoadShapeRefresh(LibOpt& opt, int sub_type, int sub_type2)
{
    if (ConnectSelection(opt) && LoadShape(opt) != nullptr)
        return true;
    RefreshLibView(opt, sub_type, sub_type2, true, true);
    return opt.m_file.IsObj() && LoadShape(opt) != nullptr;
}

void ReplaceLibRoot(Tag& preset_path)
{
    Lib* lib = new Lib();
    lib->AllocTags();
    lib->SetPresetPath(preset_path);
    lib->Alloc();
    s_lib_root.ResetObj();
    s_lib_root.MoveObj(lib);
}
