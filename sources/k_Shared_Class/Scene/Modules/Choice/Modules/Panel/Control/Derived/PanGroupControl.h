// PanGroupControl: a titled, foldable section of a panel. The controls that
// follow it, up to the next group, belong to it (they are its siblings). Its
// three ids: m_id the description group or quick-tab bar, m_id+1 the content
// group, m_id+2 the inner two-column group. Bound to a BoolCell tag, that
// cell gives the open state the description shows; folding in a dialog flips
// m_open only.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PanGroupControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanGroupControl, CellKey::NumPanelControl, "PanGroupControl")
    static Cell* Create() { return nullptr; }

    PanGroupControl() : m_value(this) {}
    PanGroupControl(std::int32_t id, const TagPath& path, bool always_enabled, const char* title, bool open);
    ~PanGroupControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;
    std::int32_t IdCount() const override { return 3; }
    bool AlwaysEnabled() const override { return m_always_enabled; }

    // The open state a description shows.
    bool IsOpenShown() const { return m_value.IsInherited<BoolCell>() ? m_value.Get().m_value : m_open; }

    bool m_always_enabled = false;
    bool m_open = true;
    ControlBTagConnector<BoolCell> m_value;
};
