// AutoRoofObj: the automatic roof. It has no tool: placed under a parent
// with a polygon mesh, it takes the outline where that mesh meets the plane
// through the parent's top along the world direction "Data"'s ObjPortAxis
// names, keeps the flat base faces it bounds (facing down) and raises over
// each base face's outer loop a roof whose faces all rise at "Roof"'s side
// slope, meeting in hips, valleys and ridges. Its frame is its parent's.
//
// Older documents stored ObjPortAxis, SideSlope and MaxIter on the object
// itself and a panel record "Pan"; those records are read through the
// legacy tags. The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ParentRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class AutoRoofObj : public ParentRoofObj {
    CELL_HEAD_CLASS(AutoRoofObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1195, 768, Data, AutoRoofObjOpt)
    TAG_GROUP(1196, 1195, Roof, RoofOpt)
    TAG_GROUP_OVERRIDE(1197, 1196, Pan, NumPanel)
    TAGS_BLOCK_END(1197)

    AutoRoofObj() { AllocTags(); }
    AutoRoofObj(const AutoRoofObj&) = delete;
    AutoRoofObj& operator=(const AutoRoofObj&) = delete;
    ~AutoRoofObj() override = default;

    // "SetSuggest" 0 .. "Pan" 4, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // When changed and bound: GObj's refresh, then the mesh built anew from
    // the parent's mesh; empty without a parent.
    void Refresh() override;
    // Connected, "Data" and "Roof" following the tree's "AutoRoof" and
    // "Roof", and the panel's roots and template.
    void ConnectOpt() override;

    // The direction code the roof rises along: (PortAxis + 8) mod 8, 6 and
    // 7 read as 0; a stored value below -8 (which no panel writes) as 0 too.
    int PortAxisCode() const;
    // The roof over parent (a mesh in this object's frame) in frame (the
    // direction's frame in this object's frame), into this object's mesh,
    // which must be empty. Nothing when frame's third axis is no axis of
    // the object's frame within tol, or the parent has nothing to box; a
    // slope outside the open range (0, pi/2) by 1e-6 builds the base faces
    // only, and a build that would write a coordinate that is not finite
    // builds nothing; both are noted.
    void AllocAutoRoof(GObj& parent, int maxIter, const CSys<double>& frame, double slope, double joinTol,
                       double tol);

protected:
    const RoofLegacyTable& LegacyTable() const override;
};
