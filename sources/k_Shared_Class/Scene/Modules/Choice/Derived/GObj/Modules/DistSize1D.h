// DistSize1D: a hierarchical cell holding one length, the tag "Dist" (a
// DistCell, 0 metres when made and by default). It proposes its length,
// written in the global options' display unit and decimals, as the name of
// a new preset.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class DistSize1D : public HCell {
    CELL_HEAD_CLASS(DistSize1D, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(148, Base, Dist, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(148)

    DistSize1D() { AllocTags(); }

    // Appends the length in metres as UnitName writes it, in the global
    // System and Digits; answers true.
    bool PresetName(DynamicString<char>& name) const override;
};
