#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RandUVUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace RandUVRows {

template <const char* Name>
void Limit(TagPath& path)
{
    using BuildingPanel::StepTo;
    BuildingPanel::FillPath(path, "RandUVUtil",
                            {StepTo<RandUVUtil>("Data", CellKey::RandUVOpt), StepTo<RandUVOpt>(Name, CellKey::DblCell)});
}

#define RANDUV_NAME_(X) constexpr char k##X[] = #X;
RANDUV_NAME_(PosU)
RANDUV_NAME_(PosV)
RANDUV_NAME_(Rotate)
RANDUV_NAME_(Scale)
#undef RANDUV_NAME_

} // namespace RandUVRows

C4DNumPanel_RandUVUtil::C4DNumPanel_RandUVUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using namespace RandUVRows;
    using BuildingPanel::RowPath;
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 0, "Random UV", 1);
    const ParamCell<double> any(0.0, -DBL_MAX, DBL_MAX);
    const ParamCell<double> turn(0.0, -3.141592653589793, 3.141592653589793);
    const ParamCell<double> grow(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, RowPath(Limit<kPosU>), 1, any, "Offset U", nullptr);
    AddDblControl(helper, RowPath(Limit<kPosV>), 1, any, "Offset V", nullptr);
    AddDblControl(helper, RowPath(Limit<kRotate>), 2, turn, "Rotate UV", nullptr);
    AddDblControl(helper, RowPath(Limit<kScale>), 3, grow, "Scale UV", nullptr);
    PreprocessIDs();
}

const C4DNumPanel_RandUVUtil& C4DNumPanel_RandUVUtil::Instance()
{
    static const C4DNumPanel_RandUVUtil s_template(CellKey::RandUVUtil);
    return s_template;
}
