// The host's notices, question and modal dialogs. A dialog is the module's
// own class; the host keeps a record of its gadgets and runs it modally,
// calling CreateLayout, then Command for the button that closes it.
#pragma once

#include <cstddef>

#include "platform/host/sdk/HostTable.h"

// Shows text in a message box.
inline void MessageDialog(const String& text) { OrbakHost().MessageDialog(&text); }
// Asks text as a yes/no question: true for yes.
inline Bool QuestionDialog(const String& text) { return OrbakHost().QuestionDialog(&text); }

inline Bool Filename::FileSelect(Int32 type, Int32 mode, const String& title, const String& force_suffix)
{
    return OrbakHost().FileSelect(this, type, mode, &title, &force_suffix);
}

// Gadget ids of the two standard buttons.
enum : Int32 {
    IDC_OK = 1,
    IDC_CANCEL = 2,
};

class GeDialog {
public:
    GeDialog() : m_host(OrbakHost().DialogAlloc(this)) {}
    virtual ~GeDialog() { OrbakHost().DialogFree(m_host); }
    GeDialog(const GeDialog&) = delete;
    GeDialog& operator=(const GeDialog&) = delete;

    virtual Bool CreateLayout() { return true; }
    virtual Bool InitValues() { return true; }
    virtual Bool Command(Int32 /*id*/, const BaseContainer& /*msg*/) { return true; }
    // True keeps the dialog open.
    virtual Bool AskClose() { return false; }

    Bool SetTitle(const String& title) { return OrbakHost().DialogSetTitle(m_host, &title); }
    Bool GroupBegin(Int32 id, Int32 flags, Int32 cols, Int32 rows, const String& title, Int32 group_flags, Int32 init_w = 0, Int32 init_h = 0)
    {
        return OrbakHost().DialogGroupBegin(m_host, id, flags, cols, rows, &title, group_flags, init_w, init_h);
    }
    Bool GroupSpace(Int32 x, Int32 y) { return OrbakHost().DialogGroupSpace(m_host, x, y); }
    Bool GroupEnd() { return OrbakHost().DialogGroupEnd(m_host); }
    Bool AddEditText(Int32 id, Int32 flags, Int32 init_w = 0, Int32 init_h = 0, Int32 edit_flags = 0)
    {
        return OrbakHost().DialogAddEditText(m_host, id, flags, init_w, init_h, edit_flags);
    }
    Bool AddButton(Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String& name)
    {
        return OrbakHost().DialogAddButton(m_host, id, flags, init_w, init_h, &name);
    }
    Bool SetString(Int32 id, const String& text) { return OrbakHost().DialogSetString(m_host, id, &text); }

    // The panels' gadgets. AddCustomGui answers the gadget, null when the
    // host refuses it.
    void* AddCustomGui(Int32 id, Int32 plugin, const String& name, Int32 flags, Int32 min_w, Int32 min_h, const BaseContainer& settings)
    {
        return OrbakHost().DialogAddCustomGui(m_host, id, plugin, &name, flags, min_w, min_h, &settings);
    }
    Bool GroupBorderSpace(Int32 left, Int32 top, Int32 right, Int32 bottom)
    {
        return OrbakHost().DialogGroupBorderSpace(m_host, left, top, right, bottom);
    }
    Bool GroupWeightsLoad(Int32 id, const BaseContainer& weights) { return OrbakHost().DialogGroupWeightsLoad(m_host, id, &weights); }
    Bool AddSeparatorH(Int32 init_w, Int32 flags) { return OrbakHost().DialogAddSeparatorH(m_host, init_w, flags); }
    Bool AddStaticText(Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String& name, Int32 border)
    {
        return OrbakHost().DialogAddStaticText(m_host, id, flags, init_w, init_h, &name, border);
    }
    Bool Enable(Int32 id, Bool enabled) { return OrbakHost().DialogEnable(m_host, id, enabled); }
    Bool HideElement(Int32 id, Bool hidden) { return OrbakHost().DialogHideElement(m_host, id, hidden); }
    Bool LayoutChanged(Int32 id) { return OrbakHost().DialogLayoutChanged(m_host, id); }
    Bool LayoutFlushGroup(Int32 id) { return OrbakHost().DialogLayoutFlushGroup(m_host, id); }
    Bool GetString(Int32 id, String& out) const { return OrbakHost().DialogGetString(m_host, id, &out); }

    // Value gadgets. A Get that fails leaves out as it was.
    Bool AddCheckbox(Int32 id, Int32 flags, Int32 init_w, Int32 init_h, const String& name)
    {
        return OrbakHost().DialogAddCheckbox(m_host, id, flags, init_w, init_h, &name);
    }
    Bool AddEditNumberArrows(Int32 id, Int32 flags, Int32 init_w = 70, Int32 init_h = 0)
    {
        return OrbakHost().DialogAddEditNumberArrows(m_host, id, flags, init_w, init_h);
    }
    Bool SetBool(Int32 id, Bool value, Bool tristate = false) { return OrbakHost().DialogSetBool(m_host, id, value, tristate); }
    Bool GetBool(Int32 id, Bool& out) const { return OrbakHost().DialogGetBool(m_host, id, &out); }
    Bool SetInt32(Int32 id, Int32 value, Int32 min, Int32 max, Int32 step, Bool tristate, Int32 min2, Int32 max2)
    {
        return OrbakHost().DialogSetInt32(m_host, id, value, min, max, step, tristate, min2, max2);
    }
    Bool GetInt32(Int32 id, Int32& out) const { return OrbakHost().DialogGetInt32(m_host, id, &out); }
    Bool SetFloat(Int32 id, Float value, Float min, Float max, Float step, Int32 format, Float min2, Float max2, Bool quadscale,
                  Bool tristate)
    {
        return OrbakHost().DialogSetFloat(m_host, id, value, min, max, step, format, min2, max2, quadscale, tristate);
    }
    Bool GetFloat(Int32 id, Float& out) const { return OrbakHost().DialogGetFloat(m_host, id, &out); }

    // Combo boxes: the entries are the gadget's children, chosen by sub id.
    Bool AddComboBox(Int32 id, Int32 flags, Int32 init_w = 0, Int32 init_h = 0, Bool special_align = false, Bool allow_filtering = false)
    {
        return OrbakHost().DialogAddComboBox(m_host, id, flags, init_w, init_h, special_align, allow_filtering);
    }
    Bool AddChild(Int32 id, Int32 sub_id, const String& text) { return OrbakHost().DialogAddChild(m_host, id, sub_id, &text); }
    Bool FreeChildren(Int32 id) { return OrbakHost().DialogFreeChildren(m_host, id); }

    // User areas (UserArea.h): a gadget, and the module's area attached to it.
    Bool AddUserArea(Int32 id, Int32 flags, Int32 init_w = 0, Int32 init_h = 0);
    Bool AttachUserArea(GeUserArea& area, Int32 id, Int32 flags);

protected:
    void* m_host;
};

class GeModalDialog : public GeDialog {
public:
    // Runs the dialog until it closes; true when it closed with Ok.
    Bool Open(Int32 x = -1, Int32 y = -1, Int32 w = 0, Int32 h = 0, Bool resizable = false)
    {
        return OrbakHost().DialogOpen(m_host, x, y, w, h, resizable);
    }
};

// A dialog the host shows inside one of its own managers (a tool's attribute
// page); made through the host's allocator, freed by the host.
class SubDialog : public GeDialog {
public:
    static void* operator new(std::size_t size) noexcept { return OrbakHost().Alloc(static_cast<Int64>(size)); }
    static void operator delete(void* block) { OrbakHost().Free(block); }

    // A message of the dialog's manager; result takes what the dialog answers.
    virtual Int32 Message(const BaseContainer& /*msg*/, BaseContainer& /*result*/) { return 0; }
};

// The description of a node's parameters that the host asks a node to fill.
class Description {
public:
    Description() = delete;
    ~Description() = delete;
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;

    // The host's own description of the type id.
    Bool LoadDescription(Int32 id) { return OrbakHost().LoadDescription(this, id); }
    // The one id the host asks for, null when it asks for all.
    const DescID* GetSingleDescID() { return OrbakHost().DescriptionGetSingleDescID(this); }
    // Adds or replaces the element id with its settings under group.
    Bool SetParameter(const DescID& id, const BaseContainer& settings, const DescID& group)
    {
        return OrbakHost().DescriptionSetParameter(this, &id, &settings, &group);
    }
};
