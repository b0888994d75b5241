#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

// The link goes first, then BTag's members.
ExTag::~ExTag() = default;

void ExTag::Copy(const Cell& src)
{
    BTag::Copy(src);
    ASRT(Cell::IsInherited(src.CellSKey(),0x716f4f99fae300aa));
    m_name.SetString(static_cast<const ExTag&>(src).m_name);
}

void ExTag::SetDirt()
{
    if (m_owner != nullptr)
        m_owner->SetDirt();
    if (HasConnections())
        m_synapser->SetDirtConnectedCells();
}

bool ExTag::operator==(const Cell&) const
{
    ASRT("Cannot compare!" && false);
    return false;
}

bool ExTag::Import(MemBlockReader&, double)
{
    ASRT("NumPanel Import Error!" && false);
    return false;
}

bool ExTag::Export(MemBlockWriter&) const
{
    ASRT("NumPanel Export Error!" && false);
    return false;
}

void ExTag::SetTag(Tag& tag)
{
    ASRT(ex_tag.IsEmpty());
    ex_tag = &tag;
    tag.SynapserM().AddAndShrink(ThisSMM());
}

void ExTag::ReleaseTag()
{
    if (!ex_tag.IsObj())
        return;
    ex_tag.ObjM().SynapserM().Disconnect(ThisSM());
    ex_tag.Release();
}
