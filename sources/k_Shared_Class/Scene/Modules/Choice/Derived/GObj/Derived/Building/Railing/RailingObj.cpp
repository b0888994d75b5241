#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingObj.h"

#include <algorithm>

#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

void RailingObj::Refresh()
{
    if (IsDirt())
        GObj::Refresh();
}

void RailingObj::Draw(Viewport& vp, Scene& scene)
{
    GObj::Draw(vp, scene);
    CSys<double> cs;
    if (!CalcObjCSys(cs))
        return;
    for (int i = 0; i < m_curs.m_curs.Count(); i++)
        SEG::DrawSegs(vp, m_curs.m_curs.Get(i).Segs(), cs, 1);
}

void RailingObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    if (g_opt.IsObj())
        HCell::ConnectOpt(RailingM(), g_opt.ObjM().RailingM());
}

void RailingObj::OutElements()
{
    Elements& sink = ElemM();
    sink.WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    sink.WriteSurfs(m_polys.m_surfs, m_polys.m_pnts);
    GObj::OutElements();
}

double RailingObj::PathTol(const BBox<double>& box)
{
    double d = 0;
    if (box.IsActive() && box.m_min.x <= box.m_max.x)
        d = (box.m_max - box.m_min).Length();
    // A NaN diagonal gives the floor as well.
    return std::max(1e-10, d / 10000);
}

void RailingObj::BuildAlong(const Container<Container<BaseSegment<double>>>& paths, const CSys<double>& frame,
                            double tol)
{
    const RailingOpt& opt = Railing();
    RailingOpt::BuildRailing(*this, paths, opt, frame, tol);
    m_polys.FreeCache();
    m_polys.AllocTopo();
    const int div = opt.SidesPerSeg().m_value;
    // Counted before a sample is taken, so that no division is multiplied
    // out (a division near the largest int overflows it).
    const std::int64_t count = m_polys.FreezePntCount(div);
    if (count > kMaxBuildPnts) {
        FreeMesh();
        RefuseBuildPnts(count);
        return;
    }
    m_polys.FreezeSurfs(div);
}
