#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyPanelRows.h"

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsCloned.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"

TagPath OptRowPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("Opt", CellKey::Opt, {tag, Opt::TagIndexByName, value_key});
}

TagPath ModifyOptRowPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("Opt", CellKey::Opt, {"Modify", Opt::TagIndexByName, CellKey::ModifyOpt},
                       {tag, ModifyOpt::TagIndexByNameInBlock, value_key});
}

TagPath VectorToolRowPath(const char* tag, std::uint64_t value_key)
{
    return PrimRowPath("VectorTool", CellKey::VectorTool, {tag, VectorTool::TagIndexByName, value_key});
}

void AddModifyHeadRows(C4dNumPanel& panel, s_PanGenHelper& helper)
{
    Ucs::AddSnapPanel(panel, helper, true, true);
    panel.AddGroupControl(helper, TagPath(), 1, "Modify", 1);
    const PanStrItems modes(2, "Node", "Mesh");
    panel.AddEnumControl(helper, OptRowPath("UtilMode", CellKey::ec_UtilMode), 0, modes, "Edit Mode", nullptr);
}

void AddCloneRows(C4dNumPanel& panel, s_PanGenHelper& helper, const char* tool_name, std::uint64_t tool_key,
                  int (*lookup)(const char* name))
{
    const PrimRowTag clone{"Clone", lookup, CellKey::CsCloned};
    panel.AddGroupControl(helper, TagPath(), 0, "Clone", 1);
    panel.AddBoolControl(helper,
                         PrimRowPath(tool_name, tool_key, clone, {"Cloned", CsCloned::TagIndexByNameInBlock, CellKey::IntCell}),
                         "Clone <ShiftKey>", nullptr);
    const ParamCell<int> count(1, 1, INT32_MAX);
    panel.AddIntControl(helper,
                        PrimRowPath(tool_name, tool_key, clone, {"Count", CsCloned::TagIndexByNameInBlock, CellKey::IntCell}),
                        count, "Clone Count", nullptr);
    const PanStrItems modes(2, "Segment", "Full");
    panel.AddEnumControl(helper, OptRowPath("ModifySegFull", CellKey::ec_SegFull), 0, modes, "Clone Mode", nullptr);
}
