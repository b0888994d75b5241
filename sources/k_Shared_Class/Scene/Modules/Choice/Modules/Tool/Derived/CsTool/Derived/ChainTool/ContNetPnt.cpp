#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ContNetPnt.h"

#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"

void ContNetPnt::Copy(const Cell& old)
{
    HCell::Copy(old);
    const Container<NetPnt>& src = static_cast<const ContNetPnt&>(old).m_pnts;
    Container<NetPnt> copies;
    ContCellList::Restart(copies, src.Count());
    for (int i = 0; i < src.Count(); i++) {
        const NetPnt* entry = src.GetP(i);
        NetPnt* copy = nullptr;
        if (entry != nullptr) {
            // By key, so that a point of a derived class stays one.
            copy = static_cast<NetPnt*>(Cell::Create(entry->CellSKey()));
            copy->Copy(*entry);
        }
        ContCellList::Append(copies, copy);
    }
    ContCellList::TakeOver(m_pnts, copies);
    for (int i = 0; i < m_pnts.Count(); i++)
        if (NetPnt* pnt = m_pnts.GetMP(i))
            pnt->ConnectParent(SSlave<Cell>(this));
    SetDirtRecur();
}

void ContNetPnt::SetDirtRecur()
{
    HCell::SetDirtRecur();
    for (int i = 0; i < m_pnts.Count(); i++)
        if (NetPnt* pnt = m_pnts.GetMP(i))
            pnt->SetDirtRecur();
}

void ContNetPnt::Refresh()
{
    HCell::Refresh();
    for (int i = 0; i < m_pnts.Count(); i++)
        if (NetPnt* pnt = m_pnts.GetMP(i))
            pnt->Refresh();
}

bool ContNetPnt::Import(MemBlockReader& reader, double version)
{
    return ContCellList::ImportList(m_pnts, reader, [&](NetPnt& pnt) { return pnt.Import(reader, version); });
}

bool ContNetPnt::Export(MemBlockWriter& writer) const
{
    return ContCellList::ExportList(m_pnts, writer, [&](const NetPnt& pnt) { return pnt.Export(writer); });
}
