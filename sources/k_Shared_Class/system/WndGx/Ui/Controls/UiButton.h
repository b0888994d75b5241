// UiButton: a push button. Shows a caption and an optional symbol on a
// background whose colours follow the pointer, and acts only through message
// cells it owns: on, off and drag messages sent to followed target cells, and
// two queries (is it on, is it visible) answered by their targets. Its mode
// bits choose plain (on at the press, off at the release), push (on while the
// pointer is over it, repeated at every time step) or active (a press
// toggles).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Draw/VertexGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiInt32Cell.h"

// The button's symbol: 0 none, 1 corner, 2 arrow right, 3 grip, 4 arrow
// down; any other value draws nothing.
class ec_UiSymbol : public UiInt32Cell {
    CELL_HEAD_CLASS(ec_UiSymbol, Cell)

    enum : std::int32_t { none = 0, corner = 1, arrow_right = 2, grip = 3, arrow_down = 4 };

    ec_UiSymbol() = default;
    explicit ec_UiSymbol(std::int32_t v) : UiInt32Cell(v) {}
};

class UiButton : public UiBox {
    CELL_HEAD_CLASS(UiButton, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(908, Base, Title, StringCell, "")
    TAG_VALUE_NO_DEFAULT(909, 908, TitleAlignX, ec_LRC, ec_LRC(-1))
    TAG_VALUE_NO_DEFAULT(910, 909, TitleAlignY, ec_DUC, ec_DUC(-1))
    TAG_VALUE_NO_DEFAULT(911, 910, Symbol, ec_UiSymbol, ec_UiSymbol(-1))
    TAG_VALUE_NO_DEFAULT(912, 911, Flags, fc_UiButtMode, fc_UiButtMode(0))
    TAGS_BLOCK_END(912)

    // The mode bits.
    enum : std::uint32_t { push = 1, bool_title = 2, active = 4, transparent = 8 };
    enum : std::int32_t { idle = 0, hover = 1, on = 2, on_hover = 3 };

    // No caption, plain, centred.
    UiButton();
    UiButton(const char* title, const FltParamCell& size, const fc_UiButtMode& flags, const ec_LRC& align_x,
             const ec_DUC& align_y);
    ~UiButton() override;

    void Alloc(const char* title, const fc_UiButtMode& flags, const ec_LRC& align_x, const ec_DUC& align_y);

    void Refresh() override;
    // A time step repeats a hovered push button's on message.
    SSlave<Cell> Processing(const Cell& msg) override;
    void RefreshMinSize() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;
    ec_UiBoxVisibility Visibility() const override;

    void SendAction(bool on);
    void StartDrag();
    static void BuildSymbol(DynamicArray<s_GxVert_PosCol>& triangles, DynamicArray<s_GxVert_PosCol>& edges,
                            const FltBox2& box, const ec_UiSymbol& symbol, int count_plus);
    // The answer of the state query; false without a live target.
    bool IsOn() const;
    bool IsFlag(std::uint32_t bit) const { return (Flags().m_flags & bit) != 0; }

    SObject<Cell> m_on_msg;
    SSlave<Cell> m_on_target;
    SObject<Cell> m_off_msg;
    SSlave<Cell> m_off_target;
    SObject<Cell> m_drag_msg;
    SSlave<Cell> m_drag_target;
    SObject<Cell> m_state_msg;
    SSlave<Cell> m_state_target;
    SObject<Cell> m_visible_msg;
    SSlave<Cell> m_visible_target;
    SObject<MeshGx> m_back_mesh;
    SObject<MeshGx> m_caption_mesh;
    SObject<MeshGx> m_symbol_mesh;
    std::int32_t m_state = -1;
};
