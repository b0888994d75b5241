// PanLibViewControl: a library view's folder and file pick, bound to a tag
// whose value is a LibView. The folder list holds the child folders of the
// view's type folder, the file list the files of its chosen folder that pass
// the sub-type filter, each entry keeping its index in the full list.
//
// Indices come from the host: one that lies outside the listed folders or
// files is ignored, as -1 is, and the selection stays. Names come from
// stored containers: a name a path could not be built from is refused, the
// selection staying as it was. A binding that holds no LibView (a tag that
// went, an object not yet bound) shows and takes nothing.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class LibDir;

class PanLibViewControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanLibViewControl, CellKey::NumPanelControl, "PanLibViewControl")
    static Cell* Create() { return nullptr; }

    PanLibViewControl() = default;
    PanLibViewControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : C4dControl(id, path, name, condition)
    {
    }
    ~PanLibViewControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;

    bool IsView() const { return m_value.IsInherited(); }
    // The type folder and the chosen folder the view's option follows; null
    // when its link holds none.
    const LibDir* TypeFolderP() const;
    const LibDir* DirFolderP() const;
    // The full-list indices of the chosen folder's files that pass the view's
    // sub-type filter: all of them when both filters are -1, else those whose
    // loaded payload has one of the two sub types.
    void ListedFiles(DynamicArray<int>& out) const;
    // A pick by index: -1 and an index outside the folder list (the listed
    // files) change nothing.
    void PickDir(int index);
    void PickFile(int index);
    // A whole import by name: the option's folder or file becomes name and
    // the view refreshes. A name holding "/" or being "." or ".." is refused:
    // false, nothing changed.
    bool RestoreDir(const char* name);
    bool RestoreFile(const char* name);

    ControlBTagConnector<LibView> m_value{this};
};
