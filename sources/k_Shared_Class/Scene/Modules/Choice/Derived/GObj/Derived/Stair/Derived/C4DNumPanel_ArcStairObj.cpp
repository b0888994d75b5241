#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_ArcStairObj.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/ArcStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/PathStairPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

TagPath SizePath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("ArcTool", CellKey::ArcTool, {"Size", ArcTool::TagIndexByName, CellKey::ArcToolSize},
                       {tag, ArcToolSize::TagIndexByNameInBlock, value_key});
}

} // namespace

C4DNumPanel_ArcStairObj::C4DNumPanel_ArcStairObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, false, true);
    StepsOpt::AddStepsPanel(*this, helper, false, true);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    const PanStrItems modes(3, "3 point", "Tangent", "Angle");
    AddEnumControl(helper, PrimRowPath("ArcTool", CellKey::ArcTool, {"Mode", ArcTool::TagIndexByName, CellKey::ec_TArcMode}),
                   0, modes, "", nullptr);
    AddDblControl(helper, SizePath("Radius", CellKey::DistCell), 1, ParamCell<double>(0.0, 0.0, DBL_MAX), "Radius",
                  nullptr);
    // A whole turn either way; the stair builds strictly inside it.
    const double turn = 6.283185307179586;
    AddDblControl(helper, SizePath("Angle", CellKey::DblCell), 2, ParamCell<double>(0.0, -turn, turn), "Angle", nullptr);
    path_stair::AddHeightAndShowRows(*this, helper, "ArcStairObj", CellKey::ArcStairObj, ArcStairObj::TagIndexByName);

    PreprocessIDs();
}
