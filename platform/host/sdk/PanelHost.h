// What the numeric panels use of the host beyond the dialog and description
// basics: a description's single id and its parameters, the settings
// defaults of a data type, the quick-tab gadget, and the document's single
// active object (host call 616).
#pragma once

#include "platform/host/sdk/HostTable.h"

// The settings a description element of data type starts from: empty for
// the built-in types, the registered custom type's own otherwise.
inline BaseContainer GetCustomDataTypeDefault(Int32 type)
{
    BaseContainer out;
    OrbakHost().GetCustomDataTypeDefault(type, &out);
    return out;
}

// The quick-tab bar a dialog's AddCustomGui makes for plug-in 1000495.
class QuickTabCustomGui {
public:
    QuickTabCustomGui() = delete;
    ~QuickTabCustomGui() = delete;
    QuickTabCustomGui(const QuickTabCustomGui&) = delete;
    QuickTabCustomGui& operator=(const QuickTabCustomGui&) = delete;

    Bool Select(Int32 id, Bool selected) { return OrbakHost().QuickTabSelect(this, id, selected); }
    Bool AppendString(Int32 id, const String& text, Bool selected) { return OrbakHost().QuickTabAppendString(this, id, &text, selected); }
    Bool IsSelected(Int32 id) { return OrbakHost().QuickTabIsSelected(this, id); }
};

constexpr Int32 CUSTOMGUI_QUICKTAB = 1000495;

// The document's one active object, or null; several is set when more than
// one is active (then the answer is null).
inline BaseObject* DocumentSingleActiveObject(BaseDocument* doc, Bool* several)
{
    return OrbakHost().DocumentCall616(doc, nullptr, several);
}

// The description messages a node's Message gets, and their data.
enum : Int32 {
    MSG_DESCRIPTION_CHECKUPDATE = 16,
    MSG_DESCRIPTION_COMMAND = 18,
    MSG_DESCRIPTION_POSTSETPARAMETER = 19,
    // A description change is over; no data.
    MSG_DESCRIPTION_USERINTERACTION_END = 31,
};

// 16: a parameter is about to change.
struct DescriptionCheckUpdate {
    BaseDocument* doc = nullptr;
    const DescID* descid = nullptr;
    Int32 drawflags = 0;
};

// 18: a button of the description was pressed.
struct DescriptionCommand {
    DescID id;
};

// 19: a parameter was set.
struct DescriptionPostSetValue {
    const DescID* descid = nullptr;
    Bool user_interaction = false;
};

// The views are redrawn after the host has evaluated the active document.
inline void DrawViews(Int32 flags, Int32 /*bs*/) { OrbakHost().DrawViews(flags); }
