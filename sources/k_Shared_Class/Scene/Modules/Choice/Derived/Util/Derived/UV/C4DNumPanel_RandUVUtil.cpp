#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RandUVUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"

namespace {

TagPath LimitPath(const char* name)
{
    return PrimRowPath("RandUVUtil", CellKey::RandUVUtil, {"Data", RandUVUtil::TagIndexByName, CellKey::RandUVOpt},
                       {name, RandUVOpt::TagIndexByName, CellKey::DblCell});
}

} // namespace

C4DNumPanel_RandUVUtil::C4DNumPanel_RandUVUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 0, "Random UV", 1);
    const ParamCell<double> any(0.0, -DBL_MAX, DBL_MAX);
    const ParamCell<double> turn(0.0, -3.141592653589793, 3.141592653589793);
    const ParamCell<double> grow(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, LimitPath("PosU"), 1, any, "Offset U", nullptr);
    AddDblControl(helper, LimitPath("PosV"), 1, any, "Offset V", nullptr);
    AddDblControl(helper, LimitPath("Rotate"), 2, turn, "Rotate UV", nullptr);
    AddDblControl(helper, LimitPath("Scale"), 3, grow, "Scale UV", nullptr);
    PreprocessIDs();
}

const C4DNumPanel_RandUVUtil& C4DNumPanel_RandUVUtil::Instance()
{
    static const C4DNumPanel_RandUVUtil s_template(CellKey::RandUVUtil);
    return s_template;
}
