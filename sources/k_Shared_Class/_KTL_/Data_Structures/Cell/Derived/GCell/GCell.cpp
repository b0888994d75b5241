#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateKey.h"

GCell::GCell(const ::GateKey& gkey)
{
    ASRT("GCell with this key is already in GCellTable!" && s_gcelltable.FindP(gkey) == nullptr);

    Cell* gate = Cell::Create(gkey.GateCellSKey());
    ASRT("Invalid gate key or gate has invalid Create() function!" && gate != nullptr && gate->IsInherited(CellKey::VirtualGate));
    m_gate.MoveObj(static_cast<VirtualGate*>(gate));
    m_gate.ObjM().Copy(gkey);

    // A key class without Create leaves the copy empty; hashing it for the
    // insertion then stops.
    Cell* key_copy = Cell::Create(gkey.CellSKey());
    if (key_copy != nullptr)
        key_copy->Copy(gkey);
    GCellTableItem* item = new GCellTableItem;
    item->m_first.MoveObj(static_cast<const ::GateKey*>(key_copy));
    item->m_second.MoveObj(this);
    bool success = s_gcelltable.Move(item, 1);
    ASRT(success);
}

// The gate goes with the members, before the HCell part.
GCell::~GCell()
{
    if (m_gate.IsObj())
        s_gcelltable.ExcludeCell(m_gate.Obj().Key(), *this);
}

void GCell::SetDirt()
{
    if (m_gate.IsObj())
        m_gate.ObjM().SetDirt();
    HCell::SetDirt();
}

VirtualGate* GCell::Gate()
{
    return m_gate.IsObj() ? &m_gate.ObjM() : nullptr;
}

const ::GateKey& GCell::GateKey() const
{
    return m_gate.Obj().Key();
}

void GCell::Frame() {}
