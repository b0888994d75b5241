// The chain tool's four exporters and its drawing.
#include <cmath>
#include <cstdio>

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

// Line and cut: the points in the frame cs, or as they are (in_cs false).
bool ExportLine(const NetTool& tool, const CSys<double>& cs, bool in_cs, std::vector<Vec3<double>>& pnts,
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
    const Vec3<double>& o = cs.m_o;
    const Vec3<double>& ax = cs.m_i;
    const Vec3<double>& ay = cs.m_j;
    const Vec3<double>& az = cs.m_k;
    // Each position is two loads away from the list (point, then handle),
    // and the points lie on pages of their own. The walk goes in blocks:
    // a tight loop first reads the block's handles and asks for their
    // positions, so that many of those misses are under way at once, where
    // one loop of everything keeps only a few in flight. The position is
    // asked for at both ends: it may start a cache line beyond the
    // handle's.
    constexpr int kBlock = 64;
    for (int block = 0; block < n; block += kBlock) {
        const int end = n - block < kBlock ? n : block + kBlock;
        for (int k = block; k < end; k++)
            if (items[k] != nullptr && items[k]->m_hnd.IsObj()) {
                const Vec3<double>& ahead = items[k]->m_hnd.Obj().Pos();
                __builtin_prefetch(&ahead.x);
                __builtin_prefetch(&ahead.z);
            }
        for (int i = block; i < end; i++) {
            // A point without its handle (loaded, not refreshed yet):
            // nothing goes out.
            if (items[i] == nullptr || items[i]->m_hnd.IsEmpty()) {
                pnts.resize(first);
                if (values != nullptr)
                    values->resize(first_value);
                return false;
            }
            const Hnd& hnd = items[i]->m_hnd.Obj();
            const Vec3<double>& h = hnd.Pos();
            double x = h.x, y = h.y, z = h.z;
            if (in_cs) {
                const double dx = x - o.x, dy = y - o.y, dz = z - o.z;
                x = dx * ax.x + dy * ax.y + dz * ax.z;
                y = dx * ay.x + dy * ay.y + dz * ay.z;
                z = dx * az.x + dy * az.y + dz * az.z;
            }
            // Repeated points go out once (exactly equal; a NaN always
            // differs).
            if (pnts.size() > first && x == pnts.back().x && y == pnts.back().y && z == pnts.back().z)
                continue;
            pnts.emplace_back(x, y, z);
            if (values != nullptr)
                values->push_back(hnd.TagDbl());
        }
    }
    const auto frame = [&](const Vec3<double>& v) { return in_cs ? cs.CalcVecWorldToCs3(v) : v; };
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
    return ExportLine(*this, cs, true, pnts, values, tangents);
}

bool NetTool::CalcCutPnts(std::vector<Vec3<double>>& pnts, std::vector<double>* values,
                          std::vector<Vec3<double>>* tangents) const
{
    if (PointsCount() < 2 || !IsPhase())
        return false;
    CSys<double> scene;
    scene.SetIdentity();
    return ExportLine(*this, scene, false, pnts, values, tangents);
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
