#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"

#include <cfloat>
#include <cmath>
#include <iterator>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimPanelRows.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/AddCreateEditPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"

namespace {

// The box's own old records; its kind moved into Data.
const s_LegacyRecord kLegacy[] = {
    {1, "Pan", CellKey::ObjPanel, nullptr, -1, 0, -1},
    {2, "PolygonsNurbs", CellKey::ec_PolysType, nullptr, -1, 0, -1},
    {3, "FreezeErr", CellKey::DistCell, nullptr, -1, 0, -1},
    {4, "Prim", CellKey::ec_BoxPrim, "Data", BoxObj::TAGS_BLOCK_INDEX_1188, CellKey::BoxObjOpt,
     BoxObjOpt::TAGS_BLOCK_INDEX_271},
};
constexpr int kLegacyCount = static_cast<int>(std::size(kLegacy));

// The flat-box threshold, the single-precision 1e-5 compared in double.
const double kFlat = static_cast<double>(1e-5f);

int LookupBox(const char* name) { return BoxObj::TagIndexByName(name); }
int LookupData(const char* name) { return BoxObjOpt::TagIndexByNameInBlock(name); }
int LookupSize(const char* name) { return RectToolSize::TagIndexByNameInBlock(name); }
int LookupTool(const char* name) { return RectTool::TagIndexByName(name); }

TagPath BoxPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("BoxObj", CellKey::BoxObj, {name, LookupBox, value_key});
}
TagPath DataPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("BoxObj", CellKey::BoxObj, {"Data", LookupBox, CellKey::BoxObjOpt},
                       {name, LookupData, value_key});
}
TagPath SizePath(const char* name)
{
    return PrimRowPath("BoxObj", CellKey::BoxObj, {"Size", LookupBox, CellKey::PopupRectToolSize},
                       {name, LookupSize, CellKey::DistCell});
}
TagPath ToolPath(const char* name, std::uint64_t value_key)
{
    return PrimRowPath("BoxObj", CellKey::BoxObj, {"RecT", LookupBox, CellKey::RectTool},
                       {name, LookupTool, value_key});
}

void FillDepthType(TagPath& path) { path = ToolPath("DepthType", CellKey::ec_2D3D); }

// The depth "Height": only in "3D".
using EnableIfBox3D = EnableIf<FillDepthType, 1>;

} // namespace

void BoxObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

int BoxObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyIn(kLegacy, kLegacyCount, kLegacyVersion, name, &value_key, version, bound);
}

int BoxObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyIn(kLegacy, kLegacyCount, kLegacyVersion, name, nullptr, version, bound);
}

void BoxObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocLegacyIn(kLegacy, kLegacyCount, kLegacyVersion, kLegacyPathVersion, index, holder);
}

void BoxObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    RecTM().DrawRect(vp, true, Data().ShowDim().m_value != 0);
}

void BoxObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    Opt& opt = g_opt.ObjM();
    DataTagM().ConnectOptRecur(opt.BoxTagM());
    SizeTagM().ConnectOptRecur(opt.RectSizeTagM());
    HCell::ConnectOpt(UVM(), opt.PrimUVM());
    RectTool& tool = RecTM();
    tool.ConnectMode(DataM().ModeTagM(), true, true);
    tool.SetSize(SizeTagM());
    tool.ConnectDepth(opt.PrimM().DepthTypeTagM(), opt.PrimM().DepthTagM());
    tool.OrientHVTagM().ConnectOptRecur(opt.BoxM().OrientHVTagM());
    tool.AddDefBut();
    tool.ConnectFix(opt.FixTagM());
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    pan.AddRootHCell(opt, 1);
    pan.IniPanel(C4DNumPanel_BoxObj::Instance());
}

bool BoxObj::BuildMesh()
{
    const std::int32_t kind = Data().Prim().Get();
    if (kind != 0 && kind != 1)
        return false;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    const double x = Size().X().m_value;
    const double y = Size().Y().m_value;
    const double z = RecT().DepthType().Get() == 1 ? RecT().Depth().m_value : 0.0;
    BuildBoxPrim(kind, x, y, z, uv);
    return true;
}

void BoxObj::BuildBoxPrim(std::int32_t kind, double x, double y, double z, UVParams& uv)
{
    if (std::fabs(y) < kMinSide || std::fabs(x) <= kMinSide)
        return;
    BuildBoxPolys(kind, x, y, z, uv);
    if (RefuseNonFiniteMesh())
        return;
    for (int i = 0; i < m_polys.m_pols.Count(); i++)
        if (Pol* pol = m_polys.m_pols.GetMP(i))
            pol->Attr2 = -1;
    for (int i = 0; i < m_polys.m_surfs.Count(); i++)
        if (Surf* surf = m_polys.m_surfs.GetMP(i))
            surf->Attr2 = -1;
}

void BoxObj::BuildBoxPolys(std::int32_t kind, double x, double y, double z, UVParams& uv)
{
    AddBoxPrimPolys(m_polys, kind, nullptr, uv, x, y, z);
}

C4DNumPanel_BoxObj::C4DNumPanel_BoxObj(std::uint64_t owner_key) : C4dNumPanel(owner_key)
{
    s_PanGenHelper helper(*this);
    AddCreateEditPanel(*this, helper);
    Ucs::AddSnapPanel(*this, helper, true, true);
    BoolObj::AddPanel(*this, helper);

    AddGroupControl(helper, TagPath(), 0, "Box", 1);
    AddEnumControl(helper, DataPath("Prim", CellKey::ec_BoxPrim), 0, PanStrItems(2, "Box", "Pyramid"), "", nullptr);
    AddGroupControl(helper, TagPath(), 0, "Tool", 1);
    AddEnumControl(helper, DataPath("Mode", CellKey::ec_TRectMode), 0, PanStrItems(3, "Center", "Corner", "Rotate"), "",
                   nullptr);
    AddComboControl(helper, BoxPath("Size", CellKey::PopupRectToolSize), "", nullptr);
    const ParamCell<double> size(0.0, 0.0, DBL_MAX);
    AddDblControl(helper, SizePath("X"), 1, size, "Width", nullptr);
    AddDblControl(helper, SizePath("Y"), 1, size, "Height", nullptr);
    TagPath depth_type;
    FillDepthType(depth_type);
    AddEnumControl(helper, depth_type, 0, PanStrItems(2, "2D", "3D"), "", nullptr);
    const EnableIfBox3D in_3d;
    const ParamCell<double> depth(0.0, -DBL_MAX, DBL_MAX);
    AddDblControl(helper, ToolPath("Depth", CellKey::DistCell), 1, depth, "Height", &in_3d);
    AddSeparatorControl(helper);
    AddBoolControl(helper, DataPath("ShowDim", CellKey::IntCell), "Show Dimension", nullptr);
    GObj::AddUvPanel(*this, helper);
    PreprocessIDs();
}

C4DNumPanel_BoxObj& C4DNumPanel_BoxObj::Instance()
{
    return PrimPanelTemplate<C4DNumPanel_BoxObj>(CellKey::BoxObj);
}
