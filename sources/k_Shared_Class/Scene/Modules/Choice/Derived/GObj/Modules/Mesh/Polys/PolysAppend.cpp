// Filling and appending meshes.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// Per source polygon (all, or the listed ones) an entry of -1 as long as it.
void AddUnsetEntries(MeshUVMap& map, const Polys& src, const DynamicArray<int>* polIs)
{
    const int n = polIs != nullptr ? polIs->Count() : src.m_pols.Count();
    for (int k = 0; k < n; k++)
        map.AllocPolys(src.m_pols.Get(polIs != nullptr ? polIs->Get(k) : k).Count(), n);
}

}  // namespace

void Polys::AddPolysNurbsUV(const Polys& src, bool pols, bool surfs, bool shpinsts)
{
    if (src.m_pnts.Count() == 0 && src.m_pols.Count() == 0 && src.m_surfs.Count() == 0 &&
        src.m_shpinsts.Count() == 0)
        return;
    const int base = m_pnts.Count();
    const DynamicArray<Pnt<double>>& sp = src.m_pnts.PntsArray();
    m_pnts.PntsArrayM().AddArrayToArray(sp.m_array, sp.Count(), sp.CountMem());
    if (pols) {
        const int oldCount = m_pols.Count();
        const int n = src.m_pols.Count();
        for (int i = 0; i < n; i++) {
            const Polys& npol = src;
            ASRT(npol.PolP(i)!=NULL);
            Pol* pol = new Pol(m_pnts, *npol.PolP(i));
            if (base != 0)
                for (int c = 0; c < pol->m_polpnt.Count(); c++)
                    pol->m_polpnt.GetM(c) += base;
            AddPol(pol, n);
        }
        if (m_uvmaps.Count() > 0 || src.m_uvmaps.Count() > 0) {
            UVMaps::AddPolyMaps(m_uvmaps, src.m_uvmaps, oldCount);
            for (int m = 0; m < m_uvmaps.Count(); m++) {
                if (m < src.m_uvmaps.Count())
                    m_uvmaps.GetM(m).AddUvPolys(src.m_uvmaps.Get(m));
                else
                    AddUnsetEntries(m_uvmaps.GetM(m), src, nullptr);
            }
        }
    }
    if (surfs) {
        const int n = src.m_surfs.Count();
        for (int i = 0; i < n; i++) {
            Surf* s = src.m_surfs.Get(i).Clone(m_pnts);
            if (base != 0)
                s->OffsetPntRefs(base);
            m_surfs.m_array = MoveItemToCont(m_surfs.m_array, m_surfs.m_count, m_surfs.m_count_mem, s, n);
        }
    }
    if (shpinsts) {
        const int n = src.m_shpinsts.Count();
        for (int i = 0; i < n; i++)
            m_shpinsts.m_array = MoveItemToCont(m_shpinsts.m_array, m_shpinsts.m_count, m_shpinsts.m_count_mem,
                                                new ShpInst(src.m_shpinsts.Get(i)), n);
    }
}

void Polys::TakePolys(Polys& src)
{
    if (m_pnts.Count() != 0 || m_pols.Count() != 0 || m_uvmaps.Count() != 0 || src.m_uvmaps.Count() != 0) {
        AddPolysNurbsUV(src, true, false, false);
        return;
    }
    // Only the point array moves, as only it is copied.
    DynamicArray<Pnt<double>>& pnts = m_pnts.PntsArrayM();
    DynamicArray<Pnt<double>>& src_pnts = src.m_pnts.PntsArrayM();
    std::swap(pnts.m_array, src_pnts.m_array);
    std::swap(pnts.m_count, src_pnts.m_count);
    std::swap(pnts.m_count_mem, src_pnts.m_count_mem);
    std::swap(m_pols.m_array, src.m_pols.m_array);
    std::swap(m_pols.m_count, src.m_pols.m_count);
    std::swap(m_pols.m_count_mem, src.m_pols.m_count_mem);
    for (int i = 0; i < m_pols.Count(); i++) {
        Pol*& pol = m_pols.m_array[i];
        ASRT(pol!=NULL);
        if (pol->m_polpnt.Count() == 0) {
            // A copy keeps nothing of an empty polygon but its store.
            Pol* copy = new Pol(m_pnts, *pol);
            delete pol;
            pol = copy;
        } else {
            pol->m_pnts = &m_pnts;
        }
    }
}

void Polys::AddPolsCopies(const Polys& src)
{
    const int n = src.m_pols.Count();
    for (int i = 0; i < n; i++)
        AddPol(new Pol(m_pnts, src.m_pols.Get(i)), n);
    for (int m = 0; m < m_uvmaps.Count(); m++) {
        if (m < src.m_uvmaps.Count())
            m_uvmaps.GetM(m).AddUvPolys(src.m_uvmaps.Get(m));
        else
            AddUnsetEntries(m_uvmaps.GetM(m), src, nullptr);
    }
}

void Polys::AddPolsFrom(const Polys& src, const DynamicArray<int>& polIs)
{
    const int n = polIs.Count();
    for (int k = 0; k < n; k++)
        AddPol(new Pol(m_pnts, src.m_pols.Get(polIs.Get(k))), n);
    for (int m = 0; m < m_uvmaps.Count(); m++) {
        if (m < src.m_uvmaps.Count())
            m_uvmaps.GetM(m).AddUvPolysExt(src.m_uvmaps.Get(m), polIs);
        else
            AddUnsetEntries(m_uvmaps.GetM(m), src, &polIs);
    }
}

bool Polys::AddPolCopy(const Pol& pol, int countplus)
{
    ASRT(countplus>0);
    if (pol.Count() < 2)
        return false;
    AddPol(new Pol(m_pnts, pol), countplus);
    return true;
}

bool Polys::AddPolFromIndexArray(const int* pntIs, int count, int countplus)
{
    ASRT(countplus>0);
    if (count < 2)
        return false;
    Pol* pol = new Pol(m_pnts);
    pol->AllocPol(pntIs, count);
    AddPol(pol, countplus);
    return true;
}

bool Polys::AddPolFromIndexes(const DynamicArray<int>& pntIs, int countplus)
{
    return AddPolFromIndexArray(pntIs.m_array, pntIs.Count(), countplus);
}

bool Polys::AddPolFromPnts(const Points<double>& pnts, const DynamicArray<int>& pntIs, int countplus)
{
    ASRT(countplus>0);
    const int n = pntIs.Count();
    if (n < 2)
        return false;
    const int first = m_pnts.Count();
    DynamicArray<int> loop;
    loop.ReAllocArrayMem(n);
    for (int k = 0; k < n; k++) {
        // A copy first: pnts may be this mesh's own store, which may move.
        const Vec3<double> pos = pnts.PntsArray().Get(pntIs.Get(k)).m_pos;
        m_pnts.PntsArrayM().AddEmptyItemToArray(n).AllocNew(pos);
        loop.AddFastToArray(first + k);
    }
    return AddPolFromIndexes(loop, countplus);
}
