#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

Polys::Polys(const Polys& src, bool reset, const CSys<double>* cs) : ex_elems(src.ex_elems)
{
    const DynamicArray<Pnt<double>>& sp = src.m_pnts.PntsArray();
    DynamicArray<Pnt<double>>& pnts = m_pnts.PntsArrayM();
    pnts.AddArrayToArray(sp.m_array, sp.Count(), sp.CountMem());
    if (reset)
        for (int i = 0; i < pnts.Count(); i++) {
            pnts.GetM(i).m_state = 2;
            pnts.GetM(i).m_platf_pnt = -1;
        }
    const int n = src.m_pols.Count();
    for (int p = 0; p < n; p++)
        if (const Pol* pol = src.m_pols.GetP(p))
            AddPol(new Pol(m_pnts, *pol), n);
    if (reset)
        for (int p = 0; p < m_pols.Count(); p++)
            m_pols.GetM(p).Attr1 = -1;
    AddUVMapCopies(src.m_uvmaps);
    // The entries of the skipped slots go too, so that the others stay with
    // their polygons.
    if (m_pols.Count() != n)
        for (int m = 0; m < m_uvmaps.Count(); m++) {
            if (m_uvmaps.m_array[m] == nullptr)
                continue;
            Container<DynamicArray<int>>& e = m_uvmaps.m_array[m]->m_pols;
            for (int p = 0; p < n && p < e.Count(); p++)
                if (src.m_pols.GetP(p) == nullptr) {
                    delete e.m_array[p];
                    e.m_array[p] = nullptr;
                }
            CompactCont(e.m_array, e.m_count);
        }
    if (cs != nullptr)
        CsToWorld(*cs);
}

Polys::~Polys() { ClearPolygonSet(*this); }

void Polys::ClearPol(int polI)
{
    const int index = polI;
    const int m_count = m_pols.m_count;
    ASRT(index>=0 && index<m_count);
    for (int m = 0; m < m_uvmaps.Count(); m++) {
        Container<DynamicArray<int>>& e = m_uvmaps.GetM(m).m_pols;
        if (e.Count() > polI) {
            delete e.m_array[polI];
            e.m_array[polI] = nullptr;
        }
    }
    delete m_pols.m_array[polI];
    m_pols.m_array[polI] = nullptr;
}

void Polys::AddUVMapCopies(const MeshUVMaps& maps)
{
    m_uvmaps.Reserve(m_uvmaps.Count() + maps.Count());
    for (int m = 0; m < maps.Count(); m++) {
        const MeshUVMap* map = maps.GetP(m);
        m_uvmaps.m_array[m_uvmaps.m_count] = map != nullptr ? new MeshUVMap(*map) : nullptr;
        m_uvmaps.m_count = m_uvmaps.m_count + 1;
    }
}

void Polys::CompactPols()
{
    if (CompactCont(m_pols.m_array, m_pols.m_count) > 0)
        for (int m = 0; m < m_uvmaps.Count(); m++)
            CompactCont(m_uvmaps.GetM(m).m_pols.m_array, m_uvmaps.GetM(m).m_pols.m_count);
    CompactCont(m_surfs.m_array, m_surfs.m_count);
}

void Polys::AddPol(Pol* pol, int countplus)
{
    m_pols.m_array = MoveItemToCont(m_pols.m_array, m_pols.m_count, m_pols.m_count_mem, pol, countplus);
}

void Polys::AllocTopo()
{
    if (m_pnts.Count() == 0)
        return;
    poltop.AllocPntPolI();
    surftop.AllocPntSurfI();
    surftop.AllocEdges();
}

void Polys::DeletePols()
{
    m_pols.DeleteItems();
    poltop.FreePntPolI();
    m_uvmaps.DeleteItems();
}

void ClearPolygonSet(Polys& mesh)
{
    mesh.m_pnts.PntsArrayM().Reset();
    mesh.m_pnts.PtM().Reset();
    mesh.m_pnts.UvM().Reset();
    mesh.m_pols.DeleteItems();
    mesh.m_surfs.DeleteItems();
    mesh.m_shpinsts.DeleteItems();
    mesh.poltop.FreePntPolI();
    mesh.surftop.Empty();
    mesh.m_uvmaps.DeleteItems();
}
