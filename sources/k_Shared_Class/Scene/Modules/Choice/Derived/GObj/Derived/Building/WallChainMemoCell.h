// WallChainMemoCell: what an opening keeps of its wall (WallChainMemo), as
// the value of a tag of the opening, so that the opening's record stores it
// with its other data: a save and a load, an undo and a redo give it back as
// the follow left it.
//
// Own bytes in a cell stream, little-endian and unpadded, every double as its
// eight bytes:
//   chain        int32 n, n points (x, y, z), uint8 closed, right, left,
//                int32 m (0 or n), m mitres (x, y, z)
//   frame        origin, i, j, k (x, y, z each)
//   memo         placed chain, placed frame, last chain, last frame, uint8
//                flags (1: gone, 2: no room)
// Import is all or nothing: a count beyond the bytes present, a mitre count
// that is neither 0 nor n, a value that is not finite or another flag leave
// the memo as it was.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"

class WallChainMemoCell : public Cell {
    CELL_HEAD_CLASS(WallChainMemoCell, Cell)

    void Copy(const Cell& old) override;
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    WallChainMemo m_value;
};
