// PatchOpt: the options of the NURBS patch, the value of the option tree's
// "Patch" tag: which boundaries a patch is made from and what its overlay
// shows. Held, stored and reset with the tree; no editor reads it.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PatchOpt : public HCell {
    CELL_HEAD_CLASS(PatchOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(49, Base, Closed, IntCell, 0, 0)
    TAG_VALUE(50, 49, CurSeg, IntCell, 1, 1)
    TAG_VALUE(51, 50, SurfEdg, IntCell, 1, 1)
    TAG_VALUE(52, 51, OpenEdg, IntCell, 0, 0)
    TAG_VALUE(53, 52, RemCur, IntCell, 0, 0)
    TAG_VALUE(54, 53, ShowIndex, IntCell, 1, 1)
    TAG_VALUE(55, 54, ShowOrient, IntCell, 1, 1)
    TAG_VALUE(56, 55, ShowKnotVal, IntCell, 0, 0)
    TAGS_BLOCK_END(56)

    PatchOpt() { AllocTags(); }
};
