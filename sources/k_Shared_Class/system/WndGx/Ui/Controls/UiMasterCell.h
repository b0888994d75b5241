// Cell bundles: the block of boxes that presents one registered cell class
// in the box editor (its name, a button carrying its key, two buttons that
// drag a copy of the bundle, and for classes with tags one row per tag with
// a bare value control), and the two box classes of that block: the
// bundle's invisible anchor and a box that carries one cell.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/WndGx/Ui/UiBox.h"

// The anchor of a bundle: empty and invisible; it draws nothing, hears no
// event or message and, unlike other boxes, takes any HCell as a child.
class UiMasterCell : public UiBox {
    CELL_HEAD_CLASS(UiMasterCell, UiBox)

    UiMasterCell();
    ~UiMasterCell() override;

    void Refresh() override;
    SSlave<Cell> Processing(const Cell& msg) override;
    bool IsChildValid(std::uint64_t key) const override;
    void RefreshLayout() override;
    void RefreshMinSize() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;
    bool HitTest(const WndEvent& ev) const override;
};

// A plain box that carries one cell of any class in its Slave tag.
class UiSlaveCell : public UiBox {
    CELL_HEAD_CLASS(UiSlaveCell, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_ITEM_(931, Base, Slave, Cell, (void)value, TAG_ITEM_PLAIN_)
    TAGS_BLOCK_END(931)

    UiSlaveCell();
    ~UiSlaveCell() override;

    // Leaves the carried value as it is; a group gets its own defaults.
    void SlaveDefault();
};

// Builds the bundle of class key as the last child of parent and answers its
// anchor, or nothing for a class derived from GCell or one that cannot be
// made from a bare key. The rows' value controls are chosen per tag from the
// class of the tag's value cell.
SSlave<UiMasterCell> GenerateBundle(HCell& parent, std::uint64_t key, const FltParamCell& size);

// The class of the value control of a row whose tag holds a cell of class
// key (UiEdit, UiButton, UiSKey or UiEnum), or 0 for none.
std::uint64_t BundleRowControl(std::uint64_t key);
