// The message and action cells of the toolkit's boxes: structural requests
// a box reacts to by class key (UiBox::Processing), from a button or dropped
// onto it, and the query cells buttons ask their sources with. None has tags.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"

class UiEnum;

#define UI_MSG_CELL_CLASS(Cls)         \
    class Cls : public Cell {          \
        CELL_HEAD_CLASS(Cls, Cell)     \
    }

UI_MSG_CELL_CLASS(UiBox_SplitTo2_Msg);
UI_MSG_CELL_CLASS(UiBox_SplitTo3_Msg);
UI_MSG_CELL_CLASS(UiBox_Set_ChildLayout_Horizontal_Msg);
UI_MSG_CELL_CLASS(UiBox_Set_ChildLayout_Vertical_Msg);
UI_MSG_CELL_CLASS(UiBox_Delete_Msg);
UI_MSG_CELL_CLASS(UiBox_DeleteAllChildren_Msg);
UI_MSG_CELL_CLASS(UiBox_Generate_CellsList_Msg);
UI_MSG_CELL_CLASS(WndGx_CreateNew_Msg);
UI_MSG_CELL_CLASS(UiScrollView_ScrollUp_Msg);
UI_MSG_CELL_CLASS(UiScrollView_ScrollDown_Msg);

// The Visible value to set (-1 when created by key). Streams the value as
// the enumeration does.
class UiBox_Visibility : public Cell {
    CELL_HEAD_CLASS(UiBox_Visibility, Cell)

    UiBox_Visibility() = default;
    explicit UiBox_Visibility(std::int32_t value) { m_value.m_value = value; }

    void Copy(const Cell& old) override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    ec_UiBoxVisibility m_value;
};

// Seconds since the previous frame.
class UiBox_Process_TimeDelta_Act : public FloatCell {
    CELL_HEAD_CLASS(UiBox_Process_TimeDelta_Act, FloatCell)
};

class UiBox_Title : public StringCell {
    CELL_HEAD_CLASS(UiBox_Title, StringCell)
};

// A query of an enumeration item: the item index and the answer (the value).
// Stored form: the index as a raw 4-byte integer, then the answer as one
// byte; Import refuses a short stream or an index below -2 and leaves the
// cell as it was.
class UiEnum_Button_State_Act : public BoolCell {
    CELL_HEAD_CLASS(UiEnum_Button_State_Act, BoolCell)

    // From an enumeration control: whether its item m_index is on; from a
    // bool source: its value; other sources leave the answer.
    SSlave<Cell> Processing(const Cell& source) override;
    // The answer and, from an action of the same class, the index.
    void Copy(const Cell& old) override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    Index m_index;

protected:
    virtual bool ItemAnswer(const UiEnum& source, int index) const;
};

class UiEnum_Button_Visibility_Act : public UiEnum_Button_State_Act {
    CELL_HEAD_IDENTITY(CellKey::UiEnum_Button_Visibility_Act, BoolCell::CellSKeyStat(), "UiEnum_Button_Visibility_Act")
    static Cell* Create() { return new UiEnum_Button_Visibility_Act(); }

protected:
    // Whether the item is visible.
    bool ItemAnswer(const UiEnum& source, int index) const override;
};

// Whether a scroll view's arrows are shown: from a scroll view its answer,
// from a bool source its value; other sources leave the answer.
class UiScrollView_Button_Vis_Act : public BoolCell {
    CELL_HEAD_CLASS(UiScrollView_Button_Vis_Act, BoolCell)

    SSlave<Cell> Processing(const Cell& source) override;
};
