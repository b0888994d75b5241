#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

namespace {

// The pipe's own old records (index 0, "ParentName", is Choice's), read and
// dropped.
const s_LegacyRecord kPipeLegacy[] = {
    {1, "Pan", CellKey::ObjPanel, nullptr, -1, 0, -1},
    {2, "PolygonsNurbs", CellKey::ec_PolysType, nullptr, -1, 0, -1},
};
constexpr int kPipeLegacyCount = static_cast<int>(sizeof(kPipeLegacy) / sizeof(kPipeLegacy[0]));

// The chain's per-point value for each path kind: none, weights, radii.
struct PipeValType {
    std::int32_t type, adjust, range;
};
const PipeValType kPipeValTypes[] = {{-1, -1, -1}, {0, 1, 1}, {1, 1, 1}};

} // namespace

void PipeObj::Refresh()
{
    if (!IsDirt())
        return;
    const std::int32_t mode = Pipe().Mode().Get();
    if (Pipe().ModeTag().IsDirt() && mode >= 0 && mode < 3) {
        const PipeValType& v = kPipeValTypes[mode];
        ValType& vt = NetTM().ToolValTypeM();
        vt.TypeDirt().m_value = v.type;
        vt.AdjustDirt().m_value = v.adjust;
        vt.RangeDirt().m_value = v.range;
    }
    BoolObj::Refresh();
    FreeMesh();
    BuildMesh();
}

SSlave<Cell> PipeObj::Processing(const Cell& msg)
{
    const bool del = msg.CellSKey() == PipeObj_DeleteLast::CellSKeyStat();
    if (!del && msg.CellSKey() != PipeObj_Close::CellSKeyStat())
        return BoolObj::Processing(msg);
    if (del)
        NetTM().DeleteLastPnt();
    else
        NetTM().CloseChain();
    // A button changes no parameter of the host's: its node is told, so that
    // the next evaluation takes the changed chain even after a refresh.
    if (m_wrap.IsObj())
        m_wrap.ObjM().DirtyPlatfObj();
    return SSlave<Cell>();
}

int PipeObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return FindLegacyIn(kPipeLegacy, kPipeLegacyCount, kLegacyVersion, name, nullptr, version, bound);
}

int PipeObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return FindLegacyIn(kPipeLegacy, kPipeLegacyCount, kLegacyVersion, name, &value_key, version, bound);
}

void PipeObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocLegacyIn(kPipeLegacy, kPipeLegacyCount, kLegacyVersion, 0, index, holder);
}

void PipeObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    const PipeObjOpt& pipe = Pipe();
    const std::int32_t mode = pipe.Mode().Get();
    const bool values = mode == ec_PipePrim::curve   ? pipe.ShowWght().m_value != 0
                        : mode == ec_PipePrim::round ? pipe.ShowRad().m_value != 0
                                                     : false;
    // The tool's drawing takes the request's flag as set (Choice::Draw).
    NetT().DrawChain(vp, true, pipe.ShowDist().m_value != 0, pipe.ShowAng().m_value != 0, values,
                     pipe.ShowId().m_value != 0, true);
}

void PipeObj::ConnectOpt()
{
    if (IsConnected())
        return;
    BoolObj::ConnectOpt();
    NetTool& tool = NetTM();
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        PipeTagM().ConnectOptRecur(opt.PipeTagM());
        HCell::ConnectOpt(UVM(), opt.PrimUVM());
    }
    ec_NetMode free_mode;
    free_mode = 0;
    tool.ConnectLocked(free_mode);
    if (g_opt.IsObj())
        tool.RadiusTagM().ConnectOptRecur(g_opt.ObjM().PipeRadiusTagM());
    Tag& mode = PipeM().ModeTagM();
    tool.AddTagBut(1, 1, 0, 3, ec_PipePrim::line, "Line", &mode);
    tool.AddTagBut(1, 2, 0, 3, ec_PipePrim::curve, "Cur", &mode);
    tool.AddTagBut(1, 3, 0, 3, ec_PipePrim::round, "Rnd", &mode);
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_PipeObj::Instance());
}
