#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"

#include <cstdint>

#include "_KTL_/Lang/MemBlock.h"

void WinDoorView::Refresh()
{
    if (!IsDirt())
        return;
    if (OptITag().IsDirt()) {
        OptIRefr();
        // Only 0 and 1 name a library; anything else stored shows windows.
        IntCell& which = OptIM();
        if (which.m_value != 1)
            which.m_value = 0;
        SetPointer(which.m_value == 1 ? DoorOptTagM() : WinOptTagM());
        (void)PointerDirt();
    }
    LibView::Refresh();
}

void WinDoorView::LibDefault(Tag& tag, std::int32_t lib_type)
{
    LibOpt& opt = tag.CellTM<LibOpt>();
    opt.LTypeM().m_value = lib_type;
    tag.SetDirt();
    opt.SetDefault();
}

void WinDoorObj_Rot90::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_index = static_cast<const WinDoorObj_Rot90&>(old).m_index;
}

// Below -2 an Index is in its error state, on which every later use stops.
bool WinDoorObj_Rot90::Import(MemBlockReader& reader, double)
{
    std::int32_t value = -1;
    if (!reader.ReadNext(value) || value < -2)
        return false;
    m_index.Set(value);
    return true;
}

bool WinDoorObj_Rot90::Export(MemBlockWriter& writer) const
{
    const std::int32_t value = IndexValue(m_index);
    return writer.WriteNextRaw(&value, sizeof(value));
}
