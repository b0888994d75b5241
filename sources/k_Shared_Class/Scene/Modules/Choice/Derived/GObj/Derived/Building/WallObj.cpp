#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"

#include <cstring>

#include "C4D/Legacy/Options/C4Options.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The wall's own old records (index 0, "ParentName", is Choice's); those
// with a tag of Data moved there.
struct LegacyRecord {
    int index;
    const char* name;
    std::uint64_t key;
    int data_index;
};

const LegacyRecord kLegacy[] = {
    {1, "Pan", ObjPanel::CellSKeyStat(), -1},
    {2, "CustSurf", IntCell::CellSKeyStat(), WallObjOpt::TAGS_BLOCK_INDEX_412},
    {3, "RightSurf", StringCell::CellSKeyStat(), WallObjOpt::TAGS_BLOCK_INDEX_413},
    {4, "LeftSurf", StringCell::CellSKeyStat(), WallObjOpt::TAGS_BLOCK_INDEX_414},
    {5, "Height", DistCell::CellSKeyStat(), WallObjOpt::TAGS_BLOCK_INDEX_418},
};

// The index of the record of that name (and value class when key is given)
// that applies to version nearer than best, which it then narrows; -1.
int FindOwnLegacy(const char* name, const std::uint64_t* key, double version, double& best)
{
    const double d = WallObj::kLegacyVersion - version;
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

void WallObj::Refresh()
{
    if (!IsDirt())
        return;
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

int WallObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    // The bases look a stored text up by name through FindLegacyTag, which
    // would take a record of the wall's names for any value class.
    if (IsOwnLegacyName(name)) {
        double best = bound;
        return FindOwnLegacy(name, &value_key, version, best);
    }
    return BoolObj::FindLegacyTagKey(name, value_key, version, bound);
}

int WallObj::FindLegacyTag(const char* name, double version, double bound) const
{
    double best = bound;
    const int own = FindOwnLegacy(name, nullptr, version, best);
    const int base = BoolObj::FindLegacyTag(name, version, best);
    return base != -1 ? base : own;
}

void WallObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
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
        if (rec.data_index < 0) {
            // Target version 0: the old panel is read and dropped.
            holder.MoveObj(new LegacyTag(rec.name, this, value, kLegacyVersion, 0));
            return;
        }
        LegacyTag* tag = new LegacyTag(rec.name, this, value, kLegacyVersion, kLegacyPathVersion);
        TagPath& path = tag->TagPathM();
        path.AddItem(CellSKeyStat(), TAGS_BLOCK_INDEX_1187, WallObjOpt::CellSKeyStat(), "Data", 1);
        path.AddItem(WallObjOpt::CellSKeyStat(), rec.data_index, rec.key, rec.name, 1);
        path.SetLastName(rec.name);
        path.SetText("WallObj", CellSKeyStat(), "Data", WallObjOpt::CellSKeyStat(), rec.name, rec.key);
        path.SetByName(true);
        holder.MoveObj(tag);
        return;
    }
}

void WallObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    if (g_opt.IsObj()) {
        DataTagM().ConnectOptRecur(g_opt.ObjM().WallTagM());
        HCell::ConnectOpt(UVM(), g_opt.ObjM().WallUVM());
    }
    NetTool& tool = NetTM();
    ec_NetMode mode;
    mode = 1;
    tool.ConnectLocked(mode);
    // The height rows show the tool's depth: linked both ways with the
    // options, a value typed there reaches them whether or not the wall has
    // the edit's focus, which a wall read anew by an undo or redo lacks.
    tool.DepthTypeTagM().ConnectBothWays(DataM().HeightTypeTagM());
    tool.DepthTagM().ConnectBothWays(DataM().HeightTagM());
    tool.SetSide(DataM().SideTagM());
    tool.SetWidth(DataM().WidthM().DistTagM());
    tool.AddSideButs(DataM().SideTagM());
    tool.ConnectTangent();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_WallObj& WallObj::PanelTemplate()
{
    static const C4DNumPanel_WallObj s_template(CellSKeyStat());
    return s_template;
}

void WallObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    // The tool's drawing takes the request's flag as set (Choice::Draw).
    const WallObjOpt& data = Data();
    NetT().DrawChain(vp, true, data.ShowDist().m_value != 0, data.ShowAng().m_value != 0, false, false, true);
}

void WallObj::OutElements()
{
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

double WallObj::WriteModifier(Wrap& parent, double tol)
{
    CSys<double> parent_cs;
    CSys<double> tool_cs;
    if (parent.Type().IsGObj() && parent.GObjM().CalcObjCSys(parent_cs) && NetT().ToolCs(tool_cs)) {
        GObj& p = parent.GObjM();
        GObj target(p.ElemP());
        target.AllocVolumes(true, true);
        // Made after the target, so it goes first.
        GObj cutter(p.ElemP());
        cutter.m_polys.AddPolysNurbsUV(m_polys, true, true, false);
        // The tool frame is left-handed (Y = X x Z).
        cutter.m_polys.CsToCs(&tool_cs, &parent_cs);
        const std::int32_t v = BoolOpt().BoolMode().Get();
        const int mode = (v + e_RTBOOL::count) % e_RTBOOL::count;
        const double freeze = g_opt.IsObj() ? g_opt.Obj().FreezeErr().m_value : 0.0;
        const UVParams* uv = g_c4options.IsObj() ? &g_c4options.Obj().uv[0] : nullptr;
        if (!GObj::ApplyBoolean(cutter, mode, false, 1, target, NetT().WorkUcs().CSysC(), freeze, tol, false, uv))
            NoteHolesLost();
    }
    return GObj::WriteModifier(parent, tol);
}
