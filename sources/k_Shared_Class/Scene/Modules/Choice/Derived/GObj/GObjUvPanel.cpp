// GObj's UV rows (GObj.h): the group, the switch, the real-world switch and
// the two sizes, each bound to the "UV" block by a two-step path.
#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

void FillActive(TagPath& path) { path = GObj::UvTagPath("Active", CellKey::IntCell); }
void FillRealWorld(TagPath& path) { path = GObj::UvTagPath("RealWorld", CellKey::IntCell); }

bool IsOn(NumPanel& panel, void (*fill)(TagPath&))
{
    return static_cast<const IntCell&>(panel.TagPathToCell(fill)).m_value != 0;
}

// "Real-World Size": while "Make UV Map" is on.
class EnableIfActive : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfActive(); }
    bool IsTrue(NumPanel& panel) const override { return IsOn(panel, FillActive); }
};

// The sizes: while both switches are on.
class EnableIfRealWorld : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfRealWorld(); }
    bool IsTrue(NumPanel& panel) const override { return IsOn(panel, FillActive) && IsOn(panel, FillRealWorld); }
};

} // namespace

TagPath GObj::UvTagPath(const char* name, std::uint64_t value_key)
{
    const int index = UVOpt::TagIndexByNameInBlock(name);
    ASRT("Invalid second tag name!" && index != -1);
    TagPath path;
    path.SetText("GObj", CellKey::GObj, "UV", CellKey::UVOpt, name, value_key);
    path.AddItem(CellKey::GObj, TAGS_BLOCK_INDEX_768, CellKey::UVOpt, "UV", 2);
    path.AddItem(CellKey::UVOpt, index, value_key, name, 2);
    path.SetLastName(name);
    return path;
}

void GObj::AddUvPanel(NumPanel& panel, s_PanGenHelper& helper)
{
    panel.AddGroupControl(helper, TagPath(), 0, "UV Maps", 1);
    panel.AddBoolControl(helper, UvTagPath("Active", CellKey::IntCell), "Make UV Map", nullptr);
    const EnableIfActive active;
    panel.AddBoolControl(helper, UvTagPath("RealWorld", CellKey::IntCell), "Real-World Size", &active);
    const EnableIfRealWorld real_world;
    const ParamCell<double> range(0.0, -DBL_MAX, DBL_MAX);
    panel.AddDblControl(helper, UvTagPath("SizeU", CellKey::DistCell), 1, range, "U Size", &real_world);
    panel.AddDblControl(helper, UvTagPath("SizeV", CellKey::DistCell), 1, range, "V Size", &real_world);
}
