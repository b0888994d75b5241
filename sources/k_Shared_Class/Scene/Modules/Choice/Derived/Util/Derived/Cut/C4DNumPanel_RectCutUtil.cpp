#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_RectCutUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath SizePath(const char* tag)
{
    return PrimRowPath("RectCutUtil", CellKey::RectCutUtil,
                       {"Size", RectCutUtil::TagIndexByName, CellKey::PopupRectToolSize},
                       {tag, RectToolSize::TagIndexByNameInBlock, CellKey::DistCell});
}

} // namespace

C4DNumPanel_RectCutUtil::C4DNumPanel_RectCutUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    AddComboControl(helper,
                    PrimRowPath("RectCutUtil", CellKey::RectCutUtil,
                                {"Size", RectCutUtil::TagIndexByName, CellKey::PopupRectToolSize}),
                    "", nullptr);
    const ParamCell<double> size(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, SizePath("X"), 1, size, "Width", nullptr);
    AddDblControl(helper, SizePath("Y"), 1, size, "Height", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CutUtil::CutRowPath("RectShowDim", CellKey::BoolCell), "Show Dimension", nullptr);
    PreprocessIDs();
}
