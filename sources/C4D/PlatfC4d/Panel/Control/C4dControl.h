// C4dControl: the host layer of every panel control, between NumPanelControl
// and the concrete controls. It adds the host group the control's
// description element belongs to (802, the panel's own dialog group, until
// ids are assigned) and the tool dialog holding its gadgets (null while the
// panel serves host descriptions), and the operations through which a
// control describes itself, lays out its gadgets and carries its value.
//
// A value goes to and from the dialog gadget m_id when the control has a
// dialog, else to and from the host container at m_id. A container without
// an entry at m_id changes no value: a new node's empty container keeps the
// cells' initial values when the panel first reads it.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"

class BaseContainer;
class DescID;
class Description;
class GeDialog;
class GeListNode;

class C4dControl : public NumPanelControl {
    CELL_HEAD_CLASS_ABSTRACT(C4dControl, NumPanelControl)

    C4dControl() = default;
    C4dControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition);

    // m_id, m_parent_id and m_name, then NumPanelControl's copy.
    void Copy(const Cell& src) override;
    // Resolves the path on root and links the reached tag (IniExTag); a path
    // that ends at a cell or does not resolve changes nothing.
    void IniTags(HCell& root) override;
    // 1 imports, 2 presses; other kinds do nothing.
    void ProcessEvent(const s_PanelEvent& event) override;
    // A changed top-level control of a bound host panel writes its value into
    // the panel's host container first.
    void Refresh() override;

    virtual void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description);
    virtual void CreateDialogControl() {}
    virtual void SetDlg(GeDialog* dlg) { m_dlg = dlg; }
    virtual void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id);
    virtual void ExportTagsToPanelAndParamMap(BaseContainer* container);
    virtual void ProcessButtonPressed(BaseContainer* container, std::int32_t id);

    GeDialog& DlgM();
    bool HasDlg() const { return m_dlg != nullptr; }
    // The parameter map's first id of this control's IdCount ids, for its
    // panel's owner class and its path.
    std::int32_t ParamMapId(std::int32_t item_type) const;

    std::int32_t m_parent_id = 802;
    GeDialog* m_dlg = nullptr;
};

// The description data types of the value controls.
constexpr std::int32_t c_DescTypeBool = 400006001;
constexpr std::int32_t c_DescTypeLong = 15;
constexpr std::int32_t c_DescTypeReal = 19;
constexpr std::int32_t c_DescTypeString = 130;

// A host string of an 8-bit text (encoding 4, up to the terminator).
class String;
String HostString(const char* text);
// The 8-bit text of a host string (encoding 4), byte for byte.
void HostStringText(const String& text, DynamicString<char>& out);

// The element id of one level (id, data type, creator 0) and the control's
// group, and whether an element of id is asked for (no single id, or the
// element's id lies inside it).
bool IsDescAsked(std::int32_t id, std::int32_t type, const DescID* single);
void SetDescParameter(Description& description, std::int32_t id, std::int32_t type, const BaseContainer& settings,
                      std::int32_t group);
