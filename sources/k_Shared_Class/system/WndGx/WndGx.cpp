#include "system/WndGx/WndGx.h"

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateKey.h"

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
