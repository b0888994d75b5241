#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/C4DNumPanel_LineStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/LineStairObjActions.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

int LineStairObj::TagIndexByName(const char* name)
{
    int item = 0;
    return TagIndexByName(name, item);
}

int LineStairObj::TagIndexByName(const char* name, int& item)
{
    const int i = TagIndexByNameInBlock(name);
    if (i < 0 || i >= TAGS_BLOCK_INDEX_1195)
        return -1;
    if (i >= TAGS_BLOCK_INDEX_1189)
        item = 1189 + (i - TAGS_BLOCK_INDEX_1189);
    return i;
}

void LineStairObj::Refresh()
{
    RefreshStair(ForceHeightTagM(), NetT(), [this] { BuildStair(); });
}

SSlave<Cell> LineStairObj::Processing(const Cell& msg)
{
    NetTool& tool = NetTM();
    if (msg.CellSKey() == LineStairObj_Close::CellSKeyStat()) {
        tool.CloseChain();
    } else if (msg.CellSKey() == LineStairObj_DeleteLast::CellSKeyStat()) {
        // The tool's own action would unlock a locked chain; the stair's
        // leaves a locked chain as it is.
        if (tool.Locked().m_value == 0)
            tool.DeleteLastPnt();
    }
    return SSlave<Cell>();
}

int LineStairObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, &value_key, version, bound);
}

int LineStairObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return CsToolParts::FindLegacyRow(kPathStairRows, kPathStairRowCount, name, nullptr, version, bound);
}

void LineStairObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    AllocStairLegacyTag(kPathStairRows, kPathStairRowCount, 2, "LineStairObj", CellKey::LineStairObj, "NetT", index,
                        holder);
}

void LineStairObj::Draw(Viewport& vp, Scene& scene)
{
    StairObj::Draw(vp, scene);
    const bool shift = scene.m_event.IsObj() && scene.EventC().IsShift();
    NetT().DrawChain(vp, shift, ShowDist().m_value != 0, ShowAng().m_value != 0, false, false, true);
}

void LineStairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    StairObj::ConnectOpt();
    NetTool& tool = NetTM();
    if (g_opt.IsObj()) {
        StairsOpt& stairs = g_opt.ObjM().StairsM();
        ChainSideTagM().ConnectOptRecur(stairs.ChainSideTagM());
        ChainWidthTagM().ConnectOptRecur(stairs.ChainWidthTagM());
        ShowDistTagM().ConnectOptRecur(stairs.ChainShowDistTagM());
        ShowAngTagM().ConnectOptRecur(stairs.ChainShowAngTagM());
    }
    ec_NetMode mode;
    mode = 1;
    tool.ConnectLocked(mode);
    if (g_opt.IsObj())
        tool.DepthTypeTagM().ConnectOptRecur(g_opt.ObjM().StairsM().HeightTypeTagM());
    tool.SetSide(ChainSideTagM());
    tool.SetWidth(ChainWidthTagM());
    if (g_opt.IsObj())
        // The step button after the side buttons of the lock's row.
        tool.AddStepBut(g_opt.ObjM().StairsM().SnapTagM(), StepsM().StepDepthTagM(), 4, 1);
    tool.SetPlatform(StepsM().PlatfTagM());
    tool.AddTagBut(1, 1, 0, 3, 0, "left", &ChainSideTagM());
    tool.AddTagBut(1, 2, 0, 3, 1, "right", &ChainSideTagM());
    tool.AddTagBut(1, 3, 0, 3, 2, "cent", &ChainSideTagM());
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    pan.AddRootHCell(tool, 0);
    pan.AddRootHCell(tool.WorkUcsM(), 0);
    pan.AddRootHCell(StepsM(), 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_LineStairObj::Instance());
}
