#include "Scene/Modules/Lib/Lib.h"

#include "Scene/Modules/Lib/LibTypeTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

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

void ReplaceLibRoot(Tag& preset_path)
{
    Lib* lib = new Lib();
    lib->AllocTags();
    lib->SetPresetPath(preset_path);
    lib->Alloc();
    s_lib_root.ResetObj();
    s_lib_root.MoveObj(lib);
}
