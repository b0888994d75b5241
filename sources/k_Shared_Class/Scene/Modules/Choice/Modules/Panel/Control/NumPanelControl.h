// NumPanelControl: the core base of every numeric panel control, a cell of
// the panel's tree that knows its panel, its label, the tag path of what it
// shows, an optional enable condition (owned) and its first host id.
//
// A control uses IdCount() ids from m_id upwards; m_id is -1 until the host
// panel hands out ids. Binding is the host layer's (C4dControl): IniTags
// resolves the path on one root and IniExTag links the reached tag; the
// controls without a tag keep IniExTag's stop.
//
// The enable rule: with the panel's all-enabled flag off, a group is enabled
// only when it is always enabled, and any other control only when the group
// before it (before its horizontal group, for a row's control) is; then the
// condition, if any, decides. Groups are told apart by class key, their flag
// read through AlwaysEnabled, so that this layer needs none of their code.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class BTag;

class NumPanelControl : public HCell {
    CELL_HEAD_CLASS_ABSTRACT(NumPanelControl, HCell)

    NumPanelControl() = default;
    NumPanelControl(const TagPath& path, const ConditionBase* condition);
    ~NumPanelControl() override;

    // Path, condition (this control must have none) and the HCell copy.
    void Copy(const Cell& src) override;

    virtual void IniTags(HCell& root) = 0;
    // Stops: a control that shows no tag is never linked to one.
    virtual void IniExTag(HCell& cell, BTag& tag);
    virtual void ReleaseTags() {}
    // The condition becomes a clone of src's.
    virtual void CopyTagsLinks(const NumPanelControl& src);
    virtual void RefreshEnabled() {}
    virtual void SetPanel(NumPanel& panel);
    virtual void ProcessEvent(const s_PanelEvent& event) = 0;
    virtual bool IsEnabled() const;
    virtual std::int32_t IdCount() const { return 1; }
    // Only a group answers its flag.
    virtual bool AlwaysEnabled() const { return false; }

    const NumPanel& Panel() const { return m_panel.Obj(); }
    NumPanel& PanelM() { return m_panel.ObjM(); }
    bool HasPanel() const { return m_panel.IsObj(); }

    SSlave<NumPanel> m_panel;
    DynamicString<char> m_name;
    TagPath m_path;
    SObject<ConditionBase> m_condition;
    std::int32_t m_id = -1;
};
