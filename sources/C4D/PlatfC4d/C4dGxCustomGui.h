// Toolkit windows in host dialogs: the user area that shows one 120 x 120
// software window, the custom data type 1035305 and the custom GUI 1035304
// through which a description element shows such an area, and their
// registration.
//
// The areas are for display only: mouse input is taken and dropped, and the
// window works (timers, layout, drawing) only when the host asks the area to
// draw. Each draw reads the window back and copies it into the host bitmap
// bottom-up, since the toolkit's row 0 is the bottom row.
#pragma once

#include <memory>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/UserArea.h"

class Cell;
class RenderTargetGx;
class SfWndGx;

class C4dGxUserArea : public GeUserArea {
public:
    static constexpr Int32 c_Size = 120;
    static constexpr Int32 c_BufferSize = c_Size * c_Size * 3;

    C4dGxUserArea();
    ~C4dGxUserArea() override;

    Bool Init() override { return true; }
    Bool InitValues() override { return true; }
    Bool GetMinSize(Int32& w, Int32& h) override;
    void DrawMsg(Int32 x1, Int32 y1, Int32 x2, Int32 y2, const BaseContainer& msg) override;
    // The mouse is taken, every other device not; nothing is passed on.
    Bool InputEvent(const BaseContainer& msg) override;

    SfWndGx* WindowP() { return m_wnd.IsObj() ? &m_wnd.ObjM() : nullptr; }
    BaseBitmap* BitmapP() { return m_bitmap; }

    // The members, in this order.
    SObject<SfWndGx> m_wnd;
    SObject<RenderTargetGx> m_target;
    BaseBitmap* m_bitmap = nullptr;
    std::unique_ptr<unsigned char[]> m_buffer;
};

// The data type's value: it carries nothing.
class C4dGxCustomDataType : public CustomDataType {};

// The custom GUI of one element of data type 1035305: its own user area in a
// group; the preview control named by settings entry 101 gets the area's
// window when the layout is made, if it still lives then.
class C4dGxCustomGui : public iCustomGui {
public:
    C4dGxCustomGui(const BaseContainer& settings, BasePlugin* plugin);
    ~C4dGxCustomGui() override;

    Bool CreateLayout() override;
    Bool InitValues() override { return iCustomGui::InitValues(); }
    Bool Command(Int32 id, const BaseContainer& msg) override;
    Bool SetData(const TriState<GeData>& data) override;
    TriState<GeData> GetData() override;

    C4dGxUserArea& Area() { return m_area; }
    bool HasControl() const { return m_control.IsObj(); }

    // The members, in this order.
    C4dGxCustomDataType m_data;
    C4dGxUserArea m_area;
    SSlave<Cell> m_control;
};

// The host's handler of the data type 1035305.
class C4dGxCustomDataTypeClass : public CustomDataTypeClass {
public:
    Int32 GetId() override;
    CustomDataType* AllocData() override;
    void FreeData(CustomDataType* data) override;
    Bool CopyData(const CustomDataType* src, CustomDataType* dst, AliasTrans* trans) override;
    Int32 Compare(const CustomDataType* a, const CustomDataType* b) override;
    Bool WriteData(const CustomDataType* data, HyperFile* hf) override;
    Bool ReadData(CustomDataType* data, HyperFile* hf, Int32 level) override;
    const char* GetResourceSym() override;
    void GetDefaultProperties(BaseContainer& data) override;
};

// The host's factory of the custom GUI 1035304: Alloc answers the new GUI's
// dialog handle (null when the host has no memory), Free deletes the GUI
// given as its dialog.
class C4dGxCustomGuiData : public CustomGuiData {
public:
    Int32 GetId() override;
    void* Alloc(const BaseContainer& settings) override;
    void Free(void* dialog, void* gui) override;
    const char* GetResourceSym() override;
    Int32 GetResourceDataType(Int32*& table) override;
};

// Registers the data type, installs the library and registers the custom GUI,
// each only when the step before succeeded; false at the first refusal.
bool RegisterGxCustomGui();
