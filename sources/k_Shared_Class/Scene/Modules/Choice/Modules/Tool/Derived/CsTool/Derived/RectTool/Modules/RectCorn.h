// RectCorn: the corner module of the rectangle tool, the value of its "Corn"
// tag. Once its owner enables it, the module keeps strip buttons beside the
// rectangle's sides: two "corn" toggles of its own "LeftCorn" and
// "RightCorn", shown where the owner found a corner possible, and four
// "edge" toggles of the owner's tags linked to "LeftEdg", "RightEdg",
// "DownEdg" and "UpEdg", shown while the owner's tag linked to "Edg" is not
// 0.
//
// Left and right are the smaller and the larger X of the tool CS, down and
// up the smaller and larger Y, whichever way the rectangle was drawn: the
// buttons follow the side handles by the signs of the tool's size.
//
// The tool's strip owns the buttons; the module only follows them and makes
// any that went missing again at its next refresh.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/UcsBut.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class LegacyTag;
class RectTool;

class RectCorn : public HCell {
    CELL_HEAD_CLASS(RectCorn, HCell)

    // The links' accessors are XExTag(), XExTagM(): XTagM() names the
    // owner's tag at the other end.
    TAGS_BLOCK(HCell)
    TAG_VALUE(1125, Base, Enabled, IntCell, 0, 0)
    TAG_VALUE(1126, 1125, LeftCorn, IntCell, 0, 0)
    TAG_VALUE(1127, 1126, RightCorn, IntCell, 0, 0)
    TAG_EX_AS(1128, 1127, Edg, EdgExTag)
    TAG_EX_AS(1129, 1128, LeftEdg, LeftEdgExTag)
    TAG_EX_AS(1130, 1129, RightEdg, RightEdgExTag)
    TAG_EX_AS(1131, 1130, DownEdg, DownEdgExTag)
    TAG_EX_AS(1132, 1131, UpEdg, UpEdgExTag)
    TAGS_BLOCK_END(1132)

    // The version of the last data that stored "Left" and "Right", and the
    // version whose layout their path names.
    static constexpr double kLeftRightLastVersion = 5.5103;
    static constexpr double kLeftRightTargetVersion = 2018.1;

    RectCorn() { AllocTags(); }
    ~RectCorn() override;

    // While enabled: the missing buttons made, bound to the side handles by
    // the size's signs, placed and shown; then the cell's own refresh.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;

    // The links to integer tags of the owner; a bound link is released
    // first.
    void SetEdg(Tag& tag);
    void SetLeftEdg(Tag& tag);
    void SetRightEdg(Tag& tag);
    void SetDownEdg(Tag& tag);
    void SetUpEdg(Tag& tag);
    void ReleaseEdg();
    void ReleaseLeftEdg();
    void ReleaseRightEdg();
    void ReleaseDownEdg();
    void ReleaseUpEdg();

    bool IsLeftCorn() const { return Enabled().m_value != 0 && LeftCorn().m_value != 0; }
    bool IsRightCorn() const { return Enabled().m_value != 0 && RightCorn().m_value != 0; }
    // "Edg" linked to a live tag holding a value.
    bool IsEdg() const { return EdgExTag().IsData(); }
    const Cell& Edg() const { return EdgExTag().Get(); }
    // The owner's tags at the other end of the edge links.
    Tag& LeftEdgTagM() { return LeftEdgExTagM().TagM(); }
    Tag& RightEdgTagM() { return RightEdgExTagM().TagM(); }
    Tag& DownEdgTagM() { return DownEdgExTagM().TagM(); }
    Tag& UpEdgTagM() { return UpEdgExTagM().TagM(); }

    // The tool whose "Corn" tag holds the module.
    RectTool& ToolM();

    SSlave<UcsBut> m_but_down_edg;
    SSlave<UcsBut> m_but_right_edg;
    SSlave<UcsBut> m_but_up_edg;
    SSlave<UcsBut> m_but_left_edg;
    SSlave<UcsBut> m_but_left_corn;
    SSlave<UcsBut> m_but_right_corn;
    // Written by the owner at each rebuild; not stored.
    bool m_leftCornPossible = false;
    bool m_rightCornPossible = false;
};
