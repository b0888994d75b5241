// Reading a mesh back from its sink.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

void Polys::ReadSink(bool uv, bool pols, bool surfs, bool shpinsts)
{
    Elements& sink = *ex_elems;
    // Sink point -> mesh point, shared by every element of this read.
    DynamicArray<int> remap;
    remap.ReAllocArrayMem(sink.PntCount());
    for (int p = 0; p < sink.PntCount(); p++)
        remap.AddFastToArray(-1);
    const int n = sink.ElemCount();
    for (int e = 0; e < n; e++) {
        if (sink.IsPolElem(e)) {
            if (!pols)
                continue;
            if (Pol* pol = sink.AcquirePol(m_pnts, e, remap))
                AddPol(pol, n);
        } else if (sink.IsSurfElem(e)) {
            if (!surfs)
                continue;
            if (Surf* surf = sink.AcquireSurf(m_pnts, e, remap))
                m_surfs.m_array = MoveItemToCont(m_surfs.m_array, m_surfs.m_count, m_surfs.m_count_mem, surf, n);
        } else if (sink.IsShpInstElem(e)) {
            if (!shpinsts)
                continue;
            if (ShpInst* inst = sink.AcquireShpInst(e))
                m_shpinsts.m_array =
                    MoveItemToCont(m_shpinsts.m_array, m_shpinsts.m_count, m_shpinsts.m_count_mem, inst, n);
        }
    }
    if (uv)
        sink.ReadUv(*this);
}
