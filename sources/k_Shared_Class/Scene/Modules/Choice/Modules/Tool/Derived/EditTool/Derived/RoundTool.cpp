#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/RoundTool.h"

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/RoundZone.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

RoundTool::RoundTool()
{
    AllocTags();
    Reset();
    ValType& radius = RoundValTypeM();
    radius.TypeM().m_value = 1;
    radius.AdjustM().m_value = 0;
    radius.RangeM().m_value = 1;
    ValType& ray = RayValTypeM();
    ray.TypeM().m_value = 1;
    ray.AdjustM().m_value = 1;
    ray.RangeM().m_value = 1;
}

int RoundTool::AppendZone(Zone* zone, int countplus)
{
    AppendToCont(m_zones, zone, countplus);
    return m_zones.LastI();
}

int RoundTool::AddPickToZones(const GeomPick<double>& pick, int countplus)
{
    const GObj& obj = Obj();
    const ec_RoundMode* mode = &DataM().ModeM();
    const double thresh = Data().AngleThresh().m_value;
    if (!pick.IsCurSegI()) {
        if (!pick.IsSurfEdgI() || !pick.IsESurfPick())
            return -1;
        if (obj.m_polys.IsSurfEdgOpen(pick.ElemI(), pick.Ih(), pick.EdgI(), false))
            return -1;
        Container<GeomPick<double>> sides;
        obj.m_polys.PickPolSurf(sides, pick, 1);
        if (sides.Count() != 2)
            return -1;
        RoundZone* zone =
            new RoundZone(this, mode, 2, sides.Get(0), sides.Get(1), &RoundValTypeTagM(), &RayValTypeTagM());
        if (zone->CalcThreshAngle() >= thresh)
            return AppendZone(zone, countplus);
        delete zone;
        CompactZonesAndHnds();
        return -1;
    }
    CurPick<double> copy(pick.CurI(), pick.EdgI(), pick.EdgPntI(), pick.EdgT());
    if (pick.IsSegT())
        copy.SetEdgPntI(obj.m_curs.CalcNearestEndSegPntI(pick));
    if (pick.IsSegT() && obj.m_curs.IsOpenCurPick(copy)) {
        if (m_pending.IsEmpty()) {
            SegZone* first = new SegZone(this, copy);
            m_pending = first;
            return AppendZone(first, countplus);
        }
        SObject<GeomPick<double>> waiting;
        waiting.MoveObj(m_pending->SegPick().Clone());
        int index = -1;
        for (int z = 0; z < m_zones.Count(); z++)
            if (m_zones.GetP(z) == &m_pending.Obj())
                index = z;
        ASRT(index>=0 && index<m_zones.m_count);
        delete m_zones.m_array[index];
        m_zones.m_array[index] = nullptr;
        CompactZonesAndHnds();
        return AppendZone(new RoundZone(this, mode, 0, copy, *waiting, &RoundValTypeTagM(), &RayValTypeTagM()),
                          countplus);
    }
    if (copy.IsSegPntI() && obj.m_curs.IsCornPick(copy)) {
        CurPick<double> a, b;
        obj.m_curs.CalcCornPicks(a, b, copy);
        RoundZone* zone = new RoundZone(this, mode, 1, a, b, &RoundValTypeTagM(), &RayValTypeTagM());
        if (zone->CalcThreshAngle() >= thresh)
            return AppendZone(zone, countplus);
        delete zone;
        CompactZonesAndHnds();
        return -1;
    }
    return -1;
}
