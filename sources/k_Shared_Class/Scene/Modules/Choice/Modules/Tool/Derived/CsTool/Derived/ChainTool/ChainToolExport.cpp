// The chain tool's four exporters and its drawing.
#include <cmath>
#include <cstdio>
#include <limits>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ValType.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// Appends p unless it equals the last point appended (exactly; a NaN always
// differs); answers whether it did.
template <class P>
bool AppendNew(std::vector<P>& out, std::size_t first, const P& p, const Vec3<double>& xyz, Vec3<double>& last)
{
    if (out.size() > first && xyz == last)
        return false;
    out.push_back(p);
    last = xyz;
    return true;
}

// Line and cut: the points in the frame cs, or as they are (InCs false).
template <bool InCs>
bool ExportLine(const NetTool& tool, const CSys<double>& cs, std::vector<Vec3<double>>& pnts,
                std::vector<double>* values, std::vector<Vec3<double>>* tangents)
{
    const std::size_t first = pnts.size();
    const std::size_t first_value = values != nullptr ? values->size() : 0;
    // The list is read once: each access through the tag checks its class.
    const Container<NetPnt>& list = tool.Points().m_pnts;
    const int n = list.Count();
    NetPnt* const* const items = list.m_array;
    // Room for every point, none of them made before it is known.
    pnts.reserve(first + static_cast<std::size_t>(n));
    // x and y of a point go in the two lanes of a pair, z beside them: each
    // lane does what the scalar sum does, in its order, so the same bits.
    using Pair = double __attribute__((vector_size(16)));
    const Pair o_xy = {cs.m_o.x, cs.m_o.y};
    const Pair a_x = {cs.m_i.x, cs.m_j.x}, a_y = {cs.m_i.y, cs.m_j.y}, a_z = {cs.m_i.z, cs.m_j.z};
    const double o_z = cs.m_o.z, k_x = cs.m_k.x, k_y = cs.m_k.y, k_z = cs.m_k.z;
    // The last point gone out, kept beside the list; a NaN before the first,
    // which equals nothing.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    Pair last_xy = {kNone, kNone};
    double last_z = kNone;
    // Each position is two loads away from the list (point, then handle),
    // and the points lie on pages of their own. The walk goes in blocks.
    // A tight loop that only reads the block's handles comes first: its
    // iterations are short and independent, so that many of those misses
    // are under way at once. The next asks for their positions, at both
    // ends (a position may start a cache line beyond the handle's); the
    // points are made last.
    constexpr int kBlock = 64;
    const Hnd* hnds[kBlock];
    for (int block = 0; block < n; block += kBlock) {
        const int count = n - block < kBlock ? n - block : kBlock;
        NetPnt* const* const part = items + block;
        bool whole = true;
        for (int k = 0; k < count; k++) {
            const NetPnt* pnt = part[k];
            if (pnt == nullptr) {
                whole = false;
                break;
            }
            hnds[k] = pnt->m_hnd.IsObj() ? &pnt->m_hnd.Obj() : nullptr;
        }
        for (int k = 0; k < count && whole; k++) {
            if (hnds[k] == nullptr) {
                whole = false;
                break;
            }
            __builtin_prefetch(&hnds[k]->Pos().x);
            __builtin_prefetch(&hnds[k]->Pos().z);
        }
        // A point without its handle (loaded, not refreshed yet): nothing
        // goes out.
        if (!whole) {
            pnts.resize(first);
            if (values != nullptr)
                values->resize(first_value);
            return false;
        }
        for (int k = 0; k < count; k++) {
            const Vec3<double>& h = hnds[k]->Pos();
            Pair xy = {h.x, h.y};
            double z = h.z;
            if constexpr (InCs) {
                const Pair d = xy - o_xy;
                const double dz = z - o_z;
                const Pair dx = {d[0], d[0]}, dy = {d[1], d[1]}, dzz = {dz, dz};
                xy = dx * a_x + dy * a_y + dzz * a_z;
                z = d[0] * k_x + d[1] * k_y + dz * k_z;
            }
            // Repeated points go out once (exactly equal; a NaN always
            // differs).
            const double x = xy[0], y = xy[1];
            if (x == last_xy[0] && y == last_xy[1] && z == last_z)
                continue;
            last_xy = xy;
            last_z = z;
            pnts.emplace_back(x, y, z);
            if (values != nullptr)
                values->push_back(hnds[k]->TagDbl());
        }
    }
    const auto frame = [&](const Vec3<double>& v) { return InCs ? cs.CalcVecWorldToCs3(v) : v; };
    if (tangents != nullptr && tool.IsTangentComplete()) {
        const Container<Hnd>& t = tool.m_tan_hnds;
        const Vec3<double> a = t.Get(1).Pos() - t.Get(0).Pos();
        const Vec3<double> b = t.Get(3).Pos() - t.Get(2).Pos();
        tangents->push_back(frame(a));
        tangents->push_back(frame(b));
    }
    return true;
}

} // namespace

bool NetTool::CalcLinePnts(std::vector<Vec3<double>>& pnts, std::vector<double>* values,
                           std::vector<Vec3<double>>* tangents) const
{
    CSys<double> cs;
    if (PointsCount() < 2 || !IsPhase() || !ToolCs(cs))
        return false;
    return ExportLine<true>(*this, cs, pnts, values, tangents);
}

bool NetTool::CalcCutPnts(std::vector<Vec3<double>>& pnts, std::vector<double>* values,
                          std::vector<Vec3<double>>* tangents) const
{
    if (PointsCount() < 2 || !IsPhase())
        return false;
    CSys<double> scene;
    scene.SetIdentity();
    return ExportLine<false>(*this, scene, pnts, values, tangents);
}

bool NetTool::CalcPipePnts(std::vector<Vec3<double>>& pnts, std::vector<double>& values,
                           std::vector<Vec3<double>>& normals, bool extend, double offset) const
{
    CSys<double> cs;
    const int n = PointsCount();
    if (!IsPhase() || n < 2 || !IsEveryPntHnd() || !ToolCs(cs))
        return false;
    const bool ext = offset != 0 && extend && Locked().m_value == 0;
    const auto normal = [&](int i) {
        Vec3<double> v = cs.CalcVecWorldToCs3(Pnt(i).m_hnd.Obj().SnapNorm());
        if (v.x == 0 && v.y == 0 && v.z == 0)
            v = Vec3<double>(0, 0, 1);
        return v;
    };
    const auto end = [&](int i) {
        pnts.push_back(cs.CalcPntWorldToCs3(H(i)));
        normals.push_back(normal(i));
        values.push_back(Pnt(i).m_hnd.Obj().TagDbl());
    };
    if (ext)
        end(0);
    const std::size_t first = pnts.size();
    Vec3<double> last;
    for (int i = 0; i < n; i++) {
        const Vec3<double> nv = normal(i);
        Vec3<double> q = cs.CalcPntWorldToCs3(H(i));
        if (offset != 0)
            q += nv * offset;
        if (!AppendNew(pnts, first, q, q, last))
            continue;
        normals.push_back(nv);
        values.push_back(Pnt(i).m_hnd.Obj().TagDbl());
    }
    if (ext)
        end(n - 1);
    return true;
}

bool NetTool::CalcFencePnts(std::vector<Vec4<double>>& pnts, SObject<std::vector<Vec3<double>>>& tangents) const
{
    CSys<double> cs;
    if (PointsCount() < 2 || !IsPhase() || !IsEveryPntHnd() || !ToolCs(cs))
        return false;
    const std::size_t first = pnts.size();
    Vec3<double> last;
    for (int i = 0; i < PointsCount(); i++) {
        const Vec3<double> p = cs.CalcPntWorldToCs3(H(i));
        AppendNew(pnts, first, Vec4<double>(p.x, p.y, p.z, 1.0), p, last);
    }
    if (IsTangentComplete()) {
        ASRT(tangents.IsEmpty());
        tangents.MoveObj(new std::vector<Vec3<double>>());
        const CSys<double>& ucs = WorkUcs().CSysC();
        for (int k = 0; k < 4; k += 2) {
            Vec3<double> v = ucs.CalcVecWorldToCs3(m_tan_hnds.Get(k + 1).Pos() - m_tan_hnds.Get(k).Pos());
            v.Normalize();
            tangents.ObjM().push_back(v);
        }
    }
    return true;
}

void NetTool::DrawChain(Viewport& vp, bool a, bool b, bool c, bool d, bool e, bool f) const
{
    if (!IsPhase() || !IsEveryPntHnd())
        return;
    const int n = PointsCount();
    if (IsStep() && Step().m_value != 0 && n >= 2 && IsSnapStepPossible()) {
        Vec3<double> u = H(n - 1) - H(n - 2);
        u.Normalize();
        char text[32];
        std::snprintf(text, sizeof text, "s %d", StepCount());
        vp.DrawText2D(vp.WorldToPix(H(n - 1) + u * (14 * vp.PixSize())), text, 1, 4);
    }
    const bool locked = Locked().m_value != 0;
    const int s = n < 2 ? 0 : locked ? n : n - 1;
    if (f)
        for (int i = 0; i < s; i++)
            vp.DrawLine2D(vp.WorldToPix(H(i)), vp.WorldToPix(H((i + 1) % n)), 6);
    if (b) {
        for (int i = 0; i < s; i++)
            vp.DrawDist(H(i), H((i + 1) % n), nullptr);
        if (m_depth_hnd.IsObj())
            m_depth_hnd.Obj().DrawDist(vp);
    }
    if (c) {
        const int last = locked ? s - 1 : s - 2;
        for (int i = 0; i <= last; i++)
            vp.DrawAngle(H(i % n), H((i + 1) % n), H((i + 2) % n), 1);
    }
    if (d) {
        for (int i = 0; i < n; i++)
            Pnt(i).m_hnd.Obj().DrawValue(vp);
    } else if (active_hnd.IsObj() && active_hnd.Obj().IsTypeTag()) {
        const int adjust = active_hnd.Obj().ValAdjust().m_value;
        if (adjust == 0 || (adjust == 1 && a))
            active_hnd.Obj().DrawValue(vp);
    }
    if (e)
        for (int i = 0; i < n; i++) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", i);
            vp.DrawTextAbove(H(i), 10, text, 1);
        }
    if (IsTangentComplete()) {
        vp.DrawLine2D(vp.WorldToPix(m_tan_hnds.Get(0).Pos()), vp.WorldToPix(m_tan_hnds.Get(1).Pos()), 0);
        vp.DrawLine2D(vp.WorldToPix(m_tan_hnds.Get(2).Pos()), vp.WorldToPix(m_tan_hnds.Get(3).Pos()), 0);
    }
}
