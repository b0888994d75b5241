#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The roof's own old records (index 0, "ParentName", is Choice's); those
// with a tag of Roof moved there.
struct LegacyRecord {
    int index;
    const char* name;
    std::uint64_t key;
    int roof_index;
};

const LegacyRecord kLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat(), -1},
    {2, "Type", ec_RoofType::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_503},
    {3, "SideSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_504},
    {4, "CustFrontBack", IntCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_505},
    {5, "FrontSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_506},
    {6, "BackSlope", DblCell::CellSKeyStat(), RoofOpt::TAGS_BLOCK_INDEX_507},
};

// The index of the record of that name (and value class when key is given)
// that applies to version nearer than best, which it then narrows; -1.
int FindOwnLegacy(const char* name, const std::uint64_t* key, double version, double& best)
{
    const double d = LineRoofObj::kLegacyVersion - version;
    for (const LegacyRecord& rec : kLegacy)
        if (std::strcmp(name, rec.name) == 0 && (key == nullptr || *key == rec.key) && d >= 0 && d < best) {
            best = d;
            return rec.index;
        }
    return -1;
}

bool IsOwnLegacyName(const char* name)
{
    for (const LegacyRecord& rec : kLegacy)
        if (std::strcmp(name, rec.name) == 0)
            return true;
    return false;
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
    if (IsOwnLegacyName(name)) {
        double best = bound;
        return FindOwnLegacy(name, &value_key, version, best);
    }
    return BoolObj::FindLegacyTagKey(name, value_key, version, bound);
}

int LineRoofObj::FindLegacyTag(const char* name, double version, double bound) const
{
    double best = bound;
    const int own = FindOwnLegacy(name, nullptr, version, best);
    const int base = BoolObj::FindLegacyTag(name, version, best);
    return base != -1 ? base : own;
}

void LineRoofObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0) {
        BoolObj::AllocLegacyTag(index, holder);
        return;
    }
    for (const LegacyRecord& rec : kLegacy) {
        if (rec.index != index)
            continue;
        Cell* value = Cell::Create(rec.key);
        ASRT("Cell not created! Missing Create() function?" && value != nullptr);
        if (rec.roof_index < 0) {
            // Target version 0: the old panel is read and dropped.
            holder.MoveObj(new LegacyTag(rec.name, this, value, kLegacyVersion, 0));
            return;
        }
        LegacyTag* tag = new LegacyTag(rec.name, this, value, kLegacyVersion, kLegacyPathVersion);
        TagPath& path = tag->TagPathM();
        path.AddItem(CellSKeyStat(), TAGS_BLOCK_INDEX_1188, RoofOpt::CellSKeyStat(), "Roof", 1);
        path.AddItem(RoofOpt::CellSKeyStat(), rec.roof_index, rec.key, rec.name, 1);
        path.SetLastName(rec.name);
        path.SetText("LineRoofObj", CellSKeyStat(), "Roof", RoofOpt::CellSKeyStat(), rec.name, rec.key);
        path.SetByName(true);
        holder.MoveObj(tag);
        return;
    }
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
