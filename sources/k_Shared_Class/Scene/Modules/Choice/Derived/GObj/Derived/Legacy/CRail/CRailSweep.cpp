#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/Polygon2D.h"

namespace {

using V3 = Vec3<double>;

// The cap's UV frame spans the profile's scaled unit square, unturned and
// unstretched.
void CapFrame(PlanarUVFrame& rec, const CSys<double>& f, const Vec2<double>& size, int polI)
{
    V3 X = f.m_i;
    V3 Y = f.m_j;
    X.Normalize();
    Y.Normalize();
    rec.m_corner = f.m_o - X * (size.x / 2) - Y * (size.y / 2);
    rec.m_endU = rec.m_corner + X * size.x;
    rec.m_endV = rec.m_corner + Y * size.y;
    rec.m_polI = polI;
}

} // namespace

void CRail::SweepProfile(Polys& mesh, DynamicGrid<int>& grid, DynamicArray<PlanarUVFrame>& caps,
                         const DynamicArray<Vec2<double>>& profile, bool closed_profile, const Vec2<double>& pivot,
                         bool make_caps, bool smooth) const
{
    const int F = m_frames.Count();
    if (F == 0 || m_sizes.Count() != F)
        return;
    const int P = profile.Count();
    const int R = m_closed ? F + 1 : F;
    const int C = closed_profile ? P + 1 : P;
    grid.Alloc(R, C);

    DynamicArray<Pnt<double>>& pnts = mesh.m_pnts.PntsArrayM();
    for (int i = 0; i < F; i++) {
        const CSys<double>& f = m_frames.Get(i);
        const V3& D = m_miters.Get(i);
        const bool twisted = i < m_twists.Count();
        const double a = twisted ? m_twists.Get(i) : 0;
        for (int k = 0; k < P; k++) {
            Vec2<double> q = profile.Get(k) - pivot;
            const Vec2<double>& s = m_sizes.Get(i);
            q = Vec2<double>(q.x * s.x, q.y * s.y);
            if (twisted)
                q = Vec2<double>(q.x * std::cos(a) - q.y * std::sin(a), q.y * std::cos(a) + q.x * std::sin(a));
            V3 p = f.m_o + f.m_i * q.x + f.m_j * q.y;
            if (!(D == V3())) {
                const V3 d = (f.m_o + D) - f.m_o;
                const double dd = d.Dot(d);
                const double w = dd == 0 ? 0 : (p - f.m_o).Dot(d) / dd;
                const V3 foot = f.m_o + d * w;
                p = (p - foot) + (foot - f.m_o) * D.Length() + f.m_o;
            }
            pnts.AddEmptyItemToArray(F * P).AllocNew(p);
            grid[i][k] = pnts.LastI();
        }
        if (closed_profile)
            grid[i][P] = grid[i][0];
    }
    if (m_closed && R > 0 && C > 0)
        for (int c = 0; c < C; c++)
            grid[R - 1][c] = grid[0][c];

    const bool ccw = Polygon2D<Points<double>, double>::CalcOrient(profile);
    if (R >= 2) {
        const int attr = smooth ? 8 : 1;
        for (int i = 1; i < R; i++) {
            for (int k = 0; k + 1 < C; k++) {
                // Wound so that the right-handed normal points out of the
                // tube, first corner (i - 1, k) kept.
                int quad[4];
                if (ccw) {
                    quad[0] = grid[i - 1][k];
                    quad[1] = grid[i][k];
                    quad[2] = grid[i][k + 1];
                    quad[3] = grid[i - 1][k + 1];
                } else {
                    quad[0] = grid[i - 1][k];
                    quad[1] = grid[i - 1][k + 1];
                    quad[2] = grid[i][k + 1];
                    quad[3] = grid[i][k];
                }
                mesh.AddPolFromIndexArray(quad, 4, R * C + 2);
                mesh.m_pols.GetM(mesh.m_pols.LastI()).Attr4 = attr;
            }
        }
    }

    if (!make_caps || m_closed || !closed_profile)
        return;
    caps.AllocArray(2);
    caps.GetM(0).m_polI = -1;
    caps.GetM(1).m_polI = -1;
    const auto cap = [&](int row, int frameI, const V3& dir, PlanarUVFrame& rec) {
        if (!mesh.AddPolFromIndexArray(grid[row], P, 2))
            return false;
        const int polI = mesh.m_pols.LastI();
        mesh.m_pols.GetM(polI).Attr4 = 1;
        // The loop's area vector gives its facing in one pass; a corner by
        // corner search turns quadratic on a cap of many nearly straight
        // corners.
        DynamicArray<int>& loop = mesh.m_pols.GetM(polI).m_polpnt;
        if (mesh.m_pnts.CalcIndexedAreaVector(loop).Dot(dir) < 0)
            PolLoopOrder::ReverseKeepFirst(loop);
        CapFrame(rec, m_frames.Get(frameI), m_sizes.Get(frameI), polI);
        return true;
    };
    // A face's right-handed normal points out of the solid, as the quads'
    // do: the start cap's back along the path, the end cap's along it.
    if (!cap(0, 0, -m_frames.Get(0).m_k, caps.GetM(0)))
        return;
    cap(R - 1, F - 1, m_frames.Get(F - 1).m_k, caps.GetM(1));
}
