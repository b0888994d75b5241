// FenceObjOpt: the options of a fence, its "Data" and the value of the option
// tree's "Fence" tag. A fence lays panels ("Fen") along its chain and columns
// ("Col") at its points, each from a library view of its own type (5 fence
// bays, 6 columns) and each switched and sized here; a height of 0 keeps the
// shape's own. FenceStep switches the chain tool's step snapping, whose step
// and offset every build rewrites from the chosen shapes. ShowId is stored
// only. The tag names, order and value classes are the stored format of
// fences and of the options file.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class FenceObjOpt : public HCell {
    CELL_HEAD_CLASS(FenceObjOpt, HCell)

    static constexpr std::int32_t kFenceType = 5;
    static constexpr std::int32_t kColumnType = 6;

    TAGS_BLOCK(HCell)
    TAG_VALUE(647, Base, FenceStep, IntCell, 0, 0)
    TAG_VALUE(648, 647, FenceStepDist, DistCell, 0.0, 0.0)
    TAG_VALUE(649, 648, FenceStepOffset, DistCell, 0.0, 0.0)
    TAG_VALUE(650, 649, EnabledFen, BoolCell, true, true)
    TAG_VALUE(651, 650, HeightFen, DistCell, 1.0, 1.0)
    TAG_ITEM_(652, 651, FenView, LibTypeView, value->SetLType(&kFenceType), TAG_ITEM_PLAIN_)
    TAG_VALUE(653, 652, EnabledCol, BoolCell, true, true)
    TAG_VALUE(654, 653, HeightCol, DistCell, 1.2, 1.2)
    TAG_ITEM_(655, 654, ColView, LibTypeView, value->SetLType(&kColumnType), TAG_ITEM_PLAIN_)
    TAG_VALUE(656, 655, ShowId, IntCell, 0, 0)
    TAG_VALUE(657, 656, ShowDist, IntCell, 0, 0)
    TAG_VALUE(658, 657, ShowAng, IntCell, 0, 0)
    TAGS_BLOCK_END(658)

    FenceObjOpt() { AllocTags(); }

    void FenViewDefault() { ViewDefault(FenViewTagM(), kFenceType); }
    void ColViewDefault() { ViewDefault(ColViewTagM(), kColumnType); }

private:
    // The view's type, the tag marked only when that changed it; then the
    // view's own defaults.
    static void ViewDefault(Tag& tag, std::int32_t type)
    {
        LibTypeView& view = tag.CellTM<LibTypeView>();
        const bool changed = view.LOpt().LType().m_value != type;
        view.SetLType(&type);
        if (changed)
            tag.SetDirt();
        view.SetDefault();
    }
};
