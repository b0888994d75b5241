// UiScrollView: shows its one child, the content, through its own box and
// moves the content up by ViewOffsetY pixels. The content is as tall as its
// minimum height (at least the view's). It scrolls by steps on the wheel and
// on the up and down messages, and a scroll bar follows it through its tags
// (Build assembles the usual column of arrows, view and bar).
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/WndGx/Ui/UiBox.h"

class UiScrollView : public UiBox {
    CELL_HEAD_CLASS(UiScrollView, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(930, Base, ViewOffsetY, FloatCell, FloatCell())
    TAGS_BLOCK_END(930)

    UiScrollView();
    explicit UiScrollView(const FltParamCell& size);

    void IniScrollView();

    // The offset, clamped to the content once the view is laid out.
    void ProcessSetPos(float pos);
    // Positive steps scroll down, a line and a gap each.
    void ProcessScroll(int steps);
    // Whether the arrows are to be shown: while the content does not fit.
    bool IsButtonVisible() const;

    SSlave<Cell> Processing(const Cell& msg) override;
    void RefreshLayout() override;
    void RefreshMinSize() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;

    // Appends to parent a row of a column (up arrow, view holding content,
    // down arrow) and a vertical scroll bar linked to the view; returns the
    // view.
    static UiScrollView* Build(const FltParamCell& size, HCell& parent, HCell& content);

private:
    void AssertOneChild() const;
};
