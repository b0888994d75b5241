// The drop reader on a gate whose chunk list was just read into list (after
// the one chunk the fuzz targets put there first): it answers false, leaving
// its result as it was, or true with a new cell of the single chunk's class.
// Anything else is a finding.
#pragma once

#include <cstdlib>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/DragDropGate.h"

inline void CheckReadCell(VirtualGate& gate, const Container<Chunk>& list)
{
    SMaster<Cell> result;
    IntCell* kept = new IntCell();
    kept->m_value = 12345;
    result.MoveObjM(kept);
    if (!DragDropGate::ReadCell(gate, result)) {
        if (result.ObjP() != kept || kept->m_value != 12345)
            std::abort();
    } else if (list.Count() != 2 || result.Obj().CellSKey() != list.Get(1).m_skey) {
        std::abort();
    }
}
