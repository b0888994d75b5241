#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include "_KTL_/Lang/Asrt.h"

void RefreshVolumeTree(CVolumes& volumes, int index)
{
    ASRT(index>=0 && index<volumes.Count());
    BBtree<Pol>* tree = new BBtree<Pol>;
    tree->AddPols(volumes.obj.Get(index).m_pols);
    delete volumes.objBB.m_array[index];
    volumes.objBB.m_array[index] = tree;
}
