#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/PathStairPanelRows.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

namespace path_stair {

namespace {

void FillDepthType(TagPath& path)
{
    path = PrimRowPath("CsTool", CellKey::CsTool, {"DepthType", CsTool::TagIndexByName, CellKey::ec_2D3D});
}

} // namespace

void AddHeightRows(NumPanel& panel, s_PanGenHelper& helper)
{
    TagPath depth_type;
    FillDepthType(depth_type);
    const PanStrItems kinds(2, "2D", "3D");
    panel.AddEnumControl(helper, depth_type, 0, kinds, "", nullptr);
    const EnableIf<FillDepthType, 1> in_3d;
    const ParamCell<double> height(0.0, -DBL_MAX, DBL_MAX);
    panel.AddDblControl(helper, PrimRowPath("CsTool", CellKey::CsTool, {"Depth", CsTool::TagIndexByName, CellKey::DistCell}),
                        1, height, "Height", &in_3d);
}

void AddHeightAndShowRows(NumPanel& panel, s_PanGenHelper& helper, const char* class_name, std::uint64_t class_key,
                          int (*lookup)(const char* name))
{
    AddHeightRows(panel, helper);
    panel.AddSeparatorControl(helper);
    panel.AddBoolControl(helper, PrimRowPath(class_name, class_key, {"ShowDim", lookup, CellKey::IntCell}),
                         "Show Dimension", nullptr);
    panel.AddBoolControl(helper, PrimRowPath(class_name, class_key, {"ShowAng", lookup, CellKey::IntCell}),
                         "Show Angle", nullptr);
}

} // namespace path_stair
