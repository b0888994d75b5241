#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"

void CGroups::Free()
{
    m_seg_cur.Reset();
    m_groups.DeleteItems();
}
