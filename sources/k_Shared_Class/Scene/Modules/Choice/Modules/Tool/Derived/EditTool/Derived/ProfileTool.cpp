#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/ProfileTool.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Modules/Zone/ProfileZone.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

void ProfileTool::Refresh()
{
    if (IsDirt()) {
        if (HndModeTag().IsDirt()) {
            HndModeRefr();
            ValType& type = ProfValTypeM();
            if (HndMode().m_value == 0) {
                type.TypeDirt().m_value = 1;
                type.AdjustDirt().m_value = 0;
                type.RangeDirt().m_value = 1;
            } else if (HndMode().m_value == 1) {
                type.TypeDirt().m_value = 2;
                type.AdjustDirt().m_value = 0;
                type.RangeDirt().m_value = 0;
            }
        }
        if (PlacementTag().IsDirt()) {
            PlacementRefr();
            for (int z = 0; z < m_zones.Count(); z++)
                static_cast<ProfileZone&>(m_zones.GetM(z)).RefreshPlacement();
        }
    }
    EditTool::Refresh();
}

void ProfileTool::Reset()
{
    HndModeDirt().m_value = 0;
    EditTool::Reset();
}

int ProfileTool::AddPickToZones(const GeomPick<double>& pick, int countplus)
{
    // The edit tool records every answer but -1 as the zone holding the
    // pick, so a pick no zone can hold answers -1.
    if (!ProfileZone::IsUsablePick(pick))
        return -1;
    for (int z = 0; z < m_zones.Count(); z++)
        if (static_cast<ProfileZone&>(m_zones.GetM(z)).AddPick(pick) != -1)
            return z;
    Zone* zone = new ProfileZone(this, pick, &ProfValTypeTagM());
    AppendToCont(m_zones, zone, countplus);
    return m_zones.LastI();
}
