// The host's modelling kernel, which writes points and polygons into a
// polygon object in one commit, and the neighbour structure of a polygon
// list: its edges, numbered in the order polygons first meet them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host/sdk/HostTable.h"

class Modeling {
public:
    Modeling() = delete;
    ~Modeling() = delete;
    Modeling(const Modeling&) = delete;
    Modeling& operator=(const Modeling&) = delete;

    // Null when refused.
    static Modeling* Alloc() { return OrbakHost().ModelingAlloc(); }
    static void Free(Modeling*& m)
    {
        OrbakHost().ModelingFree(m);
        m = nullptr;
    }
    // Starts the object's changes: its points stay, its polygons are made anew.
    Bool InitObject(C4DAtom* op, Int32 flags = 0) { return OrbakHost().ModelingInitObject(this, op, flags); }
    Bool SetPoint(C4DAtom* op, Int32 index, const Vector& p, Int32 flags = 0) { return OrbakHost().ModelingSetPoint(this, op, index, &p, flags); }
    // A polygon of 3 or 4 point indices; its index, or NOTOK.
    Int32 CreateNgon(C4DAtom* op, const Int32* points, Int32 count, Int32 flags = 0)
    {
        return OrbakHost().ModelingCreateNgon(this, op, points, count, flags);
    }
    // Writes every object's changes (only op's when op is given).
    Bool Commit(C4DAtom* op = nullptr, Int32 flags = 0, BaseObject** result = nullptr)
    {
        return OrbakHost().ModelingCommit(this, op, flags, result);
    }
};

// A polygon's sides: side k runs from corner k to corner k + 1 (side 3 back to
// corner 0); a triangle (c == d) has no side 2.
struct PolyInfo {
    Int32 face[4];  // the other polygon at each side, NOTOK when none
    Int32 edge[4];  // the side's edge index, NOTOK for a triangle's side 2
    Bool mark[4];   // true where this polygon is the first to own the edge
};

// Plain data: built by the module over the host's arrays.
class Neighbor {
public:
    // False (and no edges) when a polygon names a point outside 0..point_count-1.
    Bool Init(Int32 point_count, const CPolygon* polys, Int32 polygon_count, BaseSelect* /*bs*/ = nullptr)
    {
        m_info.clear();
        m_edge_count = 0;
        if (point_count < 0 || polygon_count < 0 || (polygon_count > 0 && !polys))
            return false;
        const std::size_t pc = static_cast<std::size_t>(point_count);
        for (Int32 i = 0; i < polygon_count; i++)
            for (Int32 k = 0; k < 4; k++)
                if (polys[i][k] < 0 || static_cast<std::size_t>(polys[i][k]) >= pc)
                    return false;
        // Each side is kept in the bucket of its lower point, buckets filled
        // in polygon order; each bucket sorted by its other point, then that
        // order, gives every edge's sides as one run, its first owner first.
        // Sorting keeps a point shared by many polygons (a fan's centre) from
        // searching its bucket once per side.
        std::vector<Int32> start(pc + 1, 0);
        for (Int32 i = 0; i < polygon_count; i++)
            for (Int32 k = 0; k < 4; k++)
                if (HasSide(polys[i], k))
                    start[static_cast<std::size_t>(std::min(polys[i][k], polys[i][(k + 1) & 3]))]++;
        Int32 sum = 0;
        for (std::size_t p = 0; p <= pc; p++) {
            const Int32 n = start[p];
            start[p] = sum;
            sum += n;
        }
        // other point << 32 | polygon * 4 + side
        std::vector<std::uint64_t> key(static_cast<std::size_t>(sum));
        std::vector<Int32> fill(pc, 0);
        for (Int32 i = 0; i < polygon_count; i++)
            for (Int32 k = 0; k < 4; k++) {
                if (!HasSide(polys[i], k))
                    continue;
                const Int32 a = polys[i][k], b = polys[i][(k + 1) & 3];
                const std::size_t lo = static_cast<std::size_t>(std::min(a, b));
                key[static_cast<std::size_t>(start[lo] + fill[lo]++)] =
                    (std::uint64_t(std::uint32_t(std::max(a, b))) << 32) | std::uint32_t(i * 4 + k);
            }
        // The first owner of each side's edge, and the first owner's partner:
        // the polygon of the edge's second side.
        std::vector<Int32> owner(static_cast<std::size_t>(polygon_count) * 4, NOTOK);
        std::vector<Int32> partner(static_cast<std::size_t>(polygon_count) * 4, NOTOK);
        for (std::size_t p = 0; p < pc; p++) {
            const auto first = key.begin() + start[p], last = key.begin() + start[p + 1];
            if (last - first > 1)
                std::sort(first, last);
            for (auto run = first; run != last;) {
                auto end = run + 1;
                while (end != last && (*end >> 32) == (*run >> 32))
                    end++;
                const Int32 o = Int32(*run & 0xffffffffu);
                if (end - run > 1)
                    partner[static_cast<std::size_t>(o)] = Int32(*(run + 1) & 0xffffffffu) / 4;
                for (auto s = run; s != end; s++)
                    owner[static_cast<std::size_t>(*s & 0xffffffffu)] = o;
                run = end;
            }
        }
        m_info.resize(static_cast<std::size_t>(polygon_count));
        for (Int32 i = 0; i < polygon_count; i++) {
            PolyInfo& info = m_info[static_cast<std::size_t>(i)];
            for (Int32 k = 0; k < 4; k++) {
                info.face[k] = NOTOK;
                info.edge[k] = NOTOK;
                info.mark[k] = false;
                if (!HasSide(polys[i], k))
                    continue;
                const Int32 o = owner[static_cast<std::size_t>(i * 4 + k)];
                if (o == i * 4 + k) {
                    info.edge[k] = m_edge_count++;
                    info.mark[k] = true;
                    info.face[k] = partner[static_cast<std::size_t>(o)];
                } else {
                    info.edge[k] = m_info[static_cast<std::size_t>(o / 4)].edge[o % 4];
                    info.face[k] = o / 4;
                }
            }
        }
        return true;
    }
    Int32 GetEdgeCount() const { return m_edge_count; }
    Int32 GetPolygonCount() const { return static_cast<Int32>(m_info.size()); }
    const PolyInfo* GetPolyInfo(Int32 polygon) const
    {
        return polygon >= 0 && polygon < GetPolygonCount() ? &m_info[static_cast<std::size_t>(polygon)] : nullptr;
    }

private:
    static bool HasSide(const CPolygon& p, Int32 k) { return !(k == 2 && p.IsTriangle()); }

    std::vector<PolyInfo> m_info;
    Int32 m_edge_count = 0;
};
