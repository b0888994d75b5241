#include "Scene/Modules/Choice/Modules/LibView/LibView.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/SysIO.h"

namespace {

// A name taken from a cell: no NUL inside it, and a name a path may be
// built from.
bool IsSafeText(const DynamicString<char>& text)
{
    return std::strlen(text.String()) == static_cast<std::size_t>(text.StrCount()) &&
           OldLibFile::IsSafeName(text.String());
}

// root + the type's folder + folder + file; false for a refused name.
bool LibPath(const Lib& root, const LibOpt& opt, const char* folder, const char* file, Path<char>& path)
{
    return OldLibFile::FilePath(opt.LType().m_value, folder, file, root.LibPath().String(), path);
}

} // namespace

LibView::LibView()
{
    AllocTags();
    if (s_lib_root.IsObj())
        m_lib_root = s_lib_root;
}

LibView::~LibView()
{
    m_lib_root.Release();
}

const LibOpt& LibView::Pointer() const
{
    return PointerTag().CellT<LibOpt>();
}

LibOpt& LibView::PointerM()
{
    return PointerTagM().CellTM<LibOpt>();
}

LibOpt& LibView::PointerDirt()
{
    return PointerTagM().CellTDirt<LibOpt>();
}

void LibView::SetPointer(Tag& tag)
{
    ASRT("EX_TAG is initalized with incompatible type!" && tag.IsData() && tag.Get().IsInherited<LibOpt>());
    if (PointerTag().IsData())
        ReleasePointer();
    PointerTagM().SetTag(tag);
}

void LibView::ReleasePointer()
{
    PointerTagM().ReleaseTag();
}

void LibView::Refresh()
{
    if (!IsDirt())
        return;
    if (PointerTag().IsData() && PointerTag().TagC().IsDirt()) {
        PointerTagM().TagM().Refresh();
        if (m_lib_root.IsObj()) {
            m_lib_root->RefreshView(*this, true, true);
        } else {
            LibOpt& opt = PointerM();
            opt.m_dir_index = -1;
            opt.m_file_index = -1;
        }
    }
    HCell::Refresh();
}

void LibView::SetDirIndex(int position)
{
    if (position == Pointer().m_dir_index)
        return;
    LibOpt& opt = PointerDirt();
    opt.DirDirt().m_value.SetString(opt.m_lib->m_dirs.Get(position).Name());
}

void LibView::SetFileIndex(int position)
{
    if (position == Pointer().m_file_index)
        return;
    LibOpt& opt = PointerDirt();
    opt.FileDirt().m_value.SetString(opt.m_dir->m_files.Get(position).Name());
}

bool LibView::AddDir(const char* name)
{
    const LibOpt& opt = Pointer();
    if (name == nullptr || !opt.HasLType() || !m_lib_root.IsObj())
        return false;
    Path<char> path;
    if (!LibPath(m_lib_root.Obj(), opt, name, nullptr, path) || !SysIO::CreateDirectories(path.String()))
        return false;
    PointerM().DirDirt().m_value.SetString(name);
    return true;
}

bool LibView::DelDir()
{
    const LibOpt& opt = Pointer();
    if (!opt.HasLType() || opt.Dir().m_value.IsEmpty() || !m_lib_root.IsObj() || !IsSafeText(opt.Dir().m_value))
        return false;
    Path<char> path;
    if (!LibPath(m_lib_root.Obj(), opt, opt.Dir().m_value.String(), nullptr, path) ||
        !SysIO::RemoveDirectory(path.String()))
        return false;
    DynamicString<char> before;
    if (opt.m_dir_index > 0 && opt.m_lib.IsObj())
        before.SetString(opt.m_lib->m_dirs.Get(opt.m_dir_index - 1).Name());
    PointerM().DirDirt().m_value.SetString(before);
    return true;
}

bool LibView::SaveShape(OldLibFile& payload)
{
    const LibOpt& opt = Pointer();
    if (!opt.HasLType() || !m_lib_root.IsObj() || !IsSafeText(opt.Dir().m_value))
        return false;
    const char* answer = GetSysIO().InputString(opt.File().m_value.String());
    if (answer == nullptr || answer[0] == 0 || !OldLibFile::IsSafeName(answer))
        return false;
    DynamicString<char> name;
    const char* dot = std::strrchr(answer, '.');
    if (dot != nullptr)
        name.SetStringN(answer, static_cast<int>(dot - answer));
    else
        name.SetString(answer);
    name.AddString(payload.FileExt());
    Path<char> path;
    if (!LibPath(m_lib_root.Obj(), opt, opt.Dir().m_value.String(), name.String(), path))
        return false;
    if (SysIO::IsFile(path.String()) && !GetSysIO().Question("File already exists!", "Do you want to overwrite?"))
        return false;
    if (!payload.SaveFile(path.String()))
        return false;
    PointerM().FileDirt().m_value.SetString(name);
    return true;
}

bool LibView::DelShape()
{
    const LibOpt& opt = Pointer();
    if (!opt.IsFile() || !m_lib_root.IsObj() || !IsSafeText(opt.Dir().m_value) || !IsSafeText(opt.File().m_value))
        return false;
    Path<char> path;
    if (!LibPath(m_lib_root.Obj(), opt, opt.Dir().m_value.String(), opt.File().m_value.String(), path) ||
        !SysIO::RemoveFile(path.String()))
        return false;
    (void)PointerM().DirDirt();
    return true;
}

OldLibFile* LibView::FilePayloadP()
{
    const LibOpt& opt = Pointer();
    return opt.m_file.IsObj() ? opt.m_file->ShapeP() : nullptr;
}

Shape3D* LibView::ShapeDeferMP()
{
    LibOpt& opt = PointerM();
    if (!opt.m_file.IsObj())
        return nullptr;
    ASRT(IsFile());
    OldLibFile* shape = m_lib_root->LoadShape(opt);
    return shape != nullptr ? shape->AsShape3D() : nullptr;
}

ShinglesPreset* LibView::PresetDeferMP()
{
    LibOpt& opt = PointerM();
    if (!opt.m_file.IsObj())
        return nullptr;
    ASRT(IsFile());
    const DynamicString<char> root(m_lib_root->PresetPath());
    OldLibFile* preset = opt.m_file->LoadPreset(root.String(), opt.Dir().m_value.String(), opt.File().m_value.String());
    return preset != nullptr ? preset->AsShinglesPreset() : nullptr;
}

bool LibView::IsFile() const
{
    return Pointer().IsFile();
}
