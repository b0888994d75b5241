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
    AppendToCont<Zone>(m_zones, zone, countplus);
    return m_zones.LastI();
}
