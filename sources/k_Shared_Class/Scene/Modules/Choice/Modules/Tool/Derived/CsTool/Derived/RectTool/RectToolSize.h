// The size of a rectangle: RectToolSize holds two distances, X and Y, and
// their signs, 1 or -1 (the rectangle is built from X·SignX by Y·SignY).
// Every value is 1 when made and by default. Objects keep one in a tag that
// the rectangle tool links its own size to.
//
// Its value text, the name a new preset proposes, is both distances in the
// global display unit and decimals, joined by " x " (signs dropped).
//
// The pop-up variants add the preset list of their own folder:
// PopupRectToolSize "RectSize" (also the option tree's "RectSize" tag) and
// PopupUvSize "UvSize", and PopupWindowSizeOpt "Window Size", which no tag
// holds. Tags, streams and copies are RectToolSize's: the
// list is not stored.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/PopupCellManager.h"

class RectToolSize : public HCell {
    CELL_HEAD_CLASS(RectToolSize, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(156, Base, X, DistCell, 1.0, 1.0)
    TAG_VALUE(157, 156, Y, DistCell, 1.0, 1.0)
    TAG_VALUE(158, 157, SignX, DblCell, 1.0, 1.0)
    TAG_VALUE(159, 158, SignY, DblCell, 1.0, 1.0)
    TAGS_BLOCK_END(159)

    RectToolSize() { AllocTags(); }

    bool PresetName(DynamicString<char>& name) const override;
};

class PopupRectToolSize : public RectToolSize {
    CELL_HEAD_CLASS(PopupRectToolSize, RectToolSize)

    PopupRectToolSize() : m_popup(*this, "RectSize") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};

class PopupUvSize : public RectToolSize {
    CELL_HEAD_CLASS(PopupUvSize, RectToolSize)

    PopupUvSize() : m_popup(*this, "UvSize") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};

class PopupWindowSizeOpt : public RectToolSize {
    CELL_HEAD_CLASS(PopupWindowSizeOpt, RectToolSize)

    PopupWindowSizeOpt() : m_popup(*this, "Window Size") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};
