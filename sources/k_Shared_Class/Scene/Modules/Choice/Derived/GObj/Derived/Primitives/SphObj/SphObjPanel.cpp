// The sphere's panel template (SphObj.h): its rows bind the object's own
// tags by one-step paths; the circle tool's rows bind the tool's, the depth
// row the construction tool's "Depth".
#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath SphPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("SphObj", CellKey::SphObj, PrimRowTag{name, SphObj::TagIndexByName, value_key});
}

void FillDepthType(TagPath& path)
{
    path = PrimRowPath("CsTool", CellKey::CsTool, PrimRowTag{"DepthType", CsTool::TagIndexByName, CellKey::ec_2D3D});
}

void FillDepth(TagPath& path)
{
    path = PrimRowPath("CsTool", CellKey::CsTool, PrimRowTag{"Depth", CsTool::TagIndexByName, CellKey::DistCell});
}

// The depth row is editable only once the tool has a depth: "3D" with a
// depth other than 0 (a depth that is not a number counts as other).
class EnableIfToolDepth : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfToolDepth(); }
    bool IsTrue(NumPanel& panel) const override
    {
        if (PrimRowValue(panel.TagPathToCell(FillDepthType)) != 1)
            return false;
        return static_cast<const DistCell&>(panel.TagPathToCell(FillDepth)).m_value != 0.0;
    }
};

} // namespace

C4DNumPanel_SphObj::C4DNumPanel_SphObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Sphere", 1);
    AddIntControl(helper, SphPath("Sides", CellKey::IntCell), ParamCell<int>(0, 1, INT_MAX), "Sides", nullptr);
    CircTool::AddCircPanel(*this, helper, false);
    TagPath depth;
    FillDepth(depth);
    const EnableIfToolDepth has_depth;
    AddDblControl(helper, depth, 1, ParamCell<double>(0, 0, DBL_MAX), "Depth", &has_depth);
    AddSeparatorControl(helper);
    AddBoolControl(helper, SphPath("ShowRad", CellKey::IntCell), "Show Dimension", nullptr);
    PreprocessIDs();
}

C4DNumPanel_SphObj& C4DNumPanel_SphObj::Instance()
{
    return PrimPanelTemplate<C4DNumPanel_SphObj>(CellKey::SphObj);
}
