// The arc section's panel template (ArcsecObj.h): its rows bind the tags of
// the object's "Data" by two-step paths; the arc tool's section binds the
// tool's.
#include <cfloat>
#include <climits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"

namespace {

TagPath ArcsecDataPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("ArcsecObj", CellKey::ArcsecObj,
                       PrimRowTag{"Data", ArcsecObj::TagIndexByName, CellKey::ArcsecObjOpt},
                       PrimRowTag{name, ArcsecObjOpt::TagIndexByName, value_key});
}

void FillInvert(TagPath& path) { path = ArcsecDataPath("Invert", CellKey::IntCell); }

// "Inverted Radius" is editable while "Inverted Mode" is on.
class EnableIfInverted : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new EnableIfInverted(); }
    bool IsTrue(NumPanel& panel) const override { return PrimRowValue(panel.TagPathToCell(FillInvert)) != 0; }
};

} // namespace

C4DNumPanel_ArcsecObj::C4DNumPanel_ArcsecObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Arc Section", 1);
    AddIntControl(helper, ArcsecDataPath("Sides", CellKey::IntCell), ParamCell<int>(0, 1, INT_MAX), "Sides", nullptr);
    TagPath invert;
    FillInvert(invert);
    AddBoolControl(helper, invert, "Inverted Mode", nullptr);
    const EnableIfInverted inverted;
    AddDblControl(helper, ArcsecDataPath("InvRad", CellKey::DistCell), 1, ParamCell<double>(0, 0, DBL_MAX),
                  "Inverted Radius", &inverted);
    ArcTool::AddArcPanel(*this, helper, true);
    AddSeparatorControl(helper);
    AddBoolControl(helper, ArcsecDataPath("ShowDim", CellKey::IntCell), "Show Dimension", nullptr);
    AddBoolControl(helper, ArcsecDataPath("ShowAng", CellKey::IntCell), "Show Angle", nullptr);
    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_ArcsecObj& C4DNumPanel_ArcsecObj::Instance()
{
    return PrimPanelTemplate<C4DNumPanel_ArcsecObj>(CellKey::ArcsecObj);
}
