// BTag: the base of every tag, a named entry of an HCell's tag block.
//
// A tag embeds its own master, so other cells can follow it (a tag's
// Synapser connects tags to tags, an ExTag links to a Tag). Its owner is the
// HCell whose block holds it, fixed at creation and never owned by the tag.
// The Synapser is the tag's own, made by whoever connects the first cell.
#pragma once

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class HCell;

class BTag : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(BTag, Cell)

    BTag(const char* name, HCell* owner);
    BTag(const BTag&) = delete;
    BTag& operator=(const BTag&) = delete;
    ~BTag() override;

    bool IsThisSM() const override { return true; }
    const SMaster<BTag>& ThisSM() const override { return thisSM; }
    SMaster<BTag>& ThisSMM() override { return thisSM; }
    const SMaster<BTag>* ThisSMP() const override { return &thisSM; }
    SMaster<BTag>* ThisSMMP() override { return &thisSM; }

    virtual bool IsTag() const { return false; }
    virtual bool IsExTag() const { return false; }

    const DynamicString<char>& Name() const { return m_name; }
    const HCell* Owner() const { return m_owner; }
    HCell* OwnerM() { return m_owner; }

    // Null while nothing was ever connected.
    const Synapser* SynapserP() const { return m_synapser.IsObj() ? &*m_synapser : nullptr; }
    // Made on first use.
    Synapser& SynapserM();
    bool HasConnections() const { return m_synapser.IsObj() && m_synapser->Count() > 0; }

protected:
    SMaster<BTag> thisSM;
    HCell* m_owner;
    DynamicString<char> m_name;
    SObject<Synapser> m_synapser;
};
