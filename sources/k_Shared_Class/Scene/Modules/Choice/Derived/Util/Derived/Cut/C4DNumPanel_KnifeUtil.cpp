#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/C4DNumPanel_KnifeUtil.h"

#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

void FillKnifeBlades(TagPath& path)
{
    path = CutUtil::CutRowPath("KnifeBlades", CellKey::IntCell);
}

class EnableIfSideBlades : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfSideBlades(); }
    bool IsTrue(NumPanel& panel) const override { return PrimRowValue(panel.TagPathToCell(FillKnifeBlades)) > 0; }
};

} // namespace

C4DNumPanel_KnifeUtil::C4DNumPanel_KnifeUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    CutUtil::AddCutPanel(*this, helper);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CutUtil::CutRowPath("KnifeBlades", CellKey::IntCell), "Side Blades", nullptr);
    const EnableIfSideBlades on;
    const ParamCell<int> count(0, 0, INT_MAX);
    AddIntControl(helper, CutUtil::CutRowPath("KnifeBladeCount", CellKey::IntCell), count, "Count", &on);
    const ParamCell<double> dist(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, CutUtil::CutRowPath("KnifeBladeDist", CellKey::DistCell), 1, dist, "Distance", &on);
    PreprocessIDs();
}
