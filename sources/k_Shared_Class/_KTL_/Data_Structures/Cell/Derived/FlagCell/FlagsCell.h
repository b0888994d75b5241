// Flag cells: a set of independent on/off flags as the bits of one 32-bit
// word, as the value cell of a tag. Each set is a class of its own ("fc_"
// plus its name) below the abstract FlagsCell, so a tag holding one is typed
// by the set's key. Bit k set means flag k is on; a cell built by key holds 0.
// The bits are named by the code that uses them, and every pattern is valid.
// Stream bytes are the word as 4 little-endian bytes. The cell has no change
// mark: the tag holding it carries it.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"

class FlagsCell : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(FlagsCell, Cell)

    FlagsCell() = default;
    explicit FlagsCell(std::uint32_t flags) : m_flags(flags) {}

    // The source is a flag cell of this class.
    void Copy(const Cell& old) override;

    // A failed read leaves the bits as they were.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    virtual std::uint32_t Get() const { return m_flags; }
    // Tests and sets bits in place.
    virtual std::uint32_t& GetM() { return m_flags; }

    std::uint32_t m_flags = 0;
};

#define FLAGS_CELL_CLASS(Cls)                                    \
    class Cls : public FlagsCell {                               \
        CELL_HEAD_CLASS(Cls, FlagsCell)                          \
        Cls() = default;                                         \
        explicit Cls(std::uint32_t flags) : FlagsCell(flags) {}  \
    }

FLAGS_CELL_CLASS(fc_UiButtMode);  // the mode bits of the toolkit's button
FLAGS_CELL_CLASS(fc_UiEditStyle); // the style of the text edit control; no bit has a meaning yet
