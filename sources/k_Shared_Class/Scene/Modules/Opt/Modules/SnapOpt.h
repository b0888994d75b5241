// SnapOpt: the options of snapping, of the work coordinate system (UCS) and
// of handle drags, the value of the option tree's "SnapData" tag. Its tag
// names, order and value classes are the stored format of the options file.
//
// Pixel settings (SnapPix, GripPix, SelPix, DeltaSens) become scene lengths
// at the pixel size of the event's viewport. Corner is the one option tag:
// the construction tools' work UCS follows it. AngleMode and Tan are held,
// shown and reset only.
#pragma once

#include <cstdint>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/AngleCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class BEvent;

class SnapOpt : public HCell {
    CELL_HEAD_CLASS(SnapOpt, HCell)

    TAGS_BLOCK(HCell)
    // Snap radius, grip radius of handles and selection distance, in pixels.
    TAG_VALUE(198, Base, SnapPix, IntCell, 10, 10)
    TAG_VALUE(199, 198, GripPix, IntCell, 20, 20)
    TAG_VALUE(200, 199, SelPix, IntCell, 5, 5)
    // Pixels of mouse travel per step of a dragged value; the weight step is
    // 10^-DeltaWeightPrec, the angle step 10^-DeltaAnglePrec degrees.
    TAG_VALUE(201, 200, DeltaSens, IntCell, 1, 1)
    TAG_VALUE(202, 201, DeltaWeightPrec, IntCell, 2, 2)
    TAG_VALUE(203, 202, DeltaAnglePrec, IntCell, 0, 0)
    // Non-zero, in Auto mode: the automatic UCS follows the hovering cursor.
    TAG_VALUE(204, 203, Hover, IntCell, 1, 1)
    // 0 Off, 1 Auto, 2 Fix.
    TAG_VALUE(205, 204, Mode, ec_UcsMode, 1, 1)
    // The corner of the picked polygon the automatic UCS starts from.
    TAG_VALUE_OPT(206, 205, Corner, ec_Corn4, 0, 0)
    TAG_VALUE(207, 206, UcsRul, IntCell, 1, 1)
    TAG_VALUE(208, 207, Grid, BoolCell, false, false)
    TAG_VALUE(209, 208, GridUnit, DistCell, 0.2, 0.2)
    // Angle snapping applies while the Control state differs from AngleCtrl.
    TAG_VALUE(210, 209, AngleCtrl, BoolCell, false, false)
    TAG_VALUE(211, 210, AngleVal, AngleCell, std::numbers::pi / 4, std::numbers::pi / 4)
    TAG_VALUE(212, 211, AngleMode, ec_SnapAngle, 1, 1)
    // The kinds of candidate a snap takes.
    TAG_VALUE(213, 212, Surf, BoolCell, true, true)
    TAG_VALUE(214, 213, Edg, BoolCell, true, true)
    TAG_VALUE(215, 214, Pnt, BoolCell, true, true)
    TAG_VALUE(216, 215, Perp, BoolCell, false, false)
    TAG_VALUE(217, 216, Tan, BoolCell, false, false)
    TAG_VALUE(218, 217, Int, BoolCell, false, false)
    TAG_VALUE(219, 218, Pivot, BoolCell, false, false)
    TAG_VALUE(220, 219, Cent, BoolCell, false, false)
    TAG_VALUE(221, 220, Rul, BoolCell, false, false)
    // The ruler's number of equal parts of an edge.
    TAG_VALUE(222, 221, RulDiv, IntCell, 2, 2)
    TAGS_BLOCK_END(222)

    // The pick kinds an object offers a snap.
    static constexpr std::uint32_t kSurfKind = 0x1000;
    static constexpr std::uint32_t kEdgKind = 0x4000;
    static constexpr std::uint32_t kPntKind = 0x8000;
    static constexpr std::uint32_t kPivotKind = 0x10000;

    SnapOpt() { AllocTags(); }

    // The snap radius in scene units at pix_size.
    double SnapPix(double pix_size) const;
    // Writes GridUnit into unit; true when it is at least three pixels wide,
    // so that the grid is worth drawing.
    bool GridUnit(double& unit, double pix_size) const;
    bool IsModeAuto() const;
    bool IsModeFix() const;
    // The kinds of Surf, Edg, Pnt and Pivot that are on.
    std::uint32_t ObjSnapKinds() const;
    // The index of the tag named exactly name, or -1.
    static int TagIndexByName(const char* name);

    // The 1-2-5 step nearest to DeltaSens pixels at pix_size (above 0): the
    // rounding step of a dragged distance.
    double CalcDeltaDistPrecStep(double pix_size) const;
    // DeltaWeightPrec and DeltaAnglePrec held within 0 to 15.
    int WeightPrec() const;
    int AnglePrec() const;
    // 10^-DeltaWeightPrec.
    double DeltaWeightStep() const;
    // 10^-DeltaAnglePrec degrees, in radians.
    double DeltaAngleStep() const;
    // DeltaSens, at least 1 (the options file may hold less).
    int DeltaSensPix() const;
    // The event's sideways offset from its press point in steps: per
    // DeltaSens pixels one weight step, one angle step.
    double CalcDeltaWeight(const BEvent& event) const;
    double CalcDeltaAngle(const BEvent& event) const;
};
