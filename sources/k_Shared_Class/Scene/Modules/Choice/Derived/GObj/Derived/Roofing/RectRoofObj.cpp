#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_RectRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"

namespace {

const CsToolParts::LegacyRow kRectRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},
    {"Pan", CellKey::ObjPanel, RoofLegacyTable::kLastVersion},
    {"OrientHV", CellKey::ec_HV, RoofLegacyTable::kLastVersion},
    {"Type", CellKey::ec_RoofType, RoofLegacyTable::kLastVersion},
    {"SideSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
    {"CustFrontBack", CellKey::IntCell, RoofLegacyTable::kLastVersion},
    {"FrontSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
    {"BackSlope", CellKey::DblCell, RoofLegacyTable::kLastVersion},
};
const char* const kRectGroups[] = {nullptr, nullptr, "Data", "Roof", "Roof", "Roof", "Roof", "Roof"};
const RoofLegacyTable kRectLegacy = {kRectRows, kRectGroups, 8, "RectRoofObj", CellKey::RectRoofObj};

} // namespace

void RectRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    // Before the base's refresh clears the marks: the build then finds the
    // end slopes settled and leaves the roof unmarked.
    RoofM().FollowSideSlope();
    BoolObj::Refresh();
    FreeMesh();
    BuildFromTool();
}

int RectRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return kRectLegacy.Find(name, &value_key, version, bound);
}

int RectRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return kRectLegacy.Find(name, nullptr, version, bound);
}

void RectRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        BoolObj::AllocLegacyTag(index, holder);
    else
        kRectLegacy.Alloc(*this, index, holder);
}

void RectRoofObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    RecTM().DrawRect(vp, true, Roof().RectShowDim().m_value != 0);
}

void RectRoofObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    if (g_opt.IsObj()) {
        DataTagM().ConnectOptRecur(g_opt.ObjM().RectRoofTagM());
        RoofTagM().ConnectOptRecur(g_opt.ObjM().RoofTagM());
        HCell::ConnectOpt(UVM(), g_opt.ObjM().RoofUVM());
    }
    RectTool& tool = RecTM();
    tool.ConnectMode(DataM().ModeTagM(), true, true);
    tool.SetSize(DataM().SizeTagM());
    tool.OrientHVTagM().ConnectOptRecur(DataM().OrientHVTagM());
    if (g_opt.IsObj())
        tool.ConnectFix(g_opt.ObjM().FixTagM());
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_RectRoofObj::Instance());
}

void RectRoofObj::OutElements()
{
    OutRoofElements(*this);
    GObj::OutElements();
}
