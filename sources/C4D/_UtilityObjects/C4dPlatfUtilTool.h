// C4dPlatfUtilTool: the host tool that runs one utility in the views. Each
// utility entry's C4dUtilObj_<X> derives from it and holds the utility while
// the tool is active. The tool holds no utility logic: the utility becomes
// the scene's focus choice (type 3) at the first left press, and each press,
// drag step that moved and release is one scene event followed by
// Scene::Modify; a completed drag saves the options, a cancelled one undoes
// the press.
//
// The tool is self-mastered, so its dialog's reference empties when the host
// destroys the tool; a dialog without a usable tool does only the host parts.
#pragma once

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PluginData.h"

class AtomArray;
class NumPanel;
class Util;

class C4dPlatfUtilTool : public ToolData {
public:
    C4dPlatfUtilTool();
    ~C4dPlatfUtilTool() override;
    C4dPlatfUtilTool(const C4dPlatfUtilTool&) = delete;
    C4dPlatfUtilTool& operator=(const C4dPlatfUtilTool&) = delete;

    Bool InitTool(BaseDocument* doc, BaseContainer& data, BaseThread* bt) override;
    void FreeTool(BaseDocument* doc, BaseContainer& data) override;
    Bool MouseInput(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, EditorWindow* win, const BaseContainer& msg) override;
    Bool KeyboardInput(BaseDocument* /*doc*/, BaseContainer& /*data*/, BaseDraw* /*bd*/, EditorWindow* /*win*/,
                       const BaseContainer& /*msg*/) override
    {
        return false;
    }
    Int32 Draw(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, BaseDrawHelp* bh, BaseThread* bt, Int32 flags) override;
    SubDialog* AllocSubDialog(BaseContainer* bc) override;
    Bool GetCursorInfo(BaseDocument* doc, BaseContainer& data, BaseDraw* bd, Float x, Float y, BaseContainer& bc) override;
    Int32 GetState(BaseDocument* doc) override;
    Bool Message(BaseDocument* doc, BaseContainer& data, Int32 type, void* t_data) override;

    bool IsThisSM() const { return true; }
    const SMaster<C4dPlatfUtilTool>* ThisSMP() const { return &m_this; }
    SMaster<C4dPlatfUtilTool>* ThisSMMP() { return &m_this; }
    const SMaster<C4dPlatfUtilTool>& ThisSM() const { return m_this; }
    SMaster<C4dPlatfUtilTool>& ThisSMM() { return m_this; }

    // The held utility and its panel; all but IsUtil and UtilP need one.
    virtual bool IsUtil() const = 0;
    virtual const NumPanel& Pan() const = 0;
    virtual NumPanel& PanM() = 0;
    virtual const Util& UtilC() const = 0;
    virtual Util& UtilM() = 0;
    virtual Util* UtilP() = 0;

    // The plug-in id of the held utility's entry.
    Int32 PluginId() const;

private:
    // Takes the document's selection as the one the utility works on: a
    // changed one ends the focus, so that the next press starts afresh;
    // true when it changed.
    bool FollowSelection(BaseDocument* doc);

    SMaster<C4dPlatfUtilTool> m_this;
    AtomArray* m_selection;
};

// The tool's attribute page: the utility's panel.
class C4dUtilObjDialog : public SubDialog {
public:
    explicit C4dUtilObjDialog(const SSlave<C4dPlatfUtilTool>& tool) : m_tool(tool) {}
    ~C4dUtilObjDialog() override;

    Bool CreateLayout() override;
    Bool InitValues() override { return true; }
    Bool Command(Int32 id, const BaseContainer& msg) override;
    Int32 Message(const BaseContainer& msg, BaseContainer& result) override;

private:
    // The tool, when it still lives and holds a utility.
    C4dPlatfUtilTool* Usable() const;

    SSlave<C4dPlatfUtilTool> m_tool;
};
