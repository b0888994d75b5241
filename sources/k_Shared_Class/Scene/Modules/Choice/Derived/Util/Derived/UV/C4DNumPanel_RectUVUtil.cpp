#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RectUVUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace RectUVRows {

using BuildingPanel::FillPath;
using BuildingPanel::StepTo;

template <const char* Name, std::uint64_t Key>
void Rect(TagPath& path)
{
    FillPath(path, "Opt", {StepTo<Opt>("RectUV", CellKey::RectUVOpt), StepTo<RectUVOpt>(Name, Key)});
}

template <const char* Name, std::uint64_t Key>
void Shared(TagPath& path)
{
    FillPath(path, "Opt", {StepTo<Opt>("UtilUV", CellKey::UVUtilOpt), StepTo<UVUtilOpt>(Name, Key)});
}

template <const char* Name>
void Size(TagPath& path)
{
    FillPath(path, "Opt",
             {StepTo<Opt>("UtilUV", CellKey::UVUtilOpt), StepTo<UVUtilOpt>("UvSize", CellKey::PopupUvSize),
              StepTo<RectToolSize>(Name, CellKey::DistCell)});
}

void ToolMode(TagPath& path)
{
    FillPath(path, "RectTool", {StepTo<RectTool>("Mode", CellKey::ec_TRectMode)});
}

#define RECTUV_NAME_(X) constexpr char k##X[] = #X;
RECTUV_NAME_(UvMode)
RECTUV_NAME_(DistPerc)
RECTUV_NAME_(Angle)
RECTUV_NAME_(Back)
RECTUV_NAME_(Align)
RECTUV_NAME_(UvSize)
RECTUV_NAME_(ShowDim)
RECTUV_NAME_(X)
RECTUV_NAME_(Y)
#undef RECTUV_NAME_

// A row enabled while "UvMode" is not the given type.
class EnableIfNotMode : public ConditionBase {
public:
    explicit EnableIfNotMode(std::int32_t mode) : m_mode(mode) {}
    ConditionBase* Clone() const override { return new EnableIfNotMode(*this); }
    bool IsTrue(NumPanel& panel) const override
    {
        return static_cast<const ec_UVRectMode&>(panel.TagPathToCell(Rect<kUvMode, CellKey::ec_UVRectMode>)).Get() !=
               m_mode;
    }

private:
    std::int32_t m_mode;
};

} // namespace RectUVRows

C4DNumPanel_RectUVUtil::C4DNumPanel_RectUVUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using namespace RectUVRows;
    using BuildingPanel::RowPath;
    s_PanGenHelper helper(*this);
    Ucs::AddSnapPanel(*this, helper, true, true);
    UVUtil::AddUvMatPanel(*this, helper, true);

    AddGroupControl(helper, TagPath(), 1, "Rect UV", 1);
    const PanStrItems types(3, "Polygon", "Plane", "Project");
    AddEnumControl(helper, RowPath(Rect<kUvMode, CellKey::ec_UVRectMode>), 0, types, "Mapping Type", nullptr);
    const EnableIf plane(Rect<kUvMode, CellKey::ec_UVRectMode>, 1);
    const EnableIf project(Rect<kUvMode, CellKey::ec_UVRectMode>, 2);
    const EnableIfNotMode not_project(2);
    AddDblControl(helper, RowPath(Rect<kDistPerc, CellKey::DblCell>), 3, ParamCell<double>(0.0, 0.0, DBL_MAX),
                  "Plane Thresh", &plane);
    AddDblControl(helper, RowPath(Rect<kAngle, CellKey::AngleCell>), 2,
                  ParamCell<double>(0.0, 0.0, 3.141592653589793), "Project Angle", &project);
    AddBoolControl(helper, RowPath(Rect<kBack, CellKey::BoolCell>), "Back Projection", &project);
    AddBoolControl(helper, RowPath(Rect<kAlign, CellKey::BoolCell>), "Align Polygons", &not_project);
    AddSeparatorControl(helper);
    const PanStrItems modes(3, "Center", "Corner", "Rotate");
    AddEnumControl(helper, RowPath(ToolMode), 0, modes, "Rect Mode", nullptr);
    AddComboControl(helper, RowPath(Shared<kUvSize, CellKey::PopupUvSize>), "", nullptr);
    const ParamCell<double> any(0.0, -DBL_MAX, DBL_MAX);
    AddDblControl(helper, RowPath(Size<kX>), 1, any, "Size U", nullptr);
    AddDblControl(helper, RowPath(Size<kY>), 1, any, "Size V", nullptr);
    AddSeparatorControl(helper);
    AddBoolControl(helper, RowPath(Shared<kShowDim, CellKey::BoolCell>), "Show Dimension", nullptr);
    PreprocessIDs();
}

const C4DNumPanel_RectUVUtil& C4DNumPanel_RectUVUtil::Instance()
{
    // Made on first use, freed when the module is unloaded.
    static const C4DNumPanel_RectUVUtil s_panel(CellKey::RectUVUtil);
    return s_panel;
}
