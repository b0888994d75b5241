// WndGx: the window of the GUI toolkit, a GCell owning exactly one child, its
// UiRoot, under which the boxes form a tree. The window keeps a queue of
// window events under a recursive mutex and drives everything once a frame:
// Frame dispatches the queue, advances the root's timer, keeps the window at
// least as large as the root's minimum, lays the tree out and draws it.
//
// What depends on the platform (size, position, cursors, clipboard, closing)
// is virtual; SfWndGx is the software window. The clipboard gate reaches the
// window registered in the gate table under the disk-gate key "window.orbak".
// The window is marked changed when built, so its first frame lays out.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "system/Thread/RecursiveMutex.h"
#include "system/WndGx/WndEvent.h"

class DragDropGate;
class FontGx;
class UiRoot;
class UiTimer;

class WndGx : public GCell {
    CELL_HEAD_CLASS_ABSTRACT(WndGx, GCell)

    WndGx();
    ~WndGx() override;

    void Frame() override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    // UiRoot only.
    bool IsChildValid(std::uint64_t key) const override;

    // Position, size and name of a stored window read back.
    virtual bool Init(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool flag,
                      const char* name) = 0;
    // The owner is about to delete the window.
    virtual void Close() = 0;
    virtual void EndDraw() = 0;
    virtual void SetSize(std::int32_t width, std::int32_t height) = 0;
    virtual void SetBox(const BBox2D<int>& box) = 0;
    virtual void SetCursorArrow() = 0;
    virtual void SetCursorSizingHorizontal() = 0;
    virtual void SetCursorSizingVertical() = 0;
    // Shows a dragged box's title at the cursor.
    virtual void SetCursorText(const char* text, FontGx& font) = 0;
    virtual void BeginDraw() = 0;
    // Fills the queue from the platform.
    virtual void PollEvents() = 0;
    // Puts the text on the platform clipboard; false when it was not taken.
    virtual bool WriteClipboard(const DynamicString<char>& text) = 0;
    // The clipboard's text, empty when the clipboard holds none.
    virtual void ReadClipboard(DynamicString<char>& text) = 0;
    virtual void SetNeedClose() = 0;
    virtual void GetSize(std::int32_t& width, std::int32_t& height) const = 0;
    virtual void GetPos(std::int32_t& x, std::int32_t& y) const = 0;
    virtual void GetBox(BBox2D<int>& box) const = 0;
    virtual DynamicString<char> Name() const = 0;

    // The toolkit's platform layer at start-up and shut-down: this platform
    // needs nothing set up, so it answers true and does nothing.
    static bool StartUp() { return true; }
    static void ShutDown() {}
    // The window registered under "window.orbak"; stops when there is none.
    static WndGx& WndM();
    // The toolkit's drag-and-drop gate: one for the process, since every
    // gate works on the one exchange file.
    static DragDropGate& DragDropGateM();

    UiRoot& UiRootM();
    // Queues ev (owned from now); the one way an event reaches the window.
    void AddEvent(WndEvent* ev);
    void Draw();
    void SizeChanged();
    void DispatchEvent(const WndEvent& ev);
    void ProcessTimers(UiTimer& timer);

    RecursiveMutexStorage m_mutex;
    Container<WndEvent> m_events;

private:
    // Frame's and Draw's check of the one child.
    void CheckRoot() const;
    // Hands every cell connected to timer one step of its last delta.
    void SendTimeStep(UiTimer& timer);
};
