#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/LegacyRecords.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

namespace {

// The roof's own old records (index 0, "ParentName", is Choice's); the roof
// options moved into Roof.
const LegacyRecord kLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat(), -1},
    {2, "Type", ec_RoofType::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_503},
    {3, "SideSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_504},
    {4, "CustFrontBack", IntCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_505},
    {5, "FrontSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_506},
    {6, "BackSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_507},
};

const LegacyRecords& Records()
{
    static const LegacyRecords records(kLegacy, LineRoofObj::kLegacyVersion, LineRoofObj::kLegacyPathVersion,
                                       {"LineRoofObj", LineRoofObj::CellSKeyStat(), LineRoofObj::TAGS_BLOCK_INDEX_1188,
                                        "Roof", RoofOpt::CellSKeyStat()});
    return records;
}

} // namespace

void LineRoofObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildFromTool();
}

int LineRoofObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    // The bases look a stored text up by name through FindLegacyTag, which
    // would take a record of the roof's names for any value class.
    if (Records().HasName(name)) {
        double best = bound;
        return Records().Find(name, &value_key, version, best);
    }
    return BoolObj::FindLegacyTagKey(name, value_key, version, bound);
}

int LineRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    double best = bound;
    const int own = Records().Find(name, nullptr, version, best);
    const int base = BoolObj::FindLegacyTag(name, version, best);
    return base != -1 ? base : own;
}

void LineRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0) {
        BoolObj::AllocLegacyTag(index, holder);
        return;
    }
    Records().Alloc(index, this, holder);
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
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    // The mesh outlives one output: the next one writes its points anew.
    m_polys.m_pnts.MarkAllNew();
    GObj::OutElements();
}
