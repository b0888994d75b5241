// The option groups of the modify utilities and of the analysis facility.
//
// ModifyOpt: what the move, rotate, scale and mirror utilities show and do;
// the drag settings and ScaleShowRatio are held, stored and reset only.
// VaultOpt: four settings that no operation reads; its default steps write
// nothing, so only a fresh tree gives them their initial values.
//
// Neither class is registered: each is built only by the tree that holds it,
// never by key; the cell table knows both for ancestry walks alone.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ModifyOpt : public HCell {
    CELL_HEAD_CLASS(ModifyOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(693, Base, DragMode, ec_SelMode, 0, 0)
    TAG_VALUE(694, 693, DragRefine, ec_DragRefine, 1, 1)
    TAG_VALUE(695, 694, DragCtrl, ec_DragCtrl, 0, 0)
    TAG_VALUE(696, 695, DragShowDim, IntCell, 0, 0)
    // Non-zero: the move utility shows the moved distance.
    TAG_VALUE(697, 696, MoveShowDist, IntCell, 1, 1)
    // Non-zero: the rotate utility shows the angle.
    TAG_VALUE(698, 697, RotShowAng, IntCell, 1, 1)
    TAG_VALUE(699, 698, ScaleType, ec_ScaleType, 0, 0)
    TAG_VALUE(700, 699, ScaleShowRatio, IntCell, 0, 0)
    // Non-zero: the scale utility shows the distances.
    TAG_VALUE(701, 700, ScaleShowDist, IntCell, 1, 1)
    // Non-zero: the mirror utility mirrors in its clone mode.
    TAG_VALUE(702, 701, MirrorClone, IntCell, 1, 1)
    TAGS_BLOCK_END(702)

    ModifyOpt() { AllocTags(); }
};

class VaultOpt : public HCell {
    CELL_HEAD_CLASS(VaultOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(761, Base, Path, StringCell, "")
    TAG_VALUE_NO_DEFAULT(762, 761, SceneIn, IntCell, 0)
    TAG_VALUE_NO_DEFAULT(763, 762, SceneOut, IntCell, 0)
    TAG_VALUE_NO_DEFAULT(764, 763, TestObj, IntCell, 0)
    TAGS_BLOCK_END(764)

    VaultOpt() { AllocTags(); }
};
