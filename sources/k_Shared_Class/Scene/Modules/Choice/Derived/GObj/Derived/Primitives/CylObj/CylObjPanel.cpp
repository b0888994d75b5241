// The cylinder's panel template (CylObj.h): its rows bind the object's own
// tags by one-step paths; the circle tool's section binds the tool's.
#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath CylPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("CylObj", CellKey::CylObj, PrimRowTag{name, CylObj::TagIndexByName, value_key});
}

void FillPrim(TagPath& path) { path = CylPath("Prim", CellKey::ec_CylPrim); }

} // namespace

C4DNumPanel_CylObj::C4DNumPanel_CylObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Cylinder", 1);
    TagPath prim;
    FillPrim(prim);
    AddEnumControl(helper, prim, 0, PanStrItems(3, "Cylinder", "Cone", "Tube"), "", nullptr);
    AddIntControl(helper, CylPath("Sides", CellKey::IntCell), ParamCell<int>(0, 1, INT_MAX), "Sides", nullptr);
    const EnableIf<FillPrim, ec_CylPrim::tube> tube;
    AddDblControl(helper, CylPath("Offset", CellKey::DistCell), 1, ParamCell<double>(0, 0, DBL_MAX), "Offset", &tube);
    CircTool::AddCircPanel(*this, helper, true);
    AddSeparatorControl(helper);
    AddBoolControl(helper, CylPath("ShowDim", CellKey::IntCell), "Show Dimension", nullptr);
    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_CylObj& C4DNumPanel_CylObj::Instance()
{
    return PrimPanelTemplate<C4DNumPanel_CylObj>(CellKey::CylObj);
}
