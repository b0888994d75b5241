// ExtendRoofObj: the extended roof. It has no tool: placed under a parent
// with a polygon mesh (normally a roof), it takes the parent's faces that
// slope up towards the viewer of "Data"'s ground viewport, turns them into a
// skin Thickness thick and pushes its eaves and gables out by Extend, with
// Reduce merging coplanar faces. The skin is open where it lies on the
// parent's faces; the overhangs have their undersides. Its frame is its
// parent's.
//
// Older documents stored ObjPortAxis, Extend, Thickness and Reduce on the
// object itself and a panel record "Pan"; those records are read through the
// legacy tags. The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ParentRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class ExtendRoofObj : public ParentRoofObj {
    CELL_HEAD_CLASS(ExtendRoofObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1195, 768, Data, ExtendRoofObjOpt)
    TAG_GROUP_OVERRIDE(1196, 1195, Pan, NumPanel)
    TAGS_BLOCK_END(1196)

    ExtendRoofObj() { AllocTags(); }
    ExtendRoofObj(const ExtendRoofObj&) = delete;
    ExtendRoofObj& operator=(const ExtendRoofObj&) = delete;
    ~ExtendRoofObj() override = default;

    // "SetSuggest" 0 .. "Pan" 3, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // When changed and bound to a parent: GObj's refresh, then the skin
    // built anew from the parent's mesh. Without a parent the mesh stays.
    void Refresh() override;
    // Connected, "Data" following the tree's "ExtendRoof", and the panel's
    // roots and template.
    void ConnectOpt() override;

    // The up direction in the parent's frame: the world direction of the
    // ground viewport code (PortAxis + 8) mod 8, 6 and 7 read as 0, dotted
    // with each axis of the parent's host matrix w.
    static Vec3<double> CalcUpDir(const CSys<double>& w, int portAxis);
    // The skin over parent's roof faces (a mesh in this object's frame) into
    // this object's mesh, which must be empty; roof_polI, which must be
    // empty, receives the parent polygons taken. Nothing when no component
    // of up is within 1e-5 of +-1 or no face slopes; a build that would
    // write a coordinate that is not finite builds nothing, noted.
    void AllocExtendRoof(DynamicArray<int>& roof_polI, const GObj& parent, bool reduce, const Vec3<double>& up,
                         double extend, double thickness);
    // The parent polygons of three or more points whose normal lies between
    // 0.001 and pi/2 - 0.001 radians from up, in order.
    static void SelectRoofPols(DynamicArray<int>& roof_polI, const Polys& parent, const Vec3<double>& up);
    // Every polygon of the mesh extruded by thickness, the bases removed;
    // the side faces upright to up (within 0.001 radians) go to gables, the
    // others to eaves, in order.
    void ExtrudeThickness(double thickness, const Vec3<double>& up, DynamicArray<int>& eaves,
                          DynamicArray<int>& gables);
    // The eave faces extruded by extend, seen on their own; the side faces
    // made go to sides.
    void ExtrudeEaves(const DynamicArray<int>& eaves, double extend, DynamicArray<int>& sides);
    // With gables: the upright faces of eaveSides appended to them, and all
    // extruded by extend, seen on their own.
    void ExtrudeGables(DynamicArray<int>& gables, const DynamicArray<int>& eaveSides, double extend,
                       const Vec3<double>& up);

protected:
    const RoofLegacyTable& LegacyTable() const override;
};
