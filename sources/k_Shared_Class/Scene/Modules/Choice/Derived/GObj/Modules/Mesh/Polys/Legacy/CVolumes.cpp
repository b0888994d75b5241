#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"

void CVolumes::Free()
{
    objVol_bool.Reset();
    obj.DeleteItems();
    objBB.DeleteItems();
}
