// The edges of a mesh as a curve set: flat surface edges and polygon ring
// edges, each a curve of one segment on the set's store, joined into chains.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"

void Curs::AllocFromPolys(Polys& mesh)
{
    const int base = m_pnts->Count();
    const DynamicArray<Pnt<double>>& mp = mesh.m_pnts.PntsArray();
    if (mp.Count() > 0)
        m_pnts->PntsArrayM().AddArrayToArray(mp.m_array, mp.Count(), mp.CountMem());

    Container<BaseSegment<double>> segs;
    for (int s = 0; s < mesh.m_surfs.Count(); s++) {
        if (mesh.m_surfs.IsEmpty(s))
            continue;
        Surf& surf = mesh.m_surfs.GetM(s);
        surf.RefreshEdgs();
        if (surf.IsFSurf())
            FSurf::AddCurSegs(surf, segs, true);
    }
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        Pol* pol = mesh.m_pols.GetMP(p);
        if (pol == nullptr || pol->Count() == 0)
            continue;
        if (!pol->m_pol2D.IsObj())
            pol->Alloc2d();
        pol->AllocEdgSegs(segs, false);
    }

    for (int i = 0; i < segs.Count(); i++) {
        BaseSegment<double>* seg = segs.m_array[i];
        for (int k = 0; k < seg->Count(); k++)
            if (seg->P(k).m_pnt >= 0)
                seg->PM(k).SetPntNoRemap(seg->P(k).m_pnt + base);
        seg->RefreshBox(*m_pnts);
        Cur* cur = new Cur(*m_pnts, seg, -1);
        MoveCurM(cur, segs.Count());
        cur->RefreshNewPnt(*m_pnts);
        segs.m_array[i] = nullptr;
    }
    segs.m_count = 0;
    Join(1e-10);
}
