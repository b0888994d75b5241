#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetPnt.h"

#include <limits>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Opt/Opt.h"

NetPnt::NetPnt(NetTool& tool, const Vec3<double>& p)
{
    AllocTags();
    m_tool = &tool;
    PosM().m_value = CalcUcsPos(p);
    AllocHnd();
    const double radius = tool.Radius().m_value;
    if (radius != 0)
        RadiusM().m_value = radius;
}

NetPnt::NetPnt()
{
    AllocTags();
}

NetPnt::~NetPnt() = default;

Vec3<double> NetPnt::CalcScenePos() const
{
    return m_tool.Obj().WorkUcs().CSysC().CalcPntCsToWorld3(Pos().m_value);
}

Vec3<double> NetPnt::CalcUcsPos(const Vec3<double>& scene) const
{
    return m_tool.Obj().WorkUcs().CSysC().CalcPntWorldToCs3(scene);
}

void NetPnt::AllocHnd()
{
    NetTool& tool = m_tool.ObjM();
    const Vec3<double> p = CalcScenePos();
    Hnd* hnd = nullptr;
    if (tool.Mode().m_value == 1 || IsUcsAutoOrFix(g_opt->SnapData()))
        hnd = new CsHnd(p, tool, NetTool::kHndFlags, 0);
    else if (tool.Mode().m_value == 0)
        hnd = new Hnd(p);
    else
        return;
    hnd->Activate();
    hnd->SetPosAndStart(p);
    hnd->SetRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    m_hnd.MoveObj(hnd);
    tool.m_hnd.AddNew(16) = hnd;
    hnd->SetTypeTag(&tool.ToolValTypeTagM());
    (void)tool.ToolValTypeDirt();
}

void NetPnt::Refresh()
{
    // A bare point has nothing to follow; it only clears its marks, as every
    // cell does.
    if (m_tool.IsEmpty()) {
        Vec3DIoCell::Refresh();
        return;
    }
    if (m_hnd.IsEmpty())
        AllocHnd();
    NetTool& tool = m_tool.ObjM();
    if (m_hnd.IsObj() && tool.ToolValTypeTag().IsDirt()) {
        const int type = tool.ToolValType().Type().m_value;
        if (type == 0)
            m_hnd.ObjM().SetValTag(&WeightTagM());
        else if (type == 1)
            m_hnd.ObjM().SetValTag(&RadiusTagM());
    }
    if (tool.RadiusTag().IsDirt())
        RadiusM().m_value = tool.Radius().m_value;
    if (!IsDirt())
        return;
    if (PosTag().IsDirt()) {
        PosRefr();
        if (m_hnd.IsObj())
            m_hnd.ObjM().SetPosAndStart(CalcScenePos());
    }
    if (RadiusTag().IsDirt()) {
        RadiusRefr();
        tool.RadiusDirtSynap().m_value = Radius().m_value;
    }
    Vec3DIoCell::Refresh();
}

SSlave<Cell> NetPnt::Processing(const Cell& msg)
{
    if (!Cell::IsInherited(msg.CellSKey(), NetPnt::CellSKeyStat()))
        return SSlave<Cell>();
    const NetPnt& other = static_cast<const NetPnt&>(msg);
    // Spelled as the reports name the two points' tool references.
    const SSlave<NetTool>& ex_tool = m_tool;
    const struct {
        const SSlave<NetTool>& ex_tool;
    } in{other.m_tool};
    if (other.m_tool.IsObj() && other.m_tool.Obj().IsWorkUcsValid()) {
        ASRT(ex_tool.IsEmpty());
        Set(other.CalcScenePos());
    } else if (m_tool.IsObj() && m_tool.Obj().IsWorkUcsValid()) {
        ASRT(in.ex_tool.IsEmpty());
        PosDirt().m_value = CalcUcsPos(other.m_value);
    }
    return SSlave<Cell>();
}
