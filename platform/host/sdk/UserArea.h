// User areas, the custom GUIs that show custom data types in descriptions,
// and the tri-state values they exchange with the host. A user area is the
// module's own class: the host keeps a record of it, calls its virtuals to
// size, draw and feed it, and keeps what it last blitted.
#pragma once

#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/Registration.h"

// Input and action entries of the messages user areas and GUIs get.
enum : Int32 {
    BFM_INPUT_DEVICE = 1768973430,
    BFM_INPUT_MOUSE = 1836021107,
    BFM_INPUT_KEYBOARD = 1801812322,
    BFM_ACTION_ID = 1835362660,
    BFM_ACTION_VALUE = 1835365985,
};

// Plug-in type of a custom GUI for FindPlugin.
constexpr Int32 PLUGINTYPE_CUSTOMGUI = 1000;

class GeUserArea {
public:
    GeUserArea() : m_area(OrbakHost().UserAreaAlloc(this)) {}
    virtual ~GeUserArea() { OrbakHost().UserAreaFree(m_area); }
    GeUserArea(const GeUserArea&) = delete;
    GeUserArea& operator=(const GeUserArea&) = delete;

    virtual Bool Init() { return true; }
    virtual Bool InitValues() { return true; }
    virtual Bool GetMinSize(Int32& /*w*/, Int32& /*h*/) { return false; }
    virtual void DrawMsg(Int32 /*x1*/, Int32 /*y1*/, Int32 /*x2*/, Int32 /*y2*/, const BaseContainer& /*msg*/) {}
    // True when the area took the input.
    virtual Bool InputEvent(const BaseContainer& /*msg*/) { return false; }

    void OffScreenOn() { OrbakHost().UserAreaOffScreenOn(m_area); }
    void DrawSetPen(const Vector& colour) { OrbakHost().UserAreaDrawSetPen(m_area, &colour); }
    void DrawRectangle(Int32 x1, Int32 y1, Int32 x2, Int32 y2) { OrbakHost().UserAreaDrawRectangle(m_area, x1, y1, x2, y2); }
    // The bitmap's rectangle (wx, wy, ww, wh) onto the area's (x, y, w, h).
    void DrawBitmap(const BaseBitmap* bitmap, Int32 wx, Int32 wy, Int32 ww, Int32 wh, Int32 x, Int32 y, Int32 w, Int32 h, Int32 mode)
    {
        OrbakHost().UserAreaDrawBitmap(m_area, bitmap, wx, wy, ww, wh, x, y, w, h, mode);
    }
    void Redraw(Bool threaded = false) { OrbakHost().UserAreaRedraw(m_area, threaded); }

    void* AreaHandle() const { return m_area; }

private:
    void* m_area;
};

inline Bool GeDialog::AddUserArea(Int32 id, Int32 flags, Int32 init_w, Int32 init_h)
{
    return OrbakHost().DialogAddUserArea(m_host, id, flags, init_w, init_h);
}

inline Bool GeDialog::AttachUserArea(GeUserArea& area, Int32 id, Int32 flags)
{
    return OrbakHost().DialogAttachUserArea(m_host, area.AreaHandle(), id, flags);
}

// One value, or several that differ.
template <class T>
class TriState {
public:
    void Add(const T& value)
    {
        if (m_count == 0)
            m_value = value;
        else if (!(value == m_value))
            m_tri = true;
        m_count++;
    }
    const T& GetValue() const { return m_value; }
    Bool GetTri() const { return m_tri; }
    Int32 GetCount() const { return m_count; }

private:
    T m_value{};
    Bool m_tri = false;
    Int32 m_count = 0;
};

// A custom GUI: a sub-dialog the host lays out for one description element.
class iCustomGui : public SubDialog {
public:
    iCustomGui(const BaseContainer& settings, BasePlugin* plugin) : m_settings(settings), m_plugin(plugin) {}

    virtual Bool SetData(const TriState<GeData>& /*data*/) { return false; }
    virtual TriState<GeData> GetData() { return TriState<GeData>(); }

    // The id of the element the GUI shows.
    Int32 GetId() const { return OrbakHost().DialogGetId(m_host); }
    // An action for the dialog that holds the GUI.
    Bool SendParentMessage(const BaseContainer& msg) { return OrbakHost().DialogSendParentMessage(m_host, &msg); }
    // The host's handle of the GUI's dialog.
    void* DialogHandle() const { return m_host; }

protected:
    BaseContainer m_settings;
    BasePlugin* m_plugin;
};

inline BasePlugin* CustomGuiData::GetPlugin()
{
    return FindPlugin(GetId(), PLUGINTYPE_CUSTOMGUI);
}
