// RailingOpt: the parameters of one railing, 36 tags in six groups: general
// (0-3), top rail (4-6), sub-rails (7-12), posts (13-17), sub-posts (18-28)
// and filling (29-35). Distances are DistCells whose defaults are metres set
// through the cell; switches are IntCells (0 off). The tag names, order and
// value classes are the stored format of documents, options and presets.
//
// PopupRailingObjOpt adds the preset list of the "Railing" folder; it is
// stored and copied as its 36 tags, the list is not.
//
// The generator (RailingBuild*.cpp) turns paths into rails, sub-rails,
// posts, sub-posts and fillings in a CSys whose Z is up: heights along Z,
// offsets in its XY plane, positions as arc lengths from a chain's start.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"
#include "system/PopupCellManager.h"

template <class T>
class BaseSegment;
class GObj;

// The place of one post or sub-post: its point on the chain (the top's
// reference), the corner direction of its L-leg, the side direction (the
// chain's tangent x up) and the reference of its foot.
struct RailPostPivot {
    Vec3<double> m_pnt;
    Vec3<double> m_miter;
    Vec3<double> m_side;
    Vec3<double> m_foot;
};

class RailingOpt : public HCell {
    CELL_HEAD_CLASS(RailingOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(554, Base, SidesPerSeg, IntCell, 8, 8)
    TAG_VALUE(555, 554, High, DistCell, 0.9, 0.9)
    TAG_VALUE(556, 555, Low, DistCell, 0.0, 0.0)
    TAG_VALUE(557, 556, Offset, DistCell, 0.0, 0.0)
    TAG_VALUE(558, 557, RailProfile, ec_RailProfile, 3, 3)
    TAG_VALUE(559, 558, RailSize, DistCell, 0.04, 0.04)
    TAG_VALUE(560, 559, RailExtend, DistCell, 0.1, 0.1)
    TAG_VALUE(561, 560, SubRailProfile, ec_RailProfile, 0, 0)
    TAG_VALUE(562, 561, SubRailSize, DistCell, 0.03, 0.03)
    TAG_VALUE(563, 562, SubRailExtend, DistCell, 0.0, 0.0)
    TAG_VALUE(564, 563, SubRailHighDrift, DistCell, 0.0, 0.0)
    TAG_VALUE(565, 564, SubRailLowDrift, DistCell, 0.3, 0.3)
    TAG_VALUE(566, 565, SubRailCount, IntCell, 1, 1)
    TAG_VALUE(567, 566, Post, ec_RailProfile, 0, 0)
    TAG_VALUE(568, 567, PostLShape, IntCell, 0, 0)
    TAG_VALUE(569, 568, PostStep, IntCell, 0, 0)
    TAG_VALUE(570, 569, PostSize, DistCell, 0.05, 0.05)
    TAG_VALUE(571, 570, PostPlace, ec_RailPostPlace, 0, 0)
    TAG_VALUE(572, 571, SubPost, ec_RailProfile, 0, 0)
    TAG_VALUE(573, 572, SubPostLShape, IntCell, 0, 0)
    TAG_VALUE(574, 573, SubPostStep, IntCell, 0, 0)
    TAG_VALUE(575, 574, SubPostSize, DistCell, 0.03, 0.03)
    TAG_VALUE(576, 575, SubPostPlace, ec_RailSubPostPlace, 0, 0)
    TAG_VALUE(577, 576, SubPostHighDrift, DistCell, 0.0, 0.0)
    TAG_VALUE(578, 577, SubPostLowDrift, DistCell, 0.0, 0.0)
    TAG_VALUE(579, 578, SubPostStartEndDrift, DistCell, 0.0, 0.0)
    TAG_VALUE(580, 579, SubPostDivide, ec_RailSubPostDiv, 1, 1)
    TAG_VALUE(581, 580, SubPostDistance, DistCell, 0.1, 0.1)
    TAG_VALUE(582, 581, SubPostCount, IntCell, 3, 3)
    TAG_VALUE(583, 582, Fill, IntCell, 0, 0)
    TAG_VALUE(584, 583, FillThickness, DistCell, 0.01, 0.01)
    TAG_VALUE(585, 584, FillH, ec_RailFillingH, 2, 2)
    TAG_VALUE(586, 585, FillV, ec_RailFillingV, 0, 0)
    TAG_VALUE(587, 586, FillHighDrift, DistCell, -0.02, -0.02)
    TAG_VALUE(588, 587, FillLowDrift, DistCell, 0.02, 0.02)
    TAG_VALUE(589, 588, FillStartEndDrift, DistCell, 0.02, 0.02)
    TAGS_BLOCK_END(589)

    RailingOpt() { AllocTags(); }

    // Appends "Railing", the name a new preset proposes.
    bool PresetName(DynamicString<char>& name) const override;

    // The index of the tag of that exact name, or -1; the second form hands
    // the tag's data item (554 + index) back as well.
    static int TagIndexByName(const char* name);
    static int TagIndexByName(const char* name, int& item);

    // The generator (RailingBuild.cpp and its element units). Paths and
    // chains are in world coordinates; everything goes into target's curve
    // set and mesh, which it only appends to.
    static void BuildRailing(GObj& target, const Container<Container<BaseSegment<double>>>& paths,
                             const RailingOpt& opt, const CSys<double>& frame, double tol);
    // section, when given, keeps the swept section for the next calls of
    // the same size and profile (made by the first that sweeps one), so
    // that elements of one kind share it.
    static void SweepProfile(GObj& target, const Container<BaseSegment<double>>& path, bool closed, int div,
                             const Vec3<double>& ref, const Vec3<double>& alt, double size, double tol, int profile,
                             Container<BaseSegment<double>>* section = nullptr);

    static void BuildRails(GObj& target, const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                           const CSys<double>& frame, double tol);
    static void BuildSubRails(GObj& target, DynamicArray<double>& heights,
                              const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                              const CSys<double>& frame, double tol);

    static void BuildPosts(GObj& target, DynamicArray<double>& positions, const Container<BaseSegment<double>>& chain,
                           const RailingOpt& opt, const CSys<double>& frame, double tol);
    static void PlacePostsSegmentEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                      const RailingOpt& opt, const Vec3<double>& up,
                                      const Container<BaseSegment<double>>& chain, bool closed);
    static void PlacePostsCornerEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                     const RailingOpt& opt, const Vec3<double>& up,
                                     const Container<BaseSegment<double>>& chain, bool closed);
    static void PlacePostsRailEnds(DynamicArray<double>& positions, DynamicArray<RailPostPivot>& pivots,
                                   const RailingOpt& opt, const Vec3<double>& up,
                                   const Container<BaseSegment<double>>& chain, bool closed);

    static void BuildSubPosts(GObj& target, Container<DynamicArray<double>>& positions,
                              const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                              const CSys<double>& frame, double tol);
    static void PlaceSubPosts(Container<DynamicArray<double>>& positions, DynamicArray<RailPostPivot>& pivots,
                              const RailingOpt& opt, const Vec3<double>& up,
                              const Container<BaseSegment<double>>& chain);

    static void BuildFillings(GObj& target, const Container<BaseSegment<double>>& chain, const RailingOpt& opt,
                              const CSys<double>& frame, const DynamicArray<double>& sub_rail_heights,
                              const DynamicArray<double>& post_positions, double tol,
                              const Container<DynamicArray<double>>& sub_post_positions);
    static void BuildFillPanel(GObj& target, const Container<BaseSegment<double>>& path, bool closed,
                               const CSys<double>& frame, double thickness, double low, double high, double tol);
};

class PopupRailingObjOpt : public RailingOpt {
    CELL_HEAD_CLASS(PopupRailingObjOpt, RailingOpt)

    PopupRailingObjOpt() : m_popup(*this, "Railing") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};

// Moves seg's control points along dir: the first by a0, the last by a1 and
// each inner one by the amount interpolated at its place along the chord.
void ShiftSegAlongDir(BaseSegment<double>& seg, const Vec3<double>& dir, double a0, double a1);
