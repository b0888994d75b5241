// RefineOpt: the options of the NURBS refine, the value of the option tree's
// "Refine" tag. Its tag names, order and value classes are the stored format
// of the options file.
//
// NormKnot non-zero: every refined edge's knot vector is normalised after
// the refinement. ShowCP and ShowKnotVal: the refine overlay draws the
// control polygons and writes the knot values of the refined edges.
// ReduceTOL is kept, shown and reset only.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RefineOpt : public HCell {
    CELL_HEAD_CLASS(RefineOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(43, Base, ReduceTOL, DblCell, 1e-7, 1e-7)
    TAG_VALUE(44, 43, NormKnot, IntCell, 0, 0)
    TAG_VALUE(45, 44, ShowCP, IntCell, 1, 1)
    TAG_VALUE(46, 45, ShowKnotVal, IntCell, 1, 1)
    TAGS_BLOCK_END(46)

    RefineOpt() { AllocTags(); }
    ~RefineOpt() override;
};
