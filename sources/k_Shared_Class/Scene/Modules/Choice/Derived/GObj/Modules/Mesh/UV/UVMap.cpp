#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"

#include <emmintrin.h>

#include <cstring>
#include <utility>

namespace {

// The single-precision 1e-5 below which a UV size counts as none.
constexpr double kMinUVSize = 9.999999747378752e-06;

// The packed stores of AddPlanarPolUV write a pair as two doubles.
static_assert(sizeof(Vec2<double>) == 2 * sizeof(double));

}  // namespace

template <class M, class P, class T>
UVMap<M, P, T>::UVMap(const UVMap& src) : m_name(src.m_name), m_uv(src.m_uv), m_pols(src.m_pols)
{
}

template <class M, class P, class T>
UVMap<M, P, T>::UVMap(const UVMapRawData& src) : m_name(src.m_name), m_uv(src.m_uv), m_pols(src.m_pols)
{
}

template <class M, class P, class T>
void UVMap<M, P, T>::CalcObjUv(DynamicArray<int>& out, DynamicArray<bool>& flags, const DynamicArray<int>& polIs) const
{
    ASRT(out.Count()==0);
    if (flags.Count() < m_uv.Count())
        flags.ReAllocArray(m_uv.Count());
    // Each pass visits the corners of the listed polygons that have an entry.
    const auto each_corner = [&](auto&& fn) {
        for (int k = 0; k < polIs.Count(); k++) {
            const int polI = polIs.Get(k);
            if (polI < 0 || polI >= m_pols.Count() || m_pols.GetP(polI) == nullptr)
                continue;
            const DynamicArray<int>& entry = m_pols.Get(polI);
            for (int c = 0; c < entry.Count(); c++) {
                if (entry.Get(c) != -1)
                    fn(entry.Get(c));
            }
        }
    };
    int used = 0;
    each_corner([&](int uvI) {
        flags.GetM(uvI) = false;
        used++;
    });
    out.ReAllocArrayMem(used);
    each_corner([&](int uvI) {
        if (!flags.Get(uvI)) {
            flags.GetM(uvI) = true;
            out.AddFastEmpty() = uvI;
        }
    });
}

template <class M, class P, class T>
void UVMap<M, P, T>::AllocPolys(int n, int countplus)
{
    AddUnsetArrayToCont(m_pols, n, countplus);
}

template <class M, class P, class T>
void UVMap<M, P, T>::ResetPolys(const M& mesh)
{
    const int count = mesh.m_pols.Count();
    ResetPolysCount(count);
    for (int p = 0; p < count; p++)
        ResetPol(mesh, p);
}

template <class M, class P, class T>
void UVMap<M, P, T>::ResetPolysCount(int count)
{
    m_uv.Reset(0);
    m_pols.ReAllocNew(count);
}

template <class M, class P, class T>
void UVMap<M, P, T>::ResetPol(const M& mesh, int p)
{
    if (m_pols.IsEmpty(p))
        m_pols.m_array[p] = new DynamicArray<int>();
    DynamicArray<int>& entry = *m_pols.m_array[p];
    const int n = mesh.m_pols.IsObj(p) ? mesh.m_pols.m_array[p]->Count() : 0;
    // An entry that holds the room already is filled in place.
    if (entry.CountMem() >= n) {
        entry.SetCount(n);
        for (int c = 0; c < n; c++)
            entry.m_array[c] = -1;
        return;
    }
    entry.m_array = setArray(entry.m_array, entry.m_count, entry.m_count_mem, -1, n);
}

template <class M, class P, class T>
void UVMap<M, P, T>::AddUvPolys(const UVMap& map)
{
    ASRT(Name()==map.Name());
    const int k = m_uv.Count();
    m_uv.AddArrayToArray(map.m_uv.m_array, map.m_uv.Count(), map.m_uv.CountMem());
    const int n = map.m_pols.Count();
    m_pols.Reserve(m_pols.Count() + n);
    for (int p = 0; p < n; p++) {
        const DynamicArray<int>* src = map.m_pols.GetP(p);
        DynamicArray<int>* entry = nullptr;
        if (src != nullptr) {
            entry = new DynamicArray<int>(*src);
            for (int c = 0; c < entry->Count(); c++)
                if (entry->Get(c) != -1)
                    entry->GetM(c) += k;
        }
        m_pols.m_array[m_pols.m_count] = entry;
        m_pols.m_count = m_pols.m_count + 1;
    }
}

template <class M, class P, class T>
void UVMap<M, P, T>::AddUvPolysExt(const UVMap& map_ext, const DynamicArray<int>& polIs)
{
    ASRT(Name()==map_ext.Name());
    int used = 0;
    for (int l = 0; l < polIs.Count(); l++)
        used += map_ext.m_pols.Get(polIs.Get(l)).Count();
    DynamicArray<int> slot;
    slot.ReAllocArray(map_ext.m_uv.Count());
    for (int i = 0; i < slot.Count(); i++)
        slot.GetM(i) = -1;
    for (int l = 0; l < polIs.Count(); l++) {
        const DynamicArray<int>& src = map_ext.m_pols.Get(polIs.Get(l));
        DynamicArray<int>& entry = m_pols.AddNew(polIs.Count());
        entry.ReAllocArray(src.Count());
        for (int c = 0; c < src.Count(); c++) {
            const int i = src.Get(c);
            if (i != -1 && slot.Get(i) == -1)
                slot.GetM(i) = m_uv.AddItemToArray(map_ext.m_uv.Get(i), used);
            entry.GetM(c) = i == -1 ? -1 : slot.Get(i);
        }
    }
}

template <class M, class P, class T>
void UVMap<M, P, T>::MapQuadGrid(const DynamicGrid<int>& grid, const DynamicGrid<Vec2<T>>& dist,
                                 const Container2D<QuadPolygon<T>>* quads, const M& npol, const UVParams& params)
{
    ASRT(params.active && "UVMap::MapPlate() - UV mapping not active");
    const int CU = grid.CountU();
    const int CV = grid.CountV();
    if (CU < 1 || CV < 1)
        ASRT(false);
    DynamicGrid<int> index;
    index.Alloc(CU, CV);
    const int step = CU * CV;
    if (params.real_world == 0 && params.stretch_mode == 1) {
        for (int u = 0; u < CU; u++)
            for (int v = 0; v < CV; v++)
                index.GetM(u, v) = m_uv.AddItemToArray(Vec2<T>(u, v), step);
    } else {
        int rowMax = 0;
        for (int u = 1; u < CU; u++)
            if (dist.Get(u, CV - 1).y > dist.Get(rowMax, CV - 1).y)
                rowMax = u;
        int colMax = 0;
        for (int v = 1; v < CV; v++)
            if (dist.Get(CU - 1, v).x > dist.Get(CU - 1, colMax).x)
                colMax = v;
        T sU = 1;
        T sV = 1;
        const double min_size = kMinUVSize;
        if (params.real_world != 0 && params.stretch_mode != 5) {
            if (params.stretch_mode != 3 && params.size_u > min_size)
                sU = dist.Get(CU - 1, colMax).x / params.size_u;
            if (params.stretch_mode != 4 && params.size_v > min_size)
                sV = dist.Get(rowMax, CV - 1).y / params.size_v;
        }
        // A line of length 0 spreads nothing: its coordinate is 0, never 0 / 0.
        const auto spread = [](T along, T scale, T length) { return length != 0 ? along * scale / length : T(0); };
        for (int u = 0; u < CU; u++)
            for (int v = 0; v < CV; v++) {
                const T lastU = dist.Get(CU - 1, v).x;
                const T x = lastU != 0 ? spread(dist.Get(u, v).x, sU, lastU)
                                       : spread(dist.Get(u, colMax).x, sU, dist.Get(CU - 1, colMax).x);
                const T lastV = dist.Get(u, CV - 1).y;
                const T y = lastV != 0 ? spread(dist.Get(u, v).y, sV, lastV)
                                       : spread(dist.Get(rowMax, v).y, sV, dist.Get(rowMax, CV - 1).y);
                index.GetM(u, v) = m_uv.AddItemToArray(Vec2<T>(x, y), step);
            }
    }
    DynamicArray<int> tmp_quad_pnt;
    tmp_quad_pnt.ReAllocArray(4);
    for (int u = 0; u + 1 < CU; u++)
        for (int v = 0; v + 1 < CV; v++) {
            const int place[4][2] = {{u, v}, {u, v + 1}, {u + 1, v}, {u + 1, v + 1}};
            for (int k = 0; k < 4; k++)
                tmp_quad_pnt.GetM(k) = grid.Get(place[k][0], place[k][1]);
            int a_pol = -1;
            if (quads != nullptr) {
                const QuadPolygon<T>* q = quads->GetItemP(u, v);
                a_pol = q != nullptr ? q->m_polI : -1;
            } else {
                a_pol = FindPolWithPnts(npol.poltop, tmp_quad_pnt);
            }
            if (a_pol == -1)
                continue;
            ASRT(npol.poltop.IsPntInPol(tmp_quad_pnt[0],a_pol) && npol.poltop.IsPntInPol(tmp_quad_pnt[1],a_pol) && npol.poltop.IsPntInPol(tmp_quad_pnt[2],a_pol) && npol.poltop.IsPntInPol(tmp_quad_pnt[3],a_pol));
            DynamicArray<int>& entry = m_pols.GetM(a_pol);
            for (int k = 0; k < 4; k++) {
                const DynamicArray<PPI>& list = npol.poltop.PntPolI(tmp_quad_pnt.Get(k));
                for (int i = 0; i < list.Count(); i++)
                    if (list.Get(i).m_polI == a_pol)
                        entry.GetM(list.Get(i).m_pntI) = index.Get(place[k][0], place[k][1]);
            }
        }
}

template <class M, class P, class T>
bool UVMap<M, P, T>::EvalTriUV(Vec2<T>& out, int polI, const Vec2<T>& p, int p0, int p1, int p2, const Vec2<T>& a,
                               const Vec2<T>& b, const Vec2<T>& c) const
{
    const DynamicArray<int>& entry = m_pols.Get(polI);
    out = Vec2<T>(0, 0);
    if (entry.Count() == 0)
        return false;
    const int i0 = entry.Get(p0);
    const int i1 = entry.Get(p1);
    const int i2 = entry.Get(p2);
    if (i0 == -1 || i1 == -1 || i2 == -1)
        return false;
    const T d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (d == 0) {
        // No plane to interpolate in: the corner nearest p, the first of equals.
        const T da = (p - a).Dot(p - a);
        const T db = (p - b).Dot(p - b);
        const T dc = (p - c).Dot(p - c);
        const int i = da <= db && da <= dc ? i0 : (db <= dc ? i1 : i2);
        out = m_uv.Get(i);
        return true;
    }
    const T w0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const T w1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    const T w2 = 1 - w0 - w1;
    out = m_uv.Get(i0) * w0 + m_uv.Get(i1) * w1 + m_uv.Get(i2) * w2;
    return true;
}

template class UVMap<Polys, Pol, double>;

int UVMaps::AddUVMap(MeshUVMaps& maps, const char* name, int polcount)
{
    MeshUVMap& map = maps.AddNew(4);
    map.m_name.SetString(name != nullptr ? name : "");
    if (polcount != 0) {
        Container<DynamicArray<int>>& e = map.m_pols;
        const int new_count = polcount;
        ASRT(new_count>0 && e.m_count==0 && e.m_count_mem==0);
        e.ReAllocNew(new_count);
    }
    return maps.Count() - 1;
}

MeshUVMap& UVMaps::FindOrAddUVMap(MeshUVMaps& maps, const char* name)
{
    if (name != nullptr) {
        for (int i = 0; i < maps.Count(); i++) {
            if (maps.IsObj(i) && std::strcmp(maps[i].m_name.String(), name) == 0)
                return maps[i];
        }
    }
    return maps[AddUVMap(maps, name, 0)];
}

void UVMaps::AddPolyMaps(MeshUVMaps& dst, const MeshUVMaps& src, int polcount)
{
    if (src.Count() == 0)
        return;
    const int step = src.Count() + dst.Count();
    MeshUVMaps out;
    for (int s = 0; s < src.Count(); s++) {
        MeshUVMap* found = nullptr;
        for (int d = 0; d < dst.Count() && found == nullptr; d++) {
            if (dst.m_array[d] != nullptr && dst.m_array[d]->Name() == src.Get(s).Name()) {
                found = dst.m_array[d];
                dst.m_array[d] = nullptr;
            }
        }
        if (found == nullptr) {
            found = new MeshUVMap();
            found->m_name.SetString(src.Get(s).Name());
            found->m_pols.ReAllocNew(polcount);
        }
        out.Reserve(out.Count() < out.CountMem() ? 0 : out.CountMem() + step);
        out.m_array[out.m_count] = found;
        out.m_count = out.m_count + 1;
    }
    for (int d = 0; d < dst.Count(); d++) {
        if (dst.m_array[d] == nullptr)
            continue;
        out.Reserve(out.Count() < out.CountMem() ? 0 : out.CountMem() + step);
        out.m_array[out.m_count] = dst.m_array[d];
        out.m_count = out.m_count + 1;
        dst.m_array[d] = nullptr;
    }
    // Every map of dst has moved to out, which now takes dst's place.
    std::swap(dst.m_array, out.m_array);
    std::swap(dst.m_count, out.m_count);
    std::swap(dst.m_count_mem, out.m_count_mem);
}

namespace {

// The entry of polI in map when the map reaches it, else null.
DynamicArray<int>* PolEntry(MeshUVMaps& maps, int m, int polI)
{
    MeshUVMap& map = maps.GetM(m);
    if (polI < 0 || map.m_pols.Count() <= polI)
        return nullptr;
    return &map.m_pols.GetM(polI);
}

}  // namespace

void UVMaps::ShiftPolUV(MeshUVMaps& maps, int polI, int shift)
{
    for (int m = 0; m < maps.Count(); m++)
        if (DynamicArray<int>* entry = PolEntry(maps, m, polI))
            ShiftArrayFnc(*entry, entry->Count(), shift);
}

void UVMaps::ReversePolUV(MeshUVMaps& maps, int polI)
{
    for (int m = 0; m < maps.Count(); m++)
        if (DynamicArray<int>* entry = PolEntry(maps, m, polI))
            Pol::ReverseKeepFirst(*entry);
}

void UVMaps::DeletePolUV(MeshUVMaps& maps, int polI, const DynamicArray<int>& removed)
{
    for (int m = 0; m < maps.Count(); m++) {
        DynamicArray<int>* entry = PolEntry(maps, m, polI);
        if (entry == nullptr)
            continue;
        for (int r = 0; r < removed.Count(); r++)
            if (removed.Get(r) >= 0 && removed.Get(r) < entry->Count())
                entry->Delete(removed.Get(r));
    }
}

namespace {

// The entry of polI in map, null when the map does not reach it or the entry
// is empty; a null entry it reaches stops.
const DynamicArray<int>* EvalEntry(const MeshUVMap& map, int polI)
{
    ASRT(polI>=0);
    if (map.m_pols.Count() <= polI)
        return nullptr;
    const DynamicArray<int>& entry = map.m_pols.Get(polI);
    return entry.Count() > 0 ? &entry : nullptr;
}

}  // namespace

void UVMaps::EvalPnt(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI, int pos)
{
    ASRT(pnt2UV_out.Count()==maps.Count() && "ADD_POLYS_UVMaps() error!");
    for (int m = 0; m < maps.Count(); m++) {
        const MeshUVMap& map = maps.Get(m);
        const DynamicArray<int>* entry = EvalEntry(map, polI);
        if (entry == nullptr)
            continue;
        const int i = entry->Get(pos);
        pnt2UV_out.GetM(m).GetM(outI) = i == -1 ? Vec2<double>(0, 0) : map.m_uv.Get(i);
    }
}

bool UVMaps::EvalOnPolEdgHelper(const MeshUVMap& map, Vec2<double>& out, int polI, int e, double t)
{
    const DynamicArray<int>& entry = map.m_pols.Get(polI);
    out = Vec2<double>(0, 0);
    const int n = entry.Count();
    if (n == 0)
        return false;
    const int i0 = entry.Get(e);
    const int i1 = entry.Get((e + 1) % n);
    if (i0 == -1 || i1 == -1)
        return false;
    out = map.m_uv.Get(i0) + (map.m_uv.Get(i1) - map.m_uv.Get(i0)) * t;
    return true;
}

void UVMaps::EvalOnPolEdg(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI, int e, double t)
{
    ASRT(pnt2UV_out.Count()==maps.Count() && "EVAL_POLEDGPNT_UV() error!");
    const double tf = static_cast<float>(t);
    for (int m = 0; m < maps.Count(); m++) {
        const MeshUVMap& map = maps.Get(m);
        if (EvalEntry(map, polI) == nullptr)
            continue;
        EvalOnPolEdgHelper(map, pnt2UV_out.GetM(m).GetM(outI), polI, e, tf);
    }
}

void UVMaps::AddUVPol_pntUVext(MeshUVMaps& maps, const UVMapsOut& pnt2UV, const DynamicArray<int>& pnts,
                               int countplus, int srcpolI, const MeshUVMaps& maps_ext)
{
    ASRT(pnt2UV.Count()==maps.Count() && maps.Count()==maps_ext.Count() && "ADD_POLYS_UVMaps() error!");
    for (int m = 0; m < maps.Count(); m++) {
        MeshUVMap& map = maps.GetM(m);
        DynamicArray<int>& entry = map.m_pols.AddNew(countplus);
        if (EvalEntry(maps_ext.Get(m), srcpolI) == nullptr)
            continue;
        for (int k = 0; k < pnts.Count(); k++)
            entry.AddItemToArray(map.m_uv.AddItemToArray(pnt2UV.Get(m).Get(pnts.Get(k)), pnts.Count()),
                                 pnts.Count());
    }
}

void UVMaps::AddUVPol_pntext(MeshUVMaps& maps, int index, int countplus, const MeshUVMaps& maps_ext)
{
    int ext_polpnt_count = -1;
    for (int i = 0; i < maps.Count(); i++) {
        if (i >= maps_ext.Count()) {
            ASRT(ext_polpnt_count!=-1);
            maps.GetM(i).AllocPolys(ext_polpnt_count, countplus);
            continue;
        }
        ASRT(maps[i].Name()==maps_ext[i].Name());
        const MeshUVMap& ext = maps_ext.Get(i);
        if (ext.m_pols.Count() <= index || ext.m_pols.IsEmpty(index)) {
            ASRT(maps[i].m_pols.Count()==0);
            continue;
        }
        const DynamicArray<int>& old_poluv = ext.m_pols.Get(index);
        // A map without coordinates for the polygon (an empty entry) beside
        // one with them is a mesh as the cutter makes it, not a mismatch.
        if (ext_polpnt_count <= 0)
            ext_polpnt_count = old_poluv.Count();
        else if (old_poluv.Count() > 0)
            ASRT(old_poluv.Count()==ext_polpnt_count);
        MeshUVMap& map = maps.GetM(i);
        DynamicArray<int>& entry = map.m_pols.AddNew(countplus);
        for (int k = 0; k < old_poluv.Count(); k++) {
            const int uv = old_poluv.Get(k);
            entry.AddItemToArray(uv == -1 ? -1 : map.m_uv.AddItemToArray(ext.m_uv.Get(uv), old_poluv.Count()),
                                 old_poluv.Count());
        }
    }
}

void UVMaps::EvalInsidePol(const MeshUVMaps& maps, UVMapsOut& pnt2UV_out, int outI, int polI,
                           const DynamicArray<Vec2<double>>& pol2D, const Vec2<double>& p)
{
    ASRT(pnt2UV_out.Count()==maps.Count() && "EVAL_POLINPNT_UV() error!");
    for (int m = 0; m < maps.Count(); m++) {
        const MeshUVMap& map = maps.Get(m);
        if (EvalEntry(map, polI) == nullptr)
            continue;
        ASRT(pol2D.Count()>=3);
        map.EvalTriUV(pnt2UV_out.GetM(m).GetM(outI), polI, p, 0, 1, 2, pol2D.Get(0), pol2D.Get(1), pol2D.Get(2));
    }
}

PlanarUVAxes CalcPlanarUVAxes(const PlanarUVFrame& frame, const UVParams& params)
{
    PlanarUVAxes axes;
    axes.m_cs.FromThreePoints(frame.m_corner, frame.m_endU, frame.m_endV);
    axes.m_su = params.size_u;
    axes.m_sv = params.size_v;
    if (params.real_world != 0) {
        axes.m_none = axes.m_su < kMinUVSize || axes.m_sv < kMinUVSize;
    } else {
        axes.m_su = (frame.m_corner - frame.m_endU).Length();
        axes.m_sv = (frame.m_corner - frame.m_endV).Length();
    }
    return axes;
}

void AddPlanarPolUV(MeshUVMap& map, const PlanarUVAxes& axes, int polI, const Polys& mesh)
{
    if (polI == -1 || axes.m_none)
        return;
    const CSys<double>& cs = axes.m_cs;
    const Pol& pol = mesh.m_pols.Get(polI);
    const int n = pol.Count();
    if (n == 0)
        return;
    DynamicArray<int>& entry = map.m_pols.GetM(polI);
    ASRT(entry.Count()>=n);
    // The list doubles, so that mapping polygon after polygon copies it a
    // few times in all, not once per polygon.
    const int first = map.m_uv.Count();
    if (map.m_uv.EmptyMem() < n)
        map.m_uv.ReAllocArrayMem(first + (first > n ? first : n));
    map.m_uv.SetCount(first + n);
    Vec2<double>* uv = map.m_uv.GetMP(first);
    int* slot = entry.GetMP(0);
    const int* corner = pol.m_polpnt.GetP(0);
    const DynamicArray<Pnt<double>>& pnts = pol.Pnts().PntsArray();
    // U and V side by side, each lane rounded as the lone dot product and
    // division would be. A frame point on the origin leaves its axis zero
    // and its scale 0: that coordinate is 0, not 0 / 0.
    const double su = axes.m_su;
    const double sv = axes.m_sv;
    const __m128d ax = _mm_set_pd(cs.m_j.x, cs.m_i.x);
    const __m128d ay = _mm_set_pd(cs.m_j.y, cs.m_i.y);
    const __m128d az = _mm_set_pd(cs.m_j.z, cs.m_i.z);
    const __m128d scale = _mm_set_pd(sv != 0 ? sv : 1, su != 0 ? su : 1);
    const __m128d keep = _mm_castsi128_pd(_mm_set_epi64x(sv != 0 ? -1 : 0, su != 0 ? -1 : 0));
    for (int i = 0; i < n; i++) {
        const Vec3<double>& p = pnts.Get(corner[i]).m_pos;
        const __m128d dx = _mm_set1_pd(p.x - cs.m_o.x);
        const __m128d dy = _mm_set1_pd(p.y - cs.m_o.y);
        const __m128d dz = _mm_set1_pd(p.z - cs.m_o.z);
        const __m128d dot = _mm_add_pd(_mm_add_pd(_mm_mul_pd(ax, dx), _mm_mul_pd(ay, dy)), _mm_mul_pd(az, dz));
        _mm_storeu_pd(&uv[i].x, _mm_and_pd(_mm_div_pd(dot, scale), keep));
        slot[i] = first + i;
    }
}

void AddPlanarPolUV(MeshUVMap& map, const PlanarUVFrame& frame, const Polys& mesh, const UVParams& params)
{
    if (frame.m_polI == -1)
        return;
    AddPlanarPolUV(map, CalcPlanarUVAxes(frame, params), frame.m_polI, mesh);
}
