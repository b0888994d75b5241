#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"

#include <cmath>
#include <iterator>

#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

namespace {

// The arc section's own old records (index 0, "ParentName", is Choice's):
// the old panel and output kind dropped, the depth moved into the tool, the
// sector's options into "Data".
const s_LegacyRecord kArcsecLegacy[] = {
    {1, "Pan", CellKey::ObjPanel, nullptr, -1, 0, -1},
    {2, "PolygonsNurbs", CellKey::ec_PolysType, nullptr, -1, 0, -1},
    {3, "PrimDepth", CellKey::DistCell, "ArcT", ArcsecObj::TAGS_BLOCK_INDEX_1186, CellKey::ArcTool,
     CsTool::TAGS_BLOCK_INDEX_1016, "Depth"},
    {4, "Sides", CellKey::IntCell, "Data", ArcsecObj::TAGS_BLOCK_INDEX_1187, CellKey::ArcsecObjOpt,
     ArcsecObjOpt::TAGS_BLOCK_INDEX_248},
    {5, "Invert", CellKey::IntCell, "Data", ArcsecObj::TAGS_BLOCK_INDEX_1187, CellKey::ArcsecObjOpt,
     ArcsecObjOpt::TAGS_BLOCK_INDEX_249},
    {6, "InvRad", CellKey::DistCell, "Data", ArcsecObj::TAGS_BLOCK_INDEX_1187, CellKey::ArcsecObjOpt,
     ArcsecObjOpt::TAGS_BLOCK_INDEX_250},
};
constexpr int kArcsecLegacyCount = static_cast<int>(std::size(kArcsecLegacy));

} // namespace

void ArcsecObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

int ArcsecObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyIn(kArcsecLegacy, kArcsecLegacyCount, kLegacyVersion, name, nullptr, version, bound);
}

int ArcsecObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyIn(kArcsecLegacy, kArcsecLegacyCount, kLegacyVersion, name, &value_key, version, bound);
}

void ArcsecObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocLegacyIn(kArcsecLegacy, kArcsecLegacyCount, kLegacyVersion, kLegacyPathVersion, index, holder);
}

void ArcsecObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    ArcTM().DrawArc(vp, true, Data().ShowDim().m_value != 0, Data().ShowAng().m_value != 0);
}

void ArcsecObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    ArcTool& tool = ArcTM();
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        DataTagM().ConnectOptRecur(opt.ArcsecTagM());
        HCell::ConnectOpt(UVM(), opt.PrimUVM());
        tool.ConnectMode(opt.ArcsecM().ModeTagM(), true);
        tool.ConnectDepth(opt.PrimM().DepthTypeTagM(), opt.PrimM().DepthTagM());
        tool.ConnectFix(opt.FixTagM());
    }
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_ArcsecObj::Instance());
}

void ArcsecObj::OutElements()
{
    if (IsArcReady(ArcT()))
        OutMeshElements();
    else
        GObj::OutElements();
}

bool ArcsecObj::IsArcReady(const ArcTool& tool)
{
    return tool.IsPhase() && tool.Radius() > kEps && std::fabs(tool.Angle()) > kEps;
}
