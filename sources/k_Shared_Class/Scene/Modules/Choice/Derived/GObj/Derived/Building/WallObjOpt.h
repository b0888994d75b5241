// WallObjOpt: the options of a wall, its "Data" and the value of the option
// tree's "Wall" tag. Side places the wall relative to its chain (0 left,
// 1 right, 2 centred); Width's "Dist" is its thickness; HeightType "2D"
// leaves only the flat footprint, "3D" extrudes it by Height (metres).
// HeightType and Height are option tags: the chain tool's DepthType and
// Depth follow them. RightSurf, LeftSurf and ShowId are stored only; a reset
// keeps the two texts. The tag names, order and value classes are the
// stored format of walls and of the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class WallObjOpt : public HCell {
    CELL_HEAD_CLASS(WallObjOpt, HCell)

    static constexpr double kWidth = 0.2;

    TAGS_BLOCK(HCell)
    TAG_VALUE(412, Base, CustSurf, IntCell, 0, 0)
    TAG_VALUE_NO_DEFAULT(413, 412, RightSurf, StringCell, "")
    TAG_VALUE_NO_DEFAULT(414, 413, LeftSurf, StringCell, "")
    TAG_VALUE(415, 414, Side, ec_LRC, 2, 2)
    TAG_ITEM_(416, 415, Width, PopupDistSize1D, TagItemSet(value->DistM(), kWidth), TAG_ITEM_PLAIN_)
    TAG_VALUE_OPT(417, 416, HeightType, ec_2D3D, 1, 1)
    TAG_VALUE_OPT(418, 417, Height, DistCell, 2.5, 2.5)
    TAG_VALUE(419, 418, ShowId, IntCell, 0, 0)
    TAG_VALUE(420, 419, ShowDist, IntCell, 0, 0)
    TAG_VALUE(421, 420, ShowAng, IntCell, 0, 0)
    TAGS_BLOCK_END(421)

    WallObjOpt() { AllocTags(); }

    // The size cell's own defaults, then its "Dist" at the wall's width.
    void WidthDefault()
    {
        WidthM().SetDefault();
        TagItemSet(WidthM().DistM(), kWidth);
        WidthM().DistTagM().SetDirt();
    }
};
