#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_QuadUVUtil.h"

#include <cfloat>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

const PrimRowTag kUtilUV{"UtilUV", Opt::TagIndexByName, CellKey::UVUtilOpt};
const PrimRowTag kUvSize{"UvSize", UVUtilOpt::TagIndexByName, CellKey::PopupUvSize};

TagPath QuadOptPath(const char* name)
{
    return PrimRowPath("Opt", CellKey::Opt, {"QuadUV", Opt::TagIndexByName, CellKey::QuadUVOpt},
                       {name, QuadUVOpt::TagIndexByName, CellKey::IntCell});
}

// Opt -> "UtilUV" -> "UvSize" -> name, a size of the shared UV tile.
TagPath UvSizePath(const char* name)
{
    const int index = RectToolSize::TagIndexByNameInBlock(name);
    ASRT("Invalid second tag name!" && index != -1);
    TagPath path = PrimRowPath("Opt", CellKey::Opt, kUtilUV, kUvSize);
    path.SetText("Opt", CellKey::Opt, "UtilUV", CellKey::UVUtilOpt, "UvSize", CellKey::PopupUvSize, name,
                 CellKey::DistCell);
    path.AddItem(CellKey::PopupUvSize, index, CellKey::DistCell, name, 3);
    path.SetLastName(name);
    return path;
}

void FillStretchU(TagPath& path)
{
    path = QuadOptPath("StretchU");
}

void FillStretchV(TagPath& path)
{
    path = QuadOptPath("StretchV");
}

} // namespace

C4DNumPanel_QuadUVUtil::C4DNumPanel_QuadUVUtil(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddGroupControl(helper, TagPath(), 0, "Quad UV mapping", 1);
    UVUtil::AddUvMatPanel(*this, helper, false);
    AddGroupControl(helper, TagPath(), 1, "Quad UV", 1);
    AddComboControl(helper, PrimRowPath("Opt", CellKey::Opt, kUtilUV, kUvSize), "", nullptr);
    const ParamCell<double> any(0.0, -DBL_MAX, DBL_MAX);
    const EnableIf<FillStretchU, 0> free_u;
    const EnableIf<FillStretchV, 0> free_v;
    AddDblControl(helper, UvSizePath("X"), 1, any, "Size U", &free_u);
    AddDblControl(helper, UvSizePath("Y"), 1, any, "Size V", &free_v);
    AddBoolControl(helper, QuadOptPath("StretchU"), "Stretch U", nullptr);
    AddBoolControl(helper, QuadOptPath("StretchV"), "Stretch V", nullptr);
    AddSeparatorControl(helper);
    const PanStrItems orient(2, "Horizontal", "Vertical");
    const PrimRowTag orient_hv{"OrientHV", CsTool::TagIndexByName, CellKey::ec_HV};
    AddEnumControl(helper, PrimRowPath("CsTool", CellKey::CsTool, orient_hv), 0, orient, "Align UV", nullptr);
    AddBoolControl(helper, QuadOptPath("FlipU"), "Flip U", nullptr);
    AddBoolControl(helper, QuadOptPath("FlipV"), "Flip V", nullptr);
    PreprocessIDs();
}

const C4DNumPanel_QuadUVUtil& C4DNumPanel_QuadUVUtil::Instance()
{
    static const C4DNumPanel_QuadUVUtil s_template(CellKey::QuadUVUtil);
    return s_template;
}
