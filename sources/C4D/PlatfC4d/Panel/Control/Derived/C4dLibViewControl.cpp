#include "C4D/PlatfC4d/Panel/Control/Derived/C4dLibViewControl.h"

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Modules/Derived/DirFile/LibDir.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

namespace {

// The entries of one list: entry ids and the items' names.
struct Entries {
    DynamicArray<int> ids;
    DynamicArray<const char*> names;

    void Add(int id, const char* name, int step)
    {
        ids.AddItemToArray(id, step);
        names.AddItemToArray(name, step);
    }
};

void DirEntries(const LibDir* lib, Entries& out)
{
    if (lib == nullptr)
        return;
    for (int i = 0; i < lib->m_dirs.Count(); i++)
        out.Add(i, lib->m_dirs.Get(i).Name().String(), lib->m_dirs.Count());
}

void FileEntries(const PanLibViewControl& control, Entries& out)
{
    const LibDir* dir = control.DirFolderP();
    DynamicArray<int> listed;
    control.ListedFiles(listed);
    for (int i = 0; i < listed.Count(); i++)
        out.Add(listed.Get(i), dir->m_files.Get(listed.Get(i)).Name().String(), listed.Count());
}

void DescribeList(Description& description, std::int32_t id, const char* name, const Entries& entries, std::int32_t group)
{
    const auto text = [](const void* list, int i) { return static_cast<const Entries*>(list)->names.Get(i); };
    SetChoiceDescParameter(description, id, c_CustomGuiComboBox, name, entries.ids.Count(), text, &entries, group,
                           entries.ids.m_array);
}

void FillCombo(GeDialog& dlg, std::int32_t id, const Entries& entries, std::int32_t value)
{
    dlg.FreeChildren(id);
    for (int i = 0; i < entries.ids.Count(); i++)
        dlg.AddChild(id, entries.ids.Get(i), HostString(entries.names.Get(i)));
    dlg.SetInt32(id, value, INT32_MIN, INT32_MAX, 1, false, INT32_MIN, INT32_MAX);
}

// The container's text at id as an 8-bit name; false when there is none.
bool StoredName(const BaseContainer& container, std::int32_t id, DynamicString<char>& out)
{
    const GeData* data = container.GetDataPointer(id);
    if (data == nullptr || data->GetType() != DA_STRING)
        return false;
    HostStringText(data->GetString(), out);
    return true;
}

} // namespace

void C4dLibViewControl::IniExTag(HCell& cell, BTag& tag)
{
    PanLibViewControl::IniExTag(cell, tag);
    m_id = ParamMapId(2);
}

void C4dLibViewControl::RefreshEnabled()
{
    if (!IsView() || m_dlg == nullptr)
        return;
    const bool e = IsEnabled();
    m_dlg->Enable(m_id, e);
    m_dlg->Enable(m_id + 1, e);
}

void C4dLibViewControl::CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description)
{
    // A binding without a view (an object not bound yet) describes nothing.
    if (IsView() && description != nullptr) {
        Entries files;
        FileEntries(*this, files);
        Entries dirs;
        DirEntries(TypeFolderP(), dirs);
        if (IsDescAsked(m_id + 1, c_DescTypeLong, single))
            DescribeList(*description, m_id + 1, "File", files, m_parent_id);
        if (IsDescAsked(m_id, c_DescTypeLong, single))
            DescribeList(*description, m_id, "Directory", dirs, m_parent_id);
    }
    if (node != nullptr)
        node->Message(7, nullptr);
}

void C4dLibViewControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 24, 0, 0, HostString("File"), 0);
    dlg.AddComboBox(m_id + 1, 56, 0, 0, false, false);
    dlg.AddStaticText(-1, 24, 0, 0, HostString("Directory"), 0);
    dlg.AddComboBox(m_id, 56, 0, 0, false, false);
    ExportTagsToPanelAndParamMap(nullptr);
}

void C4dLibViewControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id)
{
    if (IsView()) {
        const auto index = [&](std::int32_t at) {
            Int32 i = 0;
            if (m_dlg != nullptr) {
                if (!m_dlg->GetInt32(at, i))
                    i = 0;
            } else if (container != nullptr) {
                i = container->GetInt32(at, 0);
            }
            return i;
        };
        const LibOpt& opt = m_value.Get().Pointer();
        if (id == m_id) {
            const Int32 i = index(m_id);
            if (i != -1) {
                PickDir(i);
                if (m_dlg == nullptr && container != nullptr)
                    container->SetString(m_id + 2, HostString(opt.Dir().m_value.String()));
            }
        } else if (id == m_id + 1) {
            const Int32 i = index(m_id + 1);
            if (i != -1) {
                PickFile(i);
                if (m_dlg == nullptr && container != nullptr)
                    container->SetString(m_id + 3, HostString(opt.File().m_value.String()));
            }
        } else if (id == -1 && m_dlg == nullptr && container != nullptr) {
            // A refused name keeps the whole selection: a file restored
            // without its folder would name another folder's file.
            DynamicString<char> dir;
            DynamicString<char> file;
            const bool has_dir = StoredName(*container, m_id + 2, dir);
            const bool has_file = StoredName(*container, m_id + 3, file);
            if ((!has_dir || OldLibFile::IsSafeName(dir.String())) && (!has_file || OldLibFile::IsSafeName(file.String()))) {
                if (has_dir)
                    RestoreDir(dir.String());
                if (has_file)
                    RestoreFile(file.String());
            }
        }
    }
    SetDirt();
}

void C4dLibViewControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    // A panel exports every control when its object binds, whether or not
    // this one reached a view.
    if (!IsView())
        return;
    const LibOpt& opt = m_value.Get().Pointer();
    if (m_dlg != nullptr) {
        Entries dirs;
        DirEntries(TypeFolderP(), dirs);
        FillCombo(*m_dlg, m_id, dirs, opt.m_dir_index);
        Entries files;
        FileEntries(*this, files);
        FillCombo(*m_dlg, m_id + 1, files, opt.m_file_index);
    } else if (container != nullptr) {
        container->SetInt32(m_id, opt.m_dir_index);
        if (opt.m_dir.IsObj())
            container->SetString(m_id + 2, HostString(opt.m_dir->Name().String()));
        container->SetInt32(m_id + 1, opt.m_file_index);
        if (opt.m_file.IsObj())
            container->SetString(m_id + 3, HostString(opt.m_file->Name().String()));
    }
}
