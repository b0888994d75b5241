// UiEnum: edits an enumeration value, linked through ExEnum, as a row of
// buttons, one per item name; the button of the current value shows itself
// on and pressing a button writes its item index. The buttons are built anew
// whenever the box changes. Items can be hidden one by one by an optional
// visibility query.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Ui/UiBox.h"

class UiEnum : public UiBox {
    CELL_HEAD_CLASS(UiEnum, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_EX(913, Base, ExEnum)
    TAGS_BLOCK_END(913)

    UiEnum();
    ~UiEnum() override;

    void Refresh() override;
    // An IdxCell (exactly) selects its item.
    SSlave<Cell> Processing(const Cell& msg) override;
    void RefreshMinSize() override;

    bool IsExEnum() const { return ExEnumTag().IsData(); }
    const EnumICell& ExEnum() const { return ExEnumTag().CellT<EnumICell>(); }
    EnumICell& ExEnumDirt() { return ExEnumTagM().CellTDirt<EnumICell>(); }
    bool IsItemActive(int index) const;
    bool IsItemVisible(int index) const;

    SObject<Cell> m_visible_msg;
    SSlave<Cell> m_visible_target;
    Container<DynamicString<char>> m_names;
};
