#include "system/WndGx/WndGx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/GateKey.h"
#include "system/SysIO.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"

namespace {

// The assertions of Frame and Draw name the window's own child list.
struct ChildView {
    const HCell& cell;
    int ChildCount() const { return cell.ChildCount(); }
    const Cell& Child(int i) const { return cell.Child(i); }
};

// An event coordinate that truncates to an int: finite and inside the range.
bool IsPixel(float v)
{
    return std::isfinite(v) && v > -2147483648.0f && v < 2147483648.0f;
}

// A minimum size in whole pixels: truncated, held inside what a window box
// can take (a NaN takes nothing).
std::int32_t MinPixels(float v)
{
    if (!(v > 0))
        return 0;
    return v >= 2147483646.0f ? 2147483646 : std::int32_t(v);
}

} // namespace

WndGx::WndGx()
{
    CreateRecursiveMutex(m_mutex);
    SetDirt();
}

WndGx::~WndGx()
{
    LockRecursiveMutex(m_mutex);
    m_events.DeleteItems();
    UnlockRecursiveMutex(m_mutex);
    DestroyRecursiveMutex(m_mutex);
}

// The table hands out its entries read-only; the window in one is the
// caller's to use.
WndGx& WndGx::WndM()
{
    const HddGateKey key(Path<char>("window.orbak"));
    GCellTableItem* item = const_cast<GCellTableItem*>(s_gcelltable.FindP(key));
    ASRT("WndGx is not in GCellTable? .. or has different path!" && item != nullptr);
    SObject<GCell>& gate_owner = item->m_second;
    ASRT("WndGx is not in GCellTable?" && gate_owner.IsObj());
    ASRT("Duplicate key in GCellTable?" && gate_owner->CellSKey() == 0xe3e92fc1dca177d9);
    return static_cast<WndGx&>(gate_owner.ObjM());
}

DragDropGate& WndGx::DragDropGateM()
{
    static DragDropGate gate;
    return gate;
}

bool WndGx::IsChildValid(std::uint64_t key) const
{
    return key == CellKey::UiRoot;
}

void WndGx::CheckRoot() const
{
    const ChildView w{*this};
    ASRT(w.ChildCount() == 1);
    ASRT(w.Child(0).CellSKey() == 0x159d7c1a56051d5b);
}

UiRoot& WndGx::UiRootM()
{
    if (ChildCount() != 1)
        ASRT("Window not initialized properly!" && false);
    if (ChildM(0).CellSKey() != CellKey::UiRoot)
        ASRT("UiRoot is missing!" && false);
    return static_cast<UiRoot&>(ChildM(0));
}

void WndGx::AddEvent(WndEvent* ev)
{
    LockRecursiveMutex(m_mutex);
    m_events.m_array = MoveItemToCont(m_events.m_array, m_events.m_count, m_events.m_count_mem, ev, 4);
    UnlockRecursiveMutex(m_mutex);
}

void WndGx::Frame()
{
    CheckRoot();
    BeginDraw();
    PollEvents();
    UiRoot& root = UiRootM();
    LockRecursiveMutex(m_mutex);
    // The count is read again after each event: a handler may add events.
    for (int i = 0; i < m_events.Count(); i++)
        DispatchEvent(m_events.Get(i));
    m_events.DeleteItems();
    UnlockRecursiveMutex(m_mutex);
    ProcessTimers(root.m_timer);
    if (!IsDirt())
        return;

    const std::int32_t mw = MinPixels(root.m_min_size.x);
    const std::int32_t mh = MinPixels(root.m_min_size.y);
    std::int32_t w = 0, h = 0;
    GetSize(w, h);
    if (w < mw || h < mh) {
        BBox2D<int> box;
        GetBox(box);
        if (w < mw)
            box.max.x = std::int32_t(std::min<std::int64_t>(std::int64_t(mw) + box.min.x + 1, 2147483647));
        if (h < mh)
            box.max.y = std::int32_t(std::min<std::int64_t>(std::int64_t(mh) + box.min.y + 1, 2147483647));
        SetBox(box);
    }
    if (root.BoxTag().IsDirt()) {
        GetSize(w, h);
        FltBox2 box;
        box.min = Vec2<float>(0, 0);
        box.max = Vec2<float>(float(w), float(h));
        box.active = true;
        root.SetBox(box);
    }
    Refresh();
    Draw();
    GetSize(w, h);
    if (w < MinPixels(root.m_min_size.x) || h < MinPixels(root.m_min_size.y))
        SetDirt();
}

void WndGx::Draw()
{
    CheckRoot();
    BeginDraw();
    UiRootM().Draw();
    EndDraw();
}

void WndGx::SizeChanged()
{
    if (ChildCount() == 0)
        return;
    CheckRoot();
    std::int32_t w = 0, h = 0;
    GetSize(w, h);
    FltBox2 box;
    box.min = Vec2<float>(0, 0);
    box.max = Vec2<float>(float(w), float(h));
    box.active = true;
    UiRootM().SetBox(box);
}

void WndGx::DispatchEvent(const WndEvent& ev)
{
    UiRoot& root = UiRootM();
    const UiRoot::DispatchScope scope(root);
    root.ProcessWndEvent(ev);
    if (ev.Kind != 12)
        return;
    // A point that has no integer pixel is neither a relaunch nor inside.
    if (!IsPixel(ev.X) || !IsPixel(ev.Y))
        return;
    const int x = int(ev.X);
    const int y = int(ev.Y);
    if (ev.DropInside == 0) {
        SMaster<Cell> dropped;
        if (DragDropGate::ReadCell(DragDropGateM(), dropped) &&
            dropped.Obj().CellSKey() == WndGx_CreateNew_Msg::CellSKeyStat()) {
            std::int32_t px = 0, py = 0;
            GetPos(px, py);
            char args[64];
            std::snprintf(args, sizeof(args), "-drop -window_pos %d %d", int(std::int64_t(x) + px),
                          int(std::int64_t(y) + py));
            DynamicString<char> bundle;
            if (SysIO::GetAppBundlePath(bundle) && SysIO::OpenWithSystemCmd(bundle.String(), args))
                return;
        }
    }
    std::int32_t w = 0, h = 0;
    GetSize(w, h);
    if (0 <= x && x <= w && 0 <= y && y <= h) {
        DragDropGate& gate = DragDropGateM();
        if (gate.Open(1))
            gate.Close();
    }
}

void WndGx::ProcessTimers(UiTimer& timer)
{
    const std::int64_t now = static_cast<std::int64_t>(std::clock());
    timer.m_last_delta = float(now - timer.m_last_clock) / 1000000.0f;
    timer.m_last_clock = now;
    SendTimeStep(timer);
}

void WndGx::SendTimeStep(UiTimer& timer)
{
    UiBox_Process_TimeDelta_Act act;
    act.m_value = timer.m_last_delta;
    const UiRoot::DispatchScope scope(UiRootM());
    timer.ProcessingConnectedCells(act);
}

bool WndGx::Export(MemBlockWriter& writer) const
{
    std::int32_t v[4] = {0, 0, 0, 0};
    GetPos(v[0], v[1]);
    GetSize(v[2], v[3]);
    for (const std::int32_t& i : v)
        if (!writer.WriteNextRaw(&i, sizeof(i)))
            return false;
    return Name().Export(writer);
}

bool WndGx::Import(MemBlockReader& reader, double)
{
    std::int32_t v[4] = {0, 0, 0, 0};
    for (std::int32_t& i : v)
        if (!reader.ReadNext(i))
            return false;
    DynamicString<char> name;
    if (!name.Import(reader))
        return false;
    return Init(v[0], v[1], v[2], v[3], true, name.String());
}
