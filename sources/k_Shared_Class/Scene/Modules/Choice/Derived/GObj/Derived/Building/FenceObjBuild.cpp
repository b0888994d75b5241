// The fence builder's placement: a column at each point, a panel along each
// segment, then the step values of the chain tool's step snapping.
#include <cmath>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/LibShapeObj.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"

namespace {

using V3 = Vec3<double>;

V3 FenceXyz(const Vec4<double>& p)
{
    return V3(p.x, p.y, p.z);
}

V3 FenceUnit(const V3& v)
{
    const double l = v.Length();
    return l > 0 ? v * (1 / l) : V3(0, 0, 0);
}

// The frame of a placement at o whose x runs along x: y up, z the
// horizontal normal x x y (zero for a vertical or zero x).
CSys<double> FenceFrame(const V3& x, const V3& o)
{
    CSys<double> cs;
    cs.m_i = x;
    cs.m_j = V3(0, 0, 1);
    cs.m_k = FenceUnit(V3(x.y, -x.x, 0));
    cs.m_o = o;
    return cs;
}

struct FencePlacer {
    FenceObj& fence;
    Shape3D* col;
    V3 col_size;
    double w;
    int mode;

    void Column(const V3& x, const V3& p)
    {
        const CSys<double> cs = FenceFrame(x, p - FenceUnit(x) * (w / 2));
        const Interval added = col->AddShapeToPolys(fence.m_polys, cs, col_size, mode);
        LibShapeObj::AddShapeMaterials(fence.m_polys, added, *col);
    }
};

} // namespace

void FenceObj::PlaceFenceShapes(FenceObj& fence, Tag& step_dist, Tag& step_offset,
                                const std::vector<Vec4<double>>& pnts, const std::vector<Vec3<double>>* dirs,
                                Shape3D* col, double height_col, double height_fen, Shape3D* fen, bool start,
                                bool end, bool last_seg, int mode)
{
    const int n = static_cast<int>(pnts.size());
    if (n < 2)
        return;
    std::vector<V3> d(static_cast<std::size_t>(n));
    for (int i = 0; i + 1 < n; i++)
        d[i] = FenceUnit(FenceXyz(pnts[i + 1]) - FenceXyz(pnts[i]));
    d[n - 1] = d[n - 2];
    const bool two_dirs = dirs != nullptr && dirs->size() == 2;

    const bool col_ok = col != nullptr && col->HasData();
    const bool fen_ok = fen != nullptr && fen->HasData();
    FencePlacer placer{fence, col, V3(0, 0, 0), 0, mode};
    if (col_ok) {
        placer.col_size = col->m_dims;
        if (height_col != 0)
            placer.col_size.y = height_col;
        placer.w = placer.col_size.x;
    }
    const double w = placer.w;

    const Vec4<double>& a = pnts.front();
    const Vec4<double>& b = pnts.back();
    const bool closed = a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    // Weighed before a piece is placed: each column and each bay piece
    // (start, end, whole-length and every middle one) at most its shape's
    // points.
    const std::int64_t col_pnts = col_ok ? col->m_polys.m_pnts.Count() : 0;
    const std::int64_t fen_pnts = fen_ok ? fen->m_polys.m_pnts.Count() : 0;
    std::int64_t most = fence.m_polys.m_pnts.Count() + (col_ok && !closed && end ? col_pnts : 0);
    for (int j = 0; j + 1 < n; j++) {
        const double len = (FenceXyz(pnts[j + 1]) - FenceXyz(pnts[j])).Length();
        if ((last_seg && j < n - 2) || len < kMinSegment)
            continue;
        if (col_ok && (j > 0 || start))
            most += col_pnts;
        if (fen_ok)
            most += (std::int64_t{fen->FenceRepeatCount(col_ok ? len - w : len)} + 3) * fen_pnts;
    }
    const bool refused = fence.RefuseBuildPnts(most);

    for (int j = 0; j + 1 < n && !refused; j++) {
        if (last_seg && j < n - 2)
            continue;
        const V3 p = FenceXyz(pnts[j]);
        const double len = (FenceXyz(pnts[j + 1]) - p).Length();
        if (len < kMinSegment)
            continue;
        if (col_ok && (j > 0 || start)) {
            V3 x = d[j];
            if (j == 0 && two_dirs)
                x = V3((*dirs)[0].y, -(*dirs)[0].x, 0);
            placer.Column(x, p);
        }
        if (fen_ok) {
            V3 size = fen->m_dims;
            size.x = col_ok ? len - w : len;
            if (height_fen != 0)
                size.y = height_fen;
            const CSys<double> cs = FenceFrame(d[j], col_ok ? p + d[j] * (w / 2) : p);
            const Interval added = fen->AddFenceShapeToPolys(fence.m_polys, cs, size, mode);
            LibShapeObj::AddShapeMaterials(fence.m_polys, added, *fen);
        }
    }

    if (col_ok && !closed && end && !refused) {
        if (two_dirs)
            d[n - 1] = V3((*dirs)[1].y, -(*dirs)[1].x, 0);
        placer.Column(d[n - 1], FenceXyz(b));
    }

    double offset = 0;
    double dist = 0;
    if (col != nullptr)
        offset = col->m_dims.x;
    if (fen != nullptr) {
        const double fw = fen->m_dims.x;
        const double s = fen->m_repeat_lo;
        const double e = fen->m_repeat_hi;
        dist = (e - s) * fw;
        offset += (1 - e) * fw + s * fw;
    }
    step_offset.CellTM<DistCell>().m_value = offset;
    step_dist.CellTM<DistCell>().m_value = dist;
}
