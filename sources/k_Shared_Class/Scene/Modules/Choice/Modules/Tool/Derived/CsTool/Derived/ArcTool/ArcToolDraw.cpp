#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Lang/Asrt.h"

void CalcSpanDivPoints(Viewport& vp, const Container<BaseSegment<double>>& segs, bool, int colour)
{
    const int div = vp.SpanDiv();
    ASRT(div>=1);
    DynamicArray<Vec3<double>> pnts;
    for (int i = 0; i < segs.Count(); i++)
        segs.Get(i).CalcSpanDivPoints(pnts, div, false);
    const Viewport::PixWalk walk(vp);
    for (int k = 0; k + 1 < pnts.Count(); k++)
        vp.DrawLine2D(walk.Pix(pnts.Get(k)), walk.Pix(pnts.Get(k + 1)), colour);
}
