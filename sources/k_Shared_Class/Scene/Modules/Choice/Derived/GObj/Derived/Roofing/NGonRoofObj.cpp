#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

const CsToolParts::LegacyRow kNGonRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, RoofLegacyTable::kLastVersion},
    {"TipEdge", CellKey::ec_RoofTipEdge, RoofLegacyTable::kLastVersion},
    {"Sides", CellKey::IntCell, RoofLegacyTable::kLastVersion},
    {"SideSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
};
const char* const kNGonGroups[] = {nullptr, nullptr, "Data", "Data", "Roof"};
const RoofLegacyTable kNGonLegacy = {kNGonRows, kNGonGroups, 5, "NGonRoofObj", CellKey::NGonRoofObj};

} // namespace

void NGonRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildFromTool();
}

int NGonRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return kNGonLegacy.Find(name, &value_key, version, bound);
}

int NGonRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return kNGonLegacy.Find(name, nullptr, version, bound);
}

void NGonRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        BoolObj::AllocLegacyTag(index, holder);
    else
        kNGonLegacy.Alloc(*this, index, holder);
}

void NGonRoofObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CirTM().DrawCirc(vp, true, Roof().NGonShowDim().m_value != 0);
}

void NGonRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    if (g_opt.IsObj()) {
        DataTagM().ConnectOptRecur(g_opt.ObjM().NGonRoofTagM());
        RoofTagM().ConnectOptRecur(g_opt.ObjM().RoofTagM());
        HCell::ConnectOpt(UVM(), g_opt.ObjM().RoofUVM());
    }
    CircTool& tool = CirTM();
    tool.ConnectMode(DataM().ModeTagM(), true, true);
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_NGonRoofObj::Instance());
}

void NGonRoofObj::OutElements()
{
    OutRoofElements(*this);
    GObj::OutElements();
}
