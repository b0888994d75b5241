// PanHGroupControl: a row of controls side by side, the only control
// holding controls. Every operation passes on to the row in order.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"

class PanHGroupControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanHGroupControl, CellKey::NumPanelControl, "PanHGroupControl")
    static Cell* Create() { return nullptr; }

    void IniTags(HCell& root) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override;
    void Refresh() override;
    void RefreshEnabled() override;
    void SetPanel(NumPanel& panel) override;
    void SetDlg(GeDialog* dlg) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;

protected:
    C4dControl& Item(int i) { return static_cast<C4dControl&>(ChildM(i)); }
};
