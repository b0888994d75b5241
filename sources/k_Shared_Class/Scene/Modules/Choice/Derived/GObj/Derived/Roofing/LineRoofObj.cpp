#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

namespace {

const CsToolParts::LegacyRow kLineRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, RoofLegacyTable::kLastVersion},
    {"Type", CellKey::ec_RoofType, RoofLegacyTable::kLastVersion},
    {"SideSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
    {"CustFrontBack", CellKey::IntCell, RoofLegacyTable::kLastVersion},
    {"FrontSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
    {"BackSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
};
const char* const kLineGroups[] = {nullptr, nullptr, "Roof", "Roof", "Roof", "Roof", "Roof"};
const RoofLegacyTable kLineLegacy = {kLineRows, kLineGroups, 7, "LineRoofObj", CellKey::LineRoofObj};

} // namespace

void LineRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    // Before the base's refresh clears the marks: otherwise the build marks
    // the end slopes it makes follow a new slope, the roof stays marked and
    // its new mesh is not taken.
    RoofM().FollowSideSlope();
    BoolObj::Refresh();
    FreeMesh();
    BuildFromTool();
}

int LineRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return kLineLegacy.Find(name, &value_key, version, bound);
}

int LineRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return kLineLegacy.Find(name, nullptr, version, bound);
}

void LineRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        BoolObj::AllocLegacyTag(index, holder);
    else
        kLineLegacy.Alloc(*this, index, holder);
}

void LineRoofObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    const bool shift = scene.m_event.IsObj() && scene.EventC().IsShift();
    NetT().DrawChain(vp, shift, Roof().LineShowDist().m_value != 0, Roof().LineShowAng().m_value != 0, false, false,
                     true);
}

void LineRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    if (g_opt.IsObj()) {
        DataTagM().ConnectOptRecur(g_opt.ObjM().LineRoofTagM());
        RoofTagM().ConnectOptRecur(g_opt.ObjM().RoofTagM());
        HCell::ConnectOpt(UVM(), g_opt.ObjM().RoofUVM());
    }
    NetTool& tool = NetTM();
    ec_NetMode mode;
    mode = 1;
    tool.ConnectLocked(mode);
    tool.SetSide(DataM().SideTagM());
    tool.SetWidth(DataM().WidthTagM());
    tool.AddTagBut(1, 1, 0, 3, 0, "left", &DataM().SideTagM());
    tool.AddTagBut(1, 2, 0, 3, 1, "right", &DataM().SideTagM());
    tool.AddTagBut(1, 3, 0, 3, 2, "cent", &DataM().SideTagM());
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_LineRoofObj::Instance());
}

void LineRoofObj::OutElements()
{
    OutRoofElements(*this);
}
