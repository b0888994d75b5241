#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FloorObj.h"

#include <climits>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

int FloorTag(const char* name)
{
    const int i = FloorObj::TagIndexByNameInBlock(name);
    ASRT("Invalid first tag name!" && i != -1);
    return i;
}

int FloorOptTag(const char* name)
{
    const int i = FloorObjOpt::TagIndexByNameInBlock(name);
    ASRT("Invalid second tag name!" && i != -1);
    return i;
}

void FillPortAxis(TagPath& path)
{
    path.AddItem(CellKey::FloorObj, FloorTag("ObjPortAxis"), CellKey::PortAxisOpt, "ObjPortAxis", 2);
    path.AddItem(CellKey::PortAxisOpt, 0, CellKey::IntCell, "PortAxis", 2);
    path.SetLastName("PortAxis");
    path.SetText("FloorObj", CellKey::FloorObj, "ObjPortAxis", CellKey::PortAxisOpt, "PortAxis", CellKey::IntCell);
}

void FillMode2D3D(TagPath& path) { path = C4DNumPanel_FloorObj::FloorOptPath("Mode2D3D", CellKey::IntCell); }

// "Thickness": in 3D only.
class EnableIf3D : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIf3D(); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const IntCell&>(panel.TagPathToCell(FillMode2D3D)).m_value == 1;
    }
};

} // namespace

TagPath C4DNumPanel_FloorObj::FloorOptPath(const char* name, std::uint64_t value_key)
{
    TagPath path;
    path.AddItem(CellKey::FloorObj, FloorTag("Floor"), CellKey::FloorObjOpt, "Floor", 2);
    path.AddItem(CellKey::FloorObjOpt, FloorOptTag(name), value_key, name, 2);
    path.SetLastName(name);
    path.SetText("FloorObj", CellKey::FloorObj, "Floor", CellKey::FloorObjOpt, name, value_key);
    return path;
}

C4DNumPanel_FloorObj::C4DNumPanel_FloorObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Auto Parent", 1);
    AddParentPanel(*this, helper);
    {
        TagPath path;
        FillPortAxis(path);
        const PanStrItems axes(6, "Right", "Top", "Back", "Left", "Bottom", "Front");
        AddComboControl(helper, path, axes, "Ground Viewport", nullptr);
    }

    AddGroupControl(helper, TagPath(), 0, "Floor", 1);
    {
        const PanStrItems modes(2, "Floor", "Ceiling");
        AddEnumControl(helper, FloorOptPath("Mode", CellKey::ec_FloorMode), 0, modes, "", nullptr);
    }
    AddBoolControl(helper, FloorOptPath("Reduce", CellKey::IntCell), "Reduce", nullptr);
    {
        const ParamCell<int> range(0, 1, INT_MAX);
        AddIntControl(helper, FloorOptPath("Count", CellKey::IntCell), range, "Count", nullptr);
    }
    const ParamCell<double> dist(0, 0, std::numeric_limits<double>::max());
    AddDblControl(helper, FloorOptPath("Offset", CellKey::DistCell), 1, dist, "Offset", nullptr);
    {
        const PanStrItems dims(2, "2D", "3D");
        AddEnumControl(helper, FloorOptPath("Mode2D3D", CellKey::IntCell), 0, dims, "", nullptr);
    }
    const EnableIf3D in_3d;
    AddDblControl(helper, FloorOptPath("Thickness", CellKey::DistCell), 1, dist, "Thickness", &in_3d);
    PreprocessIDs();
}

C4DNumPanel_FloorObj& C4DNumPanel_FloorObj::Instance()
{
    // Made on first use, freed when the module is unloaded (the host may
    // unload it and go on).
    static C4DNumPanel_FloorObj s_panel(CellKey::FloorObj);
    return s_panel;
}
