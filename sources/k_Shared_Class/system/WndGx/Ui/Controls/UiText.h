// UiText: a label. Shows one text in its box, aligned both ways, in one of
// four colours, with the regular or the title font, optionally wrapped at
// word boundaries to the box width. The glyph quads are rebuilt only when
// the box or the text changed, and not at all while the label lies outside
// the window.
//
// While wrapping is on, "Text" holds the wrapped form: soft breaks are code
// 13, forced breaks inside a word are an inserted code 1; wrapping again
// undoes both first.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiInt32Cell.h"

// The label's colour type: 0 normal, 1 red, 2 green, 3 faint; -1 unset.
class ec_UiTextType : public UiInt32Cell {
    CELL_HEAD_CLASS(ec_UiTextType, Cell)

    ec_UiTextType() = default;
    explicit ec_UiTextType(std::int32_t v) : UiInt32Cell(v) {}
};

class UiText : public UiBox {
    CELL_HEAD_CLASS(UiText, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(893, Base, Text, StringCell, "")
    TAG_EX(894, 893, SrcText)
    TAG_VALUE_NO_DEFAULT(895, 894, TextAlignX, ec_LRC, ec_LRC(-1))
    TAG_VALUE_NO_DEFAULT(896, 895, TextAlignY, ec_DUC, ec_DUC(-1))
    TAG_VALUE_NO_DEFAULT(897, 896, IsTitle, BoolCell, false)
    TAG_VALUE(898, 897, Type, ec_UiTextType, ec_UiTextType(0), ec_UiTextType(0))
    TAG_VALUE_NO_DEFAULT(899, 898, WordWrapEnabled, BoolCell, false)
    TAGS_BLOCK_END(899)

    // Empty, left, centred, regular font.
    UiText();
    UiText(const char* text, const FltParamCell& layout, const ec_LRC& align_x, const ec_DUC& align_y,
           bool is_title);
    ~UiText() override;

    void IniText(const char* text, const ec_LRC& align_x, const ec_DUC& align_y, bool is_title);
    // The label shows the text of source, whose value must be a string.
    void SetSrcText(Tag& source);
    void ReleaseSrcText();
    bool IsSrcText() const { return SrcTextTag().IsData(); }
    const StringCell& SrcText() const { return SrcTextTag().CellT<StringCell>(); }

    void Refresh() override;
    void RefreshMinSize() override;
    void SetBox(const FltBox2& box) override;
    void Draw() override;

    // Undoes an earlier wrap and wraps text to width pixels of the root's
    // regular font; nothing unless wrapping is on and force is set or the
    // width differs from the last one recorded.
    void WrapText(DynamicString<char>& text, bool force, int width);
    // The colour of a colour type.
    static std::uint32_t TypeColor(std::int32_t type);

    SObject<MeshGx> m_mesh;
    std::int32_t m_wrap_width = -1;
};
