#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/C4DNumPanel_MoveUtil.h"

#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace MoveUtilRows {

TagPath OptPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("Opt", CellKey::Opt, {tag, Opt::TagIndexByName, value_key});
}

TagPath ToolPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("VectorTool", CellKey::VectorTool, {tag, VectorTool::TagIndexByNameInBlock, value_key});
}

TagPath ClonePath(const char* tag)
{
    return PrimRowPath("VectorTool", CellKey::VectorTool, {"Clone", VectorTool::TagIndexByNameInBlock, CellKey::CsCloned},
                       {tag, CsCloned::TagIndexByNameInBlock, CellKey::IntCell});
}

} // namespace MoveUtilRows

C4DNumPanel_MoveUtil::C4DNumPanel_MoveUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using namespace MoveUtilRows;
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);

    AddGroupControl(helper, TagPath(), 1, "Modify", 1);
    const PanStrItems modes(2, "Node", "Mesh");
    AddEnumControl(helper, OptPath("UtilMode", CellKey::ec_UtilMode), 0, modes, "Edit Mode", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Move", 1);
    const ParamCell<double> dist(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, ToolPath("Dist", CellKey::DistCell), 1, dist, "Distance", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper,
                   PrimRowPath("Opt", CellKey::Opt, {"Modify", Opt::TagIndexByName, CellKey::ModifyOpt},
                               {"MoveShowDist", ModifyOpt::TagIndexByNameInBlock, CellKey::IntCell}),
                   "Show Distance", nullptr);

    AddGroupControl(helper, TagPath(), 0, "Clone", 1);
    AddBoolControl(helper, ClonePath("Cloned"), "Clone <ShiftKey>", nullptr);
    const ParamCell<int> count(1, 1, INT_MAX);
    AddIntControl(helper, ClonePath("Count"), count, "Clone Count", nullptr);
    const PanStrItems seg_full(2, "Segment", "Full");
    AddEnumControl(helper, OptPath("ModifySegFull", CellKey::ec_SegFull), 0, seg_full, "Clone Mode", nullptr);

    PreprocessIDs();
}
