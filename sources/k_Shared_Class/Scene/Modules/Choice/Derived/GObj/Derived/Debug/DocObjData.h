// DocObjData: the options of the debug document object, the value of the
// option tree's "Doctor" tag: which debugging displays an object's elements,
// curves, surfaces and polygons show. Nothing reads the values; the block is
// stored data, created, defaulted, saved and read back with the options. Its
// tag names, order and value classes are the stored format of the options
// file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class DocObjData : public HCell {
    CELL_HEAD_CLASS(DocObjData, HCell)

    TAGS_BLOCK(HCell)
    // Point indices or positions of elements, curves and surfaces.
    TAG_VALUE(776, Base, ElemPntIPos, ec_OffIdPos, 0, 0)
    TAG_VALUE(777, 776, CursPntIPos, ec_OffIdPos, 0, 0)
    TAG_VALUE(778, 777, SurfPntIPos, ec_OffIdPos, 0, 0)
    TAG_VALUE(779, 778, ElemPol, IntCell, 0, 0)
    TAG_VALUE(780, 779, Curs, IntCell, 0, 0)
    TAG_VALUE(781, 780, Polys, IntCell, 0, 0)
    TAG_VALUE(782, 781, CurSegI, IntCell, 0, 0)
    // Edge indices, normals or tangents of surface edges.
    TAG_VALUE(783, 782, SurfEdgI, ec_OffIdNormTan, 0, 0)
    TAG_VALUE(784, 783, Knots, IntCell, 0, 0)
    // Points, derivatives or accelerations along isolines.
    TAG_VALUE(785, 784, Iso, ec_OffPntDerAcc, 0, 0)
    TAG_VALUE(786, 785, DivCount, IntCell, 1, 1)
    TAGS_BLOCK_END(786)

    DocObjData() { AllocTags(); }
};
