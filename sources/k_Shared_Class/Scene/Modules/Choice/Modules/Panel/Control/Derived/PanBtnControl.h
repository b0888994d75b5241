// PanBtnControl: a button that sends its message cell (owned) to the cell it
// is bound to. It binds to an HCell, never a tag: its path reaches a cell of
// the root's own class. Unbound, it is disabled and a press does nothing.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class PanBtnControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanBtnControl, CellKey::NumPanelControl, "PanBtnControl")
    static Cell* Create() { return nullptr; }

    PanBtnControl() = default;
    // msg is taken over; the caller's reference is left empty.
    PanBtnControl(std::int32_t id, const TagPath& path, SObject<Cell>& msg, const char* name, const ConditionBase* condition);
    ~PanBtnControl() override { ReleaseTags(); }

    // A fresh copy of the source's message.
    void Copy(const Cell& src) override;
    void IniTags(HCell& root) override;
    void IniExTag(HCell&, BTag&) override {}
    void ReleaseTags() override { m_hcell.Release(); }
    void CopyTagsLinks(const NumPanelControl& src) override;
    bool IsEnabled() const override;
    void ExportTagsToPanelAndParamMap(BaseContainer*) override {}

    bool IsBound() const { return m_hcell.IsObj(); }

    SObject<Cell> m_msg;
    SSlave<HCell> m_hcell;
};
