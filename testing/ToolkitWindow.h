// A toolkit window run headless the way the host's user area runs it: a
// software window of a pixel size, its root with its draw objects, a render
// target with depth as the draw list's default target. Each redraw runs the
// frame, draws, and reads the pixels back with the rows reversed, as the
// host's bitmap takes them; the result can be saved as a PNG picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/RenderTargetGx.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/WndEvent.h"
#include "testing/TestPictures.h"

namespace orbak_testing {

// A window event of kind at window point (x, y).
inline WndEvent PointerEvent(std::int32_t kind, float x, float y, std::uint8_t drop_inside = 0)
{
    WndEvent ev;
    ev.Kind = kind;
    ev.X = x;
    ev.Y = y;
    ev.DropInside = drop_inside;
    return ev;
}

// An active box over (x0, y0)-(x1, y1).
inline FltBox2 ActiveBox(float x0, float y0, float x1, float y1)
{
    FltBox2 box;
    box.min = Vec2<float>(x0, y0);
    box.max = Vec2<float>(x1, y1);
    box.active = true;
    return box;
}

// A value cell with its own master, so that a control's query or message
// pair can follow it as its target.
template <class Base>
class SelfMastered : public Base {
public:
    SelfMastered() { thisSM.MoveObjM(this); }
    bool IsThisSM() const override { return true; }
    const SSlaveBase& ThisSM() const override { return thisSM; }
    SSlaveBase& ThisSMM() override { return thisSM; }
    const SSlaveBase* ThisSMP() const override { return &thisSM; }
    SSlaveBase* ThisSMMP() override { return &thisSM; }
    SMaster<SelfMastered> thisSM;
};

class ToolkitWindow {
public:
    explicit ToolkitWindow(int width = 120, int height = 120) : m_width(width), m_height(height)
    {
        m_window.SetPixelSize(width, height);
        UiRoot* root = new UiRoot();
        root->AllocGx();
        m_window.ConnectAdd(root);
        m_target.MoveObj(RenderTargetGx::New());
        m_target->Create(width, height, true);
        root->DrawList->SetDefaultTarget(SSlave<RenderTargetGx>(&m_target.ObjM()));
        m_window.SetSize(width, height);
    }
    ~ToolkitWindow() { m_window.Close(); }
    ToolkitWindow(const ToolkitWindow&) = delete;
    ToolkitWindow& operator=(const ToolkitWindow&) = delete;

    SfWndGx& Window() { return m_window; }
    UiRoot& Root() { return m_window.UiRootM(); }
    RenderTargetGx& Target() { return m_target.ObjM(); }

    // Frame, WndGx::Draw, ReadPixels; false when the pixels could not be read.
    bool Redraw()
    {
        m_window.Frame();
        m_window.Draw();
        std::vector<std::uint8_t> rows(size_t(m_width) * size_t(m_height) * 3);
        if (!Root().DrawList->ReadPixels(0, 0, m_width, m_height, rows.data(), 0))
            return false;
        const size_t stride = size_t(m_width) * 3;
        m_rgb.resize(rows.size());
        for (int r = 0; r < m_height; r++)
            std::copy_n(&rows[size_t(r) * stride], stride, &m_rgb[size_t(m_height - 1 - r) * stride]);
        return true;
    }

    // The last redraw's packed bytes, top row first.
    const std::vector<std::uint8_t>& Rgb() const { return m_rgb; }
    // The last redraw's pixel at window point (x, y), y upwards, as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const
    {
        const std::uint8_t* p = &m_rgb[(size_t(m_height - 1 - y) * size_t(m_width) + size_t(x)) * 3];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    void Save(const std::string& name) const { SavePictureRgb(name, m_rgb.data(), m_width, m_height); }

private:
    int m_width;
    int m_height;
    SfWndGx m_window;
    SObject<RenderTargetGx> m_target;
    std::vector<std::uint8_t> m_rgb;
};

}  // namespace orbak_testing
