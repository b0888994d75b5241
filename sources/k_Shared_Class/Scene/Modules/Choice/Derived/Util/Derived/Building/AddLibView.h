// AddLibView: the library view of the add-to-library utility, the value of
// the option tree's "AddLib" tag. It keeps one LibOpt per library type a
// shape can be added to, so that each type remembers its own folder and file,
// and "LibI" chooses which of them "Pointer" names. A changed "LibI" rebinds
// the pointer at the next refresh and offers that type's shape types.
//
// ec_AddLibType: the library-type choice, 0 window, 1 door, 2 fence,
// 3 column, 4 shingle, 5 element.
#pragma once

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

ENUM_I_CELL_CLASS(ec_AddLibType, 6); // "Window", "Door", "Fence", "Column", "Shingle", "Element"

// A LibOpt tag made with its type and defaulted to it, the tag marked, then
// the option's own defaults (which leave the type alone).
#define ADD_LIB_VIEW_OPT_(n, prev, Name, type)                                        \
    TAG_ITEM_(n, prev, Name, LibOpt, value->LTypeM().m_value = type, TAG_ITEM_PLAIN_) \
    void Name##Default()                                                              \
    {                                                                                 \
        Name##M().LTypeM().m_value = type;                                            \
        Name##TagM().SetDirt();                                                       \
        Name##M().SetDefault();                                                       \
    }

class AddLibView : public LibView {
    CELL_HEAD_CLASS(AddLibView, LibView)

    TAGS_BLOCK(LibView)
    TAG_ITEM_(669, Base, ShapeTypeList, StringContCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(ShapeTypeList)
    TAG_VALUE(670, 669, ShapeTypeI, IntCell, 0, 0)
    TAG_VALUE(671, 670, LibI, ec_AddLibType, 0, 0)
    ADD_LIB_VIEW_OPT_(672, 671, WinOpt, 3)
    ADD_LIB_VIEW_OPT_(673, 672, DoorOpt, 4)
    ADD_LIB_VIEW_OPT_(674, 673, FenOpt, 5)
    ADD_LIB_VIEW_OPT_(675, 674, ColOpt, 6)
    ADD_LIB_VIEW_OPT_(676, 675, ShinOpt, 7)
    ADD_LIB_VIEW_OPT_(677, 676, ElemOpt, 8)
    TAGS_BLOCK_END(677)

    // Shows the window library.
    AddLibView();

    // A changed "LibI" rebinds "Pointer" to that type's option (an unknown
    // value keeps it), marks that option for a rescan, chooses shape type 0
    // and offers the type's shape-type names; then the view's refresh.
    void Refresh() override;

    // The position of one of the tags by name, searched from "DoorOpt"
    // down; writes the data item tested last into item. The tags after
    // "DoorOpt" are not reachable through it.
    static int TagIndexByName(const char* name, int& item);
};
