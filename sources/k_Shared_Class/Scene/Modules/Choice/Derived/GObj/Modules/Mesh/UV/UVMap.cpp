#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"

#include <utility>

template <class M, class P, class T>
UVMap<M, P, T>::UVMap(const UVMap& src) : m_name(src.m_name), m_uv(src.m_uv), m_pols(src.m_pols)
{
}

template <class M, class P, class T>
void UVMap<M, P, T>::AllocPolys(int n, int countplus)
{
    AddUnsetArrayToCont(m_pols, n, countplus);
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
