// C4dPlatfChoiceTool: the main choice tool (host tool 1037972), through which
// every plug-in object is created and edited in the views. It holds no
// geometry: it picks the scene's focus choice after the host's selection,
// creates the host object of a new focus on its first left press, and runs
// each left press as one press, the moves that moved and one release through
// C4dObject::MouseEvent. A utility focus is handed to the utility's own tool.
//
// Its one member is the selection Message saw last. The constructor makes
// the process's options cell anew.
#pragma once

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PluginData.h"

class AtomArray;
class C4dObject;
class C4dScene;
class BaseObject;
template <class T>
class SSlave;

class C4dPlatfChoiceTool : public ToolData {
public:
    static constexpr Int32 kPluginId = 1037972;

    // A new options cell with its tags replaces the previous one (its
    // defaults are not applied).
    C4dPlatfChoiceTool();
    ~C4dPlatfChoiceTool() override;
    C4dPlatfChoiceTool(const C4dPlatfChoiceTool&) = delete;
    C4dPlatfChoiceTool& operator=(const C4dPlatfChoiceTool&) = delete;

    Bool InitTool(BaseDocument* doc, BaseContainer& data, BaseThread* bt) override;
    void FreeTool(BaseDocument* doc, BaseContainer& data) override;
    Bool MouseInput(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, EditorWindow* win, const BaseContainer& msg) override;
    Bool KeyboardInput(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, EditorWindow* win, const BaseContainer& msg) override;
    Int32 Draw(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, BaseDrawHelp* bh, BaseThread* bt, Int32 flags) override;
    SubDialog* AllocSubDialog(BaseContainer* bc) override;
    Bool GetCursorInfo(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, Float x, Float y, BaseContainer& bc) override;
    Int32 GetState(BaseDocument* doc) override;
    Bool Message(BaseDocument* doc, BaseContainer& data, Int32 type, void* t_data) override;

    // A new focus of the object's class, the object its choice (mode 1 just
    // created, 2 taken up); what C4dObject::BeginEdit answers.
    static bool BeginEditObj(BaseDocument* doc, C4dScene& scene, const SSlave<C4dObject>& obj, int mode, BaseObject* op);
    // Ends the edit of a live object choice; other focuses stay as they are.
    static void EndEditFocusObj(BaseDocument* doc, C4dScene& scene);
    // Makes the document's active plug-in object the focus choice; false,
    // with the focus dropped, when none is active.
    static bool SyncFocusWithActiveObject(BaseDocument* doc, C4dScene& scene);

private:
    AtomArray* m_selection;
};

// The tool's attribute page: the "Choice:" list of the plug-in's entries in
// the menus, and the options panel below it.
class C4dPlatfChoiceToolDialog : public SubDialog {
public:
    static constexpr Int32 kComboId = 5003;

    ~C4dPlatfChoiceToolDialog() override;

    Bool CreateLayout() override;
    Bool InitValues() override { return true; }
    Bool Command(Int32 id, const BaseContainer& msg) override;
    Int32 Message(const BaseContainer& msg, BaseContainer& result) override;

    // -1 until the layout has the combo box.
    Int32 m_combo_id = -1;
};
