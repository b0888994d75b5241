#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PolTopo.h"

#include <cstddef>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

template <class T, class P>
template <class F>
void PolTopo<T, P>::Fill(int n, F polI)
{
    pntpolI.ReAllocNew(m_pnts.Count());
    // Every list at its size first, so that each takes one block.
    std::vector<int> sizes(std::size_t(m_pnts.Count()), 0);
    for (int i = 0; i < n; i++) {
        const int p = polI(i);
        if (ex_polys.IsEmpty(p))
            continue;
        const DynamicArray<int>& polpnt = ex_polys.Get(p).m_polpnt;
        // A point outside the store is left to the fill, which asserts.
        for (int k = 0; k < polpnt.Count(); k++) {
            const int pntI = polpnt.Get(k);
            if (pntI >= 0 && pntI < m_pnts.Count())
                sizes[std::size_t(pntI)]++;
        }
    }
    for (int pntI = 0; pntI < m_pnts.Count(); pntI++)
        if (sizes[std::size_t(pntI)] > 0)
            pntpolI.GetM(pntI).ReAllocArrayMem(sizes[std::size_t(pntI)]);
    for (int i = 0; i < n; i++)
        if (!ex_polys.IsEmpty(polI(i)))
            AddPolPntPolI(polI(i));
}

template <class T, class P>
void PolTopo<T, P>::AllocPntPolI(const DynamicArray<int>& pols)
{
    if (m_pnts.Count() == 0)
        return;
    ASRT(pntpolI.Count()==0);
    Fill(pols.Count(), [&pols](int i) { return pols.Get(i); });
}

template <class T, class P>
void PolTopo<T, P>::AllocPntPolI()
{
    if (m_pnts.Count() == 0)
        return;
    ASRT(pntpolI.Count()==0);
    Fill(ex_polys.Count(), [](int i) { return i; });
}

template <class T, class P>
void PolTopo<T, P>::AddPolPntPolI(int polI)
{
    ASRT(!ex_polys.IsEmpty(polI));
    const DynamicArray<int>& polpnt = ex_polys.Get(polI).m_polpnt;
    for (int k = 0; k < polpnt.Count(); k++)
        pntpolI.GetM(polpnt.Get(k)).AddItemToArray(PPI{polI, k}, 4);
}

template <class T, class P>
void PolTopo<T, P>::RemovePol(int polI)
{
    ASRT(!ex_polys.IsEmpty(polI));
    const DynamicArray<int>& polpnt = ex_polys.Get(polI).m_polpnt;
    for (int k = 0; k < polpnt.Count(); k++) {
        DynamicArray<PPI>& list = pntpolI.GetM(polpnt.Get(k));
        for (int i = list.Count() - 1; i >= 0; i--)
            if (list.Get(i).m_polI == polI)
                list.DeleteFast(i);
    }
}

template <class T, class P>
bool PolTopo<T, P>::IsPntInPol(int pntI, int polI) const
{
    const DynamicArray<PPI>& list = pntpolI.Get(pntI);
    for (int i = 0; i < list.Count(); i++)
        if (list.Get(i).m_polI == polI)
            return true;
    return false;
}

template <class T, class P>
int PolTopo<T, P>::PntPolCount(int pntI) const
{
    ASRT(IsTopoPntPolI());
    return pntpolI.Get(pntI).Count();
}

template <class T, class P>
void PolTopo<T, P>::PntIncidPolys(int pntI, DynamicArray<int>& out) const
{
    ASRT(IsTopoPntPolI());
    const DynamicArray<PPI>& list = pntpolI.Get(pntI);
    for (int i = 0; i < list.Count(); i++) {
        const int p = list.Get(i).m_polI;
        bool held = false;
        for (int j = 0; j < out.Count() && !held; j++)
            held = out.Get(j) == p;
        if (!held)
            out.AddItemToArray(p, list.Count());
    }
}

template <class T, class P>
void PolTopo<T, P>::PntIncidPolys(int pntI, DynamicArray<PPI>& out) const
{
    ASRT(IsTopoPntPolI());
    const DynamicArray<PPI>& list = pntpolI.Get(pntI);
    for (int i = 0; i < list.Count(); i++) {
        const PPI& e = list.Get(i);
        bool held = false;
        for (int j = 0; j < out.Count() && !held; j++)
            held = out.Get(j).m_polI == e.m_polI;
        if (!held)
            out.AddItemToArray(e, list.Count());
    }
}

template <class T, class P>
void PolTopo<T, P>::PntIncidPnts(int pntI, DynamicArray<int>& out) const
{
    ASRT(IsTopoPntPolI());
    ASRT(out.m_count==0 && out.m_count_mem==0);
    const DynamicArray<PPI>& list = pntpolI.Get(pntI);
    if (list.Count() == 0)
        return;
    out.AllocArray(2 * list.Count());
    out.SetCount(0);
    for (int i = 0; i < list.Count(); i++) {
        const DynamicArray<int>& polpnt = ex_polys.Get(list.Get(i).m_polI).m_polpnt;
        const int n = polpnt.Count();
        const int k = list.Get(i).m_pntI;
        out.AddFastToArray(polpnt.Get((k + 1) % n));
        out.AddFastToArray(polpnt.Get((n + k - 1) % n));
    }
    if (out.Count() < 2)
        return;
    if (out.Count() > 15)
        SmoothSort(out.m_array, 0, out.Count() - 1);
    else
        SortNetwork(out.m_array, 0, out.Count() - 1);
    int w = 1;
    for (int i = 1; i < out.Count(); i++)
        if (out.Get(i) != out.Get(w - 1))
            out.GetM(w++) = out.Get(i);
    out.SetCount(w);
}

template <class T, class P>
void PolTopo<T, P>::PolIncidPols(int polI, DynamicArray<int>& out) const
{
    ASRT(IsTopoPntPolI());
    const DynamicArray<int>& polpnt = ex_polys.Get(polI).m_polpnt;
    DynamicArray<int> found;
    for (int k = 0; k < polpnt.Count(); k++) {
        const DynamicArray<PPI>& list = pntpolI.Get(polpnt.Get(k));
        for (int i = 0; i < list.Count(); i++)
            if (list.Get(i).m_polI != polI)
                found.AddItemToArray(list.Get(i).m_polI, 16);
    }
    if (found.Count() > 15)
        SmoothSort(found.m_array, 0, found.Count() - 1);
    else if (found.Count() > 1)
        SortNetwork(found.m_array, 0, found.Count() - 1);
    for (int i = 0; i < found.Count(); i++)
        if (i == 0 || found.Get(i) != found.Get(i - 1))
            out.AddItemToArray(found.Get(i), found.Count());
}

template <class T, class P>
void PolTopo<T, P>::EdgIncidPolys(const PPI& edg, DynamicArray<int>& out) const
{
    const DynamicArray<int>& polpnt = ex_polys.Get(edg.m_polI).m_polpnt;
    const int n = polpnt.Count();
    ASRT(edg.m_pntI>=0 && edg.m_pntI<n);
    // A walk over the mesh asks this of every edge: the records' memory is
    // kept for the thread's next call instead of taken and given back.
    static thread_local DynamicArray<SIEP> recs;
    recs.Reset();
    TwoPntIncidPolys(polpnt.Get(edg.m_pntI), polpnt.Get((edg.m_pntI + 1) % n), recs, true);
    if (recs.Count() == 0)
        return;
    out.ReAllocArray(recs.Count());
    for (int i = 0; i < recs.Count(); i++)
        out.GetM(i) = recs.Get(i).m_surfI;
}

template <class T, class P>
int PolTopo<T, P>::PolPntCount(int polI) const
{
    ASRT(!ex_polys.IsEmpty(polI));
    return ex_polys.Get(polI).m_polpnt.Count();
}

template <class T, class P>
const int* PolTopo<T, P>::PolPnts(int polI) const
{
    ASRT(!ex_polys.IsEmpty(polI));
    return ex_polys.Get(polI).m_polpnt.m_array;
}

template <class T, class P>
void PolTopo<T, P>::TwoPntIncidPolys(int pntA, int pntB, DynamicArray<SIEP>& out, bool toggle) const
{
    ASRT(IsTopoPntPolI());
    const int na = pntpolI.Get(pntA).Count();
    const int nb = pntpolI.Get(pntB).Count();
    const int step = na > nb ? na : nb;
    ForEachRun(
        pntA, pntB, [](int) { return true; },
        [&](int p, int edg, int dir) {
            if (toggle) {
                int found = -1;
                for (int r = 0; r < out.Count() && found < 0; r++)
                    if (out.Get(r).m_surfI == p)
                        found = r;
                if (found >= 0) {
                    out.DeleteFast(found);
                    return;
                }
            }
            // The record is made in the append from numbers: one assembled
            // on the stack field by field is reloaded whole, which stalls.
            out.AddItemToArray(SIEP{p, 0, edg, dir}, step);
        });
}

template <class T, class P>
int FindPolWithPnts(const PolTopo<T, P>& topo, const DynamicArray<int>& pnts)
{
    if (pnts.Count() == 0)
        return -1;
    const DynamicArray<PPI>& first = topo.PntPolI(pnts.Get(0));
    DynamicArray<int> cand;
    for (int i = 0; i < first.Count(); i++)
        cand.AddItemToArray(first.Get(i).m_polI, first.Count());
    for (int k = 1; k < pnts.Count(); k++) {
        for (int c = cand.Count() - 1; c >= 0; c--) {
            if (!topo.IsPntInPol(pnts.Get(k), cand.Get(c)))
                cand.DeleteFast(c);
        }
    }
    return cand.Count() > 0 ? cand.Get(0) : -1;
}

template class PolTopo<double, Pol>;
template int FindPolWithPnts<double, Pol>(const PolTopo<double, Pol>&, const DynamicArray<int>&);
