#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Plane.h"

template <class T>
bool Points<T>::Export(MemBlockWriter& writer) const
{
    const std::int32_t n = m_pnts.Count();
    if (!writer.WriteNextRaw(&n, sizeof(n)))
        return false;
    // The records go out in pieces of a stack buffer, one write per piece.
    unsigned char buf[kPiece * kPntBytes];
    for (int i0 = 0; i0 < n; i0 += kPiece) {
        const int m = n - i0 < kPiece ? n - i0 : kPiece;
        unsigned char* at = buf;
        for (int i = 0; i < m; i++, at += kPntBytes) {
            const Pnt<T>& rec = m_pnts.m_array[i0 + i];
            const T xyz[3] = {rec.m_pos.x, rec.m_pos.y, rec.m_pos.z};
            const std::int32_t uv[2] = {rec.m_cuv.m_startI, rec.m_cuv.m_count};
            std::memcpy(at, xyz, sizeof(xyz));
            std::memcpy(at + sizeof(xyz), uv, sizeof(uv));
        }
        if (!writer.WriteNextRaw(buf, std::uint64_t(m) * kPntBytes))
            return false;
    }
    const std::int32_t m = m_uv.Count();
    if (!writer.WriteNextRaw(&m, sizeof(m)))
        return false;
    for (int i = 0; i < m; i++) {
        const PntUv<T>& e = m_uv.Get(i);
        const T uv[2] = {e.m_u, e.m_v};
        if (!writer.WriteNextRaw(uv, sizeof(uv)) || !writer.WriteNextRaw(&e.m_uvset, sizeof(e.m_uvset)))
            return false;
    }
    return true;
}

template <class T>
bool Points<T>::Import(MemBlockReader& reader)
{
    ASRT(m_uv.m_count==0 && m_uv.m_count_mem==0);
    constexpr std::uint64_t pnt_bytes = kPntBytes;
    constexpr std::uint64_t uv_bytes = 2 * sizeof(T) + 4;
    const int first = m_pnts.Count();
    // Takes back the points read so far; the UV table is still unallocated.
    auto fail = [&]() {
        m_pnts.m_count = first;
        return false;
    };

    std::int32_t n = 0;
    if (!reader.ReadNext(n) || n < 0 || static_cast<std::uint64_t>(n) * pnt_bytes > reader.RemainingSize())
        return false;
    // Read in pieces of a stack buffer; the array grows once, by n.
    unsigned char buf[kPiece * kPntBytes];
    for (int i0 = 0; i0 < n; i0 += kPiece) {
        const int m = n - i0 < kPiece ? n - i0 : kPiece;
        if (!reader.ReadNextRaw(buf, std::uint64_t(m) * kPntBytes))
            return fail();
        const unsigned char* at = buf;
        for (int i = 0; i < m; i++, at += kPntBytes) {
            Pnt<T>& rec = m_pnts.AddEmptyItemToArray(n);
            T xyz[3];
            std::int32_t uv[2];
            std::memcpy(xyz, at, sizeof(xyz));
            std::memcpy(uv, at + sizeof(xyz), sizeof(uv));
            rec.AllocNew(Vec3<T>(xyz[0], xyz[1], xyz[2]));
            rec.m_cuv = Interval1D(uv[0], uv[1]);
        }
    }

    std::int32_t m = 0;
    if (!reader.ReadNext(m) || m < 0 || static_cast<std::uint64_t>(m) * uv_bytes > reader.RemainingSize())
        return fail();
    // Every point's UV interval must lie inside the table that follows.
    for (int i = first; i < m_pnts.Count(); i++) {
        const Interval1D& c = m_pnts.Get(i).m_cuv;
        if (c.m_count < 0)
            return fail();
        if (c.m_count > 0 &&
            (c.m_startI < 0 || static_cast<std::int64_t>(c.m_startI) + c.m_count > static_cast<std::int64_t>(m)))
            return fail();
    }
    m_uv.AllocArray(m);
    for (int i = 0; i < m; i++) {
        PntUv<T>& e = m_uv.GetM(i);
        T uv[2];
        if (!reader.ReadNextRaw(uv, sizeof(uv)) || !reader.ReadNext(e.m_uvset)) {
            m_uv.ResetMemArray();
            return fail();
        }
        e.m_u = uv[0];
        e.m_v = uv[1];
    }
    return true;
}

template <class T>
void Points<T>::AddOldPoints(const DynamicArray<Vec3<T>>& pntpos, const DynamicArray<int>& elempnt)
{
    for (int i = 0; i < pntpos.Count(); i++) {
        Pnt<T>& rec = m_pnts.AddEmptyItemToArray(pntpos.Count());
        rec.AllocNew(pntpos.Get(i));
        rec.m_state = 0;
        rec.AllocElemPnt(elempnt.Get(i));
    }
    ASRT(pntpos.Count()==elempnt.Count());
}

template <class T>
void Points<T>::MirrorPnts(const CSys<T>& csys, const Vec3<T>& p0, const Vec3<T>& p1)
{
    const Vec3<T> n = MirrorNormal(csys, p0, p1);
    for (int i = 0; i < m_pnts.Count(); i++) {
        Pnt<T>& rec = m_pnts.GetM(i);
        rec.MoveOld(MirrorPnt(rec.m_pos, p0, n));
    }
}

template <class T>
int Points<T>::FindPntPtTopoI(int pntI, const PntTopo& pt) const
{
    ASRT(pt.ElemI>=0 && pt.Ih>=0 && pt.EdgI>=0 && pt.EdgPntI>=0);
    const Interval1D& c = m_pnts.Get(pntI).m_cpt;
    for (int k = 0; k < c.m_count; k++) {
        const int j = c.m_startI + k;
        const PntTopo& rec = m_pt.Get(j);
        if (rec.ElemI == pt.ElemI && rec.Ih == pt.Ih && rec.EdgI == pt.EdgI && rec.EdgPntI == pt.EdgPntI)
            return j;
    }
    return -1;
}

template <class T>
bool Points<T>::CalcIndexedPolygonNormal(const DynamicArray<int>& indices, Vec3<double>& normal) const
{
    if (indices.Count() < 3) {
        normal = Vec3<double>(0, 0, 0);
        return false;
    }
    const int a = indices.Get(0);
    const int b = indices.Get(1);
    const int c = indices.Get(indices.Count() - 1);
    // Double points are read in place: copies just stored in pieces would
    // be loaded again in wider ones, which stalls store forwarding.
    if constexpr (std::is_same_v<T, double>) {
        return CalcPlaneNorm3Pnt(normal, m_pnts.Get(a).m_pos, m_pnts.Get(b).m_pos, m_pnts.Get(c).m_pos);
    } else {
        const auto pos = [this](int i) {
            const Vec3<T>& p = m_pnts.Get(i).m_pos;
            return Vec3<double>(p.x, p.y, p.z);
        };
        return CalcPlaneNorm3Pnt(normal, pos(a), pos(b), pos(c));
    }
}

template <class T>
bool Points<T>::IndexedPolygonToPnts(const DynamicArray<int>& indices, DynamicArray<Vec3<double>>& pnts) const
{
    const int n = indices.Count();
    if (n < 3)
        return false;
    pnts.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec3<T>& p = m_pnts.Get(indices.Get(k)).m_pos;
        pnts.GetM(k) = Vec3<double>(p.x, p.y, p.z);
    }
    return true;
}

template <class T>
void Points<T>::EdgeEnds(const DynamicArray<int>& indices, int i, Vec3<double>& a, Vec3<double>& b) const
{
    const int n = indices.Count();
    ASRT(n>0 && i>=0 && i<n);
    const Vec3<T>& p = m_pnts.Get(indices.Get(i)).m_pos;
    const Vec3<T>& q = m_pnts.Get(indices.Get((i + 1) % n)).m_pos;
    a = Vec3<double>(p.x, p.y, p.z);
    b = Vec3<double>(q.x, q.y, q.z);
}

template <class T>
void Points<T>::CalcEdgeMidPnt(const DynamicArray<int>& indices, int i, Vec3<double>& out) const
{
    Vec3<double> a, b;
    EdgeEnds(indices, i, a, b);
    out = Vec3<double>((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

template <class T>
void Points<T>::CalcEdgeVec(const DynamicArray<int>& indices, Vec3<double>& out, int i) const
{
    Vec3<double> a;
    EdgeEnds(indices, i, a, out);
    out = out - a;
    out.Normalize();
}

template <class T>
void Points<T>::CalcEdgePnt(const DynamicArray<int>& indices, Vec3<double>& out, int i, double x) const
{
    Vec3<double> a, b;
    EdgeEnds(indices, i, a, b);
    out = Vec3<double>(a.x + x * (b.x - a.x), a.y + x * (b.y - a.y), a.z + x * (b.z - a.z));
}

template <class T>
void Points<T>::CalcQuadGridLengths(DynamicGrid<Vec2<double>>& out, const DynamicGrid<int>& indices) const
{
    const int R = indices.CountU();
    const int C = indices.CountV();
    out.Alloc(R, C);
    const auto dist = [this](int a, int b) {
        const Vec3<T> d = m_pnts.Get(a).m_pos - m_pnts.Get(b).m_pos;
        return std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    };
    for (int j = 0; j < C; j++) {
        out.GetM(0, j).x = 0;
        double s = 0;
        for (int i = 1; i < R; i++) {
            s = s + dist(indices.Get(i, j), indices.Get(i - 1, j));
            out.GetM(i, j).x = s;
        }
    }
    for (int i = 0; i < R && C > 0; i++) {
        out.GetM(i, 0).y = 0;
        double s = 0;
        for (int j = 1; j < C; j++) {
            s = s + dist(indices.Get(i, j), indices.Get(i, j - 1));
            out.GetM(i, j).y = s;
        }
    }
}

template <class T>
bool Points<T>::IsEqualPnt(const PRef<T>& a, PntPw<T>& b, T r) const
{
    return IsEqualPnt(a.Pnt(), b, r);
}

template <class T>
bool Points<T>::IsEqualPnt(int a, PntPw<T>& b, T r) const
{
    if (b.Pnt() == a)
        return false;
    const Vec3<T>& pa = m_pnts.Get(a).m_pos;
    const Vec3<T>& pb = m_pnts.Get(b.m_pnt).m_pos;
    if (!(std::fabs(pa.x - pb.x) < r && std::fabs(pa.y - pb.y) < r && std::fabs(pa.z - pb.z) < r))
        return false;
    const T w = b.m_posw.w;
    b.m_posw = Vec4<T>(pa.x * w, pa.y * w, pa.z * w, w);
    b.m_pnt = a;
    b.m_duv = Interval1D();
    b.m_remap = -1;
    return true;
}

template class Points<double>;
template class Points<float>;
