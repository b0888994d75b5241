#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

void StairObj::Refresh()
{
    if (IsDirt())
        GObj::Refresh();
}

void StairObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CSys<double> cs;
    if (!CalcObjCSys(cs))
        return;
    for (int i = 0; i < m_curs.m_curs.Count(); i++)
        SEG::DrawSegs(vp, m_curs.m_curs.Get(i).Segs(), cs, 1);
}

void StairObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    if (g_opt.IsObj())
        HCell::ConnectOpt(StepsM(), g_opt.ObjM().StepsM());
    // The same tool again keeps its one count.
    StepsM().m_stairTool = static_cast<Cell*>(&ToolM());
}

void StairObj::OutElements()
{
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}
