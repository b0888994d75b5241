#include "system/Gates/DragDropGate.h"

#include <memory>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/GateFile.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/GateKey.h"
#include "system/SysIO.h"

DragDropGate::~DragDropGate()
{
    Close();
}

// Cell's copy check, made by a drag-and-drop key of its own.
void DragDropGate::Copy(const GateKey& key)
{
    DragDropGateKey own;
    own.Copy(key);
}

bool DragDropGate::Open(int mode)
{
    if (IsOpen())
        ASRT(false);
    Path<char> path;
    SysIO::GetPluginDataFolder(GetSysIO(), path, false);
    path.AddPath(DynamicString<char>("drag_drop.orbak"));
    // The exchange file goes only into a data folder that exists.
    m_file = std::fopen(path.String(), mode == 1 ? "wb" : "rb");
    if (m_file == nullptr)
        return false;
    m_mode = mode;
    return true;
}

bool DragDropGate::Close()
{
    if (!IsOpen())
        return true;
    return CloseGateFile(m_file, m_mode);
}

bool DragDropGate::Write(const void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 1)
        ASRT(false);
    return WriteGateFile(m_file, data, size);
}

bool DragDropGate::Read(void* data, std::uint64_t size)
{
    if (!IsOpen())
        ASRT(false);
    if (m_mode != 0)
        ASRT(false);
    return ReadGateFile(m_file, data, size);
}

const GateKey& DragDropGate::Key() const
{
    return s_dragdropgatekey;
}

namespace {

// The list of a cell: an HCell goes with its hierarchy under a GCell root.
bool ExportCell(const Cell& cell, Container<Chunk>& list)
{
    if (!Cell::IsInherited(cell.CellSKey(), CellKey::HCell)) {
        Chunk* chunk = new Chunk(cell.CellSKey(), 0);
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, chunk, 1);
        MemBlockWriter writer(chunk->m_data);
        return cell.Export(writer);
    }
    // The root registers under the drag-and-drop key and takes its entry out
    // again when it goes. Where a lasting drag-and-drop cell holds the key
    // already, an unregistered root writes the same chunks.
    std::unique_ptr<GCell> root(s_gcelltable.FindP(s_dragdropgatekey) == nullptr ? new GCell(s_dragdropgatekey)
                                                                                : new GCell());
    root->ConnectAdd(HCell::CloneHierarchy(static_cast<const HCell&>(cell)));
    return ExportHierarchyChunks(*root, list);
}

// Leaves cell in result, deleting what result held. A master offers no
// replacement: destroyed, it deletes its plain cell and leaves its slaves
// empty, and a new one in its place takes the cell.
void PutCell(SMaster<Cell>& result, Cell* cell)
{
    std::destroy_at(&result);
    std::construct_at(&result);
    result.MoveObjM(cell);
}

} // namespace

bool DragDropGate::WriteCell(VirtualGate& gate, const Cell& cell)
{
    // A class chain that misses HCell would write a hierarchy as one cell.
    if (!Cell::IsInherited(cell.CellSKey(), CellKey::HCell))
        ASRT(dynamic_cast<const HCell*>(&cell) == __null);
    Container<Chunk> list;
    if (!ExportCell(cell, list)) {
        // An empty exchange file: a drop must not find the previous drag.
        if (gate.IsOpen() || gate.Open(1))
            gate.Close();
        return false;
    }
    bool success = WriteChunks(gate, list);
    return gate.Close() && success;
}

bool DragDropGate::ReadCell(VirtualGate& gate, SMaster<Cell>& result)
{
    Container<Chunk> list;
    if (!ReadChunks(gate, list) || list.Count() != 1)
        return false;
    const Chunk& chunk = list.Get(0);
    // A drop never carries a tool, and a utility made with no live options
    // stops in its making: its key is refused before.
    if (IsInheritedKnown(chunk.m_skey, CellKey::Util))
        return false;
    std::unique_ptr<Cell> cell(Cell::CreateFromStream(chunk.m_skey));
    if (cell == nullptr || cell->IsThisSM())
        return false;
    MemBlockReader reader(chunk.m_data);
    if (!cell->Import(reader, kCellStreamVersion))
        return false;
    PutCell(result, cell.release());
    return true;
}
