// UiInt32Cell: the small value cells of the toolkit's controls that hold one
// signed 32-bit value, -1 when made, streamed as its 4 raw bytes. Not a
// class of its own: each derived cell names itself with Cell as its parent.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"

class UiInt32Cell : public Cell {
public:
    UiInt32Cell() = default;
    explicit UiInt32Cell(std::int32_t v) : m_value(v) {}
    ~UiInt32Cell() override;

    // From a cell of the same class.
    void Copy(const Cell& old) override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    std::int32_t m_value = -1;
};
