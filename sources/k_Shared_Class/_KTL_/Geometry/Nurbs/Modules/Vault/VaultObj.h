// VaultObj: the snapshot of one NURBS edit. It owns a copy of the editor's
// option cell, the selection (or the editor's data cell), a copy of the
// source object and a copy of the result, and keeps the editor's class key,
// the option's and the selection's class keys and the tolerance.
//
// Own bytes in a cell stream, 36 in all: int32 (0 in every vault made by an
// editor), double tolerance, then the editor, option and selection keys as
// uint64. The owned cells and the path are not streamed: a vault read back
// holds the keys and the tolerance only.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class VaultObj : public Cell {
    CELL_HEAD_CLASS(VaultObj, Cell)

    VaultObj() = default;
    // Takes ownership of every cell it is given; opt and sel must be given.
    VaultObj(std::uint64_t edit_skey, Cell* opt, Cell* sel, Cell* src, Cell* res, double thresh);
    VaultObj(const VaultObj&) = delete;
    VaultObj& operator=(const VaultObj&) = delete;
    // The members go last declared first: the fifth cell, the result, the
    // source, the selection, the option, then the path.
    ~VaultObj() override;

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    void MoveOpt(Cell* opt);
    void MoveSel(Cell* sel);

    std::int32_t m_reserved = 0;
    double m_thresh = 0;
    std::uint64_t m_edit_skey = 0;
    std::uint64_t m_opt_skey = 0;
    std::uint64_t m_sel_skey = 0;
    Path<char> m_path;
    SObject<Cell> m_opt;
    SObject<Cell> m_sel;
    SObject<Cell> m_src;
    SObject<Cell> m_res;
    // Nothing fills it; it goes with the vault.
    SObject<Cell> m_extra;
};
