#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/SegZone.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

int SegTool::AddPickToZones(const GeomPick<double>& pick, int countplus)
{
    ASRT(pick.IsCurSegI() || pick.IsSurfEdgI());
    if (!pick.IsEdgI())
        return -1;
    SObject<GeomPick<double>> clone;
    clone.MoveObj(pick.Clone());
    ObjM().AlignToEndSegPntI(clone.ObjM());
    SegValZone* zone = new SegValZone(this, clone.Obj(), &DistValTypeTagM());
    m_zones.m_array = MoveItemToCont(m_zones.m_array, m_zones.m_count, m_zones.m_count_mem, static_cast<Zone*>(zone),
                                     countplus);
    return m_zones.LastI();
}
