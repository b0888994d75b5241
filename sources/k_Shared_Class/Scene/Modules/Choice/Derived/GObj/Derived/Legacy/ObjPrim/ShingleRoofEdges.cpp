// The shapes along the roof edges: connectors where top and slope edges
// meet, end shapes and end extensions, and the runs between the ends.
#include <cmath>
#include <limits>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoofPlace.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
// Below this cosine a slope edge is not lengthened by the eaves overhang.
constexpr double kShingleMinSlopeCos = 1e-3;

// A shape placed by an edge direction d with up u at P: j back along the
// edge, shifted by E along i and by offset along k, scaled to (w, l, t).
void PlaceAlongEdg(Polys& out, const Shape3D& shape, const Vec3<double>& P, const Vec3<double>& d,
                   const Vec3<double>& u, double E, double offset, double length)
{
    const Vec3<double> j = d * -1.0;
    Vec3<double> i = j.Cross(u);
    if (i.Length() == 0)
        return;
    i.Normalize();
    const Vec3<double> k = i.Cross(j);
    CSys<double> frame(i, j, k, P);
    frame.m_o = frame.m_o + i * E;
    if (offset != 0)
        frame.m_o = frame.m_o + k * offset;
    frame.m_i = i * shape.m_dims.x;
    frame.m_j = j * length;
    frame.m_k = k * shape.m_dims.z;
    AddShingleCopy(out, shape, frame);
}

double WrapAngle(double v)
{
    return v > kPi ? kTwoPi - v : v;
}

// acos(x / |(x, y)|), 2 pi minus that below the x axis; -1 for the origin.
double Azimuth(double x, double y)
{
    const double len = std::sqrt(x * x + y * y);
    if (len == 0)
        return -1;
    const double a = std::acos(std::clamp(x / len, -1.0, 1.0));
    return y < 0 ? kTwoPi - a : a;
}

} // namespace

void ShingleRoof::LayConnector(const RoofEdge& first, Polys& out, const ShinglesPreset& preset,
                               const ShingleShapeSet& shapes, const Container<DynamicArray<int>>& pointEdges,
                               const Container<RoofEdge>& edges, int point)
{
    const DynamicArray<int>& list = pointEdges.Get(point);
    DynamicArray<Vec3<double>> dirs;
    int topPos = -1;
    for (int e = 0; e < list.Count(); e++) {
        const RoofEdge& edge = edges.Get(list.Get(e));
        if (edge.m_kind != kRoofEdgRidge && edge.m_kind != kRoofEdgSlope)
            continue;
        if (edge.m_kind == kRoofEdgRidge)
            topPos = dirs.Count();
        dirs.AddItemToArray(edge.m_endI == point ? edge.m_dir * -1.0 : edge.m_dir, 4);
    }
    const int n = dirs.Count();
    if (n < 2)
        return;

    const Vec3<double> U = first.m_edgUp;
    Vec3<double> r = dirs.Get(topPos >= 0 ? topPos : 0);
    const double uu = U.Dot(U);
    if (uu != 0)
        r = r - U * (r.Dot(U) / uu);
    Vec3<double> si = r;
    si.Normalize();
    Vec3<double> sj = U.Cross(si);
    sj.Normalize();
    const Vec3<double> sk = si.Cross(sj);
    const Vec3<double> origin = first.m_mesh->m_pnts.PntsArray().Get(point).m_pos;

    DynamicArray<double> edgAz;
    DynamicArray<double> edgEl;
    for (int e = 0; e < n; e++) {
        const Vec3<double>& d = dirs.Get(e);
        double x = d.Dot(si);
        double y = d.Dot(sj);
        const double len = std::sqrt(x * x + y * y);
        double az = -1;
        if (len > 1e-10) {
            x /= len;
            y /= len;
            az = std::acos(std::clamp(x, -1.0, 1.0));
            if (y < 0)
                az = kTwoPi - az;
        }
        edgAz.AddItemToArray(az, n);
        edgEl.AddItemToArray(ShingleAngle(d, U), n);
    }

    const Shape3D* best = nullptr;
    double bestAzR = 0;
    double bestTotal = std::numeric_limits<double>::max();
    for (int c = 0; c < shapes.m_connectors.Count(); c++) {
        const Shape3D* con = shapes.m_connectors.Get(c);
        if (con == nullptr || con->m_pivots.Count() < 3 || con->m_pivots.Count() != n + 1)
            continue;
        DynamicArray<double> armAz;
        DynamicArray<double> armEl;
        const Vec3<double>& p0 = con->m_pivots.Get(0);
        for (int m = 1; m <= n; m++) {
            const Vec3<double> a = con->m_pivots.Get(m) - p0;
            const Vec3<double> arm(a.x * con->m_dims.x, a.y * con->m_dims.y, a.z * con->m_dims.z);
            armAz.AddItemToArray(Azimuth(arm.x, arm.y), n);
            const double len = arm.Length();
            armEl.AddItemToArray(len == 0 ? -1 : std::acos(std::clamp(arm.z / len, -1.0, 1.0)), n);
        }
        for (int rot = 0; rot < n; rot++) {
            DynamicArray<bool> taken;
            for (int e = 0; e < n; e++)
                taken.AddItemToArray(false, n);
            double total = 0;
            for (int m = 0; m < n; m++) {
                const double target = std::fmod(armAz.Get(m) + kTwoPi - armAz.Get(rot), kTwoPi);
                int pick = -1;
                double pickCost = 0;
                for (int e = 0; e < n; e++) {
                    if (taken.Get(e))
                        continue;
                    const double cost = WrapAngle(std::fabs(edgAz.Get(e) - target)) +
                                        WrapAngle(std::fabs(edgEl.Get(e) - armEl.Get(m)));
                    if (pick < 0 || cost < pickCost) {
                        pick = e;
                        pickCost = cost;
                    }
                }
                taken.GetM(pick) = true;
                total += pickCost;
            }
            if (total < bestTotal) {
                bestTotal = total;
                best = con;
                bestAzR = armAz.Get(rot);
            }
        }
    }
    if (best == nullptr)
        return;

    const Vec3<double>& p0 = best->m_pivots.Get(0);
    const double ca = std::cos(-bestAzR);
    const double sa = std::sin(-bestAzR);
    const Vec3<double> ti = si * ca + sj * sa;
    const Vec3<double> tj = sj * ca - si * sa;
    CSys<double> frame(ti * best->m_dims.x, tj * best->m_dims.y, sk * best->m_dims.z,
                       origin + sk * preset.m_offset_top);
    // The centre (point 0) lands on the junction.
    frame.m_o = frame.m_o - frame.m_i * p0.x - frame.m_j * p0.y;
    AddShingleCopy(out, *best, frame);
}

void RoofEdge::LayEnds(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                       const Container<DynamicArray<int>>& pointEdges, int point)
{
    const Vec3<double> pStart = m_mesh->m_pnts.PntsArray().Get(m_startI).m_pos;
    const Vec3<double> pEnd = m_mesh->m_pnts.PntsArray().Get(m_endI).m_pos;
    const Vec3<double>& d = m_dir;
    if (m_kind == kRoofEdgRidge) {
        const double Lo = preset.m_overlay_top;
        const double u = preset.m_overhang_top;
        const double o = preset.m_offset_top;
        if (point == m_endI) {
            if (shapes.m_topEnd != nullptr) {
                const double l = shapes.m_topEnd->m_dims.y;
                PlaceAlongEdg(out, *shapes.m_topEnd, pEnd + d * u, d, m_edgUp, -shapes.m_topEnd->m_dims.x / 2, o, l);
                m_end = pEnd + d * (u + Lo - l);
            } else if (u != 0) {
                m_end = pEnd + d * u;
            }
        } else if (point == m_startI) {
            if (shapes.m_topStart != nullptr) {
                const double l = shapes.m_topStart->m_dims.y;
                PlaceAlongEdg(out, *shapes.m_topStart, pStart + d * (l - u), d, m_edgUp,
                              -shapes.m_topStart->m_dims.x / 2, o, l);
                m_start = pStart + d * (l - u - Lo);
            } else if (u != 0) {
                m_start = pStart - d * u;
            }
        }
        return;
    }
    if (point != m_endI)
        return;
    if (m_kind == kRoofEdgSlope) {
        double u = 0;
        if (m_faces.Count() > 0) {
            Vec3<double> n;
            m_mesh->CalcPolNormal(m_faces.Get(0).m_surfI, n);
            Vec3<double> fall = n.Cross(n.Cross(m_edgUp));
            fall.Normalize();
            const double phi = ShingleAngle(d, fall);
            const double c = std::cos(phi);
            // A slope edge square to the fall line cannot reach the eaves
            // line: it is not lengthened.
            if (phi >= 0 && c >= kShingleMinSlopeCos)
                u = preset.m_overhang_y / c;
        }
        if (shapes.m_slopeEnd != nullptr && pointEdges.Get(m_endI).Count() == 1) {
            const double l = shapes.m_slopeEnd->m_dims.y;
            PlaceAlongEdg(out, *shapes.m_slopeEnd, pEnd + d * u, d, m_edgUp, -shapes.m_slopeEnd->m_dims.x / 2,
                          preset.m_offset_slope, l);
            m_end = pEnd + d * (u + preset.m_overlay_slope - l);
        } else if (u != 0) {
            m_end = pEnd + d * u;
        }
        return;
    }
    if ((m_kind == kRoofEdgBargeLeft || m_kind == kRoofEdgBargeRight) && preset.m_overhang_y != 0)
        m_end = pEnd + d * preset.m_overhang_y;
}

void RoofEdge::LayAlong(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes) const
{
    const Shape3D* shape = nullptr;
    double a = 0;
    double o = 0;
    switch (m_kind) {
    case kRoofEdgRidge:
        shape = shapes.m_top;
        a = preset.m_overlay_top;
        o = preset.m_offset_top;
        break;
    case kRoofEdgSlope:
        shape = shapes.m_slope;
        a = preset.m_overlay_slope;
        o = preset.m_offset_slope;
        break;
    case kRoofEdgBargeLeft:
        shape = shapes.m_bargeLeft;
        a = preset.m_overlay_barge;
        o = preset.m_offset_barge;
        break;
    case kRoofEdgBargeRight:
        shape = shapes.m_bargeRight;
        a = preset.m_overlay_barge;
        o = preset.m_offset_barge;
        break;
    default:
        return;
    }
    if (shape == nullptr || !IsFinitePreset(preset))
        return;
    double L = (m_end - m_start).Length();
    if (o != 0)
        L += std::tan(ShingleAngle(m_worldUp, m_dir) - kPi / 2) * o;
    const double m = shape->m_dims.y;
    double v = 1;
    double ap = a;
    const int N = CalcRun(L, m, a, (preset.m_flags & 1u) != 0, v, ap);
    if (N <= 0)
        return;
    const double w = shape->m_dims.x;
    double E = -w / 2;
    if (m_kind == kRoofEdgBargeLeft)
        E = -preset.m_overhang_barge;
    else if (m_kind == kRoofEdgBargeRight)
        E = preset.m_overhang_barge - w;
    double D = 0;
    for (int k = 0; k < N; k++) {
        PlaceAlongEdg(out, *shape, m_end - m_dir * D, m_dir, m_edgUp, E, o, m * v);
        D += m * v - ap;
    }
}

int RoofEdge::CalcRun(double L, double m, double a, bool scaling, double& v, double& ap)
{
    v = 1;
    ap = a;
    // A run whose shapes do not advance has no count.
    if (!std::isfinite(L) || !std::isfinite(m) || !std::isfinite(a) || !(m - a > 0))
        return 0;
    const double nd = std::ceil((L - a) / (m - a));
    if (nd > kShingleMaxCount)
        NoteShingleCount("a run", nd);
    if (!std::isfinite(nd) || nd > kShingleMaxCount || nd <= 0)
        return 0;
    const int N = static_cast<int>(nd);
    if (scaling)
        v = (L + (N - 1) * a) / (m * N);
    else if (N != 1)
        ap = (L - m * N) / (1 - N);
    if (!std::isfinite(v) || !std::isfinite(ap))
        return 0;
    return N;
}
