// DistCell: a DblCell holding a length in document units. It meets the rest
// of the world in metres: Set takes metres, and every cell stream carries
// metres, so stored objects and presets keep their physical size whatever
// the document's unit. The master scale (metres per document unit) is read
// at each conversion. Copy, comparison and messages are DblCell's and work
// on the document-unit value unchanged.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class DistCell : public DblCell {
    CELL_HEAD_CLASS(DistCell, DblCell)

    // 8 bytes, the length in metres; false, with the value unchanged, when
    // fewer remain. The version does not change the bytes.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // length in metres; code holding document units writes m_value itself.
    void Set(double length) override;
};
