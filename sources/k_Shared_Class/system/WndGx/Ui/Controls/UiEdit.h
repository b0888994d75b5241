// UiEdit: a one-line value field. Shows the value of a linked tag (a string,
// a signed 32-bit or an unsigned 64-bit number) as text on a background,
// with a blinking cursor and a selection in its focused state, scrolled so
// that the cursor stays in view. It takes no input on this platform: every
// box hands events to all its children, so the field answers them as not
// its own.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"

class UiEdit : public UiBox {
    CELL_HEAD_CLASS(UiEdit, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(900, Base, EditStyle, fc_UiEditStyle, fc_UiEditStyle(0))
    TAG_VALUE_NO_DEFAULT(901, 900, CursorPos, IntCell, 0)
    TAG_VALUE_NO_DEFAULT(902, 901, SelStart, IntCell, 0)
    TAG_VALUE_NO_DEFAULT(903, 902, SelEnd, IntCell, 0)
    TAG_VALUE_NO_DEFAULT(904, 903, ScrollX, IntCell, 0)
    TAG_EX(905, 904, StrValue)
    TAG_EX(906, 905, IntValue)
    TAG_EX(907, 906, U64Value)
    TAGS_BLOCK_END(907)

    enum : std::int32_t { normal = 0, focused = 1, third = 2, hidden = 3 };

    // Stretch, no style bits.
    UiEdit();
    UiEdit(const FltParamCell& layout, const fc_UiEditStyle& style);
    ~UiEdit() override;

    void IniEdit(const fc_UiEditStyle& style);

    bool IsStrValue() const { return StrValueTag().IsData(); }
    const StringCell& StrValue() const { return StrValueTag().CellT<StringCell>(); }
    bool IsIntValue() const { return IntValueTag().IsData(); }
    const IntCell& IntValue() const { return IntValueTag().CellT<IntCell>(); }
    bool IsU64Value() const { return U64ValueTag().IsData(); }
    const U64Cell& U64Value() const { return U64ValueTag().CellT<U64Cell>(); }

    void Refresh() override;
    void RefreshMinSize() override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;

    // The linked value as text; out is left as it is when nothing is linked.
    void ValueToText(DynamicString<char>& out) const;
    // The offset in pixels of the character index in text.
    int CharX(const DynamicString<char>& text, int index);
    void ScrollToCursor(int cursor_x, int cursor_width);

    DynamicString<char> m_text;
    SObject<MeshGx> m_back_mesh;
    SObject<MeshGx> m_text_mesh;
    bool m_cursor_on = false;
    float m_blink_time = 0;
    std::int32_t m_state = normal;
};
