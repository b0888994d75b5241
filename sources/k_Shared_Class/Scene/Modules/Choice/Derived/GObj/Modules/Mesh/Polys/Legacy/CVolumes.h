// CVolumes: the boolean volumes of an object: its polygon elements split into
// connected pieces, each a mesh of its own with one box tree over its
// polygons (same numbering). The flag list is emptied with the volumes.
//
// So far the volumes are held and freed; building them comes with the
// boolean work.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtree.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class CVolumes {
public:
    CVolumes() = default;
    CVolumes(const CVolumes&) = delete;
    CVolumes& operator=(const CVolumes&) = delete;

    int Count() const { return obj.Count(); }
    // Every volume and every tree goes, and the three lists empty.
    void Free();

    // The members, in this order.

    DynamicArray<bool> objVol_bool;
    Container<Polys> obj;
    Container<BBtree<Pol>> objBB;
};
