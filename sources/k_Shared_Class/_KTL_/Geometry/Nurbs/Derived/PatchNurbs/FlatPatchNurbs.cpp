#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
void FlatPatchNurbs<T>::MoveLoopCurs(Nurbs<T>& result, const Nurbs<T>& source, const DynamicArray<EdgTopo>& edges)
{
    for (int k = 0; k < edges.Count(); k++) {
        const EdgTopo& etp = edges.Get(k);
        BaseSegment<T>* seg = source.Elem(etp.ElemI).CalcEdgSeg(etp);
        ASRT(seg);
        // Still indices into the source's store, until the remap below.
        for (int i = 0; i < seg->Count(); i++)
            seg->PM(i).DirtyOldPnt();
        result.MoveElem(new NurbsCurve<T>(result.PntsM(), seg), edges.Count());
    }
    // The remap also sets each curve's closed flag from its segment.
    Remap<T> remap(result.PntsM(), source.Pnts());
    remap.AllocRemapFast(result.ElemsM(), source.Elems(), source.UvNames().Count());
}

template class FlatPatchNurbs<double>;
template class FlatPatchNurbs<float>;
