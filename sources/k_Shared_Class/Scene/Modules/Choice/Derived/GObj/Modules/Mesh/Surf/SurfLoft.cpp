// Rail lofts: a profile placed at the stations of a path and skinned into
// NURBS surfaces, with flat caps on an open sweep of a closed profile.
#include <cmath>
#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

int CalcChainTurn(const DynamicArray<Vec3<double>>& pos)
{
    const int n = pos.Count();
    if (n < 3)
        return -1;
    double sum = 0;
    for (int i = 0; i + 2 < n; i++) {
        const Vec3<double>& p0 = pos.Get(i);
        const Vec3<double>& p1 = pos.Get(i + 1);
        const Vec3<double>& p2 = pos.Get(i + 2);
        const double ax = p1.x - p0.x, ay = p1.y - p0.y;
        const double bx = p2.x - p1.x, by = p2.y - p1.y;
        const double cross = ax * by - ay * bx;
        if (cross == 0)
            continue;
        double c = (ax * bx + ay * by) / (std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by));
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        sum += cross > 0 ? std::acos(c) : -std::acos(c);
    }
    return sum > 0 ? 1 : (sum < 0 ? 0 : -1);
}

void AddNSurfsFromGrid(Container<Surf>& surfs, DynamicGrid<SObject<NurbsSurface<double>>>& grid)
{
    for (int u = 0; u < grid.CountU(); u++)
        for (int v = 0; v < grid.CountV(); v++) {
            SObject<NurbsSurface<double>>& ref = grid.GetM(u, v);
            if (ref.IsEmpty())
                continue;
            auto surf = std::make_unique<NSurf>();
            surf->m_obj.MoveObj(ref.ReleaseObj());
            surf->RefreshEdgs();
            AppendSurf(surfs, surf.release(), grid.CountU() * grid.CountV());
        }
}

namespace {

using Chain = Container<BaseSegment<double>>;

// The profile's clone at one station: scaled and turned in its plane when a
// scale is given, then carried into the station's system, on new points.
Chain* PlaceSection(Points<double>& points, const Chain& profile, const CSys<double>& station, const Vec2<double>* scale,
                    double prof_Yratio, bool closedProfile, const Vec2<double>& origin)
{
    auto chain = std::make_unique<Chain>();
    chain->Reserve(profile.Count());
    for (int i = 0; i < profile.Count(); i++) {
        BaseSegment<double>* seg = profile.Get(i).Clone();
        chain->m_array = MoveItemToCont(chain->m_array, chain->m_count, chain->m_count_mem, seg, 1);
        if (scale) {
            seg->Move2D(-origin);
            seg->Scale2D(Vec2<double>(scale->x, scale->x * prof_Yratio));
            seg->RotateAcw2D(scale->y);
        }
        BaseSegment<double>::ApplyCSys(*seg, station);
    }
    SEG::RefreshNewPnt(points, *chain, closedProfile);
    return chain.release();
}

} // namespace

void CreateRailLoft(Container<Surf>& surfs, Points<double>& points, const Container<DynamicArray<CSys<double>>>& frames,
                    const VectorArray<Vec2<double>, double>& scales, int closedRail, const Chain& profile,
                    double prof_Yratio, bool closedProfile, const Vec2<double>& origin)
{
    ASRT(fabs(prof_Yratio)>0.0000000001);
    const int pieces = frames.Count();
    if (pieces == 0 || profile.Count() == 0)
        return;

    Container<Chain> sections;
    for (int k = 0; k < pieces; k++) {
        const DynamicArray<CSys<double>>& st = frames.Get(k);
        const int m = st.Count();
        const int count = (!closedRail && k == pieces - 1) ? m : m - 1;
        for (int s = 0; s < count; s++) {
            Vec2<double> scale;
            if (scales.Count() > 0) {
                const Vec2<double>& a = scales.Get(k);
                const Vec2<double>& b = scales.Get((k + 1) % scales.Count());
                const double t = m > 1 ? double(s) / double(m - 1) : 0.0;
                scale = a + (b - a) * t;
            }
            Chain* c = PlaceSection(points, profile, st.Get(s), scales.Count() > 0 ? &scale : nullptr, prof_Yratio,
                                    closedProfile, origin);
            sections.m_array = MoveItemToCont(sections.m_array, sections.m_count, sections.m_count_mem, c, 8);
        }
    }

    const int rows = profile.Count();
    const int N = sections.Count();
    DynamicGrid<SObject<NurbsSurface<double>>> grid;
    grid.Alloc(rows, pieces);
    const DynamicArray<Vec3<double>> none;
    int F = 0;
    for (int k = 0; k < pieces; k++) {
        const int m = frames.Get(k).Count();
        for (int l = 0; l < rows; l++) {
            Container<NurbsSegment<double>> secs;
            secs.Reserve(m);
            for (int j = 0; j < m; j++) {
                NurbsSegment<double>* seg = sections.Get((F + j) % N).Get(l).ToNurbsSegment();
                secs.m_array = MoveItemToCont(secs.m_array, secs.m_count, secs.m_count_mem, seg, 1);
            }
            auto patch = std::make_unique<NurbsSurface<double>>(points);
            // A skin that fails (coinciding stations) gives no surface:
            // an empty patch would stop every later operation on it.
            if (patch->AllocSkin(secs, none, none, false))
                grid.GetM(l, k).MoveObj(patch.release());
        }
        const int seams = closedProfile ? rows : rows - 1;
        for (int l = 0; l < seams; l++) {
            SObject<NurbsSurface<double>>& A = grid.GetM(l, k);
            SObject<NurbsSurface<double>>& B = grid.GetM((l + 1) % rows, k);
            if (A.IsEmpty() || B.IsEmpty())
                continue;
            ConnectSurfToSurfLegacy(points, A.ObjM(), e_Edg4(1), B.ObjM(), e_Edg4(3), false);
            seg_pnt_fnc::CopyKnotVector(B.ObjM().m_V, A.Obj().m_V);
        }
        for (int l = 0; l < rows; l++)
            if (grid.Get(l, k).IsObj())
                grid.GetM(l, k).ObjM().RefreshNewPnt(points);
        F += m - 1;
    }

    DynamicArray<Vec3<double>> prof;
    SegsToPnts(prof, profile, false);
    if (CalcChainTurn(prof) == 1)
        for (int l = 0; l < rows; l++)
            for (int k = 0; k < pieces; k++)
                if (grid.Get(l, k).IsObj())
                    grid.GetM(l, k).ObjM().SwapUV();
    AddNSurfsFromGrid(surfs, grid);

    if (closedProfile && !closedRail && N > 0) {
        const DynamicArray<CSys<double>>& first = frames.Get(0);
        const DynamicArray<CSys<double>>& last = frames.Get(pieces - 1);
        const int a = AppendSurf(surfs, new FSurf(points, sections.Get(0)), 2);
        surfs.GetM(a).AlignSurf(first.Get(0).m_k);
        const int b = AppendSurf(surfs, new FSurf(points, sections.Get(N - 1)), 2);
        surfs.GetM(b).AlignSurf(-last.Get(last.Count() - 1).m_k);
    }
}
