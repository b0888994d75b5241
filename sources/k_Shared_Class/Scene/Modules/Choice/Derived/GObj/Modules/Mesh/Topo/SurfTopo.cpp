#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"

void SurfTopo::AddSegPntSurfI(int surfI, int ih, int i, const BaseSegment<double>& seg)
{
    const int c = seg.Count();
    const int last = seg.IsClosedXXX() ? c - seg.Degree() - 1 : c - 2;
    for (int j = 0; j <= last; j++)
        pntsurfI.GetM(seg.Pnt(j)).AddItemToArray(SIEP{surfI, ih, i, j}, 4);
}
