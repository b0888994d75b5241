// ShinglesPresetCell: the sixteen layout parameters of a shingles roof, the
// value of a shingles object's tag "Param": two switches, then the overlaps,
// overhangs and offsets of the rows, the ridge, the slope ends and the
// barges, a drift and the inner offset. Lengths are DistCells; "DriftX" is a
// plain fraction that only the panel bounds to 0 .. 1. A preset record
// carries the same values as a flag word (bit 0 Scaling, bit 1 OverlayYFix)
// and fourteen reals in block order (ShinglesPreset::CopyToLegacy).
//
// The tag names, their order and value classes are the stored format of
// shingles objects and the panel's paths.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ShinglesPresetCell : public HCell {
    CELL_HEAD_CLASS(ShinglesPresetCell, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(972, Base, Scaling, BoolCell, false, false)
    TAG_VALUE(973, 972, OverlayYFix, BoolCell, false, false)
    TAG_VALUE(974, 973, OverlayX, DistCell, 0.0, 0.0)
    TAG_VALUE(975, 974, DriftX, DblCell, 0.0, 0.0)
    TAG_VALUE(976, 975, OverhangX, DistCell, 0.0, 0.0)
    TAG_VALUE(977, 976, OverlayY, DistCell, 0.0, 0.0)
    TAG_VALUE(978, 977, OverhangY, DistCell, 0.0, 0.0)
    TAG_VALUE(979, 978, OverlayTop, DistCell, 0.0, 0.0)
    TAG_VALUE(980, 979, OverhangTop, DistCell, 0.0, 0.0)
    TAG_VALUE(981, 980, OffsetTop, DistCell, 0.0, 0.0)
    TAG_VALUE(982, 981, OverlaySlope, DistCell, 0.0, 0.0)
    TAG_VALUE(983, 982, OffsetSlope, DistCell, 0.0, 0.0)
    TAG_VALUE(984, 983, OverlayBarge, DistCell, 0.0, 0.0)
    TAG_VALUE(985, 984, OverhangBarge, DistCell, 0.0, 0.0)
    TAG_VALUE(986, 985, OffsetBarge, DistCell, 0.0, 0.0)
    TAG_VALUE(987, 986, InnerOffset, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(987)

    ShinglesPresetCell() { AllocTags(); }
    ShinglesPresetCell(const ShinglesPresetCell&) = delete;
    ShinglesPresetCell& operator=(const ShinglesPresetCell&) = delete;
    ~ShinglesPresetCell() override = default;

    // The fourteen reals in block order, from "OverlayX" (index 2) on: the
    // cell of tag 2 + i.
    static constexpr int kReals = 14;
    double Real(int i) const;
    // Marks the tag changed.
    DblCell& RealDirt(int i);

private:
    const Tag& RealTag(int i) const;
};
