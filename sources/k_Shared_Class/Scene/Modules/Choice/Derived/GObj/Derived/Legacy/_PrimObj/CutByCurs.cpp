#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/CutByCurs.h"

#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"

void CutByCurs(_PrimObj& holder, bool cut, int mode, bool merge, GObj& cutter, const CSys<double>& cs, double tolA,
               double tolB, bool merge_by_cutter, UVParams* uv)
{
    if (!cut || mode == 0) {
        GObj::WriteMeshAsNew(holder.m_polys, holder.ElemM());
        return;
    }
    Polys result(holder.ElemP());
    DynamicArray<int> replaced;
    if (holder.m_flat) {
        std::unique_ptr<GObj> sweep(GObj::GObjComplete(holder.ElemP()));
        Container<Cur>& curs = holder.m_curs.m_curs;
        if (mode >= 2 && mode <= 4) {
            Curs closed;
            for (int i = 0; i < curs.Count(); i++) {
                Cur& cur = curs.GetM(i);
                // A curve the user left open but that can be closed cuts as
                // drawn, closed.
                if (cur.IsClosedLocked() || cur.CloseLocked())
                    closed.AddCurCopy(closed.PntsM(), cur, curs.Count());
            }
            GObj::BoolCutCurs(*sweep, &holder.m_polys, &closed, cs, cutter, uv, tolA, tolB);
            cutter.m_volumes.CutPolysByEdges(result, &replaced, sweep->m_polys, nullptr, mode, tolB);
        } else if (mode == 1) {
            if (merge_by_cutter) {
                GObj::BoolMergePolys(cutter, holder.m_curs, 1, tolA, tolB);
            } else {
                GObj::BoolCutCurs(*sweep, &holder.m_polys, &holder.m_curs, cs, cutter, uv, tolA, tolB);
                GObj::BoolCutEdges(cutter, sweep->m_polys, tolB);
            }
        }
    } else {
        cutter.m_volumes.CutPolysByEdges(result, &replaced, holder.m_polys, nullptr, mode, tolB);
    }
    GObj::WriteCutResult(result, replaced, merge, 0.001);
}
