#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanLibViewControl.h"

#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "_KTL_/Lang/Asrt.h"

void PanLibViewControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x916e3a5f65bd8902));
    C4dControl::Copy(src);
}

void PanLibViewControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanLibViewControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x916e3a5f65bd8902));
    const PanLibViewControl& from = static_cast<const PanLibViewControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

const LibDir* PanLibViewControl::TypeFolderP() const
{
    return IsView() ? m_value.Get().Pointer().m_lib.ObjP() : nullptr;
}

const LibDir* PanLibViewControl::DirFolderP() const
{
    return IsView() ? m_value.Get().Pointer().m_dir.ObjP() : nullptr;
}

void PanLibViewControl::ListedFiles(DynamicArray<int>& out) const
{
    const LibDir* dir = DirFolderP();
    if (dir == nullptr)
        return;
    const int s1 = m_value.Get().SubType().m_value;
    const int s2 = m_value.Get().SubType2().m_value;
    const int n = dir->m_files.Count();
    for (int i = 0; i < n; i++) {
        bool listed = s1 == -1 && s2 == -1;
        if (!listed) {
            const LibItem& file = dir->m_files.Get(i);
            const OldLibFile* payload = file.ShapeP() != nullptr ? file.ShapeP() : file.PresetP();
            const int sub = payload != nullptr ? payload->ShapeTypeIndex() : -1;
            listed = sub != -1 && (sub == s1 || sub == s2);
        }
        if (listed)
            out.AddItemToArray(i, n);
    }
}

void PanLibViewControl::PickDir(int index)
{
    const LibDir* lib = TypeFolderP();
    if (lib == nullptr || index < 0 || index >= lib->m_dirs.Count())
        return;
    m_value.GetM().SetDirIndex(index);
}

void PanLibViewControl::PickFile(int index)
{
    if (index < 0 || DirFolderP() == nullptr)
        return;
    DynamicArray<int> listed;
    ListedFiles(listed);
    for (int i = 0; i < listed.Count(); i++)
        if (listed.Get(i) == index) {
            m_value.GetM().SetFileIndex(index);
            return;
        }
}

bool PanLibViewControl::RestoreDir(const char* name)
{
    if (!IsView() || !OldLibFile::IsSafeName(name))
        return false;
    LibView& view = m_value.GetM();
    view.PointerDirt().DirDirt().m_value.SetString(name != nullptr ? name : "");
    view.Refresh();
    return true;
}

bool PanLibViewControl::RestoreFile(const char* name)
{
    if (!IsView() || !OldLibFile::IsSafeName(name))
        return false;
    LibView& view = m_value.GetM();
    view.PointerDirt().FileDirt().m_value.SetString(name != nullptr ? name : "");
    view.Refresh();
    return true;
}
