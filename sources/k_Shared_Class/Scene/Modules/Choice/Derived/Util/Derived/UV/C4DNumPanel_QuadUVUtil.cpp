#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_QuadUVUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingPanel.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/Modules/Opt/Opt.h"

// Named, not anonymous: the units of a layer are built in batches, where
// the helpers of two panels would meet.
namespace QuadUVRows {

using BuildingPanel::FillPath;
using BuildingPanel::StepTo;

template <const char* Name>
void Quad(TagPath& path)
{
    FillPath(path, "Opt", {StepTo<Opt>("QuadUV", CellKey::QuadUVOpt), StepTo<QuadUVOpt>(Name, CellKey::IntCell)});
}

void SizePresets(TagPath& path)
{
    FillPath(path, "Opt",
             {StepTo<Opt>("UtilUV", CellKey::UVUtilOpt), StepTo<UVUtilOpt>("UvSize", CellKey::PopupUvSize)});
}

template <const char* Name>
void Size(TagPath& path)
{
    FillPath(path, "Opt",
             {StepTo<Opt>("UtilUV", CellKey::UVUtilOpt), StepTo<UVUtilOpt>("UvSize", CellKey::PopupUvSize),
              StepTo<RectToolSize>(Name, CellKey::DistCell)});
}

void Orient(TagPath& path)
{
    FillPath(path, "CsTool", {StepTo<CsTool>("OrientHV", CellKey::ec_HV)});
}

#define QUADUV_NAME_(X) constexpr char k##X[] = #X;
QUADUV_NAME_(StretchU)
QUADUV_NAME_(StretchV)
QUADUV_NAME_(FlipU)
QUADUV_NAME_(FlipV)
QUADUV_NAME_(X)
QUADUV_NAME_(Y)
#undef QUADUV_NAME_

} // namespace QuadUVRows

C4DNumPanel_QuadUVUtil::C4DNumPanel_QuadUVUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    using namespace QuadUVRows;
    using BuildingPanel::RowPath;
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 0, "Quad UV mapping", 1);
    UVUtil::AddUvMatPanel(*this, helper, false);
    AddGroupControl(helper, TagPath(), 1, "Quad UV", 1);
    AddComboControl(helper, RowPath(SizePresets), "", nullptr);
    const ParamCell<double> any(0.0, -DBL_MAX, DBL_MAX);
    const EnableIf free_u(Quad<kStretchU>, 0);
    const EnableIf free_v(Quad<kStretchV>, 0);
    AddDblControl(helper, RowPath(Size<kX>), 1, any, "Size U", &free_u);
    AddDblControl(helper, RowPath(Size<kY>), 1, any, "Size V", &free_v);
    AddBoolControl(helper, RowPath(Quad<kStretchU>), "Stretch U", nullptr);
    AddBoolControl(helper, RowPath(Quad<kStretchV>), "Stretch V", nullptr);
    AddSeparatorControl(helper);
    const PanStrItems orient(2, "Horizontal", "Vertical");
    AddEnumControl(helper, RowPath(Orient), 0, orient, "Align UV", nullptr);
    AddBoolControl(helper, RowPath(Quad<kFlipU>), "Flip U", nullptr);
    AddBoolControl(helper, RowPath(Quad<kFlipV>), "Flip V", nullptr);
    PreprocessIDs();
}

const C4DNumPanel_QuadUVUtil& C4DNumPanel_QuadUVUtil::Instance()
{
    static const C4DNumPanel_QuadUVUtil s_template(CellKey::QuadUVUtil);
    return s_template;
}
