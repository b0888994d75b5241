#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

void Polys::FreeCache()
{
    poltop.FreePntPolI();
    for (int i = 0; i < m_pols.Count(); i++) {
        Pol* pol = m_pols.GetMP(i);
        if (pol == nullptr)
            continue;
        pol->Free2d();
        pol->RefreshBounds();
    }
}
