// PrimOpt: the options the box, the cylinder and the arc section share, the
// value of the option tree's "Prim" tag. DepthType and Depth are the 2D/3D
// choice and the depth their construction tools follow (CsTool::ConnectDepth);
// the three integer switches are stored only. The tag names, order and value
// classes are the stored format of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PrimOpt : public HCell {
    CELL_HEAD_CLASS(PrimOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(316, Base, CurPolBoolean, IntCell, 0, 0)
    TAG_VALUE(317, 316, CurBoolean, IntCell, 0, 0)
    TAG_VALUE(318, 317, CurUcsPol, IntCell, 0, 0)
    TAG_VALUE(319, 318, DepthType, ec_2D3D, 0, 0)
    TAG_VALUE(320, 319, Depth, DistCell, 0.0, 0.0)
    TAGS_BLOCK_END(320)

    PrimOpt() { AllocTags(); }
};
