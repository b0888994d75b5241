// UiScroll: a scroll bar. Shows where the visible part of a content lies in
// the whole and lets the pointer drag it. It holds no numbers of its own: the
// position, the whole content's box and the visible part's box are tags of
// other cells reached through links; unlinked, the position reads 0 and both
// heights 1. The thumb is drawn in a fading colour in the right-hand strip.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/WndGx/Draw/MeshGx.h"
#include "system/WndGx/Ui/UiBox.h"
#include "system/WndGx/Ui/UiClrInterpolator.h"

class UiScroll : public UiBox {
    CELL_HEAD_CLASS(UiScroll, UiBox)
    TAGS_BLOCK(UiBox)
    TAG_VALUE_NO_DEFAULT(914, Base, ActiveBox, FltBox2, FltBox2())
    TAG_VALUE(915, 914, Vertical, BoolCell, false, false)
    TAG_EX(916, 915, PosY)
    TAG_EX(917, 916, Range)
    TAG_EX(918, 917, View)
    TAGS_BLOCK_END(918)

    enum : std::int32_t { idle = 0, outside = 1, over_box = 2, over_bar = 3, dragging = 4 };

    UiScroll();
    explicit UiScroll(bool vertical);
    ~UiScroll() override;

    void Ini(bool vertical);

    void SetPosY(Tag& tag) { Bind(PosYTagM(), tag, true); }
    void SetRange(Tag& tag) { Bind(RangeTagM(), tag, false); }
    void SetView(Tag& tag) { Bind(ViewTagM(), tag, false); }
    void ReleasePosY() { Release(PosYTagM()); }
    void ReleaseRange() { Release(RangeTagM()); }
    void ReleaseView() { Release(ViewTagM()); }
    bool IsPosY() const { return PosYTag().IsData(); }
    bool IsRange() const { return RangeTag().IsData(); }
    bool IsView() const { return ViewTag().IsData(); }
    const FloatCell& PosY() const { return PosYTag().CellT<FloatCell>(); }
    FloatCell& PosYDirt() { return PosYTagM().CellTDirt<FloatCell>(); }
    const FltBox2& Range() const { return RangeTag().CellT<FltBox2>(); }
    const FltBox2& View() const { return ViewTag().CellT<FltBox2>(); }

    void Refresh() override;
    void SetBox(const FltBox2& box) override;
    void Draw() override;
    bool ProcessWndEvent(const WndEvent& ev) override;

    // The drag step; continued is false for the press that starts it.
    void SetPosFromPoint(const float point[2], bool continued);

    // The numbers the thumb is drawn and dragged by.
    struct Model {
        float pos, view, range, thumb, max_pos, shown, length, start, size;
    };
    Model Measure() const;

    UiColorInterp m_color;
    SObject<MeshGx> m_mesh;
    std::int32_t m_state = -1;
    float m_grab = 0;

private:
    static void Bind(ExTag& link, Tag& tag, bool position);
    static void Release(ExTag& link);
    bool Animates() const;
    void Fade(std::int32_t state, std::uint32_t argb);
};
