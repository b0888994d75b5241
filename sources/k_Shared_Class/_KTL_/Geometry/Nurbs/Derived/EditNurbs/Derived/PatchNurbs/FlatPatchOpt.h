// FlatPatchOpt: the options of the NURBS flat patch, the value of the option
// tree's "FlatPatch" tag: the hole rule, the plane, a display switch no patch
// reads, and whether the chosen curves are listed for removal.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class FlatPatchOpt : public HCell {
    CELL_HEAD_CLASS(FlatPatchOpt, HCell)

    TAGS_BLOCK(HCell)
    // Non-zero: islands inside holes follow the even-odd rule.
    TAG_VALUE(59, Base, Holes, IntCell, 0, 0)
    // The plane as a projection-axis code; its view axis is the patch normal.
    TAG_VALUE(60, 59, Axis, IntCell, 1, 1)
    TAG_VALUE(61, 60, ShowIndex, IntCell, 1, 1)
    // Non-zero: the chosen curves are listed for removal.
    TAG_VALUE(62, 61, RemCur, IntCell, 0, 0)
    TAGS_BLOCK_END(62)

    FlatPatchOpt() { AllocTags(); }

    // The stored "Axis" as a plane code, for any value: options files carry
    // it, so nothing about it may stop the process. It wraps as the port
    // axis does; the two codes that name no plane (6, 7) give the default 1.
    e_PAxis AxisCode() const;
};
