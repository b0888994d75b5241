// BoolObj's panel rows (BoolObj.h), bound by two-step paths from BoolObj
// through "BoolOpt".
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"

namespace {

TagPath BoolOptPath(const char* name, int index, std::uint64_t value_key)
{
    TagPath path;
    path.SetText("BoolObj", CellKey::BoolObj, "BoolOpt", CellKey::BoolObjOpt, name, value_key);
    path.AddItem(CellKey::BoolObj, BoolObj::TAGS_BLOCK_INDEX_954, CellKey::BoolObjOpt, "BoolOpt", 2);
    path.AddItem(CellKey::BoolObjOpt, index, value_key, name, 2);
    path.SetLastName(name);
    return path;
}

void FillBoolMode(TagPath& path) { path = BoolOptPath("BoolMode", BoolObjOpt::TAGS_BLOCK_INDEX_225, CellKey::ec_BoolMode); }

// "Reduce": while the mode is not Off.
class EnableIfBoolMode : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfBoolMode(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const EnumICell&>(panel.TagPathToCell(FillBoolMode)).m_value != 0;
    }
};

} // namespace

void BoolObj::AddPanel(NumPanel& panel, s_PanGenHelper& helper)
{
    panel.AddGroupControl(helper, TagPath(), 0, "Boolean", 1);
    panel.BeginHGroup(helper);
    const PanStrItems modes(4, "Off", "Add", "Sub", "Int");
    TagPath mode;
    FillBoolMode(mode);
    panel.AddEnumControl(helper, mode, 0, modes, "Boolean Mode", nullptr);
    const EnableIfBoolMode on;
    panel.AddBoolControl(helper, BoolOptPath("Reduce", BoolObjOpt::TAGS_BLOCK_INDEX_226, CellKey::IntCell), "Reduce", &on);
    panel.EndHGroup(helper);
    AddParentPanel(panel, helper);
}
