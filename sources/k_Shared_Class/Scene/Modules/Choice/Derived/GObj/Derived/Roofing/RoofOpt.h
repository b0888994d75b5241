// RoofOpt: what the rectangle, n-gon, line and automatic roofs share, each
// under its own "Roof" tag, and the value of the option tree's "Roof" tag.
// Slopes are radians against the base plane; the integer switches count as
// on when not 0. While CustFrontBack is off the front and back faces follow
// SideSlope: the builds that read them call FollowSideSlope first.
// LineShowId and Unify are stored and offered to the host only. The tag
// names, order and value classes are the stored format of roofs and of the
// options file.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class RoofOpt : public HCell {
    CELL_HEAD_CLASS(RoofOpt, HCell)

    static constexpr double kSlope = 0.7853981633974483;

    TAGS_BLOCK(HCell)
    TAG_VALUE(503, Base, Type, ec_RoofType, 0, 0)
    TAG_VALUE(504, 503, SideSlope, DblCell, kSlope, kSlope)
    TAG_VALUE(505, 504, CustFrontBack, IntCell, 0, 0)
    TAG_VALUE(506, 505, FrontSlope, DblCell, kSlope, kSlope)
    TAG_VALUE(507, 506, BackSlope, DblCell, kSlope, kSlope)
    TAG_VALUE(508, 507, RectShowDim, IntCell, 0, 0)
    TAG_VALUE(509, 508, NGonShowDim, IntCell, 0, 0)
    TAG_VALUE(510, 509, LineShowId, IntCell, 0, 0)
    TAG_VALUE(511, 510, LineShowDist, IntCell, 0, 0)
    TAG_VALUE(512, 511, LineShowAng, IntCell, 0, 0)
    TAG_VALUE(513, 512, Unify, IntCell, 0, 0)
    TAGS_BLOCK_END(513)

    RoofOpt() { AllocTags(); }

    // The cells' own equality, two NaNs counting as the same: a stored NaN
    // would otherwise be copied, and its tag marked, at every build.
    static bool IsSameSlope(const DblCell& a, const DblCell& b)
    {
        return a.operator==(b) || (a.m_value != a.m_value && b.m_value != b.m_value);
    }

    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // With CustFrontBack off, a front or back slope that differs from the
    // side slope takes it, and only then is its tag marked.
    void FollowSideSlope()
    {
        if (CustFrontBack().m_value != 0)
            return;
        if (!IsSameSlope(FrontSlope(), SideSlope()))
            FrontSlopeDirt().Copy(SideSlope());
        if (!IsSameSlope(BackSlope(), SideSlope()))
            BackSlopeDirt().Copy(SideSlope());
    }
};
