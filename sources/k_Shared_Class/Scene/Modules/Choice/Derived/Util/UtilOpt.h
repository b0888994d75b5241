// Two option groups of the utilities, the values of the option tree's
// "Extrude" and "Info" tags: five switches of the extrude and four of the
// information display. They are built, defaulted, stored and loaded with the
// tree; nothing here reads them.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

class ExtrudeOpt : public HCell {
    CELL_HEAD_CLASS(ExtrudeOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(686, Base, Grouping, IntCell, 1, 1)
    TAG_VALUE(687, 686, Thickness, IntCell, 1, 1)
    TAG_VALUE(688, 687, AutoSurf, IntCell, 1, 1)
    TAG_VALUE(689, 688, ShowHnd, IntCell, 1, 1)
    TAG_VALUE(690, 689, ShowDim, IntCell, 1, 1)
    TAGS_BLOCK_END(690)

    ExtrudeOpt() { AllocTags(); }
};

class InfoOpt : public HCell {
    CELL_HEAD_CLASS(InfoOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(680, Base, ShowGeom, IntCell, 1, 1)
    TAG_VALUE(681, 680, ShowMat, IntCell, 1, 1)
    TAG_VALUE(682, 681, ShowPolId, IntCell, 0, 0)
    TAG_VALUE(683, 682, ShowPntId, IntCell, 0, 0)
    TAGS_BLOCK_END(683)

    InfoOpt() { AllocTags(); }

    // The display's working lists: kept with the group, never exported.
    Container<DynamicString<char>> m_texts;
    DynamicArray<int> m_ids0;
    DynamicArray<int> m_ids1;
    DynamicArray<int> m_ids2;
    DynamicArray<int> m_ids3;
    Container<Container<DynamicString<char>>> m_text_lists;
    DynamicArray<Pnt<double>> m_pnts0;
    DynamicArray<Pnt<double>> m_pnts1;
};
