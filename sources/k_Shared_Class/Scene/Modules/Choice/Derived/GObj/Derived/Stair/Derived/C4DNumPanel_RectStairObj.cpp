#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_RectStairObj.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

namespace {

TagPath StairPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("RectStairObj", CellKey::RectStairObj, {tag, RectStairObj::TagIndexByName, value_key});
}

TagPath StairPath(const char* tag, std::uint64_t value_key, const PrimRowTag& second)
{
    return PrimRowPath("RectStairObj", CellKey::RectStairObj, {tag, RectStairObj::TagIndexByName, value_key}, second);
}

void FillDepthType(TagPath& path)
{
    path = StairPath("RecT", CellKey::RectTool, {"DepthType", RectTool::TagIndexByName, CellKey::ec_2D3D});
}

} // namespace

C4DNumPanel_RectStairObj::C4DNumPanel_RectStairObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    StepsOpt::AddStepsPanel(*this, helper, false, false);

    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    AddComboControl(helper, StairPath("Size", CellKey::PopupRectToolSize), "", nullptr);
    const ParamCell<double> size(0.0, 0.0, DBL_MAX);
    AddDblControl(helper,
                  StairPath("Size", CellKey::PopupRectToolSize, {"X", RectToolSize::TagIndexByNameInBlock, CellKey::DistCell}),
                  1, size, "Width", nullptr);
    AddDblControl(helper,
                  StairPath("Size", CellKey::PopupRectToolSize, {"Y", RectToolSize::TagIndexByNameInBlock, CellKey::DistCell}),
                  1, size, "Height", nullptr);
    TagPath depth_type;
    FillDepthType(depth_type);
    const PanStrItems kinds(2, "2D", "3D");
    AddEnumControl(helper, depth_type, 0, kinds, "", nullptr);
    const EnableIf<FillDepthType, 1> in_3d;
    const ParamCell<double> height(0.0, -DBL_MAX, DBL_MAX);
    AddDblControl(helper, StairPath("RecT", CellKey::RectTool, {"Depth", RectTool::TagIndexByName, CellKey::DistCell}),
                  1, height, "Height", &in_3d);
    AddSeparatorControl(helper);
    AddBoolControl(helper, StairPath("ShowDim", CellKey::IntCell), "Show Dimension", nullptr);

    PreprocessIDs();
}
